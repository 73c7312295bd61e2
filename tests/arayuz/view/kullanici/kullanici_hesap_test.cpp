/*
 * Covers signing in by QR code, linking a device, the account settings and the side menu. The web
 * gate sends a plain code as a waiting request and shows its cipher text as a QR; the device link
 * deciphers a scanned text and grants the code, which ends the wait with a sign-in record.
 * Requests are looked up on the test service by page 4 and an operation number, and kural sets the
 * reply an operation gets. Answers to dialogs have to be queued before the call that asks, because
 * waitFor blocks until the call is done.
 */
#include "arayuz/view/kullanici/kullanici_ayar_controller.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_controller.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_ekran.h"
#include "arayuz/view/kullanici/kullanici_sol_menu_widget.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_controller.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_ekran.h"
#include "arayuz/view/kullanici/qr_kod_widget.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/motor/kanal_adlari.h"

#include "destek/kosul_bekle.h"
#include "kullanici_test_ortami.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace {

const QString hesapEposta = QStringLiteral("ogretmen@okul.com");
namespace R = KullaniciRotalari;

class KullaniciHesapTest : public KullaniciTestOrtami {
protected:
    // Adds a rule to the test service for one operation of page 4, with m as the result code and d
    // as optional data; no d means the reply carries none.
    void kural(int islem, int64_t m, std::optional<std::string> d = std::nullopt)
    {
        SahteKural k;
        k.sayfa = 4;
        k.islem = islem;
        k.m = m;
        k.d = std::move(d);
        servis->kuralEkle(k);
    }
    // The plain code of the last wait.
    QString sonBekleyenKod()
    {
        // Empty when no wait was ever sent. Otherwise the code is field "e" of the last request's
        // JSON data.
        const auto t = servis->talepler(4, 7);
        if (t.empty())
            return {};
        return QString::fromStdString(nlohmann::ordered_json::parse(*t.back().d)["e"].get<std::string>());
    }
};

} // namespace

TEST_F(KullaniciHesapTest, QrGateSignsInWhenAPhoneGrantsTheShownCode)
{
    hesapAc(hesapEposta);
    // Kept to compare with the record the QR sign-in brings back, since the local copies are
    // cleared next.
    const KullaniciData hesap = kullanici();
    yerel->kullanicilar.clear();
    OturumDeposu::inst().sifirla();
    KullaniciServis::inst()._bellegiSifirla();

    auto* c = ac<KullaniciWebOturumAcmaController>(R::webOturumAcma);
    ASSERT_TRUE(c);
    QCoro::waitFor(c->yuklendi());
    const QString ilk = c->kod();
    EXPECT_FALSE(c->isKodGoster());
    EXPECT_TRUE(servis->talepler(4, 7).empty());   // the first code is never sent

    QString gosterilen;
    // Set before kodAl is awaited, because that call returns only after the wait ends. The shot
    // runs inside the event loop, once the request is out, and plays the phone.
    QTimer::singleShot(200, [&] {
        EXPECT_TRUE(c->isKodGoster());
        gosterilen = c->kod();
        // The QR text is the cipher text of the very code that waits.
        EXPECT_EQ(Sifreleme::sifreCozAES(gosterilen), sonBekleyenKod());
        EXPECT_TRUE(servis->qrOnayla(sonBekleyenKod(), hesapEposta));
    });
    QCoro::waitFor(c->kodAl());
    QCoreApplication::processEvents();
    EXPECT_NE(gosterilen, ilk);
    // The code has to be a random UUID, so that it can't be derived from an earlier one.
    EXPECT_EQ(QUuid::fromString(sonBekleyenKod()).version(), QUuid::Random);
    EXPECT_EQ(karsilama, 1);
    const KullaniciData k = kullanici();
    EXPECT_TRUE(k.isGecerli());
    EXPECT_EQ(k.a, hesap.a);
    EXPECT_EQ(k.d, hesapEposta);
}

