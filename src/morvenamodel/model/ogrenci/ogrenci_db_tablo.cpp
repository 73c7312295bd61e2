/*
 * Stores students in table `f`, lists those of a school and removes a student's net rows along
 * with the student. toMap and getFromSqlMap are mirror images and have to change together, because
 * from the photograph on the column letters differ from the field names. The delete hooks pass
 * their batch on to the net table, so both deletions succeed or fail as one.
 */
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"

#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

void OgrenciDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'f'); }

// The password has no column and is left out, so a student read back has none.
SqlMap OgrenciDbTablo::toMap(const OgrenciEntity& x) const
{
    using satirOku::kirp;
    SqlMap m;
    m.reserve(13);
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d.trimmed());
    m.ekle("e", x.e);
    m.ekle("f", kirp(x.f));
    m.ekle("g", kirp(x.g));
    m.ekle("h", kirp(x.h));
    m.ekle("k", kirp(x.k));
    // From here each field sits one column later than its name: the photograph takes `l`, field l
    // goes to `m`, m to `n` and n to `o`. Reading by field name would mix them up.
    m.ekle("l", x.resim);
    m.ekle("m", x.l.value_or(QString()).trimmed());
    m.ekle("n", x.m);
    // An absent integer is written as 0, so null and 0 are the same once stored.
    m.ekle("o", x.n.value_or(0));
    return m;
}

OgrenciEntity OgrenciDbTablo::getFromSqlMap(const SqlMap& r) const
{
    using satirOku::metinYaDaNull;
    OgrenciEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = satirOku::gerekliMetin(r, "d", 'f');
    x.e = r.tamsayi("e");
    x.f = metinYaDaNull(r, "f");
    x.g = metinYaDaNull(r, "g");
    x.h = metinYaDaNull(r, "h");
    x.k = metinYaDaNull(r, "k");
    x.resim = r.baytYaDaNull("l");
    x.l = metinYaDaNull(r, "m");
    x.m = satirOku::tamVeyaSifir(r, "n");
    x.n = satirOku::tamVeyaSifir(r, "o");
    return x;
}

std::vector<OgrenciEntity> OgrenciDbTablo::listeleFromOkul(int64_t okulUid)
{
    return listeleBase(false, "c=?", {SqlDeger(okulUid)});
}

bool OgrenciDbTablo::silBaglantiliKayitlar(const OgrenciEntity& x, SqliteBatch& batch)
{
    // kancaCalistir returns true or rethrows, so a failure reaches the caller as an exception and
    // not as false.
    return kancaCalistir("OgrenciDbTablo->silBaglantiliKayitlar",
                         [&] { _veritabani.tytNet().silFromOgrenciUid(x.a, &batch); });
}

// Bulk form of silBaglantiliKayitlar: it gathers the ids first and hands them over in one call
// instead of one call per student.
bool OgrenciDbTablo::silBaglantiliKayitlarToplu(const std::vector<OgrenciEntity>& kayitlar, SqliteBatch& batch)
{
    return kancaCalistir("OgrenciDbTablo->silBaglantiliKayitlarToplu", [&] {
        std::vector<int64_t> idler;
        idler.reserve(kayitlar.size());
        for (const OgrenciEntity& x : kayitlar)
            idler.push_back(x.a);
        _veritabani.tytNet().silFromOgrenciUidler(idler, &batch);
    });
}
