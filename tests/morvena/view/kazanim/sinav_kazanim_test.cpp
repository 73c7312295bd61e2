/*
 * Drives the outcome picker and the screen that ties exam questions to outcomes, first through
 * their controllers and at the end through a real window with the keyboard. A picker works on a
 * KazanimServis loaded by its caller and returns the chosen outcome; the assignment screen stores
 * that choice as a link and shows its text in the question's row. Tests compare three places that
 * have to agree: the stored links, the service's lists and the texts on screen. Lists fill
 * asynchronously, so their state is waited for after a screen opens or a course, group or search
 * changes. Course and group positions refer to the sorted lists, not to the order of creation.
 */
#include "kazanim_sinav_test_ortami.h"

#include "morvena/view/kazanim/kazanim_liste_ekran.h"
#include "morvena/view/kazanim/sinav/kazanim_sec_ekran.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_ekran.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"

#include "destek/kosul_bekle.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QListView>
#include <QMenu>

namespace {

class KazanimSecTest : public KazanimSinavTestOrtami {
protected:
    // A loaded picker over the data, through its route.
    KazanimSecController* ac(std::shared_ptr<KazanimServis> servis)
    {
        // Opening through the route gives the screen its controller, and the cast below relies on
        // that route creating a KazanimSecController. The list is waited for before returning, so
        // callers can read its rows at once.
        auto* e = ekran->nav.push(KazanimSecController::rota, KazanimSecControllerArgument{std::move(servis)});
        hazirBekle(e);
        auto* c = static_cast<KazanimSecController*>(e->controller());
        bekle(c->listeAnahtari.state(), 40);
        return c;
    }
    static QStringList gosterilen(const KazanimSecController& c) { return adlar(c); }
    std::shared_ptr<KazanimServis> servis()
    {
        // Loads what the database holds at this moment, so a test stores its outcomes and groups
        // before calling it. The exam merely serves to make the load possible.
        auto s = std::make_shared<KazanimServis>();
        const Sinav sinav = sinavEkle({{QStringLiteral("Fen"), 2}});
        EXPECT_TRUE(QCoro::waitFor(s->setSinav(sinav.sinav)));
        return s;
    }
};

TEST_F(KazanimSecTest, TheRememberedGroupIsSelectedAndFiltersInTheNextPicker)
{
    // B is stored before A on purpose: the choices come sorted, as no group, A, B, so position 2
    // means B.
    const KazanimGrupEntity b = grupEkle(QStringLiteral("B"));
    const KazanimGrupEntity a = grupEkle(QStringLiteral("A"));
    kazanimEkle(QStringLiteral("b2"), b.a);
    kazanimEkle(QStringLiteral("a1"), a.a);
    kazanimEkle(QStringLiteral("B1"), b.a);
    kazanimEkle(QStringLiteral("serbest"));
    auto s = servis();
    auto* c = ac(s);
    // No group chosen yet: every outcome, sorted by code units.
    EXPECT_EQ(c->seciliGrupIndeks(), -1);
    // Comparing code units puts the capital B before the small a, so the order is not alphabetical
    // in the usual sense.
    EXPECT_EQ(gosterilen(*c), (QStringList{"B1", "a1", "b2", "serbest"}));
    ASSERT_EQ(c->grupSecenekleri.size(), 3u);
    EXPECT_EQ(c->grupSecenekleri[0].c, dil().grupYok());
    EXPECT_EQ(c->grupSecenekleri[1].c, QStringLiteral("A"));
    EXPECT_EQ(c->altBaslik(*c->liste()[0]), QStringLiteral("B"));
    EXPECT_EQ(c->altBaslik(*c->liste()[3]), dil().grupYok());

    QCoro::waitFor(c->onGrupSecildi(2));
    bekle(c->listeAnahtari.state(), 40);
    EXPECT_EQ(gosterilen(*c), (QStringList{"B1", "b2"}));
    ekran->nav.pop();

    // A new picker over the same service. The choice survives the closed one because it is kept in
    // the static hatirlananGrupId.
    auto* yeni = ac(s);
    EXPECT_EQ(yeni->seciliGrupIndeks(), 2);
    EXPECT_EQ(gosterilen(*yeni), (QStringList{"B1", "b2"}));
    // The no-group entry shows all, grouped or not.
    QCoro::waitFor(yeni->onGrupSecildi(0));
    bekle(yeni->listeAnahtari.state());
    EXPECT_EQ(gosterilen(*yeni).size(), 4);
    // Choosing the no-group entry clears the memory, so the third picker opens with nothing
    // selected, -1, and not with position 0.
    EXPECT_EQ(KazanimSecController::hatirlananGrupId, 0);
    ekran->nav.pop();
    auto* ucuncu = ac(s);
    EXPECT_EQ(ucuncu->seciliGrupIndeks(), -1);
}

TEST_F(KazanimSecTest, ADeletedRememberedGroupFiltersNothing)
{
    const KazanimGrupEntity g = grupEkle(QStringLiteral("Silinecek"));
    kazanimEkle(QStringLiteral("x"), g.a);
    kazanimEkle(QStringLiteral("y"));
    // Sets the memory directly instead of choosing in a picker, then deletes the group, so the id
    // points to nothing when the picker opens.
    KazanimSecController::hatirlananGrupId = g.a;
    ASSERT_TRUE(vt().kazanimGrup().sil(g));
    auto* c = ac(servis());
    EXPECT_EQ(c->seciliGrupIndeks(), -1);
    EXPECT_EQ(c->seciliGrupId(), 0);
    EXPECT_EQ(gosterilen(*c).size(), 2);
    // The outcome x still carries the id of the deleted group and must be labelled like one
    // without a group.
    EXPECT_EQ(c->altBaslik(*c->liste()[0]), dil().grupYok());
}

TEST_F(KazanimSecTest, SearchComparesInUpperCaseByTheOneRuleOfEveryLanguage)
{
    for (const char* m : {"Işık", "ısı", "İnce", "kalem"})
        kazanimEkle(QString::fromUtf8(m));
    auto* c = ac(servis());
    struct Durum {
        const char* arama;
        QStringList beklenen;
    };
    // Both sides are raised to upper case before comparing. "i" becomes "I", which is in "IŞIK"
    // and "ISI" but not in "İNCE", whose dotted capital is another character. The empty search
    // shows the code unit order, where İ and ı come after the plain letters.
    const Durum durumlar[] = {
        {"i", {QString::fromUtf8("Işık"), QString::fromUtf8("ısı")}},
        {"ISI", {QString::fromUtf8("ısı")}},
        {"LEM", {QStringLiteral("kalem")}},
        {"", {QString::fromUtf8("Işık"), QStringLiteral("kalem"), QString::fromUtf8("İnce"), QString::fromUtf8("ısı")}},
    };
    for (const Durum& d : durumlar) {
        QCoro::waitFor(c->onFiltrele(QString::fromUtf8(d.arama)));
        bekle(c->listeAnahtari.state(), 40);
        EXPECT_EQ(gosterilen(*c), d.beklenen) << d.arama;
    }
    // The limit itself is accepted: 255 characters give no error, 256 do.
    EXPECT_TRUE(KazanimSecController::aramaHatasi(QString(255, QLatin1Char('a'))).isEmpty());
    EXPECT_EQ(KazanimSecController::aramaHatasi(QString(256, QLatin1Char('a'))), dil().enFazlaAdetKarakterOlabilir(255));
}

TEST_F(KazanimSecTest, OutcomesAddedInTheEditorJoinTheCallersDataSorted)
{
    const KazanimGrupEntity g = grupEkle(QStringLiteral("G"));
    kazanimEkle(QStringLiteral("m"), g.a);
    auto s = servis();
    auto* c = ac(s);
    QCoro::waitFor(c->onGrupSecildi(1));
    // The search text matches nothing and empties the list, so the rows seen after the editor
    // closes cannot be left over from before.
    QCoro::waitFor(c->onFiltrele(QStringLiteral("zzz")));
    bekle(c->listeAnahtari.state());
    EXPECT_EQ(c->kayitSayisi(), 0);

    // The task is kept and awaited later, because it ends only after the editor opened by it has
    // been closed. Waiting here would leave no chance to use the editor.
    auto t = c->onKazanimEkle();
    auto* e = ekran->nav.mevcut();
    hazirBekle(e);
    auto* ec = static_cast<KazanimEditController*>(e->controller());
    ec->onGrupSecildi(1);
    // Two outcomes are saved without closing the editor between them, and in unsorted order, so
    // the picker has to do the sorting.
    for (const QString& m : {QStringLiteral("z"), QStringLiteral("a")}) {
        ec->onAdDegisti(m);
        QCoro::waitFor(ec->kaydet());
    }
    ec->onKapat();
    QCoro::waitFor(t);
    bekle(c->listeAnahtari.state());
    // Shown sorted, every outcome of the group again though a search text was typed.
    EXPECT_EQ(gosterilen(*c), (QStringList{"a", "m", "z"}));
    // The caller's service is shared with the picker and must hold m, z and a, so that the caller
    // sees the additions without another load.
    EXPECT_EQ(s->kazanimListe.size(), 3u);
}

TEST_F(KazanimSecTest, ARowPicksAndBackPicksNothing)
{
    kazanimEkle(QStringLiteral("Tek"));
    auto s = servis();
    // pushBekle gives a task that carries the route's result, so the picker can be used while the
    // task is pending.
    auto t = ekran->nav.pushBekle(KazanimSecController::rota, KazanimSecControllerArgument{s});
    auto* e = ekran->nav.mevcut();
    hazirBekle(e);
    auto* c = static_cast<KazanimSecController*>(e->controller());
    bekle(c->listeAnahtari.state());
    c->onSecildi(c->liste()[0]);
    const std::any r = QCoro::waitFor(t);
    // The pointer form of any_cast gives null for another type instead of throwing, which the
    // ASSERT then reports.
    const auto* k = std::any_cast<std::shared_ptr<KazanimEntity>>(&r);
    ASSERT_TRUE(k);
    // The pick is the very object in the service's list, not a copy of it.
    EXPECT_EQ(k->get(), s->kazanimListe[0].get());

    auto t2 = ekran->nav.pushBekle(KazanimSecController::rota, KazanimSecControllerArgument{s});
    hazirBekle(ekran->nav.mevcut());
    ekran->nav.pop();
    // Going back yields an empty std::any, so a caller can tell it from a pick.
    EXPECT_FALSE(QCoro::waitFor(t2).has_value());

    // Opened without an argument it closes at once.
    auto* bos = ekran->nav.push(KazanimSecController::rota);
    hazirBekle(bos);
    EXPECT_NE(ekran->nav.mevcut(), bos);
}

class SinavKazanimTest : public KazanimSinavTestOrtami {
protected:
    SinavKazanimController* ac(const Sinav& s)
    {
        auto* e = ekran->nav.push(SinavKazanimController::rota, SinavKazanimControllerArgument{s.sinav});
        hazirBekle(e);
        // Kept for tests that look at widgets; it is set by this call, so they have to open the
        // screen through ac first.
        _ekran = qobject_cast<SinavKazanimEkran*>(e);
        auto* c = static_cast<SinavKazanimController*>(e->controller());
        bekle(c->listeAnahtari.state());
        return c;
    }
    // Picks the outcome with that text in the picker the row opens.
    void sec(SinavKazanimController* c, size_t satir, const QString& metin)
    {
        // onSec opens the picker and waits for its answer, so the task is held until the pick
        // below has been made. metin has to be an outcome the picker shows, because the pick is
        // what closes it here.
        auto t = c->onSec(c->liste()[satir]);
        auto* e = ekran->nav.mevcut();
        hazirBekle(e);
        auto* sc = static_cast<KazanimSecController*>(e->controller());
        bekle(sc->listeAnahtari.state(), 20);
        for (const auto& k : sc->liste())
            if (k->c == metin)
                sc->onSecildi(k);
        QCoro::waitFor(t);
    }
    static QStringList metinler(SinavKazanimController* c)
    {
        // Reads the text shown in each row, which can differ from what is stored, for instance
        // after a failed write.
        QStringList l;
        for (const auto& s : c->liste())
            l << c->getTextEditingController(*s->sinavKazanim)->metin;
        return l;
    }
    SinavKazanimEkran* _ekran = nullptr;
};

TEST_F(SinavKazanimTest, ASingleCourseExamShowsNoCourseChoiceAndExportsOneFile)
{
    const Sinav s = sinavEkle({}, 4);
    const KazanimEntity k = kazanimEkle(QStringLiteral("Üslü sayılar"));
    bagEkle(s, 0, 2, k.a);
    auto* c = ac(s);
    EXPECT_EQ(c->baslik(), s.sinav->c);
    EXPECT_TRUE(c->dersListe().empty());
    // isVisibleTo asks whether the card would show if the screen did, so the check does not depend
    // on the window being on display.
    EXPECT_FALSE(_ekran->dersKarti()->isVisibleTo(_ekran));
    ASSERT_EQ(c->kayitSayisi(), 4);
    // The link is for question 2, so its text stands at index 1 and the other rows are empty.
    EXPECT_EQ(metinler(c), (QStringList{QString(), QStringLiteral("Üslü sayılar"), QString(), QString()}));
    EXPECT_EQ(SinavKazanimController::soruEtiketi(3), QStringLiteral("3. ") + Dil::inst().soru());

    const QList<DosyaData> d = dosyaListesiyle(c->exceleAktar());
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].ad.value_or(QString()), s.sinav->c + QLatin1Char(' ') + Dil::inst().kazanimlar());
    const ExcelSayfalar sayfa = oku(d[0]);
    ASSERT_EQ(sayfa.size(), 1);
    // A header and one row for each of the 4 questions, including those without an outcome.
    ASSERT_EQ(sayfa[0].satirlar.size(), 5);
    EXPECT_EQ(sayfa[0].satirlar[0], (QStringList{Dil::inst().soru(), Dil::inst().kazanim()}));
    EXPECT_EQ(sayfa[0].satirlar[2], (QStringList{QStringLiteral("2"), QStringLiteral("Üslü sayılar")}));
    EXPECT_FALSE(c->mesgul());
}

