/*
 * Runs the exam report menu as a user would, by pushing it on the navigation stack, clicking its
 * entries and looking at the screen that ends up on top. A fixture opens a database in a temporary
 * directory, stores a sample exam and redirects the exam picker to a scripted dialog. The tests
 * follow one KagitServis object from the menu's load into the reports, which share it instead of
 * reading the papers again. Loading and report building finish in the event loop, so most steps
 * wait for a condition before they check anything. The last test goes on to the exported files and
 * compares their contents with the report's tables.
 */
#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/kazanim_analiz_rapor.h"
#include "morvena/view/rapor/sinav/net/basit_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/rapor/sinav/basarili_ogrenciler/basarili_ogrenciler_rapor.h"
#include "morvena/view/rapor/sinav/cevap_anahtari/cevap_anahtari_rapor.h"
#include "morvena/view/rapor/sinav/derece_yapanlar/derece_yapanlar_rapor.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/girmeyenler/girmeyenler_rapor.h"
#include "morvena/view/rapor/sinav/istatistik/istatistik_rapor.h"
#include "morvena/view/rapor/sinav/kazanim/kazanim_rapor.h"
#include "morvena/view/rapor/sinav/kopya/kopya_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/cevap_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/mini_cevap_anahtari/mini_cevap_anahtari_rapor.h"
#include "morvena/view/rapor/sinav/net/detayli_rapor.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/ogrenci_soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/grafik/grafik_view_widget.h"
#include "arayuz/widget/rapor/view/gorunum_widgetlari.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/liste_sinav_secici.h"
#include "destek/ornek_sinav.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "destek/tutulan_okuyucu.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <typeindex>

