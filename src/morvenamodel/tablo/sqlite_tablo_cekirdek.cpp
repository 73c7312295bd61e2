/*
 * Builds the INSERT, UPDATE, DELETE and SELECT texts of one table from column maps and runs them
 * on the connection or adds them to a batch. Values go into an argument list filled in the same
 * order as the placeholders, and both must stay in step. The deletes by condition or key queue
 * their own bookkeeping; the plain single-row writes leave that to the caller, which queues it
 * before its transaction commits. When the queued work runs, it reports to the active
 * TabloDefteri, whose pointer is also kept here, and does nothing when none is set.
 */
#include "morvenamodel/tablo/sqlite_tablo_cekirdek.h"

#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/tablo_defteri.h"

#include "arayuz/core/zaman_helper.h"

#include <algorithm>

// The key condition is built from the member _anahtar, since the parameter has already been moved
// from. This relies on _anahtar being declared before _anahtarKosulu in the class.
SqliteTabloCekirdek::SqliteTabloCekirdek(SqliteBaglanti& baglanti, std::string tablo, std::string anahtar,
                                         bool isEsitlenir)
    : _baglanti(baglanti),
      _tablo(std::move(tablo)),
      _anahtar(std::move(anahtar)),
      _anahtarKosulu(_anahtar + "=?"),
      _isEsitlenir(isEsitlenir)
{
}

// Column names and placeholders are collected in one pass, so the nth ? belongs to the nth
// argument added. For a = 5 and c null the text is INSERT INTO t (a, c) VALUES (?, NULL) and only
// 5 is added. Arguments are appended, so the list should arrive empty.
std::string SqliteTabloCekirdek::insertIfadesi(const SqlMap& map, std::vector<SqlDeger>& argumanlar) const
{
    std::string sql;
    sql.reserve(32 + map.size() * 8);
    sql += "INSERT INTO ";
    sql += _tablo;
    sql += " (";
    std::string yerler;
    yerler.reserve(map.size() * 6);
    argumanlar.reserve(argumanlar.size() + map.size());
    bool ilk = true;
    for (const auto& [sutun, deger] : map) {
        if (!ilk) {
            sql += ", ";
            yerler += ", ";
        }
        ilk = false;
        sql += sutun;
        if (isSqlNull(deger)) {
            yerler += "NULL";
        } else {
            yerler += '?';
            argumanlar.push_back(deger);
        }
    }
    sql += ") VALUES (";
    sql += yerler;
    sql += ')';
    return sql;
}

// For id 7 and a map of a = 7, b = 90 and c null, with isDamgali, the text is UPDATE t SET b =
// MAX(?, IFNULL(b, 0) + 1), c = NULL WHERE a=?, with the arguments 90 and 7.
std::string SqliteTabloCekirdek::updateIfadesi(const SqlMap& map, int64_t id, std::vector<SqlDeger>& argumanlar,
                                              const std::vector<std::string_view>& sabitler, bool isDamgali) const
{
    // The key is skipped only when it is an integer equal to id. A different key value is written,
    // which changes the row's key.
    const auto yazilir = [&](const std::string& sutun, const SqlDeger& deger) {
        if (sutunAdiEsit(sutun, _anahtar) && std::holds_alternative<int64_t>(deger) && std::get<int64_t>(deger) == id)
            return false;
        return std::none_of(sabitler.begin(), sabitler.end(), [&](std::string_view s) { return sutunAdiEsit(sutun, s); });
    };
    std::string sql;
    sql.reserve(32 + map.size() * 10);
    sql += "UPDATE ";
    sql += _tablo;
    sql += " SET ";
    // The length up to here marks an empty SET list; it decides both whether a comma is needed and
    // whether the fallback column must be written.
    const size_t setBasi = sql.size();
    argumanlar.reserve(argumanlar.size() + map.size() + 1);
    const auto yaz = [&](const std::string& sutun, const SqlDeger& deger) {
        if (sql.size() != setBasi)
            sql += ", ";
        sql += sutun;
        if (isSqlNull(deger)) {
            sql += " = NULL";
        } else if (isDamgali && sutunAdiEsit(sutun, "b")) {
            // On the right side b is still the stored value: stored 100 and given 90 yields 101,
            // given 150 yields 150. IFNULL is needed because SQLite's MAX of several arguments is
            // NULL as soon as one of them is.
            sql += " = MAX(?, IFNULL(b, 0) + 1)";
            argumanlar.push_back(deger);
        } else {
            sql += " = ?";
            argumanlar.push_back(deger);
        }
    };
    for (const auto& [sutun, deger] : map)
        if (yazilir(sutun, deger))
            yaz(sutun, deger);
    // With nothing to set, the statement sets its first column to the value it holds.
    if (sql.size() == setBasi && !map.empty())
        yaz(map.begin()->first, map.begin()->second);
    sql += " WHERE ";
    sql += _anahtarKosulu;
    // The id goes last because the placeholder of WHERE follows those of SET.
    argumanlar.emplace_back(id);
    return sql;
}

