// Nothing of one account reaches the next one to sign in on the desktop, against the stand-in of the
// maker's service: no row and no file after a sign-out (one whose wipe fails, one that the device
// check answers before the welcome screen has opened the database), and no other account's grant
// taken over a signed-in one.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/servis_test_ortami.h"
#include "arayuz/io/servis/yerel/kutu_servis_yerel.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_ekran.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvena/yardimci_baglantilari.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "esitleme_ornek_kayit.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace cikis_silme {

const QString eskiEposta = QStringLiteral("eski@okul.com");
const QString yeniEposta = QStringLiteral("yeni@okul.com");
const QString sifre = QStringLiteral("gizli123");

// A folder nothing can be removed from while it lives, root included (the immutable flag; a
// folder without write access for other users); kilitli() tells whether the lock holds here.
class SilinmezKlasor {
public:
    explicit SilinmezKlasor(const QString& yol) : _yol(QFile::encodeName(yol))
    {
#ifdef __linux__
        if (geteuid() == 0)
            _bayrak = immutable(true);
        else
            _izin = ::chmod(_yol.constData(), 0555) == 0;
        const QString deneme = yol + QStringLiteral("/deneme");
        QFile f(deneme);
        _kilitli = (_bayrak || _izin) && !f.open(QIODevice::WriteOnly);
        if (f.isOpen()) {
            f.close();
            QFile::remove(deneme);
        }
#endif
    }
    ~SilinmezKlasor() { ac(); }
    bool kilitli() const { return _kilitli; }
    void ac()
    {
#ifdef __linux__
        if (_bayrak)
            immutable(false);
        if (_izin)
            ::chmod(_yol.constData(), 0755);
#endif
        _bayrak = _izin = _kilitli = false;
    }

private:
#ifdef __linux__
    bool immutable(bool ac)
    {
        const int fd = ::open(_yol.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int bayraklar = 0;
        bool tamam = ::ioctl(fd, FS_IOC_GETFLAGS, &bayraklar) == 0;
        if (tamam) {
            bayraklar = ac ? (bayraklar | FS_IMMUTABLE_FL) : (bayraklar & ~FS_IMMUTABLE_FL);
            tamam = ::ioctl(fd, FS_IOC_SETFLAGS, &bayraklar) == 0;
        }
        ::close(fd);
        return tamam;
    }
#endif
    QByteArray _yol;
    bool _bayrak = false;
    bool _izin = false;
    bool _kilitli = false;
};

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
        ASSERT_TRUE(belgeler.isValid());
        FileHelper::setBelgelerKlasoru(belgeler.path());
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
        FileHelper::setBelgelerKlasoru(QString());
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

