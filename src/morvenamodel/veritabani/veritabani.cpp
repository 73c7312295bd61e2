/*
 * Owns the one connection to the main database and carries the file through its life: opening,
 * creation, upgrade, check, wipe, synchronisation, snapshot and replacement. init() hands the
 * creation, upgrade and copy functions to the connection, then adds the extra indexes, makes sure
 * the record of unsent rows exists and moves the id counter past the stored ids. semaDenetle runs
 * the same creation and upgrade functions on databases in memory, so a change to a step also
 * changes what a file is checked against. dosyadanDegistir closes the connection, swaps the file
 * and goes through init() again. The folder and the synchronisation factory are process-wide
 * settings that have to be in place before the calls that use them.
 */
#include "morvenamodel/veritabani/veritabani.h"

#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/sqlite_tablo_cekirdek.h"
#include "morvenamodel/tablo/veritabani_sema.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

// Empty until it is set or first asked for. As a function-local static it is constructed on first
// use, whatever the order in which other static objects are initialised.
QString& klasorRef()
{
    static QString klasor;
    return klasor;
}

Veritabani::EsitlemeFabrikasi& fabrikaRef()
{
    static Veritabani::EsitlemeFabrikasi fabrika;
    return fabrika;
}

// Whether the early steps' failures are logged; off while a file is only being checked, which may
// happen on a worker thread.
thread_local bool t_yukseltmeKaydi = true;

// A statement of the early upgrade steps: a failure (typically a column that is already there) is
// logged with the step's place and the upgrade goes on.
void korumali(SqliteBaglanti& db, const char* yer, const std::function<void()>& is)
{
    try {
        is();
    } catch (const std::exception& e) {
        if (t_yukseltmeKaydi)
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
    }
}

// Takes one statement per call, so that a column which is already there does not keep the
// following statements of the step from running.
void korumaliSql(SqliteBaglanti& db, const char* yer, const char* sql)
{
    korumali(db, yer, [&] { db.calistir(sql); });
}

// A table as the program relies on it: per column (by name, since an added column comes last) its
// declared type, its place in the primary key and whether it is hidden; and whether the table keeps
// rowids, which the id column aliases.
std::string tabloImzasi(SqliteBaglanti& db, const std::string& tablo)
{
    // For table b the result is "wr 0 strict 0; a INTEGER 1 0; b INTEGER 0 0; c TEXT 0 0; d
    // INTEGER 0 0". NOT NULL and defaults are left out because an upgraded file differs there: a.l
    // is NOT NULL in a new file but is added with only DEFAULT 0. A table that does not exist
    // gives an empty text, which matches no expected signature.
    std::vector<std::string> sutunlar;
    for (const SqlMap& s : db.sorgula("SELECT name, upper(type) AS tur, pk, hidden FROM pragma_table_xinfo(?)",
                                      {SqlDeger(QString::fromStdString(tablo))}))
        sutunlar.push_back(s.metinOlarak("name").toStdString() + ' ' + s.metinOlarak("tur").toStdString() + ' ' +
                           std::to_string(s.tamsayi("pk")) + ' ' + std::to_string(s.tamsayi("hidden")));
    // Column order depends on the file's past: in a new file f has o before n, while the upgrade
    // adds n in step 3 and o in step 9. Sorting makes the two compare equal.
    std::sort(sutunlar.begin(), sutunlar.end());
    std::string imza;
    for (const SqlMap& s : db.sorgula("SELECT wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = ?",
                                      {SqlDeger(QString::fromStdString(tablo))}))
        imza = "wr " + std::to_string(s.tamsayi("wr")) + " strict " + std::to_string(s.tamsayi("strict"));
    for (const std::string& s : sutunlar)
        imza += "; " + s;
    return imza;
}

}  // namespace

Veritabani& Veritabani::inst()
{
    static Veritabani tek;
    return tek;
}

QString Veritabani::getSqlliteVeritabaniKlasorYol()
{
    QString& klasor = klasorRef();
    // The default is worked out on the first call and stored. Setting an empty folder later brings
    // it back at the next call.
    if (klasor.isEmpty())
        klasor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases");
    return klasor;
}