TEST_F(SinavKazanimTest, ThreeCoursesExportThreeFilesInCourseListOrder)
{
    const Sinav s = sinavEkle({{QStringLiteral("Türkçe"), 3}, {QStringLiteral("Fen"), 2}, {QStringLiteral("Matematik"), 4}});
    auto* c = ac(s);
    ASSERT_EQ(c->dersListe().size(), 3u);
    EXPECT_TRUE(_ekran->dersKarti()->isVisibleTo(_ekran));
    // Sorted, the courses are Fen, Matematik and Türkçe. The first one shown is therefore
    // s.dersler[1], the second that was created.
    EXPECT_EQ(_ekran->dersKutusu()->count(), 3);
    // The first of the sorted list is shown.
    EXPECT_EQ(c->gosterilenDersId(), s.dersler[1]);
    EXPECT_EQ(_ekran->dersKutusu()->currentIndex(), 0);
    EXPECT_EQ(c->kayitSayisi(), 2);

    const QList<DosyaData> d = dosyaListesiyle(c->exceleAktar());
    ASSERT_EQ(d.size(), 3);
    const QStringList dersler{QStringLiteral("Fen"), QStringLiteral("Matematik"), QStringLiteral("Türkçe")};
    // Question counts in the sorted order; each sheet adds one header row.
    const int satir[] = {2, 4, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i].ad.value_or(QString()), s.sinav->c + QLatin1Char(' ') + dersler[i] + QLatin1Char(' ') + Dil::inst().kazanimlar());
        EXPECT_EQ(oku(d[i])[0].satirlar.size(), satir[i] + 1);
    }

    // Position 2 is Türkçe, the course created first, with its 3 questions.
    QCoro::waitFor(c->onDersSecildi(2));
    bekle(c->listeAnahtari.state());
    EXPECT_EQ(c->gosterilenDersId(), s.dersler[0]);
    EXPECT_EQ(c->kayitSayisi(), 3);
}