namespace {


// Shared ground for the menu tests. The hooks replaced here are process-wide, so SetUp keeps the
// old ones and TearDown puts them back; otherwise the picker of one test would leak into the next.
class SinavRaporMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database has to be open before OrnekSinav::olustur runs, because the tests find the
        // sample exam stored in it.
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        sinav_rapor_test::turkceYukle();
        // Both hooks are saved before anything is replaced. geriDon is not changed here, but
        // AFailedLoadClosesTheMenu overwrites it, and TearDown restores it in either case.
        eskiSec = SinavRaporController::baglantilar().sinavSec;
        eskiGeri = CevapServis::baglantilar().geriDon;
        // Asks for the exam through the test dialog, so reddet or cevapUret on ortam.dialog
        // decides what the picker returns.
        SinavRaporController::baglantilar().sinavSec = &listedenSinavSec;
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        // Puts a screen below the menu. A menu that closes itself then has something to return to,
        // which the tests on cancelled and failed loads depend on.
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        // The screens go first, while the database is still open and the test hooks are still in
        // place, so no screen outlives what it was using.
        ortam.nav.temizle();
        SinavRaporController::baglantilar().sinavSec = eskiSec;
        CevapServis::baglantilar().geriDon = eskiGeri;
        Veritabani::inst().kapat();
    }

    // The menu pushed with the exam (or none) and, unless told otherwise, loaded.
    SinavRaporEkran* menuAc(std::shared_ptr<SinavEntity> sinav, bool bekle = true)
    {
        // Pushing only starts the load. With bekle false the menu comes back while its papers may
        // still be missing, which lets a test step in before the load is through.
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{std::move(sinav)});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        // Both conditions are needed: the controller must have reached hazir and no load may be
        // running. On a timeout the result is nullptr, so callers assert the pointer before using
        // it.
        if (menu && bekle && !QTest::qWaitFor([&] { return menu->c()->asama() == ControllerBase::Asama::hazir && !menu->c()->isYukleniyor(); }))
            return nullptr;
        return menu;
    }
    // The picker's answer: the exam of that name among the offered ones.
    void sinavSecilecek(const QString& ad)
    {
        // Answers later dialogs rather than one that is already open, so it has to be called
        // before the step that opens the picker. The name is captured by value because the lambda
        // runs after this function has returned.
        ortam.dialog->cevapUret([ad](const DialogIstek& istek) {
            DialogCevap c;
            c.kabul = true;
            // The answer is an index into the options offered, not a name. With "Örnek Deneme" as
            // the sole option the choice is 0; a name that was not offered gives -1.
            c.secimler = {int(istek.secenekler.indexOf(ad))};
            return c;
        });
    }
    // An online exam with one paper whose stored counts were lost.
    void onlineSayisizYap()
    {
        Veritabani& db = Veritabani::inst();
        // Changes ornek.sinav itself as well as the stored row, so a later menuAc(ornek.sinav)
        // passes the online exam.
        ornek.sinav->m = 1;
        ASSERT_TRUE(db.sinav().guncelle(*ornek.sinav));
        std::vector<KagitEntity> l = db.kagit().listeleFromSinav(ornek.sinav->a);
        ASSERT_FALSE(l.empty());
        KagitEntity& p = l[0];
        // The counts are zeroed in each result of the first paper, while the other papers keep
        // theirs. The read-back below proves that the zeros reached the database, so a later
        // non-zero count can only come from a new scoring.
        for (SonucEntity& r : p.sonuclar)
            r.g = r.h = r.k = 0;
        ASSERT_TRUE(db.kagit().guncelle(p));
        ASSERT_EQ(db.kagit().listeleFromSinav(ornek.sinav->a)[0].getToplamDogru(), 0);
    }
    // Adds correct, wrong and blank answers of paper "101". The sum does not depend on how well
    // the student did: 20 means that all answers were scored, 0 that the counts are lost or the
    // paper is not in the set.
    static int64_t sayilar(const KagitServis& k)
    {
        int64_t t = 0;
        for (const KagitPtr& p : k.kagitlar)
            if (p->f == QLatin1String("101"))
                t = p->getToplamDogru() + p->getToplamYanlis() + p->getToplamBos();
        return t;
    }
    // Finds a button by its object name, "giris_1" to "giris_22", and gives nullptr if there is
    // none. The number is the entry's own and starts at 1, unlike the index into girisler().
    QPushButton* giris(SinavRaporEkran* menu, int no)
    {
        return menu->findChild<QPushButton*>(QStringLiteral("giris_%1").arg(no));
    }

    // Members are built in this order and destroyed in reverse. The settings are therefore in
    // place before the screens exist, and the directory is removed after the screens are gone and
    // TearDown has closed the database.
    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    EkranTestOrtami ortam;
    std::function<QCoro::Task<SinavPtr>()> eskiSec;
    std::function<void()> eskiGeri;
};