    QString belge(const QString& ad) const { return belgeler.path() + QLatin1Char('/') + ad; }
    static void yaz(const QString& yol, const QByteArray& bayt)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(yol).path()));
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
    }
    // What the first account leaves on disk beside its rows: a paper image, the database copies of
    // two upgrades (one with its journal) and a backup archive of its own in the temporary folder.
    void eskiHesabinDosyalari()
    {
        yaz(belge(QStringLiteral("kagit_resim/%1/%2.jpeg").arg(eskiIdler[4]).arg(eskiIdler[1])), "\xff\xd8\xff resim");
        for (const char* ad : {"morvena_yedek_7.db", "morvena_yedek_9.db", "morvena_yedek_9.db-journal"})
            Veritabani::inst().baglanti().yedekle(klasor.filePath(QLatin1String(ad)));
        auto y = YedeklemeHelper::yedekOlustur(true);
        const std::optional<QString> arsiv = QCoro::waitFor(y);
        ASSERT_TRUE(arsiv);
        ASSERT_TRUE(arsiv->startsWith(belge(QStringLiteral("gecici"))));
        ASSERT_TRUE(dosyalar().size() >= 5) << dosyalar().join('\n').toStdString();
    }
    // The files of the installation that hold an account's data: everything in the documents
    // folder and the database copies beside the main database.
    QStringList dosyalar() const
    {
        QStringList l;
        QDirIterator it(belgeler.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        for (const QFileInfo& g : QDir(klasor.path()).entryInfoList({QStringLiteral("morvena_yedek*")}, QDir::Files | QDir::Hidden))
            l << g.absoluteFilePath();
        return l;
    }
    // The next account's first backup, images asked for: its database alone, and in that database
    // the next account's row and none of the first account's.
    void yeniHesabinYedegiYalnizKendisininki()
    {
        auto y = YedeklemeHelper::yedekOlustur(true);
        const std::optional<QString> arsiv = QCoro::waitFor(y);
        ASSERT_TRUE(arsiv);
        QFile f(*arsiv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        std::set<QString> adlar;
        QByteArray db;
        for (const ZipArsiv::Girdi& g : ZipArsiv::oku(f.readAll())) {
            adlar.insert(g.ad);
            if (g.ad == QLatin1String(Veritabani::dosyaAdi))
                db = g.bayt;
        }
        EXPECT_EQ(adlar, std::set<QString>{QLatin1String(Veritabani::dosyaAdi)});
        const QString yol = belge(QStringLiteral("arsivdeki.db"));
        yaz(yol, db);
        SqliteBaglanti b;
        b.acHam(yol, true);
        int64_t n = 0;
        for (char harf : VeritabaniSema::tabloSirasi) {
            n += b.sorgula(std::string("SELECT COUNT(*) AS n FROM ") + harf).front().tamsayi("n");
            for (int64_t id : eskiIdler)
                EXPECT_TRUE(b.sorgula(std::string("SELECT a FROM ") + harf + " WHERE a = ?", {SqlDeger(id)}).empty()) << id;
        }
        EXPECT_EQ(n, 1);
        b.kapat();
        QFile::remove(yol);
    }

    QTemporaryDir belgeler;
    TestAyarOrtami ayar;
    bool silmeBozuk = false;
    int karsilama = 0;
    std::vector<int64_t> eskiIdler;
};

TEST_F(CikisSilmeTest, SigningOutLeavesNoFileOfTheAccount)
{
    eskiHesap();
    eskiHesabinDosyalari();
    auto c = ks().cikisYap(false);
    EXPECT_TRUE(QCoro::waitFor(c));
    EXPECT_EQ(dosyalar(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(belge(QStringLiteral("kagit_resim"))));
    EXPECT_TRUE(kayit.hatalar().isEmpty()) << kayit.hatalar().join('\n').toStdString();
    EXPECT_EQ(satirSayisi(), 0);

    yeniHesapYalnizKendiSatiriniGonderir();
    yeniHesabinYedegiYalnizKendisininki();
}

TEST_F(CikisSilmeTest, AFailedWipeKeepsSignInClosedUntilTheNextStartWipes)
{
    eskiHesap();
    eskiHesabinDosyalari();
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
    EXPECT_EQ(dosyalar(), QStringList());
    yeniHesapYalnizKendiSatiriniGonderir();
    yeniHesabinYedegiYalnizKendisininki();
}

// A paper image that cannot be removed: the wipe is owed as a failed one is, sign-in stays closed,
// and the next start that can remove it finishes the wipe.
TEST_F(CikisSilmeTest, AFileThatStaysKeepsTheWipeOwed)
{
    eskiHesap();
    eskiHesabinDosyalari();
    const QString sinav = belge(QStringLiteral("kagit_resim/%1").arg(eskiIdler[4]));
    SilinmezKlasor kilit(sinav);
    if (!kilit.kilitli())
        GTEST_SKIP() << "no way to keep a file from being removed here";
    kayit.temizle();
    auto c = ks().cikisYap(false);
    EXPECT_TRUE(QCoro::waitFor(c));
    EXPECT_EQ(kayit.hatalar(), QStringList{DilGenel::inst().oncekiHesabinVerileriSilinemedi()});
    EXPECT_EQ(satirSayisi(), 0);
    EXPECT_EQ(dosyalar(), QStringList{sinav + QStringLiteral("/%1.jpeg").arg(eskiIdler[1])});

    const size_t girisler = servis->talepler(4, 2).size();
    EXPECT_FALSE(giris(yeniEposta));
    EXPECT_EQ(servis->talepler(4, 2).size(), girisler);

    kilit.ac();
    baslat();
    EXPECT_EQ(dosyalar(), QStringList());
    yeniHesapYalnizKendiSatiriniGonderir();
    yeniHesabinYedegiYalnizKendisininki();
}

TEST_F(CikisSilmeTest, ASignedOutAnswerBeforeTheDatabaseOpensWipesOnceItIsOpen)
{
    auto kayitli = CihazServis::inst().kontrolEt();
    ASSERT_TRUE(QCoro::waitFor(kayitli));
    eskiHesap();
    eskiHesabinDosyalari();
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

    // Opening the database may copy the first account's file before an upgrade: the wipe, done
    // once it is open, takes such a copy too.
    Veritabani::inst().init();
    Veritabani::inst().baglanti().yedekle(klasor.filePath(QStringLiteral("morvena_yedek_10.db")));
    Veritabani::inst().kapat();
    yaz(belge(QStringLiteral("kagit_resim/1/2.jpeg")), "\xff\xd8\xff");
    baslat();
    EXPECT_EQ(satirSayisi(), 0);
    EXPECT_EQ(dosyalar(), QStringList());
    yeniHesapYalnizKendiSatiriniGonderir();
    yeniHesabinYedegiYalnizKendisininki();
}

// A wait of the sign-in-by-QR screen may outlive it: the screen was left by a password sign-in, and
// later a phone of another account grants its code. The computer stays with its account, its rows
// and its token, and says why; the other account's copy on the service gets none of the rows.
TEST_F(CikisSilmeTest, AnotherAccountsGrantIsRefusedWhileSignedIn)
{
    auto* ekran = new KullaniciWebOturumAcmaEkran;
    QPointer<KullaniciWebOturumAcmaEkran> ekranBekci(ekran);
    ekran->resize(900, 600);
    ekran->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ekran));
    auto* ortu = ekran->findChild<QWidget*>(QStringLiteral("kodOrtusu"));
    ASSERT_TRUE(ortu);
    QTest::mouseClick(ortu, Qt::LeftButton);
    ASSERT_TRUE(kosulGerceklesene([&] { return !servis->talepler(4, 7).empty(); }, 30000));
    const QString kod = Sifreleme::sifreCozAES(ekran->c()->kod());
    ASSERT_TRUE(servis->qrBekliyor(kod));

    eskiHesap();
    delete ekran;
    const KullaniciData once = QCoro::waitFor(ks().getKullaniciData());
    const std::string satirlarOnce = esitleme_ornek::tabloDokumu();
    const int karsilamaOnce = karsilama;
    const QString yeniToken = servis->hesapEkle(yeniEposta, sifre);
    kayit.temizle();

    ASSERT_TRUE(servis->qrOnayla(kod, yeniEposta));
    ASSERT_TRUE(kosulGerceklesene([&] { return !kayit.uyarilar().isEmpty(); }, 30000));
    EXPECT_EQ(kayit.uyarilar(), QStringList{DilGenel::inst().baskaHesaplaOturumAcik()});
    EXPECT_FALSE(ekranBekci);
    ks()._bellegiSifirla();
    const KullaniciData sonra = QCoro::waitFor(ks().getKullaniciData());
    EXPECT_EQ(sonra.a, once.a);
    EXPECT_EQ(sonra.b, once.b);
    EXPECT_EQ(sonra.d, eskiEposta);
    EXPECT_EQ(esitleme_ornek::tabloDokumu(), satirlarOnce);
    EXPECT_EQ(karsilama, karsilamaOnce);

    // Its next synchronisation still goes to the first account alone.
    const int64_t yeniSatir = esitleme_ornek::ekle('b', esitleme_ornek::buyukId + 900, 3);
    ASSERT_TRUE(esitle());
    EXPECT_NE(servis->esitlemeDokumu(once.b).find(' ' + std::to_string(yeniSatir) + ' '), std::string::npos);
    EXPECT_EQ(servis->esitlemeDokumu(yeniToken), std::string());

    // Nor does a password sign-in of the other account get as far as the service.
    const size_t girisler = servis->talepler(4, 2).size();
    kayit.temizle();
    EXPECT_FALSE(giris(yeniEposta));
    EXPECT_EQ(servis->talepler(4, 2).size(), girisler);
    EXPECT_EQ(kayit.uyarilar(), QStringList{DilGenel::inst().baskaHesaplaOturumAcik()});
}