TEST_F(SinavKazanimTest, PickPickAnotherRemovePickAThirdLeavesOneLinkWithTheThird)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 3}});
    for (const char* m : {"Bir", "İki", "Üç"})
        kazanimEkle(QString::fromUtf8(m));
    auto* c = ac(s);
    const int once = esitleme;
    // Row 1 is question 2, as the stored link confirms at the end.
    sec(c, 1, QStringLiteral("Bir"));
    EXPECT_EQ(metinler(c)[1], QStringLiteral("Bir"));
    ASSERT_EQ(baglar(s).size(), 1u);
    // A second pick for the same question must change the existing link and not add another one.
    sec(c, 1, QString::fromUtf8("İki"));
    ASSERT_EQ(baglar(s).size(), 1u);
    // Removing deletes the link from the database and from the service's list. The third pick must
    // then store a new link; updating the deleted one would leave the question without any.
    QCoro::waitFor(c->onKaldir(c->liste()[1]));
    EXPECT_TRUE(baglar(s).empty());
    EXPECT_EQ(metinler(c)[1], QString());
    EXPECT_TRUE(c->kazanimServis->sinavKazanimListe.empty());
    sec(c, 1, QString::fromUtf8("Üç"));
    const auto l = baglar(s);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].f, 2);
    EXPECT_EQ(l[0].d, s.dersler[0]);
    EXPECT_EQ(vt().kazanim().getirFromUid(l[0].e)->c, QString::fromUtf8("Üç"));
    EXPECT_GT(esitleme, once);
    EXPECT_TRUE(c->degisti);
}