TEST_F(KullaniciHesapTest, QrRepliesWithoutASignIn)
{
    GenelAyar::inst().uygulamaAdi = QStringLiteral("Morvena");
    // webAdresi tells whether an address is set for the row; hata and soru tell whether an error
    // message and a question are expected.
    struct Durum {
        const char* ad;
        int64_t m;
        std::optional<std::string> d;
        bool webAdresi;
        bool hata;
        bool soru;
    };
    // For code 18 the question needs both an address and data that reads as a number above zero:
    // "1" with an address asks, "3" without one does not, and neither do missing data, "0", "-2"
    // or "x". Code 14 ends without an error message here.
    const std::vector<Durum> durumlar{
        {"refused", 0, std::nullopt, false, true, false},
        {"server message", 2, "sunucu metni", false, true, false},
        {"code 18 with one", 18, "1", true, false, true},
        {"code 18 without an address", 18, "3", false, false, false},
        {"code 18 without data", 18, std::nullopt, true, false, false},
        {"code 18 with 0", 18, "0", true, false, false},
        {"code 18 negative", 18, "-2", true, false, false},
        {"code 18 not a number", 18, "x", true, false, false},
        {"token refused", 14, std::nullopt, true, false, false},
    };
    auto* c = ac<KullaniciWebOturumAcmaController>(R::webOturumAcma);
    for (const auto& d : durumlar) {
        kayit.temizle();
        // The list of questions keeps growing over the rows, so each row compares with its own
        // starting size.
        const size_t soruOnce = dialoglar->istekler().size();
        GenelAyar::inst().webAdresi = d.webAdresi ? std::optional<QString>(QStringLiteral("web.morvena.test")) : std::nullopt;
        kural(7, d.m, d.d);
        dialoglar->reddet();
        QCoro::waitFor(c->kodAl());
        EXPECT_FALSE(c->isBusy()) << d.ad;
        EXPECT_FALSE(c->isKodGoster()) << d.ad;
        EXPECT_EQ(!kayit.hatalar().isEmpty(), d.hata) << d.ad;
        EXPECT_EQ(dialoglar->istekler().size() > soruOnce, d.soru) << d.ad;
        // A no is queued for each row, but most rows ask nothing. Empty dialogs use up the rest; a
        // leftover answer would otherwise go to a question of a later row.
        while (dialoglar->kalanCevap())
            QCoro::waitFor(DialogSunucu::aktif().goster({}));
    }
    EXPECT_EQ(karsilama, 0);
    EXPECT_FALSE(kullanici().isGecerli());

    // Yes to the question: the web interface opens with a scheme added to the bare host.
    GenelAyar::inst().webAdresi = QStringLiteral("web.morvena.test");
    // Another positive number, to show that the question does not depend on "1".
    kural(7, 18, "2");
    onayla();
    QCoro::waitFor(c->kodAl());
    QCoreApplication::processEvents();
    ASSERT_FALSE(kanal->mesajlar().empty());
    EXPECT_EQ(kanal->mesajlar().back().kanal, KanalAdlari::url);
    EXPECT_EQ(kanal->mesajlar().back().argumanlar["adres"], "https://web.morvena.test");
}

// A grant that is not the sign-in record says so, with that cause, and stores nothing.
TEST_F(KullaniciHesapTest, QrSuccessWithoutReadableDataStoresNothing)
{
    const QString metin = dil().islemGerceklestirilemedi() + QLatin1Char(' ') + dil().sunucuCevabiBeklenenBicimdeDegil();
    // No data, an array, a record whose "a" is text where a number belongs, and broken JSON: each
    // gives the same single warning.
    for (const QString& data : {QString(), QStringLiteral("[1,2]"), QStringLiteral("{\"a\":\"x\"}"), QStringLiteral("{bozuk")}) {
        kayit.temizle();
        QCoro::waitFor(KullaniciWebOturumAcmaController::oturumAcildi(data));
        EXPECT_EQ(kayit.uyarilar(), QStringList{metin}) << data.toStdString();
    }
    EXPECT_TRUE(yerel->kullanicilar.empty());
    EXPECT_EQ(karsilama, 0);
}