QString Veritabani::getSqlliteVeritabaniYol()
{
    return getSqlliteVeritabaniKlasorYol() + QLatin1Char('/') + QLatin1String(dosyaAdi);
}

// Changes only the paths worked out from now on; a connection that is already open stays on its
// file until it is closed and init() runs again.
void Veritabani::setVeritabaniKlasoru(const QString& klasor) { klasorRef() = klasor; }

void Veritabani::setEsitlemeFabrikasi(EsitlemeFabrikasi fabrika) { fabrikaRef() = std::move(fabrika); }

SqliteBaglanti& Veritabani::baglanti()
{
    if (!_baglanti.isAcik())
        throw VeritabaniHatasi("the main database is not open");
    return _baglanti;
}

void Veritabani::init()
{
    _type = VeritabaniType::sqllite;
    // Set before the file is opened: baglanti() throws until then, so no write can go through the
    // shared connection before its ledger is there.
    TabloDefteri::setAktif(&EsitlemeServis::inst());
    if (!_baglanti.isAcik()) {
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(getSqlliteVeritabaniKlasorYol());
        _baglanti.ac(getSqlliteVeritabaniYol(), surum, &Veritabani::onCreate, &Veritabani::onUpgrade,
                     &Veritabani::yedekleriAl);
        // Without them every query still answers, only slower.
        for (const VeritabaniSema::EkIndeks& e : VeritabaniSema::ekIndeksler())
            korumaliSql(_baglanti, "Veritabani->init:ekIndeksler", e.ifade);
        // A file from before the record of unsent rows: what the last run's start would have picked
        // goes with the next run.
        int64_t sonEsitleme = 0;   // without settings every row counts as unsent
        try {
            sonEsitleme = EsitlemeServis::inst().getSonEsitlemeUtc();
        } catch (const std::logic_error&) {
        }
        try {
            GonderilmemisKayit::yoksaOlustur(_baglanti, std::string(VeritabaniSema::olusturmaSirasi), sonEsitleme);
        } catch (const std::exception& e) {
            // Closed again so that isAcik() tells the truth about the failed start. Left open, the
            // next init() would skip this whole block and work without the record.
            _baglanti.kapat();
            throw VeritabaniHatasi(std::string("the record of unsent rows cannot be made: ") + e.what());
        }
    }
    // Runs even when the database was open already. A failure here is only logged and leaves the
    // database open.
    try {
        sonUidBul();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("Veritabani->sonUidBul"));
    }
}

void Veritabani::kapat() { _baglanti.kapat(); }

void Veritabani::onCreate(SqliteBaglanti& baglanti)
{
    for (char tablo : VeritabaniSema::olusturmaSirasi)
        VeritabaniSema::olustur(baglanti, tablo);
    // A new file gets the record at once. It is not one of the lettered tables, so the loops over
    // the table letters do not reach it.
    GonderilmemisKayit::olustur(baglanti);
}

// The copies go beside the file the connection has open, not into the configured folder, which may
// be a different one.
void Veritabani::yedekleriAl(SqliteBaglanti& baglanti, int eskiSurum)
{
    // One copy per later step, named by the version that step starts from. All are taken before the
    // upgrade transaction, so each holds the file as it was opened; an existing copy is never replaced.
    const QString klasor = QFileInfo(baglanti.yol()).absolutePath();
    // A file of version 8 skips 7 and 8 and gets copies numbered 8, 9 and 10, all three holding
    // the same version 8 contents. Steps below 7 have no copy of their own, so a file of version 3
    // gets the five numbered 6 to 10.
    for (int adim = 7; adim <= surum; ++adim) {
        if (eskiSurum >= adim)
            continue;
        const QString hedef = klasor + QLatin1Char('/') + QLatin1String(yedekOnEki) + QString::number(adim - 1) +
                              QStringLiteral(".db");
        if (!QFileInfo::exists(hedef))
            baglanti.yedekle(hedef);
    }
}