TEST_F(SinavKazanimTest, AFailedStoreWarnsAndKeepsThePickShown)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 2}});
    kazanimEkle(QStringLiteral("Bir"));
    auto* c = ac(s);
    // Set after the screen has loaded. The question has no link yet, so the pick needs an insert,
    // and that is what fails.
    yazmaHatasi("o", "INSERT");
    sec(c, 0, QStringLiteral("Bir"));
    // The failed link must appear neither in the database nor in the service's list, although the
    // row keeps showing the chosen text.
    EXPECT_TRUE(baglar(s).empty());
    EXPECT_TRUE(c->kazanimServis->sinavKazanimListe.empty());
    EXPECT_EQ(metinler(c)[0], QStringLiteral("Bir"));
    EXPECT_TRUE(uyarilar().contains(dil().itemGuncellenemedi(Dil::inst().kazanim())));
}

TEST_F(SinavKazanimTest, RemoveAllAsksWithTheQuestionCountAndKeepsTheLinksAtZero)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 3}, {QStringLiteral("Kimya"), 2}});
    const KazanimEntity k = kazanimEkle(QStringLiteral("K"));
    bagEkle(s, s.dersler[0], 1, k.a);
    bagEkle(s, s.dersler[0], 3, k.a);
    bagEkle(s, s.dersler[1], 1, k.a);
    auto* c = ac(s);
    ASSERT_EQ(c->gosterilenDersId(), s.dersler[0]);
    // The dialog's answer is prepared before the call that asks. After a refusal the rows must be
    // unchanged.
    dialog().reddet();
    QCoro::waitFor(c->hepsiniKaldir());
    EXPECT_EQ(metinler(c), (QStringList{"K", "", "K"}));
    dialog().kabulEt();
    QCoro::waitFor(c->hepsiniKaldir());
    bekle(c->listeAnahtari.state());
    const auto& istekler = dialog().istekler();
    ASSERT_FALSE(istekler.empty());
    // The question names 3, the number of questions in the shown course, not the 2 that have an
    // outcome.
    EXPECT_EQ(istekler.back().mesaj,
              StringExtension::cumleEkle(dil().adetItemSilinecek(3, Dil::inst().kazanim()), dil().devamEtmekIstediginizdenEminMisiniz()));
    EXPECT_EQ(metinler(c), (QStringList{"", "", ""}));
    int sifir = 0;
    // Counts the cleared links of the shown course. A link that still has an outcome adds 100, so
    // 2 means both were cleared, while one left over would give 101. Links of the other course add
    // nothing.
    for (const auto& b : baglar(s))
        sifir += b.d == s.dersler[0] ? (b.e == 0 ? 1 : 100) : 0;
    EXPECT_EQ(sifir, 2);
    // The other course keeps its link.
    EXPECT_EQ(baglar(s).size(), 3u);
    EXPECT_FALSE(c->mesgul());
}

