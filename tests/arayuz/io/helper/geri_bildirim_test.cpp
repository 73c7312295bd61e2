/*
 * These tests cover the feedback given to the user: sounds, notice bars, speech, local
 * notifications with their permission steps, and usage events. A test transport answers the
 * platform channels and records each message, so the tests read what was asked of the platform and
 * need no real device. A scripted dialog server stands in for the user's answers. The notice
 * queue, the chosen speech language, the preferences and the transport are shared by the process,
 * so each setup has a matching teardown that puts them back. Failures are checked through the
 * notice shown or through the last log record.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/firebase_helper.h"
#include "arayuz/io/helper/konusma_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/helper/yerel_bildirim_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"

#include "destek/qt_yazdir.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {
// The channel must be installed before a test triggers a sound, because calinanlar reads the
// messages it recorded.
class GeriBildirimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Turkish texts are loaded first, since the tests compare titles such as "Uyarı" and
        // "Hata".
        auto g = DilGenel::inst().diliYukleEtiket(QStringLiteral("tr"), false);
        QCoro::waitFor(g);
        kanal = TestKanalTasiyici::kur();
        // A null answer counts as success. A method without an answer fails, which some tests use
        // on purpose.
        kanal->cevapla(KanalAdlari::ses, "cal", [](const ordered_json&) { return nullptr; });
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        BildirimKuyrugu::inst().temizle();
        // A short display time lets the tests wait for several bars in a row. TearDown sets 3000
        // again.
        BildirimKuyrugu::inst().setSureMs(40);
    }
    // All of this state outlives the fixture. A leftover speech language, for example, would
    // decide the next speech test, because the language is chosen only once.
    void TearDown() override
    {
        BildirimKuyrugu::inst().temizle();
        BildirimKuyrugu::inst().setSureMs(3000);
        DialogSunucu::setAktif(nullptr);
        TercihBaglantisi::set({}, {});
        KonusmaHelper::sifirla();
        YerelBildirimHelper::sifirla();
        PlatformKanal::setTasiyici(nullptr);
    }
    // The asset files asked of the audio channel, by name.
    QStringList calinanlar() const
    {
        QStringList s;
        for (const auto& m : kanal->mesajlar())
            if (m.kanal == KanalAdlari::ses && m.metot == "cal")
                s << QString::fromStdString(m.argumanlar["yol"].get<std::string>()).section('/', -1);
        return s;
    }
    // The value 1 switches the sounds off.
    void sesKapat() { GenelAyar::inst().ayarServis().setSesliBildirim(1); }

    // Declared first, so the settings environment is destroyed after the channel and the dialog
    // server.
    TestAyarOrtami ortam;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::shared_ptr<SenaryoDialogSunucu> sunucu;
};
}

TEST_F(GeriBildirimTest, SesAyariVeAcikBayrak)
{
    SesHelper::uyari();
    SesHelper::silindi();
    EXPECT_EQ(calinanlar(), (QStringList{"uyari.wav", "silindi.wav"}));
    sesKapat();
    SesHelper::uyari();
    SesHelper::ekranAlintisi();
    EXPECT_EQ(calinanlar().size(), 2) << "nothing plays with sounds off";
    // The true makes the cue play although the setting is off.
    auto g = SesHelper::cal(SesHelper::tamamlandiSesi, true);
    QCoro::waitFor(g);
    EXPECT_EQ(calinanlar().last(), "tamamlandi.wav");
    // A cue without a file, and one outside the assets, play nothing.
    auto yok = SesHelper::cal(QStringLiteral("assets/_standart/ses/yok.mp3"), true);
    QCoro::waitFor(yok);
    // The path starts with the asset folder but climbs out of it with "..", so looking at the
    // prefix alone would not be enough.
    auto disari = SesHelper::cal(QStringLiteral("assets/../../etc/passwd"), true);
    QCoro::waitFor(disari);
    // Two cues played with sounds on and one was forced; the two bad paths added nothing.
    EXPECT_EQ(calinanlar().size(), 3);
    EXPECT_TRUE(SesHelper::varlikDosyasi(SesHelper::kameraSesi).has_value());
}

TEST_F(GeriBildirimTest, DortTurunMetniRengiVeSesi)
{
    // The call is a plain function pointer. The success notice takes a second argument for the
    // sound, so its row wraps it in a lambda without captures, which converts to this type.
    struct Durum { void (*cagri)(const QString&); const char* baslik; QRgb renk; Bildirim::Ikon ikon; const char* ses; };
    const Durum durumlar[] = {
        {&Bildirim::uyari, "Uyarı", 0x9CF09919, Bildirim::Ikon::uyari, "uyari.wav"},
        {&Bildirim::hata, "Hata", 0x9CE53535, Bildirim::Ikon::hata, "uyari.wav"},
        {[](const QString& m) { Bildirim::olumlu(m); }, "Başarılı", 0x9C4CAF50, Bildirim::Ikon::olumlu, "olumlu.wav"},
        {&Bildirim::bilgi, "Bilgi", 0x9CB4DCEC, Bildirim::Ikon::bilgi, "olumlu.wav"},
    };
    for (const auto& d : durumlar) {
        // Without this the previous row's notice would still be on screen and the new one would
        // wait in the queue.
        BildirimKuyrugu::inst().temizle();
        // The list grows over the rows, so the size is taken before the call to prove that exactly
        // one sound was added.
        const qsizetype once = calinanlar().size();
        d.cagri(QStringLiteral("mesaj"));
        const auto& g = BildirimKuyrugu::inst().gosterilen();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->baslik, QString::fromUtf8(d.baslik));
        EXPECT_EQ(g->renk.rgba(), d.renk);
        EXPECT_EQ(g->renk.alpha(), 0x9C);
        EXPECT_EQ(g->ikon, d.ikon);
        EXPECT_EQ(g->mesaj, "mesaj");
        ASSERT_EQ(calinanlar().size(), once + 1) << d.baslik;
        EXPECT_EQ(calinanlar().last(), d.ses);
    }
}

TEST_F(GeriBildirimTest, BildirimlerSirayaGirerSesleriyle)
{
    // The bar is looked up below as a child of this window, so the window has to be shown before
    // the first notice.
    QWidget pencere;
    pencere.resize(600, 400);
    pencere.show();
    QStringList gosterilenler;
    // The lambda writes to a local list, so it is disconnected at the end of the test; a later
    // notice would otherwise reach a list that is gone.
    auto baglanti = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                     [&](const BildirimIstek& i) { gosterilenler << i.mesaj; });
    Bildirim::uyari("bir");
    Bildirim::uyari("iki");
    Bildirim::uyari("üç");
    // The first notice is shown inside the call itself, without the event loop. The other two wait
    // until it closes.
    EXPECT_EQ(gosterilenler, QStringList{"bir"});
    EXPECT_EQ(BildirimKuyrugu::inst().bekleyenSayisi(), 2u);
    EXPECT_EQ(calinanlar().size(), 1) << "each sound plays with its own bar";
    EXPECT_NE(pencere.findChild<QWidget*>("bildirimCubugu"), nullptr);
    // The 30 seconds are only an upper limit for slow machines; the wait ends as soon as the third
    // notice appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gosterilenler.size() == 3; }, 30000));
    EXPECT_EQ(gosterilenler, (QStringList{"bir", "iki", "üç"}));
    EXPECT_EQ(calinanlar(), (QStringList{"uyari.wav", "uyari.wav", "uyari.wav"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !BildirimKuyrugu::inst().gosterilen(); }, 30000));
    QObject::disconnect(baglanti);
}

TEST_F(GeriBildirimTest, SessizOlumluVeKapaliSes)
{
    // The false turns off the sound alone; the bar still appears in its usual colour.
    Bildirim::olumlu("kaydedildi", false);
    ASSERT_TRUE(BildirimKuyrugu::inst().gosterilen());
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->renk.rgba(), 0x9C4CAF50u);
    EXPECT_TRUE(calinanlar().isEmpty());
    BildirimKuyrugu::inst().temizle();
    sesKapat();
    Bildirim::uyari("a");
    Bildirim::hata("b");
    // Waiting until the queue is empty lets the second notice have its turn too, so its silence is
    // checked as well.
    EXPECT_TRUE(QTest::qWaitFor([] { return !BildirimKuyrugu::inst().gosterilen(); }, 30000));
    EXPECT_TRUE(calinanlar().isEmpty());
}

TEST_F(GeriBildirimTest, KonusmaKucukHarfleVeBirKezSecilenDille)
{
    GenelAyar::inst().sistemLocale = Locale("tr");
    // The language list carries regions. The locale "tr" has to match "tr_TR", and the plain "tr"
    // is what gets sent.
    kanal->cevapla(KanalAdlari::konusma, "diller", [](const ordered_json&) { return ordered_json{"en_US", "tr_TR"}; });
    kanal->cevapla(KanalAdlari::konusma, "konus", [](const ordered_json&) { return nullptr; });
    auto g = KonusmaHelper::seslendir(QStringLiteral("KİTAPÇIK A, 12 SORU"));
    QCoro::waitFor(g);
    // The locale changes between the two calls to show that the first choice stays.
    GenelAyar::inst().sistemLocale = Locale("en");
    auto g2 = KonusmaHelper::seslendir(QStringLiteral("İKİNCİ"));
    QCoro::waitFor(g2);
    std::vector<ordered_json> konusmalar;
    int dilSorusu = 0;
    for (const auto& m : kanal->mesajlar()) {
        if (m.kanal != KanalAdlari::konusma)
            continue;
        if (m.metot == "konus")
            konusmalar.push_back(m.argumanlar);
        else if (m.metot == "diller")
            ++dilSorusu;
    }
    // The languages are asked for once, although two texts are spoken.
    EXPECT_EQ(dilSorusu, 1);
    ASSERT_EQ(konusmalar.size(), 2u);
    EXPECT_EQ(QString::fromStdString(konusmalar[0]["metin"]), QStringLiteral("kİtapçik a, 12 soru").toLower());
    EXPECT_EQ(konusmalar[0]["dil"], "tr");
    EXPECT_EQ(konusmalar[1]["dil"], "tr") << "the language is chosen once per process";
}

TEST_F(GeriBildirimTest, KonusmaHatasiGosterilirVeLoglanir)
{
    kanal->cevapla(KanalAdlari::konusma, "diller", [](const ordered_json&) { return ordered_json{"de_DE"}; });
    auto g = KonusmaHelper::seslendir(QStringLiteral("Merhaba"));  // "konus" has no answer: it fails
    // The wait doesn't throw, because the failure is handled inside seslendir and ends in a notice
    // and a log record.
    QCoro::waitFor(g);
    EXPECT_EQ(KonusmaHelper::secilenDil(), QString()) << "an unavailable language leaves the engine's default";
    ASSERT_TRUE(BildirimKuyrugu::inst().gosterilen());
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->baslik, "Hata");
    const auto kayitlar = GenelHiveServis::_log().values();
    ASSERT_FALSE(kayitlar.empty());
    EXPECT_EQ(kayitlar.back()->konum, "KonusmaHelper->seslendir");
}

TEST_F(GeriBildirimTest, YerelBildirimKanalKimlikleri)
{
    EXPECT_EQ(YerelBildirimHelper::kanalId("izin"), 3);
    EXPECT_EQ(YerelBildirimHelper::kanalId("drive_yedekleme"), 4);
    // Asking for another name in between must not change the number given before.
    EXPECT_EQ(YerelBildirimHelper::kanalId("izin"), 3);
    // Without a local-notification service (the desktop) showing fails.
    auto g = YerelBildirimHelper::goster("b", "izin", "m");
    bool hata = false;
    // The coroutine reaches g and hata through the captures of the lambda, so the lambda is kept
    // in a named variable that lives until the wait is over. A temporary one would be gone as soon
    // as the coroutine suspended.
    auto sar = [&]() -> QCoro::Task<void> {
        try {
            // The error stored in the task is thrown again here, where the catch turns it into the
            // flag.
            co_await g;
        } catch (const std::exception&) {
            hata = true;
        }
    };
    auto t = sar();
    QCoro::waitFor(t);
    EXPECT_TRUE(hata);
}

namespace {
// One row is one run of the permission check: the answers it meets on the way and the dialog,
// notification and stored preference expected from it.
struct IzinDurumu {
    const char* ad;
    std::vector<std::string> durumlar;  // the answers of "kontrol", in order
    bool dialogGoster;
    bool sormaKayitli;
    int dialogCevabi;                   // -1 none scripted, 0 refuse, 1 accept
    size_t beklenenDialog;
    // Whether the check ends by trying to show the help notification.
    bool beklenenBildirim;
    bool beklenenSormaKaydi;
};
}

TEST_F(GeriBildirimTest, IzinKontroluAdimlari)
{
    // With a permanent refusal, accepting the dialog stores "don't ask again" and ends the check
    // without a notification. Cancelling stores nothing and goes on to the notification. A plain
    // refusal opens the dialog only when dialogGoster is set, and a grant on the second look ends
    // the check quietly.
    const IzinDurumu durumlar[] = {
        {"verilmis", {"verildi"}, false, false, -1, 0, false, false},
        {"kalici ret, sorma kayitli", {"kaliciReddedildi"}, false, true, -1, 0, false, true},
        {"kalici ret, bir daha gosterme", {"kaliciReddedildi"}, false, false, 1, 1, false, true},
        {"kalici ret, iptal", {"kaliciReddedildi", "kaliciReddedildi", "kaliciReddedildi"}, false, false, 0, 1, true, false},
        {"ret, dialogsuz", {"reddedildi", "reddedildi", "reddedildi"}, false, false, -1, 0, true, false},
        {"ret, dialoglu", {"reddedildi", "reddedildi", "reddedildi"}, true, false, 0, 1, true, false},
        {"ikinci bakista verilmis", {"reddedildi", "verildi"}, false, false, -1, 0, false, false},
    };
    for (const auto& d : durumlar) {
        // Each row gets a new channel, a new dialog server and empty preferences. A "don't ask
        // again" stored by one row would otherwise silence the dialog of the next.
        kanal = TestKanalTasiyici::kur();
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        TercihBaglantisi::set({}, {});
        if (d.sormaKayitli)
            TercihBaglantisi::yaz(YerelBildirimHelper::izinSormaTercihi, true);
        if (d.dialogCevabi == 1)
            sunucu->kabulEt();
        else if (d.dialogCevabi == 0)
            sunucu->reddet();
        // The handler stays in the channel after this statement, so it shares ownership of the
        // counter and holds its own copy of the answers.
        auto sira = std::make_shared<size_t>(0);
        auto liste = d.durumlar;
        kanal->cevapla(KanalAdlari::izinler, "kontrol", [sira, liste](const ordered_json&) {
            // Past the end the last answer repeats: with "reddedildi" and "verildi" the first call
            // gets the refusal, and the second and all later ones the grant.
            const std::string s = liste[std::min(*sira, liste.size() - 1)];
            ++*sira;
            return ordered_json{{"durum", s}};
        });
        // The handler below sets this by reference, so it has to be declared before the handler
        // and live until the wait is over.
        bool bildirimDenendi = false;
        kanal->cevapla(YerelBildirimHelper::kanal, "baslat", [&](const ordered_json&) { return nullptr; });
        kanal->cevapla(YerelBildirimHelper::kanal, "goster", [&](const ordered_json& a) {
            // The flag records the attempt on the channel, not that something became visible.
            bildirimDenendi = true;
            EXPECT_EQ(a["kanalId"], "izin");
            EXPECT_EQ(QString::fromStdString(a["baslik"]), DilGenel::inst().yardim());
            return nullptr;
        });
        auto g = YerelBildirimHelper::izinKontrol(d.dialogGoster);
        QCoro::waitFor(g);
        EXPECT_EQ(sunucu->istekler().size(), d.beklenenDialog) << d.ad;
        // Rows without a dialog have no request to index.
        if (!sunucu->istekler().empty()) {
            EXPECT_EQ(sunucu->istekler()[0].baslik, DilGenel::inst().uyari()) << d.ad;
            // The accept button carries the "don't show again" text, which is why accepting
            // suppresses later questions.
            EXPECT_EQ(sunucu->istekler()[0].onayMetni, DilGenel::inst().birdahaGosterme()) << d.ad;
            EXPECT_EQ(sunucu->istekler()[0].iptalMetni, DilGenel::inst().iptal()) << d.ad;
        }
        EXPECT_EQ(bildirimDenendi, d.beklenenBildirim) << d.ad;
        const auto sorma = TercihBaglantisi::oku(YerelBildirimHelper::izinSormaTercihi);
        // A preference that was never written counts as false.
        EXPECT_EQ(sorma && sorma->toBool(), d.beklenenSormaKaydi) << d.ad;
    }
}

TEST_F(GeriBildirimTest, IzinHatasiLoglanir)
{
    auto g = YerelBildirimHelper::izinKontrol();  // no answer on the permission channel
    QCoro::waitFor(g);
    const auto kayitlar = GenelHiveServis::_log().values();
    ASSERT_FALSE(kayitlar.empty());
    // The failure is caught inside the check, so the wait returns normally and the log record is
    // the only trace tested.
    EXPECT_EQ(kayitlar.back()->konum, "YerelBildirimHelper->_izinIslemleri");
}

TEST_F(GeriBildirimTest, KullanimOlaylariMasaustundeLogaDuser)
{
    // The log may already hold records, so the new ones are found by their distance from this
    // size.
    const size_t once = GenelHiveServis::_log().values().size();
    FirebaseHelper::raporGoruntulendi(QStringLiteral("netRaporu"));
    FirebaseHelper::dusukPuanVerildi(3);
    const auto kayitlar = GenelHiveServis::_log().values();
    // This must hold before the two records are indexed below.
    ASSERT_EQ(kayitlar.size(), once + 2);
    EXPECT_EQ(kayitlar[once]->konum, "FirebaseHelper->raporGoruntulendi");
    EXPECT_EQ(kayitlar[once + 1]->konum, "FirebaseHelper->dusukPuanVerildi");
    EXPECT_FALSE(BildirimKuyrugu::inst().gosterilen()) << "nothing is shown";

    // The device data is shared by the process, so it is filled here and reset at the end of the
    // test.
    CihazData::inst().id = 12;
    CihazData::inst().cihazType = CihazType::windows;
    const ordered_json p = FirebaseHelper::ortakParametreler();
    // The ordered JSON type keeps the order of insertion, so the whole text can be compared.
    EXPECT_EQ(p.dump(), R"({"id":12,"dil":"","cihazType":"windows","cihazDetay":""})");
    CihazData::inst().sifirla();
}

TEST(BildirimData, JsonVeSonKayit)
{
    // Missing keys fall back to zero and to an empty text.
    const BildirimData bos = BildirimData::fromJson(ordered_json::object());
    EXPECT_EQ(bos.a, 0);
    EXPECT_EQ(bos.b, 0);
    EXPECT_EQ(bos.c, "");
    // Values of the wrong type don't throw: the text "x" read as a number gives 0, and the number
    // 3 read as a text gives an empty one.
    const BildirimData yanlis = BildirimData::fromJson({{"a", "x"}, {"b", 2.5}, {"c", 3}});
    EXPECT_EQ(yanlis.a, 0);
    EXPECT_EQ(yanlis.c, "");

    // No value is stored as an empty text and doesn't remove the key, so reading it back still
    // finds an entry.
    BildirimData::setSonKayit(std::nullopt);
    EXPECT_EQ(TercihBaglantisi::oku(BildirimData::tercihAnahtari)->toString(), "");
    // The numbers of a remote message arrive as texts: "5" is stored as the number 5, and the
    // absent b is written as 0.
    BildirimData::setFirebaseRemoteMesaj({{"a", "5"}, {"c", "sınav"}});
    EXPECT_EQ(TercihBaglantisi::oku(BildirimData::tercihAnahtari)->toString(), QStringLiteral(R"({"a":5,"b":0,"c":"sınav"})"));
    // This test has no fixture to restore the preferences, so it does so itself.
    TercihBaglantisi::set({}, {});
}

// A notice of work the user did not start waits behind the user's own and makes way at once when
// one comes: what the user asked for is answered on screen, not after it.
struct ArkaPlanBildirimOrtami {
    // The members are initialised before this body runs, so the test transport is already
    // installed when the sound answer is added.
    ArkaPlanBildirimOrtami()
    {
        kanal->cevapla(KanalAdlari::ses, "cal", [](const ordered_json&) { return nullptr; });
        BildirimKuyrugu::inst().temizle();
        BildirimKuyrugu::inst().setSureMs(40);
    }
    // Undoes the constructor's changes to the shared queue and transport, also when a failed
    // assertion leaves the test early.
    ~ArkaPlanBildirimOrtami()
    {
        BildirimKuyrugu::inst().temizle();
        BildirimKuyrugu::inst().setSureMs(3000);
        PlatformKanal::setTasiyici(nullptr);
    }
    TestAyarOrtami ortam;
    std::shared_ptr<TestKanalTasiyici> kanal = TestKanalTasiyici::kur();
};

TEST(ArkaPlanBildirimi, KullanicininkineYerVerir)
{
    ArkaPlanBildirimOrtami o;
    QWidget pencere;
    pencere.resize(600, 400);
    pencere.show();
    QStringList gosterilenler;
    auto baglanti = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                     [&](const BildirimIstek& i) { gosterilenler << i.mesaj; });
    // Nothing is on screen yet, so the first background notice is shown at once and the second one
    // waits behind it.
    Bildirim::arkaPlanUyari("cihaz");
    Bildirim::arkaPlanHata("öğretici");
    ASSERT_EQ(gosterilenler, QStringList{"cihaz"});
    QWidget* arkaPlanCubugu = pencere.findChild<QWidget*>("bildirimCubugu");
    ASSERT_NE(arkaPlanCubugu, nullptr);

    Bildirim::hata("giriş");
    // The change of bars happens inside the call, with no wait in between.
    EXPECT_EQ(gosterilenler, (QStringList{"cihaz", "giriş"}));
    EXPECT_FALSE(arkaPlanCubugu->isVisible()) << "the background bar is gone from the screen";
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->mesaj, "giriş");
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->renk.rgba(), Bildirim::hataRengi);
    // The user's next ones come before the background one still waiting; a background one does
    // not push a user's one aside.
    Bildirim::uyari("ikinci");
    Bildirim::arkaPlanUyari("mesaj");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gosterilenler.size() == 5; }, 30000));
    // The interrupted "cihaz" is not shown again. "ikinci" passes the waiting "öğretici", and
    // "mesaj" goes to the end as the later of the two background notices.
    EXPECT_EQ(gosterilenler, (QStringList{"cihaz", "giriş", "ikinci", "öğretici", "mesaj"}));
    QObject::disconnect(baglanti);
}

// The bar hides what lies under it: a tile of the window (one shown before it and one shown after
// it) never shows through its ground, whatever its colour.
TEST_F(GeriBildirimTest, BarIsOpaqueAndAboveEveryTile)
{
    // A full minute keeps the bar on screen during all the grabs below.
    BildirimKuyrugu::inst().setSureMs(60000);
    QWidget pencere;
    pencere.resize(600, 400);
    const auto karo = [&](const QRect& r) {
        auto* k = new QLabel(QStringLiteral("Kağıtlar"), &pencere);
        // Without this the label would not paint its background, and the palette changes below
        // would have no effect on the screen.
        k->setAutoFillBackground(true);
        k->setGeometry(r);
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        k->show();
        return k;
    };
    QLabel* once = karo(QRect(0, 0, 600, 400));
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    Bildirim::bilgi(QStringLiteral("1\n2\n3\n4"));
    auto* cubuk = pencere.findChild<QWidget*>(QStringLiteral("bildirimCubugu"));
    ASSERT_TRUE(cubuk);
    // This tile is made after the bar and so tests the stacking order, while the first one lies
    // under it from the start.
    QLabel* sonra = karo(QRect(0, 200, 600, 200));
    QCoreApplication::processEvents();
    // The bar is a window of its own over the window: read the screen as the teacher sees it, at
    // the ground of the bar, away from its text and its rounded corners.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cubuk));
    const QPoint nokta = cubuk->mapToGlobal(QPoint(cubuk->width() - 20, 4));
    std::vector<QRgb> zeminler;
    // Both tiles take each colour in turn. If the ground let any of it through, the same pixel
    // would differ between the grabs.
    for (const QColor renk : {QColor(Qt::magenta), QColor(Qt::black), QColor(Qt::white)}) {
        for (QLabel* k : {once, sonra}) {
            QPalette p = k->palette();
            p.setColor(QPalette::Window, renk);
            k->setPalette(p);
        }
        // The repaint is only queued by the palette change, so the events have to run before the
        // grab.
        QCoreApplication::processEvents();
        const QImage resim = pencere.screen()->grabWindow(0).toImage();
        // Alpha is forced to opaque so that only the colour is compared.
        zeminler.push_back(resim.pixel(nokta) | 0xFF000000u);
    }
    EXPECT_EQ(zeminler[0], zeminler[1]) << "the tile under the bar shows through it";
    EXPECT_EQ(zeminler[1], zeminler[2]) << "the tile under the bar shows through it";
    // Three equal readings could still come from a wrong spot, so the ground must also differ from
    // the first tile colour.
    EXPECT_NE(zeminler[0], QColor(Qt::magenta).rgb());
}
