/*
 * Wraps one SQLite connection: opening with version steps, cached prepared statements, nested
 * transactions, batches and copies. A statement goes through hazirla, which lends it out, then
 * bagla, then stepping, and is handed back when its IfadeKullanim ends. Transactions are
 * savepoints numbered by depth, and work queued during them waits until the outermost one is
 * released. SqliteIslem ties a level to a scope, and SqliteBatch collects statements to run in one
 * such level. Failures of SQLite are thrown as VeritabaniHatasi, except in rollback, which ignores
 * them so that it can run in a destructor.
 */
#include "morvenamodel/tablo/sqlite_baglanti.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <exception>


namespace {

// Statements kept prepared per connection; beyond this, statements are prepared for one use.
constexpr size_t onbellekSiniri = 256;

// The running value of a REAL aggregate, in SQLite's own zeroed context memory.
struct SqliteBaglantiBirikim {
    bool basladi;
    double deger;
};

}  // namespace

// One cache entry. The map owns it through a pointer, so its address stays valid while the map
// grows. kullanimda is true as long as an IfadeKullanim holds the statement.
struct SqliteBaglanti::Ifade {
    std::string sql;
    sqlite3_stmt* ifade = nullptr;
    bool kullanimda = false;
};

// A prepared statement for one run: reset and unbound again when the run ends.
class SqliteBaglanti::IfadeKullanim {
public:
    IfadeKullanim(sqlite3_stmt* ifade, Ifade* onbellekte) : _ifade(ifade), _onbellekte(onbellekte) {}
    // The source gives up its statement, so its destructor does nothing and the statement is
    // handed back once.
    IfadeKullanim(IfadeKullanim&& o) noexcept : _ifade(o._ifade), _onbellekte(o._onbellekte) { o._ifade = nullptr; }
    ~IfadeKullanim()
    {
        if (!_ifade)
            return;
        if (_onbellekte) {
            // Without the reset a SELECT left halfway would keep its read transaction open. The
            // result is ignored: it only repeats the error of the last step, which was already
            // reported.
            sqlite3_reset(_ifade);
            sqlite3_clear_bindings(_ifade);
            _onbellekte->kullanimda = false;
        } else {
            sqlite3_finalize(_ifade);
        }
    }
    sqlite3_stmt* get() const { return _ifade; }

private:
    sqlite3_stmt* _ifade;
    Ifade* _onbellekte;
};

SqliteBaglanti::SqliteBaglanti() = default;

SqliteBaglanti::~SqliteBaglanti() { kapat(); }

// Does not return. Call it right after the failing call, because the text comes from the
// connection and the next SQLite call may replace it.
void SqliteBaglanti::hata(int kod, const std::string& baglam)
{
    std::string mesaj = baglam;
    if (_db) {
        mesaj += ": ";
        mesaj += sqlite3_errmsg(_db);
    } else {
        mesaj += ": ";
        mesaj += sqlite3_errstr(kod);
    }
    throw VeritabaniHatasi(mesaj, kod, depolamaNedeni(kod));
}

DepolamaNedeni SqliteBaglanti::depolamaNedeni(int kod) const
{
    // The extended code is taken only when the connection's last error is the one being reported;
    // otherwise it would describe another failure.
    if (_db && kod == sqlite3_errcode(_db))
        kod = sqlite3_extended_errcode(_db);
    return DepolamaNedeni::sqlite(kod, _db ? sqlite3_system_errno(_db) : 0, _yol);
}

sqlite3* SqliteBaglanti::acikDb()
{
    if (!_db)
        throw VeritabaniHatasi("database is not open");
    return _db;
}

