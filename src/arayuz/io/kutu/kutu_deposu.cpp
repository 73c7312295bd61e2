/*
 * Keeps boxes of keyed byte records in one SQLite file, with a two-column table for each box. The
 * constructor opens and configures the connection; a box's table must have been created by kutuAc,
 * now or in an earlier run, before the other calls can prepare statements on it. Reads step
 * through a statement and copy the rows out, while writes and deletions by key reuse one statement
 * inside an explicit transaction. Failures become KutuHatasi carrying SQLite's message and a
 * DepolamaNedeni. The connection is opened without SQLite's own mutex, so calls from different
 * threads must not overlap.
 */
#include "arayuz/io/kutu/kutu_deposu.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>

namespace {

// Finalizes the statement on every way out, throws included; an unfinalized statement would keep
// sqlite3_close from closing the connection. Finalizing null after a failed prepare does nothing.
// It must not be copied, or the statement would be finalized twice.
struct Ifade {
    sqlite3_stmt* s = nullptr;
    ~Ifade() { sqlite3_finalize(s); }
};

// Table names cannot be bound as parameters: only fixed short lower-case names are accepted.
QByteArray tabloAdi(const QString& ad)
{
    // The name becomes part of the SQL text, so it is checked before the text is built: "ms" gives
    // "k_ms" in double quotes.
    static const QRegularExpression gecerli(QStringLiteral("^[a-z]{1,16}$"));
    if (!gecerli.match(ad).hasMatch())
        throw KutuHatasi("geçersiz kutu adı: " + ad.toStdString());
    return "\"k_" + ad.toLatin1() + "\"";
}

// The key is bound under its own kind, because integer 5 and text "5" are different keys in a
// column without a declared type.
void anahtarBagla(sqlite3_stmt* s, int yer, const KutuAnahtar& anahtar)
{
    if (auto* i = std::get_if<int64_t>(&anahtar)) {
        sqlite3_bind_int64(s, yer, *i);
    } else {
        const QByteArray u = std::get<QString>(anahtar).toUtf8();
        // SQLite must take its own copy, since u is gone before the statement is stepped.
        sqlite3_bind_text(s, yer, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
}

KutuAnahtar anahtarOku(sqlite3_stmt* s, int sutun)
{
    // The type is asked before the text is fetched, because a conversion would make the type
    // answer unreliable.
    if (sqlite3_column_type(s, sutun) == SQLITE_INTEGER)
        return int64_t(sqlite3_column_int64(s, sutun));
    // The text is fetched before its byte count, so the count refers to the UTF-8 form.
    const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(s, sutun));
    return QString::fromUtf8(m, sqlite3_column_bytes(s, sutun));
}

DepolamaNedeni nedenBul(sqlite3* db, int kod)
{
    const char* dosya = db ? sqlite3_db_filename(db, "main") : nullptr;
    return DepolamaNedeni::sqlite(kod, db ? sqlite3_system_errno(db) : 0,
                                  dosya ? QString::fromUtf8(dosya) : QString());
}

// Inside a write transaction: undoes it and reports why the last call failed.
[[noreturn]] void geriAl(sqlite3* db, const QString& ad)
{
    // Message and cause are taken before the rollback, which would overwrite the connection's last
    // error.
    const std::string neden = sqlite3_errmsg(db);
    const DepolamaNedeni depolama = nedenBul(db, sqlite3_extended_errcode(db));
    // The result is ignored: after some errors, such as a full disk, SQLite may already have
    // rolled back, and this call then merely fails.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw KutuHatasi("kutu deposu (" + ad.toStdString() + "): " + neden, depolama);
}

QByteArray baytOku(sqlite3_stmt* s, int sutun)
{
    // The buffer belongs to the statement and lasts until the next step at most, so the bytes are
    // copied. An empty blob comes as null with length 0 and gives an empty array.
    const void* v = sqlite3_column_blob(s, sutun);
    return QByteArray(static_cast<const char*>(v), sqlite3_column_bytes(s, sutun));
}

}

KutuDeposu::KutuDeposu(const QString& klasor)
{
    if (klasor.isEmpty() || !QDir().mkpath(klasor)) {
        // The program's data folder that cannot be made is a read-only one, unless the disk is full.
        DepolamaNedeni neden = DepolamaNedeni::sistem(errno, klasor, -1);
        if (neden.tur != DepolamaNedeni::Tur::diskDolu)
            neden = {DepolamaNedeni::Tur::veriKlasoruSaltOkunur, klasor, -1};
        throw KutuHatasi("kutu klasörü açılamadı: " + klasor.toStdString(), neden);
    }
    _yol = QDir(klasor).filePath(QLatin1String(dosyaAdi));
    // SQLite expects the file name in UTF-8 on every platform.
    const QByteArray yol = QDir::toNativeSeparators(_yol).toUtf8();
    const int kod = sqlite3_open_v2(yol.constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                    nullptr);
    if (kod != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the error and has to be closed;
        // it is null only when memory for it ran out.
        const std::string neden = _db ? sqlite3_errmsg(_db) : "bellek yok";
        const DepolamaNedeni depolama =
            DepolamaNedeni::sqlite(_db ? sqlite3_extended_errcode(_db) : kod, _db ? sqlite3_system_errno(_db) : 0, _yol);
        sqlite3_close(_db);
        _db = nullptr;
        throw KutuHatasi("kutu dosyası açılamadı: " + neden, depolama);
    }
    // A file it may only read is opened read-only without a word; a read-only folder is said now.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        sqlite3_close(_db);
        _db = nullptr;
        throw KutuHatasi("kutu dosyası salt okunur: " + _yol.toStdString(),
                         DepolamaNedeni::sqlite(SQLITE_READONLY, 0, _yol));
    }
    sqlite3_busy_timeout(_db, 2000);
    try {
        calistir("PRAGMA journal_mode=WAL");
        // The WAL mode is remembered in the file, but this setting belongs to the connection and
        // must be made at each open. Without full sync, a power loss could drop the latest commits
        // in WAL mode.
        calistir("PRAGMA synchronous=FULL");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

KutuDeposu::~KutuDeposu() { sqlite3_close(_db); }

void KutuDeposu::calistir(const char* sql) const
{
    char* mesaj = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &mesaj) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied and freed before the throw.
        const std::string neden = mesaj ? mesaj : "";
        sqlite3_free(mesaj);
        throw KutuHatasi("kutu deposu: " + neden, nedenBul(_db, sqlite3_extended_errcode(_db)));
    }
}

