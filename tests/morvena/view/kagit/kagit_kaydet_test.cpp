/*
 * Runs the paper save through its outcomes: stored, replaced, merged, refused, or handed to the
 * editor or key screen. Each case is a static function that gets the fixture, sets preferences,
 * queues dialog answers, saves, and then compares database row counts, recorded dialogs, editor
 * openings and events with what they were before. The answers are queued ahead because the save is
 * waited for in one call, and they are used up in order. The table at the end binds each case to a
 * name, and a single parameterized test body runs whichever case it is given.
 */
#include "kagit_kaydet_ortami.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"

#include <QDir>
#include <QLabel>

// Declared ahead because KaydetDurum holds a function taking this class by reference, while the
// class itself needs KaydetDurum as its parameter type.
class KagitKaydetTest;

namespace {

// Builds the dialog's detail widget under a temporary parent and returns the label texts as
// copies, so they can be compared after the widgets are gone. A dialog without a detail builder
// gives an empty list, which makes a missing detail fail the caller's comparison instead of
// crashing.
QStringList kaydetEtiketleri(const DialogIstek& istek)
{
    QStringList l;
    if (!istek.detay)
        return l;
    QWidget ebeveyn;
    QWidget* w = istek.detay(&ebeveyn);
    for (QLabel* e : w->findChildren<QLabel*>())
        l << e->text();
    // findChildren looks only at descendants, so a detail that is itself a single label would be
    // missed without this check. Its text comes last in the list.
    if (auto* e = qobject_cast<QLabel*>(w))
        l << e->text();
    return l;
}

// One case of the save: it arranges, saves and checks on a fresh database.
struct KaydetDurum {
    const char* ad;
    std::function<void(KagitKaydetTest&)> calistir;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KaydetDurum. Without it a failing case would be reported as the raw bytes of the struct.
void PrintTo(const KaydetDurum& d, std::ostream* o) { *o << d.ad; }

}  // namespace

class KagitKaydetTest : public KagitKaydetOrtami, public ::testing::WithParamInterface<KaydetDurum> {
public:
    // A paper typed for a student of the school, stored without dialogs.
    KagitPtr kayitli(const QString& numara, const QString& ad)
    {
        // Counts are compared with a snapshot, so the helper also works when papers are already
        // stored. It uses EXPECT because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        const SatirSayilari once = sayilar();
        KagitPtr k = kaydet(sayfa(numara, ad), KagitIslemType::eklemeEkrani);
        EXPECT_TRUE(k);
        EXPECT_EQ(sayilar().kagit, once.kagit + 1);
        return k;
    }
    // The cases live outside the fixture class, and this gives them the access a test body would
    // have as a member.
    friend struct KaydetDurumlari;
};

// The functions are static so that their plain addresses fit the std::function in the table, and
// void so that ASSERT can leave a case early. A failed ASSERT ends only the case it stands in.
struct KaydetDurumlari {
    static void ikiOgrenci15(KagitKaydetTest& t)
    {
        // A form with a name field: the name read stays when no student is chosen.
        const int64_t adli = t.formEkle({t.turkce, t.matematik});
        // The stored form is read back and extended instead of built anew, so the answer fields it
        // already has stay in place beside the new name field.
        OptikFormEntity f = *Veritabani::inst().optikForm().getirFromUid(adli);
        OptikFormAlanEntity ad;
        ad.m = 1;
        ad.f = 20;
        ad.h = QStringLiteral("ABC");
        f.alanlar.push_back(ad);
        ASSERT_TRUE(Veritabani::inst().optikForm().guncelle(f));
        SinavPtr s = t.sinavEkle(t.okul, adli, QStringLiteral("Adlı"));
        t.anahtarGir(s, {t.turkce, t.matematik}, 0);
        auto k = t.yukle(s);
        const SatirSayilari once = t.sayilar();
        // Queued before the save: the student question comes up inside the blocking call below,
        // where the test has no chance to answer it.
        t.ekran.dialog->reddet();
        KagitPtr p = t.kaydet(t.sayfa(QStringLiteral("15"), QStringLiteral("Okunan Ad"), t.trCevap, t.matCevap, k), KagitIslemType::kameradan, k);
        ASSERT_TRUE(p);
        ASSERT_EQ(t.istekSayisi(), 1u);
        EXPECT_EQ(t.istek(0).baslik, Dil::inst().kagitHangiOgrenciyeAit());
        EXPECT_EQ(t.istek(0).secenekler, (QStringList{"15 Ali", "15 Zeynep"}));
        EXPECT_EQ(t.istek(0).iptalMetni, DilGenel::inst().iptal());
        EXPECT_EQ(p->d, QStringLiteral("Okunan Ad"));
        // Declining both students creates a new one under the same number. The paper brings two
        // result rows, one for each of the two courses on the form.
        EXPECT_EQ(t.sayilar(), (SatirSayilari{once.kagit + 1, once.sonuc + 2, once.ogrenci + 1})) << "a third 15";
        // The loaded service's own student list has to grow along with the table. It held three
        // students and now ends with the new one, so later sheets read through this service can
        // find it.
        ASSERT_EQ(k->ogrenciler.size(), 4u);
        EXPECT_EQ(k->ogrenciler.back()->d, QStringLiteral("Okunan Ad"));
        EXPECT_EQ(k->ogrenciler.back()->e, 15);
        EXPECT_EQ(t.olaySayisi, 2) << "the paper and the created student";

        // Without a name field the cancelled choice leaves no name: the editor is asked.
        t.olaySayisi = 0;
        // Taken again because the first save has already moved the counts. An incomplete sheet
        // that ends in the editor must leave them exactly here.
        const SatirSayilari sonra = t.sayilar();
        t.ekran.dialog->reddet();
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("15")), KagitIslemType::kameradan));
        ASSERT_EQ(t.editAcilislari.size(), 1u);
        EXPECT_EQ(t.editAcilislari[0].uyari, Dil::inst().ogrencininEksikBilgileriniTamamlayin());
        EXPECT_FALSE(t.editAcilislari[0].isYeniIleDevamEt);
        EXPECT_EQ(t.sayilar(), sonra);
        EXPECT_EQ(t.olaySayisi, 0);

        // Choosing a student fills the sheet from it.
        t.ekran.dialog->kabulEt({}, {0});
        // The queued index 0 refers to the option order checked above, 15 Ali before 15 Zeynep, so
        // the sheet without a name comes out as Ali.
        KagitPtr ali = t.kaydet(t.sayfa(QStringLiteral("15")), KagitIslemType::kameradan);
        ASSERT_TRUE(ali);
        EXPECT_EQ(ali->d, QStringLiteral("Ali"));
    }

    // Three sheets with number 12 arrive from the camera: the first is stored, the second is
    // declined at the duplicate question, and the third is accepted and takes the first one's
    // place.
    static void ayniSayfaIkiKez(KagitKaydetTest& t)
    {
        KagitPtr ilk = t.sayfa(QStringLiteral("12"));
        ilk->geciciResimYol = t.geciciResim(QStringLiteral("ilk"));
        ASSERT_TRUE(t.kaydet(ilk, KagitIslemType::kameradan));
        EXPECT_EQ(ilk->d, QStringLiteral("Mehmet")) << "matched to its student";
        // The path is worked out while the first paper is still stored, so the test can look for
        // the file once that paper has been replaced.
        const QString ilkResim = *KagitServis::getKagitKaliciOrijinalResimYol(*ilk);
        ASSERT_TRUE(QFile::exists(ilkResim));
        EXPECT_TRUE(QFile::exists(*ilk->geciciResimYol)) << "the temporary photo stays";
        const SatirSayilari once = t.sayilar();
        t.olaySayisi = 0;

        int temizlendi = 0;
        t.ekran.dialog->reddet();
        KagitPtr ikinci = t.sayfa(QStringLiteral("12"));
        ikinci->geciciResimYol = t.geciciResim(QStringLiteral("ikinci"));
        // Calls the service directly because this case needs the third argument. The callback has
        // to run exactly once even though the save is declined and returns no paper.
        EXPECT_FALSE(QCoro::waitFor(t.ks->kaydet(ikinci, KagitIslemType::kameradan, [&] { ++temizlendi; })));
        EXPECT_EQ(temizlendi, 1);
        ASSERT_EQ(t.istekSayisi(), 1u);
        EXPECT_EQ(t.istek(0).baslik, DilGenel::inst().itemZatenMevcut(DilGenel::inst().ogrenciNumara()));
        EXPECT_EQ(t.istek(0).mesaj, Dil::inst().oncekiKagidiGuncellekIstermisiniz());
        EXPECT_EQ(t.istek(0).onayMetni, DilGenel::inst().guncelle());
        const QStringList detay = kaydetEtiketleri(t.istek(0));
        EXPECT_TRUE(detay.contains(Dil::inst().oncekiKagitBilgileri().toUpper()));
        EXPECT_TRUE(detay.contains(QStringLiteral("<b>Mehmet</b>")));
        EXPECT_TRUE(detay.contains(QStringLiteral("<b>9-A</b>")));
        EXPECT_EQ(t.sayilar(), once) << "declining writes nothing";
        EXPECT_EQ(t.olaySayisi, 0);
        EXPECT_EQ(t.ks->kagitlar.size(), 1u);

        t.ekran.dialog->kabulEt();
        KagitPtr ucuncu = t.sayfa(QStringLiteral("12"));
        ucuncu->geciciResimYol = t.geciciResim(QStringLiteral("ucuncu"));
        ASSERT_TRUE(t.kaydet(ucuncu, KagitIslemType::kameradan));
        // One paper and its results leave while one paper and its results arrive, so the totals
        // match the snapshot taken after the first save. The declined second sheet added nothing
        // in between.
        EXPECT_EQ(t.sayilar(), once) << "one paper replaced another";
        ASSERT_EQ(t.ks->kagitlar.size(), 1u);
        // Compares pointers: the service's list must hold the very object that was saved, not a
        // copy of it.
        EXPECT_EQ(t.ks->kagitlar[0], ucuncu);
        EXPECT_FALSE(QFile::exists(ilkResim)) << "the first paper's image went with it";
        EXPECT_TRUE(QFile::exists(*KagitServis::getKagitKaliciOrijinalResimYol(*ucuncu)));
        EXPECT_FALSE(Veritabani::inst().kagit().getirFromUid(ilk->a, false));
        // The removal and the insertion count as one change, so listeners hear of the replacement
        // once.
        EXPECT_EQ(t.olaySayisi, 1);
    }

    static void resimdenCiftKayitEklenmez(KagitKaydetTest& t)
    {
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("12")), KagitIslemType::resimlerden));
        const SatirSayilari once = t.sayilar();
        t.olaySayisi = 0;
        // No answer is queued, because a duplicate from image files is dropped without asking. The
        // same duplicate from the camera brings up a dialog under the same default setting.
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("12")), KagitIslemType::resimlerden));
        EXPECT_EQ(t.istekSayisi(), 0u) << "no dialog for image files";
        EXPECT_EQ(t.sayilar(), once);
        EXPECT_EQ(t.olaySayisi, 0);
    }

    static void ayriKayit(KagitKaydetTest& t)
    {
        // With 2 both papers are kept and nothing is asked; other cases use 1 for merging by
        // course and the default for asking. The value is set on a temporary object and has to
        // reach the settings that the save reads later.
        kagit::Ayar().ciftKayitType(2);
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("12")), KagitIslemType::kameradan));
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("12")), KagitIslemType::kameradan));
        EXPECT_EQ(t.sayilar().kagit, 2);
        EXPECT_EQ(t.ks->kagitlar.size(), 2u);
        EXPECT_EQ(t.istekSayisi(), 0u);
        EXPECT_EQ(t.olaySayisi, 2);
    }

    // Two half-filled sheets of one student become one paper. The first has only Türkçe answered
    // and the second only Matematik, and each course must come from the sheet that answered it.
    static void dersDersBirlestir(KagitKaydetTest& t)
    {
        kagit::Ayar().ciftKayitType(1);
        const QString bos = QStringLiteral("-1,-1,-1,-1,-1");
        KagitPtr tr = t.sayfa(QStringLiteral("12"), {}, QStringLiteral("0,1,2,3,4"), bos);
        ASSERT_TRUE(t.kaydet(tr, KagitIslemType::kameradan));
        // Kept now because the merge gives the Türkçe answers a new result row, and the test
        // compares the two ids afterwards.
        const int64_t trSonuc = tr->sonuclar[0].a;
        KagitPtr mat = t.sayfa(QStringLiteral("12"), {}, bos, QStringLiteral("0,0,1,1,-1"));
        ASSERT_TRUE(t.kaydet(mat, KagitIslemType::kameradan));
        EXPECT_EQ(t.istekSayisi(), 0u);
        const std::vector<KagitEntity> kayitli = Veritabani::inst().kagit().listeleFromSinav(t.sinav->a);
        ASSERT_EQ(kayitli.size(), 1u);
        EXPECT_EQ(kayitli[0].a, mat->a);
        ASSERT_EQ(kayitli[0].sonuclar.size(), 2u);
        // The branch on the course id keeps the checks independent of the order in which the
        // results are read back.
        for (const SonucEntity& s : kayitli[0].sonuclar) {
            if (s.e == t.turkce) {
                EXPECT_EQ(s.f, QStringLiteral("0,1,2,3,4")) << "Türkçe from the first sheet";
                EXPECT_NE(s.a, trSonuc) << "copied into a result with a new id";
                // g counts right answers, h wrong ones and k blanks. The sheet 0,1,2,3,4 scores
                // one right and four wrong, so the merged result carries a real score and not just
                // the copied text.
                EXPECT_EQ(s.g, 1);
                EXPECT_EQ(s.h, 4);
            } else {
                EXPECT_EQ(s.f, QStringLiteral("0,0,1,1,-1")) << "Matematik from the second";
                EXPECT_EQ(s.k, 1);
            }
        }
        // Still one row per course. A merge that left the first paper's results behind would give
        // more than two.
        EXPECT_EQ(t.sayilar().sonuc, 2);
    }

    static void duzenlenenNumaraCakisir(KagitKaydetTest& t)
    {
        KagitPtr a = t.kayitli(QStringLiteral("12"), QStringLiteral("Mehmet"));
        KagitPtr b = t.kayitli(QStringLiteral("30"), QStringLiteral("Otuz"));
        // Both helper saves raised events, so the counter restarts here to show the event of the
        // edit alone.
        t.olaySayisi = 0;
        b->f = QStringLiteral("12");
        t.ekran.dialog->kabulEt();
        ASSERT_TRUE(t.kaydet(b, KagitIslemType::guncellemeEkrani));
        // Number 12 belongs to Mehmet, yet a save from the edit screen does not overwrite the
        // typed name with the student's. Only the stored paper that held the number gives way.
        EXPECT_EQ(b->d, QStringLiteral("Otuz")) << "the editor's input is kept";
        const std::vector<KagitEntity> kayitli = Veritabani::inst().kagit().listeleFromSinav(t.sinav->a);
        ASSERT_EQ(kayitli.size(), 1u);
        EXPECT_EQ(kayitli[0].a, b->a);
        EXPECT_EQ(kayitli[0].f, QStringLiteral("12"));
        ASSERT_EQ(t.ks->kagitlar.size(), 1u);
        EXPECT_EQ(t.ks->kagitlar[0], b);
        EXPECT_FALSE(Veritabani::inst().kagit().getirFromUid(a->a, false));
        EXPECT_EQ(t.olaySayisi, 1);

        // Saving the same paper again is no duplicate of itself.
        ASSERT_TRUE(t.kaydet(b, KagitIslemType::guncellemeEkrani));
        // The one request is the earlier collision. The duplicate search has to leave out the
        // paper being saved, or every second save from the editor would ask about itself.
        EXPECT_EQ(t.istekSayisi(), 1u);
    }

    static void eksikAdKameraVeResim(KagitKaydetTest& t)
    {
        const SatirSayilari once = t.sayilar();
        // Number 40 has no student and the sheet has no name, so the save cannot fill in what is
        // missing. Image files and the add screen both just return nothing.
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("40")), KagitIslemType::resimlerden));
        EXPECT_TRUE(t.editAcilislari.empty()) << "images: not added, no editor";
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("40")), KagitIslemType::eklemeEkrani));
        EXPECT_TRUE(t.editAcilislari.empty());
        EXPECT_EQ(t.istekSayisi(), 0u);

        // The camera: the editor opens on the sheet and answers the paper it saved.
        KagitPtr okunan = t.sayfa(QStringLiteral("40"));
        // Plays the editor: it saves a completed copy through the same service while the camera's
        // save is still waiting. The result is written to kaydedilen before the screen is popped,
        // so the answer is in place when the editor closes. The captured reference lives in the
        // lambda object and not in the coroutine frame, so the lambda must outlive the coroutine.
        t.editDavranisi = [&t](KagitEditControllerArgument a) -> QCoro::Task<void> {
            // Works on a copy so that the name typed in the editor does not change the sheet the
            // camera read.
            KagitPtr kopya = std::make_shared<KagitEntity>(a.kagitlar->front()->getKopya());
            t.ks->sonucCevaplariListeyeDonustur(*kopya);
            kopya->d = QStringLiteral("Yazılan Ad");
            auto kayit = a.kagitServis->kaydet(kopya, KagitIslemType::eklemeEkrani);
            *a.kaydedilen = co_await kayit;
            Navigasyon::instance().pop(true);
        };
        KagitPtr sonuc = t.kaydet(okunan, KagitIslemType::kameradan);
        ASSERT_EQ(t.editAcilislari.size(), 1u);
        EXPECT_EQ(t.editAcilislari[0].uyari, Dil::inst().ogrencininEksikBilgileriniTamamlayin());
        ASSERT_EQ(t.editAcilislari[0].kagitlar->size(), 1u);
        EXPECT_EQ(t.editAcilislari[0].kagitlar->front(), okunan);
        EXPECT_EQ(t.editAcilislari[0].kagitServis, t.ks);
        EXPECT_TRUE(t.editAcilislari[0].isIcerikEkrani);
        EXPECT_FALSE(t.editAcilislari[0].isUyariDialogGoster);
        ASSERT_TRUE(sonuc) << "the paper the editor saved";
        EXPECT_EQ(sonuc->d, QStringLiteral("Yazılan Ad"));
        // Only one paper more, although two saves ran: the outer one returns what the editor
        // stored and does not store the sheet a second time.
        EXPECT_EQ(t.sayilar(), (SatirSayilari{once.kagit + 1, once.sonuc + 2, once.ogrenci + 1}));

        // Setting 6 at 1 saves with the data missing.
        kagit::Ayar().eksikBilgilerType(1);
        kagit::Ayar().isKagidiOgrencilereKaydet(false);
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("41")), KagitIslemType::resimlerden));
    }

    static void cevaplanmamisUyarisi(KagitKaydetTest& t)
    {
        kagit::Ayar().cevaplanmamisSoruType(1);
        // One of the five answers is -1, a blank, which is enough to raise the warning.
        const QString eksik = QStringLiteral("0,-1,0,0,0");
        const SatirSayilari once = t.sayilar();
        t.ekran.dialog->reddet();
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("12"), QStringLiteral("Mehmet"), eksik), KagitIslemType::eklemeEkrani));
        ASSERT_EQ(t.istekSayisi(), 1u);
        EXPECT_EQ(t.istek(0).mesaj, Dil::inst().cevaplanmayanSorularVar());
        EXPECT_EQ(t.istek(0).onayMetni, DilGenel::inst().devamEt());
        EXPECT_EQ(t.sayilar(), once);
        // Declining stops this save only; the warning stays on for the next one.
        EXPECT_EQ(kagit::Ayar().cevaplanmamisSoruType(), 1);

        // The camera hands the sheet to the editor instead.
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("12"), QStringLiteral("Mehmet"), eksik), KagitIslemType::kameradan));
        ASSERT_EQ(t.editAcilislari.size(), 1u);
        EXPECT_EQ(t.editAcilislari[0].uyari, Dil::inst().cevaplanmayanSorularVar());
        // Image files save without a word.
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("15"), QStringLiteral("X"), eksik), KagitIslemType::resimlerden));

        // The image sheet used number 15, so 12 still has no stored paper and the only question
        // here is about blanks. The two requests counted below are the declined and the accepted
        // one from the add screen; the camera and the image files added none.
        t.ekran.dialog->kabulEt();
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("12"), QStringLiteral("Mehmet"), eksik), KagitIslemType::eklemeEkrani));
        EXPECT_EQ(kagit::Ayar().cevaplanmamisSoruType(), 0) << "going on turns the warning off for good";
        // The setting is read again after the settings environment has restarted, so a value held
        // only in memory would not pass.
        t.ayarOrtami().yenidenBaslat();
        EXPECT_EQ(kagit::Ayar().cevaplanmamisSoruType(), 0);
        EXPECT_EQ(t.istekSayisi(), 2u);
    }

    static void eksikAnahtarlar(KagitKaydetTest& t)
    {
        // A general form of ten questions with booklets A and B; B lacks the keys of 3 and 7.
        OptikFormEntity f;
        f.c = QStringLiteral("Genel");
        f.f = 1;
        OptikFormAlanEntity cevap;
        cevap.m = 5;
        cevap.e = 1;
        cevap.f = 10;
        cevap.n = 1;
        cevap.h = QStringLiteral("ABCDE");
        OptikFormAlanEntity kitapcik;
        kitapcik.m = 4;
        kitapcik.f = 1;
        kitapcik.h = QStringLiteral("AB");
        f.alanlar = {cevap, kitapcik};
        // Has to come before the exam is created, because the exam is linked through f.a, the id
        // of the stored form.
        ASSERT_TRUE(Veritabani::inst().optikForm().ekle(f));
        SinavPtr s = t.sinavEkle(t.okul, f.a, QStringLiteral("Genel"));
        // The exam's question count matches the ten questions of the answer field and the ten
        // answers each paper carries.
        s->h = 10;
        ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*s));
        t.anahtarGir(s, {0}, 0);
        t.anahtarGir(s, {0}, 1, {3, 7});
        auto k = t.yukle(s);
        // Makes a new paper for each attempt, so that no save works on an object an earlier save
        // has touched. Its g of 1 selects booklet B, the one with the missing keys.
        auto genel = [&] {
            auto p = std::make_shared<KagitEntity>();
            p->f = QStringLiteral("12");
            p->d = QStringLiteral("Mehmet");
            p->g = 1;
            SonucEntity r;
            r.f = QStringLiteral("0,0,0,0,0,0,0,0,0,0");
            p->sonuclar = {r};
            k->sonucCevaplariListeyeDonustur(*p);
            return p;
        };
        const SatirSayilari once = t.sayilar();

        // Dismissed: the save stops.
        EXPECT_FALSE(t.kaydet(genel(), KagitIslemType::eklemeEkrani, k));
        ASSERT_EQ(t.istekSayisi(), 1u);
        const DialogIstek& d = t.istek(0);
        EXPECT_EQ(d.baslik, Dil::inst().cevapAnahtariGirilmemisSorularVar() + QStringLiteral("\n\n") +
                                Dil::inst().kitapcikTuru() + QStringLiteral(" : B"));
        const QStringList satirlar = kaydetEtiketleri(d);
        EXPECT_EQ(satirlar, (QStringList{Dil::inst().soru() + " 3", Dil::inst().soru() + " 7"}));
        EXPECT_EQ(d.iptalMetni, DilGenel::inst().devreDisiBirak());
        EXPECT_EQ(d.onayMetni, Dil::inst().cevapAnahtari());
        EXPECT_EQ(t.sayilar(), once);

        // The key screen: opened for the exam without its camera; the save stops.
        t.ekran.dialog->kabulEt();
        EXPECT_FALSE(t.kaydet(genel(), KagitIslemType::eklemeEkrani, k));
        ASSERT_EQ(t.anahtarEkraniAcilislari.size(), 1u);
        EXPECT_EQ(t.anahtarEkraniAcilislari[0].sinav, s);
        EXPECT_FALSE(t.anahtarEkraniAcilislari[0].isKameraGoster);
        EXPECT_EQ(t.sayilar(), once);
        EXPECT_TRUE(k->isAnahtarKontrolu);

        // Disabled: an information dialog, the save goes on, and the check stays off.
        t.ekran.dialog->olumsuzBas();
        // Two answers for one save: the first turns the check off, the second closes the
        // information dialog that follows. Together with the two earlier attempts this makes the
        // four requests counted below.
        t.ekran.dialog->kabulEt();
        KagitPtr p = t.kaydet(genel(), KagitIslemType::eklemeEkrani, k);
        ASSERT_TRUE(p);
        EXPECT_FALSE(k->isAnahtarKontrolu);
        ASSERT_EQ(t.istekSayisi(), 4u);
        EXPECT_EQ(t.istek(3).mesaj, Dil::inst().cevapAnahtariGirilmemisDevreDisiBirak());
        // All ten answers are filled in, but only the eight keyed ones can be right, so 8 and 2
        // add up to the ten questions.
        EXPECT_EQ(p->sonuclar[0].g, 8) << "the two unkeyed questions count blank";
        EXPECT_EQ(p->sonuclar[0].k, 2);
        // Keeps the duplicate question away, since a paper with number 12 is now stored. Any
        // further request would then have to come from the key check.
        kagit::Ayar().ciftKayitType(2);
        ASSERT_TRUE(t.kaydet(genel(), KagitIslemType::eklemeEkrani, k));
        EXPECT_EQ(t.istekSayisi(), 4u);
    }

    static void eslemeSorusu(KagitKaydetTest& t)
    {
        kagit::Ayar().isKagidiOgrencilerIleEslestir(false);
        // Every save here uses number 12. Keeping duplicates without asking leaves the matching
        // question as the only source of dialogs.
        kagit::Ayar().ciftKayitType(2);
        // Five refusals and then one acceptance: saves one to four use one answer each, and the
        // fifth uses a refusal for the matching question and the acceptance for the offer to stop
        // asking.
        for (int i = 0; i < 5; ++i)
            t.ekran.dialog->reddet();
        t.ekran.dialog->kabulEt();
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("12"), QStringLiteral("Ad")), KagitIslemType::kameradan)) << i;
        ASSERT_EQ(t.istekSayisi(), 6u) << "four prompts, then the fifth with its second question";
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(t.istek(i).baslik, Dil::inst().otomatikEslemeKapali());
            EXPECT_EQ(t.istek(i).mesaj, Dil::inst().otomatikEslemeAcmakIstermisin());
            EXPECT_FALSE(t.istek(i).iptalEdilebilir);
        }
        EXPECT_EQ(t.istek(5).mesaj,
                  DilGenel::inst().itemKontrolunuDevreDisiBirakmakIstermisiniz(Dil::inst().otomatikEslestir()));
        // At 1 the question stays silent, so the next save leaves the request count at six.
        // Setting it back to 0 further down brings the question back.
        EXPECT_EQ(kagit::Ayar().otomatikEslemeDevredisiUyari(), 1);
        EXPECT_EQ(t.ks->kagitlar.back()->d, QStringLiteral("Ad")) << "not matched while matching is off";
        ASSERT_TRUE(t.kaydet(t.sayfa(QStringLiteral("12"), QStringLiteral("Ad")), KagitIslemType::kameradan));
        EXPECT_EQ(t.istekSayisi(), 6u);

        // Yes turns matching on for this save already.
        kagit::Ayar().otomatikEslemeDevredisiUyari(0);
        t.ekran.dialog->kabulEt();
        KagitPtr p = t.kaydet(t.sayfa(QStringLiteral("12"), QStringLiteral("Ad")), KagitIslemType::kameradan);
        ASSERT_TRUE(p);
        EXPECT_TRUE(kagit::Ayar().isKagidiOgrencilerIleEslestir());
        // The sheet carried the name Ad. Getting Mehmet shows that the setting is applied before
        // this same save looks for the student, not from the next save on.
        EXPECT_EQ(p->d, QStringLiteral("Mehmet"));
    }

    static void ogrenciYokUyarisi(KagitKaydetTest& t)
    {
        ASSERT_TRUE(Veritabani::inst().ogrenci().hepsiniSil());
        // Loaded after the deletion, so that the service starts with no students; one loaded
        // earlier could still hold them.
        auto k = t.yukle(t.sinav);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("12")), KagitIslemType::kameradan, k));
        // Three sheets give two warnings but three editor openings: the limit silences the message
        // and not the handling of the sheet.
        ASSERT_EQ(t.istekSayisi(), 2u) << "at most twice";
        EXPECT_EQ(t.istek(0).baslik, DilGenel::inst().itemBulunamadi(DilGenel::inst().ogrenci()));
        EXPECT_EQ(t.istek(0).mesaj, Dil::inst().formOkuOgrenciBulunmuyorUyari());
        EXPECT_FALSE(t.istek(0).iptalEdilebilir);
        EXPECT_EQ(t.editAcilislari.size(), 3u) << "each sheet then goes to the editor";
        EXPECT_EQ(t.sayilar().kagit, 0);
    }

    static void yanlisOkulUyarisi(KagitKaydetTest& t)
    {
        // Number 99 belongs to a student of Okul B while the exam is set for Okul A, as the
        // message below spells out.
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("99")), KagitIslemType::kameradan));
        ASSERT_EQ(t.istekSayisi(), 2u) << "at most twice";
        const Dil& d = Dil::inst();
        EXPECT_EQ(t.istek(0).mesaj, StringExtension::cumleEkle(d.sinaviYanlisOkulaTanimlamisOlabilirsiniz(), d.sinaviGuncellemekIstermisiniz()) +
                                        "\n\n" + d.sinavinOkulu() + " : Okul A\n\n" + d.ogrencininOkulu() + " : Okul B");
        EXPECT_EQ(t.istek(0).onayMetni, DilGenel::inst().guncelle());
        EXPECT_EQ(t.editAcilislari.size(), 3u);

        // Updating the exam: the screen closes, the exam update starts, the save stops.
        auto k = t.yukle(t.sinav);
        // The service is loaded anew because the old one has used up its two warnings. The
        // question comes up again here, so the limit belongs to the loaded service and not to the
        // whole program.
        int geri = 0;
        QString neden;
        CevapServis::baglantilar().geriDon = [&] { ++geri; };
        CevapServis::baglantilar().sinaviGuncelleyin = [&](QString n, SinavPtr) -> QCoro::Task<bool> {
            neden = n;
            co_return true;
        };
        t.ekran.dialog->kabulEt();
        EXPECT_FALSE(t.kaydet(t.sayfa(QStringLiteral("99")), KagitIslemType::kameradan, k));
        EXPECT_EQ(geri, 1);
        EXPECT_EQ(neden, DilGenel::inst().itemGuncelle(DilGenel::inst().okul()));
        // The update reports success, yet the sheet is neither stored nor sent to the editor. The
        // count is still that of the three earlier attempts.
        EXPECT_EQ(t.editAcilislari.size(), 3u);
        EXPECT_EQ(t.sayilar().kagit, 0);
    }

    static void genelFormDers7(KagitKaydetTest& t)
    {
        OptikFormEntity f;
        f.c = QStringLiteral("Genel");
        f.f = 1;
        OptikFormAlanEntity cevap;
        cevap.m = 5;
        cevap.e = 1;
        cevap.f = 4;
        cevap.n = 1;
        cevap.s = 1;
        cevap.h = QStringLiteral("0123456789");
        f.alanlar = {cevap};
        ASSERT_TRUE(Veritabani::inst().optikForm().ekle(f));
        SinavPtr s = t.sinavEkle(t.okul, f.a, QStringLiteral("Genel"));
        s->h = 4;
        ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*s));
        kagit::Ayar().cevapAnahtariYoksaType(0);
        auto k = t.yukle(s);
        auto p = std::make_shared<KagitEntity>();
        p->f = QStringLiteral("12");
        p->d = QStringLiteral("Mehmet");
        SonucEntity r;
        r.e = 7;
        // Four answers separated by commas: 3#5, a blank, 12 and a blank. That fits the field's
        // four questions, and the trailing comma has to survive storage because it stands for the
        // last blank.
        r.f = QStringLiteral("3#5,,12,");
        p->sonuclar = {r};
        k->sonucCevaplariListeyeDonustur(*p);
        // Set again after the conversion so that the save meets course 7 whatever the conversion
        // leaves there. The stored result must come back with course 0.
        p->sonuclar[0].e = 7;
        ASSERT_TRUE(t.kaydet(p, KagitIslemType::kameradan, k)) << "no longer an error at the area lookup";
        const std::vector<KagitEntity> kayitli = Veritabani::inst().kagit().listeleFromSinav(s->a);
        ASSERT_EQ(kayitli.size(), 1u);
        ASSERT_EQ(kayitli[0].sonuclar.size(), 1u);
        EXPECT_EQ(kayitli[0].sonuclar[0].f, QStringLiteral("3#5,,12,")) << "written in numeric form";
        EXPECT_EQ(kayitli[0].sonuclar[0].e, 0);
    }

    static void resimKopyalanamaz(KagitKaydetTest& t)
    {
        KagitPtr p = t.sayfa(QStringLiteral("12"));
        // Names a file that was never created, so the copy fails. The paper and its event stay,
        // and the failure appears only as a message on the screen.
        p->geciciResimYol = t.belgeler.path() + QStringLiteral("/yok.jpg");
        ASSERT_TRUE(t.kaydet(p, KagitIslemType::kameradan)) << "stored, so answered";
        EXPECT_EQ(t.sayilar().kagit, 1);
        EXPECT_EQ(t.olaySayisi, 1);
        EXPECT_TRUE(t.ekran.metinler().contains(DilGenel::inst().itemEklenemedi(DilGenel::inst().resim())));
    }

    static void yazilamayanKagit(KagitKaydetTest& t)
    {
        KagitPtr a = t.kayitli(QStringLiteral("12"), QStringLiteral("Mehmet"));
        const SatirSayilari once = t.sayilar();
        t.olaySayisi = 0;
        kagit::Ayar().ciftKayitType(2);
        // A result whose id is taken fails inside the paper's transaction.
        KagitPtr p = t.sayfa(QStringLiteral("15"), QStringLiteral("Ali"));
        // The second result takes an id already in the table, so the insert fails after writing
        // has begun. The paper row must then be undone along with its results.
        p->sonuclar[1].a = a->sonuclar[0].a;
        p->geciciResimYol = t.geciciResim(QStringLiteral("yazilamayan"));
        EXPECT_FALSE(t.kaydet(p, KagitIslemType::kameradan));
        EXPECT_EQ(t.sayilar(), once) << "neither the paper row nor its results";
        EXPECT_EQ(t.ks->kagitlar.size(), 1u);
        EXPECT_EQ(t.olaySayisi, 0);
        // The first paper was stored without a photo, so any file here would be left over from the
        // failed save. A folder that does not exist also lists no files and passes.
        EXPECT_EQ(QDir(*KagitServis::getSinavKagitKlasorYol(t.sinav->a)).entryList(QDir::Files).size(), 0);
    }
};