void Veritabani::semaDenetle(SqliteBaglanti& db, const std::function<void(SqliteBaglanti&)>& guncelDenetim)
{
    const int dosyaSurumu = db.kullaniciSurumu();
    // 0 is what SQLite reports for a file whose version was never set, so such a file is refused
    // as well as a newer one.
    if (dosyaSurumu < 1 || dosyaSurumu > surum)
        throw VeritabaniHatasi("the database file has version " + std::to_string(dosyaSurumu));

    // An older file is judged as the upgrade would leave it, in a copy in memory.
    SqliteBaglanti kopya;
    // The checks below go through this pointer, so they see either the given database or its
    // upgraded copy. The copy is declared outside the if because it has to live until the last of
    // them.
    SqliteBaglanti* denenen = &db;
    if (dosyaSurumu < surum) {
        kopya.acHam(QStringLiteral(":memory:"));
        kopya.disDosyaKisitlamalari();
        db.yedekle(kopya);
        // The previous value is put back on both ways out. The flag is per thread, so an upgrade
        // running on another thread keeps its logging.
        const bool kayit = t_yukseltmeKaydi;
        t_yukseltmeKaydi = false;
        try {
            // Called directly, without yedekleriAl, so no copies are written to disk; a
            // half-finished upgrade simply vanishes with the memory database.
            onUpgrade(kopya, dosyaSurumu);
        } catch (const std::exception& e) {
            t_yukseltmeKaydi = kayit;
            throw VeritabaniHatasi("the upgrade from version " + std::to_string(dosyaSurumu) + " fails: " + e.what());
        }
        t_yukseltmeKaydi = kayit;
        denenen = &kopya;
    }

    // A model database made by the real creation step, so the expected signatures follow the
    // schema without a second list to maintain. Tables the schema does not know are not looked at.
    SqliteBaglanti ornek;
    ornek.acHam(QStringLiteral(":memory:"));
    onCreate(ornek);
    for (char harf : VeritabaniSema::olusturmaSirasi) {
        const std::string tablo(1, harf);
        const std::string beklenen = tabloImzasi(ornek, tablo);
        const std::string bulunan = tabloImzasi(*denenen, tablo);
        if (bulunan != beklenen)
            throw VeritabaniHatasi("table " + tablo + " is [" + bulunan + "], not [" + beklenen + "]");
    }
    for (char harf : VeritabaniSema::tabloSirasi) {
        const std::string tablo(1, harf);
        // max() over an empty table still returns one row, holding NULL. That becomes nullopt, and
        // the table passes.
        const auto satir = denenen->sorgula("SELECT max(a) AS a FROM " + tablo);
        const std::optional<int64_t> enBuyuk = satir.empty() ? std::nullopt : satir.front().tamsayiYaDaNull("a");
        if (enBuyuk && !UniqIdHelper::isDevamEdilebilir(*enBuyuk))
            throw VeritabaniHatasi("table " + tablo + " holds the id " + std::to_string(*enBuyuk) +
                                   ", which no new id can follow");
    }
    // Last, so that the caller's check can rely on the tables and columns being there. An empty
    // function object would throw if called.
    if (guncelDenetim)
        guncelDenetim(*denenen);
}