void SqliteBaglanti::acHam(const QString& yol, bool saltOkunur)
{
    if (_db)
        throw VeritabaniHatasi("database is already open");
    const QByteArray dosya = QFile::encodeName(yol);
    int bayraklar = saltOkunur ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    int kod = sqlite3_open_v2(dosya.constData(), &db, bayraklar | SQLITE_OPEN_NOMUTEX, nullptr);
    if (kod != SQLITE_OK) {
        std::string mesaj = std::string("cannot open ") + dosya.constData() + ": " +
                            (db ? sqlite3_errmsg(db) : sqlite3_errstr(kod));
        const DepolamaNedeni neden =
            DepolamaNedeni::sqlite(db ? sqlite3_extended_errcode(db) : kod, db ? sqlite3_system_errno(db) : 0, yol);
        // SQLite usually gives a handle even when opening fails, and it has to be closed. The
        // message and the cause are read from it before that.
        sqlite3_close_v2(db);
        throw VeritabaniHatasi(mesaj, kod, neden);
    }
    // A file it may only write is opened read-only without a word: the data folder is said now,
    // before anything is to be saved there.
    if (!saltOkunur && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        throw VeritabaniHatasi("cannot write " + std::string(dosya.constData()), SQLITE_READONLY,
                               DepolamaNedeni::sqlite(SQLITE_READONLY, 0, yol));
    }
    // From here on results carry the detailed code, as 2067 for a unique constraint; the low byte
    // is the general one, here 19.
    sqlite3_extended_result_codes(db, 1);
    // A lock held by another connection is waited for up to five seconds before the call fails as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    _db = db;
    _yol = yol;
    // Definitions outlive a connection: those made before opening or during an earlier one are
    // registered again on each new handle.
    try {
        for (Tanim& t : _tanimlar)
            tanimiKur(t);
    } catch (...) {
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw;
    }
}

