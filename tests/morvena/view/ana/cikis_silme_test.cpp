// Signing out on the desktop leaves no row of the account for the next one to sign in, against the
// stand-in of the maker's service: a sign-out whose wipe fails, and one that the device check answers
// before the welcome screen has opened the database.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/servis_test_ortami.h"
#include "arayuz/io/servis/yerel/kutu_servis_yerel.h"
#include "arayuz/motor/kanal_adlari.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvena/yardimci_baglantilari.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "destek/test_ayar_ortami.h"
#include "esitleme_ornek_kayit.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace cikis_silme {

const QString eskiEposta = QStringLiteral("eski@okul.com");
const QString yeniEposta = QStringLiteral("yeni@okul.com");
const QString sifre = QStringLiteral("gizli123");

class CikisSilmeTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        ApiServis::inst()._baglantiNoktasiniSifirla();
        // The program's own local side: record boxes, the settings object's wipe callback.
        KutuServisYerel::kur();
        kanal->cevapla(KanalAdlari::baglanti, "durum", [](const nlohmann::ordered_json&) {
            return nlohmann::ordered_json{{"tur", "wifi"}, {"cevrimici", true}};
        });
        GenelAyar& g = GenelAyar::inst();
        g.tumVerileriSilFonksiyonu = [this]() -> QCoro::Task<bool> {
            if (silmeBozuk)
                throw std::runtime_error("disk I/O error");
            auto t = hesapVerileriniSil();
            co_return co_await t;
        };
        g.karsilamaEkraniFonksiyonu = [this]() -> QCoro::Task<void> {
            ++karsilama;
            co_return;
        };
        auto& a = KarsilamaEkraniState::adimlar();
        a = {};
        a.esitle = [](int, bool) -> QCoro::Task<bool> { co_return false; };
        CihazData& c = CihazData::inst();
        c.uygulamaId = 1;
        c.cihazType = 5;
        c.cihazUid = c.getCihazId();
        c.surum = QStringLiteral("6.1.8");
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::setVeritabaniKlasoru(klasor.path());
        AppEsitlemeServis::kur();
        Veritabani::inst().init();
    }
    void TearDown() override
    {
        KarsilamaEkraniState::adimlar() = {};
        Veritabani::inst().kapat();
        VeritabaniSistem::inst().kapat();
        Veritabani::setEsitlemeFabrikasi({});
        UniqIdHelper::sifirla();
        ServisTestOrtami::TearDown();
    }

    KullaniciServis& ks() { return KullaniciServis::inst(); }
    bool giris(const QString& eposta)
    {
        auto g = ks().girisYap(eposta, sifre);
        return QCoro::waitFor(g);
    }
    bool esitle()
    {
        auto t = Veritabani::inst().sunucuIleEsitle(1, true);
        return QCoro::waitFor(t);
    }
    // A new start of the program: nothing in memory, then the welcome screen's sequence.
    void baslat()
    {
        ks()._bellegiSifirla();
        OturumDeposu::inst().sifirla();
        KarsilamaEkraniState state;
        auto t = state.widgetYuklendi(nullptr);
        QCoro::waitFor(t);
    }
    static int64_t satirSayisi()
    {
        int64_t n = 0;
        for (char harf : VeritabaniSema::tabloSirasi)
            n += Veritabani::inst().baglanti().sorgula(std::string("SELECT COUNT(*) AS n FROM ") + harf).front().tamsayi("n");
        return n;
    }

    // The first account, signed in, with rows in ten tables that its copy on the service holds too.
    void eskiHesap()
    {
        hesapAc(eskiEposta, sifre);
        int n = 0;
        for (char harf : {'b', 'd', 'f', 'g', 'm', 's', 'x', 'y', 'z', 't'})
            eskiIdler.push_back(esitleme_ornek::ekle(harf, esitleme_ornek::buyukId + n++, 1));
        ASSERT_TRUE(esitle());
        auto k = ks().getKullaniciData();
        const std::string kopya = servis->esitlemeDokumu(QCoro::waitFor(k).b);
        for (int64_t id : eskiIdler)
            ASSERT_NE(kopya.find(' ' + std::to_string(id) + ' '), std::string::npos) << id;
    }
    // The next account signs in, adds a row and synchronises: its copy on the service, which must
    // hold its own row and none of the first account's.
    void yeniHesapYalnizKendiSatiriniGonderir()
    {
        servis->hesapEkle(yeniEposta, sifre);
        ASSERT_TRUE(giris(yeniEposta));
        const int64_t yeniId = esitleme_ornek::ekle('b', esitleme_ornek::buyukId + 500, 2);
        ASSERT_TRUE(esitle());
        auto k = ks().getKullaniciData();
        const std::string kopya = servis->esitlemeDokumu(QCoro::waitFor(k).b);
        EXPECT_NE(kopya.find(' ' + std::to_string(yeniId) + ' '), std::string::npos) << kopya;
        for (int64_t id : eskiIdler)
            EXPECT_EQ(kopya.find(' ' + std::to_string(id) + ' '), std::string::npos) << id;
        EXPECT_EQ(satirSayisi(), 1);
    }

    TestAyarOrtami ayar;
    bool silmeBozuk = false;
    int karsilama = 0;
    std::vector<int64_t> eskiIdler;
};

TEST_F(CikisSilmeTest, AFailedWipeKeepsSignInClosedUntilTheNextStartWipes)
{
    eskiHesap();
    silmeBozuk = true;
    kayit.temizle();
    auto c = ks().cikisYap(false);
    EXPECT_TRUE(QCoro::waitFor(c));
    EXPECT_EQ(kayit.hatalar(), QStringList{DilGenel::inst().oncekiHesabinVerileriSilinemedi()});
    auto g = ks().isGirisYapilmis();
    EXPECT_FALSE(QCoro::waitFor(g));
    ASSERT_GT(satirSayisi(), 0);

    // The rows are still here: no sign-in gets as far as the service over them.
    const size_t girisler = servis->talepler(4, 2).size();
    EXPECT_FALSE(giris(yeniEposta));
    EXPECT_EQ(servis->talepler(4, 2).size(), girisler);

    // The next start tries again before anything else.
    silmeBozuk = false;
    baslat();
    EXPECT_EQ(satirSayisi(), 0);
    yeniHesapYalnizKendiSatiriniGonderir();
}

TEST_F(CikisSilmeTest, ASignedOutAnswerBeforeTheDatabaseOpensWipesOnceItIsOpen)
{
    auto kayitli = CihazServis::inst().kontrolEt();
    ASSERT_TRUE(QCoro::waitFor(kayitli));
    eskiHesap();
    // A new start: the device check answers while the welcome screen has not opened the database yet.
    Veritabani::inst().kapat();
    servis->cihazCikisIsaretle(CihazData::inst().id);
    kayit.temizle();
    auto k = CihazServis::inst().kontrolEt();
    EXPECT_TRUE(QCoro::waitFor(k));
    EXPECT_EQ(karsilama, 1);
    auto g = ks().isGirisYapilmis();
    EXPECT_FALSE(QCoro::waitFor(g));
    // Waiting for the database is no failure to tell.
    EXPECT_TRUE(kayit.hatalar().isEmpty()) << kayit.hatalar().join('\n').toStdString();

    baslat();
    EXPECT_EQ(satirSayisi(), 0);
    yeniHesapYalnizKendiSatiriniGonderir();
}

}  // namespace cikis_silme