TEST_F(SinavRaporMenuTest, TwentyTwoEntriesInFourFrames)
{
    SinavRaporEkran* menu = menuAc(ornek.sinav);
    ASSERT_TRUE(menu);
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    const QStringList cerceveler = {g.genelRaporlar(), g.ayrintiliRaporlar(), g.analizRaporlari(), g.digerRaporlar()};
    const QStringList metinler = {
        g.basit(), g.detayli(), d.siniflariKarsilastir(), g.basit(), g.detayli(), d.dersSonuclari(), d.ogrenciSonuclari(),
        d.sinavAnaliz(), d.cevapAnaliz(), d.soruAnaliz(), d.kazanimAnaliz(), d.ogrenciSoruAnaliz(), d.tPuani(), d.zPuani(),
        g.istatistik(), d.kopyaAnaliz(), d.sinavaGirmeyenler(), d.basariliOgrenciler(), d.dereceYapanOgrenciler(),
        d.cevapAnahtari(), d.miniCevapAnahtari(), d.kazanimlar()};
    // Frame index of each entry, in runs of 3, 4, 9 and 6, which makes 22. Entry 10, for example,
    // is i = 9: cerceve[9] is 2, so it belongs to analizRaporlari and its text is soruAnaliz.
    const int cerceve[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    const auto& l = SinavRaporController::girisler();
    // Asserted rather than expected, since the loop indexes the list up to 21.
    ASSERT_EQ(l.size(), 22u);
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(l[i].no, i + 1);
        EXPECT_EQ(l[i].cerceve(), cerceveler[cerceve[i]]);
        EXPECT_EQ(l[i].metin(), metinler[i]);
        QPushButton* b = giris(menu, i + 1);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->text(), metinler[i]);
        // The text alone is ambiguous, as basit and detayli each appear in two frames. The
        // accessible name puts the frame in front so that assistive tools can tell them apart.
        EXPECT_EQ(b->accessibleName(), cerceveler[cerceve[i]] + " " + metinler[i]);
        EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);
    }
    EXPECT_EQ(menu->findChildren<Cerceve*>().size(), 4);
    EXPECT_EQ(menu->c()->baslik(), QStringLiteral("Örnek Deneme"));

    // Entries 1 and 4 share their text and open different reports.
    QTest::mouseClick(giris(menu, 1), Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    // The screen is on top before its report exists, so the report pointer is awaited before its
    // type is looked at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor != nullptr; }));
    EXPECT_TRUE(dynamic_cast<sinav::net::BasitRapor*>(e->c()->rapor.get()));
    ortam.nav.pop();
    EXPECT_TRUE(ortam.bildirimler.empty());

    // A form with a numeric answer area: the answer-choice analysis warns, the rest opens.
    menu->c()->kagitServis->cevapServis->optikForm.alanlar[1].s = 1;
    QTest::mouseClick(giris(menu, 9), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ortam.bildirimler.empty(); }));
    EXPECT_EQ(ortam.bildirimler.back().first, ServisBildirim::Tur::uyari);
    EXPECT_EQ(ortam.bildirimler.back().second, d.raporBuSinavTuruIcinOlusturulamaz());
    EXPECT_EQ(ortam.nav.mevcut(), menu);
    RaporEkran* k = sinav_rapor_test::girisAc(ortam, 11);
    ASSERT_TRUE(k);
    auto* rapor = dynamic_cast<sinav::kazanim_analiz::KazanimAnalizRapor*>(k->c()->rapor.get());
    ASSERT_TRUE(rapor);
    // Compares the pointers, not the contents: a report that loaded an equal copy of its own would
    // fail here.
    EXPECT_EQ(rapor->kagitServis, menu->c()->kagitServis) << "the menu's working set";
    EXPECT_EQ(rapor->dataServis.kagitServis, menu->c()->kagitServis);
    EXPECT_EQ(k->c()->baslik(), d.kazanimAnaliz());
    // Back to the menu, again: the same set, nothing read again.
    const KagitPtr ilk = menu->c()->kagitServis->kagitlar[0];
    ortam.nav.pop();
    RaporEkran* k2 = sinav_rapor_test::girisAc(ortam, 11);
    ASSERT_TRUE(k2);
    // The first paper is still the same object after the report was closed and opened again. A new
    // read would have put other objects in the list.
    EXPECT_EQ(menu->c()->kagitServis->kagitlar[0], ilk);
}