// GoogleTest builds a new fixture object for each parameter, so settings, queued answers and
// counters of one case do not come from another through the fixture.
TEST_P(KagitKaydetTest, Durum)
{
    GetParam().calistir(*this);
}

// A case runs only if it is listed here. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kaydet, KagitKaydetTest,
    ::testing::Values(KaydetDurum{"IkiOgrenci15", &KaydetDurumlari::ikiOgrenci15},
                      KaydetDurum{"AyniSayfaIkiKez", &KaydetDurumlari::ayniSayfaIkiKez},
                      KaydetDurum{"ResimdenCiftKayitEklenmez", &KaydetDurumlari::resimdenCiftKayitEklenmez},
                      KaydetDurum{"AyriKayit", &KaydetDurumlari::ayriKayit},
                      KaydetDurum{"DersDersBirlestir", &KaydetDurumlari::dersDersBirlestir},
                      KaydetDurum{"DuzenlenenNumaraCakisir", &KaydetDurumlari::duzenlenenNumaraCakisir},
                      KaydetDurum{"EksikAdKameraVeResim", &KaydetDurumlari::eksikAdKameraVeResim},
                      KaydetDurum{"CevaplanmamisUyarisi", &KaydetDurumlari::cevaplanmamisUyarisi},
                      KaydetDurum{"EksikAnahtarlar", &KaydetDurumlari::eksikAnahtarlar},
                      KaydetDurum{"EslemeSorusu", &KaydetDurumlari::eslemeSorusu},
                      KaydetDurum{"OgrenciYokUyarisi", &KaydetDurumlari::ogrenciYokUyarisi},
                      KaydetDurum{"YanlisOkulUyarisi", &KaydetDurumlari::yanlisOkulUyarisi},
                      KaydetDurum{"GenelFormDers7", &KaydetDurumlari::genelFormDers7},
                      KaydetDurum{"ResimKopyalanamaz", &KaydetDurumlari::resimKopyalanamaz},
                      KaydetDurum{"YazilamayanKagit", &KaydetDurumlari::yazilamayanKagit}),
    [](const ::testing::TestParamInfo<KaydetDurum>& i) { return std::string(i.param.ad); });