TEST_F(SinavKazanimTest, AnImportMakesMissingOutcomesStoresEveryQuestionAndShowsTheFirstCourse)
{
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 20}, {QStringLiteral("Kimya"), 2}});
    // Two outcomes that differ only in the case of the first letter. The sheet's " var olan " must
    // be trimmed and then matched with regard to case, so it takes the second.
    const KazanimEntity var = kazanimEkle(QStringLiteral("Var olan"));
    const KazanimEntity kucuk = kazanimEkle(QStringLiteral("var olan"));
    // Question 2 starts with an outcome, so the empty cell in its row has something to take away.
    bagEkle(s, s.dersler[1], 2, var.a);
    auto* c = ac(s);
    // Kimya is shown: the import goes to it.
    QCoro::waitFor(c->onDersSecildi(1));
    bekle(c->listeAnahtari.state());
    ASSERT_EQ(c->gosterilenDersId(), s.dersler[1]);
    const QString uzun = QString(400, QChar(u'ç'));
    // The course has 2 questions, yet the rows for 3, 4 and 99 are expected to be stored as well.
    // A row whose number cannot be read is skipped, and its text creates no outcome.
    secilir({{QStringLiteral("S"),
              {{QStringLiteral("soru"), QStringLiteral("kazanim")},
               {QStringLiteral("1"), QStringLiteral(" var olan ")},
               {QStringLiteral("2"), QString()},
               {QStringLiteral("99"), QStringLiteral("Yepyeni")},
               // Beyond the editor's typing limit, stored whole all the same.
               {QStringLiteral("4"), uzun},
               {QStringLiteral("x"), QStringLiteral("Atlanır")},
               // Rows read equally wide: an empty second cell takes the outcome away.
               {QStringLiteral("3")}}}});
    QCoro::waitFor(c->exceldenAl());
    bekle(c->listeAnahtari.state());
    // Collects question and outcome for the links of Kimya. Questions 2 and 3 are expected with 0:
    // an emptied question keeps or gets a link without an outcome.
    std::map<int64_t, int64_t> kimya;
    for (const auto& b : baglar(s))
        if (b.d == s.dersler[1])
            kimya[b.f] = b.e;
    const auto yeni = vt().kazanim().getirFromAd(QStringLiteral("Yepyeni"));
    ASSERT_TRUE(yeni);
    // An outcome created by this import belongs to no group, as the sheet has no column for one.
    EXPECT_EQ(yeni->d, 0);
    const auto uzunKazanim = vt().kazanim().getirFromAd(uzun);
    ASSERT_TRUE(uzunKazanim);
    EXPECT_EQ(kimya, (std::map<int64_t, int64_t>{{1, kucuk.a}, {2, 0}, {3, 0}, {4, uzunKazanim->a}, {99, yeni->a}}));
    EXPECT_FALSE(vt().kazanim().getirFromAd(QStringLiteral("Atlanır")));
    // Shown again from the first course.
    EXPECT_EQ(c->gosterilenDersId(), s.dersler[0]);
    // Back on Fen with its 20 questions, although the import went to Kimya.
    EXPECT_EQ(c->kayitSayisi(), 20);
    EXPECT_TRUE(c->degisti);
    EXPECT_FALSE(c->mesgul());
}