// Each entry opens its own report over the menu's working set in a window; one picture per frame.
TEST_F(SinavRaporMenuTest, EveryEntryOpensItsReport)
{
    SinavRaporEkran* menu = menuAc(ornek.sinav);
    ASSERT_TRUE(menu);
    namespace s = sinav;
    // Expected class for each entry number. std::type_index is used because std::type_info cannot
    // be copied into a map, and the map's order opens the reports from 1 to 22.
    const std::map<int, std::type_index> siniflar = {
        {1, typeid(s::net::BasitRapor)},
        {2, typeid(s::net::DetayliRapor)},
        {3, typeid(s::net::SiniflariKarsilastirRapor)},
        {4, typeid(s::ders_sonuclari::DersSonuclariBasitRapor)},
        {5, typeid(s::ders_sonuclari::DersSonuclariDetayliRapor)},
        {6, typeid(s::ders_sonuclari::DersSonuclariRapor)},
        {7, typeid(s::ogrenci_sonuclari::OgrenciSonuclariRapor)},
        {8, typeid(s::sinav_analiz::SinavAnalizRapor)},
        {9, typeid(s::madde_analiz::CevapAnalizRapor)},
        {10, typeid(s::madde_analiz::SoruAnalizRapor)},
        {11, typeid(s::kazanim_analiz::KazanimAnalizRapor)},
        {12, typeid(s::ogrenci_soru_analiz::OgrenciSoruAnalizRapor)},
        {13, typeid(s::net::TPuanRapor)},
        {14, typeid(s::net::ZPuanRapor)},
        {15, typeid(s::istatistik::IstatistikRapor)},
        {16, typeid(s::kopya::KopyaAnalizRapor)},
        {17, typeid(s::girmeyenler::GirmeyenlerRapor)},
        {18, typeid(s::basarili_ogrenciler::BasariliOgrencilerRapor)},
        {19, typeid(s::derece_yapanlar::DereceYapanlarRapor)},
        {20, typeid(s::cevap_anahtari::CevapAnahtariRapor)},
        {21, typeid(s::mini_cevap_anahtari::MiniCevapAnahtariRapor)},
        {22, typeid(s::kazanim::KazanimRapor)},
    };
    // Names a folder for the pictures. When the variable is unset the window is still grabbed and
    // checked, but nothing is written.
    const QString ekranKlasoru = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    for (const auto& [no, tur] : siniflar) {
        SCOPED_TRACE(no);
        QTest::mouseClick(giris(menu, no), Qt::LeftButton);
        auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(e);
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && !e->c()->yukleniyor(); }));
        const RaporBase& r = *e->c()->rapor;
        // typeid on the reference gives the report's dynamic type, and the match is exact. A
        // dynamic_cast would also accept a subclass, which matters with classes as closely related
        // as these.
        EXPECT_EQ(std::type_index(typeid(r)), tur);
        EXPECT_EQ(e->c()->baslik(), r.raporAd());
        // The first entry of each frame: a picture of the report in its window.
        if (no == 1 || no == 4 || no == 9 || no == 17) {
            kuyrukBosalana();
            const QImage resim = ortam.kap.grab().toImage();
            EXPECT_FALSE(resim.isNull());
            if (!ekranKlasoru.isEmpty()) {
                // The platform name keeps runs on different Qt platforms from overwriting each
                // other's pictures; entry 4 under offscreen becomes sinav_rapor_4_offscreen.png.
                EXPECT_TRUE(resim.save(ekranKlasoru + QStringLiteral("/sinav_rapor_%1_%2.png")
                                                          .arg(no)
                                                          .arg(QGuiApplication::platformName())));
            }
        }
        ortam.nav.pop();
        // Stops the loop if the menu is not back on top, because the next click is meant for its
        // buttons.
        ASSERT_EQ(ortam.nav.mevcut(), menu);
    }
    // No entry raised a message, not even 9, which warns once the form has a numeric answer area.
    // Here the sample form is left as it was created.
    EXPECT_TRUE(ortam.bildirimler.empty());
}

TEST_F(SinavRaporMenuTest, FromTheReportListThePickerChooses)
{
    // Left without a choice: the menu closes with the warning.
    ortam.dialog->reddet();
    // Does not wait for the load, since this menu never becomes ready. From here on the test looks
    // at the navigation stack and not at the pointer, as the menu may be gone once it has closed
    // itself.
    SinavRaporEkran* menu = menuAc(nullptr, false);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut()) == nullptr; }));
    ASSERT_FALSE(ortam.dialog->istekler().empty());
    EXPECT_EQ(ortam.dialog->istekler()[0].secenekler, QStringList{QStringLiteral("Örnek Deneme")});
    // Exactly one message: closing the menu must not add a second one to the warning about the
    // missing choice.
    ASSERT_EQ(ortam.bildirimler.size(), 1u);
    EXPECT_EQ(ortam.bildirimler[0].first, ServisBildirim::Tur::uyari);
    EXPECT_EQ(ortam.bildirimler[0].second, DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));

    // A choice: loaded, titled by the exam.
    sinavSecilecek(QStringLiteral("Örnek Deneme"));
    menu = menuAc(nullptr);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->c()->baslik(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(menu->c()->kagitServis->kagitlar.size(), 6u);
}

