#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "destek/test_ayar_ortami.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using Dokum = std::map<std::string, std::vector<SqlMap>>;

QString fikstur(const QString& ad) { return QStringLiteral(ESKI_DIR "/") + ad; }

// Every row of every table, in id order.
Dokum dokum(SqliteBaglanti& db)
{
    Dokum d;
    for (const auto& tablo : db.tablolar())
        d[tablo] = db.sorgula("SELECT * FROM " + tablo + " ORDER BY a");
    return d;
}

Dokum dosyaDokumu(const QString& yol)
{
    SqliteBaglanti db;
    db.acHam(yol, true);
    return dokum(db);
}

int dosyaSurumu(const QString& yol)
{
    SqliteBaglanti db;
    db.acHam(yol, true);
    return db.kullaniciSurumu();
}

QByteArray ozet(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString olusturmaMetni(const char* ifade)
{
    // SQLite keeps the statement without "IF NOT EXISTS" and without the closing semicolon.
    QString m = QString::fromUtf8(ifade);
    m.replace(QStringLiteral(" IF NOT EXISTS"), QString());
    while (m.endsWith(QLatin1Char(';')))
        m.chop(1);
    return m;
}

class OturumluKapi : public HesapKapisi {
public:
    QCoro::Task<bool> internetVar(bool) override { co_return true; }
    QCoro::Task<QString> oturumAnahtari() override { co_return QStringLiteral("anahtar"); }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString&) override { co_return std::nullopt; }
    void webUzaktanCikis() override {}
    QCoro::Task<> cikisYap() override { co_return; }
};

class HazirCalisma : public EsitlemeCalisma {
public:
    HazirCalisma(SqliteBaglanti& b, bool hata) : EsitlemeCalisma(b), _hata(hata) {}

protected:
    QCoro::Task<bool> calis(int, bool) override
    {
        if (_hata)
            throw std::runtime_error("service unreachable");
        co_return true;
    }

private:
    bool _hata;
};

class VeritabaniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
    }
    void TearDown() override
    {
        Veritabani::inst().kapat();
        Veritabani::setEsitlemeFabrikasi({});
    }

    QString yol(const QString& ad) const { return klasor.filePath(ad); }
    void fiksturKoy(const QString& ad) { ASSERT_TRUE(QFile::copy(fikstur(ad), yol("morvena2.db"))); }
    QStringList yedekler() const
    {
        return QDir(klasor.path()).entryList({QStringLiteral("morvena_yedek_*")}, QDir::Files, QDir::Name);
    }

    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    Veritabani& vt = Veritabani::inst();
    std::vector<QString> logYerleri() const
    {
        std::vector<QString> yerler;
        for (const auto& log : GenelHiveServis::_log().values())
            yerler.push_back(log->konum);
        return yerler;
    }
};

}  // namespace

TEST_F(VeritabaniTest, NewDatabaseHasEveryTableWithItsStatementsAndVersion11)
{
    vt.init();
    SqliteBaglanti& db = vt.baglanti();
    EXPECT_EQ(db.kullaniciSurumu(), 11);
    std::string sira;
    for (const auto& ad : db.tablolar())
        sira += ad;
    EXPECT_EQ(sira, std::string(VeritabaniSema::olusturmaSirasi));

    for (char harf : VeritabaniSema::olusturmaSirasi) {
        const auto& ifadeler = VeritabaniSema::ifadeler(harf);
        auto tablo = db.sorgula("SELECT sql FROM sqlite_master WHERE type='table' AND name=?", {QString(QChar(harf))});
        ASSERT_EQ(tablo.size(), 1u) << harf;
        EXPECT_EQ(tablo[0].metinOlarak("sql"), olusturmaMetni(ifadeler[0])) << harf;
        // The schema's indexes, then our own on the table.
        std::vector<const char*> beklenen(ifadeler.begin() + 1, ifadeler.end());
        for (const VeritabaniSema::EkIndeks& e : VeritabaniSema::ekIndeksler())
            if (e.tablo == harf)
                beklenen.push_back(e.ifade);
        auto indeksler = db.sorgula("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL",
                                    {QString(QChar(harf))});
        ASSERT_EQ(indeksler.size(), beklenen.size()) << harf;
        for (size_t i = 0; i < beklenen.size(); ++i)
            EXPECT_EQ(indeksler[i].metinOlarak("sql"), olusturmaMetni(beklenen[i])) << harf;
    }
    EXPECT_TRUE(yedekler().isEmpty());
}

