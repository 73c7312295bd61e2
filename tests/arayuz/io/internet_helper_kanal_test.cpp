/*
 * Runs InternetHelper's asynchronous calls against a fake channel transport and checks both what
 * goes out and what the user is told. A call first checks its input against the settings or the
 * allowed schemes; refused input gives a notice and sends no open request. Accepted input becomes
 * a link or a message on a channel, and the scripted answer decides the result. The fixture
 * records the notices in a list and reads the opened links back from the transport's messages.
 * Both records grow through a test, so counts include earlier steps unless the list is cleared or
 * a new transport is installed.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/kanal_adlari.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using nlohmann::ordered_json;

namespace {

class InternetHelperKanalTest : public ::testing::Test {
protected:
    std::unique_ptr<TestAyarOrtami> ortam;
    std::shared_ptr<TestKanalTasiyici> kanal;
    // Shared with the notice target, which holds its own reference and so does not depend on the
    // fixture object.
    std::shared_ptr<std::vector<std::pair<ServisBildirim::Tur, QString>>> bildirimler =
        std::make_shared<std::vector<std::pair<ServisBildirim::Tur, QString>>>();

    // The notices are compared with DilGenel's texts, so the language is loaded once, before the
    // first test of the suite.
    static void SetUpTestSuite() { ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false))); }

    void SetUp() override
    {
        ortam = std::make_unique<TestAyarOrtami>();
        kanal = TestKanalTasiyici::kur();
        auto b = bildirimler;
        // The third argument of a notice is dropped; the tests look at its kind and text alone.
        ServisBildirim::setHedef([b](ServisBildirim::Tur t, const QString& m, const QString&) { b->push_back({t, m}); });
        // Setting 27 is the country code: 90 in front of 5321234567 gives the 905321234567 seen in
        // the links.
        ayar().setDeger(27, QString("90"), AyarServis::genelGrup);
        acici(true);
    }
    void TearDown() override
    {
        // The target is removed so that notices raised after the test no longer reach this list.
        ServisBildirim::setHedef({});
        ortam.reset();
    }
    static AyarServis& ayar() { return GenelAyar::inst().ayarServis(); }

    // Scripts both questions put to the opener, whether a link can be opened and the opening
    // itself, with the same answer.
    void acici(bool acar)
    {
        kanal->cevapla(KanalAdlari::url, "acilabilir", [acar](const ordered_json&) { return acar; });
        kanal->cevapla(KanalAdlari::url, "ac", [acar](const ordered_json&) { return acar; });
    }
    std::vector<ordered_json> acilanlar() const
    {
        std::vector<ordered_json> a;
        // Filters for "ac", so the "acilabilir" questions are not counted as openings. Attempts
        // that the opener answered with false are counted too.
        for (const auto& m : kanal->mesajlar())
            if (m.kanal == KanalAdlari::url && m.metot == "ac")
                a.push_back(m.argumanlar);
        return a;
    }
    QString sonLink() const
    {
        const auto a = acilanlar();
        // With nothing opened this gives an empty text, so a comparison fails in the test instead
        // of reading the back of an empty list.
        return a.empty() ? QString() : QString::fromStdString(a.back()["adres"].get<std::string>());
    }
};

}

TEST_F(InternetHelperKanalTest, MesajLinkleriNumaraVeKodAyarlarinaGore)
{
    // Holds characters with a meaning in a URL. Left raw, "&" would end the query item, "#" would
    // start the fragment, and "%85" would be read as an escape.
    const QString mesaj = "Ayşe'nin neti 12,5 & puanı %85 #1 + tebrikler";
    const struct {
        int sms30;
        const char* numara;
        const char* whatsapp;
        const char* sms;
    } durumlar[] = {
        {0, "5321234567", "https://wa.me/905321234567", "sms:/905321234567"},
        {1, "5321234567", "https://wa.me/905321234567", "sms:/5321234567"},   // setting 30 at 1: no code for SMS only
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.sms30);
        // Setting 30 affects the SMS link alone: the WhatsApp link keeps the country code in both
        // rows.
        ayar().setDeger(30, d.sms30, AyarServis::genelGrup);
        EXPECT_TRUE(QCoro::waitFor(InternetHelper::whatsappGondermeEkrani(mesaj, QString(d.numara))));
        const QString wa = sonLink();
        EXPECT_TRUE(wa.startsWith(QString(d.whatsapp) + "?text=")) << wa.toStdString();
        // Decoding the item has to give back the whole message, which proves that no character of
        // it was taken for URL syntax.
        EXPECT_EQ(QUrlQuery(QUrl(wa).query()).queryItemValue("text", QUrl::FullyDecoded), mesaj);
        EXPECT_EQ(acilanlar().back()["mod"], "harici");

        EXPECT_TRUE(QCoro::waitFor(InternetHelper::smsGondermeEkrani(mesaj, QString(d.numara))));
        const QString sms = sonLink();
        EXPECT_TRUE(sms.startsWith(QString(d.sms) + "?body=")) << sms.toStdString();
        EXPECT_EQ(QUrlQuery(QUrl(sms).query()).queryItemValue("body", QUrl::FullyDecoded), mesaj);
    }
    EXPECT_TRUE(QCoro::waitFor(InternetHelper::telefonAramasi(QString("5321234567"))));
    EXPECT_EQ(sonLink(), "tel:5321234567");
    // Five successful calls, two in each row and the phone call, leave no notice.
    EXPECT_TRUE(bildirimler->empty());
}

TEST_F(InternetHelperKanalTest, GecersizNumaraUyarirVeHicbirSeyAcmaz)
{
    const QString uyari = DilGenel::inst().itemAdetKarakterdenOlusmalidir(DilGenel::inst().telefon(), 10);
    EXPECT_EQ(uyari, "Telefon 10 karakterden oluşmalıdır.");
    // Missing, empty, one digit short and one digit too long: the length has to be exactly ten.
    for (const auto& numara : {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("532123456"),
                               std::optional<QString>("53212345678")}) {
        bildirimler->clear();
        EXPECT_FALSE(QCoro::waitFor(InternetHelper::whatsappGondermeEkrani("m", numara)));
        EXPECT_FALSE(QCoro::waitFor(InternetHelper::smsGondermeEkrani("m", numara)));
        EXPECT_FALSE(QCoro::waitFor(InternetHelper::telefonAramasi(numara)));
        // Three calls with one notice each; the list is cleared for each number.
        ASSERT_EQ(bildirimler->size(), 3u);
        for (const auto& [tur, metin] : *bildirimler) {
            EXPECT_EQ(tur, ServisBildirim::Tur::uyari);
            EXPECT_EQ(metin, uyari);
        }
    }
    // The number is checked before the opener is used, so not one of the twelve calls reached it.
    EXPECT_TRUE(acilanlar().empty());

    // Setting 24 holds the required length. At 8 the ten-digit number that passed before is
    // refused.
    ayar().setDeger(24, 8, AyarServis::genelGrup);
    EXPECT_TRUE(InternetHelper::isNumaraGecerli(QString("12345678")));
    EXPECT_FALSE(InternetHelper::isNumaraGecerli(QString("5321234567")));
}

TEST_F(InternetHelperKanalTest, AcicininCevabiSonuctur)
{
    acici(false);
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::whatsappGondermeEkrani("m", QString("5321234567"))));
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::smsGondermeEkrani("m", QString("5321234567"))));
    // An opener that answers false gives one notice for each call and no log entry.
    ASSERT_EQ(bildirimler->size(), 2u);
    EXPECT_EQ((*bildirimler)[0].second, DilGenel::inst().islemGerceklestirilemedi());

    // A channel that fails: its text is logged, the user told the call could not be made.
    kanal = TestKanalTasiyici::kur();
    bildirimler->clear();
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::telefonAramasi(QString("5321234567"))));
    ASSERT_EQ(bildirimler->size(), 2u);
    // The order matters: the technical text goes to the log first, then the user gets the general
    // warning.
    EXPECT_EQ((*bildirimler)[0].first, ServisBildirim::Tur::log);
    EXPECT_EQ((*bildirimler)[1].first, ServisBildirim::Tur::uyari);
    EXPECT_EQ((*bildirimler)[1].second, DilGenel::inst().islemGerceklestirilemedi());
}

TEST_F(InternetHelperKanalTest, WebSayfasiYalnizcaHttpVeHttps)
{
    EXPECT_TRUE(QCoro::waitFor(InternetHelper::webSayfasiniAc("https://morvena.example/yardim/")));
    ASSERT_EQ(acilanlar().size(), 1u);
    EXPECT_EQ(acilanlar()[0]["mod"], "harici");
    for (const char* adres : {"file:///etc/passwd", "javascript:alert(1)", "smb://sunucu/pay"}) {
        bildirimler->clear();
        EXPECT_FALSE(QCoro::waitFor(InternetHelper::webSayfasiniAc(adres))) << adres;
        ASSERT_EQ(bildirimler->size(), 1u) << adres;
        // Said, with the address to open by hand.
        EXPECT_TRUE((*bildirimler)[0].second.startsWith(DilGenel::inst().islemGerceklestirilemedi())) << adres;
        EXPECT_TRUE((*bildirimler)[0].second.endsWith(QLatin1Char('\n') + QString::fromUtf8(adres))) << adres;
    }
    // Still the one opening from the start of the test: the three other schemes never reached the
    // opener.
    EXPECT_EQ(acilanlar().size(), 1u);

    // An external opener that fails falls back to the default way once.
    kanal->cevapla(KanalAdlari::url, "ac", [](const ordered_json& a) { return a["mod"] == "varsayilan"; });
    EXPECT_TRUE(QCoro::waitFor(InternetHelper::webSayfasiniAc("http://morvena.example")));
    // One earlier opening plus two attempts for this address, external and then default.
    EXPECT_EQ(acilanlar().size(), 3u);
    acici(false);
    bildirimler->clear();
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::webSayfasiniAc("http://morvena.example")));
    // Both attempts fail, yet the user gets a single notice.
    EXPECT_EQ(bildirimler->size(), 1u);
}

TEST_F(InternetHelperKanalTest, DestekEpostasiCihazOzetiyle)
{
    // The support address comes from the deployment settings, so the test supplies its own.
    DagitimAyar::setDeger(dagitim::destekEposta, QStringLiteral("destek@ornek.test"));
    // The body is put together from these process-wide values; the expected text below follows the
    // same order.
    GenelAyar::inst().uygulamaAdi = "Morvena";
    CihazData::inst().surum = "6.1.8";
    CihazData::inst().cihazDetay = "OS:Debian SP:0.0 MEM:16.384";
    CihazData::inst().cihazUid = "cihaz-1";
    CihazData::inst().dil = "tr";
    CihazData::inst().sistemDil = "tr_TR";
    const QString govde = InternetHelper::yardimEmailGovdesi();
    EXPECT_EQ(govde, "--------------------\nApp : Morvena\nVersion : 6.1.8\n\nOS:Debian SP:0.0 MEM:16.384\ncihaz-1\ntr\ntr_TR\n\n"
                     "--------------------\n" + DilGenel::inst().mesajYazin() + " : \n");
    EXPECT_TRUE(QCoro::waitFor(InternetHelper::yardimEmailGonder()));
    const QUrl link(sonLink());
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "destek@ornek.test");
    // The line breaks in the body have to survive the mailto link.
    EXPECT_EQ(QUrlQuery(link.query()).queryItemValue("body", QUrl::FullyDecoded), govde);
    // CihazData is shared by the whole process, so its values are cleared once the link has been
    // checked.
    CihazData::inst().sifirla();

    acici(false);
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::yardimEmailGonder()));
    ASSERT_EQ(bildirimler->size(), 1u);
    // A mail that could not be opened has its own text, not the general one used for the other
    // links.
    EXPECT_EQ((*bildirimler)[0].second, DilGenel::inst().basarisiz());

    // No support address in this installation: nothing is handed to the mail program.
    DagitimAyar::sifirla();
    acici(true);
    // Earlier attempts stay in the transport's record, so the count is taken here and compared
    // after the refused calls.
    const size_t linkler = acilanlar().size();
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::yardimEmailGonder()));
    // The list was not cleared: one notice from the failed opening and one from the missing
    // address.
    ASSERT_EQ(bildirimler->size(), 2u);
    EXPECT_EQ((*bildirimler)[1].second, DilGenel::inst().buKurulumdaKullanilamiyor());
    EXPECT_EQ(acilanlar().size(), linkler);

    // A page on a host the deployment does not give opens nothing either.
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::webSayfasiniAc(QStringLiteral("https:///yardim/sayfa"))));
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::webSayfasiniAc(QString())));
    ASSERT_EQ(bildirimler->size(), 4u);
    EXPECT_EQ((*bildirimler)[3].second, DilGenel::inst().buKurulumdaKullanilamiyor());
    EXPECT_EQ(acilanlar().size(), linkler);
}

TEST_F(InternetHelperKanalTest, BaglantiDurumu)
{
    const struct {
        ordered_json cevap;
        bool var;
        bool wifi;
    } durumlar[] = {
        {{{"cevrimici", true}, {"tur", "wifi"}}, true, true},
        {{{"cevrimici", true}, {"tur", "ethernet"}}, true, false},
        {{{"cevrimici", false}, {"tur", "yok"}}, false, false},
    };
    for (const auto& d : durumlar) {
        // The lambda gets its own copy of the answer, as it is stored in the transport and called
        // later.
        const ordered_json c = d.cevap;
        kanal->cevapla(KanalAdlari::baglanti, "durum", [c](const ordered_json&) { return c; });
        bildirimler->clear();
        EXPECT_EQ(QCoro::waitFor(InternetHelper::internetVar()), d.var) << c.dump();
        EXPECT_TRUE(bildirimler->empty());   // no warning unless asked for
        EXPECT_EQ(QCoro::waitFor(InternetHelper::internetVar(true)), d.var);
        // Asking with true adds one notice when there is no connection and none when there is one.
        EXPECT_EQ(bildirimler->size(), d.var ? 0u : 1u);
        // Ethernet counts as a connection but not as wifi.
        EXPECT_EQ(QCoro::waitFor(InternetHelper::isWifiInternetVar()), d.wifi);
    }
    // Relies on the offline row being the last one: the list is cleared in each round, so after an
    // online row it would be empty here.
    EXPECT_EQ(bildirimler->back().second, DilGenel::inst().internetBaglantisiYok());
}

TEST_F(InternetHelperKanalTest, TopluSmsVePaylasim)
{
    ayar().setDeger(30, 0, AyarServis::genelGrup);
    // A null answer is enough for success; the plugin reports trouble by failing the call.
    kanal->cevapla(KanalAdlari::paylas, "topluSms", [](const ordered_json&) { return nullptr; });
    EXPECT_TRUE(QCoro::waitFor(InternetHelper::smsTopluGondermeEkrani({"5321234567", "5337654321"})));
    const auto& son = kanal->mesajlar().back();
    // Setting 30 is 0, so each number gets the country code before the list is joined with ";".
    EXPECT_EQ(son.argumanlar["alicilar"], "905321234567;905337654321");
    // The call gave numbers alone, so the message is empty and direct sending is off.
    EXPECT_EQ(son.argumanlar["mesaj"], "");
    EXPECT_EQ(son.argumanlar["dogrudan"], false);

    // An empty list is refused with one notice that asks for a phone number.
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::smsTopluGondermeEkrani({})));
    ASSERT_EQ(bildirimler->size(), 1u);
    EXPECT_EQ((*bildirimler)[0].second, DilGenel::inst().itemSecmediniz(DilGenel::inst().telefon()));

    // A plugin that knows no such method: its text goes to the log, the user is told only that
    // the operation could not be done.
    kanal = TestKanalTasiyici::kur();
    bildirimler->clear();
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::smsTopluGondermeEkrani({"5321234567"})));
    EXPECT_FALSE(QCoro::waitFor(InternetHelper::mesajPaylas("metin")));
    ASSERT_EQ(bildirimler->size(), 4u);
    // The two failed calls leave pairs, a log entry followed by a warning: 0 and 1 from the SMS
    // call, 2 and 3 from the sharing.
    for (size_t i = 0; i < 4; i += 2) {
        EXPECT_EQ((*bildirimler)[i].first, ServisBildirim::Tur::log);
        EXPECT_EQ((*bildirimler)[i].second, QStringLiteral("test: cevap yok"));
        EXPECT_EQ((*bildirimler)[i + 1].first, ServisBildirim::Tur::uyari);
        EXPECT_EQ((*bildirimler)[i + 1].second, DilGenel::inst().islemGerceklestirilemedi());
    }
    // The same transport can be given an answer later, and the call that failed above now
    // succeeds.
    kanal->cevapla(KanalAdlari::paylas, "paylas", [](const ordered_json&) { return nullptr; });
    EXPECT_TRUE(QCoro::waitFor(InternetHelper::mesajPaylas("metin")));
}
