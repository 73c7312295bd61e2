/*
 * Stores the links between exam questions and learning outcomes in table o. Every column is a
 * required integer, so the conversions have no fallback for NULL.
 */
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"

#include "morvenamodel/tablo/veritabani_sema.h"

void SinavKazanimDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'o'); }

SqlMap SinavKazanimDbTablo::toMap(const SinavKazanimEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    return m;
}

SinavKazanimEntity SinavKazanimDbTablo::getFromSqlMap(const SqlMap& r) const
{
    SinavKazanimEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = r.tamsayi("d");
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    return x;
}

std::vector<SinavKazanimEntity> SinavKazanimDbTablo::listeleFromSinav(int64_t sinavUid)
{
    return listeleBase(false, "c=?", {SqlDeger(sinavUid)});
}

// Moves the links of course eski to course yeni: the rows are read, changed in memory and written
// back in one guncelleToplu call, whose result is returned. With no matching row that call gets an
// empty list.
bool SinavKazanimDbTablo::dersleIlgiliKayitlariGuncelle(int64_t eski, int64_t yeni)
{
    auto kayitlar = listeleBase(false, "d=?", {SqlDeger(eski)});
    for (auto& x : kayitlar)
        x.d = yeni;
    return guncelleToplu(kayitlar);
}
