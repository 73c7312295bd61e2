/*
 * Follows the main database file through its life: creation at version 11, upgrade from versions 1
 * to 10, refusal of unsuitable files, replacement by another file, wiping and synchronisation.
 * Most tests put a prepared or damaged file under the name the singleton opens, call init, and
 * compare dumps of the rows or hashes of the whole file before and after. Separate connections
 * build and inspect such files, and are closed before the singleton or a hash reads them. The
 * singleton and the synchronisation factory outlive a test, so the fixture resets both.
 */
#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "destek/deger_sinir_durumlari.h"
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

// Uses a connection of its own, so a fixture or a backup can be dumped while the singleton has
// another file open.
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

// Hashes every byte, so it also shows changes that no query would reveal. A file that cannot be
// opened gives an empty array in place of a hash.
QByteArray ozet(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The check's refusal, or empty when it takes the file.
std::string semaHatasi(SqliteBaglanti& db)
{
    // Only database errors become text; an exception of another type still fails the test.
    try {
        Veritabani::semaDenetle(db);
    } catch (const VeritabaniHatasi& e) {
        return e.what();
    }
    return {};
}

// Turns a schema statement into the form found in sqlite_master, so the two can be compared as
// text. "CREATE TABLE IF NOT EXISTS g (a);" becomes "CREATE TABLE g (a)".
QString olusturmaMetni(const char* ifade)
{
    // SQLite keeps the statement without "IF NOT EXISTS" and without the closing semicolon.
    QString m = QString::fromUtf8(ifade);
    m.replace(QStringLiteral(" IF NOT EXISTS"), QString());
    while (m.endsWith(QLatin1Char(';')))
        m.chop(1);
    return m;
}

// Answers that there is a connection and a session key, so the synchronisation routine gets as far
// as asking for a run. Its coroutines finish without waiting for anything.
class OturumluKapi : public HesapKapisi {
public:
    QCoro::Task<bool> internetVar(bool) override { co_return true; }
    QCoro::Task<QString> oturumAnahtari() override { co_return QStringLiteral("anahtar"); }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString&) override { co_return std::nullopt; }
    void webUzaktanCikis() override {}
    QCoro::Task<> cikisYap() override { co_return; }
};

// A run that contacts no server: it returns true or throws, as chosen when it is built. The flag
// is copied, so a later change affects only runs made after it.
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
    // The database is closed before its temporary folder is removed. The factory must go as well,
    // since the one set in a test holds references to local variables of that test.
    void TearDown() override
    {
        Veritabani::inst().kapat();
        Veritabani::setEsitlemeFabrikasi({});
    }

    QString yol(const QString& ad) const { return klasor.filePath(ad); }
    // QFile::copy does not overwrite, so a test that wants a second fixture has to remove the
    // first one beforehand. ASSERT_TRUE leaves only this helper, not the calling test.
    void fiksturKoy(const QString& ad) { ASSERT_TRUE(QFile::copy(fikstur(ad), yol("morvena2.db"))); }
    // Sorted as text, so the copy numbered 10 comes before the one numbered 6. Expected lists have
    // to be sorted the same way.
    QStringList yedekler() const
    {
        return QDir(klasor.path()).entryList({QStringLiteral("morvena_yedek_*")}, QDir::Files, QDir::Name);
    }

    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    Veritabani& vt = Veritabani::inst();
    // Gives the place named in each log entry, so an empty result means that nothing was logged.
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
    // The 23 tables of the data, then the record of unsent rows, empty.
    EXPECT_EQ(sira, std::string(VeritabaniSema::olusturmaSirasi) + GonderilmemisKayit::tablo);
    EXPECT_FALSE(vt.gonderilmemisVar());

    for (char harf : VeritabaniSema::olusturmaSirasi) {
        const auto& ifadeler = VeritabaniSema::ifadeler(harf);
        auto tablo = db.sorgula("SELECT sql FROM sqlite_master WHERE type='table' AND name=?", {QString(QChar(harf))});
        ASSERT_EQ(tablo.size(), 1u) << harf;
        // The first statement of a table creates it and the rest create its indexes, hence the
        // split here and below.
        EXPECT_EQ(tablo[0].metinOlarak("sql"), olusturmaMetni(ifadeler[0])) << harf;
        // The schema's indexes, then our own on the table.
        std::vector<const char*> beklenen(ifadeler.begin() + 1, ifadeler.end());
        for (const VeritabaniSema::EkIndeks& e : VeritabaniSema::ekIndeksler())
            if (e.tablo == harf)
                beklenen.push_back(e.ifade);
        // Indexes that SQLite makes by itself for constraints have no sql text, so the condition
        // leaves them out.
        auto indeksler = db.sorgula("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL",
                                    {QString(QChar(harf))});
        ASSERT_EQ(indeksler.size(), beklenen.size()) << harf;
        // Compared position by position, so the indexes must also have been created in the
        // expected order.
        for (size_t i = 0; i < beklenen.size(); ++i)
            EXPECT_EQ(indeksler[i].metinOlarak("sql"), olusturmaMetni(beklenen[i])) << harf;
    }
    // Creating a new file is no upgrade, so no backup copy is made.
    EXPECT_TRUE(yedekler().isEmpty());
}

