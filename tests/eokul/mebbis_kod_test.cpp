/*
 * Drives EokulHelper::mebbisKodDogrulama, the step that asks for the MEBBIS code, posts it and
 * then opens the reader screen. A test first saves a record, queues dialog answers and scripts the
 * fake sites' replies, then runs the step to its end with calistir. What it left behind is read
 * afterwards from the stored record, the recorded requests and dialogs, the notification queue and
 * the busy changes. The clock, cookie store, notification queue and screen counter are static, so
 * the fixture sets them before each test; inside the table tests the loops reset what their checks
 * depend on.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/onbellek/onbellek_helper.h"
#include "eokul/view/eokul_helper.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/gozlenebilir.h"

#include "destek/ekran_test_ortami.h"
#include "destek/sahte_eokul.h"
#include "eokul_test_ortami.h"

#include <QNetworkCookie>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace eokul {

namespace {

// The fixture's "now" and the time stamped on the saved records, so a record's age is exactly what
// a test adds to it.
constexpr int64_t mebbisKodAni = 1'760'000'000;

// The web view's cookie store: fixed cookies, or a store that cannot be read.
class MebbisKodCerezDeposu : public WebCerezDeposu {
public:
    QCoro::Task<QList<QNetworkCookie>> getCerezler(QUrl adres) override
    {
        // Noted before the failure check, so a read that throws still leaves the address that was
        // asked for.
        sorulanlar << adres;
        if (bozuk)
            throw std::runtime_error("the cookie store cannot be read");
        QList<QNetworkCookie> kopya = cerezler;   // a member given to co_return would be moved from
        co_return kopya;
    }
    QList<QNetworkCookie> cerezler;
    QList<QUrl> sorulanlar;
    bool bozuk = false;
};

// Stands in for the page reader: receives one student and closes.
class MebbisKodAliciController : public ControllerBase {
public:
    // Static because the navigation builds the screen through a factory and the test holds no
    // pointer to it. The count carries over between tests, hence the reset in SetUp.
    static inline int acilis = 0;

protected:
    void onReady() override
    {
        ++acilis;
        // Without the expected argument no student is added, but the opening is still counted and
        // the screen still closes, so the waiting step is not left hanging.
        if (const auto* a = argumentAs<BilgiAliciControllerArgument>()) {
            auto o = std::make_shared<OgrenciData>();
            o->numara = 7;
            o->ad = QStringLiteral("Ali");
            a->eokulSonucData->getOkulYoksaEkle(QStringLiteral("Atatürk Lisesi"))->ekleOgrenci(o);
        }
        // Popping is put off until the event loop runs again, so the screen is not taken away
        // while its own onReady is still executing. The loop spun by calistir delivers it.
        QTimer::singleShot(0, [] { Navigasyon::instance().pop(); });
    }
};

class MebbisKodAliciEkran : public EkranBase {
public:
    MebbisKodAliciEkran() { controllerAta(std::make_unique<MebbisKodAliciController>()); }
};

class MebbisKodTest : public EokulTestOrtami {
protected:
    using Site = EokulAyar::Site;

    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        EokulAyar::setZamanAsimiMs(60000);
        saat(mebbisKodAni);
        BildirimKuyrugu::inst().temizle();
        // The fixture keeps the same object it makes active, so a test can change the cookies or
        // set bozuk after SetUp and the step sees it.
        cerezler = std::make_shared<MebbisKodCerezDeposu>();
        WebCerezDeposu::setAktif(cerezler);
        ekran.bosEkranAc();
        ekran.nav.kaydet(QLatin1String(EokulHelper::bilgiAliciRota), [] { return new MebbisKodAliciEkran; });
        MebbisKodAliciController::acilis = 0;
        // Connecting does not report the starting false, so the list stays empty for a run that
        // never touches the flag.
        QObject::connect(&mesgul, &GozlenebilirTemel::degisti, [this] { mesgulDegerleri.push_back(mesgul()); });
    }
    // These three outlive the fixture; a fixed clock or a waiting warning left here would reach
    // the next test in the process.
    void TearDown() override
    {
        WebCerezDeposu::setAktif({});
        ZamanHelper::setSaat({});
        BildirimKuyrugu::inst().temizle();
    }
    static void saat(int64_t saniye)
    {
        // Each read gives the same second until saat is called again, so time passes only where a
        // test says so.
        ZamanHelper::setSaat([saniye] { return QDateTime::fromSecsSinceEpoch(saniye, Qt::UTC); });
    }
    // A code-pending record as the MEBBIS sign-in would leave it.
    static OnBellekData bekleyen(int tur = 0)
    {
        OnBellekData k;
        // 1 is a pending code and 2 a finished sign-in; a default record, used below as the
        // cleared one, has neither.
        k.durum = 1;
        k.zaman = mebbisKodAni;
        k.eokulIslemType = tur;
        CookieData a;
        a.name = QStringLiteral("ASP.NET_SessionId");
        a.value = QStringLiteral("m1");
        CookieData b;
        b.name = QStringLiteral("TS01");
        b.value = QStringLiteral("v2");
        k.cookieler = {a, b};
        // Three fields, which onbellek() reports as {1, 3} while the record is untouched. txtCode
        // starts with an old value so that a post shows whether the typed code took its place.
        k.stateler = {StateData(QStringLiteral("__VIEWSTATE"), QStringLiteral("/wE=")),
                      StateData(QStringLiteral("txtCode"), QStringLiteral("eski")),
                      StateData(QStringLiteral("btnGiris"), QStringLiteral("Giriş"))};
        return k;
    }
    void kaydet(const OnBellekData& k)
    {
        // The save has to be complete before calistir, since the step starts from what is in
        // storage.
        auto t = OnBellekHelper::_kaydet(k);
        bekle(t);
    }
    // The cached state ("a") and the number of cached fields ("d"); -1 for no record.
    std::pair<int, int> onbellek() const
    {
        const std::string metin = depoda(OnBellekHelper::anahtar);
        if (metin == "<none>")
            return {-1, -1};
        // A missing "a" or "d" counts as 0, so {0, 0} is a record that exists but was cleared,
        // unlike {-1, -1}, where the key holds nothing.
        const Json j = Json::parse(metin);
        return {j.value("a", 0), j.contains("d") ? int(j["d"].size()) : 0};
    }
    // The MEBBIS post answers in turn; the last answer repeats.
    void postYanitlari(std::vector<SenaryoYanit> yanitlar, std::function<void()> sonra = {})
    {
        // Shared, because std::function may copy the handler; copies with their own counter would
        // start again from the first reply.
        auto sira = std::make_shared<size_t>(0);
        sahte.site(Site::mebbis).ayarla("POST", "/redirect.aspx", [yanitlar, sira, sonra](const SunucuIstek&) {
            // With two replies, requests one, two and three take index 0, 1 and 1. The list needs
            // at least one reply, as size() - 1 wraps around for an empty one.
            const SenaryoYanit y = yanitlar[std::min(*sira, yanitlar.size() - 1)];
            ++*sira;
            // Runs while the request is being answered, so whatever it changes, such as the clock,
            // is in force before the step sees the reply.
            if (sonra)
                sonra();
            return y;
        });
    }
    // The status can be set apart from the header, which allows a 200 that still carries a
    // Location.
    static SenaryoYanit yonlendir(const QString& adres, int durum = 302)
    {
        SenaryoYanit y;
        y.durum = durum;
        y.basliklar = {{"Location", adres.toUtf8()}};
        return y;
    }
    static SenaryoYanit durumla(int durum)
    {
        SenaryoYanit y;
        y.durum = durum;
        return y;
    }
    QString adres(Site s, const char* yol) const { return QStringLiteral("https://") + sahte.host(s) + QLatin1String(yol); }
    bool calistir(std::vector<OgrenciPtr> ogrenciler = {})
    {
        // The task is kept in a local so that it outlives waitFor, which spins the event loop
        // until the step returns. In the tests here true goes together with an opened reader and
        // false with none.
        auto t = EokulHelper::mebbisKodDogrulama(sonuc, mesgul, std::move(ogrenciler));
        return QCoro::waitFor(t);
    }
    int kodSorusu() const
    {
        int n = 0;
        // Matched by title, so a dialog asking something else does not raise the count.
        for (const DialogIstek& i : ekran.dialog->istekler())
            if (i.baslik == QStringLiteral("Meb Ajanda Kodunu Giriniz"))
                ++n;
        return n;
    }
    // The refusal warning on screen, with what waits behind it.
    static int uyariSayisi()
    {
        const auto& g = BildirimKuyrugu::inst().gosterilen();
        if (!g)
            return 0;
        // Only the shown notification has its text checked; those behind it are merely counted.
        // One shown and one waiting give 2.
        EXPECT_EQ(g->mesaj, EokulHelper::kodDogrulanamadiMesaji());
        return 1 + int(BildirimKuyrugu::inst().bekleyenSayisi());
    }

    SahteEokul sahte;
    EkranTestOrtami ekran;
    std::shared_ptr<MebbisKodCerezDeposu> cerezler;
    std::shared_ptr<EokulSonucData> sonuc = std::make_shared<EokulSonucData>();
    Gozlenebilir<bool> mesgul{false};
    std::vector<bool> mesgulDegerleri;
};

} // namespace

TEST_F(MebbisKodTest, WithoutAPendingCodeNothingHappens)
{
    struct Durum {
        const char* ad;
        // Empty means that nothing is saved, which differs from saving a default record.
        std::optional<OnBellekData> kayit;
        int64_t simdi;
    };
    OnBellekData girildi = bekleyen();
    girildi.durum = 2;
    // The expired row is exactly tazelikSaniye old, so the limit itself already counts as too old.
    const Durum durumlar[] = {
        {"no record", std::nullopt, mebbisKodAni},
        {"expired", bekleyen(), mebbisKodAni + OnBellekHelper::tazelikSaniye},
        {"signed in already", girildi, mebbisKodAni},
        {"cleared", OnBellekData(), mebbisKodAni},
    };
    for (const Durum& d : durumlar) {
        depo.clear();
        ekran.yeniDialog();
        // An earlier row may have moved the clock, so it returns to the base time for the save and
        // only then goes to the row's own time.
        saat(mebbisKodAni);
        if (d.kayit)
            kaydet(*d.kayit);
        saat(d.simdi);
        EXPECT_FALSE(calistir()) << d.ad;
        EXPECT_TRUE(ekran.dialog->istekler().empty()) << d.ad;
        // The screen count, the MEBBIS requests and the busy list are not reset between rows. Each
        // row expects none, so a stray one also fails the rows after it.
        EXPECT_EQ(MebbisKodAliciController::acilis, 0) << d.ad;
        EXPECT_TRUE(sahte.site(Site::mebbis).istekler().isEmpty()) << d.ad;
        EXPECT_TRUE(mesgulDegerleri.empty()) << d.ad;
    }
}

// Replies fall into three kinds. An https Location on the verification site is followed, whatever
// the status, and leaves {2, 0}. A reply without an acceptable Location is a refusal: one warning,
// then the question again. A 500, or a failing GET after the redirect, gives no warning, keeps the
// record at {1, 3} and goes on to the reader. Skipping clears the record to {0, 0}.
TEST_F(MebbisKodTest, TheCodeStepByMebbisReply)
{
    using Bas = std::function<void(SenaryoDialogSunucu&)>;
    const Bas kod = [](SenaryoDialogSunucu& s) { s.kabulEt(QStringLiteral("123456")); };
    // The negative button is the way past the code; the reader then opens for cached kind 0 but
    // not for kind 1.
    const Bas atla = [](SenaryoDialogSunucu& s) { s.olumsuzBas(); };
    struct Durum {
        const char* ad;
        int tur;                            // the cached operation kind
        std::vector<Bas> cevaplar;          // answers of the code dialog, in turn
        std::vector<SenaryoYanit> yanitlar; // MEBBIS post replies, the last repeats
        bool sonuc;
        int sorular;                        // code dialogs shown
        int postlar;
        int dogrulamaGet;                   // GETs of "/ana.aspx" on the verification site
        int uyarilar;
        std::pair<int, int> onbellek;       // state and field count afterwards
        int okuyucu;                        // reader screens opened
    };
    const QString hedef = adres(Site::mebbisDogrulama, "/ana.aspx");
    const Durum durumlar[] = {
        {"skipped", 0, {atla}, {durumla(200)}, true, 1, 0, 0, 0, {0, 0}, 1},
        {"skipped, cached manual kind", 1, {atla}, {durumla(200)}, false, 1, 0, 0, 0, {0, 0}, 0},
        {"302 with location", 0, {kod}, {yonlendir(hedef)}, true, 1, 1, 1, 0, {2, 0}, 1},
        {"200 with location", 0, {kod}, {yonlendir(hedef, 200)}, true, 1, 1, 1, 0, {2, 0}, 1},
        {"200 without location, then skipped", 0, {kod, atla}, {durumla(200)}, true, 2, 1, 0, 1, {0, 0}, 1},
        {"refused, then accepted", 0, {kod, kod}, {durumla(200), yonlendir(hedef)}, true, 2, 2, 1, 1, {2, 0}, 1},
        {"404 is a refusal", 0, {kod, atla}, {durumla(404)}, true, 2, 1, 0, 1, {0, 0}, 1},
        {"500 fails: logged, import", 0, {kod}, {durumla(500)}, true, 1, 1, 0, 0, {1, 3}, 1},
        {"foreign location", 0, {kod, atla}, {yonlendir(QStringLiteral("https://baska.example/ana.aspx"))}, true, 2, 1, 0, 1, {0, 0}, 1},
        {"http location", 0, {kod, atla}, {yonlendir(QStringLiteral("http://") + sahte.host(Site::mebbisDogrulama) + "/ana.aspx")},
         true, 2, 1, 0, 1, {0, 0}, 1},
        {"the redirect's GET fails: logged, import", 0, {kod}, {yonlendir(adres(Site::mebbisDogrulama, "/kirik.aspx"))}, true, 1, 1, 0, 0, {1, 3}, 1},
        {"e-Okul location", 0, {kod, atla}, {yonlendir(adres(Site::eokul, "/ana.aspx"))}, true, 2, 1, 0, 1, {0, 0}, 1},
    };
    sahte.site(Site::mebbisDogrulama).ayarla("GET", "/ana.aspx", durumla(200));
    for (const Durum& d : durumlar) {
        depo.clear();
        sahte.site(Site::mebbis).temizle();
        sahte.site(Site::mebbisDogrulama).temizle();
        // Set after the clearing, so these replies hold for the row whether or not temizle drops
        // scripted ones.
        sahte.site(Site::mebbisDogrulama).ayarla("GET", "/ana.aspx", durumla(200));
        sahte.site(Site::mebbisDogrulama).ayarla("GET", "/kirik.aspx", durumla(500));
        ekran.yeniDialog();
        // uyariSayisi counts the whole queue, so a warning from the previous row would be added to
        // this one's.
        BildirimKuyrugu::inst().temizle();
        MebbisKodAliciController::acilis = 0;
        mesgulDegerleri.clear();
        // A new result for each row, so the student added by the reader does not carry over.
        sonuc = std::make_shared<EokulSonucData>();
        kaydet(bekleyen(d.tur));
        // Queued in order before the run: {kod, atla} sends 123456 to the first question and skips
        // the second.
        for (const Bas& b : d.cevaplar)
            b(*ekran.dialog);
        postYanitlari(d.yanitlar);

        EXPECT_EQ(calistir(), d.sonuc) << d.ad;
        EXPECT_EQ(kodSorusu(), d.sorular) << d.ad;
        EXPECT_EQ(sahte.site(Site::mebbis).istekler("/redirect.aspx").size(), d.postlar) << d.ad;
        // Counts "/ana.aspx" alone, which is why the row redirected to "/kirik.aspx" expects 0
        // although its GET is made.
        EXPECT_EQ(sahte.site(Site::mebbisDogrulama).istekler("/ana.aspx").size(), d.dogrulamaGet) << d.ad;
        // An e-Okul address in the Location must not be followed, and no other row contacts that
        // site either.
        EXPECT_TRUE(sahte.eokul().istekler().isEmpty()) << d.ad;
        EXPECT_EQ(uyariSayisi(), d.uyarilar) << d.ad;
        EXPECT_EQ(onbellek(), d.onbellek) << d.ad;
        EXPECT_EQ(MebbisKodAliciController::acilis, d.okuyucu) << d.ad;
        // The cached kind is used: the kind is never asked.
        for (const DialogIstek& i : ekran.dialog->istekler())
            EXPECT_NE(i.baslik, QStringLiteral("İşlem Türü")) << d.ad;
        // Busy only while a code is checked, and never left set.
        EXPECT_FALSE(mesgul()) << d.ad;
        // A row that posts nothing must not touch the flag even briefly; a row that posts must
        // have changed it.
        EXPECT_EQ(mesgulDegerleri.empty(), d.postlar == 0) << d.ad;
    }
}

TEST_F(MebbisKodTest, TheDialogAndWhatThePostCarries)
{
    // Shares its name with the cached TS01 but has another value, so the header shows which of the
    // two was used.
    QNetworkCookie ayni("TS01", "tarayici");
    QNetworkCookie yeni("ek", "3");
    cerezler->cerezler = {ayni, yeni};
    kaydet(bekleyen());
    ekran.dialog->kabulEt(QStringLiteral("4207"));
    postYanitlari({yonlendir(QStringLiteral("/ana.aspx"))});
    sahte.site(Site::mebbis).ayarla("GET", "/ana.aspx", durumla(200));
    EXPECT_TRUE(calistir());

    const DialogIstek& soru = ekran.dialog->istekler().at(0);
    EXPECT_EQ(soru.baslik, QStringLiteral("Meb Ajanda Kodunu Giriniz"));
    EXPECT_EQ(soru.ipucu, QStringLiteral("Doğrulama Kodu"));
    EXPECT_TRUE(soru.sadeceRakam);
    EXPECT_FALSE(soru.iptalEdilebilir);

    const QList<SunucuIstek> postlar = sahte.site(Site::mebbis).istekler("/redirect.aspx");
    ASSERT_EQ(postlar.size(), 1);
    const SunucuIstek& p = postlar[0];
    // The cached cookie wins over the store's of the same name; the store's others follow.
    EXPECT_EQ(p.basliklar.value("cookie"), "ASP.NET_SessionId=m1,TS01=v2,ek=3");
    EXPECT_EQ(p.basliklar.value("origin"), EokulAyar::kok(Site::mebbis).toUtf8());
    EXPECT_EQ(p.basliklar.value("content-type"), "application/x-www-form-urlencoded");
    using Alan = QPair<QString, QString>;
    // The typed code replaces "eski" in place: the fields keep the record's order and no second
    // txtCode is added.
    EXPECT_EQ(SahteEokul::formAlanlari(p.govde),
              (QList<Alan>{{"__VIEWSTATE", "/wE="}, {"txtCode", "4207"}, {"btnGiris", "Giriş"}}));
    ASSERT_FALSE(cerezler->sorulanlar.isEmpty());
    // The store is asked for the root of the verification site, although the post itself goes to
    // MEBBIS.
    EXPECT_TRUE(EokulAyar::isSite(cerezler->sorulanlar[0], Site::mebbisDogrulama));
    EXPECT_EQ(cerezler->sorulanlar[0].path(), QStringLiteral("/"));

    // A relative location is taken on the MEBBIS site, with the same cookies.
    const QList<SunucuIstek> gitler = sahte.site(Site::mebbis).istekler("/ana.aspx");
    ASSERT_EQ(gitler.size(), 1);
    EXPECT_EQ(gitler[0].yontem, "GET");
    EXPECT_EQ(gitler[0].basliklar.value("cookie"), "ASP.NET_SessionId=m1,TS01=v2,ek=3");
    // The finished sign-in keeps the store's cookies now.
    const Json kayit = Json::parse(depoda(OnBellekHelper::anahtar));
    EXPECT_EQ(kayit["a"], 2);
    // Two are the store's own, TS01 and ek. Keeping the merged set that was sent would give three,
    // with ASP.NET_SessionId.
    EXPECT_EQ(kayit["b"].size(), 2u);
    EXPECT_EQ(kayit["e"], 0);
}

// The code only fills an existing txtCode field. With none in the record the form is still posted
// as it stands, and the redirect completes the step.
TEST_F(MebbisKodTest, WithoutACodeFieldNoCodeIsPosted)
{
    OnBellekData k = bekleyen();
    k.stateler = {StateData(QStringLiteral("__VIEWSTATE"), QStringLiteral("/wE="))};
    kaydet(k);
    ekran.dialog->kabulEt(QStringLiteral("987"));
    postYanitlari({yonlendir(adres(Site::mebbisDogrulama, "/ana.aspx"))});
    EXPECT_TRUE(calistir());
    const QList<SunucuIstek> postlar = sahte.site(Site::mebbis).istekler("/redirect.aspx");
    ASSERT_EQ(postlar.size(), 1);
    using Alan = QPair<QString, QString>;
    EXPECT_EQ(SahteEokul::formAlanlari(postlar[0].govde), (QList<Alan>{{"__VIEWSTATE", "/wE="}}));
    // Looks at the raw body, so the code would be found under another field name too.
    EXPECT_FALSE(postlar[0].govde.contains("987"));
}

// The cookies are needed before the post, so a store that throws means no request at all. It
// counts as a failure and not as a refusal: the record stays pending with its three fields, the
// reader opens, and the busy flag goes on once and off once despite the exception.
TEST_F(MebbisKodTest, AnUnreadableCookieStoreIsLoggedAndTheImportRuns)
{
    cerezler->bozuk = true;
    kaydet(bekleyen());
    ekran.dialog->kabulEt(QStringLiteral("1"));
    EXPECT_TRUE(calistir());
    EXPECT_TRUE(sahte.site(Site::mebbis).istekler().isEmpty());
    EXPECT_EQ(onbellek(), std::make_pair(1, 3));
    EXPECT_EQ(MebbisKodAliciController::acilis, 1);
    EXPECT_EQ(mesgulDegerleri, (std::vector<bool>{true, false}));
}

// The record is fresh for the first question and too old by the time the refusal arrives. The
// warning still appears, but the step then ends with false, without a second question or the
// reader.
TEST_F(MebbisKodTest, ACacheExpiringWhileRetryingEndsTheStep)
{
    kaydet(bekleyen());
    ekran.dialog->kabulEt(QStringLiteral("1"));
    // The refusal comes after the record's time ran out.
    postYanitlari({durumla(200)}, [] { saat(mebbisKodAni + OnBellekHelper::tazelikSaniye + 1); });
    EXPECT_FALSE(calistir());
    EXPECT_EQ(kodSorusu(), 1);
    EXPECT_EQ(uyariSayisi(), 1);
    EXPECT_EQ(MebbisKodAliciController::acilis, 0);
    EXPECT_FALSE(mesgul());
}

} // namespace eokul
