/*
 * Creates the four tables of the system database and maps their entities to and from rows. In each
 * class onCreate, toMap and getFromSqlMap name the same columns, so a new column has to go into
 * all three. Texts are trimmed when written.
 */
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"

using satirOku::metin;
using satirOku::tamVeyaSifir;

void OgreticiGrupDbTablo::onCreate(SqliteBaglanti& baglanti)
{
    // IF NOT EXISTS leaves a table that is already there as it is, so a column added to this text
    // does not reach existing databases. The same holds for the other three tables.
    baglanti.calistir("CREATE TABLE IF NOT EXISTS `a` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT, `d` INTEGER)");
}

SqlMap OgreticiGrupDbTablo::toMap(const OgreticiGrupEntity& k) const
{
    SqlMap m;
    // Matches the number of columns added below; raise it together with them.
    m.reserve(4);
    m.ekle("a", k.a);
    m.ekle("b", k.b);
    m.ekle("c", k.c.trimmed());
    m.ekle("d", k.d);
    return m;
}

OgreticiGrupEntity OgreticiGrupDbTablo::getFromSqlMap(const SqlMap& s) const
{
    OgreticiGrupEntity k;
    k.a = tamVeyaSifir(s, "a");
    k.b = tamVeyaSifir(s, "b");
    k.c = metin(s, "c");
    k.d = tamVeyaSifir(s, "d");
    return k;
}

void OgreticiDbTablo::onCreate(SqliteBaglanti& baglanti)
{
    // The text is joined from two literals, so the space after `f` at the break is what separates
    // the name from its type.
    baglanti.calistir(
        "CREATE TABLE IF NOT EXISTS `b` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER, `d` TEXT, `e` TEXT, `f` "
        "TEXT, `g` TEXT, `h` INTEGER, `k` INTEGER, `l` INTEGER, `m` TEXT)");
}

// Column letters go from `h` straight to `k`, in the table as in the entity.
SqlMap OgreticiDbTablo::toMap(const OgreticiEntity& k) const
{
    SqlMap m;
    m.reserve(11);
    m.ekle("a", k.a);
    m.ekle("b", k.b);
    m.ekle("c", k.c);
    m.ekle("d", k.d.trimmed());
    m.ekle("e", k.e.trimmed());
    m.ekle("f", k.f.trimmed());
    m.ekle("g", k.g.trimmed());
    m.ekle("h", k.h);
    m.ekle("k", k.k);
    m.ekle("l", k.l);
    m.ekle("m", k.m.trimmed());
    return m;
}

// Even the id is read with tamVeyaSifir here, where the student table reads its id with tamsayi.
OgreticiEntity OgreticiDbTablo::getFromSqlMap(const SqlMap& s) const
{
    OgreticiEntity k;
    k.a = tamVeyaSifir(s, "a");
    k.b = tamVeyaSifir(s, "b");
    k.c = tamVeyaSifir(s, "c");
    k.d = metin(s, "d");
    k.e = metin(s, "e");
    k.f = metin(s, "f");
    k.g = metin(s, "g");
    k.h = tamVeyaSifir(s, "h");
    k.k = tamVeyaSifir(s, "k");
    k.l = tamVeyaSifir(s, "l");
    k.m = metin(s, "m");
    return k;
}

void OgreticiAdimDbTablo::onCreate(SqliteBaglanti& baglanti)
{
    // Column `c` holds the id that listeleFromOgretici filters by. It has no index, so that query
    // scans the table.
    baglanti.calistir(
        "CREATE TABLE IF NOT EXISTS `c` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER, `d` INTEGER, `e` "
        "INTEGER)");
}

SqlMap OgreticiAdimDbTablo::toMap(const OgreticiAdimEntity& k) const
{
    SqlMap m;
    m.reserve(5);
    m.ekle("a", k.a);
    m.ekle("b", k.b);
    m.ekle("c", k.c);
    m.ekle("d", k.d);
    m.ekle("e", k.e);
    return m;
}

OgreticiAdimEntity OgreticiAdimDbTablo::getFromSqlMap(const SqlMap& s) const
{
    OgreticiAdimEntity k;
    k.a = tamVeyaSifir(s, "a");
    k.b = tamVeyaSifir(s, "b");
    k.c = tamVeyaSifir(s, "c");
    k.d = tamVeyaSifir(s, "d");
    k.e = tamVeyaSifir(s, "e");
    return k;
}

void OgreticiResimDbTablo::onCreate(SqliteBaglanti& baglanti)
{
    // The papers' table is called `d` too. This must run on the system database's connection:
    // where a `d` exists already, the statement does nothing and reports no error.
    baglanti.calistir(
        "CREATE TABLE IF NOT EXISTS `d` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER, `d` INTEGER, `e` TEXT)");
}

SqlMap OgreticiResimDbTablo::toMap(const OgreticiResimEntity& k) const
{
    SqlMap m;
    m.reserve(5);
    m.ekle("a", k.a);
    m.ekle("b", k.b);
    m.ekle("c", k.c);
    m.ekle("d", k.d);
    m.ekle("e", k.e.trimmed());
    return m;
}

// No file is opened here; `e` is handed over as the stored text.
OgreticiResimEntity OgreticiResimDbTablo::getFromSqlMap(const SqlMap& s) const
{
    OgreticiResimEntity k;
    k.a = tamVeyaSifir(s, "a");
    k.b = tamVeyaSifir(s, "b");
    k.c = tamVeyaSifir(s, "c");
    k.d = tamVeyaSifir(s, "d");
    k.e = metin(s, "e");
    return k;
}