TEST_F(VeritabaniTest, TableAccessBeforeOpeningFails)
{
    EXPECT_FALSE(vt.isAcik());
    EXPECT_THROW(vt.baglanti(), VeritabaniHatasi);
    EXPECT_THROW(vt.sonUidBul(), VeritabaniHatasi);
}

// The parameter is the version of the old file to start from.
class EskiSurum : public VeritabaniTest, public ::testing::WithParamInterface<int> {};

TEST_P(EskiSurum, UpgradesKeepingEveryRowWithOneCopyPerLaterStep)
{
    const int surum = GetParam();
    const QString ad = QStringLiteral("morvena_v%1.db").arg(surum);
    fiksturKoy(ad);
    // Taken from the fixture and not from the working copy, so it stays a witness of the old
    // content whatever the upgrade does.
    const Dokum once = dosyaDokumu(fikstur(ad));

    // The check judges the file as its upgrade will leave it, changing and logging nothing.
    {
        const QByteArray fiksturOzeti = ozet(yol("morvena2.db"));
        SqliteBaglanti eski;
        eski.acHam(yol("morvena2.db"), true);
        EXPECT_EQ(semaHatasi(eski), "");
        // Closed before the hash is taken, so that the comparison sees the file as the check
        // leaves it.
        eski.kapat();
        EXPECT_EQ(ozet(yol("morvena2.db")), fiksturOzeti);
        EXPECT_TRUE(logYerleri().empty());
    }

    vt.init();
    SqliteBaglanti& db = vt.baglanti();
    EXPECT_EQ(db.kullaniciSurumu(), 11);

    // Same tables and columns as a new file.
    SqliteBaglanti yeni;
    yeni.acHam(yol("yeni.db"));
    // Builds the yardstick: a new file made by the same code that creates databases in use.
    Veritabani::onCreate(yeni);
    for (const auto& tablo : yeni.tablolar()) {
        auto beklenen = yeni.sutunlar(tablo);
        auto olan = db.sutunlar(tablo);
        // Sorted because an upgrade appends its columns at the end of a table, while a new file
        // may have them elsewhere. Only the set of columns has to agree.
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
        // A table lost in the upgrade makes at() throw, which fails the test.
        const auto& yeniSatirlar = sonra.at(tablo);
        ASSERT_EQ(yeniSatirlar.size(), satirlar.size()) << tablo;
        for (size_t i = 0; i < satirlar.size(); ++i) {
            for (const auto& [sutun, deger] : satirlar[i]) {
                // Looks up only the columns the old row had, so columns added by the upgrade do
                // not disturb the comparison.
                const SqlDeger* yeniDeger = yeniSatirlar[i].bul(sutun);
                ASSERT_TRUE(yeniDeger) << tablo << "." << sutun;
                EXPECT_EQ(sqlDegerMetni(*yeniDeger), sqlDegerMetni(deger)) << tablo << "." << sutun;
            }
        }
    }

    QStringList beklenenYedekler;
    // Copies start with step 7, and each is named after the version before its step. From version
    // 8 the steps 9, 10 and 11 give copies 8, 9 and 10; from version 3 the steps 7 to 11 give
    // copies 6 to 10.
    for (int adim = std::max(7, surum + 1); adim <= 11; ++adim)
        beklenenYedekler << QStringLiteral("morvena_yedek_%1.db").arg(adim - 1);
    beklenenYedekler.sort();
    EXPECT_EQ(yedekler(), beklenenYedekler);
    for (const QString& yedek : beklenenYedekler) {
        // The number in the name is that of the step, not of the content: from version 8, the copy
        // named 10 still holds version 8 with its old rows.
        EXPECT_EQ(dosyaSurumu(yol(yedek)), surum) << yedek.toStdString();
        EXPECT_EQ(dosyaDokumu(yol(yedek)), once) << yedek.toStdString();
    }

    // A second opening changes nothing.
    vt.kapat();
    // Hashed only after closing, so that what the first opening wrote is in the file.
    const QByteArray ilkOzet = ozet(yol("morvena2.db"));
    vt.init();
    EXPECT_EQ(dokum(vt.baglanti()), sonra);
    vt.kapat();
    EXPECT_EQ(ozet(yol("morvena2.db")), ilkOzet);
    EXPECT_EQ(yedekler(), beklenenYedekler);
}

