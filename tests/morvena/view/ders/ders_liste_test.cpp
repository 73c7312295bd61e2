/*
 * Tests the course list and the course editor through their controllers, with dialogs, notices and
 * sounds recorded by the fixture instead of shown. A typical test stores courses, loads the list,
 * queues the answer to a dialog, runs the action to its end and then compares the rows, the
 * database and the recorded messages. User courses are rows of their own table, while built-in
 * ones exist only as markers, so deleting, merging and editing treat the two differently. The
 * esitleme counter tells how many times an action asked for synchronisation.
 */
#include "morvena/view/ders/ders_liste_controller.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "ad_liste_test_ortami.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"

namespace {

class DersListeTest : public AdListeTestOrtami {
protected:
    std::unique_ptr<DersListeController> dersler() { return liste<DersListeController>(); }
    QString ders() const { return Dil::inst().ders(); }
};

TEST_F(DersListeTest, SortsByCodeUnitsOrByIdAndSearchesUpperCased)
{
    dersEkle(QStringLiteral("Çizim"));
    dersEkle(QStringLiteral("Zooloji"));
    dersEkle(QStringLiteral("Fizik Tedavi"));
    auto k = DersStandart::standartOlustur();
    QCoro::waitFor(k);
    auto c = dersler();
    QStringList l = adlar(*c);
    // Z is U+005A and Ç is U+00C7, so comparing code units puts Zooloji first, although Ç comes
    // early in the Turkish alphabet.
    EXPECT_LT(l.indexOf(QStringLiteral("Zooloji")), l.indexOf(QStringLiteral("Çizim")));

    // By date: the built-in 1 to 24 first, then the user courses in order of creation.
    AdListeAyar(14).setSiralamaType(1);
    // The stored setting reaches the loaded list only through sirala(), which has to finish before
    // the rows are read.
    auto s = c->sirala();
    QCoro::waitFor(s);
    bekle(durum.get());
    // The 24 built-in courses and the 3 user courses make 27, so index 24 holds the first user
    // course. It comes after the built-ins even though it was stored before they were installed.
    ASSERT_EQ(c->liste().size(), 27u);
    for (int64_t i = 0; i < 24; ++i)
        EXPECT_EQ(c->liste()[size_t(i)]->a, i + 1);
    EXPECT_EQ(c->liste()[24]->c, QStringLiteral("Çizim"));

    // A lower-case search finds capitalised names. The sort by date still applies, so built-in
    // course 8 comes before the user's Fizik Tedavi.
    auto a = c->onTextDegisti(QStringLiteral("fiz"));
    QCoro::waitFor(a);
    bekle(durum.get());
    EXPECT_EQ(adlar(*c), (QStringList{DersStandart::ad(8), QStringLiteral("Fizik Tedavi")}));
}

TEST_F(DersListeTest, TitleShowsTheCountUnlessHidden)
{
    dersEkle(QStringLiteral("A"));
    dersEkle(QStringLiteral("B"));
    auto c = dersler();
    EXPECT_EQ(c->ekranBasligi(), Dil::inst().dersler() + QStringLiteral(" (2)"));
    AdListeAyar(14).setKayitSayisi(1);
    // The title is read from the settings the controller holds, so the changed ones have to be
    // handed to it again.
    c->ayar.set(AdListeAyar(14));
    EXPECT_EQ(c->ekranBasligi(), Dil::inst().dersler());
}

TEST_F(DersListeTest, DeleteNamesTheFormsUsingTheCourse)
{
    const DersEntity d = dersEkle(QStringLiteral("Fizik"));
    formEkle(QStringLiteral("Form A"), {d.a});
    // Form B uses the course in two fields but must be named once in the question.
    formEkle(QStringLiteral("Form B"), {d.a, d.a});
    auto c = dersler();
    // The answer is queued before the deletion starts, because waitFor below returns only when the
    // dialog has been answered.
    dialog().kabulEt();
    auto t = c->onSil(bul(*c, QStringLiteral("Fizik")));
    QCoro::waitFor(t);
    bekle(durum.get());
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].mesaj,
              Dil::inst().dersListedekiFormlardaKullaniliyor({QStringLiteral("Form A"), QStringLiteral("Form B")}) +
                  QStringLiteral(". ") + dil().devamEtmekIstediginizdenEminMisiniz());
    // Being used by forms only changes the question; once accepted, the course is deleted all the
    // same.
    EXPECT_TRUE(Veritabani::inst().ders().listele().empty());
    EXPECT_EQ(kuyruk, QStringList{dil().silindi()});
    EXPECT_TRUE(silindiSesiCalindi());
    EXPECT_EQ(esitleme, 1);
}

