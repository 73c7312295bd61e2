/*
 * Converts answer key records to and from rows of table `a` and runs the queries particular to
 * that table. Bulk changes first list the matching rows, then hand the entities to silToplu or
 * guncelleToplu. toMap and getFromSqlMap have to name the same columns, or a field is lost between
 * writing and reading.
 */
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"

void CevapAnahtariDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'a'); }

SqlMap CevapAnahtariDbTablo::toMap(const CevapAnahtariEntity& x) const
{
    SqlMap m;
    m.reserve(12);
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h);
    m.ekle("k", x.k);
    m.ekle("l", x.l);
    m.ekle("m", x.m);
    m.ekle("n", x.n);
    return m;
}

// Columns a and b are read directly, while a NULL in the other numeric columns becomes 0. Column n
// keeps NULL apart from an empty text.
CevapAnahtariEntity CevapAnahtariDbTablo::getFromSqlMap(const SqlMap& r) const
{
    using satirOku::tamVeyaSifir;
    CevapAnahtariEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = tamVeyaSifir(r, "c");
    x.d = tamVeyaSifir(r, "d");
    x.e = tamVeyaSifir(r, "e");
    x.f = tamVeyaSifir(r, "f");
    x.g = tamVeyaSifir(r, "g");
    x.h = tamVeyaSifir(r, "h");
    x.k = r.isNull("k") ? 0.0 : r.reel("k");
    x.l = tamVeyaSifir(r, "l");
    x.m = tamVeyaSifir(r, "m");
    x.n = r.metinYaDaNull("n");
    return x;
}

std::vector<CevapAnahtariEntity> CevapAnahtariDbTablo::listeleFromSinav(int64_t sinavUid)
{
    return listeleBase(false, "c=?", {SqlDeger(sinavUid)});
}

bool CevapAnahtariDbTablo::silFromSinav(int64_t sinavUid)
{
    return silToplu(listeleFromSinav(sinavUid));
}

// Selects rows by the old value of d and changes that field alone; the other fields go to
// guncelleToplu as they were read.
bool CevapAnahtariDbTablo::dersleIlgiliKayitlariGuncelle(int64_t eski, int64_t yeni)
{
    auto kayitlar = listeleBase(false, "d=?", {SqlDeger(eski)});
    for (auto& x : kayitlar)
        x.d = yeni;
    return guncelleToplu(kayitlar);
}

// The presence of cevap chooses the last condition: with cevap 4 the search asks for h = 4 and
// ignores sayisalCevap, without it the text is compared with n. If several rows match, the first
// one listed is returned.
std::optional<CevapAnahtariEntity> CevapAnahtariDbTablo::getOzelCevapAnahtariEntity(
    int64_t dersUid, int64_t kitapcik, const std::optional<QString>& sayisalCevap, int64_t sinavUid, int64_t soruNo,
    std::optional<int64_t> cevap)
{
    std::vector<CevapAnahtariEntity> liste;
    if (!cevap) {
        // A null text binds NULL, which "n=?" matches in no row.
        liste = listeleBase(false, "c=? AND d=? AND e=? AND f=? AND n=?",
                            {SqlDeger(sinavUid), SqlDeger(dersUid), SqlDeger(kitapcik), SqlDeger(soruNo),
                             sayisalCevap ? SqlDeger(*sayisalCevap) : SqlDeger()});
    } else {
        liste = listeleBase(false, "c=? AND d=? AND e=? AND f=? AND h=?",
                            {SqlDeger(sinavUid), SqlDeger(dersUid), SqlDeger(kitapcik), SqlDeger(soruNo),
                             SqlDeger(*cevap)});
    }
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}