// Range leaves its end out, so this runs versions 1 to 10.
INSTANTIATE_TEST_SUITE_P(Surumler, EskiSurum, ::testing::Range(1, 11));

TEST_F(VeritabaniTest, TheCheckRefusesWhatThisVersionCannotWorkOn)
{
    // An id is its time part times the multiplier plus the device part. With time part sonZaman -
    // 1 one more step is left, even at the highest device part, and the file is taken; with
    // sonZaman none is left, and it is refused.
    const int64_t sonZaman = UniqIdHelper::enBuyukZaman;
    const int64_t carpan = UniqIdHelper::cihazCarpani;
    struct Durum {
        const char* ad;
        std::string sql;
        bool kabul;
    };
    // Each script is run on a fresh file of the current version. Missing or extra columns, another
    // type or another key are refused, whereas a different NOT NULL or default is accepted.
    const std::vector<Durum> durumlar = {
        {"yeni dosya", "", true},
        {"sifir ve eksi idler", "INSERT INTO g (a, b, c) VALUES (0, 0, 'x'); INSERT INTO g (a, b, c) VALUES (-5, 0, 'y');", true},
        // The last id after which one more time part is left.
        {"son devam edilebilir id", "INSERT INTO g (a, b, c) VALUES (" + std::to_string((sonZaman - 1) * carpan + carpan - 1) + ", 0, 'x');", true},
        {"son zaman parcasi", "INSERT INTO g (a, b, c) VALUES (" + std::to_string(sonZaman * carpan) + ", 0, 'x');", false},
        {"en buyuk id", "INSERT INTO x (a, b, c, d, e, f, g) VALUES (9223372036854775807, 0, 'x', 0, 0, 0, 0);", false},
        {"eksik sutun", "ALTER TABLE d DROP COLUMN f;", false},
        {"fazla sutun", "ALTER TABLE w ADD COLUMN e INTEGER;", false},
        {"eksik tablo", "DROP TABLE t;", false},
        {"anahtarsiz tablo", "DROP TABLE z; CREATE TABLE z (a INTEGER, b INTEGER, c INTEGER, d INTEGER);", false},
        {"bilesik anahtar", "DROP TABLE z; CREATE TABLE z (a INTEGER, b INTEGER, c INTEGER, d INTEGER, PRIMARY KEY (a, b));", false},
        {"satir kimliksiz", "DROP TABLE z; CREATE TABLE z (a INTEGER PRIMARY KEY, b INTEGER, c INTEGER, d INTEGER) WITHOUT ROWID;", false},
        {"tur degismis", "DROP TABLE z; CREATE TABLE z (a INTEGER PRIMARY KEY, b TEXT, c INTEGER, d INTEGER);", false},
        {"gizli sutun", "DROP TABLE z; CREATE TABLE z (a INTEGER PRIMARY KEY, b INTEGER, c INTEGER, d INTEGER, e AS (b + 1));", false},
        {"kisitlar farkli", "DROP TABLE z; CREATE TABLE z (a INTEGER PRIMARY KEY, b INTEGER NOT NULL DEFAULT 3, c INTEGER, d INTEGER);", true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The cases share one file name. Left in place, the old file would carry the damage of the
        // previous case into the next.
        QFile::remove(yol("denenen.db"));
        {
            SqliteBaglanti db;
            db.acHam(yol("denenen.db"));
            Veritabani::onCreate(db);
            db.setKullaniciSurumu(Veritabani::surum);
            if (!d.sql.empty())
                db.calistirBetik(d.sql);
        }
        SqliteBaglanti db;
        db.acHam(yol("denenen.db"), true);
        EXPECT_EQ(semaHatasi(db).empty(), d.kabul) << semaHatasi(db);
    }
}

TEST_F(VeritabaniTest, TheValueCheckTakesWhatTheReadersTake)
{
    struct Durum {
        std::string ad;
        std::string sql;
        bool kabul;
    };
    // SQLite converts a value to the type of its column only where nothing is lost. The 3 put into
    // a REAL column is stored as 3.0 and accepted, while 1.5 and '0x10' keep their own class in an
    // INTEGER column and are refused.
    std::vector<Durum> durumlar = {
        {"okunur satirlar", "", true},
        {"reel sutunda tamsayi", "UPDATE s SET l = 3;", true},
        {"reel sutunda metin", "UPDATE s SET l = 'x';", false},
        {"reel sutunda bayt", "UPDATE s SET m = x'01';", false},
        {"tamsayi sutunda reel", "UPDATE d SET g = 1.5;", false},
        {"tamsayi sutunda tamsayiya sigmayan reel", "UPDATE d SET g = 9223372036854775807.0;", false},
        {"tamsayi sutunda onaltilik metin", "UPDATE d SET c = '0x10';", false},
        {"tamsayi sutunda bayt", "UPDATE d SET c = x'10';", false},
        // Read as 0 when NULL, and the column may hold NULL.
        {"sifir okunan bos tamsayi", "UPDATE d SET h = NULL;", true},
        // The column may hold NULL, but its reader takes none.
        {"deger isteyen okuyucuya NULL", "UPDATE z SET c = NULL;", false},
        {"degisim zamani NULL", "UPDATE b SET b = NULL;", false},
        {"metin sutununda bayt", "UPDATE g SET c = x'4f6b';", false},
        {"bos olabilen metin", "UPDATE f SET f = NULL;", true},
        {"resim sutununda bayt ve NULL", "UPDATE f SET l = x'00ff'; INSERT INTO f (a, b, c, d, e, l) VALUES (99, 0, 0, 'x', 0, NULL);", true},
        {"resim sutununda metin", "UPDATE f SET l = 'resim';", false},
        {"cevaplar sutununda her tur", "UPDATE s SET f = 'A,B'; INSERT INTO s SELECT 99, b, c, d, e, x'00', g, h, k, l, m FROM s;", true},
        {"cevaplar sutununda NULL",
         "CREATE TABLE s2 (a INTEGER PRIMARY KEY, b INTEGER, c INTEGER NOT NULL, d INTEGER NOT NULL, e INTEGER NOT NULL,"
         " f INTEGER, g INTEGER NOT NULL, h INTEGER NOT NULL, k INTEGER NOT NULL, l REAL NOT NULL, m REAL NOT NULL);"
         " INSERT INTO s2 SELECT * FROM s; DROP TABLE s; ALTER TABLE s2 RENAME TO s; UPDATE s SET f = NULL;", false},
        // Declared otherwise in the file, the column is judged by its classes alone.
        {"baska turle bildirilmis sutunda sayi metni",
         "CREATE TABLE g2 (a INTEGER PRIMARY KEY, b TEXT, c TEXT NOT NULL); INSERT INTO g2 SELECT * FROM g;"
         " DROP TABLE g; ALTER TABLE g2 RENAME TO g; UPDATE g SET b = '5';", false},
    };
    // Values of the right class, beyond what the program writes (or just at its bound).
    std::map<std::string, DegerSinirDurumu> sinirlar;
    // These cases run through the same loop. They are also kept by name, because a refused one has
    // its error text checked as well.
    for (const DegerSinirDurumu& b : degerSinirDurumlari()) {
        durumlar.push_back({b.ad, b.sql, b.kabul});
        sinirlar.emplace(b.ad, b);
    }
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QFile::remove(yol("denenen.db"));
        {
            SqliteBaglanti db;
            db.acHam(yol("denenen.db"));
            Veritabani::onCreate(db);
            db.setKullaniciSurumu(Veritabani::surum);
            // One row in every table, each value of its column's declared type.
            for (char harf : VeritabaniSema::tabloSirasi) {
                const std::string tablo(1, harf);
                std::string sutunlar, degerler;
                for (const SqlMap& s : db.sorgula("SELECT name, type FROM pragma_table_info(?)", {SqlDeger(QString::fromStdString(tablo))})) {
                    const QString tur = s.metinOlarak("type");
                    sutunlar += (sutunlar.empty() ? "" : ", ") + s.metinOlarak("name").toStdString();
                    // Any column that is not TEXT, REAL or BLOB gets 7, the key included, so each
                    // of these rows has the id 7.
                    degerler += std::string(degerler.empty() ? "" : ", ") +
                                (tur == "TEXT" ? "'m'" : tur == "REAL" ? "1.5" : tur == "BLOB" ? "x'00'" : "7");
                }
                db.calistir("INSERT INTO " + tablo + " (" + sutunlar + ") VALUES (" + degerler + ")");
            }
            if (!d.sql.empty())
                db.calistirBetik(d.sql);
        }
        SqliteBaglanti db;
        db.acHam(yol("denenen.db"), true);
        std::string hata;
        // The text is kept and not just the fact of the exception, because some cases also check
        // what the error names.
        try {
            Veritabani::degerleriDenetle(db);
        } catch (const VeritabaniHatasi& e) {
            hata = e.what();
        }
        EXPECT_EQ(hata.empty(), d.kabul) << hata;
        // Being refused is not enough for a bound case: the message must also be the one that
        // belongs to it.
        if (const auto b = sinirlar.find(d.ad); b != sinirlar.end() && !d.kabul) {
            EXPECT_TRUE(b->second.adlandirir(hata)) << hata;
        }
        // The log names the table, the row and the column.
        if (d.ad == "dogru sayisi eksi") {
            // Row 7 is the row written by the filling loop above.
            EXPECT_NE(hata.find("table s, row 7: column g holds"), std::string::npos) << hata;
        }
    }
}