// The clock was put back an hour after the last synchronisation, then a row was edited: its stamp
// is older than that run's start, yet the record of unsent rows holds it, so signing out while the
// service cannot take it asks first; refused, the edit and the row stay; the edit goes up once the
// service answers again.
TEST_F(CikisSilmeTest, SigningOutWithAnEditMadeAfterTheClockWentBackAsksFirst)
{
    struct Geri {
        ~Geri()
        {
            ZamanHelper::setSaat({});
            KutuServisYerel::setGonderilmemisSorgusu({});
            GenelAyar::inst().esitlemeFonksiyonu = {};
        }
    } geri;
    eskiHesap();
    // As the program's start installs it.
    KutuServisYerel::setGonderilmemisSorgusu([] { return Veritabani::inst().gonderilmemisVar(); });
    GenelAyar::inst().esitlemeFonksiyonu = [](int tur, bool bildirim) -> QCoro::Task<bool> {
        auto t = Veritabani::inst().sunucuIleEsitle(tur, bildirim);
        co_return co_await t;
    };
    ZamanHelper::setSaat([] { return QDateTime::currentDateTimeUtc().addSecs(-3600); });
    const int64_t id = eskiIdler[2];   // a student
    EXPECT_FALSE(ServisYerel::aktif().esitlenmemisDegisiklikVar());
    esitleme_ornek::guncelle('f', id, 7);
    EXPECT_TRUE(ServisYerel::aktif().esitlenmemisDegisiklikVar());
    SahteKural kapali;
    kapali.yolSonu = "/esitle";
    kapali.httpDurum = 503;
    kapali.adet = -1;
    servis->kuralEkle(kapali);

    dialoglar->reddet();
    auto c = ks().cikisYap();
    EXPECT_FALSE(QCoro::waitFor(c));
    ASSERT_EQ(dialoglar->istekler().size(), 1u);
    EXPECT_NE(dialoglar->istekler()[0].mesaj.indexOf(DilGenel::inst().gonderilmemisDegisikliklerSilinecek()), -1);
    EXPECT_TRUE(dialoglar->istekler()[0].guvenliVarsayilan);
    EXPECT_EQ(satirSayisi(), 10);
    EXPECT_TRUE(ServisYerel::aktif().esitlenmemisDegisiklikVar());

    servis->kurallariTemizle();
    ASSERT_TRUE(esitle());
    EXPECT_FALSE(ServisYerel::aktif().esitlenmemisDegisiklikVar());
    auto k = ks().getKullaniciData();
    const std::string kopya = servis->esitlemeDokumu(QCoro::waitFor(k).b);
    EXPECT_NE(kopya.find(esitleme_ornek::ornek<OgrenciEntity>(id, 7).toJson()["d"].get<std::string>()), std::string::npos)
        << kopya;
}

}  // namespace cikis_silme