TEST_F(DersListeTest, BuiltInCourseLosesItsMarkerAndComesBackWithItsId)
{
    auto k = DersStandart::standartOlustur();
    QCoro::waitFor(k);
    auto c = dersler();
    const auto fizik = bul(*c, DersStandart::ad(8));
    ASSERT_TRUE(fizik);
    dialog().kabulEt();
    auto t = c->onSil(fizik);
    QCoro::waitFor(t);
    bekle(durum.get());
    EXPECT_FALSE(bul(*c, DersStandart::ad(8)));
    // init() reads the stored markers again, so 24 less the deleted one leaves 23. This shows that
    // the deletion reached the database and not just the list on screen.
    auto y = StandartDataServis::init();
    QCoro::waitFor(y);
    EXPECT_EQ(StandartDataServis::dersler().size(), 23u);

    // Creating the defaults again adds back only what is missing, and the course returns under its
    // fixed id 8 so that records referring to it still match. The deletion and the restoration
    // count one synchronisation each, which makes 2.
    auto o = c->varsayilanDersleriOlustur();
    QCoro::waitFor(o);
    bekle(durum.get());
    const auto geri = bul(*c, DersStandart::ad(8));
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri->a, 8);
    EXPECT_EQ(esitleme, 2);
}

TEST_F(DersListeTest, AFailingDeleteSaysSoAndKeepsTheRow)
{
    dersEkle(QStringLiteral("Ada"));
    dersEkle(QStringLiteral("Bor"));
    // The trigger makes SQLite abort the deletion of Bor alone, so one row of the batch fails
    // while the other succeeds.
    vt().baglanti().calistirBetik("CREATE TRIGGER hata_bor BEFORE DELETE ON b WHEN old.c = 'Bor' "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    auto c = dersler();
    sec(*c, {QStringLiteral("Ada"), QStringLiteral("Bor")});
    dialog().kabulEt();
    auto t = c->onSilToplu(c->secilenler());
    QCoro::waitFor(t);
    bekle(durum.get());
    // The batch is not all or nothing: Ada is gone and Bor stays. One failure is enough to replace
    // the success message and its sound with the warning, yet synchronisation still runs once for
    // the row that was deleted.
    EXPECT_EQ(adlar(*c), QStringList{QStringLiteral("Bor")});
    EXPECT_EQ(uyarilar(), QStringList{dil().silinemedi()});
    EXPECT_TRUE(kuyruk.isEmpty());
    EXPECT_FALSE(silindiSesiCalindi());
    EXPECT_EQ(esitleme, 1);
    EXPECT_FALSE(c->secimModu());
}

TEST_F(DersListeTest, MergeRefusesTooFewRowsABlankNameAndATakenName)
{
    dersEkle(QStringLiteral("Fizik"));
    dersEkle(QStringLiteral("Fizik 2"));
    dersEkle(QStringLiteral("Kimya"));
    auto c = dersler();
    // One row is below the minimum of two, so the merge stops before any dialog opens.
    sec(*c, {QStringLiteral("Fizik")});
    auto t1 = c->kopyaDersIsimleriniDuzelt();
    QCoro::waitFor(t1);
    EXPECT_EQ(uyarilar(), QStringList{dil().enAzAdetItemSecmelisiniz(2, ders())});
    EXPECT_TRUE(dialog().istekler().empty());

    struct Durum {
        const char* ad;
        QString metin;
        QString uyari;
    } const durumlar[] = {
        {"empty", QString(), dil().itemGecersiz(dil().itemAd(ders()))},
        {"blank", QStringLiteral("   "), dil().itemGecersiz(dil().itemAd(ders()))},
    };
    sec(*c, {QStringLiteral("Fizik"), QStringLiteral("Fizik 2")});
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran->bildirimler.clear();
        ekran->yeniDialog();
        dialog().kabulEt(d.metin);
        // Two answers are queued: the first gives the refused name, and the second cancels the
        // dialog, which stays open after the refusal. Without the cancel the merge would never
        // finish.
        dialog().reddet();
        auto t = c->kopyaDersIsimleriniDuzelt();
        QCoro::waitFor(t);
        // The refused name kept the one dialog open until it was cancelled.
        EXPECT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(uyarilar(), QStringList{d.uyari});
    }
    ekran->bildirimler.clear();
    ekran->yeniDialog();
    // The blanks are cut before the comparison, so " Kimya " collides with the stored Kimya. No
    // cancel is queued here, as a taken name ends the merge by itself.
    dialog().kabulEt(QStringLiteral(" Kimya "));
    auto t2 = c->kopyaDersIsimleriniDuzelt();
    QCoro::waitFor(t2);
    EXPECT_EQ(uyarilar(), QStringList{dil().itemZatenMevcut(yazilanAd(QStringLiteral("Kimya")))});
    // A refused merge leaves all three courses in place and asks for no synchronisation.
    EXPECT_EQ(vt().ders().listele().size(), 3u);
    EXPECT_EQ(esitleme, 0);
}

