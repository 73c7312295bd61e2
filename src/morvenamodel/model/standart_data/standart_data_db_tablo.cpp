/*
 * Maps marker records to rows of table `z` and back; both directions must name the same columns.
 */
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"

void StandartDataDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'z'); }

SqlMap StandartDataDbTablo::toMap(const StandartDataEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    return m;
}

// Database validation probes this reader with sample values, so the accessor used here decides
// which storage classes a column may hold.
StandartDataEntity StandartDataDbTablo::getFromSqlMap(const SqlMap& r) const
{
    StandartDataEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = r.tamsayi("d");
    return x;
}
