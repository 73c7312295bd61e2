/*
 * Maps message templates to and from rows of table `r`, trimming name and text on the way in.
 */
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"

void MesajSablonDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'r'); }

SqlMap MesajSablonDbTablo::toMap(const MesajSablonEntity& x) const
{
    SqlMap m;
    // Keys are the column names, so they must agree with those getFromSqlMap reads and with the
    // schema that onCreate builds for 'r'.
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d.trimmed());
    m.ekle("e", x.e);
    return m;
}

MesajSablonEntity MesajSablonDbTablo::getFromSqlMap(const SqlMap& r) const
{
    MesajSablonEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::metin(r, "c");
    x.d = satirOku::metin(r, "d");
    x.e = satirOku::tamVeyaSifir(r, "e");
    return x;
}