TEST_F(VeritabaniTest, AnOldFileWhoseUpgradeFailsIsJudgedByTheUpgrade)
{
    fiksturKoy(QStringLiteral("morvena_v8.db"));
    {
        SqliteBaglanti db;
        db.acHam(yol("morvena2.db"));
        // Step 9 adds this same column, so the upgrade of a version 8 file cannot get through and
        // the check must refuse the file.
        db.calistir("ALTER TABLE m ADD COLUMN t TEXT");
    }
    SqliteBaglanti db;
    db.acHam(yol("morvena2.db"), true);
    EXPECT_THROW(Veritabani::semaDenetle(db), VeritabaniHatasi);
    // Judging a file leaves no backup copies behind, even when its upgrade fails.
    EXPECT_TRUE(yedekler().isEmpty());
    // An upgrade the early steps survive is fine: the column they would add is there already.
    db.kapat();
    QFile::remove(yol("morvena2.db"));
    fiksturKoy(QStringLiteral("morvena_v2.db"));
    {
        SqliteBaglanti y;
        y.acHam(yol("morvena2.db"));
        y.calistir("ALTER TABLE f ADD COLUMN m TEXT");
    }
    db.acHam(yol("morvena2.db"), true);
    EXPECT_EQ(semaHatasi(db), "");
    EXPECT_TRUE(logYerleri().empty());
}