// Reads the connection's last error, so it must be called right after the failing call, with no
// other SQLite call between.
void KutuDeposu::hata(const QString& yer) const
{
    throw KutuHatasi("kutu deposu (" + yer.toStdString() + "): " + sqlite3_errmsg(_db),
                     nedenBul(_db, sqlite3_extended_errcode(_db)));
}

void KutuDeposu::kutuAc(const QString& ad)
{
    // The key column has no declared type, so integer and text keys keep their kind.
    const QByteArray sql = "CREATE TABLE IF NOT EXISTS " + tabloAdi(ad) +
                           " (anahtar PRIMARY KEY NOT NULL, veri BLOB NOT NULL) WITHOUT ROWID";
    calistir(sql.constData());
    // Reached only once the table exists; each successful call adds the name.
    _acilan << ad;
}

std::vector<std::pair<KutuAnahtar, QByteArray>> KutuDeposu::satirlar(const QString& ad) const
{
    // The comparison gives 0 for integers and 1 for text, so keys 10, "a" and 2 come out as 2, 10,
    // "a". Text keys compare byte by byte, so "10" comes before "2".
    const QByteArray sql = "SELECT anahtar, veri FROM " + tabloAdi(ad) +
                           " ORDER BY typeof(anahtar) = 'text', anahtar";
    Ifade i;
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK)
        hata(ad);
    std::vector<std::pair<KutuAnahtar, QByteArray>> sonuc;
    int r;
    while ((r = sqlite3_step(i.s)) == SQLITE_ROW)
        sonuc.emplace_back(anahtarOku(i.s, 0), baytOku(i.s, 1));
    // The loop ends on any code but a row; only SQLITE_DONE means the list is complete, and a
    // partial one is never returned.
    if (r != SQLITE_DONE)
        hata(ad);
    return sonuc;
}

std::vector<KutuAnahtar> KutuDeposu::anahtarlar(const QString& ad) const
{
    const QByteArray sql = "SELECT anahtar FROM " + tabloAdi(ad) + " ORDER BY typeof(anahtar) = 'text', anahtar";
    Ifade i;
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK)
        hata(ad);
    std::vector<KutuAnahtar> sonuc;
    int r;
    while ((r = sqlite3_step(i.s)) == SQLITE_ROW)
        sonuc.push_back(anahtarOku(i.s, 0));
    if (r != SQLITE_DONE)
        hata(ad);
    return sonuc;
}