TEST_F(DersListeTest, MergeMovesTheSecondCoursesRecordsToTheFirst)
{
    const DersEntity a = dersEkle(QStringLiteral("Fizik"));
    const DersEntity b = dersEkle(QStringLiteral("fizik"));
    // The form, the answer key and the outcome link all point at the second course, the one that
    // disappears, so each kind of reference has to be moved.
    formEkle(QStringLiteral("Form"), {b.a});
    CevapAnahtariEntity anahtar;
    anahtar.c = 1;
    anahtar.d = b.a;
    ASSERT_TRUE(vt().cevapAnahtari().ekle(anahtar));
    SinavKazanimEntity bag;
    bag.c = 1;
    bag.d = b.a;
    ASSERT_TRUE(vt().sinavKazanim().ekle(bag));
    auto c = dersler();
    // The names differ only in case, which is enough for two separate courses and two separate
    // selections.
    sec(*c, {QStringLiteral("Fizik"), QStringLiteral("fizik")});
    dialog().kabulEt(QStringLiteral(" Fizik Bilimi "));
    auto t = c->kopyaDersIsimleriniDuzelt();
    QCoro::waitFor(t);
    bekle(durum.get());
    const auto kalanlar = vt().ders().listele();
    ASSERT_EQ(kalanlar.size(), 1u);
    // The first course survives with its own id and takes the typed name without its outer blanks.
    // If a reference kept b.a it would point at a deleted course, so every one must now read a.a.
    EXPECT_EQ(kalanlar[0].a, a.a);
    EXPECT_EQ(kalanlar[0].c, QStringLiteral("Fizik Bilimi"));
    EXPECT_EQ(vt().cevapAnahtari().listele()[0].d, a.a);
    EXPECT_EQ(vt().sinavKazanim().listele()[0].d, a.a);
    EXPECT_EQ(vt().optikForm().listele(true)[0].alanlar[0].d, a.a);
    EXPECT_EQ(esitleme, 1);
    EXPECT_TRUE(c->degisti);
    EXPECT_EQ(adlar(*c), QStringList{QStringLiteral("Fizik Bilimi")});
    EXPECT_TRUE(uyarilar().isEmpty());
}

TEST_F(DersListeTest, MergeOfBuiltInCoursesOnlyIsRefused)
{
    auto k = DersStandart::standartOlustur();
    QCoro::waitFor(k);
    auto c = dersler();
    // Two rows satisfy the minimum, so the refusal comes from both being built-in. A merge has to
    // rename one course and delete the other, and the warning appears before a name is asked for.
    sec(*c, {DersStandart::ad(8), DersStandart::ad(9)});
    auto t = c->kopyaDersIsimleriniDuzelt();
    QCoro::waitFor(t);
    EXPECT_EQ(uyarilar(), QStringList{dil().sistemKaydiGuncellenemez()});
    EXPECT_TRUE(dialog().istekler().empty());
}

// --- the editor ---