TEST_F(VeritabaniTest, AReplacementWhoseUpgradeFailsTakesItsCopiesAway)
{
    vt.init();
    // Marks the current database, so the end of the test can tell that it came back.
    vt.baglanti().calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'simdiki')");
    // A copy of the user's own, there before.
    ASSERT_TRUE(QFile::copy(fikstur("morvena_v9.db"), yol("morvena_yedek_9.db")));
    const QByteArray kopyaOzeti = ozet(yol("morvena_yedek_9.db"));
    ASSERT_TRUE(QFile::copy(fikstur("morvena_v6.db"), yol("kaynak.db")));
    // QFile::copy carries the permissions over, so a read-only fixture would give a copy that the
    // ALTER below cannot write to.
    QFile(yol("kaynak.db")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // Step 8 adds column s of the exams; being there already makes the upgrade fail there.
        SqliteBaglanti db;
        db.acHam(yol("kaynak.db"));
        db.calistir("ALTER TABLE m ADD COLUMN s INTEGER DEFAULT 0");
    }
    EXPECT_THROW(vt.dosyadanDegistir(yol("kaynak.db")), VeritabaniHatasi);
    // The upgrade from version 6 makes copies of its own, and these must be gone after the
    // failure. The copy numbered 9 was there before, so it must remain with the same bytes.
    EXPECT_EQ(yedekler(), QStringList{QStringLiteral("morvena_yedek_9.db")});
    EXPECT_EQ(ozet(yol("morvena_yedek_9.db")), kopyaOzeti);
    ASSERT_TRUE(vt.isAcik());
    EXPECT_EQ(vt.baglanti().sorgula("SELECT c FROM g").size(), 1u);
}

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
    // The early step meets a column that is already there, logs it once and goes on. In a later
    // step the same clash ends the upgrade, as the tests with a version 8 file show.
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
    // All three copies exist although step 9, the first to run, fails, so they are made before the
    // steps begin.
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
        // One above the highest version that this code knows, 11.
        db.setKullaniciSurumu(12);
    }
    const QByteArray once = ozet(yol("morvena2.db"));
    // Written out instead of EXPECT_THROW because the error code matters: it tells a file that is
    // too new from other failures.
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
    // Long enough to have a header, but not that of SQLite. Opening must fail and must not put a
    // new database in its place.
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
    // The time part of this id is 12345678, its first eight digits. The small id 99 in another
    // table must not pull the result down.
    vt.baglanti().calistir("INSERT INTO t (a, b, c, d, e, f, g, h) VALUES (1234567812345678, 0, 1, 0, 0, 0, 0, 0)");
    vt.baglanti().calistir("INSERT INTO b (a, b, c) VALUES (99, 0, 'ders')");
    vt.sonUidBul();
    EXPECT_EQ(UniqIdHelper::sonZaman(), 12345678);

    // Already ahead of anything stored, so the search must leave it alone; going back could give
    // out an id a second time.
    UniqIdHelper::setSonZaman(99999999);
    vt.sonUidBul();
    EXPECT_EQ(UniqIdHelper::sonZaman(), 99999999);
}

