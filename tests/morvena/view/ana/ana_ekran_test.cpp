/*
 * Tests the main screen, its side menu, the settings screen and the controller that runs the
 * first-start steps. AnaTest swaps dialogs, local storage and database for test ones and resets
 * the navigator, hooks and catalogues, which are shared by the whole process. Controller tests run
 * the ready step directly; screen tests change a size or a flag and call dongu, so that queued
 * rebuilds are done before they look. PencereTest puts a screen into the application's root
 * window, and its two subclasses send key presses to the settings choosers and to the main screen
 * with its menu.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_sol_menu_widget.h"
#include "arayuz/view/yardim/kullanim_widget.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/ayar/ayar_satiri.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/ana_controller.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ayarlar_ekran.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/uygulama.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/widget/ogretici_base.h"

#include "destek/cizilen_metinler.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QLabel>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

namespace ana_ekran_test {

namespace {

// A screen that stands in for another subsystem's screen; optionally leaves with a result as soon
// as it is ready.
class BosEkran : public EkranBase {
public:
    // The controller's fields must be filled before its ready step runs, because onReady decides
    // there whether to leave at once and with which result.
    explicit BosEkran(std::any sonuc = {}, bool hemenKapan = false)
    {
        auto* c = controllerAta(std::make_unique<Kontrol>());
        c->sonuc = std::move(sonuc);
        c->hemenKapan = hemenKapan;
    }
    struct Kontrol : ControllerBase {
        std::any sonuc;
        bool hemenKapan = false;
        void onReady() override
        {
            // The popped value reaches whoever awaits this screen. An empty std::any plays the
            // user leaving with back, a filled one plays a choice made.
            if (hemenKapan)
                Navigasyon::instance().pop(sonuc);
        }
    };
};

// The language saved as the user's choice, and both catalogues loaded for it.
void dilYukle(const char* kod)
{
    // Cleared before the add, so the box holds exactly one language, whatever an earlier test or
    // an earlier call in the same test stored.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QString::fromLatin1(kod)));
    GenelAyar::inst().dil = &Dil::inst();
    auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QString::fromLatin1(kod)), false);
    QCoro::waitFor(t);
}

// Delivers what the last step queued: layouts, the screen's zero-time steps, deferred work.
void dongu()
{
    kuyrukBosalana();
}

// The base of the tests below. SetUp builds the surroundings in order: test services first, then
// an empty database, then the catalogues and the step hooks, and last the navigator's container
// and routes. TearDown takes the screens out of the navigator first, while the hooks and the
// database they may use still exist, and then drops the hooks that capture this fixture or a
// test's locals.
class AnaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        senaryo = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(senaryo);
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        OturumDeposu::inst().setKlasor(klasor.path());
        OturumDeposu::inst().sifirla();
        KullaniciServis::inst()._bellegiSifirla();
        testVeritabaniniAc(klasor.path());
        StandartDataServis::kataloglar() = {};
        // With empty catalogues and a new database this leaves nothing installed. A test that
        // needs an installed form supplies a catalogue and calls formYoksaEkle.
        QCoro::waitFor(StandartDataServis::init());
        AnaController::adimlar() = {};
        // The controller reports the name of a step here as it reaches it; the test of the step
        // order compares the collected names.
        AnaController::adimlar().izle = [this](const QString& a) { adimlar << a; };
        GenelAyar::servisler().arayuzuYenidenCiz = [this] { ++yenidenCizim; };
        dilYukle("tr");
        nav.setKap(&kap);
        kap.resize(1280, 720);
        AnaRotalari::kaydet();
    }
    void TearDown() override
    {
        nav.temizle();
        AnaController::adimlar() = {};
        StandartDataServis::kataloglar() = {};
        ZamanHelper::setSaat({});
        Veritabani::inst().kapat();
        ServisYerel::setAktif({});
    }
    // Runs the ready step of a new controller whose tours show over `baglam`.
    void hazir(AnaController& c)
    {
        // A tour needs a widget to draw over. A controller made without its screen has none, so
        // the plain window takes that place. The closing dongu delivers what the task has left in
        // the queue.
        c.ogreticiAna.baglam = &pencere;
        c.ogreticiSol.baglam = &pencere;
        c.ogreticiYenilikler.baglam = &pencere;
        auto t = c.yuklendi();
        QCoro::waitFor(t);
        dongu();
    }
    bool gosterildi(const char* ad) const
    {
        // A tour counts as shown once the settings hold a record under its name; null means there
        // is no record.
        return GenelAyar::inst().ayarServis().getGosterim(QString::fromLatin1(ad)) != nullptr;
    }
    void gosterildiYap(const char* ad) { GenelAyar::inst().ayarServis().gosterimKaydet(QString::fromLatin1(ad)); }
    void rotaKaydet(const QString& ad, std::any sonuc = {}, bool hemenKapan = false)
    {
        // The factory makes a new screen per visit and copies the result into it, so a route can
        // be opened more than once in a test.
        nav.kaydet(ad, [sonuc, hemenKapan] { return new BosEkran(sonuc, hemenKapan); });
    }
    void anaEkraniAc()
    {
        // Puts one plain screen at the bottom of the stack. The depth is then 1, and whatever a
        // controller pushes lands above it and can return to it.
        rotaKaydet(QStringLiteral("kok"));
        nav.hepsiniDegistir(QStringLiteral("kok"));
    }

    // Declared first and therefore destroyed last: the database and the session store have their
    // files in this folder.
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::shared_ptr<SenaryoDialogSunucu> senaryo;
    QStackedWidget kap;
    QWidget pencere;
    Navigasyon& nav = Navigasyon::instance();
    QStringList adimlar;
    int yenidenCizim = 0;
};

}

// --- Layout ---

TEST(AnaDuzen, TallExactlyAboveTheRatio)
{
    // The ratio is height over width, and tall means strictly above 1.67. For example 1280 / 720
    // is about 1.78 and tall, while 167 / 100 sits on the limit and stays wide. The zero sizes
    // follow from floating-point rules: a comparison with NaN is false, so 0 x 0 is wide, and 10 /
    // 0 is infinite, so a zero width is tall.
    struct Durum {
        double w, h;
        bool dikey;
    } const durumlar[] = {
        {100, 167, false},     // exactly 1.67
        {100, 167.01, true},   // slightly taller
        {100, 166.99, false},
        {720, 1280, true},
        {1280, 720, false},
        {720, 720, false},
        {0, 0, false},         // not a number
        {0, 10, true},         // infinite
        {10, 0, false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(AnaController::isDikey(d.w, d.h), d.dikey) << d.w << "x" << d.h;
}

TEST(AnaDuzen, HeaderClipCurvesDownBetweenTheSides)
{
    // For a height of 100 the sides end at 90. The point at 93 lies between that and the bottom,
    // so a straight lower edge at 90 would fail the first check.
    const QPainterPath p = ClipperHeader::getClip(QSizeF(400, 100));
    EXPECT_TRUE(p.contains(QPointF(200, 93)));   // the middle reaches lower than the sides
    EXPECT_FALSE(p.contains(QPointF(2, 95)));    // a side ends 10 above the bottom
    EXPECT_TRUE(p.contains(QPointF(2, 85)));
    EXPECT_FALSE(ClipperHeader::shouldReclip(ClipperHeader{}));
}

TEST_F(AnaTest, ScreenSwitchesLayoutAtTheBoundary)
{
    // The limit for a width of 720 is 720 x 1.67 = 1202.4, so 1202 is the last wide height and
    // 1203 the first tall one.
    struct Durum {
        int w, h;
        const char* govde;
    } const durumlar[] = {{720, 1202, "genisEkran"}, {720, 1203, "dikeyEkran"}, {1280, 720, "genisEkran"},
                          {720, 1280, "dikeyEkran"}};
    AnaEkran ekran;
    ekran.show();
    for (const auto& d : durumlar) {
        ekran.resize(d.w, d.h);
        dongu();
        ASSERT_TRUE(ekran.cerceve()->govde());
        EXPECT_EQ(ekran.cerceve()->govde()->objectName(), QString::fromLatin1(d.govde)) << d.w << "x" << d.h;
    }
    // Six tiles, each opening its list by name.
    const auto tiles = ekran.cerceve()->govde()->findChildren<DekoratifDugme*>();
    QStringList adlar;
    for (auto* t : tiles)
        adlar << t->objectName();
    // The loop ended at 720 x 1280, so these are the tall layout's tiles. Sorting keeps the check
    // independent of the order in which they were built.
    adlar.sort();
    EXPECT_EQ(adlar, (QStringList{"CevapEkran", "KagitListeEkran", "OgrenciListeEkran", "OptikFormListeEkran",
                                  "RaporListeEkran", "SinavListeEkran"}));
}

TEST_F(AnaTest, TallLayoutSquaresAreHalfTheWidth)
{
    AnaEkran ekran;
    ekran.show();
    ekran.resize(720, 1280);
    dongu();
    auto* sinav = ekran.cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::sinavListe);
    ASSERT_TRUE(sinav);
    // Half of the 720 width, used for both sides of the square.
    EXPECT_EQ(sinav->size(), QSize(360, 360));
    auto* baslik = ekran.cerceve()->govde()->findChild<QWidget*>(QStringLiteral("anaBaslik"));
    ASSERT_TRUE(baslik);
    EXPECT_EQ(baslik->height(), 256);
}

TEST_F(AnaTest, UsagePanelShowsWhileDueAndTheSpacerGoes)
{
    AnaEkran ekran;
    ekran.show();
    ekran.resize(1280, 720);
    dongu();
    // Looked up anew on each call, because a change of the flag replaces the body; a pointer kept
    // from before would refer to a widget of the old one.
    auto panel = [&] { return ekran.cerceve()->govde()->findChild<KullanimWidget*>(); };
    EXPECT_EQ(panel(), nullptr);
    ekran.kontrol()->isKullanimGoster.set(true);
    dongu();
    ASSERT_NE(panel(), nullptr);
    // The panel's own setting still rules: switched off, it stays hidden.
    GenelAyar::inst().ayarServis().setIsNasilKullanilirGoster();
    // The flag is already true, so it is switched off and on again to have the body built with the
    // changed setting.
    ekran.kontrol()->isKullanimGoster.set(false);
    ekran.kontrol()->isKullanimGoster.set(true);
    dongu();
    ASSERT_NE(panel(), nullptr);
    // The panel is still created but hidden, so finding it in the tree does not yet mean that the
    // user sees it.
    EXPECT_TRUE(panel()->isHidden());
}

// The screen builds its body anew (a new size, the usage panel coming or going): the keys on a
// control of the old build go to its namesake in the new one, or to the first control when it
// has none, never to nothing.
TEST_F(AnaTest, RebuildKeepsTheKeysOnAControl)
{
    // panelle is the usage panel's state at the start, odak the control that gets the focus, and
    // yeniden the change that makes the screen rebuild. A null beklenen stands for a control
    // without a namesake in the new body: once the panel goes, kullanimWidget is gone with it, and
    // the focus must land on ilkKontrol.
    struct Durum {
        bool panelle;
        const char* odak;
        std::function<void(AnaEkran&)> yeniden;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {false, "SinavListeEkran", [](AnaEkran& e) { e.kontrol()->isKullanimGoster.set(true); }, "SinavListeEkran"},
        {false, "menuDugmesi", [](AnaEkran& e) { e.resize(720, 1280); }, "menuDugmesi"},
        {true, "kullanimWidget", [](AnaEkran& e) { e.kontrol()->isKullanimGoster.set(false); }, nullptr},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.odak);
        AnaEkran ekran;
        ekran.resize(1280, 720);
        ekran.kontrol()->isKullanimGoster.set(d.panelle);
        ekran.show();
        ekran.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran));
        dongu();
        QWidget* once = ekran.cerceve()->govde()->findChild<QWidget*>(QString::fromLatin1(d.odak));
        if (!once)
            once = ekran.findChild<QWidget*>(QString::fromLatin1(d.odak));
        ASSERT_TRUE(once);
        once->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), once);
        // A QPointer becomes null when the old body is deleted, so the later comparison cannot be
        // misled by a new body that happens to get the same address.
        QPointer<QWidget> eskiGovde = ekran.cerceve()->govde();
        d.yeniden(ekran);
        dongu();
        ASSERT_NE(ekran.cerceve()->govde(), eskiGovde.data());
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f && ekran.cerceve()->govde()->isAncestorOf(f)) << (f ? qPrintable(f->objectName()) : "nothing");
        EXPECT_EQ(f->objectName(), d.beklenen ? QString::fromLatin1(d.beklenen) : ekran.ilkKontrol()->objectName());
    }
}

TEST_F(AnaTest, BusyOverlayFollowsTheFlagOfTheEokulCheck)
{
    std::vector<bool> gorulen;
    QPointer<AnaEkran> ekranP;
    // Takes the place of the real check: it raises the flag, notes whether the overlay is visible,
    // waits 5 ms and lowers the flag. The overlay is read right after set(true), with no turn of
    // the event loop in between, so it has to follow the flag immediately.
    AnaController::adimlar().eokulDogrulamaKontrol = [&](Gozlenebilir<bool>& mesgul) -> QCoro::Task<void> {
        mesgul.set(true);
        gorulen.push_back(ekranP->yukleniyor()->isVisible());
        auto b = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await b;
        mesgul.set(false);
    };
    AnaEkran ekran;
    ekranP = &ekran;
    ekran.resize(1280, 720);
    ekran.show();
    {
        auto t = ekran.kontrol()->eokulDogrulamaKontrol();
        QCoro::waitFor(t);
    }
    ASSERT_EQ(gorulen.size(), 1u);
    EXPECT_TRUE(gorulen[0]);
    EXPECT_FALSE(ekran.kontrol()->isYukleniyor());
    EXPECT_FALSE(ekran.yukleniyor()->isVisible());
}

// --- Tiles and the side menu ---

TEST_F(AnaTest, TileOpensItsScreenAndKeepsTheMainScreen)
{
    nav.hepsiniDegistir(AnaRotalari::ana);
    rotaKaydet(AnaRotalari::sinavListe);
    auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
    ASSERT_TRUE(ana);
    dongu();
    // The open drawer counts as an overlay of the navigator. The tile must close it as well as
    // push its screen: afterwards the depth is 2 and the overlay count 0. A drawer left open would
    // still lie over the main screen after the pop.
    ana->cerceve()->cekmeceyiAc();
    EXPECT_EQ(nav.overlaySayisi(), 1);
    ana->cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::sinavListe)->tikla();
    EXPECT_EQ(nav.derinlik(), 2);
    EXPECT_FALSE(ana->cerceve()->isCekmeceAcik());
    EXPECT_EQ(nav.overlaySayisi(), 0);
    EXPECT_TRUE(nav.pop());
    EXPECT_EQ(nav.mevcut(), ana);
    // A screen nobody registered opens nothing.
    ana->cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::raporListe)->tikla();
    EXPECT_EQ(nav.derinlik(), 1);
}

TEST_F(AnaTest, PagesGroupByLanguage)
{
    // The flag asks for the Turkish list, which has the same seven entries in the same order and
    // two more at indexes 7 and 8.
    const auto en = SolMenu::sayfalar(false);
    const auto tr = SolMenu::sayfalar(true);
    ASSERT_EQ(en.size(), 7u);
    ASSERT_EQ(tr.size(), 9u);
    EXPECT_EQ(tr[7].metin, QStringLiteral("Deneme Varsayılanları"));
    EXPECT_EQ(tr[8].metin, QStringLiteral("Toplu Sms Hesapları"));
    EXPECT_EQ(tr[8].rota, AnaRotalari::smsApiListe);
    const QStringList rotalar{AnaRotalari::okulListe,      AnaRotalari::dersListe,        AnaRotalari::desenListe,
                              AnaRotalari::sinavGrupListe, AnaRotalari::kazanimListe,     AnaRotalari::kazanimGrupListe,
                              AnaRotalari::mesajSablonListe};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(en[size_t(i)].rota, rotalar[i]);
        EXPECT_EQ(tr[size_t(i)].rota, rotalar[i]);
    }

    // Built under each language, the drawer shows the entries of that language.
    struct Durum {
        const char* dil;
        int adet;
        const char* okullar;
    } const durumlar[] = {{"tr", 9, "Okullar"}, {"en", 7, "Schools"}};
    for (const auto& d : durumlar) {
        dilYukle(d.dil);
        // While it is built, the menu stores its help and account blocks in the tour's keys. The
        // tour is therefore declared first and outlives the menu.
        OgreticiSol tur;
        SolMenu menu(tur, {});
        const auto satirlar = menu.sayfalarBolumu()->satirlar();
        ASSERT_EQ(satirlar.size(), d.adet) << d.dil;
        EXPECT_EQ(satirlar[0]->metin(), QString::fromUtf8(d.okullar)) << d.dil;
        EXPECT_FALSE(menu.sayfalarBolumu()->acik());
        // The help block carries the tour's key even while the pages group is collapsed.
        EXPECT_TRUE(qobject_cast<YardimSolMenuWidget*>(tur.yardimAnahtari.data())) << d.dil;
        EXPECT_TRUE(qobject_cast<KullaniciSolMenuWidget*>(tur.hesapAnahtari.data())) << d.dil;
    }
}

TEST_F(AnaTest, AccountBlockFollowsTheSignInState)
{
    {
        OgreticiSol tur;
        SolMenu menu(tur, {});
        dongu();
        auto* hesap = menu.findChild<KullaniciSolMenuWidget*>();
        ASSERT_TRUE(hesap);
        EXPECT_EQ(hesap->gosterilenBaslik(), KullaniciSolMenuWidget::baslik({}));
    }
    KullaniciData k;
    k.b = QStringLiteral("jeton");
    k.d = QStringLiteral("ogretmen@okul.com");
    k.e = QStringLiteral("ogretmen@okul.com");
    ASSERT_TRUE(QCoro::waitFor(KullaniciServis::inst().setKullaniciData(k)));
    OgreticiSol tur;
    SolMenu menu(tur, {});
    dongu();
    auto* hesap = menu.findChild<KullaniciSolMenuWidget*>();
    ASSERT_TRUE(hesap);
    EXPECT_EQ(hesap->gosterilenBaslik(), KullaniciSolMenuWidget::baslik(k));
    // The first comparison alone would also pass if the title ignored the account; this one
    // requires that signing in changes it.
    EXPECT_NE(hesap->gosterilenBaslik(), KullaniciSolMenuWidget::baslik({}));
}

TEST_F(AnaTest, FooterShowsVersionAndDeviceNumber)
{
    CihazData::inst().surum = QStringLiteral("6.1.0");
    CihazData::inst().id = 1234;
    OgreticiSol tur;
    SolMenu menu(tur, {});
    auto* surum = menu.findChild<QLabel*>(QStringLiteral("surum"));
    ASSERT_TRUE(surum);
    EXPECT_TRUE(surum->text().contains(QStringLiteral("6.1.0")));
    EXPECT_TRUE(surum->text().contains(QStringLiteral("1234")));
    // The deployment's web site, by its host; none without one.
    EXPECT_EQ(menu.findChild<QLabel*>(QStringLiteral("webAlani"))->text(), QString());
    // The label shows the host without scheme and path. A second menu is built for this, because
    // the first one was made before the address was set.
    DagitimAyar::setDeger(dagitim::urunSitesi, QStringLiteral("https://www.ornek.test/morvena"));
    SolMenu verilen(tur, {});
    EXPECT_EQ(verilen.findChild<QLabel*>(QStringLiteral("webAlani"))->text(), QStringLiteral("www.ornek.test"));
    DagitimAyar::sifirla();
    // With a device number of 0 the text shows a dash in its place. Resetting the values also
    // matters for other tests, since the device data belongs to the whole process.
    CihazData::inst().id = 0;
    EXPECT_EQ(SolMenu::cihazMetni(), QStringLiteral("№ -"));
    CihazData::inst().surum.clear();
}

TEST_F(AnaTest, MenuEntryClosesTheDrawerBeforeItsScreen)
{
    nav.hepsiniDegistir(AnaRotalari::ana);
    auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
    ASSERT_TRUE(ana);
    rotaKaydet(AnaRotalari::okulListe);
    ana->cerceve()->cekmeceyiAc();
    // The menu stays the same object while the drawer closes and opens, so this pointer is used
    // again for the settings entry further down.
    auto* menu = ana->cerceve()->findChild<SolMenu*>();
    ASSERT_TRUE(menu);
    menu->sayfalarBolumu()->satirlar()[0]->tikla();
    EXPECT_FALSE(ana->cerceve()->isCekmeceAcik());
    EXPECT_EQ(nav.derinlik(), 2);
    EXPECT_TRUE(nav.pop());
    EXPECT_EQ(nav.mevcut(), ana);
    EXPECT_FALSE(ana->cerceve()->isCekmeceAcik());
    // The settings entry opens the settings screen the same way.
    ana->cerceve()->cekmeceyiAc();
    menu->findChild<SolMenuSatiri*>(QStringLiteral("ayarlar"))->tikla();
    EXPECT_TRUE(qobject_cast<AyarlarEkran*>(nav.mevcut()));
    EXPECT_FALSE(ana->cerceve()->isCekmeceAcik());
}

// --- Settings screen ---

TEST_F(AnaTest, SettingsScreenRowsInOrderWithTheirDefaults)
{
    AyarlarEkran ekran;
    const auto& s = ekran.satirlar();
    ASSERT_EQ(s.size(), 12);
    const char* siniflar[] = {"DilAyarWidget",           "TemaAyarWidget",          "TemaGorunumAyarWidget",
                              "MetinYonuAyarWidget",     "MetinOlcekWidget",        "SayiSistemiAyarWidget",
                              "SesliBildirimAyarWidget", "AsistanAyarWidget",       "SistemKaplamaAyarWidget",
                              "ArkaplanIslemleriWidget", "EkranAlintisiAyarWidget", nullptr};
    // The value each row shows in a new installation. A -1 means that no number is compared: the
    // language row and the last row are checked by class name or object name instead. For example
    // row 2 starts at 1 and row 4 at 0.
    const int varsayilan[] = {-1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, -1};
    for (int i = 0; i < 12; ++i) {
        if (siniflar[i]) {
            EXPECT_STREQ(s[i]->metaObject()->className(), siniflar[i]) << i;
        }
        if (varsayilan[i] >= 0) {
            EXPECT_EQ(qobject_cast<RadioListAyarWidget*>(s[i])->deger(), varsayilan[i]) << i;
        }
    }
    EXPECT_EQ(s[11]->objectName(), QStringLiteral("dataIslemleri"));

    // Tab takes the rows in the order shown: the language first, Data Operations last.
    QList<QWidget*> sekme;
    // The focus chain is a ring, so the walk ends when it meets the screen again. Widgets that are
    // not rows are passed over, which leaves the rows in the order Tab reaches them.
    for (QWidget* w = ekran.nextInFocusChain(); w && w != &ekran; w = w->nextInFocusChain())
        if (s.contains(w))
            sekme << w;
    EXPECT_EQ(sekme, QList<QWidget*>(s.begin(), s.end()));
}

TEST_F(AnaTest, SettingsChangeIsStoredAndAppliedAtOnce)
{
    // satir is the index in satirlar(), oku reads the stored setting back, and yenidenCiz tells
    // whether the change must redraw the interface. For {4, 3} the scripted dialog picks option 3
    // in row 4, and metinOlcek must then return 3. The chosen options differ from the starting
    // values in the test above, so a change that stored nothing would be noticed.
    struct Durum {
        int satir;
        int secim;  // option index chosen in the dialog
        std::function<int()> oku;
        bool yenidenCiz;
    } const durumlar[] = {
        {1, 2, [] { return GenelAyar::inst().ayarServis().tema(); }, true},
        {2, 0, [] { return int(GenelAyar::inst().ayarServis().getAyarInt(23, -1, 1)); }, true},
        {3, 2, [] { return GenelAyar::inst().ayarServis().metinYonu(); }, true},
        {4, 3, [] { return GenelAyar::inst().ayarServis().metinOlcek(); }, true},
        {5, 1, [] { return GenelAyar::inst().ayarServis().sayiSistemi(); }, true},
        {6, 1, [] { return GenelAyar::inst().ayarServis().sesliBildirim(); }, false},
        {7, 1, [] { return GenelAyar::inst().ayarServis().asistan(); }, false},
        {8, 0, [] { return GenelAyar::inst().ayarServis().tamEkran(); }, false},
        {9, 1, [] { return GenelAyar::inst().ayarServis().arkaplanIslemleri(); }, false},
        {10, 1, [] { return GenelAyar::inst().ayarServis().ekranAlintisi(); }, false},
    };
    anaEkraniAc();
    for (const auto& d : durumlar) {
        AyarlarEkran ekran;
        auto* satir = qobject_cast<RadioListAyarWidget*>(ekran.satirlar()[d.satir]);
        ASSERT_TRUE(satir) << d.satir;
        // The counter runs on over the whole test, so the redraw of one row is recognised by
        // comparing it with the count just before.
        const int once = yenidenCizim;
        // The answer is queued before the change is started, because the dialog takes it at the
        // moment it is asked.
        senaryo->kabulEt({}, {d.secim});
        QCoro::waitFor(satir->degistir());
        EXPECT_EQ(d.oku(), d.secim) << d.satir;
        EXPECT_EQ(yenidenCizim > once, d.yenidenCiz) << d.satir;
        // A screen built afterwards shows the stored value.
        AyarlarEkran sonra;
        EXPECT_EQ(qobject_cast<RadioListAyarWidget*>(sonra.satirlar()[d.satir])->deger(), d.secim) << d.satir;
    }
}

TEST_F(AnaTest, DataOperationsRowOpensItsScreen)
{
    anaEkraniAc();
    AyarlarController::dataIslemleriAc();
    EXPECT_EQ(nav.derinlik(), 1);  // not registered: nothing opens
    rotaKaydet(AnaRotalari::dataIslemleri);
    AyarlarController::dataIslemleriAc();
    EXPECT_EQ(nav.derinlik(), 2);
    EXPECT_EQ(nav.mevcut()->objectName(), AnaRotalari::dataIslemleri);
}

// --- Main-screen settings ---

TEST_F(AnaTest, MarksAreOnlyEverSet)
{
    ana::Ayar a;
    // 0 stands for an installation date that has not been stored.
    EXPECT_EQ(a.kurulumTarihi(), 0);
    EXPECT_FALSE(a.isYardimUyari());
    EXPECT_FALSE(a.isOgretmenlerIcinUyariGosterildi());
    EXPECT_FALSE(a.isKullanimOgreticisiGosterildi());
    EXPECT_FALSE(a.isSayisalFormlarOlusturuldu());
    a.setYardimUyari();
    a.setOgretmenlerIcinUyariGosterildi();
    a.setKullanimOgreticisiGosterildi();
    a.setSayisalFormlarOlusturuldu();
    ayar.yenidenBaslat();
    // A new object, read after the restart of the test settings, so the marks have to come from
    // storage and not from what the first object remembers.
    ana::Ayar b;
    EXPECT_TRUE(b.isYardimUyari());
    EXPECT_TRUE(b.isOgretmenlerIcinUyariGosterildi());
    EXPECT_TRUE(b.isKullanimOgreticisiGosterildi());
    EXPECT_TRUE(b.isSayisalFormlarOlusturuldu());
    // The tests of the installation date pass this same 2 as the last argument of setDeger.
    EXPECT_EQ(b.ayarGrupId(), 2);
}

// --- Ready step ---

TEST_F(AnaTest, ReadyStepRunsItsStepsInOrder)
{
    anaEkraniAc();
    AnaController c;
    hazir(c);
    // A step reports its name even when it finds nothing to do. On this first start sayisalFormlar
    // is listed although the side-menu tour, which it waits for, has not been shown. The list
    // therefore proves the order of the steps, not their effect.
    EXPECT_EQ(adimlar, (QStringList{"kullanim", "ogretmenlerIcin", "kurulumTarihi", "nasilKullanilir", "ogreticiler",
                                    "yardimUyari", "sayisalFormlar", "eokul"}));
}

TEST_F(AnaTest, UsagePanelIsDueWhileNoPaperIsStored)
{
    anaEkraniAc();
    {
        AnaController c;
        hazir(c);
        EXPECT_TRUE(c.isKullanimGoster());
    }
    KagitEntity k;
    k.f = "12";
    // A single stored paper turns the panel off. The ready step makes the decision, so it runs
    // again on a new controller.
    ASSERT_TRUE(Veritabani::inst().kagit().ekle(k, false));
    AnaController c;
    hazir(c);
    EXPECT_FALSE(c.isKullanimGoster());
}

TEST_F(AnaTest, RoleChoiceIsMarkedOnlyWithAResult)
{
    anaEkraniAc();
    // Left with back: not marked, asked again next time.
    rotaKaydet(AnaRotalari::kurulum, {}, true);
    {
        AnaController c;
        QCoro::waitFor(c.ogretmenlerIcinUyarisiniGoster());
        EXPECT_FALSE(c.ayar.isOgretmenlerIcinUyariGosterildi());
    }
    // Registering the same route again replaces its screen. This one leaves with a value, while
    // the empty std::any above counted as leaving without a choice.
    rotaKaydet(AnaRotalari::kurulum, std::any(true), true);
    {
        AnaController c;
        QCoro::waitFor(c.ogretmenlerIcinUyarisiniGoster());
        EXPECT_TRUE(c.ayar.isOgretmenlerIcinUyariGosterildi());
    }
}

TEST_F(AnaTest, InstallationDateFromTheMainSettingsElseNow)
{
    ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC); });
    AnaController c;
    QCoro::waitFor(c.ilkkezKurulumKontrolu());
    // No date is stored in the main settings yet, so the step takes the time of the fixed clock.
    EXPECT_EQ(GenelAyar::inst().ayarServis().kurulumTarihi(), 1'700'000'000);
    // A date is already stored from the first run, and the step still replaces it: a date in the
    // main settings wins over the one recorded before.
    GenelAyar::inst().ayarServis().setDeger(1, int64_t(1'600'000'000), 2);
    QCoro::waitFor(c.ilkkezKurulumKontrolu());
    EXPECT_EQ(GenelAyar::inst().ayarServis().kurulumTarihi(), 1'600'000'000);
}

TEST_F(AnaTest, UsageGuideDialogThenScreenThenMark)
{
    anaEkraniAc();
    // The guide's screen closes itself as soon as it is ready. Otherwise waitFor would wait for a
    // screen that nobody in the test leaves.
    rotaKaydet(AnaRotalari::kullanim, {}, true);
    senaryo->reddet();  // whatever the answer, the guide opens
    AnaController c;
    QCoro::waitFor(c.nasilKullanilirGoster());
    ASSERT_EQ(senaryo->istekler().size(), 1u);
    EXPECT_EQ(senaryo->istekler()[0].baslik, DilGenel::inst().nasilKullanilir());
    EXPECT_FALSE(senaryo->istekler()[0].iptalEdilebilir);
    EXPECT_TRUE(c.ayar.isKullanimOgreticisiGosterildi());
    // The mark set by the first run stops the second before it asks, so the number of dialog
    // requests stays at 1.
    QCoro::waitFor(c.nasilKullanilirGoster());
    EXPECT_EQ(senaryo->istekler().size(), 1u);
}

TEST_F(AnaTest, ToursInTheirOrderOverStarts)
{
    // The blocks play successive starts on the same stored settings, so the records of one start
    // decide what the next one shows. The first leaves ogretici_ana behind and the second
    // ogretici_sol; the third gets as far as the numeric forms and stops there.
    anaEkraniAc();
    // First start: the main tour only.
    {
        AnaController c;
        hazir(c);
        EXPECT_TRUE(gosterildi("ogretici_ana"));
        EXPECT_FALSE(gosterildi("ogretici_sol"));
        ASSERT_TRUE(c.ogreticiAna.calisan());
        // Finishing it opens the assistant and its explanation.
        c.ogreticiAna.calisan()->ileri();
        dongu();
        ASSERT_FALSE(senaryo->istekler().empty());
        EXPECT_EQ(senaryo->istekler().back().baslik, DilGenel::inst().asistan());
    }
    // Next start: the side-menu tour over the opened drawer.
    {
        // This start uses a whole screen and not a bare controller, because the side-menu tour has
        // to open the drawer that belongs to the screen's frame.
        AnaEkran ekran;
        ekran.resize(1280, 720);
        dongu();
        auto* c = ekran.kontrol();
        auto t = c->yuklendi();
        QCoro::waitFor(t);
        dongu();
        EXPECT_TRUE(gosterildi("ogretici_sol"));
        EXPECT_TRUE(ekran.cerceve()->isCekmeceAcik());
        // One start shows one tour: What's New is not recorded together with the side-menu tour.
        EXPECT_FALSE(gosterildi("yenilikler_6.1.0"));
    }
    // With the side-menu tour shown nothing more of the tours, but the numeric forms (no data yet:
    // nothing).
    {
        AnaController c;
        hazir(c);
        EXPECT_FALSE(c.ayar.isSayisalFormlarOlusturuldu());
        EXPECT_FALSE(gosterildi("yenilikler_6.1.0"));
    }
}

// After a restart under Arabic the side-menu tour and the What's New tour are both due: one shows,
// the other waits until it ends, and the step's sentence keeps its full stop at its end.
TEST_F(AnaTest, OneCoachMarkStepAtATimeAfterARestartRightToLeft)
{
    dilYukle("ar");
    // Restores Turkish however the test ends, also when a failed ASSERT returns early. The loaded
    // language belongs to the whole process.
    const auto geri = qScopeGuard([] { dilYukle("tr"); });
    anaEkraniAc();
    gosterildiYap("ogretici_ana");
    auto ilk = std::make_shared<OptikFormEntity>();
    ilk->a = 1;
    ilk->c = QStringLiteral("Standart");
    // The form is captured by value, so the catalogue shares ownership of it and returns the same
    // object at each call. Having one form installed is what lets the numeric forms step go on.
    StandartDataServis::kataloglar().formlar = [ilk] { return StandartDataServis::Liste<OptikFormEntity>{ilk}; };
    ASSERT_TRUE(QCoro::waitFor(StandartDataServis::formYoksaEkle(ilk)));
    // Replaces the real form builder: it returns a small form under the id asked for, which is
    // enough for the step to install it and set its mark.
    AnaController::adimlar().sayisalForm = [](int, bool, bool, int64_t id) {
        auto f = std::make_shared<OptikFormEntity>();
        f->a = id;
        f->c = QStringLiteral("Sayısal %1").arg(id);
        return f;
    };
    AnaEkran ekran;
    ekran.setLayoutDirection(Qt::RightToLeft);
    ekran.resize(1280, 720);
    ekran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ekran));
    QCoro::waitFor(ekran.kontrol()->yuklendi());
    // Searches from the window downwards, so an overlay is found whether it belongs to the screen
    // or to the window around it. Hidden overlays are left out; the size of the list is the number
    // of tours on view at this moment.
    const auto gorunenler = [&] {
        std::vector<KocIsaretiOverlay*> l;
        for (KocIsaretiOverlay* o : ekran.window()->findChildren<KocIsaretiOverlay*>())
            if (o->isVisible())
                l.push_back(o);
        return l;
    };
    // Both conditions are awaited before the overlays are counted. Once the numeric forms are made
    // What's New is due as well, and only then does a count of one show that it is waiting for the
    // side-menu tour.
    ASSERT_TRUE(kosulGerceklesene([&] { return gosterildi("ogretici_sol"); }, 30000));
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran.kontrol()->ayar.isSayisalFormlarOlusturuldu(); }, 30000));
    dongu();
    std::vector<KocIsaretiOverlay*> l = gorunenler();
    ASSERT_EQ(l.size(), 1u) << "two tours drawn at once";
    EXPECT_FALSE(gosterildi("yenilikler_6.1.0")) << "counted as shown before it was on screen";
    // The sentence under the lit entry ends with its full stop at the end of its line.
    const std::vector<cizilen_metinler::Parca> parcalar = cizilen_metinler::parcalar(l[0]);
    const QString cumle = DilGenel::inst().yardimMenusuOgretici();
    ASSERT_TRUE(cumle.endsWith(QLatin1Char('.')));
    // Finds the piece of text drawn last in reading order. Pieces that reach down to the atla
    // control are ignored, and of the others the lowest wins. Tops at most 2 pixels apart count as
    // one line: 100 and 101 share a line, 103 is below 100. Within a line the leftmost piece is
    // the last one for a right-to-left sentence, otherwise the rightmost.
    const cizilen_metinler::Parca* son = nullptr;
    const double atla = l[0]->findChild<QWidget*>(QStringLiteral("atla"))->y();
    for (const cizilen_metinler::Parca& p : parcalar)
        if (p.kutu.bottom() >= atla)
            continue;
        else if (!son || p.kutu.top() > son->kutu.top() + 2 ||
            (std::abs(p.kutu.top() - son->kutu.top()) <= 2 &&
             (cumle.isRightToLeft() ? p.kutu.left() < son->kutu.left() : p.kutu.right() > son->kutu.right())))
            son = &p;
    ASSERT_TRUE(son);
    EXPECT_TRUE(son->metin.trimmed().endsWith(QLatin1Char('.'))) << son->metin.toStdString();
    // Ended, the next tour shows alone.
    QPointer<KocIsaretiOverlay> birinci = l[0];
    birinci->ileri();
    ASSERT_TRUE(kosulGerceklesene([&] {
        // Carries out pending deleteLater calls on the spot, so that birinci becomes null within
        // this wait and not at some later return to the main event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !birinci && gorunenler().size() == 1;
    }, 30000));
    dongu();
    EXPECT_EQ(gorunenler().size(), 1u);
    EXPECT_TRUE(gosterildi("yenilikler_6.1.0"));
}

TEST_F(AnaTest, NumericFormsOnceTheSideTourWasShown)
{
    anaEkraniAc();
    // Default data made: one built-in form of the catalogue installed.
    auto ilk = std::make_shared<OptikFormEntity>();
    ilk->a = 1;
    ilk->c = QStringLiteral("Standart");
    StandartDataServis::kataloglar().formlar = [ilk] { return StandartDataServis::Liste<OptikFormEntity>{ilk}; };
    ASSERT_TRUE(QCoro::waitFor(StandartDataServis::formYoksaEkle(ilk)));
    std::vector<int64_t> uretilen;
    // Notes the ids in the order in which the step asks for them and puts the parameters into the
    // name, so that a form can be told apart in a failure.
    AnaController::adimlar().sayisalForm = [&](int basamak, bool bosluklu, bool a5, int64_t id) {
        uretilen.push_back(id);
        auto f = std::make_shared<OptikFormEntity>();
        f->a = id;
        f->c = QStringLiteral("Sayısal %1%2%3").arg(basamak).arg(bosluklu ? "b" : "").arg(a5 ? "A5" : "A4");
        return f;
    };
    {
        AnaController c;
        c.ogreticiSol.baglam = &pencere;
        QCoro::waitFor(c.sayisalFormlariOlutur());
        EXPECT_TRUE(uretilen.empty());  // side-menu tour not shown yet
    }
    // This record is what separates the two blocks: without it the step asked for no form, with it
    // all five are made.
    gosterildiYap("ogretici_sol");
    {
        AnaController c;
        // What's New follows directly on the numeric forms, so its tour needs a widget to draw
        // over in this block.
        c.ogreticiYenilikler.baglam = &pencere;
        QCoro::waitFor(c.sayisalFormlariOlutur());
        dongu();
        EXPECT_EQ(uretilen, (std::vector<int64_t>{60, 64, 68, 59, 67}));
        EXPECT_TRUE(c.ayar.isSayisalFormlarOlusturuldu());
        EXPECT_TRUE(gosterildi("yenilikler_6.1.0"));
        std::vector<int64_t> isaretler;
        for (const auto& m : Veritabani::inst().standartData().listele())
            if (m.c == StandartDataServis::formTur)
                isaretler.push_back(m.d);
        // The marker 1 belongs to the form installed at the start. The other five follow in the
        // order in which they were made, so the markers keep the order of installation.
        EXPECT_EQ(isaretler, (std::vector<int64_t>{1, 60, 64, 68, 59, 67}));
    }
    // Never again, even after the forms were deleted.
    uretilen.clear();
    {
        AnaController c;
        QCoro::waitFor(c.sayisalFormlariOlutur());
        EXPECT_TRUE(uretilen.empty());
    }
}

TEST_F(AnaTest, TheBuiltInNumericFormsAreInstalledOnceAndSurviveARestart)
{
    anaEkraniAc();
    // Connects the program's own catalogues in place of the small ones used above, so ids, names
    // and question counts come from the real built-in forms.
    standartKataloglariBagla();
    ASSERT_TRUE(QCoro::waitFor(StandartDataServis::formYoksaEkle(OptikStandart::tyt())));
    gosterildiYap("ogretici_sol");
    const auto formIsaretleri = [] {
        std::vector<int64_t> l;
        for (const auto& m : Veritabani::inst().standartData().listele())
            if (m.c == StandartDataServis::formTur)
                l.push_back(m.d);
        return l;
    };
    // The second round plays a later visit with a new controller. The list must stay the same: 19
    // for the form installed above and one marker for each of the five numeric forms, none of them
    // doubled.
    for (int tekrar = 0; tekrar < 2; ++tekrar) {
        AnaController c;
        c.ogreticiYenilikler.baglam = &pencere;
        QCoro::waitFor(c.sayisalFormlariOlutur());
        dongu();
        EXPECT_EQ(formIsaretleri(), (std::vector<int64_t>{19, 60, 64, 68, 59, 67}));
    }
    // Loads the installed lists again from the markers, as a restart does. TYT and the five
    // numeric forms make six, with TYT still first.
    QCoro::waitFor(StandartDataServis::init());
    const auto formlar = QCoro::waitFor(StandartDataServis::tumFormlar());
    ASSERT_EQ(formlar.size(), 6u);
    EXPECT_EQ(formlar[0]->c, QStringLiteral("TYT"));
    for (const auto& f : formlar)
        EXPECT_EQ(f->h, 1);
    EXPECT_EQ(formlar[1]->getToplamSoruSayisi(), 16);
}

TEST_F(AnaTest, HelpVideoOfferConditions)
{
    anaEkraniAc();
    // The table's times are counted back from this moment: 172800 seconds are two days and 86400
    // are one. An age of exactly one day is not enough for the offer, two days are. A date of 0
    // stands for an unknown installation.
    const int64_t simdi = 1'700'000'000;
    ZamanHelper::setSaat([simdi] { return QDateTime::fromSecsSinceEpoch(simdi, Qt::UTC); });
    // Each case adds one condition to the previous one; the marks stay, as on one installation.
    struct Durum {
        const char* ad;
        int64_t kurulum;
        const char* gosterilen;  // the tour recorded before this case
        bool teklif;
    } const durumlar[] = {
        {"no video list in this installation", simdi - 172800, "ogretici_ana", false},
        {"installation unknown", 0, nullptr, false},
        {"one day old", simdi - 86400, nullptr, false},
        {"side tour not shown", simdi - 172800, nullptr, false},
        {"every condition", simdi - 172800, "ogretici_sol", true},
        {"already offered", simdi - 172800, nullptr, false},
    };
    ana::Ayar a;
    for (const auto& d : durumlar) {
        // The first case alone runs without a video list. Its name is compared as a std::string,
        // since comparing two char pointers would compare addresses and not text.
        GenelAyar::inst().videoListesiAdresi =
            d.ad == std::string("no video list in this installation") ? QString() : QStringLiteral("https://video.example/liste");
        GenelAyar::inst().ayarServis().setDeger(1, d.kurulum, 2);
        if (d.gosterilen)
            gosterildiYap(d.gosterilen);
        const size_t once = senaryo->istekler().size();
        // One refusal is queued per case, before it is known whether a dialog will come. If none
        // comes, the answer has to be taken away at the end of the round, or it would be waiting
        // for the dialog of a later case.
        senaryo->reddet();
        AnaController c;
        QCoro::waitFor(c.yardimUyariGoster());
        const bool teklifEdildi = senaryo->istekler().size() > once;
        EXPECT_EQ(teklifEdildi, d.teklif) << d.ad;
        if (teklifEdildi) {
            EXPECT_EQ(senaryo->istekler().back().baslik, DilGenel::inst().yardim());
            EXPECT_EQ(senaryo->istekler().back().onayMetni, DilGenel::inst().izle());
            EXPECT_EQ(senaryo->istekler().back().iptalMetni, DilGenel::inst().atla());
            EXPECT_TRUE(senaryo->istekler().back().iptalEdilebilir);
            // The offer was refused, and the mark is set all the same. The last case relies on
            // this: its conditions are still met, yet nothing is offered a second time.
            EXPECT_TRUE(a.isYardimUyari());
        } else {
            QCoro::waitFor(DialogSunucu::aktif().goster({}));  // use up the unused answer
        }
    }
}

TEST_F(AnaTest, WhatsNewTourMessageByLanguage)
{
    for (const char* kod : {"tr", "en"}) {
        dilYukle(kod);
        OgreticiYenilikler y;
        QCoro::waitFor(y.initTargets());
        ASSERT_EQ(y.hedefler.size(), 1u);
        const auto& s = y.hedefler[0].satirlar;
        const bool tr = QString::fromLatin1(kod) == QStringLiteral("tr");
        // Turkish has one row more than the other language. In both, index 1 holds the heading
        // that differs by language and the last row holds the details from Dil.
        ASSERT_EQ(s.size(), tr ? 4u : 3u) << kod;
        EXPECT_EQ(s[1].metin, tr ? QStringLiteral("Açık Uçlu Sınavları Okuyabilirsiniz") : DilGenel::inst().yenilikler());
        EXPECT_EQ(s.back().metin, Dil::inst().yenilikDetay());
        // The target lies wholly at negative coordinates, from -100 to -90 in both directions, so
        // it covers no control and the message stands by itself.
        EXPECT_EQ(y.hedefler[0].alan, QRectF(-100, -100, 10, 10));
        EXPECT_DOUBLE_EQ(y.opacityShadow(), 0.9);
    }
    OgreticiAna a;
    EXPECT_EQ(a.ogreticiAd(), QStringLiteral("ogretici_ana"));
    EXPECT_DOUBLE_EQ(a.opacityShadow(), 0.8);
}

// A language change redraws the interface; the main screen, its side menu and the settings
// screen are built anew in the new language.
TEST_F(AnaTest, RedrawBuildsTheScreensAnew)
{
    UygulamaKoku kok;
    nav.setKap(kok.kap());
    GenelAyar::servisler().arayuzuYenidenCiz = [&kok] { kok.yenidenCiz(); };
    kok.resize(1280, 720);
    kok.show();
    nav.hepsiniDegistir(AnaRotalari::ana);
    auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
    ASSERT_TRUE(ana);
    auto* ayarlar = qobject_cast<AyarlarEkran*>(nav.push(AnaRotalari::ayarlar));
    ASSERT_TRUE(ayarlar);
    dongu();
    // Goes through the frame on each call, because the redraw replaces the side menu. The screen
    // object itself stays, so ana and ayarlar can be used before and after.
    auto sayfaAdedi = [ana] { return ana->cerceve()->findChild<SolMenu*>()->sayfalarBolumu()->satirlar().size(); };
    EXPECT_EQ(sayfaAdedi(), 9);
    EXPECT_EQ(qobject_cast<AyarSatiri*>(ayarlar->satirlar()[1])->baslik(), QStringLiteral("Tema"));

    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("en")));
    // Called without arguments, unlike in dilYukle: the language is taken from the entry just
    // saved, and the test relies on this path to redraw the interface.
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle());
    dongu();
    EXPECT_EQ(sayfaAdedi(), 7);
    EXPECT_EQ(qobject_cast<AyarSatiri*>(ayarlar->satirlar()[1])->baslik(), QStringLiteral("Theme"));
    const auto* formlar = ana->cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::optikFormListe);
    ASSERT_TRUE(formlar);
    EXPECT_EQ(formlar->findChild<QLabel*>(QStringLiteral("tileYazi"))->text(), QStringLiteral("Forms"));
    // The root window ends with this test. The screens are removed while its container still
    // exists, and the navigator gets the fixture's container back, since it outlives both.
    nav.temizle();
    nav.setKap(&kap);
}

TEST_F(AnaTest, RightToLeftPutsTheMenuButtonAndTheDrawerOnTheRight)
{
    for (Qt::LayoutDirection yon : {Qt::LeftToRight, Qt::RightToLeft}) {
        AnaEkran ekran;
        ekran.setLayoutDirection(yon);
        ekran.resize(1280, 720);
        ekran.show();
        dongu();
        QWidget* govde = ekran.cerceve()->govde();
        auto* dugme = govde->findChild<QWidget*>(QStringLiteral("menuDugmesi"));
        auto* ad = govde->findChild<QWidget*>(QStringLiteral("uygulamaAdi"));
        ASSERT_TRUE(dugme && ad);
        // Both positions are mapped to the screen before they are compared, because the button and
        // the name need not share a parent.
        const bool sagda = dugme->mapTo(&ekran, QPoint()).x() > ad->mapTo(&ekran, QPoint()).x();
        EXPECT_EQ(sagda, yon == Qt::RightToLeft);
        ekran.cerceve()->cekmeceyiAc();
        const QRect menu = ekran.cerceve()->menu()->geometry();
        EXPECT_EQ(menu.width(), EkranCercevesi::menuEnGenis);
        // QRect::right() is left + width - 1, so a menu flush with the right edge of a 1280 wide
        // screen ends at 1279.
        EXPECT_EQ(yon == Qt::RightToLeft ? menu.right() : menu.left(), yon == Qt::RightToLeft ? 1279 : 0);
        ekran.cerceve()->cekmeceyiKapat();
    }
}

TEST_F(AnaTest, DragFromTheStartEdgeOpensTheDrawer)
{
    AnaEkran ekran;
    ekran.resize(1280, 720);
    ekran.show();
    dongu();
    QWidget* govde = ekran.cerceve()->govde();
    // Presses at x0, moves to x1 and releases there, at a fixed height. Start and length of the
    // drag are the two things the cases vary.
    auto surukle = [&](int x0, int x1) {
        QTest::mousePress(govde, Qt::LeftButton, {}, QPoint(x0, 300));
        QTest::mouseMove(govde, QPoint(x1, 300));
        QTest::mouseRelease(govde, Qt::LeftButton, {}, QPoint(x1, 300));
    };
    // The cases separate two conditions: 100 pixels from x = 200 fail because of the start, 25
    // pixels from x = 5 because of the length, and 75 pixels from x = 5 meet both.
    surukle(200, 300);  // not from the edge
    EXPECT_FALSE(ekran.cerceve()->isCekmeceAcik());
    surukle(5, 30);     // not far enough
    EXPECT_FALSE(ekran.cerceve()->isCekmeceAcik());
    surukle(5, 80);
    EXPECT_TRUE(ekran.cerceve()->isCekmeceAcik());
    // A tap on the veil closes it.
    QTest::mouseClick(ekran.cerceve()->findChild<QWidget*>(QStringLiteral("cekmecePerdesi")), Qt::LeftButton, {},
                      QPoint(1000, 300));
    EXPECT_FALSE(ekran.cerceve()->isCekmeceAcik());
    EXPECT_EQ(nav.overlaySayisi(), 0);
}

// Pictures of the main screen for review: written only when MORVENA_EKRAN_KLASORU names a folder.
TEST_F(AnaTest, ScreenshotsWhenAsked)
{
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    if (klasor.isEmpty())
        GTEST_SKIP() << "MORVENA_EKRAN_KLASORU not set";
    CihazData::inst().surum = QStringLiteral("6.1.0");
    CihazData::inst().id = 41827;
    // A later start: the first-run experiences are behind, so nothing covers the screen.
    gosterildiYap("ogretici_ana");
    gosterildiYap("ogretici_sol");
    gosterildiYap("yenilikler_6.1.0");
    ana::Ayar a;
    a.setOgretmenlerIcinUyariGosterildi();
    a.setKullanimOgreticisiGosterildi();
    a.setYardimUyari();
    a.setSayisalFormlarOlusturuldu();
    struct Boy {
        const char* ad;
        int w, h;
    } const boylar[] = {{"genis", 1280, 720}, {"dikey", 720, 1280}};
    for (const char* kod : {"tr", "en"}) {
        dilYukle(kod);
        for (const auto& b : boylar) {
            // A new root for each combination of language and size, so a picture does not depend
            // on what the previous one left open.
            UygulamaKoku kok;
            nav.setKap(kok.kap());
            kok.resize(b.w, b.h);
            kok.show();
            nav.hepsiniDegistir(AnaRotalari::ana);
            auto* ana = qobject_cast<AnaEkran*>(nav.mevcut());
            ASSERT_TRUE(ana);
            // Set directly, so the usage panel is in the picture whatever the ready step decides.
            ana->kontrol()->isKullanimGoster.set(true);
            dongu();
            const QString ad = klasor + QStringLiteral("/ana_%1_%2").arg(QString::fromLatin1(kod), QString::fromLatin1(b.ad));
            EXPECT_TRUE(kok.grab().save(ad + QStringLiteral(".png")));
            ana->cerceve()->cekmeceyiAc();
            if (auto* m = ana->cerceve()->findChild<SolMenu*>())
                m->sayfalarBolumu()->setAcik(true);
            dongu();
            EXPECT_TRUE(kok.grab().save(ad + QStringLiteral("_menu.png")));
            ana->cerceve()->cekmeceyiKapat();
            nav.push(AnaRotalari::ayarlar);
            dongu();
            EXPECT_TRUE(kok.grab().save(ad + QStringLiteral("_ayarlar.png")));
            // Emptied inside the loop, while this round's root still exists; after the loop the
            // navigator gets the fixture's container back.
            nav.temizle();
        }
    }
    nav.setKap(&kap);
}

}  // namespace ana_ekran_test

// --- Settings screen in a window, with the real dialogs ---

namespace ana_ekran_test {
namespace {
QDialog* acikSecici()
{
    // Returns the first visible dialog among the top-level windows, or null. The tests open one
    // chooser at a time, so the first one found is the one meant.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A screen in the root's window, active, with the real dialogs.
class PencereTest : public AnaTest {
protected:
    void pencereyiAc(const QString& rota)
    {
        nav.setKap(kok.kap());
        kok.resize(1280, 720);
        kok.show();
        kok.activateWindow();
        // Activation is awaited before the screen is opened. QApplication::focusWidget() is null
        // while no window of the program is active, and these tests follow the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&kok));
        nav.hepsiniDegistir(rota);
        dongu();
    }
    void TearDown() override
    {
        // The navigator outlives the fixture, so it has to let go of the container inside kok
        // here. kok is a member of this class and is destroyed before the members of AnaTest.
        nav.temizle();
        nav.setKap(&kap);
        AnaTest::TearDown();
    }
    // The keys go to the window on top, at its focus.
    void tus(int t, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* ust = acikSecici() ? static_cast<QWidget*>(acikSecici()) : &kok;
        // A window remembers its own focus widget even while it is not the active window, so keys
        // reach a chooser that has just opened. Without a focus widget the window itself gets the
        // key.
        QWidget* f = ust->focusWidget() ? ust->focusWidget() : ust;
        QTest::keyClick(f, Qt::Key(t), m);
        // As typed keys come: one at a time through the event loop.
        kuyrukBosalana();
    }

    UygulamaKoku kok;
};

// Runs the settings screen with real choosers. The dialog server is replaced after AnaTest::SetUp,
// which installs the scripted one. A redraw keeps the screen object and makes its rows anew, so a
// test has to fetch a row again after a change that redraws.
class AyarlarPencereTest : public PencereTest {
protected:
    void SetUp() override
    {
        AnaTest::SetUp();
        DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
        // The interface is drawn again as in the program: the settings rows are made anew.
        GenelAyar::servisler().arayuzuYenidenCiz = [this] {
            ++yenidenCizim;
            kok.yenidenCiz();
        };
        nav.kaydet(QStringLiteral("ayarlarTest"), [] { return new AyarlarEkran; });
        pencereyiAc(QStringLiteral("ayarlarTest"));
        ekran = qobject_cast<AyarlarEkran*>(nav.mevcut());
        ASSERT_TRUE(ekran);
    }
    bool odakla(QWidget* hedef)
    {
        // Walks by Tab as a user would. The limit of 40 is well above the 12 rows and turns an
        // unreachable target into a false result instead of an endless loop.
        for (int i = 0; i < 40 && QApplication::focusWidget() != hedef; ++i)
            tus(Qt::Key_Tab);
        return QApplication::focusWidget() == hedef;
    }

    AyarlarEkran* ekran = nullptr;
};
}

TEST_F(AyarlarPencereTest, EscapeClosesAChooserForGoodAndTheNextOpensAtOnce)
{
    // The four values are read before the choosers are opened and compared at the end, since
    // leaving with Escape must not store anything.
    const int metinYonu = GenelAyar::inst().ayarServis().metinYonu();
    const int olcek = GenelAyar::inst().ayarServis().metinOlcek();
    const int gorunum = int(GenelAyar::inst().ayarServis().getAyarInt(23, -1, 1));
    const int asistan = GenelAyar::inst().ayarServis().asistan();
    // Look, text direction, text scale and assistant: each opened, left with Escape.
    for (int i : {2, 3, 4, 7}) {
        // Escape changes no setting, so no redraw replaces the rows and this pointer stays usable
        // for the whole round.
        QWidget* satir = ekran->satirlar()[i];
        ASSERT_TRUE(odakla(satir)) << i << " "
                                   << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none")
                                   << " " << (acikSecici() ? "chooser open" : "") << " active: "
                                   << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
        tus(Qt::Key_Space);
        QDialog* d = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (d = acikSecici()) != nullptr; }, 30000)) << i;
        // Closing may hide the chooser or delete it. The QPointer covers both: the wait below
        // accepts a null pointer as well as a hidden dialog.
        QPointer<QDialog> secici(d);
        // Escape typed before the window system made the chooser active reaches the window
        // under it: it closes the chooser all the same.
        QTest::keyClick(satir, Qt::Key_Escape);
        // Gone at once, and the focus back on the row that opened it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !secici || !secici->isVisible(); }, 30000)) << i;
        EXPECT_EQ(acikSecici(), nullptr) << i;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == satir; }, 30000))
            << i << " " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
        // A key meant for the list reaches the list, not the closed chooser.
        tus(Qt::Key_Tab);
        // Tab has moved on to another control, and Space must open a chooser from there. If the
        // closed chooser still held the keys, nothing would open.
        tus(Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return acikSecici() != nullptr; }, 30000)) << i;
        if (QDialog* sonraki = acikSecici()) {
            // It has to be a new dialog object, not the closed one shown again.
            EXPECT_NE(sonraki, secici.data()) << i;
            tus(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() == nullptr; }, 30000)) << i;
        }
        dongu();
    }
    EXPECT_EQ(GenelAyar::inst().ayarServis().metinYonu(), metinYonu);
    EXPECT_EQ(GenelAyar::inst().ayarServis().metinOlcek(), olcek);
    EXPECT_EQ(int(GenelAyar::inst().ayarServis().getAyarInt(23, -1, 1)), gorunum);
    EXPECT_EQ(GenelAyar::inst().ayarServis().asistan(), asistan);
}

TEST_F(AyarlarPencereTest, TheLastRowIsReachedByTabAndScrolledIntoView)
{
    QWidget* son = ekran->satirlar().last();
    ASSERT_TRUE(odakla(son));
    dongu();
    auto* alan = ekran->findChild<QScrollArea*>();
    ASSERT_TRUE(alan);
    // The row's rectangle in the coordinates of the visible area. contains() asks for the whole
    // row, so one that is cut off at the bottom fails although it has the focus.
    const QRect r(son->mapTo(alan->viewport(), QPoint(0, 0)), son->size());
    EXPECT_TRUE(alan->viewport()->rect().contains(r)) << r.y() << "+" << r.height() << " in " << alan->viewport()->height();
    // Scrolled to the end, the whole row shows.
    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    dongu();
    const QRect r2(son->mapTo(alan->viewport(), QPoint(0, 0)), son->size());
    EXPECT_TRUE(alan->viewport()->rect().contains(r2)) << r2.y() << "+" << r2.height() << " in " << alan->viewport()->height();
}

// The choosers are radio groups: they open on the chosen option, the arrows move without
// choosing, Escape leaves the value, Space or Return chooses and closes, and the focus is back on
// the row every time (the row made anew when the interface is drawn again).
TEST_F(AyarlarPencereTest, ChoosersAreRadioGroupsAndGiveTheFocusBackToTheirRow)
{
    // Fetches the row by its index on each call, because choosing an option may redraw the
    // interface and replace the rows.
    const auto deger = [this](int i) { return qobject_cast<RadioListAyarWidget*>(ekran->satirlar()[i])->deger(); };
    // The chooser's focused option (a window system may not have made the chooser active yet: the
    // keys typed meanwhile are its own all the same).
    const auto odaktaki = [] {
        QDialog* d = acikSecici();
        return qobject_cast<QRadioButton*>(d ? d->focusWidget() : QApplication::focusWidget());
    };
    // Theme, look, text direction, text size, digits, sound, background work, screenshot.
    for (int i : {1, 2, 3, 4, 5, 6, 9, 10}) {
        const int once = deger(i);
        ASSERT_TRUE(odakla(ekran->satirlar()[i])) << i;
        tus(Qt::Key_Space);
        // An open chooser alone is not enough: the wait also asks for the focus to be on a radio
        // button, since the arrow keys that follow start from there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() && odaktaki(); }, 30000))
            << i;
        QRadioButton* secili = odaktaki();
        EXPECT_TRUE(secili->isChecked()) << i << ": the focus opens on the chosen option";
        tus(Qt::Key_Down);
        ASSERT_TRUE(odaktaki()) << i;
        EXPECT_NE(odaktaki(), secili) << i << ": Down moves";
        EXPECT_TRUE(acikSecici()) << i << ": Down does not choose";
        EXPECT_TRUE(secili->isChecked()) << i;
        EXPECT_FALSE(odaktaki()->isChecked()) << i;
        tus(Qt::Key_Up);
        EXPECT_EQ(odaktaki(), secili) << i << ": Up moves back";
        // Moves off the chosen option first, so that Escape has a different option to discard.
        // Without this the value would be unchanged in any case.
        tus(Qt::Key_Down);
        tus(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() == nullptr; }, 30000)) << i;
        EXPECT_EQ(deger(i), once) << i << ": Escape leaves the value";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ekran->satirlar()[i]; }, 30000)) << i;

        // Down once more, and chosen: by Space on some rows, by Return on the others.
        tus(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() && odaktaki(); }, 30000))
            << i;
        tus(Qt::Key_Down);
        // Read before the key that closes the chooser, while the button still exists. The text is
        // cut at the first line break, because the row's subtitle is compared with the option's
        // first line alone.
        const QString secilen = odaktaki()->text().section(QLatin1Char('\n'), 0, 0);
        // Rows 1, 3, 5 and 9 choose with Return, rows 2, 4, 6 and 10 with Space, so both keys are
        // covered without a second loop.
        tus(i % 2 ? Qt::Key_Return : Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() == nullptr; }, 30000)) << i;
        dongu();
        EXPECT_NE(deger(i), once) << i;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ekran->satirlar()[i]; }, 30000))
            << i << " " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
        auto* satir = qobject_cast<RadioListAyarWidget*>(ekran->satirlar()[i]);
        if (!satir->altBaslik().isEmpty() && i != 5) {
            EXPECT_EQ(satir->altBaslik(), secilen) << i;
        }
        // Back as it was, for the rows after it.
        tus(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() && odaktaki(); }, 30000));
        // The chooser opens on the option just chosen, one below the former one. A single Up
        // therefore gets back to it, and Return stores it.
        tus(Qt::Key_Up);
        tus(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return acikSecici() == nullptr; }, 30000)) << i;
        dongu();
        EXPECT_EQ(deger(i), once) << i;
    }
}

// The settings screen opens on its first row, in reading order.
TEST_F(AyarlarPencereTest, OpensOnItsFirstRow)
{
    EXPECT_EQ(ekran->ilkKontrol(), ekran->satirlar().first());
}

// --- The main screen in a window: the side menu and the focus marks ---

namespace {
// Opens the main screen as on a later start. The marks are written before the screen is opened,
// because its ready step reads them and would otherwise put a dialog or a tour over the controls
// under test. The version set here is the one in the name of the What's New mark.
class AnaPencereTest : public PencereTest {
protected:
    void SetUp() override
    {
        AnaTest::SetUp();
        // A later start: no first-run tour covers the screen.
        gosterildiYap("ogretici_ana");
        gosterildiYap("ogretici_sol");
        CihazData::inst().surum = QStringLiteral("6.1.0");
        gosterildiYap("yenilikler_6.1.0");
        ana::Ayar a;
        a.setOgretmenlerIcinUyariGosterildi();
        a.setKullanimOgreticisiGosterildi();
        a.setYardimUyari();
        a.setSayisalFormlarOlusturuldu();
        pencereyiAc(AnaRotalari::ana);
        ana = qobject_cast<AnaEkran*>(nav.mevcut());
        ASSERT_TRUE(ana);
    }
    // The control shows a mark while it has the focus: its pixels differ from its unfocused own.
    ::testing::AssertionResult isaretli(QWidget* w)
    {
        if (!w)
            return ::testing::AssertionFailure() << "no control";
        // Takes three pictures: without the focus, with it, and without it again. The second must
        // differ from the first, and the third must equal the first, which finds a missing mark as
        // well as one that stays behind. The container holds the focus meanwhile, so the control
        // really loses it.
        kok.kap()->setFocus();
        dongu();
        const QImage once = w->grab().toImage();
        // The reason says that the focus came from the keyboard, which is the case the mark is
        // meant for; a widget may draw a mouse focus differently.
        w->setFocus(Qt::TabFocusReason);
        dongu();
        if (!w->hasFocus())
            return ::testing::AssertionFailure() << qPrintable(w->objectName()) << " takes no focus";
        const QImage odakta = w->grab().toImage();
        kok.kap()->setFocus();
        dongu();
        if (odakta == once)
            return ::testing::AssertionFailure() << qPrintable(w->objectName()) << " looks the same with the focus";
        if (w->grab().toImage() != once)
            return ::testing::AssertionFailure() << qPrintable(w->objectName()) << " keeps a mark without the focus";
        return ::testing::AssertionSuccess();
    }

    // The control of that name on show (each layout of the main screen has its own).
    QWidget* gorunen(QWidget* kok, const QString& ad) const
    {
        // The parameter hides the member kok, so the search starts from the widget passed in and
        // not from the root window.
        for (QWidget* w : kok->findChildren<QWidget*>(ad))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    AnaEkran* ana = nullptr;
};
}

// While the side menu is open Tab and Shift+Tab walk its entries only; Escape closes it and the
// focus is back on the button that opened it.
TEST_F(AnaPencereTest, TheSideMenuHoldsTabAndEscapeClosesIt)
{
    QWidget* menuDugmesi = gorunen(ana, QStringLiteral("menuDugmesi"));
    ASSERT_TRUE(menuDugmesi);
    menuDugmesi->setFocus(Qt::TabFocusReason);
    tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ana->cerceve()->isCekmeceAcik(); }, 10000));
    QWidget* menu = ana->cerceve()->menu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(QApplication::focusWidget() && menu->isAncestorOf(QApplication::focusWidget()))
        << "the keys go into the menu as it opens";
    QWidget* ayarlar = menu->findChild<SolMenuSatiri*>(QStringLiteral("ayarlar"));
    ASSERT_TRUE(ayarlar);
    // The number of Tab presses after which the settings entry is first reached, counted from 1,
    // or -1 as long as it has not been met. The bounds below accept 1 to 14.
    int ayarlaraKadar = -1;
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // 40 presses in each direction go well beyond the 14 allowed for reaching the settings
        // entry. A menu that let the focus out at one of its ends would fail here.
        for (int i = 0; i < 40; ++i) {
            tus(Qt::Key_Tab, m);
            QWidget* f = QApplication::focusWidget();
            ASSERT_TRUE(f && menu->isAncestorOf(f)) << "Tab " << i << " left the menu for "
                                                   << (f ? qPrintable(f->objectName()) : "nothing");
            if (f == ayarlar && ayarlaraKadar < 0)
                ayarlaraKadar = i + 1;
        }
    }
    EXPECT_GT(ayarlaraKadar, 0);
    EXPECT_LT(ayarlaraKadar, 15);
    tus(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ana->cerceve()->isCekmeceAcik(); }, 10000));
    // The drawer is closed by the wait above, and the focus must then be on the same button object
    // that opened it, not on a namesake in another layout.
    EXPECT_EQ(QApplication::focusWidget(), menuDugmesi);
}

// The main screen's tiles and the side menu's rows show the focus mark, in both themes.
TEST_F(AnaPencereTest, TilesAndMenuRowsShowTheFocusMark)
{
    for (int tema : {1, 2}) {
        GenelAyar::inst().ayarServis().setTema(tema);
        // The theme is stored through the service and not through its settings row, so the redraw
        // is requested by hand. The controls are looked up afterwards, since the old ones may have
        // been replaced.
        kok.yenidenCiz();
        dongu();
        for (const QString& rota : {AnaRotalari::optikFormListe, AnaRotalari::sinavListe, AnaRotalari::raporListe}) {
            EXPECT_TRUE(isaretli(gorunen(ana, rota))) << qPrintable(rota) << " theme " << tema;
        }
        EXPECT_TRUE(isaretli(gorunen(ana, QStringLiteral("menuDugmesi")))) << tema;
        ana->cerceve()->cekmeceyiAc();
        dongu();
        auto* menu = ana->cerceve()->findChild<SolMenu*>();
        ASSERT_TRUE(menu);
        // The pages group starts collapsed. A row that is not visible cannot take the focus, so
        // the group is opened before its first row is checked.
        menu->sayfalarBolumu()->setAcik(true);
        dongu();
        EXPECT_TRUE(isaretli(menu->findChild<SolMenuSatiri*>(QStringLiteral("ayarlar")))) << tema;
        // value(0) gives null for an empty list, which isaretli reports as a missing control; an
        // index access would be out of range.
        EXPECT_TRUE(isaretli(menu->sayfalarBolumu()->satirlar().value(0))) << tema;
        ana->cerceve()->cekmeceyiKapat();
        nav.push(AnaRotalari::ayarlar);
        dongu();
        auto* ayarlarEkrani = qobject_cast<AyarlarEkran*>(nav.mevcut());
        ASSERT_TRUE(ayarlarEkrani);
        // Row 0 is the language, row 1 the theme and row 11 the data operations, so the last row
        // is checked along with two settings rows.
        for (int i : {0, 1, 11}) {
            EXPECT_TRUE(isaretli(ayarlarEkrani->satirlar()[i])) << i << " theme " << tema;
        }
        // Back to the main screen, because the next round looks for its tiles again under the
        // other theme.
        nav.pop();
        dongu();
    }
}
}