TEST_F(VeritabaniTest, TableAccessBeforeOpeningFails)
{
    EXPECT_FALSE(vt.isAcik());
    EXPECT_THROW(vt.baglanti(), VeritabaniHatasi);
    EXPECT_THROW(vt.sonUidBul(), VeritabaniHatasi);
}

class EskiSurum : public VeritabaniTest, public ::testing::WithParamInterface<int> {};

TEST_P(EskiSurum, UpgradesKeepingEveryRowWithOneCopyPerLaterStep)
{
    const int surum = GetParam();
    const QString ad = QStringLiteral("morvena_v%1.db").arg(surum);
    fiksturKoy(ad);
    const Dokum once = dosyaDokumu(fikstur(ad));

    vt.init();
    SqliteBaglanti& db = vt.baglanti();
    EXPECT_EQ(db.kullaniciSurumu(), 11);

    // Same tables and columns as a new file.
    SqliteBaglanti yeni;
    yeni.acHam(yol("yeni.db"));
    Veritabani::onCreate(yeni);
    for (const auto& tablo : yeni.tablolar()) {
        auto beklenen = yeni.sutunlar(tablo);
        auto olan = db.sutunlar(tablo);
        std::sort(beklenen.begin(), beklenen.end());
        std::sort(olan.begin(), olan.end());
        EXPECT_EQ(olan, beklenen) << tablo;
    }

    // Our own indexes too, though no upgrade step makes them.
    for (const VeritabaniSema::EkIndeks& e : VeritabaniSema::ekIndeksler())
        EXPECT_EQ(db.sorgula("SELECT sql FROM sqlite_master WHERE type='index' AND sql=?",
                             {olusturmaMetni(e.ifade)})
                      .size(),
                  1u)
            << e.ifade;

    // Every old row, every old value.
    const Dokum sonra = dokum(db);
    for (const auto& [tablo, satirlar] : once) {
        const auto& yeniSatirlar = sonra.at(tablo);
        ASSERT_EQ(yeniSatirlar.size(), satirlar.size()) << tablo;
        for (size_t i = 0; i < satirlar.size(); ++i) {
            for (const auto& [sutun, deger] : satirlar[i]) {
                const SqlDeger* yeniDeger = yeniSatirlar[i].bul(sutun);
                ASSERT_TRUE(yeniDeger) << tablo << "." << sutun;
                EXPECT_EQ(sqlDegerMetni(*yeniDeger), sqlDegerMetni(deger)) << tablo << "." << sutun;
            }
        }
    }

    QStringList beklenenYedekler;
    for (int adim = std::max(7, surum + 1); adim <= 11; ++adim)
        beklenenYedekler << QStringLiteral("morvena_yedek_%1.db").arg(adim - 1);
    beklenenYedekler.sort();
    EXPECT_EQ(yedekler(), beklenenYedekler);
    for (const QString& yedek : beklenenYedekler) {
        EXPECT_EQ(dosyaSurumu(yol(yedek)), surum) << yedek.toStdString();
        EXPECT_EQ(dosyaDokumu(yol(yedek)), once) << yedek.toStdString();
    }

    // A second opening changes nothing.
    vt.kapat();
    const QByteArray ilkOzet = ozet(yol("morvena2.db"));
    vt.init();
    EXPECT_EQ(dokum(vt.baglanti()), sonra);
    vt.kapat();
    EXPECT_EQ(ozet(yol("morvena2.db")), ilkOzet);
    EXPECT_EQ(yedekler(), beklenenYedekler);
}

INSTANTIATE_TEST_SUITE_P(Surumler, EskiSurum, ::testing::Range(1, 11));

TEST_F(VeritabaniTest, AnExistingColumnIsLoggedAndTheUpgradeGoesOn)
{
    fiksturKoy(QStringLiteral("morvena_v2.db"));
    {
        SqliteBaglanti db;
        db.acHam(yol("morvena2.db"));
        db.calistir("ALTER TABLE f ADD COLUMN m TEXT");
    }
    vt.init();
    const auto yerler = logYerleri();
    EXPECT_EQ(std::count(yerler.begin(), yerler.end(), QStringLiteral("SqliteDb:_onUpgrade->öğrenci")), 1);
    EXPECT_EQ(vt.baglanti().kullaniciSurumu(), 11);
    auto sutunlar = vt.baglanti().sutunlar("x");
    EXPECT_FALSE(sutunlar.empty());
}