// Each block asks for the version the file started from, so a file of version 4 runs every block
// from "eski < 5" down, in order. A table made here through olustur gets today's definition, not
// that of its version. Should one of them (u, v, y, z, s, x, w) ever gain a column, a file that
// has just run the earlier block already has it, and a plain ALTER in a later step would fail as a
// duplicate and end the upgrade.
void Veritabani::onUpgrade(SqliteBaglanti& db, int eski)
{
    if (eski < 2)
        VeritabaniSema::olustur(db, 'u');
    if (eski < 3) {
        korumaliSql(db, "SqliteDb:_onUpgrade->öğrenci", "ALTER TABLE f ADD COLUMN m TEXT");
        // SQLite accepts an added NOT NULL column only with a default that is not NULL; the
        // existing rows then read 0.
        korumaliSql(db, "SqliteDb:_onUpgrade->öğrenci", "ALTER TABLE f ADD COLUMN n INTEGER NOT NULL DEFAULT 0");
        korumaliSql(db, "SqliteDb:_onUpgrade->sinav", "ALTER TABLE m ADD COLUMN m INTEGER DEFAULT 0");
        korumaliSql(db, "SqliteDb:_onUpgrade->sinav", "ALTER TABLE m ADD COLUMN n INTEGER DEFAULT 0");
        korumaliSql(db, "SqliteDb:_onUpgrade->sinav", "ALTER TABLE m ADD COLUMN o INTEGER DEFAULT 0");
        korumaliSql(db, "SqliteDb:_onUpgrade->sinav", "ALTER TABLE m ADD COLUMN p TEXT");
        korumaliSql(db, "SqliteDb:_onUpgrade->kağıtlar", "ALTER TABLE d ADD COLUMN h INTEGER DEFAULT 0");
        korumali(db, "SqliteDb:_onUpgrade->SinavOgrenci", [&] { VeritabaniSema::olustur(db, 'v'); });
    }
    if (eski < 4)
        korumaliSql(db, "SqliteDb:_onUpgrade->optikFormUyari", "ALTER TABLE l ADD COLUMN k INTEGER NOT NULL DEFAULT 0");
    if (eski < 5) {
        korumali(db, "SqliteDb:_onUpgrade-> KazanimGrupDbTablo.onCreate", [&] { VeritabaniSema::olustur(db, 'y'); });
        korumaliSql(db, "SqliteDb:_onUpgrade->kazanimGrupUidSutun", "ALTER TABLE e ADD COLUMN d INTEGER DEFAULT 0");
    }
    if (eski < 6) {
        korumali(db, "SqliteDb:_onUpgrade-> StandartDataDbTablo.onCreate", [&] { VeritabaniSema::olustur(db, 'z'); });
        korumaliSql(db, "SqliteDb:_onUpgrade->ders:olusturulmaTypeSutun", "ALTER TABLE b ADD COLUMN d INTEGER DEFAULT 0");
        korumaliSql(db, "SqliteDb:_onUpgrade->desen:olusturulmaTypeSutun", "ALTER TABLE c ADD COLUMN d INTEGER DEFAULT 0");
        korumaliSql(db, "SqliteDb:_onUpgrade->mesajSablon:olusturulmaTypeSutun",
                    "ALTER TABLE r ADD COLUMN e INTEGER DEFAULT 0");
    }
    // From here on a failing statement ends the upgrade.
    if (eski < 7) {
        // The schema declares l and m NOT NULL without a default, which SQLite does not allow for
        // an added column. Hence the default of 0 here and no NOT NULL.
        db.calistir("ALTER TABLE a ADD COLUMN l INTEGER DEFAULT 0");
        db.calistir("ALTER TABLE a ADD COLUMN m INTEGER DEFAULT 0");
        // Table s is rebuilt under its present definition with its rows, ids included, parked in a
        // temporary table. The backup's columns have no type, so values are held as they were
        // stored.
        db.calistir("CREATE TEMPORARY TABLE sonuc_backup(a, b, c, d, e, f, g, h, k, l, m);");
        db.calistir("INSERT INTO sonuc_backup SELECT a, b, c, d, e, f, g, h, k, l, m FROM s;");
        // The old table has to go before olustur runs, as CREATE TABLE IF NOT EXISTS would
        // otherwise leave it as it is. Its indexes go with it, and olustur makes s_index anew.
        db.calistir("DROP TABLE s;");
        VeritabaniSema::olustur(db, 's');
        // Filled by position: the eleven columns must stand in the same order as in the definition
        // of s. A NULL in a column that is now NOT NULL makes the insert fail and ends the
        // upgrade.
        db.calistir("INSERT INTO s SELECT a, b, c, d, e, f, g, h, k, l, m FROM sonuc_backup;");
        db.calistir("DROP TABLE sonuc_backup;");
        db.calistir("ALTER TABLE d ADD COLUMN k INTEGER DEFAULT 0");
        db.calistir("ALTER TABLE m ADD COLUMN r INTEGER DEFAULT 0");
    }
    if (eski < 8)
        db.calistir("ALTER TABLE m ADD COLUMN s INTEGER DEFAULT 0");
    if (eski < 9) {
        db.calistir("ALTER TABLE m ADD COLUMN t TEXT");
        db.calistir("ALTER TABLE d ADD COLUMN l INTEGER DEFAULT 0");
        db.calistir("ALTER TABLE f ADD COLUMN o INTEGER DEFAULT 0");
    }
    if (eski < 10) {
        db.calistir("ALTER TABLE a ADD COLUMN n TEXT");
        db.calistir("ALTER TABLE k ADD COLUMN s INTEGER");
        db.calistir("ALTER TABLE k ADD COLUMN t INTEGER");
    }
    if (eski < 11) {
        VeritabaniSema::olustur(db, 'x');
        VeritabaniSema::olustur(db, 'w');
    }
}

