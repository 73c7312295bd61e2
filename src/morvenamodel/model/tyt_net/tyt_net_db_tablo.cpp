/*
 * Stores net records in table `t` and finds or deletes them by student, column `c`, rather than by
 * record id. Both deletes go through silKosulBase and hand on the caller's batch.
 */
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"

#include "morvenamodel/tablo/veritabani_sema.h"

void TytNetDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 't'); }

SqlMap TytNetDbTablo::toMap(const TytNetEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h);
    return m;
}

// The ids are read as integers and `d` to `h` as reals, matching the entity's field types.
TytNetEntity TytNetDbTablo::getFromSqlMap(const SqlMap& r) const
{
    TytNetEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = r.reel("d");
    x.e = r.reel("e");
    x.f = r.reel("f");
    x.g = r.reel("g");
    x.h = r.reel("h");
    return x;
}

std::optional<TytNetEntity> TytNetDbTablo::getirFromOgrenciUid(int64_t ogrenciUid)
{
    auto liste = listeleBase(false, "c=?", {SqlDeger(ogrenciUid)});
    if (liste.empty())
        return std::nullopt;
    // If several rows match, only the first is returned; it is moved out because the list is
    // local.
    return std::move(liste.front());
}

bool TytNetDbTablo::silFromOgrenciUid(int64_t ogrenciUid, SqliteBatch* batch)
{
    // With deletion markers, so a deleted student's nets do not come back with the next download.
    return silKosulBase("c=?", {SqlDeger(ogrenciUid)}, batch);
}

bool TytNetDbTablo::silFromOgrenciUidler(const std::vector<int64_t>& ogrenciUidler, SqliteBatch* batch)
{
    // An empty list returns false before any SQL is built or the batch is used.
    if (ogrenciUidler.empty())
        return false;
    // The ids travel as one bound JSON array.
    QString liste = QStringLiteral("[");
    for (size_t i = 0; i < ogrenciUidler.size(); ++i) {
        if (i)
            liste += QLatin1Char(',');
        liste += QString::number(ogrenciUidler[i]);
    }
    liste += QLatin1Char(']');
    // Ids 7 and 12 give "[7,12]", which json_each turns into one row per id, so the SQL keeps a
    // single parameter for any number of students.
    return silKosulBase("c IN (SELECT value FROM json_each(?))", {SqlDeger(liste)}, batch);
}
