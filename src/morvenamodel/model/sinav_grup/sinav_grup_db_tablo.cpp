/*
 * Stores exam groups in table n and finds one by name. Names are trimmed on writing and again on
 * reading, and a row whose name is NULL makes the read throw.
 */
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"

void SinavGrupDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'n'); }

SqlMap SinavGrupDbTablo::toMap(const SinavGrupEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h);
    return m;
}

SinavGrupEntity SinavGrupDbTablo::getFromSqlMap(const SqlMap& r) const
{
    SinavGrupEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::gerekliMetin(r, "c", 'n');
    x.d = r.tamsayi("d");
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    x.g = r.tamsayi("g");
    x.h = r.tamsayi("h");
    return x;
}

// The name is bound as given while toMap stores names trimmed, so pass it trimmed. If several
// groups match, the first one listed is returned.
std::optional<SinavGrupEntity> SinavGrupDbTablo::getirFromAd(const QString& ad)
{
    auto liste = listeleBase(false, "c=?", {SqlDeger(ad)});
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}