TEST_F(VeritabaniTest, WipeEmptiesEveryTableAndTheMarkers)
{
    vt.init();
    // Wiping a database that is already empty also counts as success.
    EXPECT_TRUE(vt.tumVerileriSil());
    vt.baglanti().calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'okul')");
    vt.baglanti().calistir("INSERT INTO z (a, b, c, d) VALUES (2, 0, 1, 1)");
    // A deletion marker needs no row behind it: g never held row 9. The wipe must clear such
    // markers together with the tables.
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
        // With the transaction passed in, the wipe becomes part of it. Leaving the block without a
        // commit therefore brings back both the row and the marker, and drops the row inserted
        // after the wipe.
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
        // Makes the wipe, the new row and the clearing of the marker final in one step.
        islem.commit();
    }
    EXPECT_EQ(db.sorgula("SELECT c FROM g")[0].metinOlarak("c"), "yeni");
    EXPECT_TRUE(EsitlemeServis::inst().tumSilinenler().empty());
}

TEST_F(VeritabaniTest, SynchronisationRoutineNeverThrows)
{
    vt.init();
    // Set first so that the false below comes from the missing run and not from a missing session.
    HesapKapisi::setAktif(std::make_unique<OturumluKapi>());
    {
        auto gorev = vt.sunucuIleEsitle();
        EXPECT_FALSE(QCoro::waitFor(gorev));  // no run installed
    }
    bool hata = false;
    int yapilan = 0;
    // Holds hata and yapilan by reference, so a later change of the flag reaches the next run that
    // is built.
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
        // The exception thrown inside the run arrives here as a plain false.
        EXPECT_FALSE(QCoro::waitFor(gorev));
    }
    EXPECT_EQ(yapilan, 2);
    // The running state must be cleared after a run that threw as well as after one that
    // succeeded.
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
    // Both rows come from the replacing file. The row "simdiki" is gone, so the content is
    // replaced and not merged.
    ASSERT_EQ(okullar.size(), 2u);
    EXPECT_EQ(okullar[0].metinOlarak("c"), "gc Ğüşİ");
    // No file of this name may be left beside the database once the replacement has succeeded.
    EXPECT_FALSE(QFileInfo::exists(yol("morvena2.db.onceki")));
}