TEST_F(SinavKazanimTest, TheMenuHoldsItsFourEntriesInOrder)
{
    const Sinav s = sinavEkle({}, 2);
    ac(s);
    const auto eylemler = _ekran->menu()->actions();
    ASSERT_EQ(eylemler.size(), 4);
    EXPECT_EQ(eylemler[0]->text(), dil().exceleAktar());
    EXPECT_EQ(eylemler[1]->text(), dil().exceldenAl());
    EXPECT_EQ(eylemler[2]->text(), dil().hepsiniSil());
    EXPECT_EQ(eylemler[3]->text(), Dil::inst().kazanimlar());
    // Triggering the action checks where it leads, not just its text.
    eylemler[3]->trigger();
    EXPECT_TRUE(qobject_cast<KazanimListeEkran*>(ekran->nav.mevcut()));
}

TEST_F(SinavKazanimTest, AnExamWithoutItsSchoolIsToldAndShowsNoQuestion)
{
    // The last argument leaves the exam pointing to a school that does not exist, so loading it
    // fails.
    const Sinav s = sinavEkle({{QStringLiteral("Fen"), 2}}, 0, false);
    auto* c = ac(s);
    // The screen stays open with no rows, and the controller shows the warning that the service
    // itself does not give.
    EXPECT_EQ(c->kayitSayisi(), 0);
    EXPECT_TRUE(uyarilar().contains(Dil::inst().sinavinGuncellenmesiGerekiyor()));
}