void Veritabani::sonUidBul()
{
    SqliteBaglanti& db = baglanti();
    // The tables share one id counter, so the largest id over all of them counts: with last ids 40
    // and 75 and the other tables empty, the counter is set from 75. If every table is empty, 0 is
    // passed on.
    int64_t enBuyuk = 0;
    for (char harf : VeritabaniSema::tabloSirasi) {
        SqliteTabloCekirdek tablo(db, std::string(1, harf), "a", true);
        auto satir = tablo.sonEklenen();
        if (!satir)
            continue;
        const auto id = satir->tamsayiYaDaNull("a");
        if (id && *id > enBuyuk)
            enBuyuk = *id;
    }
    // The id scheme only ever raises its time part, so no id is issued twice in one run.
    UniqIdHelper::sonZamanIddenAyarla(enBuyuk);
}

bool Veritabani::tumVerileriSil(SqliteIslem* disIslem)
{
    SqliteBaglanti& db = baglanti();
    // Filled only when the caller brought no transaction, so the deletes below run inside exactly
    // one either way.
    std::optional<SqliteIslem> kendi;
    if (!disIslem)
        kendi.emplace(db);
    for (char harf : VeritabaniSema::tabloSirasi) {
        SqliteTabloCekirdek tablo(db, std::string(1, harf), "a", true);
        tablo.hepsiniSil();
    }
    GonderilmemisKayit::hepsiniSil(db);
    // Registered before the commit that sets it off. The list of markers is read when the callback
    // runs, so markers added between this call and the commit are removed too.
    db.islemSonrasi([] {
        auto& servis = EsitlemeServis::inst();
        servis.silinenleriKaldir(servis.tumSilinenler());
    });
    // With a caller's transaction nothing is final when this returns true; the caller still has to
    // commit.
    if (kendi)
        kendi->commit();
    return true;
}

bool Veritabani::gonderilmemisVar()
{
    // Changed rows and deletions are kept in two places, and either is enough. The connection is
    // asked for first, so this throws while the database is closed.
    return GonderilmemisKayit::varMi(baglanti()) || !GenelHiveServis::_silinen().isEmpty();
}

void Veritabani::hepsiniGonderilmemisYap()
{
    GonderilmemisKayit::hepsiniIsaretle(baglanti(), std::string(VeritabaniSema::olusturmaSirasi));
}

void Veritabani::anlikKopyaYaz(const QString& yol)
{
    baglanti().yedekle(yol);
    SqliteBaglanti kopya;
    // The record is dropped from the finished copy, so the live database keeps its own. Opened
    // without creation or upgrade functions, the copy keeps the version it was written with.
    kopya.acHam(yol);
    GonderilmemisKayit::kaldir(kopya);
    // Closed before returning, so the file is released by the time the caller reads or moves it.
    kopya.kapat();
}

QCoro::Task<bool> Veritabani::sunucuIleEsitle(int esitlemeYontemType, bool isBildirimGoster)
{
    bool sonuc = false;
    QString hataMetni;
    try {
        const EsitlemeFabrikasi& fabrika = fabrikaRef();
        // A missing factory or a closed database throws inside this block, and so ends as a logged
        // error and a false result like any failure of the run itself.
        if (!fabrika)
            throw std::runtime_error("no synchronisation run is installed");
        // Held in the coroutine's frame, so the run object outlives every suspension of the task
        // awaited below.
        std::unique_ptr<EsitlemeCalisma> calisma = fabrika(baglanti());
        auto gorev = calisma->sunucuIleEsitle(esitlemeYontemType, isBildirimGoster);
        sonuc = co_await gorev;
    } catch (const std::exception& e) {
        hataMetni = QString::fromUtf8(e.what());
        sonuc = false;
    }
    if (!hataMetni.isEmpty()) {
        LogHelper::inst().ekle(hataMetni, QStringLiteral("Veritabani->sunucuIleEsitle"));
        if (isBildirimGoster)
            ServisBildirim::hata(hataMetni);
        co_return false;
    }
    if (sonuc) {
        // Records of other devices may carry later time parts.
        try {
            // The run itself has succeeded by now, so a failure here is logged without changing
            // the result.
            sonUidBul();
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("Veritabani->sonUidBul"));
        }
    }
    co_return sonuc;
}

