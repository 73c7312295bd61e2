// A restore followed by synchronisation, end to end against the stand-in of the maker's service:
// installations with their own data folders signed into one account, one running at a time.

#include "yedek_ortami.h"

#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"

#include "arayuz/core/zaman_helper.h"

#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/sayfa_type.h"
#include "arayuz/io/servis/servis_ayar.h"

#include "esitleme_kurulum.h"
#include "esitleme_ornek_kayit.h"
#include "yerel_servis.h"

#include <QDateTime>
#include <QTcpServer>

#include <set>
#include <sstream>

using namespace esitleme_ornek;

namespace {

// Signed in with the account's token; the connection as set; the wipe of the account's copy posted to
// the service as the account services post it.
class ServisHesapKapisi : public HesapKapisi {
public:
    explicit ServisHesapKapisi(QString anahtar) : _anahtar(std::move(anahtar)) {}

    bool cevrimici = true;
    int silmeCevabi = 0;     // wipe requests answered (or failed)
    int webCikis = 0;

    QCoro::Task<bool> internetVar(bool) override { co_return cevrimici; }
    QCoro::Task<QString> oturumAnahtari() override
    {
        QString kopya = _anahtar;
        co_return kopya;
    }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString& oturumAnahtari) override
    {
        PostSecenek secenek;
        secenek.oturum = oturumAnahtari.toStdString();
        auto talep = LumarkaServis::inst().postJson(2, SayfaType::uygulama(), secenek);
        const std::optional<Cevap> cevap = co_await talep;
        ++silmeCevabi;
        std::optional<int> kod;
        if (cevap)
            kod = int(cevap->m);
        co_return kod;
    }
    void webUzaktanCikis() override { ++webCikis; }
    QCoro::Task<> cikisYap() override { co_return; }

private:
    QString _anahtar;
};

// An installation with its documents folder (paper images, temporary files) inside its data folder.
struct BelgeliKurulum : Kurulum {
    using Kurulum::Kurulum;
    void etkin()
    {
        Kurulum::etkin();
        FileHelper::setBelgelerKlasoru(klasor.filePath(QStringLiteral("belgeler")));
    }
};

// Rows in several tables, some with ids near 3e17, some with ids of this device; one paper image.
void satirlarEkle(int tohum)
{
    int n = 0;
    for (char harf : {'b', 'd', 'f', 'g', 'm', 's', 'x', 'y', 'z', 't'}) {
        ekle(harf, buyukId + tohum * 1000 + n++, tohum);
        // Another seed: two standard-data markers of one item would be one installed twice. Small
        // seeds keep the values within what the program writes (a booklet index below 78).
        ekle(harf, 0, tohum + 5);
    }
    // The papers the results name (field d): a restore takes no result of a missing paper.
    for (int t : {tohum, tohum + 5})
        ekle('d', t * 10 + 3, t);
    yaz(*KagitServis::getKagitKlasorYol() + QStringLiteral("/%1/%2.jpeg").arg(buyukId + tohum).arg(buyukId + tohum + 1),
        jpegResim(QByteArray("jpeg ") + QByteArray::number(tohum)));
}

// "wire key, id, deleted, time" of every row of the running installation, as the service's copy
// should hold them.
std::set<std::string> yerelSatirlar()
{
    std::set<std::string> s;
    SqliteBaglanti& db = Veritabani::inst().baglanti();
    for (const EsitlemeTabloHarfi& t : esitlemeTablolari)
        for (const SqlMap& satir : db.sorgula(std::string("SELECT a, b FROM ") + t.veritabani))
            s.insert(std::string(1, t.anahtar) + ' ' + std::to_string(satir.tamsayi("a")) + " 0 " +
                     std::to_string(satir.tamsayi("b")));
    return s;
}

std::vector<std::string> satirlarinaBol(const std::string& metin)
{
    std::vector<std::string> s;
    std::istringstream akis(metin);
    for (std::string satir; std::getline(akis, satir);)
        s.push_back(satir);
    return s;
}

}  // namespace

class GeriYuklemeEsitlemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApiServis::inst()._baglantiNoktasiniSifirla();
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        ServisAyar::setZamanAsimlari(10000, 10000, 10000);
        anahtar = servis->hesapEkle(QStringLiteral("ogretmen@ornek.com"), QStringLiteral("gizli123"));
        auto k = std::make_unique<ServisHesapKapisi>(anahtar);
        kapi = k.get();
        HesapKapisi::setAktif(std::move(k));
        AppEsitlemeServis::kur();
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        BildirimKuyrugu::inst().temizle();
        BildirimKuyrugu::inst().setSureMs(1);
        bildirimBag = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                       [this](const BildirimIstek& b) { bildirimler << b.mesaj; });
        ASSERT_TRUE(ingilizceMetinler());
        // The screen the restore's dialogs open over.
        DataIslemleriRotalari::kaydet();
        ASSERT_NE(Navigasyon::instance().push(DataIslemleriRotalari::dataIslemleri), nullptr);
    }
    void TearDown() override
    {
        QObject::disconnect(bildirimBag);
        BildirimKuyrugu::inst().temizle();
        Navigasyon::instance().temizle();
        Kurulum::kapat();
        FileHelper::setBelgelerKlasoru(QString());
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(QString()));
        DialogSunucu::setAktif(nullptr);
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
        CihazData::inst().sifirla();
        UniqIdHelper::sifirla();
        ZamanHelper::setSaat({});
    }

    bool esitle(int tur = 1)
    {
        auto t = Veritabani::inst().sunucuIleEsitle(tur, true);
        return QCoro::waitFor(t);
    }

    // The running installation's backup with its images, copied out as the user would carry it.
    QString yedekAl()
    {
        auto t = YedeklemeHelper::yedekOlustur(true);
        const std::optional<QString> arsiv = QCoro::waitFor(t);
        EXPECT_TRUE(arsiv.has_value());
        const QString kopya = tasinan.filePath(QStringLiteral("yedek.myd"));
        QFile::remove(kopya);
        EXPECT_TRUE(arsiv && QFile::copy(*arsiv, kopya));
        return kopya;
    }

    // The restore as the screens run it, the wipe it starts waited for.
    bool geriYukle(const QString& arsiv, bool silmeBeklenir)
    {
        const int once = kapi->silmeCevabi;
        auto t = YedeklemeHelper::yedekGeriYukle(arsiv);
        const bool sonuc = QCoro::waitFor(t);
        QElapsedTimer sure;
        sure.start();
        while (silmeBeklenir && kapi->silmeCevabi == once && sure.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bildirimleriBekle();
        return sonuc;
    }

    void bildirimleriBekle()
    {
        QElapsedTimer t;
        t.start();
        while ((BildirimKuyrugu::inst().gosterilen() || BildirimKuyrugu::inst().bekleyenSayisi() > 0) && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }

    // The service's copy of the account in the form of yerelSatirlar.
    std::set<std::string> sunucuSatirlari()
    {
        std::set<std::string> s;
        for (const std::string& satir : satirlarinaBol(servis->esitlemeDokumu(anahtar))) {
            std::istringstream akis(satir);
            std::string anahtarHarf, id, silindi, zaman;
            akis >> anahtarHarf >> id >> silindi >> zaman;
            s.insert(anahtarHarf + ' ' + id + ' ' + silindi + ' ' + zaman);
        }
        return s;
    }
    size_t sunucuSatirSayisi() { return satirlarinaBol(servis->esitlemeDokumu(anahtar)).size(); }

    // The last synchronisation request's data (not one that only asks the service's time).
    Json sonTalep()
    {
        for (auto it = servis->talepler().rbegin(); it != servis->talepler().rend(); ++it) {
            if (!it->yol.endsWith("/esitle"))
                continue;
            Json d = Json::parse(it->ham.toStdString())["d"];
            if (d["2"].get<int64_t>() != AppEsitlemeServis::yoklamaSinceUtc)
                return d;
        }
        return Json();
    }
    static size_t gonderilenKayit(const Json& d)
    {
        size_t n = 0;
        for (char k : esitlemeJsonSirasi)
            n += d.at(std::string(1, k)).at("b").size();
        return n;
    }

    static int64_t sonEsitleme() { return EsitlemeServis::inst().getSonEsitlemeUtc(); }

    YerelServis servis;
    QString anahtar;
    ServisHesapKapisi* kapi = nullptr;
    std::shared_ptr<SenaryoDialogSunucu> sunucu;
    QTemporaryDir tasinan;   // outside every installation
    BelgeliKurulum a{11}, b{22}, c{33};
    QStringList bildirimler;
    QMetaObject::Connection bildirimBag;
};

TEST_F(GeriYuklemeEsitlemeTest, GeriYuklenenVeriSunucudakiKopyaninYerineTamYuklenir)
{
    // A synchronises its rows, then makes the backup.
    a.etkin();
    satirlarEkle(1);
    ASSERT_TRUE(esitle());
    const QString arsiv = yedekAl();
    const std::string aDokum = tabloDokumu();
    const std::set<std::string> aSatirlari = yerelSatirlar();
    ASSERT_GE(aSatirlari.size(), 20u);

    // B, later, takes A's rows, changes one, deletes one, adds its own and synchronises them: the
    // service's copy is newer than the backup.
    ZamanHelper::setSaat([] { return QDateTime::currentDateTimeUtc().addSecs(60); });
    b.etkin();
    ASSERT_TRUE(esitle());
    ASSERT_EQ(tabloDokumu(), aDokum);
    guncelle('f', buyukId + 1002, 9);
    sil('g', buyukId + 1003);
    satirlarEkle(2);
    ASSERT_TRUE(esitle());
    ASSERT_NE(sunucuSatirlari(), aSatirlari);
    ASSERT_GT(sonEsitleme(), 0);

    ASSERT_TRUE(geriYukle(arsiv, true));
    EXPECT_EQ(tabloDokumu(), aDokum);
    EXPECT_TRUE(EsitlemeServis::inst().tumSilinenler().empty());
    EXPECT_EQ(sonEsitleme(), 0);
    // The restore wiped the account's copy on the service, B's own rows with it.
    EXPECT_EQ(servis->talepler(SayfaType::uygulama(), 2).size(), 1u);
    EXPECT_EQ(kapi->webCikis, 1);
    EXPECT_EQ(servis->esitlemeDokumu(anahtar), "");
    for (const DialogIstek& i : sunucu->istekler())
        EXPECT_NE(i.mesaj, DilGenel::inst().uygulamayiYenidenBaslatin());
    EXPECT_FALSE(bildirimler.contains(Dil::inst().sunucudakiVerilerSilinemedi()));
    const QString resim = QStringLiteral("/%1/%2.jpeg").arg(buyukId + 1).arg(buyukId + 2);
    EXPECT_EQ(oku(*KagitServis::getKagitKlasorYol() + resim), jpegResim("jpeg 1"));

    // The next run uploads the restored data whole, and nothing comes back.
    ASSERT_TRUE(esitle());
    const Json d = sonTalep();
    EXPECT_EQ(d["2"], 0);
    EXPECT_EQ(gonderilenKayit(d), aSatirlari.size());
    EXPECT_EQ(tabloDokumu(), aDokum);
    EXPECT_EQ(sunucuSatirlari(), aSatirlari);
    EXPECT_EQ(sunucuSatirSayisi(), aSatirlari.size());
    ASSERT_TRUE(esitle());
    EXPECT_EQ(tabloDokumu(), aDokum);
    EXPECT_EQ(sunucuSatirlari(), aSatirlari);

    // A new installation that replaces its data with the service's ends with A's database.
    c.etkin();
    ekle('b', 0, 7);
    ASSERT_TRUE(esitle(3));
    EXPECT_EQ(tabloDokumu(), aDokum);
}

struct Kesinti {
    const char* ad;
    bool cevrimdisi;   // the device reports no connection; otherwise the service refuses connections
};

class KesikGeriYuklemeTest : public GeriYuklemeEsitlemeTest, public ::testing::WithParamInterface<Kesinti> {
protected:
    void kes()
    {
        if (GetParam().cevrimdisi) {
            kapi->cevrimici = false;
            return;
        }
        QTcpServer bos;
        ASSERT_TRUE(bos.listen(QHostAddress::LocalHost, 0));
        const quint16 port = bos.serverPort();
        bos.close();
        adresiKur(QStringLiteral("127.0.0.1:%1").arg(port));
    }
    void bagla()
    {
        kapi->cevrimici = true;
        adresiKur(servis.host());
    }
    static void adresiKur(const QString& host)
    {
        ServisAyar::setHost(host);
        ApiServis::inst()._baglantiNoktasiniSifirla();
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        HttpIstemci::inst().sifirla();
    }
};

TEST_P(KesikGeriYuklemeTest, BaglantisizGeriYuklemeSonrakiEsitlemedeTamYuklenir)
{
    a.etkin();
    satirlarEkle(1);
    const QString arsiv = yedekAl();
    const std::string aDokum = tabloDokumu();
    const std::set<std::string> aSatirlari = yerelSatirlar();

    b.etkin();
    satirlarEkle(2);
    ASSERT_TRUE(esitle());
    const std::set<std::string> bSunucu = sunucuSatirlari();
    ASSERT_EQ(bSunucu, yerelSatirlar());

    kes();
    ASSERT_TRUE(geriYukle(arsiv, !GetParam().cevrimdisi));
    EXPECT_EQ(tabloDokumu(), aDokum);
    EXPECT_EQ(sonEsitleme(), 0);
    EXPECT_TRUE(EsitlemeServis::inst().tumSilinenler().empty());
    // The account's copy is not wiped; the user is told when the service could not be reached.
    EXPECT_TRUE(servis->talepler(SayfaType::uygulama(), 2).empty());
    EXPECT_EQ(kapi->webCikis, 0);
    EXPECT_EQ(bildirimler.contains(Dil::inst().sunucudakiVerilerSilinemedi()), !GetParam().cevrimdisi);
    EXPECT_FALSE(esitle());
    EXPECT_EQ(sonEsitleme(), 0);
    EXPECT_EQ(sunucuSatirlari(), bSunucu);

    // Once connected, the first run sends the restored data whole.
    bagla();
    ASSERT_TRUE(esitle());
    const Json d = sonTalep();
    EXPECT_EQ(d["2"], 0);
    EXPECT_EQ(gonderilenKayit(d), aSatirlari.size());
    std::set<std::string> birlesik = bSunucu;
    birlesik.insert(aSatirlari.begin(), aSatirlari.end());
    EXPECT_EQ(sunucuSatirlari(), birlesik);
    EXPECT_EQ(sunucuSatirSayisi(), birlesik.size());
    // B's older rows, still on the service, come back beside A's, each once.
    const std::string bDokum = tabloDokumu();
    for (const std::string& satir : satirlarinaBol(aDokum))
        EXPECT_NE(bDokum.find(satir + '\n'), std::string::npos) << satir;
    EXPECT_EQ(yerelSatirlar(), birlesik);

    c.etkin();
    ASSERT_TRUE(esitle(3));
    EXPECT_EQ(tabloDokumu(), bDokum);
}

INSTANTIATE_TEST_SUITE_P(Hepsi, KesikGeriYuklemeTest,
                         ::testing::Values(Kesinti{"deviceOffline", true}, Kesinti{"serviceUnreachable", false}),
                         [](const auto& bilgi) { return std::string(bilgi.param.ad); });