// The assignment screen and the picker in a real window, driven by the keyboard.
class SinavKazanimPencereTest : public KazanimSinavTestOrtami {
protected:
    void SetUp() override
    {
        KazanimSinavTestOrtami::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        // Screens opened from here on are placed in the real window instead of the fixture's own
        // container.
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        // Key events and focus need an active window, so the tests do not start before it is.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        // The screens are cleared while their window still exists. The navigator then goes back to
        // the fixture's container, because kok is a member of this class and is destroyed before
        // the base class part.
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        KazanimSinavTestOrtami::TearDown();
    }
    // Saves a picture of the window when a folder for them is given.
    void resim(const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            // Pending events are handled first, so the picture shows the finished layout.
            QCoreApplication::processEvents();
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(SinavKazanimPencereTest, TheRouteOpensAThreeCourseExamAndTheKeyboardPicksAnOutcome)
{
    const Sinav s = sinavEkle({{QStringLiteral("Türkçe"), 6}, {QStringLiteral("Fen Bilimleri"), 5},
                               {QStringLiteral("Matematik"), 8}});
    const KazanimGrupEntity g = grupEkle(QStringLiteral("Madde ve Değişim"));
    const KazanimEntity k1 = kazanimEkle(QStringLiteral("Maddenin hâllerini ayırt eder"), g.a);
    kazanimEkle(QStringLiteral("Isı ile sıcaklık arasındaki farkı açıklar"), g.a);
    kazanimEkle(QStringLiteral("Kuvvetin etkilerini gözlemler"));
    // Ties question 2 of Fen Bilimleri, the course shown first because it sorts before the other
    // two.
    bagEkle(s, s.dersler[1], 2, k1.a);

    auto* e = qobject_cast<SinavKazanimEkran*>(
        ekran->nav.push(SinavKazanimController::rota, SinavKazanimControllerArgument{s.sinav}));
    ASSERT_TRUE(e);
    hazirBekle(e);
    // The right row count is not enough: the list must also have finished adding rows before the
    // keyboard acts on it.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->liste()->state()->rowCount() == 5 && !e->liste()->state()->isEkliyor(); },
                                  10000))
        << e->liste()->state()->rowCount();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_TRUE(e->dersKarti()->isVisible());
    EXPECT_EQ(e->dersKutusu()->count(), 3);
    EXPECT_EQ(e->dersKutusu()->currentText(), QStringLiteral("Fen Bilimleri"));
    EXPECT_EQ(e->liste()->state()->rowCount(), 5);
    resim(QStringLiteral("sinav_kazanim"));