TEST_F(SinavRaporMenuTest, OnlineExamsAreRescoredOnLoadAndOnChange)
{
    // Must come before the menu is opened, so that the load meets the zeroed counts.
    onlineSayisizYap();
    SinavRaporEkran* menu = menuAc(ornek.sinav);
    ASSERT_TRUE(menu);
    EXPECT_EQ(sayilar(*menu->c()->kagitServis), 20) << "scored again before loading";
    // Read from the database again and not from the menu, which shows that the new scores were
    // stored and not just held in memory.
    EXPECT_GT(Veritabani::inst().kagit().listeleFromSinav(ornek.sinav->a)[0].getToplamDogru(), 0);
    ortam.nav.pop();

    // Changing from another exam to the online one rescores as well; the set stays the object.
    const SinavFixture deneme = SinavFixture::deneme1();
    // The first load has stored the counts again, so they are wiped once more. Otherwise the check
    // after the change would pass without any rescoring.
    onlineSayisizYap();
    menu = menuAc(deneme.sinav);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->c()->baslik(), QStringLiteral("Deneme 1"));
    // Keeps the object from before the change. Reports hold this same pointer, so a change of exam
    // has to refill it and not replace it.
    const std::shared_ptr<KagitServis> set = menu->c()->kagitServis;
    sinavSecilecek(QStringLiteral("Örnek Deneme"));
    // Runs the event loop until the coroutine has finished, so the title and papers can be checked
    // without another wait.
    QCoro::waitFor(menu->c()->sinaviDegistir());
    EXPECT_EQ(menu->c()->baslik(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(menu->c()->kagitServis, set);
    EXPECT_EQ(sayilar(*set), 20);
    EXPECT_FALSE(menu->c()->yukleniyor());
    // The answer lists are filled for the reports.
    EXPECT_EQ(set->kagitlar[0]->sonuclar[0].yanitlar.size(), 10u);

    // A cancelled change keeps exam, title and working set.
    const KagitPtr ilk = set->kagitlar[0];
    ortam.dialog->reddet();
    QCoro::waitFor(menu->c()->sinaviDegistir());
    EXPECT_EQ(menu->c()->baslik(), QStringLiteral("Örnek Deneme"));
    // The first paper is the same object as before, so a refused picker leaves the list alone
    // instead of loading the same exam again.
    EXPECT_EQ(set->kagitlar[0], ilk);
    EXPECT_FALSE(menu->c()->yukleniyor());
    EXPECT_EQ(ortam.nav.mevcut(), menu);
}

TEST_F(SinavRaporMenuTest, ATapWhileLoadingWaitsForTheLoad)
{
    SinavRaporEkran* menu = menuAc(ornek.sinav, false);
    ASSERT_TRUE(menu);
    // The sheet reader holds its preparation, so that the menu is seen while it loads.
    auto okuyucu = std::make_shared<TutulanOkuyucu>();
    // Has to happen between the push and the moment the load reaches the reader, which is why
    // menuAc was called without waiting.
    menu->c()->kagitServis->okuyucu = okuyucu;
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->c()->yukleniyor(); }));
    // The overlay's cancel only hides it; the load goes on.
    menu->c()->yukleniyor.set(false);
    // Two separate states: yukleniyor is the overlay's flag, which a user can clear, while
    // isYukleniyor tells whether the load is still running. A click has to go by the second one.
    EXPECT_TRUE(menu->c()->isYukleniyor());
    QTest::mouseClick(giris(menu, 11), Qt::LeftButton);
    EXPECT_TRUE(menu->c()->yukleniyor()) << "the overlay shows again";
    // The click is kept and not carried out yet. Opening the report now would show it a working
    // set that is still incomplete.
    EXPECT_EQ(ortam.nav.mevcut(), menu);
    // Lets the held preparation go on. The report opens without a second click, which shows that
    // the first one was remembered.
    okuyucu->birak();
    RaporEkran* e = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (e = qobject_cast<RaporEkran*>(ortam.nav.mevcut())) != nullptr; }, 30000));
    EXPECT_FALSE(menu->c()->yukleniyor());
    // Waits again because the screen is on top before its report has built any tables.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->c()->rapor && !e->c()->rapor->tablolar.liste().empty(); }));
    // Four tables come from two subjects times two classes, Türkçe and Matematik for 8-A and 8-B.
    // A report opened on a half-loaded set would have fewer.
    EXPECT_EQ(e->c()->rapor->tablolar.size(), 4u) << "the report sees the whole set";
}