// Queues no bookkeeping and sets no unsent mark; ekleBase does both after a successful insert,
// inside its transaction.
int64_t SqliteTabloCekirdek::ekleSimdi(const SqlMap& map)
{
    std::vector<SqlDeger> argumanlar;
    const std::string sql = insertIfadesi(map, argumanlar);
    return _baglanti.ekleSatir(sql, argumanlar);
}

int SqliteTabloCekirdek::guncelleSimdi(const SqlMap& map, int64_t id, const std::vector<std::string_view>& sabitler,
                                       bool isDamgali)
{
    std::vector<SqlDeger> argumanlar;
    const std::string sql = updateIfadesi(map, id, argumanlar, sabitler, isDamgali);
    return _baglanti.calistir(sql, argumanlar);
}

int SqliteTabloCekirdek::silSimdi(int64_t id)
{
    return _baglanti.calistir("DELETE FROM " + _tablo + " WHERE " + _anahtarKosulu, {SqlDeger(id)});
}

void SqliteTabloCekirdek::ekleBatch(SqliteBatch& batch, const SqlMap& map) const
{
    std::vector<SqlDeger> argumanlar;
    std::string sql = insertIfadesi(map, argumanlar);
    batch.ekle(std::move(sql), std::move(argumanlar));
}

// The number of changed rows is unknown until the batch runs, so guncelleBase reports true here
// even if no row has this id.
void SqliteTabloCekirdek::guncelleBatch(SqliteBatch& batch, const SqlMap& map, int64_t id,
                                        const std::vector<std::string_view>& sabitler, bool isDamgali) const
{
    std::vector<SqlDeger> argumanlar;
    std::string sql = updateIfadesi(map, id, argumanlar, sabitler, isDamgali);
    batch.ekle(std::move(sql), std::move(argumanlar));
}

void SqliteTabloCekirdek::silBatch(SqliteBatch& batch, int64_t id) const
{
    batch.ekle("DELETE FROM " + _tablo + " WHERE " + _anahtarKosulu, {SqlDeger(id)});
}

std::vector<SqlMap> SqliteTabloCekirdek::sec(SqlKosul kosul,
                                             const std::vector<SqlDeger>& argumanlar)
{
    std::string sql = "SELECT * FROM " + _tablo;
    if (!kosul.isBos()) {
        // The condition's text becomes part of the statement, so its values belong in argumanlar,
        // in the order of its placeholders.
        sql += " WHERE ";
        sql += kosul.metin();
    }
    return _baglanti.sorgula(sql, argumanlar);
}

std::vector<SqlMap> SqliteTabloCekirdek::secAnahtar(int64_t deger)
{
    return _baglanti.sorgula("SELECT * FROM " + _tablo + " WHERE " + _anahtarKosulu, {SqlDeger(deger)});
}

// Last means the largest key, not the latest insert: after inserting 5 and then 3, the row with 5
// is returned.
std::optional<SqlMap> SqliteTabloCekirdek::sonEklenen()
{
    auto satirlar = _baglanti.sorgula("SELECT * FROM " + _tablo + " ORDER BY " + _anahtar + " DESC LIMIT 1");
    if (satirlar.empty())
        return std::nullopt;
    return std::move(satirlar.front());
}

int64_t SqliteTabloCekirdek::kayitSayisi()
{
    auto satirlar = _baglanti.sorgula("SELECT COUNT(*) FROM " + _tablo);
    if (satirlar.empty() || satirlar.front().empty())
        return 0;
    // Read by position, so the code does not depend on the name SQLite gives the COUNT(*) column.
    const SqlDeger& ilk = satirlar.front().begin()->second;
    return std::holds_alternative<int64_t>(ilk) ? std::get<int64_t>(ilk) : 0;
}

