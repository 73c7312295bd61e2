/*
 * Keeps one SQLite row per table letter and id, holding a counter that each marking raises. All
 * markings use one upsert text that selects ids from the data table itself, so an id without a row
 * there leaves no mark. oku takes the counters before a run, and temizle later queues deletes that
 * compare them again, so both need the same letter. Functions that take a batch only queue their
 * statements; these run when the batch commits.
 */
#include "morvenamodel/tablo/gonderilmemis_kayit.h"

#include "morvenamodel/tablo/sqlite_baglanti.h"

namespace GonderilmemisKayit {

namespace {

SqlDeger harfDegeri(char harf) { return SqlDeger(QString(QChar::fromLatin1(harf))); }

std::string tabloAdi(char harf) { return std::string(1, harf); }

// The SELECT of an upsert needs a WHERE of its own, or SQLite reads ON CONFLICT as a join's ON.
std::string kosulluIsaretleme(char harf, const std::string& kosul)
{
    // The letter is bound first and the condition's own arguments follow, in the order of the
    // question marks. A first marking inserts n = 1, the next makes it 2.
    return std::string("INSERT INTO ") + tablo + " (t, a, n) SELECT ?, a, 1 FROM " + tabloAdi(harf) + " WHERE " +
           (kosul.empty() ? std::string("1") : kosul) + " ON CONFLICT (t, a) DO UPDATE SET n = n + 1";
}

}  // namespace

void olustur(SqliteBaglanti& baglanti)
{
    baglanti.calistir(std::string("CREATE TABLE IF NOT EXISTS ") + tablo +
                      " (t TEXT NOT NULL, a INTEGER NOT NULL, n INTEGER NOT NULL, PRIMARY KEY (t, a))");
}

bool yoksaOlustur(SqliteBaglanti& baglanti, const std::string& harfler, int64_t sonEsitlemeUtc)
{
    const auto var = baglanti.sorgula("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name = ?",
                                      {SqlDeger(QString::fromLatin1(tablo))});
    if (!var.empty() && var.front().tamsayi("n") > 0)
        return false;
    // The table and its first marks share one transaction. If a marking fails the table goes too,
    // so the next call starts over instead of finding a half-filled record.
    SqliteIslem islem(baglanti);
    olustur(baglanti);
    for (char harf : harfler)
        baglanti.calistir(kosulluIsaretleme(harf, "b >= ?"), {harfDegeri(harf), SqlDeger(sonEsitlemeUtc)});
    islem.commit();
    return true;
}

std::string isaretleIfadesi(char harf) { return kosulluIsaretleme(harf, "a = ?"); }

void isaretle(SqliteBaglanti& baglanti, char harf, int64_t id)
{
    baglanti.calistir(isaretleIfadesi(harf), {harfDegeri(harf), SqlDeger(id)});
}

void isaretle(SqliteBatch& batch, char harf, int64_t id)
{
    batch.ekle(isaretleIfadesi(harf), {harfDegeri(harf), SqlDeger(id)});
}

void kosulaGoreIsaretle(SqliteBaglanti& baglanti, char harf, const std::string& kosul,
                        const std::vector<SqlDeger>& argumanlar)
{
    std::vector<SqlDeger> hepsi{harfDegeri(harf)};
    hepsi.insert(hepsi.end(), argumanlar.begin(), argumanlar.end());
    baglanti.calistir(kosulluIsaretleme(harf, kosul), hepsi);
}

void hepsiniIsaretle(SqliteBaglanti& baglanti, const std::string& harfler)
{
    SqliteIslem islem(baglanti);
    for (char harf : harfler)
        baglanti.calistir(kosulluIsaretleme(harf, {}), {harfDegeri(harf)});
    islem.commit();
}

Sayaclar oku(SqliteBaglanti& baglanti, char harf)
{
    Sayaclar sayaclar;
    baglanti.gez(std::string("SELECT a, n FROM ") + tablo + " WHERE t = ?", {harfDegeri(harf)},
                 [&sayaclar](const SqliteSatir& r) { sayaclar.emplace(r.tamsayi(0), r.tamsayi(1)); });
    return sayaclar;
}

void temizle(SqliteBatch& batch, char harf, const Sayaclar& okunan)
{
    // A row read with n = 3 and written again since has n = 4, does not match and keeps its mark.
    const std::string sql = std::string("DELETE FROM ") + tablo + " WHERE t = ? AND a = ? AND n = ?";
    for (const auto& [id, n] : okunan)
        batch.ekle(sql, {harfDegeri(harf), SqlDeger(id), SqlDeger(n)});
}

void hepsiniSil(SqliteBaglanti& baglanti) { baglanti.calistir(std::string("DELETE FROM ") + tablo); }

void kaldir(SqliteBaglanti& baglanti) { baglanti.calistir(std::string("DROP TABLE IF EXISTS ") + tablo); }

bool varMi(SqliteBaglanti& baglanti)
{
    // An empty record gives false, but the table must exist: without it the statement cannot be
    // prepared and an exception leaves here.
    const auto satir = baglanti.sorgula(std::string("SELECT EXISTS (SELECT 1 FROM ") + tablo + ") AS v");
    return !satir.empty() && satir.front().tamsayi("v") != 0;
}

}  // namespace GonderilmemisKayit
