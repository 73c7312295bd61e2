/*
 * Stores exams in table m, converting each SinavEntity to a column map and back. Lists are read by
 * giving listeleBase a condition with its bound values. Removing an exam's dependants reaches the
 * sibling tables through _veritabani and queues their deletions in the batch the caller passes in.
 */
#include "morvenamodel/model/sinav/sinav_db_tablo.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

void SinavDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'm'); }

// Only the name is trimmed here; p and t go out as they are. The display counters are left out
// because the table has no column for them.
SqlMap SinavDbTablo::toMap(const SinavEntity& x) const
{
    SqlMap m;
    m.reserve(17);
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h);
    m.ekle("k", x.k);
    m.ekle("l", x.l);
    m.ekle("m", x.m);
    m.ekle("n", x.n);
    m.ekle("o", x.o);
    m.ekle("p", x.p);
    m.ekle("r", x.r);
    m.ekle("s", x.s);
    m.ekle("t", x.t);
    return m;
}

// The columns read with tamsayi or gerekliMetin are the required ones; the others tolerate NULL.
// An exam read from the table therefore has p and t set to empty text, not null, and s set to 0,
// not null.
SinavEntity SinavDbTablo::getFromSqlMap(const SqlMap& r) const
{
    using satirOku::tamVeyaSifir;
    SinavEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::gerekliMetin(r, "c", 'm');
    x.d = r.tamsayi("d");
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    x.g = r.tamsayi("g");
    x.h = r.tamsayi("h");
    x.k = r.tamsayi("k");
    x.l = r.tamsayi("l");
    x.m = tamVeyaSifir(r, "m");
    x.n = tamVeyaSifir(r, "n");
    x.o = tamVeyaSifir(r, "o");
    x.p = r.metinYaDaNull("p").value_or(QString());
    x.r = tamVeyaSifir(r, "r");
    x.s = tamVeyaSifir(r, "s");
    x.t = r.metinYaDaNull("t").value_or(QString());
    return x;
}

std::vector<SinavEntity> SinavDbTablo::listeleFromOkul(int64_t okulUid)
{
    return listeleBase(false, "d=?", {SqlDeger(okulUid)});
}

bool SinavDbTablo::silBaglantiliKayitlar(const SinavEntity& x, SqliteBatch& batch)
{
    // Each dependant is deleted by the exam id once (results before their papers, so the results of
    // the exam's papers are found through them too): one deletion marker per row.
    return kancaCalistir("SinavDbTablo->silBaglantiliKayitlar", [&] {
        const SqlDeger id(x.a);
        _veritabani.cevapAnahtari().silKosulBase("c=?", {id}, &batch);
        // The subquery also catches a result whose own c names another exam while its paper
        // belongs to this one. It reads table d, so it would find nothing once the papers were
        // gone.
        _veritabani.sonuc().silKosulBase("c=? OR d IN (SELECT a FROM d WHERE c=?)", {id, id}, &batch);
        _veritabani.kagit().silKosulBase("c=?", {id}, &batch);
        _veritabani.sinavOgrenci().silKosulBase("c=?", {id}, &batch);
        _veritabani.sinavKazanim().silKosulBase("c=?", {id}, &batch);
        _veritabani.smsGonderim().silKosulBase("c=?", {id}, &batch);
    });
}