bool SqliteTabloCekirdek::silKosul(SqlKosul kosul, const std::vector<SqlDeger>& argumanlar,
                                   SqliteBatch* batch)
{
    std::string kosulMetni;
    if (!kosul.isBos()) {
        kosulMetni = " WHERE ";
        kosulMetni += kosul.metin();
    }
    // The ids are read first so that each deleted row of a synchronised table gets its marker.
    std::vector<int64_t> idler;
    for (const auto& satir : _baglanti.sorgula("SELECT " + _anahtar + " FROM " + _tablo + kosulMetni, argumanlar))
        idler.push_back(satir.tamsayi(_anahtar));
    // The ids are captured by copy because this runs after the function has returned. The table
    // object is captured by pointer and must outlive the commit.
    auto izler = [this, idler] {
        degisti();
        if (_isEsitlenir)
            silindi(idler);
    };
    const std::string sql = "DELETE FROM " + _tablo + kosulMetni;
    if (batch) {
        batch->ekle(sql, argumanlar);
        const bool varmi = !idler.empty();
        if (varmi)
            batch->sonrasinda(std::move(izler));
        return varmi;
    }
    // Inside a caller's transaction this is a savepoint, so the bookkeeping queued below waits for
    // the outermost commit and is dropped if the caller rolls back.
    SqliteIslem islem(_baglanti);
    const bool silindiMi = _baglanti.calistir(sql, argumanlar) > 0;
    if (silindiMi)
        _baglanti.islemSonrasi(std::move(izler));
    islem.commit();
    return silindiMi;
}

// Linked rows and the onSilindi hook are not involved. A key without a row changes nothing,
// returns false and queues no marker.
bool SqliteTabloCekirdek::silAnahtar(int64_t deger)
{
    SqliteIslem islem(_baglanti);
    const bool silindiMi = silSimdi(deger) > 0;
    if (silindiMi) {
        _baglanti.islemSonrasi([this, deger] {
            degisti();
            if (_isEsitlenir)
                silindi(deger);
        });
    }
    islem.commit();
    return silindiMi;
}

bool SqliteTabloCekirdek::hepsiniSil()
{
    SqliteIslem islem(_baglanti);
    const bool silindiMi = _baglanti.calistir("DELETE FROM " + _tablo) > 0;
    if (silindiMi)
        _baglanti.islemSonrasi([this] { degisti(); });
    islem.commit();
    return silindiMi;
}

namespace {

// Returns a reference to the pointer itself, so the getter and the setter share one slot. The
// object is not owned: whoever sets it must clear it before destroying it.
TabloDefteri*& defterRef()
{
    static TabloDefteri* defter = nullptr;
    return defter;
}

}  // namespace

TabloDefteri* TabloDefteri::aktif() { return defterRef(); }

void TabloDefteri::setAktif(TabloDefteri* defter) { defterRef() = defter; }

int64_t TabloDefteri::degisimZamani() { return ZamanHelper::getTimeStamp(); }

int64_t TabloDefteri::damga()
{
    TabloDefteri* defter = aktif();
    return defter ? defter->degisimZamani() : ZamanHelper::getTimeStamp();
}

void SqliteTabloCekirdek::gonderilmemis(SqliteBatch* batch, int64_t id) const
{
    // The mark identifies the table by a single character, so a table with a longer name gets
    // none.
    if (!_isEsitlenir || _tablo.size() != 1)
        return;
    if (batch)
        GonderilmemisKayit::isaretle(*batch, _tablo.front(), id);
    else
        GonderilmemisKayit::isaretle(_baglanti, _tablo.front(), id);
}

void SqliteTabloCekirdek::degisti() const
{
    if (TabloDefteri* defter = TabloDefteri::aktif())
        defter->kayitDegisti();
}

void SqliteTabloCekirdek::silindi(int64_t id) const
{
    if (TabloDefteri* defter = TabloDefteri::aktif())
        defter->satirSilindi(QString::fromStdString(_tablo), id);
}

void SqliteTabloCekirdek::silindi(const std::vector<int64_t>& idler) const
{
    if (TabloDefteri* defter = TabloDefteri::aktif())
        defter->satirlarSilindi(QString::fromStdString(_tablo), idler);
}

void SqliteTabloCekirdek::sonrasinda(SqliteBatch* batch, std::function<void()> is) const
{
    if (batch)
        batch->sonrasinda(std::move(is));
    else
        _baglanti.islemSonrasi(std::move(is));
}

// The address of this object is the key, so repeated calls for one table collapse while different
// tables keep their own entry.
void SqliteTabloCekirdek::degistiSonrasinda(SqliteBatch* batch) const
{
    auto is = [this] { degisti(); };
    if (batch)
        batch->sonrasindaBirKez(this, std::move(is));
    else
        _baglanti.islemSonrasiBirKez(this, std::move(is));
}