// Registers one definition according to which of its callables is set. SQLite keeps the address of
// t and passes it back at each call, so the entry must not move or die while the connection is
// open.
void SqliteBaglanti::tanimiKur(Tanim& t)
{
    int kod = SQLITE_OK;
    if (t.harmanlama) {
        kod = sqlite3_create_collation_v2(
            _db, t.ad.c_str(), SQLITE_UTF16, &t,
            [](void* veri, int n1, const void* m1, int n2, const void* m2) {
                // The lengths come in bytes and the views need UTF-16 units: 6 bytes are 3 units.
                // The comparison must keep giving the same order, since indexes built with it rely
                // on that order.
                const auto& f = static_cast<Tanim*>(veri)->harmanlama;
                return f(QStringView(static_cast<const char16_t*>(m1), n1 / 2),
                         QStringView(static_cast<const char16_t*>(m2), n2 / 2));
            },
            nullptr);
    } else if (t.fonksiyon) {
        // DETERMINISTIC promises the same result for the same argument, and SQLite may then call
        // the function less often than once per row.
        kod = sqlite3_create_function_v2(
            _db, t.ad.c_str(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &t,
            [](sqlite3_context* c, int, sqlite3_value** argv) {
                if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                    sqlite3_result_null(c);
                    return;
                }
                // An exception must not run through SQLite's C code. It is turned into an SQL
                // error here, which comes out of the running statement as a VeritabaniHatasi.
                try {
                    const auto* tn = static_cast<Tanim*>(sqlite3_user_data(c));
                    // The text first, then its length, as SQLite asks.
                    const auto* m = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
                    const int n = sqlite3_value_bytes(argv[0]);
                    sqlite3_result_int64(c, tn->fonksiyon(std::string_view(m ? m : "", m ? size_t(n) : 0)));
                } catch (const std::exception& e) {
                    sqlite3_result_error(c, e.what(), -1);
                }
            },
            nullptr, nullptr, nullptr);
    } else if (t.adim) {
        kod = sqlite3_create_function_v2(
            _db, t.ad.c_str(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &t, nullptr,
            [](sqlite3_context* c, int, sqlite3_value** argv) {
                // The first call for a group allocates this memory, and later calls for the same
                // group get the same block back.
                auto* b = static_cast<SqliteBaglantiBirikim*>(sqlite3_aggregate_context(c, sizeof(SqliteBaglantiBirikim)));
                if (!b) {
                    sqlite3_result_error_nomem(c);
                    return;
                }
                const auto* tn = static_cast<Tanim*>(sqlite3_user_data(c));
                // Zeroed memory would start the value at 0, so the defined start is put in with
                // the first row, even if that row is NULL.
                if (!b->basladi) {
                    b->basladi = true;
                    b->deger = tn->ilk;
                }
                // NULLs are passed over. With a start of 1 and a step that multiplies, the values
                // 2, NULL and 3 give 6.
                if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
                    b->deger = tn->adim(b->deger, sqlite3_value_double(argv[0]));
            },
            [](sqlite3_context* c) {
                // Size 0 asks for the block without allocating one. It is null when the group had
                // no rows, and the result is then the start value.
                auto* b = static_cast<SqliteBaglantiBirikim*>(sqlite3_aggregate_context(c, 0));
                const auto* tn = static_cast<Tanim*>(sqlite3_user_data(c));
                sqlite3_result_double(c, b && b->basladi ? b->deger : tn->ilk);
            },
            nullptr);
    }
    if (kod != SQLITE_OK)
        hata(kod, "cannot define " + t.ad);
}

SqliteBaglanti::Tanim& SqliteBaglanti::tanim(const std::string& ad)
{
    // A name defined again takes the new definition.
    for (Tanim& t : _tanimlar)
        if (t.ad == ad) {
            // The whole entry is cleared, not just one callable: a name that changes from
            // collation to function would otherwise still be registered as a collation, which
            // tanimiKur tests first.
            t = Tanim{};
            t.ad = ad;
            return t;
        }
    Tanim& t = _tanimlar.emplace_back();
    t.ad = ad;
    return t;
}

void SqliteBaglanti::harmanlamaTanimla(const std::string& ad, Harmanlama karsilastir)
{
    Tanim& t = tanim(ad);
    t.harmanlama = std::move(karsilastir);
    // Before opening, the definition is only noted, and acHam registers it later.
    if (_db)
        tanimiKur(t);
}

void SqliteBaglanti::fonksiyonTanimla(const std::string& ad, Fonksiyon fonksiyon)
{
    Tanim& t = tanim(ad);
    t.fonksiyon = std::move(fonksiyon);
    if (_db)
        tanimiKur(t);
}

void SqliteBaglanti::reelToplayiciTanimla(const std::string& ad, double ilk, ReelAdim adim)
{
    Tanim& t = tanim(ad);
    t.ilk = ilk;
    t.adim = std::move(adim);
    if (_db)
        tanimiKur(t);
}

// Opens the file and brings it to version surum. With surum 7, a file at 0 runs olustur, one at 5
// runs yukselt with 5, one at 7 is left as it is and one at 9 is refused. If anything throws, the
// connection is closed again.
void SqliteBaglanti::ac(const QString& yol, int surum, const OlusturAdim& olustur, const YukseltAdim& yukselt,
                        const YukseltmeOncesi& yukseltmeOncesi)
{
    acHam(yol);
    try {
        const int eski = kullaniciSurumu();
        if (eski > surum) {
            throw VeritabaniHatasi("database version " + std::to_string(eski) + " is newer than " +
                                       std::to_string(surum),
                                   yeniSurumHatasi);
        }
        if (eski == surum)
            return;
        // Runs before the transaction begins, so it sees the file as last committed, and what it
        // does is not undone if the upgrade fails.
        if (eski > 0 && yukseltmeOncesi)
            yukseltmeOncesi(*this, eski);
        calistir("BEGIN EXCLUSIVE");
        try {
            if (eski == 0) {
                if (olustur)
                    olustur(*this);
            } else if (yukselt) {
                yukselt(*this, eski);
            }
            // The version number is part of the transaction: it changes together with the tables
            // or not at all, so an interrupted upgrade starts again from the old version.
            setKullaniciSurumu(surum);
            calistir("COMMIT");
        } catch (...) {
            // Called directly and without a check, so that a failing rollback cannot replace the
            // exception being passed on.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (...) {
        kapat();
        throw;
    }
}

// No cached statement may be in use at this point, because its IfadeKullanim would later reset one
// that is already finalized.
void SqliteBaglanti::ifadeleriBirak()
{
    for (auto& [sql, ifade] : _onbellek)
        sqlite3_finalize(ifade->ifade);
    _onbellek.clear();
}

void SqliteBaglanti::kapat()
{
    if (!_db)
        return;
    // Statements go before the connection: sqlite3_close_v2 keeps the connection alive in the
    // background until the last of them is finalized.
    ifadeleriBirak();
    // A transaction still open at close is abandoned; SQLite rolls it back.
    sqlite3_close_v2(_db);
    _db = nullptr;
    // With the depth at 0, a SqliteIslem still in scope finds nothing to roll back. Work waiting
    // for a commit is dropped without running. The definitions stay for the next opening.
    _derinlik = 0;
    _bekleyenler.clear();
    _birKezler.clear();
    _seviyeBaslangiclari.clear();
}

// Lends out a prepared statement for the SQL text, from the cache if it is there and free. The
// lender must keep the returned object for as long as it steps or reads the statement.
SqliteBaglanti::IfadeKullanim SqliteBaglanti::hazirla(const std::string& sql)
{
    sqlite3* db = acikDb();
    // The key is the exact text, so values belong in the arguments: a text with values written
    // into it would take a new entry for each value.
    auto bulunan = _onbellek.find(sql);
    if (bulunan != _onbellek.end() && !bulunan->second->kullanimda) {
        bulunan->second->kullanimda = true;
        return IfadeKullanim(bulunan->second->ifade, bulunan->second.get());
    }
    sqlite3_stmt* yeni = nullptr;
    // A statement already running (a query inside a query's loop) gets a one-off copy.
    const bool sakla = bulunan == _onbellek.end() && _onbellek.size() < onbellekSiniri;
    // Only the first statement of the text is compiled; calistirBetik runs texts with several.
    int kod = sqlite3_prepare_v3(db, sql.data(), int(sql.size()), sakla ? SQLITE_PREPARE_PERSISTENT : 0, &yeni,
                                 nullptr);
    if (kod != SQLITE_OK)
        hata(kod, "prepare [" + sql + "]");
    // SQLite compiles a text of only spaces or comments to no statement and reports no error.
    if (!yeni)
        throw VeritabaniHatasi("empty statement [" + sql + "]");
    if (!sakla)
        return IfadeKullanim(yeni, nullptr);
    auto kayit = std::make_unique<Ifade>();
    kayit->sql = sql;
    kayit->ifade = yeni;
    kayit->kullanimda = true;
    Ifade* ham = kayit.get();
    // Entries are not pushed out again before the cache is emptied: once 256 texts are held, a new
    // one is prepared and finalized at each use.
    _onbellek.emplace(sql, std::move(kayit));
    return IfadeKullanim(yeni, ham);
}

void SqliteBaglanti::bagla(sqlite3_stmt* ifade, const std::vector<SqlDeger>& argumanlar)
{
    const int yer = sqlite3_bind_parameter_count(ifade);
    // SQLite would take an argument left unbound as NULL without complaint, so a wrong count is
    // stopped here.
    if (yer != int(argumanlar.size())) {
        throw VeritabaniHatasi("statement takes " + std::to_string(yer) + " arguments, given " +
                               std::to_string(argumanlar.size()));
    }
    for (int i = 0; i < yer; ++i) {
        const SqlDeger& d = argumanlar[size_t(i)];
        int kod = SQLITE_OK;
        if (std::holds_alternative<int64_t>(d)) {
            kod = sqlite3_bind_int64(ifade, i + 1, std::get<int64_t>(d));
        } else if (std::holds_alternative<double>(d)) {
            kod = sqlite3_bind_double(ifade, i + 1, std::get<double>(d));
        } else if (std::holds_alternative<QString>(d)) {
            // As UTF-8, the database's text encoding: SQLite copies it and stores it as it stands,
            // where UTF-16 would be translated character by character as the row is written.
            const QByteArray utf8 = std::get<QString>(d).toUtf8();
            // A null pointer would bind NULL, so an empty QString is given a real empty text and
            // stays TEXT.
            kod = sqlite3_bind_text(ifade, i + 1, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (std::holds_alternative<QByteArray>(d)) {
            const QByteArray& b = std::get<QByteArray>(d);
            kod = sqlite3_bind_blob64(ifade, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        } else {
            kod = sqlite3_bind_null(ifade, i + 1);
        }
        if (kod != SQLITE_OK)
            hata(kod, "bind");
    }
}

int SqliteBaglanti::calistir(const std::string& sql, const std::vector<SqlDeger>& argumanlar)
{
    IfadeKullanim ifade = hazirla(sql);
    bagla(ifade.get(), argumanlar);
    int kod;
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    while ((kod = sqlite3_step(ifade.get())) == SQLITE_ROW) {
    }
    if (kod != SQLITE_DONE)
        hata(kod, "[" + sql + "]");
    // The count belongs to the latest INSERT, UPDATE or DELETE. After a CREATE or SAVEPOINT it is
    // still that of an earlier statement.
    return sqlite3_changes(_db);
}

int64_t SqliteBaglanti::ekleSatir(const std::string& sql, const std::vector<SqlDeger>& argumanlar)
{
    const int degisen = calistir(sql, argumanlar);
    // An insert that was ignored leaves the rowid of an earlier insert in place, so 0 is returned
    // instead.
    return degisen > 0 ? sqlite3_last_insert_rowid(_db) : 0;
}

std::vector<SqlMap> SqliteBaglanti::sorgula(const std::string& sql, const std::vector<SqlDeger>& argumanlar)
{
    IfadeKullanim ifade = hazirla(sql);
    sqlite3_stmt* st = ifade.get();
    bagla(st, argumanlar);
    const int sutunSayisi = sqlite3_column_count(st);
    std::vector<std::string> adlar;
    adlar.reserve(size_t(sutunSayisi));
    // The names are read once for all rows. Two result columns of the same name end up as one
    // entry with the later value, so such columns need an AS.
    for (int i = 0; i < sutunSayisi; ++i)
        adlar.emplace_back(sqlite3_column_name(st, i));
    std::vector<SqlMap> satirlar;
    int kod;
    while ((kod = sqlite3_step(st)) == SQLITE_ROW) {
        SqlMap satir;
        satir.reserve(size_t(sutunSayisi));
        const SqliteSatir okunan(st);
        for (int i = 0; i < sutunSayisi; ++i)
            satir.ekle(adlar[size_t(i)], okunan.deger(i));
        satirlar.push_back(std::move(satir));
    }
    if (kod != SQLITE_DONE)
        hata(kod, "[" + sql + "]");
    return satirlar;
}

// Passes rows on as they are read, without building a SqlMap for each. her gets the same row
// object every time, and the text views from it hold only during that call. If her throws, the
// statement is still handed back.
void SqliteBaglanti::gez(const std::string& sql, const std::vector<SqlDeger>& argumanlar,
                         const std::function<void(const SqliteSatir&)>& her)
{
    IfadeKullanim ifade = hazirla(sql);
    sqlite3_stmt* st = ifade.get();
    bagla(st, argumanlar);
    const SqliteSatir satir(st);
    int kod;
    while ((kod = sqlite3_step(st)) == SQLITE_ROW)
        her(satir);
    if (kod != SQLITE_DONE)
        hata(kod, "[" + sql + "]");
}

// SQLite converts here: NULL gives 0 and no error, unlike SqlMap::tamsayi, which throws.
int64_t SqliteSatir::tamsayi(int sutun) const { return sqlite3_column_int64(_ifade, sutun); }

std::string_view SqliteSatir::metinUtf8(int sutun) const
{
    // The text is fetched before its length, since fetching may convert it and change the byte
    // count. The view points into SQLite's memory, which the next step frees.
    const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(_ifade, sutun));
    return m ? std::string_view(m, size_t(sqlite3_column_bytes(_ifade, sutun))) : std::string_view();
}

QStringView SqliteSatir::metin(int sutun) const
{
    const auto* m = static_cast<const char16_t*>(sqlite3_column_text16(_ifade, sutun));
    return m ? QStringView(m, qsizetype(sqlite3_column_bytes16(_ifade, sutun) / 2)) : QStringView();
}

SqlDeger SqliteSatir::deger(int sutun) const
{
    // The type is asked before the value, because reading a value in another form may convert it
    // and leave the type undefined.
    switch (sqlite3_column_type(_ifade, sutun)) {
    case SQLITE_INTEGER:
        return int64_t(sqlite3_column_int64(_ifade, sutun));
    case SQLITE_FLOAT:
        return sqlite3_column_double(_ifade, sutun);
    case SQLITE_TEXT: {
        const void* m = sqlite3_column_text16(_ifade, sutun);
        const int bayt = sqlite3_column_bytes16(_ifade, sutun);
        return QString(reinterpret_cast<const QChar*>(m), bayt / 2);
    }
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(_ifade, sutun);
        // For an empty blob SQLite returns a null pointer and length 0. The result is an empty
        // QByteArray, which isSqlNull does not take for NULL.
        return QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(_ifade, sutun));
    }
    default:
        return SqlDeger();
    }
}

void SqliteBaglanti::calistirBetik(const std::string& betik)
{
    char* mesaj = nullptr;
    // The statements run one after another and stop at the first failure. Those before it stay in
    // effect unless the caller has a transaction around the script.
    int kod = sqlite3_exec(acikDb(), betik.c_str(), nullptr, nullptr, &mesaj);
    if (kod != SQLITE_OK) {
        std::string m = mesaj ? mesaj : sqlite3_errstr(kod);
        // SQLite allocated the message, so it is freed by SQLite's own function, after the copy
        // was made.
        sqlite3_free(mesaj);
        throw VeritabaniHatasi(m, kod, depolamaNedeni(kod));
    }
}

int SqliteBaglanti::kullaniciSurumu()
{
    auto satirlar = sorgula("PRAGMA user_version");
    return satirlar.empty() ? 0 : int(satirlar.front().tamsayi("user_version"));
}

void SqliteBaglanti::setKullaniciSurumu(int surum)
{
    calistir("PRAGMA user_version = " + std::to_string(surum));
}

std::vector<std::string> SqliteBaglanti::tablolar()
{
    std::vector<std::string> adlar;
    // SQLite's own tables, such as sqlite_sequence, are listed as well when the file has them.
    for (const auto& satir : sorgula("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
        adlar.push_back(satir.metinOlarak("name").toStdString());
    return adlar;
}

std::vector<std::string> SqliteBaglanti::sutunlar(const std::string& tablo)
{
    std::vector<std::string> adlar;
    for (const auto& satir : sorgula("SELECT name FROM pragma_table_info(?)", {QString::fromStdString(tablo)}))
        adlar.push_back(satir.metinOlarak("name").toStdString());
    return adlar;
}

// Opens level sp0, sp1 and so on; the outermost savepoint also starts the transaction. The number
// of waiting jobs is noted, so a rollback can tell which were queued inside the level. The
// savepoint comes first: if it fails, the counters are unchanged.
void SqliteBaglanti::islemBaslat()
{
    calistir("SAVEPOINT sp" + std::to_string(_derinlik));
    _seviyeBaslangiclari.push_back(_bekleyenler.size());
    ++_derinlik;
}

void SqliteBaglanti::islemBitir()
{
    if (_derinlik == 0)
        throw VeritabaniHatasi("no transaction to commit");
    // Releasing sp0 is the real commit; an inner release only merges its changes into the level
    // around it. If it throws, the depth still counts this level, so the caller can roll it back.
    calistir("RELEASE sp" + std::to_string(_derinlik - 1));
    --_derinlik;
    _seviyeBaslangiclari.pop_back();
    if (_derinlik > 0)
        return;
    // The jobs are taken out before they run, because a job may open a transaction of its own,
    // whose end would otherwise find the same list again.
    auto isler = std::move(_bekleyenler);
    _bekleyenler.clear();
    _birKezler.clear();
    for (auto& is : isler) {
        // The data is committed; a failing follow-up must not report the commit as failed.
        try {
            is();
        } catch (const std::exception& e) {
            qWarning() << "SqliteBaglanti->islemBitir" << e.what();
        }
    }
}

void SqliteBaglanti::islemGeriAl()
{
    if (_derinlik == 0)
        return;
    const std::string ad = "sp" + std::to_string(_derinlik - 1);
    if (_db) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, and the RELEASE then
        // removes it.
        sqlite3_exec(_db, ("ROLLBACK TO " + ad).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(_db, ("RELEASE " + ad).c_str(), nullptr, nullptr, nullptr);
        // The outermost level ends the transaction whatever happened: a RELEASE that could not
        // write (a full disk) would leave it open, and its journal behind the program.
        if (_derinlik == 1 && !sqlite3_get_autocommit(_db))
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    --_derinlik;
    // With 2 jobs queued outside this level and 3 inside, kalan is 2 and the last 3 are dropped.
    // Keys pointing at index 2 or higher go too, so those jobs can be queued again.
    const size_t kalan = _seviyeBaslangiclari.back();
    _bekleyenler.resize(kalan);
    std::erase_if(_birKezler, [kalan](const auto& k) { return k.second >= kalan; });
    _seviyeBaslangiclari.pop_back();
}

void SqliteBaglanti::islemSonrasi(std::function<void()> is)
{
    // Outside a transaction the job runs at once and its exception reaches the caller, while one
    // that waited for a commit has its exception only logged.
    if (_derinlik == 0) {
        is();
        return;
    }
    _bekleyenler.push_back(std::move(is));
}

void SqliteBaglanti::islemSonrasiBirKez(const void* anahtar, std::function<void()> is)
{
    if (!anahtar || _derinlik == 0) {
        islemSonrasi(std::move(is));
        return;
    }
    // The first job of a key stays and later ones are dropped until the outermost level ends. The
    // index is kept for islemGeriAl.
    if (!_birKezler.emplace(anahtar, _bekleyenler.size()).second)
        return;
    _bekleyenler.push_back(std::move(is));
}

void SqliteBaglanti::yedekle(SqliteBaglanti& hedef)
{
    sqlite3* kaynak = acikDb();
    sqlite3* hedefDb = hedef.acikDb();
    // The copy replaces the target's whole content, so the statements prepared there are given up
    // first.
    hedef.ifadeleriBirak();
    sqlite3_backup* yedek = sqlite3_backup_init(hedefDb, "main", kaynak, "main");
    int kod = sqlite3_errcode(hedefDb);
    if (yedek) {
        // -1 copies all pages in one step, so no other connection can write to the source between
        // parts of the copy.
        kod = sqlite3_backup_step(yedek, -1);
        // Finishing is needed after a failed step too, to free the copy object. Its result counts
        // only if the step reached its end; otherwise the step's own error is kept.
        const int bitis = sqlite3_backup_finish(yedek);
        kod = kod == SQLITE_DONE ? bitis : kod;
    }
    if (kod != SQLITE_OK)
        throw VeritabaniHatasi(std::string("copy failed: ") + sqlite3_errmsg(hedefDb), kod);
}

void SqliteBaglanti::disDosyaKisitlamalari()
{
    // DEFENSIVE refuses SQL that could damage the file's structure. With TRUSTED_SCHEMA off, views
    // and triggers stored in the file cannot call the functions defined through tanimiKur, which
    // are not marked innocuous; statements run directly still can.
    sqlite3* db = acikDb();
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

void SqliteBaglanti::yedekle(const QString& hedef)
{
    sqlite3* kaynak = acikDb();
    // The copy is written under a temporary name and renamed at the end, so a failed or
    // interrupted copy does not appear under the final name.
    const QString gecici = hedef + QStringLiteral(".yaziliyor");
    // A leftover of an interrupted copy is removed first.
    QFile::remove(gecici);
    sqlite3* hedefDb = nullptr;
    int kod = sqlite3_open_v2(QFile::encodeName(gecici).constData(), &hedefDb,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (kod == SQLITE_OK) {
        sqlite3_backup* yedek = sqlite3_backup_init(hedefDb, "main", kaynak, "main");
        if (yedek) {
            kod = sqlite3_backup_step(yedek, -1);
            const int bitis = sqlite3_backup_finish(yedek);
            if (kod == SQLITE_DONE)
                kod = bitis;
        } else {
            kod = sqlite3_errcode(hedefDb);
        }
    }
    // Message and cause are read while the handle is open, since closing frees them.
    std::string mesaj = hedefDb ? sqlite3_errmsg(hedefDb) : sqlite3_errstr(kod);
    const DepolamaNedeni neden = DepolamaNedeni::sqlite(hedefDb ? sqlite3_extended_errcode(hedefDb) : kod,
                                                        hedefDb ? sqlite3_system_errno(hedefDb) : 0, gecici);
    sqlite3_close_v2(hedefDb);
    if (kod != SQLITE_OK) {
        QFile::remove(gecici);
        throw VeritabaniHatasi("backup to " + hedef.toStdString() + " failed: " + mesaj, kod, neden);
    }
    // QFile::rename does not overwrite, so a file already at hedef makes this fail, and the new
    // copy is removed.
    if (!QFile::rename(gecici, hedef)) {
        QFile::remove(gecici);
        throw VeritabaniHatasi("cannot name the copy " + hedef.toStdString());
    }
}

SqliteIslem::SqliteIslem(SqliteBaglanti& baglanti) : _baglanti(baglanti) { _baglanti.islemBaslat(); }

// Leaving the scope without commit, as an exception does, undoes the level. Levels must end in
// reverse order of their start, because savepoints are named by the current depth.
SqliteIslem::~SqliteIslem() { geriAl(); }

void SqliteIslem::commit()
{
    if (!_acik)
        throw VeritabaniHatasi("transaction already ended");
    try {
        _baglanti.islemBitir();
    } catch (...) {
        // A release that failed leaves the level open, so it is undone before the error goes on.
        geriAl();
        throw;
    }
    _acik = false;
}

void SqliteIslem::geriAl()
{
    if (!_acik)
        return;
    // Cleared first, so that a second call cannot roll back the level around this one.
    _acik = false;
    _baglanti.islemGeriAl();
}

// Nothing is checked here: a wrong text or argument count shows only when commit runs the
// statement.
void SqliteBatch::ekle(std::string sql, std::vector<SqlDeger> argumanlar)
{
    _ifadeler.push_back({std::move(sql), std::move(argumanlar)});
}

void SqliteBatch::sonrasinda(std::function<void()> is) { _sonrakiler.emplace_back(nullptr, std::move(is)); }

void SqliteBatch::sonrasindaBirKez(const void* anahtar, std::function<void()> is)
{
    _sonrakiler.emplace_back(anahtar, std::move(is));
}

void SqliteBatch::commit()
{
    // The lists are emptied before anything runs, so the batch can be filled again, and after a
    // failure a second commit does not repeat the old statements.
    auto ifadeler = std::move(_ifadeler);
    auto sonrakiler = std::move(_sonrakiler);
    _ifadeler.clear();
    _sonrakiler.clear();
    SqliteIslem islem(_baglanti);
    for (const auto& ifade : ifadeler)
        _baglanti.calistir(ifade.sql, ifade.argumanlar);
    // Queued inside the level and after the statements: a failing statement queues none of them,
    // and in an outer transaction they wait for its commit.
    for (auto& [anahtar, is] : sonrakiler)
        _baglanti.islemSonrasiBirKez(anahtar, std::move(is));
    islem.commit();
}
