/*
 * Drives the account service from sign-up to deletion against a test server and a substitute for
 * local storage. The tests call its coroutine methods through ks(), block on the returned task
 * with QCoro::waitFor, then compare three places: the requests that reached servis, the messages
 * gathered in kayit and dialoglar, and what is left in yerel and the token store. Failures are
 * produced either by rules given to the server or by pointing the client at a hostile server. The
 * services are singletons that cache what they load, so a test that must prove something was
 * really stored drops those caches first and reads again.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/motor/kanal_adlari.h"

#include "destek/ayirt_edici_dil.h"
#include "destek/dusman_sunucu.h"
#include "servis_test_ortami.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// The account most of the tests open. It is all lower case, and some tests sign in with the same
// address in capitals to check that letter case does not matter.
const QString eposta = QStringLiteral("ogretmen@okul.com");

// Short forms for calls the tests repeat. waitFor spins an event loop until the task ends, so
// sockets and timers keep working during a call that looks synchronous here.
class KullaniciServisTest : public ServisTestOrtami {
protected:
    KullaniciServis& ks() { return KullaniciServis::inst(); }
    // Asks the service again on every call, so a call before a step and one after it show what the
    // step changed.
    KullaniciData kullanici()
    {
        auto k = ks().getKullaniciData();
        return QCoro::waitFor(k);
    }
    // A restarted program: nothing cached.
    void yenidenBaslat()
    {
        // Both singletons have to forget. If one kept its cache, a record or token could still
        // come from memory and the test would not show that it had been stored. Local storage and
        // the files on disk are left alone.
        ks()._bellegiSifirla();
        OturumDeposu::inst().sifirla();
    }
    bool giris(const QString& e, const QString& s)
    {
        auto g = ks().girisYap(e, s);
        return QCoro::waitFor(g);
    }
    // Makes the server answer operation islem of page 4 with code m instead of handling it itself:
    // kural(3, 14) turns a profile change into code 14. Leaving d out means an answer without
    // data, which differs from passing an empty object.
    void kural(int islem, int64_t m, std::optional<std::string> d = std::nullopt)
    {
        SahteKural k;
        k.sayfa = 4;
        k.islem = islem;
        k.m = m;
        k.d = std::move(d);
        servis->kuralEkle(k);
    }
    const DilGenel& dil() { return DilGenel::inst(); }
};

} // namespace

TEST_F(KullaniciServisTest, CreatingAnAccountSignsInAndKeepsTheTokenOutOfTheRecord)
{
    // Name, e-mail and password all carry outer spaces. The checks below expect them cut before
    // anything is sent or stored: "gizli123 " has to reach the server as "gizli123".
    auto e = ks().ekle(QStringLiteral(" Ayşe Öğretmen "), QStringLiteral(" ") + eposta, QStringLiteral("gizli123 "), QStringLiteral("555"));
    ASSERT_TRUE(QCoro::waitFor(e));
    const KullaniciData k = kullanici();
    EXPECT_TRUE(k.isGecerli());
    EXPECT_GT(k.a, 0);
    EXPECT_EQ(k.d, eposta);
    EXPECT_EQ(k.e, QStringLiteral("Ayşe Öğretmen"));
    const auto t = servis->talepler(4, 1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].o, std::nullopt);
    EXPECT_EQ(Json::parse(*t[0].d)["c"], "gizli123");

    // The one stored record has no token and no password; the token went to the 0600 file.
    ASSERT_EQ(yerel->kullanicilar.size(), 1u);
    // The stored form goes through sifreCoz first, because a search in the stored form itself
    // could miss a token that is there. This local also hides the fixture's kayit for the rest of
    // the test, so the message list is out of reach here.
    const QString kayit = yerel->sifreCoz(yerel->kullanicilar[0].second);
    EXPECT_FALSE(kayit.contains(k.b));
    EXPECT_FALSE(kayit.contains(QLatin1String("gizli123")));
    // No keyring handler is registered in this test, so the token has to fall back to the file.
    EXPECT_TRUE(OturumDeposu::inst().isDosyaKullaniliyor());
    const QString dosya = QDir(klasor.path()).filePath(QStringLiteral("oturum.dat"));
    const auto izin = QFile::permissions(dosya);
    EXPECT_TRUE(izin.testFlag(QFileDevice::ReadOwner) && izin.testFlag(QFileDevice::WriteOwner));
    // Qt gives each class of user one hex digit: owner 0x7000, current user 0x0700, group 0x0070,
    // others 0x0007. A 0600 file owned by this user reads as 0x6600, and 0x6600 & 0x0077 is 0.
    EXPECT_EQ(int(izin & 0x0077), 0);   // nothing for the group or others
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Permissions are not the only protection: the token must not appear in the file as plain text
    // either.
    EXPECT_FALSE(f.readAll().contains(k.b.toUtf8()));

    // With the caches gone, the same token can only come back from what was written to disk.
    yenidenBaslat();
    EXPECT_EQ(kullanici().b, k.b);
    EXPECT_TRUE(kullanici().isGecerli());
}

TEST_F(KullaniciServisTest, TheKeyringIsUsedWhenOneRuns)
{
    // Plays the keyring. The handlers below hold it by reference, so calls that reach them must
    // end before this test returns. They are registered before hesapAc because that call already
    // stores a token.
    std::map<std::string, std::string> depo;
    kanal->cevapla(KanalAdlari::guvenliDepo, "yaz", [&](const Json& a) {
        depo[a["anahtar"]] = a["deger"];
        return Json();
    });
    // A key that was never written is answered with null, not with an error.
    kanal->cevapla(KanalAdlari::guvenliDepo, "oku", [&](const Json& a) {
        auto it = depo.find(a["anahtar"]);
        return it == depo.end() ? Json() : Json(it->second);
    });
    kanal->cevapla(KanalAdlari::guvenliDepo, "sil", [&](const Json& a) {
        depo.erase(a["anahtar"]);
        return Json();
    });
    hesapAc(eposta);
    EXPECT_FALSE(OturumDeposu::inst().isDosyaKullaniliyor());
    // Exactly one entry in the keyring and no token file: the two stores are alternatives, and the
    // token is not kept in both.
    EXPECT_EQ(depo.size(), 1u);
    EXPECT_FALSE(QFile::exists(QDir(klasor.path()).filePath(QStringLiteral("oturum.dat"))));
    yenidenBaslat();
    EXPECT_TRUE(kullanici().isGecerli());
}

TEST_F(KullaniciServisTest, CreateRefusals)
{
    // The account has to exist for the "existing e-mail" row, and it has to be signed out again,
    // since an installation with somebody signed in refuses a different account before any of
    // these checks matter.
    hesapAc(eposta);
    auto cik = ks().cikisYap(false);
    QCoro::waitFor(cik);
    // uyari is the full list of warnings a row expects and dialog the number of new dialogs. An
    // e-mail already in use is the one case told by a dialog, with no warning beside it.
    struct Durum {
        const char* ad;
        QString email, sifre;
        QStringList uyari;
        size_t dialog;
    };
    const Durum durumlar[] = {
        {"bad e-mail", QStringLiteral("yok-at"), QStringLiteral("gizli123"), {dil().itemGecersiz(dil().email())}, 0},
        {"existing e-mail", eposta, QStringLiteral("gizli123"), {}, 1},
        {"weak password", QStringLiteral("yeni@okul.com"), QStringLiteral("123"), {dil().itemGecersiz(dil().sifre())}, 0},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayit.temizle();
        // The dialog list is not cleared between rows, so each row is measured against its length
        // beforehand.
        const size_t once = dialoglar->istekler().size();
        auto e = ks().ekle(QStringLiteral("Ad"), d.email, d.sifre, {});
        EXPECT_FALSE(QCoro::waitFor(e));
        EXPECT_EQ(kayit.uyarilar(), d.uyari);
        EXPECT_EQ(dialoglar->istekler().size(), once + d.dialog);
    }
    // The last dialog is still the one from the second row, because the weak password row adds
    // none.
    EXPECT_EQ(dialoglar->istekler().back().mesaj, dil().emailZatenMevcutBuHesaplaOturumAcabilirsiniz());

    // Code 13, no reply and a bad reply body.
    kural(1, 13);
    auto e = ks().ekle(QStringLiteral("Ad"), QStringLiteral("x@y.com"), QStringLiteral("gizli123"), {});
    EXPECT_FALSE(QCoro::waitFor(e));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemHatali(dil().sifre()));
    // Code 1 reports success, but the body cannot be read as an account record. The code alone
    // must not sign anybody in.
    kural(1, 1, R"({"a":5,"b":"ters"})");
    auto e2 = ks().ekle(QStringLiteral("Ad"), QStringLiteral("x@y.com"), QStringLiteral("gizli123"), {});
    EXPECT_FALSE(QCoro::waitFor(e2));
    EXPECT_FALSE(kullanici().isGecerli());
}

TEST_F(KullaniciServisTest, SignInAndItsRefusals)
{
    // Opened and then signed out, so that the server knows the account while this installation has
    // no user.
    hesapAc(eposta);
    auto c = ks().cikisYap(false);
    ASSERT_TRUE(QCoro::waitFor(c));
    struct Durum {
        const char* ad;
        QString email, sifre, uyari;
    };
    // A password of two spaces counts as empty and is called invalid, while a wrong one is called
    // incorrect. An unknown e-mail is told apart from both.
    const Durum durumlar[] = {
        {"bad e-mail", QStringLiteral("yok"), QStringLiteral("x"), dil().itemGecersiz(dil().email())},
        {"no account", QStringLiteral("baska@okul.com"), QStringLiteral("gizli123"), dil().itemBulunamadi(dil().hesap())},
        {"wrong password", eposta, QStringLiteral("yanlis12"), dil().itemHatali(dil().sifre())},
        {"empty password", eposta, QStringLiteral("  "), dil().itemGecersiz(dil().sifre())},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayit.temizle();
        EXPECT_FALSE(giris(d.email, d.sifre));
        EXPECT_EQ(kayit.uyarilar(), QStringList{d.uyari});
    }
    // The server finds the account whatever the letter case, and the outer spaces are cut.
    EXPECT_TRUE(giris(QStringLiteral("  OGRETMEN@okul.com "), QStringLiteral("gizli123")));
    EXPECT_EQ(kullanici().d, QStringLiteral("OGRETMEN@okul.com"));   // as typed, trimmed
    EXPECT_EQ(kullanici().e, QStringLiteral("Ayşe Öğretmen"));

    // The same e-mail stored locally: the service decides, never a local refusal.
    const size_t gonderilen = servis->talepler(4, 2).size();
    const size_t dialogSayisi = dialoglar->istekler().size();
    kayit.temizle();
    EXPECT_FALSE(giris(eposta, QStringLiteral("yanlis12")));
    EXPECT_EQ(kayit.uyarilar(), QStringList{dil().itemHatali(dil().sifre())});
    EXPECT_TRUE(giris(eposta, QStringLiteral("gizli123")));
    // Two more requests, one for the wrong password and one for the right one: neither was decided
    // locally although the account was already signed in.
    EXPECT_EQ(servis->talepler(4, 2).size(), gonderilen + 2);
    EXPECT_EQ(dialoglar->istekler().size(), dialogSayisi);
    EXPECT_TRUE(kullanici().isGecerli());
}

TEST_F(KullaniciServisTest, NoReplyAndServerErrorsShowTheErrorText)
{
    // While this object lives, the listed texts read as their own keys. It must come before the
    // table, whose expected strings are built from dil() at once, and it needs a name, since a
    // temporary would be gone at the end of the line.
    const AyirtEdiciDil ayirt{"islemGerceklestirilemedi", "sunucuIstegiReddetti", "sunucuCevabiBeklenenBicimdeDegil"};
    struct Durum {
        const char* ad;
        SahteKural kural;
        QString hata;
    };
    // These three rules set the page but no operation, and still have to catch the sign-in below.
    SahteKural yok;
    yok.httpDurum = 500;
    yok.sayfa = 4;
    SahteKural iki;
    iki.sayfa = 4;
    iki.m = 2;
    iki.d = "bakımda";
    SahteKural sifir;
    sifir.sayfa = 4;
    sifir.m = 0;
    // Code 2 carries a text from the server, which is shown alone and unchanged. The other two
    // rows show the general text, a space and the cause, and a refused status adds its number, as
    // in " (HTTP 500)".
    const Durum durumlar[] = {
        {"status 500", yok,
         dil().islemGerceklestirilemedi() + u' ' + dil().sunucuIstegiReddetti() + QStringLiteral(" (HTTP 500)")},
        {"code 2", iki, QStringLiteral("bakımda")},
        {"code 0", sifir, dil().islemGerceklestirilemedi() + u' ' + dil().sunucuCevabiBeklenenBicimdeDegil()},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayit.temizle();
        servis->kuralEkle(d.kural);
        EXPECT_FALSE(giris(QStringLiteral("a@b.com"), QStringLiteral("gizli123")));
        EXPECT_EQ(kayit.hatalar().last(), d.hata);
    }
}

TEST_F(KullaniciServisTest, ASignInWithoutAnAnswerSaysWhy)
{
    // Each cause reads as its own key, so that no two rows can pass for one another.
    const AyirtEdiciDil ayirt{"islemGerceklestirilemedi", "buKurulumdaKullanilamiyor", "sunucuyaUlasilamiyor",
                            "sunucuSertifikasiGuvenilmiyor", "sunucuDuzHttpKonusuyor", "sunucuBaglantiyiKapatti", "sunucuCevabiOkunamadi",
                            "sunucuCevabiBeklenenBicimdeDegil", "sunucuCevabiCokBuyuk", "sunucuZamanindaCevapVermedi",
                            "sunucuIstegiReddetti"};
    // One hostile server whose behaviour is switched per row, and a second one that speaks plain
    // HTTP where the client expects TLS.
    DusmanSunucu dusman;
    DusmanSunucu duz(DusmanSunucu::Kanal::duzHttp);
    const QString kapaliHost = DusmanSunucu::kapaliHost();
    // tur is set only for rows that talk to dusman. guvenme drops the extra certificate, so that
    // the ordinary test server becomes the untrusted one.
    struct Durum {
        const char* ad;
        QString host;
        std::optional<DusmanSunucu::Tur> tur;
        bool guvenme;
        QString hata;
    };
    // The general "operation could not be completed" text first, then the cause.
    const auto neden = [this](const QString& m) { return dil().islemGerceklestirilemedi() + u' ' + m; };
    const Durum durumlar[] = {
        {"no service in this installation", QString(), {}, false, neden(dil().buKurulumdaKullanilamiyor())},
        {"unreachable", kapaliHost, {}, false, neden(dil().sunucuyaUlasilamiyor())},
        {"untrusted certificate", servis.host(), {}, true, neden(dil().sunucuSertifikasiGuvenilmiyor())},
        {"plain HTTP", duz.host(), {}, false, neden(dil().sunucuDuzHttpKonusuyor())},
        {"closed without an answer", dusman.host(), DusmanSunucu::Tur::kapatir, false,
         neden(dil().sunucuBaglantiyiKapatti())},
        {"not JSON", dusman.host(), DusmanSunucu::Tur::bozuk, false, neden(dil().sunucuCevabiOkunamadi())},
        {"JSON of another shape", dusman.host(), DusmanSunucu::Tur::yanlisSekil, false,
         neden(dil().sunucuCevabiBeklenenBicimdeDegil())},
        {"1.5 GB answer", dusman.host(), DusmanSunucu::Tur::cokBuyuk, false, neden(dil().sunucuCevabiCokBuyuk())},
        {"endless answer", dusman.host(), DusmanSunucu::Tur::sonsuz, false, neden(dil().sunucuCevabiCokBuyuk())},
        {"slow answer", dusman.host(), DusmanSunucu::Tur::yavas, false, neden(dil().sunucuZamanindaCevapVermedi())},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayit.temizle();
        // Emptied per row so that the check for no requests further down speaks of this row alone.
        servis->talepleriTemizle();
        // Rows without a tur leave dusman as the previous row set it, which does no harm because
        // their host is another one.
        if (d.tur)
            dusman.setTur(*d.tur);
        // Only the slow server meets the time-out; the others end long before it.
        const int sure = d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000;
        // The slow row gets 1500 and the others 60000. With a short limit everywhere, a row could
        // end by time-out and show that text instead of its own cause.
        ServisAyar::setZamanAsimlari(sure, sure, sure);
        ServisAyar::setHost(d.host);
        ServisAyar::setEkSertifikaYolu(d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        // The new settings need fresh connections: without the two resets a row could still be
        // talking to the previous row's server, or with its certificates. Where only the host
        // changes, as in the next test, the second reset is enough.
        HttpIstemci::inst().sifirla();
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        EXPECT_FALSE(giris(eposta, QStringLiteral("gizli123")));
        EXPECT_EQ(kayit.hatalar(), QStringList{d.hata});
        // This matters most for the untrusted certificate, the only row aimed at the real test
        // server: the connection must end before the e-mail and password are sent.
        EXPECT_TRUE(servis->talepler().empty());
        EXPECT_FALSE(kullanici().isGecerli());
    }
    // The host and certificate belong to the whole process, so they go back to the working server,
    // followed by the same two resets.
    ServisAyar::setHost(servis.host());
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
    LumarkaServis::inst()._baglantiNoktasiniSifirla();
    // Checked after all rows, because it is a peak. Had the 1.5 GB answer been held in memory, or
    // the endless one read on and on, the figure would be far above 300.
    EXPECT_LT(tepeBellekMb(), 300.0);
}

// The create-account and forgot-password screens' calls say why in the same words.
TEST_F(KullaniciServisTest, AccountCreationAndPasswordResetSayWhyToo)
{
    const AyirtEdiciDil ayirt{"islemGerceklestirilemedi", "sunucuDuzHttpKonusuyor", "sunucuBaglantiyiKapatti"};
    DusmanSunucu kapatan;
    kapatan.setTur(DusmanSunucu::Tur::kapatir);
    DusmanSunucu duz(DusmanSunucu::Kanal::duzHttp);
    // The body is garbage as well, yet the user must read that the server speaks plain HTTP, which
    // is the cause that comes first.
    duz.setTur(DusmanSunucu::Tur::bozuk);
    const struct {
        QString host;
        QString beklenen;
    } durumlar[] = {{duz.host(), QStringLiteral("islemGerceklestirilemedi sunucuDuzHttpKonusuyor")},
                    {kapatan.host(), QStringLiteral("islemGerceklestirilemedi sunucuBaglantiyiKapatti")}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(qPrintable(d.beklenen));
        ServisAyar::setHost(d.host);
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        kayit.temizle();
        auto e = ks().ekle(QStringLiteral("Ad"), eposta, QStringLiteral("gizli123"), {});
        EXPECT_FALSE(QCoro::waitFor(e));
        auto k = ks().sifreSifirlamaKoduGonder(eposta);
        EXPECT_FALSE(QCoro::waitFor(k));
        auto r = ks().sifreSifirla(eposta, QStringLiteral("123456"), QStringLiteral("yeni1234"));
        EXPECT_FALSE(QCoro::waitFor(r));
        // One message for each of the three calls: creating the account, asking for a code and
        // resetting the password. None may stay quiet and none may report twice.
        EXPECT_EQ(kayit.hatalar(), QStringList(3, d.beklenen));
    }
    ServisAyar::setHost(servis.host());
    LumarkaServis::inst()._baglantiNoktasiniSifirla();
}

// Code 1 whose record is missing, is not one, or signs nobody in: nothing is stored, and the
// user reads that the reply was not what the service sends.
TEST_F(KullaniciServisTest, AReplyOfAnotherShapeStoresNothingAndSaysSo)
{
    const AyirtEdiciDil ayirt{"islemGerceklestirilemedi", "sunucuCevabiBeklenenBicimdeDegil"};
    const QString beklenen = QStringLiteral("islemGerceklestirilemedi sunucuCevabiBeklenenBicimdeDegil");
    struct Durum {
        const char* ad;
        int islem;
        std::optional<std::string> d;
    };
    // The rows go from no body at all, through a list and wrong types, to a well-formed object
    // that merely lacks the token. The last kind is the easiest to mistake for success.
    const Durum durumlar[] = {
        {"sign-in without a record", 2, std::nullopt},
        {"sign-in record that is a list", 2, "[1,2]"},
        {"sign-in record of wrong types", 2, R"({"a":"bir","b":5})"},
        {"sign-in record without a token", 2, R"({"a":7,"c":"555"})"},
        {"account without a record", 1, std::nullopt},
        {"account record without a token", 1, R"({"b":7})"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayit.temizle();
        // No account is opened in this test, so the success code can only come from this rule.
        kural(d.islem, 1, d.d);
        // Starts as the wrong answer, so the check below fails unless a call really reported
        // failure.
        bool sonuc = true;
        if (d.islem == 2) {
            sonuc = giris(eposta, QStringLiteral("gizli123"));
        } else {
            auto e = ks().ekle(QStringLiteral("Ad"), QStringLiteral("yeni@okul.com"), QStringLiteral("gizli123"), {});
            sonuc = QCoro::waitFor(e);
        }
        EXPECT_FALSE(sonuc);
        // With code 1 the text is recorded as a warning, whereas the failures in the tests above
        // are recorded as errors.
        EXPECT_EQ(kayit.uyarilar(), QStringList{beklenen});
        EXPECT_FALSE(kullanici().isGecerli());
        EXPECT_TRUE(yerel->kullanicilar.empty());
    }
}

TEST_F(KullaniciServisTest, ProfileChangeSurvivesARestart)
{
    hesapAc(eposta);
    auto b = ks().bilgiGuncelle(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("yeni@okul.com"), QStringLiteral("5550000000"));
    ASSERT_TRUE(QCoro::waitFor(b));
    // The changed record replaces the old one; a second record would leave it open which user is
    // signed in.
    EXPECT_EQ(yerel->kullanicilar.size(), 1u);
    yenidenBaslat();
    EXPECT_EQ(kullanici().d, QStringLiteral("yeni@okul.com"));
    EXPECT_EQ(kullanici().e, QStringLiteral("Ayşe Yılmaz"));
    EXPECT_TRUE(kullanici().isGecerli());

    // Another account's e-mail: refused.
    auto cik = ks().cikisYap(false);
    ASSERT_TRUE(QCoro::waitFor(cik));
    hesapAc(QStringLiteral("ikinci@okul.com"));
    // That address has belonged to the first account since the change above, so the service turns
    // it down for the second.
    auto b2 = ks().bilgiGuncelle(QStringLiteral("X"), QStringLiteral("yeni@okul.com"), {});
    EXPECT_FALSE(QCoro::waitFor(b2));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemZatenMevcut(dil().email()));
}

TEST_F(KullaniciServisTest, Code14SignsOutAndRebuilds)
{
    hesapAc(eposta);
    // Operation 3 is the profile change; code 14 tells the client that its session no longer
    // counts.
    kural(3, 14);
    auto b = ks().bilgiGuncelle(QStringLiteral("X"), eposta, {});
    EXPECT_FALSE(QCoro::waitFor(b));
    EXPECT_EQ(kayit.uyarilar(), QStringList{dil().oturumAcmanizGerekiyor()});
    // The local data is wiped and the screens are redrawn exactly once each, although the user
    // never asked to sign out.
    EXPECT_EQ(yerel->yenidenCizim, 1);
    EXPECT_EQ(yerel->veriSilme, 1);
    EXPECT_FALSE(kullanici().isGecerli());
    // Still signed out after a restart, so the stored session went too and not just the cached
    // one.
    yenidenBaslat();
    EXPECT_FALSE(kullanici().isGecerli());
}

TEST_F(KullaniciServisTest, PasswordChangeReplacesTheToken)
{
    hesapAc(eposta);
    // Kept to show that a password change brings a new token while the rest of the record, such as
    // the e-mail, stays.
    const QString eski = kullanici().b;
    auto s = ks().sifreGuncelle(QStringLiteral("yenisifre1"));
    ASSERT_TRUE(QCoro::waitFor(s));
    EXPECT_NE(kullanici().b, eski);
    EXPECT_EQ(kullanici().d, eposta);
    auto zayif = ks().sifreGuncelle(QStringLiteral("1"));
    EXPECT_FALSE(QCoro::waitFor(zayif));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemGecersiz(dil().sifre()));
    kural(4, 1);   // code 1 without data stores nothing
    const QString simdiki = kullanici().b;
    auto bos = ks().sifreGuncelle(QStringLiteral("yenisifre2"));
    EXPECT_FALSE(QCoro::waitFor(bos));
    // The call fails, but the token in use must survive: the answer held nothing to put in its
    // place.
    EXPECT_EQ(kullanici().b, simdiki);
}

TEST_F(KullaniciServisTest, PasswordReset)
{
    hesapAc(eposta);
    auto c = ks().cikisYap(false);
    QCoro::waitFor(c);
    auto yok = ks().sifreSifirlamaKoduGonder(QStringLiteral("kimse@okul.com"));
    EXPECT_FALSE(QCoro::waitFor(yok));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemBulunamadi(dil().email()));
    auto gonder = ks().sifreSifirlamaKoduGonder(eposta);
    ASSERT_TRUE(QCoro::waitFor(gonder));
    EXPECT_EQ(kayit.uyarilar().last(), dil().sifreSifirlamaKoduEmailAdresinizeGonderildi());
    const QString kod = servis->sifirlamaKodu(eposta);
    ASSERT_FALSE(kod.isEmpty());

    // A wrong code does not use up the right one. The next step still gets the "expired" answer
    // for it, not the "wrong" one.
    auto yanlis = ks().sifreSifirla(eposta, QStringLiteral("000000x"), QStringLiteral("yenisifre1"));
    EXPECT_FALSE(QCoro::waitFor(yanlis));
    EXPECT_EQ(kayit.uyarilar().last(), dil().sifirlamaKoduYanlis());
    // From here on the code itself is correct and only its time is over, which has a message of
    // its own.
    servis->sifirlamaKoduSuresiniBitir(eposta);
    auto eski = ks().sifreSifirla(eposta, kod, QStringLiteral("yenisifre1"));
    EXPECT_FALSE(QCoro::waitFor(eski));
    EXPECT_EQ(kayit.uyarilar().last(), dil().sifirlamaKoduSuresiDolmus());

    auto yeni = ks().sifreSifirlamaKoduGonder(eposta);
    ASSERT_TRUE(QCoro::waitFor(yeni));
    // The code is read again because the earlier one has expired and only the newly requested one
    // can work.
    auto s = ks().sifreSifirla(eposta, servis->sifirlamaKodu(eposta), QStringLiteral("yenisifre1"));
    ASSERT_TRUE(QCoro::waitFor(s));
    EXPECT_FALSE(kullanici().isGecerli());   // nothing stored: the user signs in
    EXPECT_FALSE(giris(eposta, QStringLiteral("gizli123")));
    EXPECT_TRUE(giris(eposta, QStringLiteral("yenisifre1")));
}

TEST_F(KullaniciServisTest, QrSignInWaitsForTheGrantFromASignedInPhone)
{
    hesapAc(eposta);
    CihazData::inst().uygulamaId = 1;
    const QString kod = QStringLiteral("8c1b1a52-3f0e-4a53-9d7e-2f1c7d1f0a11");
    // A QCoro task starts running when it is called, so the request is already on its way here.
    // The timer below can fire only once waitFor runs the event loop.
    auto bekleyen = ks().webArayuzuQrKodAl(kod);
    // A signed-in phone grants the code (operation 8) while the desktop waits.
    QTimer::singleShot(200, [&] {
        // The server must know of the waiting request before the grant, or the grant would have
        // nobody to go to. The waitFor here runs a second event loop inside the outer one.
        EXPECT_TRUE(servis->qrBekliyor(kod));
        auto ac = ks().webArayuzunuAc(kod);
        EXPECT_TRUE(QCoro::waitFor(ac));
    });
    const auto cevap = QCoro::waitFor(bekleyen);
    ASSERT_TRUE(cevap);
    EXPECT_EQ(cevap->m, 1);
    EXPECT_EQ(QString::fromStdString(Json::parse(*cevap->d)["d"].get<std::string>()), eposta);
    // The wait has a path of its own, and the scanned code travels in it under "e".
    EXPECT_EQ(servis->talepler(4, 7).back().yol, "/servis/Long");
    EXPECT_EQ(Json::parse(*servis->talepler(4, 7).back().d)["e"], kod.toStdString());
}

TEST_F(KullaniciServisTest, ClosingTheScreenCancelsTheLongWait)
{
    auto* ekran = new QObject;
    // ekran ties the wait to the life of a screen: when the object dies, the task has to end with
    // an empty result instead of waiting on for a grant.
    auto bekleyen = ks().webArayuzuQrKodAl(QStringLiteral("kod-1"), ekran);
    QTimer::singleShot(100, ekran, [ekran] { delete ekran; });
    EXPECT_FALSE(QCoro::waitFor(bekleyen));
    // The user closed the screen, so the cancelled wait is no error and shows nothing.
    EXPECT_TRUE(kayit.gosterilenler().isEmpty());
}

TEST_F(KullaniciServisTest, LinkingTheWebInterface)
{
    hesapAc(eposta);
    CihazData::inst().uygulamaId = 1;
    auto yok = ks().webArayuzunuAc(QStringLiteral("bilinmeyen"));
    EXPECT_FALSE(QCoro::waitFor(yok));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemGecersiz(dil().sifre()));
    // Code 18 means the scanned code belongs to another application, and it is told by a dialog
    // instead of a warning.
    kural(8, 18);
    auto baska = ks().webArayuzunuAc(QStringLiteral("x"));
    EXPECT_FALSE(QCoro::waitFor(baska));
    EXPECT_EQ(dialoglar->istekler().back().mesaj, dil().taradiginizKodUygulamayaAitDegil(QStringLiteral("Morvena")));
    // An empty object is enough for success here; no record is expected back.
    kural(8, 1, "{}");
    auto tamam = ks().webArayuzunuAc(QStringLiteral("x"));
    EXPECT_TRUE(QCoro::waitFor(tamam));
    auto uzak = ks().webUzaktanCikis();
    EXPECT_TRUE(QCoro::waitFor(uzak));
    // Cleared so that the list checked at the end holds the message of the last call alone.
    kayit.temizle();
    kural(10, 2, "hata metni");
    auto uzak2 = ks().webUzaktanCikis();
    EXPECT_FALSE(QCoro::waitFor(uzak2));
    EXPECT_EQ(kayit.gosterilenler(), QStringList{QStringLiteral("hata metni")});
}

TEST_F(KullaniciServisTest, DeletingTheAccountSignsOut)
{
    hesapAc(eposta);
    auto s = ks().hesabimiSil();
    ASSERT_TRUE(QCoro::waitFor(s));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemSilindi(dil().hesap()));
    EXPECT_FALSE(kullanici().isGecerli());
    // The account is gone from the service as well: the old password now meets "not found", not
    // "wrong password".
    EXPECT_FALSE(giris(eposta, QStringLiteral("gizli123")));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemBulunamadi(dil().hesap()));
}

TEST_F(KullaniciServisTest, SignOutWithUnsynchronisedChangesWarnsFirst)
{
    hesapAc(eposta);
    // Changes are waiting and the synchronisation fails, so signing out would lose them. The user
    // declines in the dialog.
    yerel->bekleyenDegisiklik = true;
    yerel->esitlemeBasarili = false;
    dialoglar->reddet();
    auto c = ks().cikisYap();
    EXPECT_FALSE(QCoro::waitFor(c));
    ASSERT_EQ(dialoglar->istekler().size(), 1u);
    // It says what signing out costs: the changes not sent go with the local data.
    EXPECT_EQ(dialoglar->istekler()[0].mesaj, dil().verilerEsitlenemedi() + QStringLiteral("\n\n") +
                                                  dil().gonderilmemisDegisikliklerSilinecek() + QStringLiteral("\n\n") +
                                                  dil().cikisYapmakIstediginizdenEminMisiniz());
    EXPECT_TRUE(dialoglar->istekler()[0].guvenliVarsayilan);
    EXPECT_TRUE(kullanici().isGecerli());
    // Declining leaves everything in place, including the mark for unsent changes, so they can
    // still be sent later.
    EXPECT_EQ(yerel->veriSilme, 0);
    EXPECT_TRUE(yerel->bekleyenDegisiklik);

    // The same situation with the user agreeing: now the data, the user record, the
    // synchronisation time and the token file all go.
    dialoglar->kabulEt();
    auto c2 = ks().cikisYap();
    EXPECT_TRUE(QCoro::waitFor(c2));
    EXPECT_FALSE(kullanici().isGecerli());
    EXPECT_EQ(yerel->veriSilme, 1);
    EXPECT_EQ(yerel->sonEsitlemeUtc, 0);
    EXPECT_TRUE(yerel->kullanicilar.empty());
    EXPECT_FALSE(QFile::exists(QDir(klasor.path()).filePath(QStringLiteral("oturum.dat"))));
}

TEST_F(KullaniciServisTest, SignOutSynchronisesThenWipesWithoutAsking)
{
    hesapAc(eposta);
    yerel->bekleyenDegisiklik = true;
    auto c = ks().cikisYap();
    EXPECT_TRUE(QCoro::waitFor(c));
    // One synchronisation succeeds, nothing is left to lose, and so no question is asked.
    EXPECT_EQ(yerel->esitlemeSayisi, 1);
    EXPECT_TRUE(dialoglar->istekler().empty());
    EXPECT_EQ(yerel->kutuTemizleme, 1);
    EXPECT_FALSE(yerel->silmeBekliyor);
    // The device check ran first; with the flag off it does not.
    EXPECT_FALSE(servis->talepler(1, 1).empty());
    // Counted before and after, since the request lists also hold those of the first sign-out.
    const size_t kayitlar = servis->talepler(1, 1).size() + servis->talepler(1, 2).size();
    auto c2 = ks().cikisYap(false);
    QCoro::waitFor(c2);
    EXPECT_EQ(servis->talepler(1, 1).size() + servis->talepler(1, 2).size(), kayitlar);
}

TEST_F(KullaniciServisTest, AWipeThatFailsOrWaitsKeepsEverySignInClosedUntilItIsDone)
{
    struct Durum {
        const char* ad;
        bool hata;
        bool veritabaniKapali;
    };
    const Durum durumlar[] = {{"the wipe fails", true, false}, {"the database is not open yet", false, true}};
    const QString sifre = QStringLiteral("gizli123");
    hesapAc(eposta);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Normally skipped, because each pass ends with a sign-in; it restores the starting state
        // if that one did not hold.
        if (!kullanici().isGecerli()) {
            ASSERT_TRUE(giris(eposta, sifre));
        }
        yerel->silmeHatasi = d.hata;
        yerel->veritabaniKapali = d.veritabaniKapali;
        // This counter runs on through both rows, so it is compared with its value before the
        // sign-out.
        const int kutular = yerel->kutuTemizleme;
        kayit.temizle();
        auto c = ks().cikisYap(false);
        // Signing out succeeds even when the wipe does not. What remains is the silmeBekliyor
        // mark, which keeps the next user out until the old rows are gone.
        EXPECT_TRUE(QCoro::waitFor(c));
        // Signed out whole but for the wipe; only a failure is news to the user.
        EXPECT_FALSE(kullanici().isGecerli());
        EXPECT_TRUE(yerel->kullanicilar.empty());
        EXPECT_EQ(yerel->kutuTemizleme, kutular + 1);
        EXPECT_TRUE(yerel->silmeBekliyor);
        EXPECT_EQ(kayit.hatalar(), d.hata ? QStringList{dil().oncekiHesabinVerileriSilinemedi()} : QStringList{});

        // Neither a sign-in nor a new account gets as far as the service.
        kayit.temizle();
        const size_t girisler = servis->talepler(4, 2).size();
        const size_t hesaplar = servis->talepler(4, 1).size();
        EXPECT_FALSE(giris(eposta, sifre));
        auto e = ks().ekle(QStringLiteral("Ali Öğretmen"), QStringLiteral("ali@okul.com"), sifre, QStringLiteral("555"));
        EXPECT_FALSE(QCoro::waitFor(e));
        // Asks only whether signing in is open. It shows the same error as the two attempts above,
        // hence three messages in all.
        auto q = ks().girisAcikMi();
        EXPECT_FALSE(QCoro::waitFor(q));
        EXPECT_EQ(kayit.hatalar(), QStringList(3, dil().oncekiHesabinVerileriSilinemedi()));
        EXPECT_EQ(servis->talepler(4, 2).size(), girisler);
        EXPECT_EQ(servis->talepler(4, 1).size(), hesaplar);

        // The next start can wipe: the mark goes and signing in works again.
        yerel->silmeHatasi = false;
        yerel->veritabaniKapali = false;
        yenidenBaslat();
        // Must run after the restart and before the sign-in: it carries out the overdue wipe and
        // then takes the mark away.
        auto t = ks().bekleyenSilmeyiTamamla();
        EXPECT_TRUE(QCoro::waitFor(t));
        EXPECT_FALSE(yerel->silmeBekliyor);
        EXPECT_TRUE(giris(eposta, sifre));
    }

    // A sign-out cut short before the user record went is finished at the start.
    yerel->silmeBekliyor = true;
    // The mark was set by hand while the user was still signed in, which is the state a sign-out
    // leaves when the program ends halfway. The start must finish all of it, user record and
    // synchronisation time included.
    yenidenBaslat();
    const int silme = yerel->veriSilme;
    auto t = ks().bekleyenSilmeyiTamamla();
    EXPECT_TRUE(QCoro::waitFor(t));
    EXPECT_FALSE(kullanici().isGecerli());
    EXPECT_TRUE(yerel->kullanicilar.empty());
    EXPECT_EQ(yerel->sonEsitlemeUtc, 0);
    EXPECT_EQ(yerel->veriSilme, silme + 1);
    EXPECT_FALSE(yerel->silmeBekliyor);
}

// Only a signed-out installation takes another account: the rows here are the signed-in one's and
// would go up to the other. The account already here may always sign in again.
TEST_F(KullaniciServisTest, AnotherAccountIsTakenOnlyOnceTheOneHereIsSignedOut)
{
    const QString sifre = QStringLiteral("gizli123");
    const QString baska = QStringLiteral("baska@okul.com");
    hesapAc(eposta);
    // The other account exists on the service with a valid password, so a refusal can only come
    // from the account already here.
    servis->hesapEkle(baska, sifre);
    const KullaniciData hesap = kullanici();
    // hesapOlustur picks ekle instead of giris, and alinir says whether the attempt has to be
    // accepted.
    struct Durum {
        const char* ad;
        bool tokenKayip;    // the record is here, its token is gone
        QString email;
        bool hesapOlustur;
        bool alinir;
    };
    const Durum durumlar[] = {
        {"another account", false, baska, false, false},
        {"a new account", false, QStringLiteral("yeni@okul.com"), true, false},
        {"another account, the token gone", true, baska, false, false},
        {"the same account, other letter case", false, QStringLiteral(" OGRETMEN@okul.com"), false, true},
        {"the same account, the token gone", true, eposta, false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (d.tokenKayip) {
            // Removes the token but not the user record. The restart is needed because the service
            // would otherwise go on with the user it has cached.
            auto s = OturumDeposu::inst().sil();
            QCoro::waitFor(s);
            yenidenBaslat();
            ASSERT_FALSE(kullanici().isGecerli());
        }
        kayit.temizle();
        const size_t girisler = servis->talepler(4, 2).size() + servis->talepler(4, 1).size();
        bool sonuc = false;
        if (d.hesapOlustur) {
            auto e = ks().ekle(QStringLiteral("Yeni"), d.email, sifre, {});
            sonuc = QCoro::waitFor(e);
        } else
            sonuc = giris(d.email, sifre);
        EXPECT_EQ(sonuc, d.alinir);
        // An accepted row sends exactly one request and a refused one none: the decision falls
        // before anything goes to the service.
        EXPECT_EQ(servis->talepler(4, 2).size() + servis->talepler(4, 1).size(), girisler + (d.alinir ? 1 : 0));
        EXPECT_EQ(kayit.uyarilar(), d.alinir ? QStringList{} : QStringList{dil().baskaHesaplaOturumAcik()});
        // The record still names the first account, whether the row was refused, accepted or had
        // lost its token.
        EXPECT_EQ(kullanici().a, hesap.a);
        if (!d.tokenKayip) {
            EXPECT_TRUE(kullanici().isGecerli());
        }
        // The refused row without a token ends signed out, so the first account signs in again to
        // give the next row the same start.
        if (!kullanici().isGecerli()) {
            ASSERT_TRUE(giris(eposta, sifre));
        }
    }

    // The counterpart to the rows above: once the first account is signed out, the other one is
    // taken.
    auto c = ks().cikisYap(false);
    ASSERT_TRUE(QCoro::waitFor(c));
    EXPECT_TRUE(giris(baska, sifre));
    EXPECT_NE(kullanici().a, hesap.a);
}