TEST_F(KullaniciHesapTest, QrSignInKeepsTheFormerFlagAndTakesTheRestAsReceived)
{
    KullaniciData eski;
    // Differs from the 1 in the received record, so the check below can tell which of the two was
    // kept.
    eski.f = 7;
    eski.e = QStringLiteral("Eski");
    QCoro::waitFor(KullaniciServis::inst().setKullaniciData(eski));
    QCoro::waitFor(KullaniciWebOturumAcmaController::oturumAcildi(
        QStringLiteral(R"({"a":42,"b":"tok","c":" 555 ","d":"x@y.z","e":"Ad Soyad","f":1})")));
    const KullaniciData k = kullanici();
    EXPECT_EQ(k.a, 42);
    // The blanks around the phone stay: this record is stored as received, not trimmed like the
    // text of a form.
    EXPECT_EQ(k.c, QStringLiteral(" 555 "));
    EXPECT_EQ(k.d, QStringLiteral("x@y.z"));
    EXPECT_EQ(k.e, QStringLiteral("Ad Soyad"));
    EXPECT_EQ(k.f, 7);
    EXPECT_EQ(karsilama, 1);
}

TEST(QrKodWidgetTest, EncodesTheCipherTextAsSquareModules)
{
    const QString metin = Sifreleme::sifreleAES(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // A UUID without braces has 36 characters; a cipher text of another length would point to a
    // changed format, which the scanning side has to match.
    EXPECT_EQ(metin.size(), 64);
    const QImage r = QrKodWidget::modulResmi(metin);
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r.width(), r.height());
    // For example, 33 modules leave 12, which divides by 4. The image has one pixel per module and
    // no margin, or the pixels checked below would be others.
    EXPECT_EQ((r.width() - 21) % 4, 0);   // a QR version: 21 + 4 (v - 1) modules
    EXPECT_EQ(r.pixelColor(0, 0), QColor(Qt::black));   // finder pattern corner
    EXPECT_EQ(r.pixelColor(7, 7).alpha(), 0);           // separator: transparent
}

TEST_F(KullaniciHesapTest, TheGateViewShowsTheCoverUntilATap)
{
    auto* e = qobject_cast<KullaniciWebOturumAcmaEkran*>(Navigasyon::instance().push(R::webOturumAcma));
    ASSERT_TRUE(e);
    auto* ortu = e->findChild<QWidget*>(QStringLiteral("kodOrtusu"));
    ASSERT_TRUE(ortu);
    EXPECT_FALSE(ortu->isHidden());
    // Set straight on the controller to show that the cover follows the flag, without a tap or a
    // request.
    e->c()->isKodGoster.set(true);
    EXPECT_TRUE(ortu->isHidden());
    QCoro::waitFor(e->c()->yuklendi());
    EXPECT_EQ(e->findChild<QrKodWidget*>()->metin(), e->c()->kod());
}

TEST_F(KullaniciHesapTest, DeviceLinkGrantsAWaitingCodeOnce)
{
    hesapAc(hesapEposta);
    auto* c = ac<KullaniciCihazBaglaController>(R::cihazBagla);
    ASSERT_TRUE(c);
    const QString kod = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Left running on purpose: the task starts at once and puts the code on the service as a
    // waiting browser would. Its result is collected further down, after the grant.
    auto bekleyen = KullaniciServis::inst().webArayuzuQrKodAl(kod);

    // A scan without a result, or with empty text, is dropped without a request.
    QCoro::waitFor(c->qrOkundu(std::nullopt));
    QCoro::waitFor(c->qrOkundu(QString()));
    EXPECT_TRUE(servis->talepler(4, 8).empty());

    // Not a cipher text: a warning, and the screen is not left busy.
    QCoro::waitFor(c->qrOkundu(QStringLiteral("bu bir kod değil")));
    EXPECT_FALSE(c->isBusy());
    EXPECT_FALSE(kayit.uyarilar().isEmpty());
    EXPECT_TRUE(servis->talepler(4, 8).empty());

    const QString sifreli = Sifreleme::sifreleAES(kod);
    // Not awaited yet. The call runs up to its first suspension, so the screen is busy when the
    // same code is scanned again; a camera can easily report one code several times.
    auto ilk = c->qrOkundu(sifreli);
    EXPECT_TRUE(c->isBusy());
    QCoro::waitFor(c->qrOkundu(sifreli));   // dropped while the first is handled
    QCoro::waitFor(ilk);
    ASSERT_EQ(servis->talepler(4, 8).size(), 1u);
    const auto cevap = QCoro::waitFor(bekleyen);
    ASSERT_TRUE(cevap);
    EXPECT_EQ(cevap->m, 1);
    EXPECT_EQ(ustRota(), QStringLiteral("KullaniciWebArayuzuAcildiEkran"));
    // The success screen took the place of the link screen, so going back does not lead to the
    // scanner.
    EXPECT_EQ(Navigasyon::instance().derinlik(), 2);
}