TEST_F(VeritabaniTest, AFailingLaterStepLeavesTheFileAsItWasAndKeepsItsCopies)
{
    fiksturKoy(QStringLiteral("morvena_v8.db"));
    {
        // Column t of the exams arrives with step 9; being there already makes that step fail.
        SqliteBaglanti db;
        db.acHam(yol("morvena2.db"));
        db.calistir("ALTER TABLE m ADD COLUMN t TEXT");
    }
    const QByteArray once = ozet(yol("morvena2.db"));
    EXPECT_THROW(vt.init(), VeritabaniHatasi);
    EXPECT_FALSE(vt.isAcik());
    EXPECT_EQ(ozet(yol("morvena2.db")), once);
    EXPECT_EQ(dosyaSurumu(yol("morvena2.db")), 8);
    const QStringList kopyalar = yedekler();
    EXPECT_EQ(kopyalar.size(), 3);

    // A copy is never replaced by a later attempt.
    const QByteArray kopyaOzeti = ozet(yol("morvena_yedek_8.db"));
    {
        SqliteBaglanti db;
        db.acHam(yol("morvena2.db"));
        db.calistir("INSERT INTO g (a, b, c) VALUES (5, 5, 'sonradan')");
    }
    EXPECT_THROW(vt.init(), VeritabaniHatasi);
    EXPECT_EQ(ozet(yol("morvena_yedek_8.db")), kopyaOzeti);
    EXPECT_EQ(yedekler(), kopyalar);
}

TEST_F(VeritabaniTest, AFileOfANewerVersionIsNotOpenedNorChanged)
{
    {
        SqliteBaglanti db;
        db.acHam(yol("morvena2.db"));
        db.calistir("CREATE TABLE a (a INTEGER PRIMARY KEY)");
        db.setKullaniciSurumu(12);
    }
    const QByteArray once = ozet(yol("morvena2.db"));
    try {
        vt.init();
        FAIL() << "opened";
    } catch (const VeritabaniHatasi& e) {
        EXPECT_EQ(e.kod(), SqliteBaglanti::yeniSurumHatasi);
    }
    EXPECT_FALSE(vt.isAcik());
    EXPECT_EQ(ozet(yol("morvena2.db")), once);
}

TEST_F(VeritabaniTest, AFileThatIsNoDatabaseFailsToOpenAndStays)
{
    QFile f(yol("morvena2.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QByteArray once = ozet(yol("morvena2.db"));
    EXPECT_THROW(vt.init(), VeritabaniHatasi);
    EXPECT_EQ(ozet(yol("morvena2.db")), once);
}

TEST_F(VeritabaniTest, IdCounterFollowsTheLargestStoredIdAndNeverGoesBack)
{
    vt.init();
    EXPECT_EQ(UniqIdHelper::sonZaman(), 0);
    vt.baglanti().calistir("INSERT INTO t (a, b, c, d, e, f, g, h) VALUES (1234567812345678, 0, 1, 0, 0, 0, 0, 0)");
    vt.baglanti().calistir("INSERT INTO b (a, b, c) VALUES (99, 0, 'ders')");
    vt.sonUidBul();
    EXPECT_EQ(UniqIdHelper::sonZaman(), 12345678);

    UniqIdHelper::setSonZaman(99999999);
    vt.sonUidBul();
    EXPECT_EQ(UniqIdHelper::sonZaman(), 99999999);
}

TEST_F(VeritabaniTest, WipeEmptiesEveryTableAndTheMarkers)
{
    vt.init();
    EXPECT_TRUE(vt.tumVerileriSil());
    vt.baglanti().calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'okul')");
    vt.baglanti().calistir("INSERT INTO z (a, b, c, d) VALUES (2, 0, 1, 1)");
    EsitlemeServis::inst().silinenEkle("g", 9);
    EXPECT_TRUE(vt.tumVerileriSil());
    for (const auto& [tablo, satirlar] : dokum(vt.baglanti()))
        EXPECT_TRUE(satirlar.empty()) << tablo;
    EXPECT_TRUE(EsitlemeServis::inst().tumSilinenler().empty());
}

TEST_F(VeritabaniTest, WipeInsideATransactionTakesEffectOnlyWithIt)
{
    vt.init();
    SqliteBaglanti& db = vt.baglanti();
    db.calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'eski')");
    EsitlemeServis::inst().silinenEkle("g", 9);
    {
        SqliteIslem islem(db);
        vt.tumVerileriSil(&islem);
        db.calistir("INSERT INTO g (a, b, c) VALUES (2, 0, 'yeni')");
        // dropped without commit: a failed restore
    }
    EXPECT_EQ(db.sorgula("SELECT c FROM g")[0].metinOlarak("c"), "eski");
    EXPECT_EQ(EsitlemeServis::inst().tumSilinenler().size(), 1u);
    {
        SqliteIslem islem(db);
        vt.tumVerileriSil(&islem);
        db.calistir("INSERT INTO g (a, b, c) VALUES (2, 0, 'yeni')");
        islem.commit();
    }
    EXPECT_EQ(db.sorgula("SELECT c FROM g")[0].metinOlarak("c"), "yeni");
    EXPECT_TRUE(EsitlemeServis::inst().tumSilinenler().empty());
}

