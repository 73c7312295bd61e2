/*
 * Drives the help area as a user would: the role choice, the list of other applications, the terms
 * screen, the about section, the rating, sharing and update prompts and the follow-us sheet. A
 * test pushes a route or calls the service, presses a widget, and then reads the outcome from the
 * navigation stack, the dialog requests recorded by the test dialog and the addresses that reached
 * the test channel. Answers are queued on the dialog before the step that asks for them. Opened
 * pages and many screen changes arrive on a later turn of the event loop, so those checks wait for
 * a condition. Settings, deployment values and static hooks live for the whole process, so tests
 * that change them put them back.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_ekranlari.h"
#include "arayuz/view/yardim/yardim_servis.h"
#include "arayuz/core/locale.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// The tests compare the pushed screen's object name with this same text, so the route and that
// name have to stay equal.
const QString yardimKurulumRota = QStringLiteral("KurulumEkran");

// Members are built in the order they are declared, so the settings environment exists before the
// screen environment and is destroyed after it.
class YardimEkranTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The channel is in place before the first screen opens, so whatever a screen sends
        // already has a receiver.
        kanal = TestKanalTasiyici::kur();
        kanal->adresAcmayiKabulEt();
        // The list of other applications leaves out the running one, so the tests need a definite
        // id here; with 1 the list has five cards.
        GenelAyar::inst().uygulamaId = 1;
        ekran.bosEkranAc();
        YardimEkranlari::kaydet(yardimKurulumRota);
        // A bare screen answers the chat route, so a test can tell that the chat was opened by the
        // current screen's name, without building the chat itself.
        ekran.nav.kaydet(YardimRota::mesaj, [] {
            auto* e = new EkranBase;
            e->setObjectName(QStringLiteral("sohbet"));
            return e;
        });
    }
    // The id belongs to a process-wide object, so a value left behind would reach the next test.
    void TearDown() override { GenelAyar::inst().uygulamaId = 0; }
    // The search covers all descendants and returns them in the order of the widget tree; the
    // tests index into the result, so the order of the cards matters.
    static QList<QWidget*> kartlar(QWidget* e) { return e->findChildren<QWidget*>(QStringLiteral("kart")); }
    // The key goes straight to the widget whether or not it has the focus. A disabled widget drops
    // it, which the test of the other applications uses.
    static void bas(QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }

    TestAyarOrtami ayar;
    EkranTestOrtami ekran;
    std::shared_ptr<TestKanalTasiyici> kanal;
};

} // namespace

TEST_F(YardimEkranTest, OnlyTheTeacherCardLeavesTheRoleChoice)
{
    const DilGenel& dil = DilGenel::inst();
    // The task ends only when the screen closes with a result. It is kept and awaited after the
    // last card, because waiting here would block while the first two choices leave the screen
    // open.
    auto sonuc = ekran.nav.pushBekle(yardimKurulumRota);
    auto* e = ekran.nav.mevcut();
    ASSERT_EQ(e->objectName(), "KurulumEkran");
    // The cards come as teacher, student, other, so index 0 is the one that closes the screen and
    // 1 and 2 are the ones that do not.
    const auto k = kartlar(e);
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(e->findChild<QLabel*>("baslik")->text(), dil.mesleginizNedir());

    // Student, then other: marked, still on the screen.
    for (int i : {1, 2}) {
        ekran.dialog->kabulEt();
        bas(k[i]);
        // The queue falling to zero shows that the dialog has taken its answer. The extra turn of
        // the event loop then lets the code after the dialog run before the screen is compared.
        ASSERT_TRUE(kosulGerceklesene([&] { return ekran.dialog->kalanCevap() == 0; }, 30000));
        QCoreApplication::processEvents();
        EXPECT_EQ(ekran.nav.mevcut(), e);
        EXPECT_TRUE(GenelAyar::inst().ayarServis().isHedefKitleDisindanKullanici());
    }
    ekran.dialog->kabulEt();
    bas(k[0]);
    const std::any r = QCoro::waitFor(sonuc);
    // The pointer form of the cast gives null for an empty or differently typed result, so the
    // test stops here instead of throwing in the cast by value below.
    ASSERT_TRUE(std::any_cast<bool>(&r));
    EXPECT_TRUE(std::any_cast<bool>(r));
    EXPECT_TRUE(GenelAyar::inst().ayarServis().isHedefKitleDisindanKullanici());  // nothing clears it

    // The same dialog for every card.
    const auto& istekler = ekran.dialog->istekler();
    // One request for each of the three presses: the teacher card asks as well, although it is the
    // only one that leaves.
    ASSERT_EQ(istekler.size(), 3u);
    for (const auto& i : istekler) {
        EXPECT_EQ(i.baslik, dil.uygulamaIle());
        EXPECT_EQ(i.mesaj, dil.morvenaAciklama() + "\n\n" + dil.ogretmenDegilsenizAppSilin());
    }
}

// The role choice has its back button; back leaves it without a result.
TEST_F(YardimEkranTest, TheRoleChoiceGoesBackWithoutAResult)
{
    auto sonuc = ekran.nav.pushBekle(yardimKurulumRota);
    auto* e = ekran.nav.mevcut();
    ASSERT_EQ(e->objectName(), "KurulumEkran");
    // A widget counts as visible only when its window is shown too, so without this the check on
    // the back button would fail however the screen is built.
    e->window()->show();
    QCoreApplication::processEvents();
    auto* geri = e->findChild<QToolButton*>("geriDugmesi");
    ASSERT_TRUE(geri);
    EXPECT_TRUE(geri->isVisible());
    EXPECT_EQ(geri->accessibleName(), DilGenel::inst().geri());
    geri->click();
    const std::any r = QCoro::waitFor(sonuc);
    // Back ends the awaited push with an empty value, which is how a caller tells it from the true
    // of the teacher card.
    EXPECT_FALSE(r.has_value());
    EXPECT_NE(ekran.nav.mevcut(), e);
    EXPECT_FALSE(GenelAyar::inst().ayarServis().isHedefKitleDisindanKullanici());
}

TEST_F(YardimEkranTest, OtherAppsListsTheFiveOthersWithTheirGooglePlayPages)
{
    // Store ids only where the deployment gives them: the others are greyed and say why.
    DagitimAyar::setDeger(dagitim::digerUygulamaAndroid(2), QStringLiteral("app.ornek.ruvasto"));
    // Only ids 2 and 7 get a store id. They are the first and the last of the five cards, so the
    // three between them have to be the greyed ones.
    DagitimAyar::setDeger(dagitim::digerUygulamaAndroid(7), QStringLiteral("app.ornek.brevlin"));
    auto* e = ekran.nav.push(YardimRota::digerUygulamalar);
    ASSERT_TRUE(e);
    const auto k = kartlar(e);
    ASSERT_EQ(k.size(), 5);
    QStringList adlar, yoklar;
    for (QWidget* w : k) {
        adlar << w->findChild<QLabel*>("ad")->text();
        // The note exists only on a card without a store id, so a null result here means that the
        // card can be used.
        if (auto* yok = w->findChild<QLabel*>("kurulumdaYok")) {
            yoklar << adlar.back();
            EXPECT_EQ(yok->text(), DilGenel::inst().buKurulumdaKullanilamiyor());
            EXPECT_FALSE(w->isEnabled());
        }
        // Greyed cards are pressed too. Five presses may lead to two addresses only, in the order
        // of the cards.
        bas(w);
    }
    EXPECT_EQ(adlar, (QStringList{"Ruvasto", "Quilora", "Quendal", "Vimoro", "Brevlin"}));
    EXPECT_EQ(yoklar, (QStringList{"Quilora", "Quendal", "Vimoro"}));
    // The addresses reach the channel after the key press has returned, so the count is awaited
    // before the contents are compared.
    ASSERT_TRUE(kosulGerceklesene([&] { return kanal->acilanAdresler().size() == 2; }, 30000));
    EXPECT_EQ(kanal->acilanAdresler(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=app.ornek.ruvasto",
                                                               "https://play.google.com/store/apps/details?id=app.ornek.brevlin"}));
    // Deployment values are static; without the reset the two store ids would still be set for
    // later tests.
    DagitimAyar::sifirla();

    // Another application never lists itself.
    GenelAyar::inst().uygulamaId = 3;
    for (const auto& u : DigerUygulamalarEkran::uygulamalar())
        EXPECT_NE(u.kimlik, 3);
}

TEST_F(YardimEkranTest, TheTermsScreenShowsItsTextAndLeavesForTheChat)
{
    // The cast gives null when the route builds another kind of screen, and the next line stops
    // the test in that case.
    auto* e = qobject_cast<HakkindaEkran*>(ekran.nav.push(YardimRota::hakkinda, HakkindaControllerArgument{"Koşullar metni"}));
    ASSERT_TRUE(e);
    // The text is taken from the argument after the push has returned, so the label is read only
    // once the controller holds it.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->metin() == "Koşullar metni"; }, 30000));
    EXPECT_EQ(e->findChild<QLabel*>("metin")->text(), "Koşullar metni");
    EXPECT_EQ(e->findChild<QLabel*>("baslik")->text(), DilGenel::inst().kullanimKosullari());
    e->findChild<QPushButton*>("mesajYazin")->click();
    EXPECT_EQ(ekran.nav.mevcut()->objectName(), YardimRota::mesaj);
    // The terms screen gives way to the chat instead of staying beneath it: the empty screen and
    // the chat make 2, while a chat stacked on top of the terms would make 3.
    EXPECT_EQ(ekran.nav.derinlik(), 2);

    // A wrong argument closes the screen silently.
    auto* yanlis = ekran.nav.push(YardimRota::hakkinda, QStringLiteral("metin"));
    // A plain string is not the argument type the screen expects. The push still returns a screen,
    // which then leaves by itself; from here on the pointer is only compared, never followed.
    ASSERT_TRUE(yanlis);
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran.nav.mevcut() != yanlis; }, 30000));
    EXPECT_TRUE(ekran.bildirimler.empty());

    // The about section's terms entry opens it with the section's text, even "UNDEFINED".
    HakkindaSolMenuWidget bolum(QStringLiteral("UNDEFINED"));
    SolMenuSatiri* kosullar = nullptr;
    for (SolMenuSatiri* s : bolum.satirlar())
        if (s->metin() == DilGenel::inst().kullanimKosullari())
            kosullar = s;
    // The row is found by its translated text, so a missing terms entry stops the test here and
    // not at a null pointer.
    ASSERT_TRUE(kosullar);
    kosullar->tikla();
    auto* acilan = qobject_cast<HakkindaEkran*>(ekran.nav.mevcut());
    ASSERT_TRUE(acilan);
    ASSERT_TRUE(kosulGerceklesene([&] { return acilan->c()->metin() == "UNDEFINED"; }, 30000));
}

// Return does on the about section what Space does: its title row opens and closes it, an entry
// opens its screen.
TEST_F(YardimEkranTest, TheAboutSectionTakesReturnAsSpace)
{
    QWidget pencere;
    // The window becomes the parent and deletes the section together with itself, so the raw
    // pointer needs no cleanup.
    auto* bolum = new HakkindaSolMenuWidget(QStringLiteral("UNDEFINED"), &pencere);
    new QVBoxLayout(&pencere);
    pencere.layout()->addWidget(bolum);
    pencere.show();
    pencere.activateWindow();
    // Keyboard focus is only given inside an active window, and the loop below sends its keys to
    // whichever widget has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    SolMenuSatiri* baslik = bolum->baslikSatiri();
    baslik->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(baslik->hasFocus());
    // Each key has to flip the state. Three flips end open only if the section started closed:
    // open after Return, closed after Space, open after Enter. The assertion after the loop
    // depends on that odd number.
    for (int tus : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        const bool once = bolum->acik();
        // The key goes to the focused widget and not to the title row by name, so a toggle that
        // lost the focus would make the next round fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus));
        EXPECT_NE(bolum->acik(), once) << tus;
    }
    ASSERT_TRUE(bolum->acik());
    SolMenuSatiri* kosullar = nullptr;
    for (SolMenuSatiri* s : bolum->satirlar())
        if (s->metin() == DilGenel::inst().kullanimKosullari())
            kosullar = s;
    ASSERT_TRUE(kosullar);
    kosullar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(kosullar, Qt::Key_Return);
    // The entry opens its screen on a later turn, so the type of the current screen is polled.
    EXPECT_TRUE(kosulGerceklesene([&] { return qobject_cast<HakkindaEkran*>(ekran.nav.mevcut()) != nullptr; }, 30000));
}

// --- help service ---

namespace {
// Adds what the prompts depend on besides the settings: a fixed clock, a Turkish locale and a
// service that has not asked anything in this run.
class YardimServisTest : public YardimEkranTest {
protected:
    void SetUp() override
    {
        // The base comes first because the service works with the dialog, the routes and the
        // channel that it sets up.
        YardimEkranTest::SetUp();
        YardimServis::inst()._sifirla();
        GenelAyar::inst().sistemLocale = Locale("tr", "", "TR");
        ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(simdi, Qt::UTC); });
    }
    // Undone in the opposite direction: first the clock, the locale and the service state added
    // here, then the base.
    void TearDown() override
    {
        ZamanHelper::setSaat({});
        GenelAyar::inst().sistemLocale.reset();
        YardimServis::inst()._sifirla();
        YardimEkranTest::TearDown();
    }
    AyarServis& a() { return GenelAyar::inst().ayarServis(); }
    // The present moment for the tests, in seconds since the epoch. Ages in the table are
    // subtracted from it, so an installation a week old is stored as 1800000000 - 604800 =
    // 1799395200.
    static constexpr int64_t simdi = 1'800'000'000;
};
}

// Each row describes a state of the settings and the single question that has to follow from it,
// with both sides of each time limit next to each other.
TEST_F(YardimServisTest, ThePromptsOfTheFirstWeekAskOneThingPerRun)
{
    enum Soru { yok, puanlama, paylas, diger };
    // An age of -1 means that the setter is not called at all, which differs from an age of 0, a
    // time equal to now.
    struct D {
        const char* ad;
        bool turkce;
        bool disinda;
        int64_t kurulumYasi;   // -1: never set
        int puan;              // stars given
        int64_t puanYasi;      // -1: never rated
        bool paylasildi;
        bool digerSoruldu;
        Soru beklenen;
    };
    // The limits are inclusive: 604800 is 7 days of 86400 seconds and still asks, one second more
    // does not. 7776000 is 90 days: three stars given exactly that long ago lead on to sharing,
    // one second later the rating is asked again. Five stars are not asked again even after
    // 9000000 seconds.
    const D durumlar[] = {
        {"not Turkish", false, false, 100, 0, -1, false, false, yok},
        {"outside the audience", true, true, 100, 0, -1, false, false, yok},
        {"no installation time", true, false, -1, 0, -1, false, false, yok},
        {"exactly a week", true, false, 604800, 0, -1, false, false, puanlama},
        {"a second more", true, false, 604801, 0, -1, false, false, yok},
        {"5 stars long ago: share", true, false, 100, 5, 9'000'000, false, false, paylas},
        {"3 stars exactly three months ago: share", true, false, 100, 3, 7'776'000, false, false, paylas},
        {"3 stars a second more: rating", true, false, 100, 3, 7'776'001, false, false, puanlama},
        {"shared: other apps", true, false, 100, 5, 10, true, false, diger},
        {"both asked: the language step only", true, false, 100, 5, 10, true, true, yok},
    };
    for (const D& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The service asks once per run and remembers it, so without this each row after the first
        // question would show nothing.
        YardimServis::inst()._sifirla();
        ekran.yeniDialog();
        // Every setting back to a new installation's.
        for (int id : {14, 15, 17, 26, 28, 29, 31})
            a().setDeger(id, 0, AyarServis::genelGrup);
        // Both language and country change together, so the row that is not Turkish runs as
        // English in the US.
        GenelAyar::inst().sistemLocale = Locale(d.turkce ? "tr" : "en", "", d.turkce ? "TR" : "US");
        if (d.disinda)
            a().setIsHedefKitleDisindanKullanici();
        if (d.kurulumYasi >= 0)
            a().setKurulumTarihi(simdi - d.kurulumYasi);
        // The stars and their time are stored as a pair; a row without a rating sets neither, just
        // as before the first question.
        if (d.puanYasi >= 0) {
            a().setUygulamayaVerilenPuan(d.puan);
            a().setUygulamaPuanlamaUtc(simdi - d.puanYasi);
        }
        if (d.paylasildi)
            a().setUygulamaPaylasimSoruldu();
        if (d.digerSoruldu)
            a().setIsDigerUygulamalariInceleSoruldu();
        auto t = YardimServis::inst().oneriVeTalepleriSor();
        QCoro::waitFor(t);
        const auto& istekler = ekran.dialog->istekler();
        ASSERT_LE(istekler.size(), 1u);
        // The kind of question is read from its traces: the rating is the one with its own
        // content, the other two are known by their flag having been set during the call. A flag
        // that the row had already set proves nothing, hence the negated conditions; in the row
        // that was already shared, the share branch is skipped and the other applications are
        // recognised.
        Soru soru = yok;
        if (!istekler.empty())
            soru = istekler[0].detay ? puanlama : (!d.paylasildi && a().uygulamaPaylasimSoruldu()) ? paylas
                 : (!d.digerSoruldu && a().isDigerUygulamalariInceleSoruldu())                    ? diger
                                                                                                   : yok;
        EXPECT_EQ(int(soru), int(d.beklenen));
        EXPECT_EQ(istekler.size(), d.beklenen == yok ? 0u : 1u);
        // Once the other applications have been asked, the call moves on to the language step,
        // which leaves its flag but no dialog request in these rows.
        if (d.digerSoruldu) {
            EXPECT_TRUE(a().isDilDosyasiDuzenlemeSoruldu());
        }
        // A second call in the same run shows nothing.
        auto ikinci = YardimServis::inst().oneriVeTalepleriSor();
        QCoro::waitFor(ikinci);
        EXPECT_EQ(ekran.dialog->istekler().size(), istekler.size());
    }
}

TEST_F(YardimServisTest, RatingStoresTheStarsAndLowOnesOpenTheChat)
{
    const DilGenel& dil = DilGenel::inst();
    // A tap outside: only the shown time is written.
    ekran.dialog->reddet();
    auto t = YardimServis::inst()._puanlamaDialogGoster();
    QCoro::waitFor(t);
    EXPECT_EQ(a().uygulamaPuanlamaUtc(), 0);
    EXPECT_EQ(ekran.dialog->istekler().size(), 1u);

    // Three stars chosen in the dialog: the chat with the information dialog.
    ekran.yeniDialog();
    // Plays the user inside the rating dialog: it builds the dialog's own content and sets three
    // stars on it. The temporary parent destroys that widget when the function returns, so the
    // choice has to reach the service while the function runs.
    ekran.dialog->cevapUret([](const DialogIstek& i) {
        QWidget kap;
        auto* y = qobject_cast<PuanlamaWidget*>(i.detay(&kap));
        y->setPuan(3);
        return DialogCevap{true, {}, {}, false, {}, {}};
    });
    // This second answer is for the information dialog, which follows the low rating once the chat
    // is open.
    ekran.dialog->kabulEt();
    auto u = YardimServis::inst()._puanlamaDialogGoster();
    QCoro::waitFor(u);
    EXPECT_EQ(a().uygulamayaVerilenPuan(), 3);
    EXPECT_EQ(a().uygulamaPuanlamaUtc(), simdi);
    EXPECT_EQ(ekran.nav.mevcut()->objectName(), YardimRota::mesaj);
    // The first request is the rating and the second the information, so index 1 is the one whose
    // text is checked.
    ASSERT_EQ(ekran.dialog->istekler().size(), 2u);
    EXPECT_EQ(ekran.dialog->istekler()[1].baslik, dil.yardim());
    EXPECT_EQ(ekran.dialog->istekler()[1].mesaj, dil.sorunlariBizeBildirin() + ". \n\n" + dil.ekranAlintisiMasaustuAciklama());
    // Leaves the chat, so that the depth noted for the next case is that of the screen below it.
    ekran.nav.pop();

    // Five stars, then cancel: stored, nothing opens.
    ekran.yeniDialog();
    ekran.dialog->olumsuzBas();
    const int derinlik = ekran.nav.derinlik();
    auto b = YardimServis::inst().puanVerildi(5);
    // The result tells whether the user agreed to go on; the stars are kept in either case.
    EXPECT_FALSE(QCoro::waitFor(b));
    EXPECT_EQ(a().uygulamayaVerilenPuan(), 5);
    EXPECT_EQ(ekran.nav.derinlik(), derinlik);
    // The question has to be answered with one of its buttons and cannot be dismissed by a tap
    // beside it.
    EXPECT_FALSE(ekran.dialog->istekler()[0].iptalEdilebilir);
    // A yes on the desktop has no store to open.
    ekran.dialog->kabulEt();
    auto e = YardimServis::inst().puanVerildi(5);
    // Agreement gives true even though no address follows, so the result says nothing about a page
    // having been opened.
    EXPECT_TRUE(QCoro::waitFor(e));
    EXPECT_TRUE(kanal->acilanAdresler().empty());
}

TEST_F(YardimServisTest, VersionsShareTextAndTheSilentDesktopCheck)
{
    // Each row is the installed version, the offered one and whether to update. An older offer is
    // refused, and 6.1 against 6.1.0 is no update, so a missing last part does not make a version
    // older.
    const std::tuple<const char*, const char*, bool> surumler[] = {
        {"6.1.8", "6.1.9", true}, {"6.1.8", "6.10.0", true}, {"6.2.0", "6.1.9", false}, {"6.1", "6.1.0", false},
        {"6.1.8", "6.1.8", false},
    };
    // Inside the loop the name a is the installed version and hides the fixture's accessor of the
    // same name.
    for (const auto& [a, b, beklenen] : surumler)
        EXPECT_EQ(AppCheckerResult::_shouldUpdate(a, b), beklenen) << a << " " << b;
    // The update line is computed from the two versions, 6.1.8 below 6.2.0, and stays true
    // although an error text is set.
    AppCheckerResult r{"6.1.8", QStringLiteral("6.2.0"), "https://x", "yok"};
    EXPECT_EQ(r.toString(), "Current Version: 6.1.8\nNew Version: 6.2.0\nApp URL: https://x\ncan update: true\nerror: yok");

    GenelAyar& g = GenelAyar::inst();
    // Both store ids are kept first, because the text is composed from process-wide settings that
    // other tests read as well.
    const auto android = g.androidPaketAdi;
    const auto ios = g.iosMagazaYolu;
    g.androidPaketAdi = QStringLiteral("app.morvena");
    g.iosMagazaYolu = QStringLiteral("morvena/id123");
    EXPECT_EQ(YardimServis::paylasimMetni(),
              "\n\nAndroid\nhttps://play.google.com/store/apps/details?id=app.morvena\n\nIos\nhttps://apps.apple.com/us/app/morvena/id123");
    g.androidPaketAdi = android;
    g.iosMagazaYolu = ios;

    auto c = AppVersionChecker::checkUpdate();
    // An unsupported platform comes back as a result with a message and no new version, not as an
    // exception, so a caller has to look at the fields.
    const AppCheckerResult masaustu = QCoro::waitFor(c);
    EXPECT_FALSE(masaustu.newVersion);
    EXPECT_FALSE(masaustu.canUpdate());
    EXPECT_EQ(masaustu.appUrl, "");
    EXPECT_EQ(masaustu.errorMessage, "The target platform \"windows\" is not yet supported by this package.");

    auto t = YardimServis::inst().guncellemeKontrol();
    QCoro::waitFor(t);
    EXPECT_TRUE(ekran.dialog->istekler().empty());
    // The time of the last update dialog stays 0, since the check on the desktop ended without
    // showing one.
    EXPECT_EQ(a().guncellemeDialogSonUtc(), 0);
}

TEST_F(YardimEkranTest, FollowUsListsTheSetNetworksInOrderAndClosesTheSheetBeforeThePage)
{
    // This is a reference to the table itself, so the edits below change what the sheet offers.
    // The copy taken next is what restores it.
    auto& adresler = BiziTakipEdinWidget::adresler();
    const auto eski = adresler;
    std::vector<QString> etiketler;
    // The loop collects the labels in table order and at the same time leaves an address with just
    // two of the six networks.
    for (auto& [etiket, adres] : adresler) {
        etiketler.push_back(etiket);
        adres = etiket == "Tiktok" ? QStringLiteral("https://tiktok.example/m") : etiket == "Youtube" ? QStringLiteral("https://video.example/m") : QString();
    }
    EXPECT_EQ(etiketler, (std::vector<QString>{"Youtube", "Instagram", "Telegram", "Facebook", "Twitter", "Tiktok"}));
    DagitimAyar::setDeger(dagitim::destekEposta, QStringLiteral("destek@ornek.test"));

    bool kapandi = false;
    // The overlay takes the place of an open sheet; its callback records that it was told to
    // close.
    const int overlay = ekran.nav.overlayEkle([&] { kapandi = true; });
    // The index counts the rows on offer, not the table: networks without an address are skipped,
    // so E-Mail is 0, Youtube 1 and Tiktok 2.
    ekran.dialog->kabulEt({}, {2});  // Tiktok
    auto t = BiziTakipEdinWidget::dialog();
    QCoro::waitFor(t);
    // The callback refers to a local variable, so the overlay must not outlive this test.
    ekran.nav.overlayKaldir(overlay);
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].baslik, DilGenel::inst().biziTakipEdin());
    EXPECT_EQ(ekran.dialog->istekler()[0].secenekler, (QStringList{"E-Mail", "Youtube", "Tiktok"}));
    // The sheet is gone, the page not yet opened.
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(kanal->acilanAdresler().empty());
    // The page is requested only on a later turn of the event loop, after the task has ended and
    // the sheet has closed.
    EXPECT_TRUE(kosulGerceklesene([&] { return kanal->acilanAdresler() == std::vector<std::string>{"https://tiktok.example/m"}; }, 30000));
    adresler = eski;

    // Without the deployment's support address there is no e-mail row.
    DagitimAyar::sifirla();
    ekran.dialog->reddet();
    auto u = BiziTakipEdinWidget::dialog();
    QCoro::waitFor(u);
    // The same dialog is still in use, so its list goes on growing and the second sheet is at
    // index 1.
    ASSERT_EQ(ekran.dialog->istekler().size(), 2u);
    EXPECT_EQ(ekran.dialog->istekler()[1].secenekler, QStringList{});
}

TEST_F(YardimEkranTest, TheAboutSectionShowsTheHelpSiteAndVideosOnlyWhenGiven)
{
    GenelAyar& g = GenelAyar::inst();
    const auto yardim = g.yardimAdresi, video = g.videoListesiAdresi;
    // Builds a new section on each call, so the rows reflect the addresses set just before it.
    const auto satirMetinleri = [] {
        // The braces matter: with round brackets this would declare a function instead of a
        // widget.
        HakkindaSolMenuWidget bolum{QString()};
        QStringList m;
        for (SolMenuSatiri* s : bolum.satirlar())
            m << s->metin();
        return m;
    };
    const DilGenel& dil = DilGenel::inst();
    g.yardimAdresi = QString();
    g.videoListesiAdresi = QString();
    EXPECT_EQ(satirMetinleri(), QStringList{dil.yenilikler()});
    g.yardimAdresi = QStringLiteral("https://yardim.example/");
    g.videoListesiAdresi = QStringLiteral("https://video.example/liste");
    EXPECT_EQ(satirMetinleri(), (QStringList{dil.yenilikler(), dil.belgeleriOkuyun(), dil.videolariIzleyin()}));
    HakkindaSolMenuWidget bolum{QString()};
    // With both addresses given the rows are news, documents and videos, so index 2 is the video
    // list.
    bolum.satirlar()[2]->tikla();
    EXPECT_TRUE(kosulGerceklesene([&] { return kanal->acilanAdresler() == std::vector<std::string>{"https://video.example/liste"}; }, 30000));
    g.yardimAdresi = yardim;
    g.videoListesiAdresi = video;
}

TEST_F(YardimServisTest, SharingTheAppWithoutAStoreIdSaysItIsNotAvailable)
{
    GenelAyar& g = GenelAyar::inst();
    const auto android = g.androidPaketAdi;
    const auto ios = g.iosMagazaYolu;
    const QString ad = DilGenel::inst().uygulamayiPaylas();
    const QString yok = DilGenel::inst().buKurulumdaKullanilamiyor();
    // Counts the messages on the share channel only. The channel keeps them across the rows of the
    // table, so the test compares the count before and after a tap.
    const auto paylasimlar = [this] {
        return std::count_if(kanal->mesajlar().begin(), kanal->mesajlar().end(),
                             [](const TestKanalTasiyici::Mesaj& m) { return m.kanal == KanalAdlari::paylas; });
    };
    // A store id that is not set and one that is set but empty have to behave the same, so both
    // forms have a row.
    struct D {
        const char* ad;
        std::optional<QString> android, ios;
        bool paylasilir;
    } const durumlar[] = {
        {"no store id", std::nullopt, std::nullopt, false},
        {"empty store ids", QString(), QString(), false},
        {"an Android id", QStringLiteral("app.morvena"), std::nullopt, true},
        {"an iOS id", std::nullopt, QStringLiteral("morvena/id123"), true},
    };
    // The entry does not know the service; it calls this static hook, which is linked to the
    // service here as a running application needs it.
    UygulamayiPaylasWidget::paylasimEylemi = [] { return YardimServis::inst().uygulamayiPaylas(); };
    for (const D& d : durumlar) {
        SCOPED_TRACE(d.ad);
        g.androidPaketAdi = d.android;
        g.iosMagazaYolu = d.ios;
        ekran.bildirimler.clear();
        const auto once = paylasimlar();
        // Built after the ids are set, since the second line of the entry depends on them.
        UygulamayiPaylasWidget satir;
        // The entry keeps its name; the second line tells it is not available here.
        EXPECT_EQ(satir.metin(), ad);
        EXPECT_EQ(satir.altMetin(), d.paylasilir ? QString() : yok);
        satir.tikla();
        // Either way the tap ends in one of the two: the share sheet or the note.
        EXPECT_TRUE(kosulGerceklesene([&] { return paylasimlar() > once || ekran.metinler().contains(yok); }, 30000));
        // Together with the next line this demands exactly one outcome: a share message or the
        // note, never both.
        EXPECT_EQ(paylasimlar() > once, d.paylasilir);
        EXPECT_EQ(ekran.metinler().contains(yok), !d.paylasilir);
        // The service itself composes nothing without a page to share.
        ekran.bildirimler.clear();
        QCoro::waitFor(YardimServis::inst().uygulamayiPaylas());
        EXPECT_EQ(ekran.metinler().contains(yok), !d.paylasilir);
    }
    // The hook is static and would otherwise stay linked for the tests that follow.
    UygulamayiPaylasWidget::paylasimEylemi = nullptr;
    g.androidPaketAdi = android;
    g.iosMagazaYolu = ios;
}
