/*
 * Runs the e-Okul session code against a local fake site and checks what leaves the program, what
 * is stored and what is logged. A test first writes a session text to the simulated encrypted
 * storage, then scripts the fake site's replies, then starts a task on the controller and waits
 * for it. The controller reads the stored text and sends it as the Cookie header, so the recorded
 * requests show whether the session travelled. Replies have to be scripted before the request
 * starts. The last two tests hand the session to a bare client instead and need no storage.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_base_controller.h"
#include "eokul/eokul_istemci.h"
#include "eokul/eokul_oturum.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include "destek/dusman_sunucu.h"
#include "destek/gorev_bekle.h"
#include "destek/sahte_eokul.h"
#include "eokul_test_ortami.h"

#include <QElapsedTimer>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace eokul;

namespace {

const QByteArray anaSayfa = "/Main.aspx";
const char* const oturumKimligi = "q2w3e4r5t6y7u8i9o0pa1s2d3f";

// A Qt message handler is a plain function pointer without captures, so its output has to gather
// in a variable at namespace scope.
QStringList hataAyiklamaCiktisi;
void oturumCiktiTopla(QtMsgType, const QMessageLogContext&, const QString& m) { hataAyiklamaCiktisi << m; }

class EokulOturumTest : public EokulTestOrtami {
protected:
    void SetUp() override
    {
        // The base comes first: it installs the storage channel that oturumYaz writes through.
        EokulTestOrtami::SetUp();
        EokulAyar::setZamanAsimiMs(60000);
        BildirimKuyrugu::inst().temizle();
        hataAyiklamaCiktisi.clear();
        // Installed last, and the previous handler kept, because the handler belongs to the whole
        // process and TearDown has to put it back.
        eskiIsleyici = qInstallMessageHandler(oturumCiktiTopla);
    }
    void TearDown() override
    {
        qInstallMessageHandler(eskiIsleyici);
        BildirimKuyrugu::inst().temizle();
    }

    // Stores the text as the current session. ASSERT_TRUE leaves only this helper when the write
    // fails; the calling test is marked failed but runs on.
    void oturumYaz(const QString& metin)
    {
        auto t = EokulOturum::yaz(metin);
        ASSERT_TRUE(bekle(t));
    }
    bool girisYapilmis()
    {
        auto t = c.isGirisYapilmis();
        return bekle(t);
    }
    std::optional<std::string> girisHatasi()
    {
        auto t = c.isGirisYapilmis();
        return hataBekle(t);
    }
    std::optional<QByteArray> resim(const QString& adres)
    {
        auto t = c.imageIndir(adres);
        return bekle(t);
    }

    SahteEokul sahte;
    EokulBaseController c;
    QtMessageHandler eskiIsleyici = nullptr;
};

} // namespace

TEST_F(EokulOturumTest, SignedInPageGivesBothKindsOnceAndSendsTheSessionToTheSiteOnly)
{
    oturumYaz(QStringLiteral("ASP.NET_SessionId=%1").arg(QLatin1String(oturumKimligi)));
    SenaryoYanit y;
    y.govde = "<html><div id=\"mdlOOK\"></div><div id=\"mdlIOO\"></div></html>";
    y.basliklar = {{"Set-Cookie", "izci=1; Path=/"}};
    sahte.eokul().ayarla("GET", anaSayfa, y);

    EXPECT_TRUE(girisYapilmis());
    EXPECT_TRUE(girisYapilmis());
    // mdlOOK yields lise and mdlIOO yields ilkOgretim; two runs on one controller still give two
    // entries, not four.
    EXPECT_EQ(c.girisBilgileri.okulTypeListe, (QList<OkulType>{OkulType::lise, OkulType::ilkOgretim}));
    EXPECT_EQ(c.durum(), DurumType::oturumKontrolEdiliyor);
    const auto istekler = sahte.eokul().istekler(anaSayfa);
    ASSERT_EQ(istekler.size(), 2);
    EXPECT_EQ(istekler[0].yontem, "GET");
    EXPECT_EQ(istekler[0].basliklar.value("cookie"), QByteArray("ASP.NET_SessionId=") + oturumKimligi);
    EXPECT_EQ(istekler[0].basliklar.value("access-control-allow-credentials"), "true");
    EXPECT_EQ(istekler[0].basliklar.value("access-control-allow-origin"), "*");
    // The shared jar never takes an e-Okul cookie.
    EXPECT_TRUE(HttpIstemci::inst().cerezler()->cookiesForUrl(EokulAyar::adres(EokulAyar::Site::eokul, "/")).isEmpty());
}

TEST_F(EokulOturumTest, SignedInTestAnswersByThePage)
{
    struct Durum {
        const char* ad;
        int durum;
        QByteArray govde;
        bool sonuc;
        QString hata;
    };
    const Durum durumlar[] = {
        {"primary only", 200, "<span id=\"mdlIOO\">İlköğretim</span>", true, {}},
        {"neither", 200, "<span id=\"baska\"></span>", false, {}},
        {"error page beside a kind", 200, "<div id=\"mdlOOK\"></div><p>Hata Açıklaması: oturum bitti</p>", false, {}},
        {"no content", 204, {}, false, EokulBaseController::hataMetni(QStringLiteral("GIRIS 1002"))},
    };
    for (const auto& d : durumlar) {
        EokulBaseController k;
        // Seeded with one kind, so the test can tell adding from replacing: the page with only
        // mdlIOO must leave lise in place and add ilkOgretim, and a false answer must leave the
        // list as it was.
        k.girisBilgileri.okulTypeListe = {OkulType::lise};
        SenaryoYanit y;
        y.durum = d.durum;
        y.govde = d.govde;
        sahte.eokul().ayarla("GET", anaSayfa, y);
        auto t = k.isGirisYapilmis();
        EXPECT_EQ(bekle(t), d.sonuc) << d.ad;
        EXPECT_EQ(k.hataMesaji(), d.hata) << d.ad;
        EXPECT_EQ(k.durum(), d.hata.isEmpty() ? DurumType::oturumKontrolEdiliyor : DurumType::hata) << d.ad;
        const QList<OkulType> liste = d.sonuc ? QList<OkulType>{OkulType::lise, OkulType::ilkOgretim} : QList<OkulType>{OkulType::lise};
        EXPECT_EQ(k.girisBilgileri.okulTypeListe, liste) << d.ad;
    }
    // The table builds its expected text with hataMetni itself, so the wording is pinned once here
    // as a literal.
    EXPECT_EQ(EokulBaseController::hataMetni(QStringLiteral("GIRIS 1002")),
              QStringLiteral("Hata oluştu. Lütfen daha sonra tekrar deneyiniz. Hata Kodu : GIRIS 1002"));
}

// A server error, a stall and an oversized page all come out of the task as failures instead of a
// false answer, so the caller can tell "not signed in" from "could not ask".
TEST_F(EokulOturumTest, FailedRequestsReachTheCaller)
{
    SenaryoYanit hata;
    hata.durum = 500;
    sahte.eokul().ayarla("GET", anaSayfa, hata);
    EXPECT_TRUE(girisHatasi().has_value());
    // The failure leaves the state where the check had put it; unlike the 204 reply in the table
    // above, it does not set hata.
    EXPECT_EQ(c.durum(), DurumType::oturumKontrolEdiliyor);

    EokulAyar::setZamanAsimiMs(400);
    SenaryoYanit takil;
    takil.takil = true;
    sahte.eokul().ayarla("GET", anaSayfa, takil);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(girisHatasi().has_value());
    // The bound lies between the 400 ms limit and the 60 s set in SetUp, so a slow machine passes
    // but an ignored limit does not.
    EXPECT_LT(t.elapsed(), 30000);

    EokulAyar::setZamanAsimiMs(60000);
    EokulAyar::setEnBuyukGovde(4096);
    SenaryoYanit buyuk;
    buyuk.govde = QByteArray(5000, 'x');
    sahte.eokul().ayarla("GET", anaSayfa, buyuk);
    const auto buyukHata = girisHatasi();
    ASSERT_TRUE(buyukHata.has_value());
    EXPECT_NE(buyukHata->find("over"), std::string::npos);
}

TEST_F(EokulOturumTest, ABadSiteEndsInItsOwnFailure)
{
    DusmanSunucu dusman;
    EokulAyar::setHost(EokulAyar::Site::eokul, dusman.host());
    struct Durum {
        const char* ad;
        DusmanSunucu::Tur tur;
        // True takes the test certificate away, so the connection is refused before the kind of
        // page matters.
        bool guvenme;
        const char* metin;
    };
    const Durum durumlar[] = {
        {"1.5 GB page", DusmanSunucu::Tur::cokBuyuk, false, "reply body over"},
        {"endless page", DusmanSunucu::Tur::sonsuz, false, "reply body over"},
        {"slow page", DusmanSunucu::Tur::yavas, false, "no reply within"},
        {"untrusted certificate", DusmanSunucu::Tur::cokBuyuk, true, "certificate is not trusted"},
    };
    for (const Durum& d : durumlar) {
        dusman.setTur(d.tur);
        // Only the slow site meets the time-out; the others end long before it.
        EokulAyar::setZamanAsimiMs(d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000);
        ServisAyar::setEkSertifikaYolu(d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
        EokulIstemci istemci(std::nullopt);
        auto t = istemci.get(EokulAyar::adres(EokulAyar::Site::eokul, QString::fromLatin1(anaSayfa)));
        const std::optional<std::string> hata = hataBekle(t);
        ASSERT_TRUE(hata) << d.ad << ": no failure";
        EXPECT_NE(hata->find(d.metin), std::string::npos) << d.ad << ": " << *hata;
    }
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    // The page limit (32 MB) is all a site can make the program hold.
    EXPECT_LT(tepeBellekMb(), 300.0);
}

// A redirect inside the site is followed to its end, while one to another host or down to plain
// http fails before the new address is asked.
TEST_F(EokulOturumTest, RedirectsAreFollowedOnlyWithinTheEokulSite)
{
    oturumYaz(QStringLiteral("ASP.NET_SessionId=abc"));
    SenaryoYanit icerde;
    icerde.durum = 302;
    icerde.basliklar = {{"Location", "/Giris/Main2.aspx"}};
    sahte.eokul().ayarla("GET", anaSayfa, icerde);
    sahte.sayfa("/Giris/Main2.aspx", "<div id=\"mdlOOK\"></div>");
    EXPECT_TRUE(girisYapilmis());
    ASSERT_EQ(sahte.eokul().istekler("/Giris/Main2.aspx").size(), 1);

    const QString disari[] = {
        QStringLiteral("https://%1/Main.aspx").arg(sahte.host(SahteEokul::Site::mebbis)),
        QStringLiteral("http://%1/Main.aspx").arg(sahte.host(SahteEokul::Site::eokul)),
    };
    for (const QString& hedef : disari) {
        SenaryoYanit y;
        y.durum = 302;
        y.basliklar = {{"Location", hedef.toUtf8()}};
        sahte.eokul().ayarla("GET", anaSayfa, y);
        EXPECT_TRUE(girisHatasi().has_value()) << qPrintable(hedef);
    }
    EXPECT_TRUE(sahte.site(SahteEokul::Site::mebbis).istekler().isEmpty());
    // One request from the inner redirect and two from the refused ones; the refusals happen only
    // after the first page has answered.
    EXPECT_EQ(sahte.eokul().istekler(anaSayfa).size(), 3);
}

// The whole stored text has to be one name and value: a second pair after a comma gives no id at
// all, not a partial "abc".
TEST_F(EokulOturumTest, SessionIdReadsOnlyFromASinglePair)
{
    const std::pair<QString, std::optional<QString>> durumlar[] = {
        {QStringLiteral("ASP.NET_SessionId=abc123"), QStringLiteral("abc123")},
        {QStringLiteral("ASP.NET_SessionId=abc,TS01=xyz"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("esitsiz"), std::nullopt},
    };
    for (const auto& [metin, id] : durumlar) {
        oturumYaz(metin);
        auto t = c.getEokulSessionId();
        EXPECT_EQ(bekle(t), id) << qPrintable(metin);
    }
}

// The text kept is the first Set-Cookie value up to its first semicolon, with the header name
// matched in either case: "ASP.NET_SessionId=k1; path=/; HttpOnly" becomes "ASP.NET_SessionId=k1".
// No cookie, no headers or a control character in the value stores empty text.
TEST_F(EokulOturumTest, ReplyCookieIsStoredWithoutItsAttributes)
{
    const std::pair<std::optional<Basliklar>, std::string> durumlar[] = {
        {Basliklar{{"Content-Type", "text/html"}, {"Set-Cookie", "ASP.NET_SessionId=k1; path=/; HttpOnly"},
                   {"Set-Cookie", "ikinci=2"}},
         "ASP.NET_SessionId=k1"},
        {Basliklar{{"set-cookie", "ASP.NET_SessionId=k2"}}, "ASP.NET_SessionId=k2"},
        {Basliklar{{"Content-Type", "text/html"}}, ""},
        {std::nullopt, ""},
        {Basliklar{{"Set-Cookie", "ASP.NET_SessionId=k3\r\nX-Enjekte: 1; path=/"}}, ""},
        {Basliklar{{"Set-Cookie", "ASP.NET_SessionId=k\x01"}}, ""},
    };
    for (const auto& [basliklar, beklenen] : durumlar) {
        // The old value makes the empty results meaningful: they show that the previous session
        // was overwritten, not left standing.
        oturumYaz(QStringLiteral("ASP.NET_SessionId=onceki"));
        auto t = c.cookieDiskeKaydet(basliklar);
        bekle(t);
        EXPECT_EQ(depoda(EokulOturum::anahtar), beklenen);
    }
}

TEST_F(EokulOturumTest, SessionIdsThatCouldInjectAreRefusedAndNothingLeaks)
{
    oturumYaz(QStringLiteral("ASP.NET_SessionId=%1").arg(QLatin1String(oturumKimligi)));
    // One reason per entry: a separator that would start an attribute, a line break that would
    // start a new header, 129 characters, no characters, and a letter outside ASCII.
    const QString reddedilen[] = {
        QStringLiteral("abc;Path=/"), QStringLiteral("abc\r\nX-Enjekte: 1"), QString(129, u'a'), QString(),
        QStringLiteral("abç"),
    };
    for (const QString& id : reddedilen) {
        auto t = c.setEokulSessionId(id);
        EXPECT_FALSE(bekle(t)) << qPrintable(id);
        EXPECT_EQ(depoda(EokulOturum::anahtar), std::string("ASP.NET_SessionId=") + oturumKimligi);
    }
    auto kabul = c.setEokulSessionId(QString(128, u'Z'));
    EXPECT_TRUE(bekle(kabul));
    EXPECT_EQ(depoda(EokulOturum::anahtar), "ASP.NET_SessionId=" + std::string(128, 'Z'));

    // Failing requests and a refused photo log their causes, never the session.
    oturumYaz(QStringLiteral("ASP.NET_SessionId=%1").arg(QLatin1String(oturumKimligi)));
    SenaryoYanit hata;
    hata.durum = 500;
    // The reply body repeats the session id, so a log entry that quoted the body would be caught.
    hata.govde = QByteArray("oturum ") + oturumKimligi;
    sahte.eokul().ayarla("GET", anaSayfa, hata);
    EXPECT_TRUE(girisHatasi().has_value());
    sahte.eokul().ayarla("GET", "/resim.jpg", hata);
    // Where the sign-in check passes a server error to its caller, imageIndir turns it into an
    // empty result.
    EXPECT_EQ(resim(QStringLiteral("/resim.jpg")), std::nullopt);
    EXPECT_EQ(resim(QStringLiteral("https://%1/r.jpg").arg(sahte.host(SahteEokul::Site::mebbis))), std::nullopt);
    const auto loglar = GenelHiveServis::_log().values();
    // Without this lower bound the loop would pass on an empty log and prove nothing.
    EXPECT_GE(loglar.size(), 2u);
    for (const auto& log : loglar) {
        EXPECT_FALSE(log->mesaj.contains(QLatin1String(oturumKimligi))) << qPrintable(log->mesaj);
        EXPECT_FALSE(log->konum.contains(QLatin1String(oturumKimligi)));
    }
    for (const QString& satir : hataAyiklamaCiktisi)
        EXPECT_FALSE(satir.contains(QLatin1String(oturumKimligi))) << qPrintable(satir);
}

TEST_F(EokulOturumTest, PhotosComeOnlyFromTheEokulSiteIntoMemory)
{
    oturumYaz(QStringLiteral("ASP.NET_SessionId=abc"));
    SenaryoYanit foto;
    foto.govde = QByteArray("\xff\xd8\xff\xe0jpeg", 8);
    foto.icerikTipi = "image/jpeg";
    sahte.eokul().ayarla("GET", "/OrtaOgretim/OKL/OKLResimGosterListe.aspx", foto);
    SenaryoYanit bos;
    bos.durum = 204;
    sahte.eokul().ayarla("GET", "/bos.jpg", bos);
    // MEBBIS really offers a photo at this path, so the empty result below comes from the refusal
    // and not from a page that is not there.
    sahte.site(SahteEokul::Site::mebbis).ayarla("GET", "/r.jpg", foto);

    EXPECT_EQ(resim(QStringLiteral("/OrtaOgretim/OKL/OKLResimGosterListe.aspx?dataTC=12345678901")), foto.govde);
    const auto istek = sahte.eokul().istekler("/OrtaOgretim/OKL/OKLResimGosterListe.aspx");
    ASSERT_EQ(istek.size(), 1);
    EXPECT_EQ(istek[0].sorgu, "dataTC=12345678901");
    EXPECT_EQ(istek[0].basliklar.value("cookie"), "ASP.NET_SessionId=abc");
    EXPECT_EQ(resim(QStringLiteral("/bos.jpg")), std::nullopt);

    // Each address breaks one rule: another host, plain http, and a user name in front of the
    // right host.
    const QString disari[] = {
        QStringLiteral("https://%1/r.jpg").arg(sahte.host(SahteEokul::Site::mebbis)),
        QStringLiteral("http://%1/OrtaOgretim/OKL/OKLResimGosterListe.aspx").arg(sahte.host(SahteEokul::Site::eokul)),
        QStringLiteral("https://kullanici@%1/OrtaOgretim/OKL/OKLResimGosterListe.aspx").arg(sahte.host(SahteEokul::Site::eokul)),
    };
    for (const QString& adres : disari)
        EXPECT_EQ(resim(adres), std::nullopt) << qPrintable(adres);
    EXPECT_TRUE(sahte.site(SahteEokul::Site::mebbis).istekler().isEmpty());
    EXPECT_EQ(sahte.eokul().istekler("/OrtaOgretim/OKL/OKLResimGosterListe.aspx").size(), 1);
}

TEST_F(EokulOturumTest, SignOutForgetsTheSessionLocally)
{
    oturumYaz(QStringLiteral("ASP.NET_SessionId=abc"));
    auto t = c.oturumuKapat();
    bekle(t);
    // Signing out writes empty text over the session instead of erasing the key.
    EXPECT_EQ(depoda(EokulOturum::anahtar), "");
    EXPECT_EQ(c.durum(), DurumType::girisYapilmadi);
    ASSERT_TRUE(BildirimKuyrugu::inst().gosterilen().has_value());
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->mesaj, QStringLiteral("Oturum kapatıldı"));
    EXPECT_TRUE(sahte.eokul().istekler().isEmpty());

    // With no session stored a request goes without a Cookie header.
    sahte.sayfa(anaSayfa, "<div id=\"mdlIOO\"></div>");
    EXPECT_TRUE(girisYapilmis());
    EXPECT_FALSE(sahte.eokul().istekler(anaSayfa)[0].basliklar.contains("cookie"));
}

// Fields are a list of pairs, not a map, because a form may repeat a name and the order counts.
// The values hold +, /, =, & and a space, which would split or change a field if sent unescaped.
TEST(EokulIstemci, FormFieldsArriveInOrderAndIntact)
{
    SahteEokul sahte;
    sahte.eokul().ayarla("POST", "/form.aspx", SenaryoYanit{});
    EokulIstemci dio(QStringLiteral("ASP.NET_SessionId=abc"));
    const QList<QPair<QString, QString>> alanlar = {
        {QStringLiteral("__VIEWSTATE"), QStringLiteral("/wEPDwUK+MTI=3/==")},
        {QStringLiteral("ctl00$ddl Sınıf"), QStringLiteral("9 A & B")},
        {QStringLiteral("bos"), QString()},
        {QStringLiteral("__VIEWSTATE"), QStringLiteral("ikinci")},
    };
    auto t = dio.postForm(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/form.aspx")), alanlar,
                          {{"Origin", EokulAyar::kok(EokulAyar::Site::eokulIkinci).toUtf8()}});
    EXPECT_EQ(QCoro::waitFor(t).durum, 200);
    const auto istek = sahte.eokul().istekler("/form.aspx");
    ASSERT_EQ(istek.size(), 1);
    EXPECT_EQ(SahteEokul::formAlanlari(istek[0].govde), alanlar);
    EXPECT_EQ(istek[0].basliklar.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(istek[0].basliklar.value("origin"), EokulAyar::kok(EokulAyar::Site::eokulIkinci).toUtf8());
    // A bare plus would be read as a space in this encoding, so it goes out as %2B; the characters
    // ~ - . _ stay as they are.
    EXPECT_EQ(HttpIstemci::formKodla({{QStringLiteral("a+b"), QStringLiteral("x/y=z~-._")}}), "a%2Bb=x%2Fy%3Dz~-._");
}

TEST(EokulIstemci, ClosingAbortsWhatRunsAndSessionClientsStayOnTheSite)
{
    SahteEokul sahte;
    SenaryoYanit takil;
    takil.takil = true;
    sahte.eokul().ayarla("GET", "/yavas.aspx", takil);
    EokulIstemci dio(QStringLiteral("ASP.NET_SessionId=abc"));
    // Runs inside the event loop that hataBekle keeps going, when the request is already under
    // way. With the client as context, the timer cannot fire after it is gone.
    QTimer::singleShot(100, &dio, [&dio] { dio.kapat(); });
    QElapsedTimer sure;
    sure.start();
    auto t = dio.get(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/yavas.aspx")));
    EXPECT_TRUE(hataBekle(t).has_value());
    EXPECT_LT(sure.elapsed(), 30000) << "well before the 60 s time-out";
    auto sonra = dio.get(EokulAyar::adres(EokulAyar::Site::eokul, QStringLiteral("/yavas.aspx")));
    EXPECT_TRUE(hataBekle(sonra).has_value());
    // One request, not two: after kapat a new get fails without reaching the site.
    EXPECT_EQ(sahte.eokul().istekler().size(), 1);

    // A session client never talks to MEBBIS; a plain one may, without any cookie.
    sahte.site(SahteEokul::Site::mebbis).ayarla("POST", "/redirect.aspx", SenaryoYanit{});
    const QUrl mebbis = EokulAyar::adres(EokulAyar::Site::mebbis, QStringLiteral("/redirect.aspx"));
    // A client holding a session refuses the foreign host by itself, before anything is sent; the
    // single request counted below comes from the client without one.
    EokulIstemci oturumlu(QStringLiteral("ASP.NET_SessionId=abc"));
    auto r = oturumlu.postForm(mebbis, {{QStringLiteral("txtCode"), QStringLiteral("1")}});
    EXPECT_TRUE(hataBekle(r).has_value());
    EokulIstemci duz(std::nullopt);
    auto d = duz.postForm(mebbis, {{QStringLiteral("txtCode"), QStringLiteral("1")}});
    EXPECT_EQ(QCoro::waitFor(d).durum, 200);
    const auto istek = sahte.site(SahteEokul::Site::mebbis).istekler();
    ASSERT_EQ(istek.size(), 1);
    EXPECT_FALSE(istek[0].basliklar.contains("cookie"));
}