std::optional<QByteArray> KutuDeposu::oku(const QString& ad, const KutuAnahtar& anahtar) const
{
    const QByteArray sql = "SELECT veri FROM " + tabloAdi(ad) + " WHERE anahtar = ?1";
    Ifade i;
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK)
        hata(ad);
    anahtarBagla(i.s, 1, anahtar);
    const int r = sqlite3_step(i.s);
    if (r == SQLITE_ROW)
        return baytOku(i.s, 0);
    if (r != SQLITE_DONE)
        hata(ad);
    // Nothing means that no row has the key; a stored empty record comes back as an empty array
    // instead.
    return std::nullopt;
}

int64_t KutuDeposu::sayi(const QString& ad) const
{
    const QByteArray sql = "SELECT count(*) FROM " + tabloAdi(ad);
    Ifade i;
    // An aggregate without grouping yields exactly one row, so any other step result is a failure.
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK || sqlite3_step(i.s) != SQLITE_ROW)
        hata(ad);
    return sqlite3_column_int64(i.s, 0);
}

int64_t KutuDeposu::enBuyukTamsayiAnahtar(const QString& ad) const
{
    // SQLite ranks text above integers, so without the type filter max() could pick a text key.
    // Over no rows it gives NULL, which coalesce turns into -1.
    const QByteArray sql =
        "SELECT coalesce(max(anahtar), -1) FROM " + tabloAdi(ad) + " WHERE typeof(anahtar) = 'integer'";
    Ifade i;
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK || sqlite3_step(i.s) != SQLITE_ROW)
        hata(ad);
    return sqlite3_column_int64(i.s, 0);
}

// Inserts new keys and replaces the bytes of existing ones; when a key occurs twice in the list,
// the later row wins. The statement is prepared before the transaction begins, so a failed prepare
// leaves none open.
void KutuDeposu::yaz(const QString& ad, const std::vector<std::pair<KutuAnahtar, QByteArray>>& satirlar)
{
    const QByteArray sql = "INSERT INTO " + tabloAdi(ad) +
                           " (anahtar, veri) VALUES (?1, ?2) ON CONFLICT(anahtar) DO UPDATE SET veri = excluded.veri";
    Ifade i;
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK)
        hata(ad);
    // Takes the write lock at once, so waiting for another writer happens here and not halfway
    // through the rows.
    calistir("BEGIN IMMEDIATE");
    for (const auto& [anahtar, veri] : satirlar) {
        // A stepped statement must be reset before new values can be bound; on the first pass this
        // does nothing.
        sqlite3_reset(i.s);
        anahtarBagla(i.s, 1, anahtar);
        // No copy is made: the bytes stay in satirlar, which outlives the step.
        sqlite3_bind_blob(i.s, 2, veri.constData(), int(veri.size()), SQLITE_STATIC);
        if (sqlite3_step(i.s) != SQLITE_DONE)
            geriAl(_db, ad);
    }
    // A failed commit can leave the transaction open, so it is rolled back like a failed row.
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        geriAl(_db, ad);
}

void KutuDeposu::yaz(const QString& ad, const KutuAnahtar& anahtar, const QByteArray& veri)
{
    yaz(ad, std::vector<std::pair<KutuAnahtar, QByteArray>>{{anahtar, veri}});
}

// A key that is not in the box deletes no row and is not an error. All the deletions take effect
// together or not at all.
void KutuDeposu::sil(const QString& ad, const std::vector<KutuAnahtar>& anahtarlar)
{
    const QByteArray sql = "DELETE FROM " + tabloAdi(ad) + " WHERE anahtar = ?1";
    Ifade i;
    if (sqlite3_prepare_v2(_db, sql.constData(), -1, &i.s, nullptr) != SQLITE_OK)
        hata(ad);
    calistir("BEGIN IMMEDIATE");
    for (const auto& anahtar : anahtarlar) {
        sqlite3_reset(i.s);
        anahtarBagla(i.s, 1, anahtar);
        if (sqlite3_step(i.s) != SQLITE_DONE)
            geriAl(_db, ad);
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        geriAl(_db, ad);
}

// Empties the box but keeps its table. A single statement runs in its own transaction, so no
// explicit one is needed.
void KutuDeposu::temizle(const QString& ad)
{
    const QByteArray sql = "DELETE FROM " + tabloAdi(ad);
    calistir(sql.constData());
}
