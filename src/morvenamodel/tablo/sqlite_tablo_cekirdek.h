#pragma once

#include "morvenamodel/tablo/sqlite_baglanti.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The part of a SQLite table object that does not depend on its record type: statement texts,
// running them, and the synchronisation bookkeeping that follows a write. Table and column names are
// the tables' own one-letter constants; values always travel as bound arguments.
class SqliteTabloCekirdek {
public:
    SqliteTabloCekirdek(SqliteBaglanti& baglanti, std::string tablo, std::string anahtar, bool isEsitlenir);

    SqliteBaglanti& baglanti() const { return _baglanti; }
    const std::string& tablo() const { return _tablo; }
    const std::string& anahtar() const { return _anahtar; }
    // Rows of this table are synchronised: their deletes leave deletion markers.
    bool isEsitlenir() const { return _isEsitlenir; }

    // INSERT INTO t (a, b, c) VALUES (?, ?, NULL): ? for a value, NULL for a null one.
    std::string insertIfadesi(const SqlMap& map, std::vector<SqlDeger>& argumanlar) const;
    // UPDATE t SET b = ?, c = NULL WHERE a=?. The key column is left out while it keeps its value
    // (set again, SQLite would move the row to its own key), and so are the columns of `sabitler`,
    // which the caller knows to hold their stored values already.
    // With isDamgali the modification time `b` becomes at least the stored one plus one, whatever the
    // clock gave: an edit never looks older than the version it replaced.
    std::string updateIfadesi(const SqlMap& map, int64_t id, std::vector<SqlDeger>& argumanlar,
                              const std::vector<std::string_view>& sabitler = {}, bool isDamgali = false) const;

    // At once: new row id (0 when none), rows changed, rows deleted.
    int64_t ekleSimdi(const SqlMap& map);
    int guncelleSimdi(const SqlMap& map, int64_t id, const std::vector<std::string_view>& sabitler = {},
                      bool isDamgali = false);
    int silSimdi(int64_t id);
    // Into a batch.
    void ekleBatch(SqliteBatch& batch, const SqlMap& map) const;
    void guncelleBatch(SqliteBatch& batch, const SqlMap& map, int64_t id,
                       const std::vector<std::string_view>& sabitler = {}, bool isDamgali = false) const;
    void silBatch(SqliteBatch& batch, int64_t id) const;

    // SELECT * FROM t [WHERE ...], no ordering.
    std::vector<SqlMap> sec(SqlKosul kosul, const std::vector<SqlDeger>& argumanlar);
    std::vector<SqlMap> secAnahtar(int64_t deger);
    std::optional<SqlMap> sonEklenen();
    int64_t kayitSayisi();

    // Deletes the rows meeting the condition, at once or with the batch. On a synchronised table every
    // deleted row leaves a deletion marker once the delete has committed. True when a row was deleted
    // (with a batch: when a row met the condition as the delete was added).
    bool silKosul(SqlKosul kosul, const std::vector<SqlDeger>& argumanlar,
                  SqliteBatch* batch);
    bool silAnahtar(int64_t deger);
    // Empties the table without markers (wipes only).
    bool hepsiniSil();

    // Records a local write of the row as not yet sent, in the write's own transaction (with the
    // batch, or inside the caller's open transaction); nothing for a table that is not synchronised.
    void gonderilmemis(SqliteBatch* batch, int64_t id) const;

    // Bookkeeping, run after the write that caused it has committed.
    void degisti() const;
    void silindi(int64_t id) const;
    void silindi(const std::vector<int64_t>& idler) const;
    // Queues f to run after the current write commits: with the batch, or after the open transaction.
    void sonrasinda(SqliteBatch* batch, std::function<void()> is) const;
    // Queues degisti once per transaction however many rows it writes.
    void degistiSonrasinda(SqliteBatch* batch) const;

private:
    SqliteBaglanti& _baglanti;
    std::string _tablo;
    std::string _anahtar;
    std::string _anahtarKosulu;
    bool _isEsitlenir;
};