TEST_F(SinavRaporMenuTest, AFailedLoadClosesTheMenu)
{
    Veritabani& db = Veritabani::inst();
    // The exam's form is gone: with and without the cache's own going back, the menu closes once.
    auto formsuz = std::make_shared<SinavEntity>(*ornek.sinav);
    formsuz->a = 0;
    formsuz->e = 987654;
    ASSERT_TRUE(db.sinav().ekle(*formsuz));
    // In the first round the hook pops a screen itself, in the second it is empty. The menu must
    // close in both, and without adding a pop of its own to the hook's.
    for (bool geriDon : {true, false}) {
        SCOPED_TRACE(geriDon);
        ortam.bildirimler.clear();
        CevapServis::baglantilar().geriDon = geriDon ? std::function<void()>([] { Navigasyon::instance().pop(); })
                                                     : std::function<void()>();
        // The screen below the menu, taken before the push. A second pop would remove this one
        // too, and the comparison after the wait would fail.
        auto* bos = ortam.nav.mevcut();
        SinavRaporEkran* menu = menuAc(formsuz, false);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.mevcut() == bos; }));
        // The wait above ends at the first moment the menu is gone. Handling what is still queued
        // gives a surplus pop the chance to show up before the next check.
        kuyrukBosalana();
        EXPECT_EQ(ortam.nav.mevcut(), bos) << "closed once";
        ASSERT_FALSE(ortam.bildirimler.empty());
        EXPECT_TRUE(ortam.bildirimler[0].second.startsWith(DilGenel::inst().itemSilindi(Dil::inst().optikForm())));
    }

    // A general form's exam without a question count: the error's text, the menu closed.
    OptikFormEntity genel;
    genel.c = QStringLiteral("Genel Form");
    genel.f = 1;
    OptikFormAlanEntity alan;
    alan.m = 5;
    alan.e = 1;
    alan.f = 10;
    alan.h = QStringLiteral("ABCDE");
    genel.alanlar = {alan};
    // The form is added before its a is copied into the exam, so the exam refers to the stored
    // form. Unlike the case above, the form is found here and the load fails later.
    ASSERT_TRUE(db.optikForm().ekle(genel));
    auto sayisiz = std::make_shared<SinavEntity>(*ornek.sinav);
    sayisiz->a = 0;
    sayisiz->e = genel.a;
    sayisiz->h = 0;
    ASSERT_TRUE(db.sinav().ekle(*sayisiz));
    ortam.bildirimler.clear();
    auto* bos = ortam.nav.mevcut();
    SinavRaporEkran* menu = menuAc(sayisiz, false);
    ASSERT_TRUE(menu);
    // geriDon is still the empty function from the second round, so the closing cannot come from
    // that hook.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ortam.nav.mevcut() == bos; }));
    ASSERT_FALSE(ortam.bildirimler.empty());
    EXPECT_EQ(ortam.bildirimler[0].first, ServisBildirim::Tur::hata);
    EXPECT_EQ(ortam.bildirimler[0].second, Dil::inst().sinavinGuncellenmesiGerekiyor());
}

// The outcome analysis opened from the menu in a window: its table and chart tabs, and its
// files written through the settings screen.
class KazanimAnalizDosyaTest : public SinavRaporMenuTest {};