TEST_F(DersListeTest, EditorChecksLengthAndUniquenessAsTheNameReadsBack)
{
    const DersEntity fizik = dersEkle(QStringLiteral("Fizik"));
    dersEkle(QStringLiteral("Kimya"));
    struct Durum {
        const char* ad;
        QString metin;
        bool kabul;
    } const durumlar[] = {
        {"100 characters", QString(100, QLatin1Char('x')), true},
        {"101 characters", QString(101, QLatin1Char('y')), false},
        {"blank", QStringLiteral("  "), false},
        {"another course's name", QStringLiteral("Kimya"), false},
        {"trailing blank", QStringLiteral("Fizik "), false},
        {"other case", QStringLiteral("fizik"), true},
    };
    // Each case gets a new editor, so eklenenler starts empty, but accepted names stay in the
    // database for the cases after it. "Fizik " is refused because it would read back as the
    // existing "Fizik", while "fizik" differs in case and passes.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto e = editor<DersEditController>();
        e->onAdDegisti(d.metin);
        auto t = e->kaydet();
        QCoro::waitFor(t);
        EXPECT_EQ(e->eklenenler.size(), d.kabul ? 1u : 0u);
    }
    // Its own name is accepted when editing.
    auto kayit = std::make_shared<DersEntity>(fizik);
    auto e = editor<DersEditController>(DersEditControllerArgument{{}, kayit});
    EXPECT_TRUE(e->isGuncelleme());
    auto g = e->kaydet();
    QCoro::waitFor(g);
    EXPECT_TRUE(e->guncellendi);
    // Taking another course's name is refused on update as well, and the shared record must keep
    // its old name, since the list may be showing that same object.
    e->onAdDegisti(QStringLiteral("Kimya"));
    auto g2 = e->kaydet();
    QCoro::waitFor(g2);
    EXPECT_EQ(uyarilar().last(), dil().itemZatenMevcut(yazilanAd(QStringLiteral("Kimya"))));
    EXPECT_EQ(kayit->c, QStringLiteral("Fizik"));
}

TEST_F(DersListeTest, AddedCoursesGoOnTopAndABuiltInIsClonedNotEdited)
{
    dersEkle(QStringLiteral("A"));
    auto k = DersStandart::standartOlustur();
    QCoro::waitFor(k);
    auto c = dersler();
    // The task stays pending while the editor is open, so it can be awaited only after onKapat();
    // awaiting it here would block for ever.
    auto t = c->onEkleEkrani();
    auto* ekranE = ekran->nav.mevcut();
    ASSERT_TRUE(ekranE);
    hazirBekle(ekranE);
    auto* e = static_cast<DersEditController*>(ekranE->controller());
    e->onAdDegisti(QStringLiteral("Zeka"));
    auto s = e->kaydet();
    QCoro::waitFor(s);
    e->onKapat();
    QCoro::waitFor(t);
    bekle(durum.get());
    // By name Zeka would sort behind A, so finding it in front shows that new rows are placed on
    // top instead of being sorted in.
    EXPECT_EQ(adlar(*c).front(), QStringLiteral("Zeka"));
    auto a = c->onTextDegisti(QStringLiteral("zek"));
    QCoro::waitFor(a);
    bekle(durum.get());
    EXPECT_EQ(adlar(*c), QStringList{QStringLiteral("Zeka")});

    // The search for "zek" hides the built-in course, so it has to be cleared before bul() can
    // find that row.
    auto b = c->onTextDegisti(QString());
    QCoro::waitFor(b);
    bekle(durum.get());
    ekran->yeniDialog();
    dialog().kabulEt();
    auto g = c->onGuncelleEkrani(bul(*c, DersStandart::ad(8)));
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].mesaj,
              dil().sistemKaydiGuncellenemez() + QStringLiteral(". ") + dil().klonlamakIstermisiniz());
    auto* klon = ekran->nav.mevcut();
    ASSERT_NE(klon, ekranE);
    hazirBekle(klon);
    auto* ke = static_cast<DersEditController*>(klon->controller());
    // Accepting the question opens an editor for a new course with the name already filled in, so
    // saving would add a user course and leave the built-in one alone. The test closes it without
    // saving, which lets the pending task end.
    EXPECT_FALSE(ke->isGuncelleme());
    EXPECT_EQ(ke->ad(), DersStandart::ad(8));
    ke->onKapat();
    QCoro::waitFor(g);
}

}