void Veritabani::dosyaDogrula(const QString& yol)
{
    if (!QFileInfo(yol).isFile())
        throw VeritabaniHatasi("no database file at " + yol.toStdString());
    SqliteBaglanti db;
    db.acHam(yol, true);
    const auto kontrol = db.sorgula("PRAGMA quick_check");
    // A sound file gives exactly one row with the text ok; otherwise the rows describe the
    // problems found.
    if (kontrol.size() != 1 || kontrol.front().metinOlarak("quick_check") != QLatin1String("ok"))
        throw VeritabaniHatasi("the database file is damaged");
    const int dosyaSurumu = db.kullaniciSurumu();
    if (dosyaSurumu < 1 || dosyaSurumu > surum)
        throw VeritabaniHatasi("the database file has version " + std::to_string(dosyaSurumu), SqliteBaglanti::yeniSurumHatasi);
}

void Veritabani::dosyadanDegistir(const QString& kaynak)
{
    // Checked while the current database is still open and in place, so a refused file changes
    // nothing.
    dosyaDogrula(kaynak);
    const QString hedef = getSqlliteVeritabaniYol();
    // Canonical paths resolve links, so a link to the database is recognised too. When there is no
    // current file its path is empty and cannot match. Without this test the source itself would
    // be renamed away below.
    if (QFileInfo(kaynak).canonicalFilePath() == QFileInfo(hedef).canonicalFilePath())
        throw VeritabaniHatasi("the file is the database itself");
    const bool acikti = isAcik();
    kapat();
    const QString onceki = hedef + QStringLiteral(".onceki");
    // QFile::rename does not overwrite, so a file left under this name would make setting the
    // database aside fail.
    QFile::remove(onceki);
    const bool eskiVar = QFileInfo::exists(hedef);
    // Undoes the swap. Whatever stands at the target is removed first, again because rename does
    // not overwrite, and the database is reopened only if it was open before the call.
    auto eskiyiGeriKoy = [&] {
        QFile::remove(hedef);
        if (eskiVar)
            QFile::rename(onceki, hedef);
        if (acikti)
            init();
    };
    if (eskiVar && !QFile::rename(hedef, onceki)) {
        if (acikti)
            init();
        throw VeritabaniHatasi("cannot set the current database aside");
    }
    // Upgrading the new file copies it before each later step; when it is refused, those copies hold
    // none of the user's data and must not be offered as theirs.
    const QDir klasor(getSqlliteVeritabaniKlasorYol());
    const QStringList yedekDeseni{QLatin1String(yedekOnEki) + QLatin1Char('*')};
    const QStringList oncekiKopyalar = klasor.entryList(yedekDeseni, QDir::Files | QDir::Hidden | QDir::System);
    try {
        SqliteBaglanti kaynakDb;
        kaynakDb.acHam(kaynak, true);
        kaynakDb.yedekle(hedef);
        kaynakDb.kapat();
        // Any upgrade happens here, on the copy at the target, so the source file keeps its
        // version. After success the database is open even if it was closed before the call.
        init();
    } catch (...) {
        // init() may have thrown with the connection open. It has to be closed before its file is
        // removed, and the init() in eskiyiGeriKoy would otherwise take the database as open
        // already.
        kapat();
        for (const QString& ad : klasor.entryList(yedekDeseni, QDir::Files | QDir::Hidden | QDir::System))
            if (!oncekiKopyalar.contains(ad))
                QFile::remove(klasor.filePath(ad));
        eskiyiGeriKoy();
        throw;
    }
    // The previous database is given up only now, once the new one has been opened and upgraded.
    QFile::remove(onceki);
}