TEST_F(VeritabaniTest, ReplacingFromABadFileKeepsTheDatabase)
{
    vt.init();
    vt.baglanti().calistir("INSERT INTO g (a, b, c) VALUES (1, 0, 'simdiki')");

    // Gives back the full path so that it can be used directly in the list below. The file is
    // flushed and closed when f goes out of scope.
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
        // Its version is never set and so stays 0, which marks it as no database of this program
        // although SQLite can open it.
        SqliteBaglanti bos;
        bos.acHam(yol("surumsuz.db"));
        bos.calistir("CREATE TABLE a (a INTEGER PRIMARY KEY)");
    }
    // The cut file keeps a valid start but lacks two thirds of its bytes, so looking at the header
    // alone would not reveal it. The last two entries are a path that does not exist and the open
    // database itself.
    const QStringList kotuler{yaz("cop.db", QByteArray(2048, '\x07')), yaz("kesik.db", baytlar.left(baytlar.size() / 3)),
                              yaz("bos.db", QByteArray()), yol("yeni_surum.db"), yol("surumsuz.db"),
                              yol("olmayan.db"), yol("morvena2.db")};
    for (const QString& kotu : kotuler) {
        EXPECT_THROW(vt.dosyadanDegistir(kotu), VeritabaniHatasi) << kotu.toStdString();
        // Checked with ASSERT because the next round starts from this same database: after each
        // refusal it must be open again with its one row.
        ASSERT_TRUE(vt.isAcik()) << kotu.toStdString();
        auto okullar = vt.baglanti().sorgula("SELECT c FROM g");
        ASSERT_EQ(okullar.size(), 1u) << kotu.toStdString();
        EXPECT_EQ(okullar[0].metinOlarak("c"), "simdiki");
    }
}