TEST_F(VeritabaniTest, SynchronisationRoutineNeverThrows)
{
    vt.init();
    HesapKapisi::setAktif(std::make_unique<OturumluKapi>());
    {
        auto gorev = vt.sunucuIleEsitle();
        EXPECT_FALSE(QCoro::waitFor(gorev));  // no run installed
    }
    bool hata = false;
    int yapilan = 0;
    Veritabani::setEsitlemeFabrikasi([&](SqliteBaglanti& b) {
        ++yapilan;
        return std::make_unique<HazirCalisma>(b, hata);
    });
    {
        auto gorev = vt.sunucuIleEsitle();
        EXPECT_TRUE(QCoro::waitFor(gorev));
    }
    hata = true;
    {
        auto gorev = vt.sunucuIleEsitle(2, true);
        EXPECT_FALSE(QCoro::waitFor(gorev));
    }
    EXPECT_EQ(yapilan, 2);
    EXPECT_FALSE(EsitlemeCalisma::isDevamEdiyor());
}

TEST_F(VeritabaniTest, ReplacingFromAValidFileUpgradesIt)
{
    vt.init();
    vt.baglanti().calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'simdiki')");
    vt.dosyadanDegistir(fikstur("morvena_v6.db"));
    EXPECT_TRUE(vt.isAcik());
    EXPECT_EQ(vt.baglanti().kullaniciSurumu(), 11);
    auto okullar = vt.baglanti().sorgula("SELECT c FROM g ORDER BY a");
    ASSERT_EQ(okullar.size(), 2u);
    EXPECT_EQ(okullar[0].metinOlarak("c"), "gc Ğüşİ");
    EXPECT_FALSE(QFileInfo::exists(yol("morvena2.db.onceki")));
}

TEST_F(VeritabaniTest, ReplacingFromABadFileKeepsTheDatabase)
{
    vt.init();
    vt.baglanti().calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'simdiki')");

    auto yaz = [&](const QString& ad, const QByteArray& veri) {
        QFile f(yol(ad));
        f.open(QIODevice::WriteOnly);
        f.write(veri);
        return yol(ad);
    };
    QFile tam(fikstur("morvena_v9.db"));
    ASSERT_TRUE(tam.open(QIODevice::ReadOnly));
    const QByteArray baytlar = tam.readAll();
    {
        SqliteBaglanti yeni;
        yeni.acHam(yol("yeni_surum.db"));
        yeni.calistir("CREATE TABLE a (a INTEGER PRIMARY KEY)");
        yeni.setKullaniciSurumu(12);
    }
    {
        SqliteBaglanti bos;
        bos.acHam(yol("surumsuz.db"));
        bos.calistir("CREATE TABLE a (a INTEGER PRIMARY KEY)");
    }
    const QStringList kotuler{yaz("cop.db", QByteArray(2048, '\x07')), yaz("kesik.db", baytlar.left(baytlar.size() / 3)),
                              yaz("bos.db", QByteArray()), yol("yeni_surum.db"), yol("surumsuz.db"),
                              yol("olmayan.db"), yol("morvena2.db")};
    for (const QString& kotu : kotuler) {
        EXPECT_THROW(vt.dosyadanDegistir(kotu), VeritabaniHatasi) << kotu.toStdString();
        ASSERT_TRUE(vt.isAcik()) << kotu.toStdString();
        auto okullar = vt.baglanti().sorgula("SELECT c FROM g");
        ASSERT_EQ(okullar.size(), 1u) << kotu.toStdString();
        EXPECT_EQ(okullar[0].metinOlarak("c"), "simdiki");
    }
}
