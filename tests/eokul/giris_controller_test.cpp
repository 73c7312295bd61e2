/*
 * Tests the sign-in screen's controller from opening to closing against a fake site and scripted
 * dialogs. Opening loads a captcha whose reply also brings the session cookie; girisYap then posts
 * the form, asks for the key if the reply wants one, posts that too, and reads the home page for
 * the school kinds it passes to kapatici. A reply that turns the user away shows a notice or
 * dialog and loads a fresh captcha. Site replies and dialog answers have to be queued before
 * girisYap, which runs to its end inside the helper.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/view/giris/giris_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"

#include "destek/ayirt_edici_dil.h"
#include "destek/dusman_sunucu.h"
#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/sahte_eokul.h"
#include "eokul_test_ortami.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace eokul;

namespace {

const QByteArray captchaYolu = "/logineOkul.aspx/generateCaptcha";
const QByteArray girisYolu = "/logineOkul.aspx/EokulGiris";
const QByteArray mebYolu = "/logineOkul.aspx/MebAnahtar";
// Compared byte for byte with what the controller keeps after base64 decoding, so it need not be a
// complete picture.
const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n-captcha-", 17);
const char* const sifre = "Gizli.Parola-42";

QStringList ciktilar;
void girisCiktiTopla(QtMsgType, const QMessageLogContext&, const QString& m) { ciktilar << m; }

// Builds a page method's reply, an array with one object under "d". A null message becomes JSON
// null, while errorcode false leaves that field out altogether, which the sign-in treats as a
// failed operation.
QByteArray cevap(bool success, bool error, const char* message, bool mebanahtar, bool errorcode = true)
{
    nlohmann::ordered_json j = {{"success", success}, {"redirect", false}, {"exitapp", false}, {"url", nullptr},
                                {"error", error},     {"output", nullptr},  {"message", message ? nlohmann::ordered_json(message) : nullptr},
                                {"filename", nullptr}, {"uploadPath", nullptr}};
    if (errorcode)
        j["errorcode"] = 0;
    j["mebanahtar"] = mebanahtar;
    return QByteArray::fromStdString(nlohmann::ordered_json{{"d", nlohmann::ordered_json::array({j})}}.dump());
}

// Home pages are scripted through this as well, so their HTML arrives labelled as JSON; the
// sign-in does not depend on the label.
SenaryoYanit json(QByteArray govde)
{
    SenaryoYanit y;
    y.govde = std::move(govde);
    y.icerikTipi = "application/json; charset=utf-8";
    return y;
}

class GirisControllerTest : public EokulTestOrtami {
protected:
    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        EokulAyar::setZamanAsimiMs(60000);
        BildirimKuyrugu::inst().temizle();
        ekran.bosEkranAc();
        dialoglar = ekran.dialog;
        // Captured by copy in a mutable lambda, the counter lives on inside the script: the first
        // captcha sets yeni1, the next yeni2, so the stored cookie tells which reply it came from.
        int sayac = 0;
        sahte.eokul().ayarla("POST", captchaYolu, [sayac](const SunucuIstek&) mutable {
            SenaryoYanit y = json(QByteArray(R"({"d":"data:image/png;base64,)") + png.toBase64() + "\"}");
            y.basliklar = {{"Set-Cookie", "ASP.NET_SessionId=yeni" + QByteArray::number(++sayac) + "; path=/; HttpOnly"}};
            return y;
        });
        ciktilar.clear();
        eskiIsleyici = qInstallMessageHandler(girisCiktiTopla);
    }
    void TearDown() override
    {
        qInstallMessageHandler(eskiIsleyici);
        BildirimKuyrugu::inst().temizle();
    }

    // Returns a controller as it stands when the user has filled in the form. kapatici is set
    // before the start, and the form fields after the captcha wait, which ends on failure as well
    // as on success; callers that care check durum.
    std::unique_ptr<GirisController> acik()
    {
        auto c = std::make_unique<GirisController>();
        c->kapatici = [this](const GirisBilgileri& b) { kapanis = b; };
        c->baslat();
        c->hazirla();
        // The first captcha loads from the ready step.
        kosulGerceklesene([&] { return c->durum() != DurumType::basladi; }, 10000);
        c->setGuvenlikKodu(QStringLiteral("a1b2"));
        c->setKullaniciAd(QStringLiteral("ogretmen"));
        c->setSifre(QString::fromUtf8(sifre));
        return c;
    }
    void girisYap(GirisController& c)
    {
        auto t = c.girisYap();
        QCoro::waitFor(t);
    }
    // Empty when no notice is showing, which the table of replies uses to expect silence.
    QString uyari() const
    {
        const auto& g = BildirimKuyrugu::inst().gosterilen();
        return g ? g->mesaj : QString();
    }

    EkranTestOrtami ekran;
    SahteEokul sahte;
    std::shared_ptr<SenaryoDialogSunucu> dialoglar;
    // Empty as long as the controller has not closed; an empty school list inside it is a close
    // without any kinds found.
    std::optional<GirisBilgileri> kapanis;
    QtMessageHandler eskiIsleyici = nullptr;
};

} // namespace

TEST_F(GirisControllerTest, OpeningLoadsOneCaptchaAndStoresItsCookie)
{
    auto c = acik();
    EXPECT_EQ(sahte.eokul().istekler(captchaYolu).size(), 1);
    EXPECT_EQ(depoda(EokulOturum::anahtar), "ASP.NET_SessionId=yeni1");
    EXPECT_EQ(c->girisData().guvenlikResmi, png);
    EXPECT_EQ(c->durum(), DurumType::bitti);

    auto yenile = c->girisGuvenlikResminiAl();
    QCoro::waitFor(yenile);
    EXPECT_EQ(depoda(EokulOturum::anahtar), "ASP.NET_SessionId=yeni2");
    // The refresh is sent under the first cookie, and its reply then replaces that cookie.
    EXPECT_EQ(sahte.eokul().istekler(captchaYolu)[1].basliklar.value("cookie"), "ASP.NET_SessionId=yeni1");

    // Valid JSON, but d is a number instead of the picture text, which has to end in error 3 like
    // a failed load.
    sahte.eokul().ayarla("POST", captchaYolu, json(R"({"d":42})"));
    auto bozuk = c->girisGuvenlikResminiAl();
    QCoro::waitFor(bozuk);
    EXPECT_EQ(c->durum(), DurumType::hata);
    EXPECT_EQ(c->hataMesaji(), EokulBaseController::hataMetni(QStringLiteral("3")));
}

// A captcha that cannot be fetched keeps error 3 and says why on a line of its own.
TEST_F(GirisControllerTest, ACaptchaThatCannotBeFetchedSaysWhy)
{
    // The expected reasons below are these same names, so a wrong or swapped reason cannot match.
    const AyirtEdiciDil dil{"sunucuyaUlasilamiyor", "sunucuDuzHttpKonusuyor"};
    DusmanSunucu duz(DusmanSunucu::Kanal::duzHttp);
    duz.setTur(DusmanSunucu::Tur::bozuk);
    const struct {
        QString host;
        QString neden;
    } durumlar[] = {{DusmanSunucu::kapaliHost(), QStringLiteral("sunucuyaUlasilamiyor")},
                    {duz.host(), QStringLiteral("sunucuDuzHttpKonusuyor")}};
    for (const auto& d : durumlar) {
        // The host has to change before acik, because opening already asks for the captcha.
        EokulAyar::setHost(EokulAyar::Site::eokul, d.host);
        auto c = acik();
        EXPECT_EQ(c->durum(), DurumType::hata) << qPrintable(d.neden);
        EXPECT_EQ(c->hataMesaji(), EokulBaseController::hataMetni(QStringLiteral("3")) + u'\n' + d.neden);
    }
}

TEST_F(GirisControllerTest, RepliesLeadWhereThePageWouldGo)
{
    struct Durum {
        const char* ad;
        QByteArray giris;
        std::optional<QByteArray> meb;        // none: the key is not asked or is cancelled
        // Queues the key and the yes to saving the device. Without queued answers the key dialog
        // counts as cancelled.
        bool anahtarVer;
        SenaryoYanit anaSayfa;
        QString uyari;                        // the notice shown last
        std::optional<QList<OkulType>> kapanis;
        // Counts the captcha loaded on opening too: 1 means none was fetched afterwards, 2 means
        // the refused attempt brought a new one.
        int captchaSayisi;
        QString hata;
    };
    SenaryoYanit lise = json("<div id=\"mdlOOK\"></div>");
    SenaryoYanit bosSayfa = json("<p>bos</p>");
    SenaryoYanit icerikYok;
    icerikYok.durum = 204;
    // A key reply that claims neither error nor success still leads on to the home page: it is the
    // error flag that turns the key down.
    const Durum durumlar[] = {
        {"success without key", cevap(true, false, nullptr, false), std::nullopt, false, lise, {},
         QList<OkulType>{OkulType::lise}, 1, {}},
        {"key cancelled", cevap(true, false, nullptr, true), std::nullopt, false, lise,
         QStringLiteral("Meb Anahtar girilmedi"), std::nullopt, 2, {}},
        {"no errorcode", cevap(true, false, nullptr, false, false), std::nullopt, false, lise,
         QStringLiteral("İşlem gerçekleştirilemedi"), std::nullopt, 2, {}},
        {"refused", cevap(false, true, "Güvenlik kodu hatalı", false), std::nullopt, false, lise,
         QStringLiteral("Güvenlik kodu hatalı"), std::nullopt, 2, {}},
        {"key reply neither error nor success", cevap(true, false, nullptr, true), cevap(false, false, nullptr, false),
         true, lise, {}, QList<OkulType>{OkulType::lise}, 1, {}},
        {"home page without ids", cevap(true, false, nullptr, false), std::nullopt, false, bosSayfa, {},
         QList<OkulType>{}, 1, {}},
        {"home page no content", cevap(true, false, nullptr, false), std::nullopt, false, icerikYok, {}, std::nullopt, 1,
         EokulBaseController::hataMetni(QStringLiteral("4"))},
    };
    for (const auto& d : durumlar) {
        sahte.eokul().ayarla("POST", girisYolu, json(d.giris));
        if (d.meb)
            sahte.eokul().ayarla("POST", mebYolu, json(*d.meb));
        sahte.eokul().ayarla("GET", "/Main.aspx", d.anaSayfa);
        if (d.anahtarVer) {
            dialoglar->kabulEt(QStringLiteral("123456"));
            dialoglar->kabulEt();
        }
        kapanis.reset();
        auto c = acik();
        // Drops notices from opening and from earlier rows, so what shows afterwards comes from
        // this sign-in.
        BildirimKuyrugu::inst().temizle();
        // One fake site serves all rows and its request lists keep growing, so the rows compare
        // differences.
        const qsizetype captchaOnce = sahte.eokul().istekler(captchaYolu).size();
        const qsizetype mebOnce = sahte.eokul().istekler(mebYolu).size();
        girisYap(*c);
        EXPECT_EQ(uyari(), d.uyari) << d.ad;
        EXPECT_EQ(kapanis.has_value(), d.kapanis.has_value()) << d.ad;
        if (kapanis && d.kapanis) {
            EXPECT_EQ(kapanis->okulTypeListe, *d.kapanis) << d.ad;
        }
        EXPECT_EQ(sahte.eokul().istekler(captchaYolu).size() - captchaOnce, d.captchaSayisi - 1) << d.ad;
        EXPECT_EQ(sahte.eokul().istekler(mebYolu).size() - mebOnce, d.meb ? 1 : 0) << d.ad;
        EXPECT_EQ(c->hataMesaji(), d.hata) << d.ad;
        EXPECT_EQ(c->durum(), d.hata.isEmpty() ? DurumType::bitti : DurumType::hata) << d.ad;
    }
}

TEST_F(GirisControllerTest, RequestsCarryTheFormAndTheKeyInTheirTypes)
{
    sahte.eokul().ayarla("POST", girisYolu, json(cevap(true, false, nullptr, true)));
    sahte.eokul().ayarla("POST", mebYolu, json(cevap(false, true, "Anahtar geçersiz", false)));
    dialoglar->kabulEt(QStringLiteral("123456"));
    dialoglar->kabulEt();
    auto c = acik();
    girisYap(*c);
    const auto giris = sahte.eokul().istekler(girisYolu);
    ASSERT_EQ(giris.size(), 1);
    // Compared byte for byte: Keys and Degerler belong together by position, so the order of both
    // lists matters.
    EXPECT_EQ(giris[0].govde,
              QByteArray(R"({"Keys":["gkod","txtKullaniciAd","sifre"],"Degerler":["a1b2","ogretmen",")") + sifre + "\"]}");
    EXPECT_EQ(giris[0].basliklar.value("content-type"), "application/json");
    EXPECT_EQ(giris[0].basliklar.value("cookie"), "ASP.NET_SessionId=yeni1");
    const auto meb = sahte.eokul().istekler(mebYolu);
    ASSERT_EQ(meb.size(), 1);
    // The key was typed as text and travels as the number 123456, the accepted dialog as true, and
    // the user name stays a string.
    EXPECT_EQ(meb[0].govde, R"({"Keys":["MebAnahtar","benihatirla","User_Name"],"Degerler":[123456,true,"ogretmen"]})");
    // The key refused: the hint dialog, exactly, and a fresh captcha.
    ASSERT_EQ(dialoglar->istekler().size(), 3u);
    EXPECT_EQ(dialoglar->istekler()[0].baslik, QStringLiteral("Meb Anahtar"));
    EXPECT_EQ(dialoglar->istekler()[1].baslik, QStringLiteral("Cihazı Kaydet"));
    const DialogIstek& uyari = dialoglar->istekler()[2];
    EXPECT_EQ(uyari.baslik, QStringLiteral("Uyarı"));
    EXPECT_EQ(uyari.mesaj, QStringLiteral("Anahtar geçersiz\n\nMEB Ajanda uygulamasında ayarlar düğmesine tıklayıp "
                                          "\"MEBBİS Tek Şifre Girişinde Doğrulama Yapılsın\" ayarını \"Hayır\" olarak "
                                          "ayarlayabilirsiniz"));
    EXPECT_EQ(sahte.eokul().istekler(captchaYolu).size(), 2);
    EXPECT_FALSE(kapanis.has_value());
    EXPECT_EQ(c->durum(), DurumType::bitti);
}

// The 204 stops the sign-in at whichever step returns it, with error 3; the same status from the
// home page is error 4 in the table above.
TEST_F(GirisControllerTest, AReplyOtherThan200FromEitherPageMethodIsErrorThree)
{
    SenaryoYanit icerikYok;
    icerikYok.durum = 204;
    const struct {
        const char* ad;
        SenaryoYanit giris;
        std::optional<SenaryoYanit> meb;
    } durumlar[] = {
        {"sign-in", icerikYok, std::nullopt},
        {"key", json(cevap(true, false, nullptr, true)), icerikYok},
    };
    for (const auto& d : durumlar) {
        sahte.eokul().ayarla("POST", girisYolu, d.giris);
        if (d.meb) {
            sahte.eokul().ayarla("POST", mebYolu, *d.meb);
            dialoglar->kabulEt(QStringLiteral("123456"));
            dialoglar->kabulEt();
        }
        kapanis.reset();
        auto c = acik();
        const qsizetype mebOnce = sahte.eokul().istekler(mebYolu).size();
        girisYap(*c);
        EXPECT_EQ(c->durum(), DurumType::hata) << d.ad;
        EXPECT_EQ(c->hataMesaji(), EokulBaseController::hataMetni(QStringLiteral("3"))) << d.ad;
        EXPECT_FALSE(kapanis.has_value()) << d.ad;
        EXPECT_EQ(sahte.eokul().istekler(mebYolu).size() - mebOnce, d.meb ? 1 : 0) << d.ad;
        EXPECT_TRUE(sahte.eokul().istekler("/Main.aspx").isEmpty()) << d.ad;
    }
}

TEST_F(GirisControllerTest, EmptyFieldsAreRefusedBeforeSending)
{
    auto c = acik();
    // Only one field is empty at a time, so each notice can be tied to its field.
    c->setGuvenlikKodu({});
    girisYap(*c);
    EXPECT_EQ(uyari(), QStringLiteral("Güvenlik kodu girmediniz"));
    c->setGuvenlikKodu(QStringLiteral("x"));
    c->setSifre({});
    BildirimKuyrugu::inst().temizle();
    girisYap(*c);
    EXPECT_EQ(uyari(), QStringLiteral("Şifre girmediniz"));
    EXPECT_TRUE(sahte.eokul().istekler(girisYolu).isEmpty());
}

// The same controller goes through a stall, a server error, a refusal, a broken reply and at last
// a success, so each failure must leave it usable with the form still filled.
TEST_F(GirisControllerTest, AStallEndsInTheErrorGuardAndThePasswordLeaksNowhere)
{
    EokulAyar::setZamanAsimiMs(400);
    SenaryoYanit takil;
    takil.takil = true;
    sahte.eokul().ayarla("POST", girisYolu, takil);
    auto c = acik();
    girisYap(*c);
    // A stall ends in bitti with an error text, not in hata as a 204 does, and the form keeps its
    // content.
    EXPECT_EQ(c->durum(), DurumType::bitti);
    EXPECT_FALSE(c->hataMesaji().isEmpty());
    EXPECT_EQ(c->girisData().kullaniciAd, QStringLiteral("ogretmen"));

    EokulAyar::setZamanAsimiMs(60000);
    // The body repeats the password, so quoting it in a log or message would be caught by the
    // checks at the end.
    SenaryoYanit hata = json(QByteArray("sifre=") + sifre);
    hata.durum = 500;
    sahte.eokul().ayarla("POST", girisYolu, hata);
    girisYap(*c);
    sahte.eokul().ayarla("POST", girisYolu, json(cevap(false, true, "Hatalı", false)));
    girisYap(*c);
    sahte.eokul().ayarla("POST", girisYolu, json("{bozuk"));
    girisYap(*c);
    sahte.eokul().ayarla("POST", girisYolu, json(cevap(true, false, nullptr, false)));
    sahte.sayfa("/Main.aspx", "<div id=\"mdlIOO\"></div>");
    girisYap(*c);
    ASSERT_TRUE(kapanis.has_value());

    // The places searched are the error text, the log box, the dialogs and the Qt messages
    // gathered since SetUp.
    const QString parola = QString::fromUtf8(sifre);
    EXPECT_FALSE(c->hataMesaji().contains(parola));
    for (const auto& log : GenelHiveServis::_log().values())
        EXPECT_FALSE(log->mesaj.contains(parola) || log->konum.contains(parola)) << qPrintable(log->mesaj);
    for (const auto& d : dialoglar->istekler())
        EXPECT_FALSE(d.mesaj.contains(parola));
    for (const QString& satir : ciktilar)
        EXPECT_FALSE(satir.contains(parola)) << qPrintable(satir);
}