    // Enter on the first row opens the picker; Enter on its first outcome picks it.
    QListView* v = e->liste()->gorunum();
    // The key goes to the current row, so focus and current index are set before it is sent.
    v->setFocus();
    v->setCurrentIndex(v->model()->index(0, 0));
    QTest::keyClick(v, Qt::Key_Return);
    KazanimSecEkran* sec = nullptr;
    // The condition also stores the screen it finds, so sec can be used as soon as the wait
    // succeeds.
    ASSERT_TRUE(kosulGerceklesene([&] { return (sec = qobject_cast<KazanimSecEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000));
    hazirBekle(sec);
    EXPECT_TRUE(kosulGerceklesene(
        [&] { return sec->liste()->state()->rowCount() == 3 && !sec->liste()->state()->isEkliyor(); }, 10000))
        << sec->liste()->state()->rowCount();
    resim(QStringLiteral("kazanim_sec"));
    QListView* sv = sec->liste()->gorunum();
    sv->setFocus();
    // In the sorted list the first of the three outcomes is the one starting with "Isı", which the
    // checks below expect in the row.
    sv->setCurrentIndex(sv->model()->index(0, 0));
    QTest::keyClick(sv, Qt::Key_Return);
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == e; }, 10000));
    // The pick is stored and shown in the row.
    const auto satirMetni = [&] { return e->c()->getTextEditingController(*e->c()->liste()[0]->sinavKazanim)->metin; };
    // One link was stored at the start for question 2; the pick adds the second.
    ASSERT_TRUE(kosulGerceklesene([&] { return baglar(s).size() == 2u; }, 10000)) << baglar(s).size();
    EXPECT_TRUE(kosulGerceklesene(
        [&] { return satirMetni() == QStringLiteral("Isı ile sıcaklık arasındaki farkı açıklar"); }, 10000))
        << qPrintable(satirMetni());
    // A question row reads the outcome tied to it; one without an outcome reads its question.
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        ASSERT_TRUE(a && a->tableInterface());
        // Reads a row the way a screen reader would. A row without a cell gives an empty text, so
        // the checks fail with a message instead of following a null pointer.
        const auto okunan = [&](int satir) {
            QAccessibleInterface* h = a->tableInterface()->cellAt(satir, 0);
            return h ? h->text(QAccessible::Name) : QString();
        };
        ASSERT_TRUE(kosulGerceklesene([&] { return okunan(0).contains(QStringLiteral("Isı ile sıcaklık")); }, 10000))
            << qPrintable(okunan(0));
        EXPECT_TRUE(okunan(0).startsWith(SinavKazanimController::soruEtiketi(1))) << qPrintable(okunan(0));
        EXPECT_TRUE(okunan(1).contains(QStringLiteral("Maddenin hâllerini"))) << qPrintable(okunan(1));
        // Question 3 has no outcome, so its name is exactly the question label with nothing after
        // it.
        EXPECT_EQ(okunan(2), SinavKazanimController::soruEtiketi(3));
    }

    // Delete takes it away again; Escape leaves the screen.
    v->setFocus();
    v->setCurrentIndex(v->model()->index(0, 0));
    QTest::keyClick(v, Qt::Key_Delete);
    // The link of question 1 is deleted and that of question 2 stays, which leaves one.
    EXPECT_TRUE(kosulGerceklesene([&] { return baglar(s).size() == 1u; }, 10000)) << baglar(s).size();
    // Sent to the window and not to the list, so leaving the screen does not depend on the list
    // handling the key.
    QTest::keyClick(kok.window(), Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 10000));
}

}