// On a computer the link screen scans nothing and shows no sign-in code of its own: a phone of
// another account that granted one would sign this computer in to that account, over the rows of
// the one signed in. It tells where the web interface's code is, for a phone to scan.
TEST_F(KullaniciHesapTest, DeviceLinkOnAComputerShowsNoCodeOfItsOwn)
{
    hesapAc(hesapEposta);
    GenelAyar::inst().webAdresi = QStringLiteral("web.morvena.test");
    auto* e = qobject_cast<KullaniciCihazBaglaEkran*>(Navigasyon::instance().push(R::cihazBagla));
    ASSERT_TRUE(e);
    // A few rounds of the event loop give deferred work the chance to run, so a code shown late
    // would be noticed too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(e->findChild<QrKodWidget*>());
    EXPECT_FALSE(e->findChild<QWidget*>(QStringLiteral("kodOrtusu")));
    auto* adimlar = e->findChild<QLabel*>(QStringLiteral("tarayiciAdimlari"));
    ASSERT_TRUE(adimlar);
    EXPECT_TRUE(adimlar->text().contains(DilGenel::inst().bilgisayardaTarayiciAcin()));
    EXPECT_TRUE(adimlar->text().contains(QStringLiteral("web.morvena.test")));
    EXPECT_TRUE(servis->talepler(4, 7).empty());
}

