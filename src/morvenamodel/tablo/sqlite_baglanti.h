#pragma once

#include "morvenamodel/tablo/sql_deger.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A row of SqliteBaglanti::gez, its columns by position, read in place: valid only while the row is
// being handed over.
class SqliteSatir {
public:
    explicit SqliteSatir(sqlite3_stmt* ifade) : _ifade(ifade) {}
    // 0 for NULL.
    int64_t tamsayi(int sutun) const;
    // The stored UTF-8 bytes; empty for NULL.
    std::string_view metinUtf8(int sutun) const;
    // The text in UTF-16 as sorgula reads it; empty for NULL. Read a column in one form only.
    QStringView metin(int sutun) const;
    // The value with its own storage class, as sorgula reads it.
    SqlDeger deger(int sutun) const;

private:
    sqlite3_stmt* _ifade;
};

// One SQLite connection. The object outlives closing and reopening its file, so table objects may keep
// a reference to it for the whole process; using it while closed fails with VeritabaniHatasi.
//
// Transactions nest as savepoints. Work that must follow a successful commit (synchronisation
// bookkeeping) is queued with islemSonrasi: it runs once the outermost transaction has committed
// and is dropped when the level that queued it rolls back.
class SqliteBaglanti {
public:
    using OlusturAdim = std::function<void(SqliteBaglanti&)>;
    using YukseltAdim = std::function<void(SqliteBaglanti&, int eskiSurum)>;

    // Called before the upgrade transaction begins, with the file's version; the place for safety copies.
    using YukseltmeOncesi = std::function<void(SqliteBaglanti&, int eskiSurum)>;

    SqliteBaglanti();
    ~SqliteBaglanti();
    SqliteBaglanti(const SqliteBaglanti&) = delete;
    SqliteBaglanti& operator=(const SqliteBaglanti&) = delete;

    // Opens the file (created when missing). When its user version differs from surum: version 0 runs
    // olustur, a lower one yukselt, both inside one exclusive transaction that also stamps surum; a
    // failure rolls everything back, closes the connection and throws. A file of a higher version is
    // not opened at all: VeritabaniHatasi with kod() == yeniSurumHatasi, the file untouched.
    void ac(const QString& yol, int surum, const OlusturAdim& olustur, const YukseltAdim& yukselt,
            const YukseltmeOncesi& yukseltmeOncesi = {});
    // Opens without any version handling (fixtures, validation, tools).
    void acHam(const QString& yol, bool saltOkunur = false);
    void kapat();
    bool isAcik() const { return _db != nullptr; }
    const QString& yol() const { return _yol; }

    static constexpr int yeniSurumHatasi = 0x10001;

    // Runs one statement with bound arguments; returns the number of rows it changed.
    int calistir(const std::string& sql, const std::vector<SqlDeger>& argumanlar = {});
    // Runs one INSERT; returns the new row id, or 0 when no row was inserted.
    int64_t ekleSatir(const std::string& sql, const std::vector<SqlDeger>& argumanlar = {});
    // Runs a query and collects every row, columns by their result names.
    std::vector<SqlMap> sorgula(const std::string& sql, const std::vector<SqlDeger>& argumanlar = {});
    // Runs a query and hands each row to `her` as it comes, collecting nothing.
    void gez(const std::string& sql, const std::vector<SqlDeger>& argumanlar,
             const std::function<void(const SqliteSatir&)>& her);
    // Runs a text of several statements without arguments (schema scripts only).
    void calistirBetik(const std::string& betik);

    int kullaniciSurumu();
    void setKullaniciSurumu(int surum);
    // Names of the tables of the main schema, in creation order.
    std::vector<std::string> tablolar();
    std::vector<std::string> sutunlar(const std::string& tablo);

    // Transactions: every begin is matched by a commit or a rollback.
    void islemBaslat();
    void islemBitir();
    void islemGeriAl();
    int islemDerinligi() const { return _derinlik; }
    void islemSonrasi(std::function<void()> is);
    // Like islemSonrasi, but work with the same non-null key queued again before the outermost commit
    // runs once (a table's change time after many rows of one transaction).
    void islemSonrasiBirKez(const void* anahtar, std::function<void()> is);

    // Copies the open database (committed state) into hedef with SQLite's backup API. The copy is
    // written beside hedef under a temporary name and renamed when complete, so a failed copy never
    // leaves a file of that name.
    void yedekle(const QString& hedef);