TEST_F(KazanimAnalizDosyaTest, TablesChartsAndFiles)
{
    // An outcome text a spreadsheet would run as a formula.
    KazanimEntity k = *Veritabani::inst().kazanim().getirFromUid(ornek.cumledeAnlamId);
    k.c = QStringLiteral("=1+1");
    ASSERT_TRUE(Veritabani::inst().kazanim().guncelle(k));
    SinavRaporEkran* menu = menuAc(ornek.sinav);
    ASSERT_TRUE(menu);
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 11);
    ASSERT_TRUE(e);
    auto* sayfa = qobject_cast<GorunumTabloVeGrafikWidget*>(e->sayfa());
    ASSERT_TRUE(sayfa);
    // The chart widget may not exist yet, so it is tested for null before its charts are counted.
    // Four charts match the four tables.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sayfa->grafikWidget() && sayfa->grafikWidget()->grafikler().size() == 4; }));
    sayfa->sekmeler()->sekmeCubugu()->setCurrentIndex(1);
    kuyrukBosalana();
    const QString ekranKlasoru = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    const QImage resim = ortam.kap.grab().toImage();
    EXPECT_FALSE(resim.isNull());
    if (!ekranKlasoru.isEmpty()) {
        EXPECT_TRUE(resim.save(ekranKlasoru + "/kazanim_analiz_" + QGuiApplication::platformName() + ".png"));
    }
    // Back to the table tab after the picture, before the tables are read and the export starts.
    sayfa->sekmeler()->sekmeCubugu()->setCurrentIndex(0);

    // A copy of the tables from before the export, used below as the reference for the workbook.
    const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
    ASSERT_EQ(tablolar.size(), 4u);
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    const char* sutun = "No;Kazanım;Doğru;Yanlış;Boş\n";
    // One block for each subject and class: title, header, numbered rows, then empty lines. The
    // three counts of an outcome add up alike in both classes, as Paragraf shows with 1+2+6 and
    // 1+1+7, both 9. The fourth Türkçe outcome has no text and still gets its row. The apostrophe
    // before =1+1 makes a spreadsheet take it as text. The expression starts with a QByteArray
    // because two plain char pointers cannot be added.
    const QByteArray csv = QByteArray("Türkçe ;8-A \n") + sutun +
                           "1;Sözcükte anlam;3.0;2.0;1.0\n"
                           "2;'=1+1;4.0;0.0;2.0\n"
                           "3;Paragraf;1.0;2.0;6.0\n"
                           "4;;5.0;1.0;0.0\n\n\n\n"
                           "Türkçe ;8-B \n" + sutun +
                           "1;Sözcükte anlam;2.0;2.0;2.0\n"
                           "2;'=1+1;3.0;1.0;2.0\n"
                           "3;Paragraf;1.0;1.0;7.0\n"
                           "4;;4.0;0.0;2.0\n\n\n\n"
                           "Matematik ;8-A \n" + sutun +
                           "1;Sayılar;12.0;1.0;2.0\n"
                           "2;Geometri;10.0;3.0;2.0\n\n\n\n"
                           "Matematik ;8-B \n" + sutun +
                           "1;Sayılar;8.0;1.0;6.0\n"
                           "2;Geometri;10.0;0.0;5.0\n\n\n\n";
    // Compared byte for byte, so separators, decimals and the trailing empty lines count as well.
    EXPECT_EQ(sinav_rapor_test::dosya(dosyalar, "csv"), csv);
    // The PDF is checked for the order of these texts, not for its layout; simplified() turns line
    // breaks and runs of spaces into single spaces first. Here =1+1 stands without the apostrophe,
    // which belongs to the CSV.
    sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                              {"Türkçe 8-A", "Sözcükte anlam", "=1+1", "Paragraf", "Türkçe 8-B", "Sözcükte anlam",
                               "Matematik 8-A", "Sayılar", "12.0", "Geometri", "Matematik 8-B", "Sayılar", "Geometri"});
    // The workbook reads back as the tables, the formula-like text as text.
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    // Two pops, because the settings screen used for saving lies above the report and both have to
    // go before the menu is on top again.
    ortam.nav.pop();
    ortam.nav.pop();
    EXPECT_EQ(ortam.nav.mevcut(), menu);
}

}
