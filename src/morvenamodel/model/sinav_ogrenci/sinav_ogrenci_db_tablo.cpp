/*
 * Stores the links between exams and online accounts in table v, whose columns c and d are crossed
 * with the entity's fields.
 */
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"

#include "morvenamodel/tablo/veritabani_sema.h"

void SinavOgrenciDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'v'); }

// For account 3 on exam 7 the entity holds c 3 and d 7, while the row gets c 7 and d 3;
// getFromSqlMap must cross them back.
SqlMap SinavOgrenciDbTablo::toMap(const SinavOgrenciEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.d);
    m.ekle("d", x.c);
    return m;
}

SinavOgrenciEntity SinavOgrenciDbTablo::getFromSqlMap(const SqlMap& r) const
{
    SinavOgrenciEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.d = r.tamsayi("c");
    x.c = r.tamsayi("d");
    return x;
}

std::vector<SinavOgrenciEntity> SinavOgrenciDbTablo::listeleFromSinav(int64_t sinavUid)
{
    // This c is the column, which holds the entity's d.
    return listeleBase(false, "c=?", {SqlDeger(sinavUid)});
}