    // Copies the open database into another open connection (one to ":memory:" for a scratch copy),
    // replacing what that holds.
    void yedekle(SqliteBaglanti& hedef);
    // For a file from outside, whose schema may be made to misbehave: no writes to the schema
    // tables, no functions with side effects run from it.
    void disDosyaKisitlamalari();

    sqlite3* ham() const { return _db; }

    // SQL names backed by our own C++ functions, so a query orders exactly as the C++ code does.
    // Each is set on the open connection at once and on every later opening of this object.
    // A collation over the texts in UTF-16: negative, zero or positive like a comparison.
    using Harmanlama = std::function<int(QStringView, QStringView)>;
    void harmanlamaTanimla(const std::string& ad, Harmanlama karsilastir);
    // A deterministic function of one text, given as its stored UTF-8 bytes (no copy is made), to an
    // integer; NULL gives NULL.
    using Fonksiyon = std::function<int64_t(std::string_view)>;
    void fonksiyonTanimla(const std::string& ad, Fonksiyon fonksiyon);
    // An aggregate of REAL values folded in the order the rows come: it starts at `ilk`, and each
    // value goes in through `adim(birikim, deger)`; NULL values are skipped.
    using ReelAdim = std::function<double(double, double)>;
    void reelToplayiciTanimla(const std::string& ad, double ilk, ReelAdim adim);

private:
    struct Tanim {
        std::string ad;
        Harmanlama harmanlama;
        Fonksiyon fonksiyon;
        ReelAdim adim;
        double ilk = 0.0;
    };
    void tanimiKur(Tanim& t);
    Tanim& tanim(const std::string& ad);

    struct Ifade;
    class IfadeKullanim;
    IfadeKullanim hazirla(const std::string& sql);
    void bagla(sqlite3_stmt* ifade, const std::vector<SqlDeger>& argumanlar);
    [[noreturn]] void hata(int kod, const std::string& baglam);
    // The cause of the last failure of this connection, by its result code.
    DepolamaNedeni depolamaNedeni(int kod) const;
    sqlite3* acikDb();
    void ifadeleriBirak();

    sqlite3* _db = nullptr;
    QString _yol;
    std::unordered_map<std::string, std::unique_ptr<Ifade>> _onbellek;
    int _derinlik = 0;
    std::vector<std::function<void()>> _bekleyenler;
    std::vector<size_t> _seviyeBaslangiclari;
    // Keyed pending work: key -> its place in _bekleyenler.
    std::unordered_map<const void*, size_t> _birKezler;
    // Stable addresses: SQLite keeps a pointer to each.
    std::list<Tanim> _tanimlar;
};

// A transaction on a connection; rolled back unless committed.
class SqliteIslem {
public:
    explicit SqliteIslem(SqliteBaglanti& baglanti);
    ~SqliteIslem();
    SqliteIslem(const SqliteIslem&) = delete;
    SqliteIslem& operator=(const SqliteIslem&) = delete;

    void commit();
    void geriAl();
    SqliteBaglanti& baglanti() { return _baglanti; }

private:
    SqliteBaglanti& _baglanti;
    bool _acik = true;
};

// A statement batch: statements collected in order and run together in one transaction by commit.
// It belongs to whoever made it; only its maker commits it. A batch made while a transaction is open
// joins that transaction, so its work takes effect (and its follow-up work runs) only with it.
// A batch dropped without commit leaves nothing behind.
class SqliteBatch {
public:
    explicit SqliteBatch(SqliteBaglanti& baglanti) : _baglanti(baglanti) {}

    void ekle(std::string sql, std::vector<SqlDeger> argumanlar);
    // Follow-up work after the batch's statements have committed (deletion markers and the like).
    void sonrasinda(std::function<void()> is);
    void sonrasindaBirKez(const void* anahtar, std::function<void()> is);
    // Runs every statement in one transaction; throws and leaves nothing when one fails.
    void commit();

    size_t size() const { return _ifadeler.size(); }
    SqliteBaglanti& baglanti() { return _baglanti; }

private:
    struct Kayit {
        std::string sql;
        std::vector<SqlDeger> argumanlar;
    };
    SqliteBaglanti& _baglanti;
    std::vector<Kayit> _ifadeler;
    std::vector<std::pair<const void*, std::function<void()>>> _sonrakiler;
};