// A grant that reaches the sign-in-by-QR wait is taken only for the account already here, or for
// any account once nobody is.
TEST_F(KullaniciHesapTest, AQrGrantIsTakenOnlyForTheAccountHere)
{
    hesapAc(hesapEposta);
    const KullaniciData hesap = kullanici();
    // Builds the sign-in record as JSON text; only id, token and e-mail vary between the cases.
    auto cevap = [](int64_t id, const char* token, const char* email) {
        return QString::fromStdString(nlohmann::ordered_json{{"a", id}, {"b", token}, {"c", ""}, {"d", email}, {"e", "Ad"}, {"f", 0}}.dump());
    };
    struct Durum {
        const char* ad;
        QString data;
        bool alinir;
    };
    // The id decides, not the e-mail: the second row carries this account's address under id + 1
    // and is refused, while the third has the same id with a new token and is taken.
    const std::vector<Durum> durumlar{
        {"another account", cevap(hesap.a + 1, "baska-token", "baska@okul.com"), false},
        {"another account under this e-mail", cevap(hesap.a + 1, "baska-token", "ogretmen@okul.com"), false},
        {"this account, a new token", cevap(hesap.a, "yeni-token", "ogretmen@okul.com"), true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const KullaniciData once = kullanici();
        const int karsilamaOnce = karsilama;
        kayit.temizle();
        QCoro::waitFor(KullaniciWebOturumAcmaController::oturumAcildi(d.data));
        const KullaniciData sonra = kullanici();
        // Holds in both outcomes: a refused grant changes nothing, and an accepted one belongs to
        // the same id.
        EXPECT_EQ(sonra.a, hesap.a);
        EXPECT_EQ(karsilama, karsilamaOnce + (d.alinir ? 1 : 0));
        if (d.alinir) {
            EXPECT_TRUE(kayit.uyarilar().isEmpty());
            EXPECT_EQ(sonra.b, QStringLiteral("yeni-token"));
        } else {
            EXPECT_EQ(kayit.uyarilar(), QStringList{dil().baskaHesaplaOturumAcik()});
            EXPECT_EQ(sonra.b, once.b);
            EXPECT_EQ(sonra.d, once.d);
            EXPECT_EQ(sonra.e, once.e);
        }
    }

    // Signed out, the next account is taken.
    QCoro::waitFor(KullaniciServis::inst().cikisYap(false));
    // The same record the first row refused; with nobody signed in it is stored.
    QCoro::waitFor(KullaniciWebOturumAcmaController::oturumAcildi(cevap(hesap.a + 1, "baska-token", "baska@okul.com")));
    EXPECT_EQ(kullanici().a, hesap.a + 1);
    EXPECT_EQ(kullanici().b, QStringLiteral("baska-token"));
}

TEST_F(KullaniciHesapTest, DeviceLinkRetriesAfterAFailure)
{
    hesapAc(hesapEposta);
    auto* c = ac<KullaniciCihazBaglaController>(R::cihazBagla);
    // Deciphers well, but nobody waits for this code, so the failure comes from the service and
    // not from reading the text.
    const QString sifreli = Sifreleme::sifreleAES(QStringLiteral("bekleyen-yok"));
    QCoro::waitFor(c->qrOkundu(sifreli));
    QCoro::waitFor(c->qrOkundu(sifreli));
    // Two requests for the same text: a failed scan is not remembered as handled, so the user can
    // simply hold the code up again.
    EXPECT_EQ(servis->talepler(4, 8).size(), 2u);
    EXPECT_FALSE(c->isBusy());
    EXPECT_EQ(ustRota(), QStringLiteral("KullaniciCihazBaglaEkran"));
}

TEST_F(KullaniciHesapTest, ManualSynchronisationByKind)
{
    std::vector<int> calisanlar;
    // Takes the place of the real synchronisation: it notes the kind asked for and moves the time
    // of the last one, so the label can be seen to change at the end.
    GenelAyar::inst().esitlemeFonksiyonu = [&](int tur, bool bildirim) -> QCoro::Task<bool> {
        EXPECT_TRUE(bildirim);
        calisanlar.push_back(tur);
        GenelAyar::inst().ayarServis().setEsitlemeSonKontrolUtc(1700000000000);
        co_return true;
    };
    auto* c = ac<KullaniciAyarController>(R::ayar);
    QCoro::waitFor(c->yuklendi());
    const QString once = c->sonEsitleme();
    EXPECT_TRUE(once.startsWith(dil().sonEsitleme() + QStringLiteral(" : ")));

    struct Durum {
        const char* ad;
        // Run just before the row's call, since it queues the answers that call will use up.
        std::function<void()> cevaplar;
        std::vector<int> beklenen;
    };
    // The chosen index leads to the kind one higher: 0 to 1, 1 to 2, 2 to 3. Wiping also needs
    // eleven confirmations: ten yeses and a no run nothing, eleven start kind 3.
    const std::vector<Durum> durumlar{
        {"cancelled choice", [&] { dialoglar->reddet(); }, {}},
        {"current data", [&] { dialoglar->kabulEt({}, {0}); }, {1}},
        {"all data", [&] { dialoglar->kabulEt({}, {1}); }, {2}},
        {"wipe refused at the first question", [&] { dialoglar->kabulEt({}, {2}); dialoglar->reddet(); }, {}},
        {"wipe refused at the last confirmation",
         [&] {
             dialoglar->kabulEt({}, {2});
             onayla(10);
             dialoglar->reddet();
         },
         {}},
        {"wipe confirmed", [&] { dialoglar->kabulEt({}, {2}); onayla(11); }, {3}},
    };
    for (const auto& d : durumlar) {
        calisanlar.clear();
        d.cevaplar();
        QCoro::waitFor(c->esitle());
        EXPECT_EQ(calisanlar, d.beklenen) << d.ad;
        EXPECT_FALSE(c->isBusy()) << d.ad;
        // Nothing left over means that as many questions were asked as answers queued; a shorter
        // chain of confirmations would show up here.
        EXPECT_EQ(dialoglar->kalanCevap(), 0u) << d.ad;
    }
    EXPECT_EQ(dialoglar->istekler()[0].secenekler.size(), 3);
    EXPECT_NE(c->sonEsitleme(), once);
}

TEST_F(KullaniciHesapTest, DeletingTheAccount)
{
    hesapAc(hesapEposta);
    auto* c = ac<KullaniciAyarController>(R::ayar);
    QCoro::waitFor(c->yuklendi());
    EXPECT_EQ(c->email(), hesapEposta);

    // Five yeses and then a no: stopping halfway reports the cancellation and sends no deletion.
    onayla(5);
    dialoglar->reddet();
    QCoro::waitFor(c->hesabimiSil());
    EXPECT_EQ(kayit.metinler(ServisBildirim::Tur::bilgi).last(), dil().iptalEdildi());
    EXPECT_TRUE(servis->talepler(4, 9).empty());

    // Deletion takes eleven confirmations, like the wipe above, and then sends a single request,
    // runs the welcome step again and leaves no valid user.
    onayla(11);
    QCoro::waitFor(c->hesabimiSil());
    EXPECT_EQ(servis->talepler(4, 9).size(), 1u);
    EXPECT_EQ(karsilama, 1);
    EXPECT_FALSE(kullanici().isGecerli());
}

TEST_F(KullaniciHesapTest, SideMenuEntriesFollowTheStoredUser)
{
    // A token without an e-mail does not count as signed in: the menu then offers the same entries
    // as for an empty record.
    KullaniciData tokenOnly;
    tokenOnly.b = QStringLiteral("t");
    KullaniciData gecerli = tokenOnly;
    gecerli.d = hesapEposta;
    gecerli.e = QStringLiteral("ayşe ÖĞRETMEN");
    // Lists the routes of the entries in order. Signing out is an action without a route, so it is
    // given the name "cikis" to make it visible in the comparison.
    auto rotalar = [](const KullaniciData& k, bool esitleme) {
        QStringList s;
        for (const auto& g : KullaniciSolMenuWidget::girdiler(k, esitleme))
            s << (g.rota.isEmpty() ? QStringLiteral("cikis") : g.rota);
        return s;
    };
    const QStringList cikmis{R::giris, R::hesapOlustur};
    EXPECT_EQ(rotalar({}, true), cikmis);
    EXPECT_EQ(rotalar(tokenOnly, true), cikmis);
    EXPECT_EQ(rotalar(gecerli, false), (QStringList{R::guncelle, R::sifreGuncelle, R::ayar, QStringLiteral("cikis")}));
    EXPECT_EQ(rotalar(gecerli, true),
              (QStringList{R::guncelle, R::sifreGuncelle, R::ayar, R::cihazBagla, QStringLiteral("cikis")}));
    EXPECT_EQ(KullaniciSolMenuWidget::baslik(gecerli), gecerli.e);   // as stored
    // Without a valid user there is no name to show, and the heading falls back to a general text.
    EXPECT_EQ(KullaniciSolMenuWidget::baslik(tokenOnly),
              StringExtension::kelimelerinIlkHarfiniBuyut(dil().itemBilgileri(dil().hesap())));
}

TEST_F(KullaniciHesapTest, SigningOutFromTheSideMenu)
{
    hesapAc(hesapEposta);
    int kapatma = 0;
    // Stands for closing the menu: a no must leave it open, a yes closes it once.
    auto kapat = [&] { ++kapatma; };
    dialoglar->reddet();
    EXPECT_FALSE(QCoro::waitFor(KullaniciSolMenuWidget::cikisYap(kapat)));
    EXPECT_EQ(kapatma, 0);
    EXPECT_TRUE(kullanici().isGecerli());
    EXPECT_EQ(dialoglar->istekler().back().mesaj, dil().cikisYapmakIstediginizdenEminMisiniz());

    onayla();
    EXPECT_TRUE(QCoro::waitFor(KullaniciSolMenuWidget::cikisYap(kapat)));
    EXPECT_EQ(kapatma, 1);
    EXPECT_EQ(karsilama, 1);
    EXPECT_EQ(kayit.metinler(ServisBildirim::Tur::bilgi).last(), dil().cikisYapildi());
    EXPECT_FALSE(kullanici().isGecerli());
}

TEST_F(KullaniciHesapTest, SideMenuBlockDrawsTheSignedInUser)
{
    hesapAc(hesapEposta);
    KullaniciSolMenuWidget w({});
    // The user is read asynchronously, so the heading is ready only after the event loop has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.gosterilenBaslik(), QStringLiteral("Ayşe Öğretmen"));
    EXPECT_FALSE(w.acik());
    int kapatma = 0;
    KullaniciSolMenuWidget w2([&] { ++kapatma; });
    QCoreApplication::processEvents();
    // The entries carry their route as object name, which makes them findable without their
    // translated text.
    auto* ayarGirdisi = w2.findChild<QToolButton*>(R::ayar);
    ASSERT_TRUE(ayarGirdisi);
    ayarGirdisi->click();
    // Choosing an entry closes the menu once and opens the screen.
    EXPECT_EQ(kapatma, 1);
    EXPECT_EQ(ustRota(), QStringLiteral("KullaniciAyarEkran"));
}
