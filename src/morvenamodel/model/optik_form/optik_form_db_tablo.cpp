/*
 * Stores optical forms, their fields and their notices in three SQLite tables, with a toMap and
 * getFromSqlMap pair for each. The form table's hooks keep the children in step: adding writes
 * them all, updating compares the stored children with the lists in memory, and deleting removes
 * them by the form's id. The children are written into the batch passed to the hook, so they are
 * committed together with the form.
 */
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"

#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/core/liste_kiyaslama.h"

namespace {

// Updates the children that are still in the list, adds the new ones and deletes the stored ones the
// list no longer holds, all into the batch.
template <class Tablo, class X>
void cocuklariEsitle(Tablo& tablo, std::vector<X> kayitli, std::vector<X>& liste, int64_t formUid,
                     SqliteBatch& batch)
{
    // With A and B stored and a list of B and a new N, B is updated, N is added and A is deleted.
    ListeKiyaslama<X> kiyas(kayitli, liste);
    for (X* x : kiyas.guncellenecekler) {
        // The owner is set again on each child, so one taken over from another form ends up under
        // this one.
        x->c = formUid;
        tablo.guncelleBase(*x, &batch);
    }
    for (X* x : kiyas.eklenecekler) {
        x->c = formUid;
        tablo.ekleBase(*x, &batch);
    }
    for (X* x : kiyas.silinecekler)
        tablo.silBase(*x, &batch);
}

}  // namespace

void OptikFormDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'h'); }

SqlMap OptikFormDbTablo::toMap(const OptikFormEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    // Outer blanks of the name are dropped on writing; the entity in memory keeps them.
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h);
    return m;
}

OptikFormEntity OptikFormDbTablo::getFromSqlMap(const SqlMap& r) const
{
    OptikFormEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    // The last argument is the letter of the table being read; the field and notice mappings pass
    // `k` and `l` in the same place.
    x.c = satirOku::gerekliMetin(r, "c", 'h');
    x.d = r.tamsayi("d");
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    x.g = r.tamsayi("g");
    x.h = r.tamsayi("h");
    return x;
}

bool OptikFormDbTablo::ekleBaglantiliKayitlar(OptikFormEntity& x, SqliteBatch& batch)
{
    return kancaCalistir("OptikFormDbTablo->ekleBaglantiliKayitlar", [&] {
        for (auto& alan : x.alanlar) {
            // The form's id must be final before this hook runs, because the fields and notices
            // are tied to it only here.
            alan.c = x.a;
            _veritabani.optikFormAlan().ekleBase(alan, &batch);
        }
        for (auto& uyari : x.uyarilar) {
            uyari.c = x.a;
            _veritabani.optikFormUyari().ekleBase(uyari, &batch);
        }
    });
}

bool OptikFormDbTablo::guncelleBaglantiliKayitlar(OptikFormEntity& x, SqliteBatch& batch)
{
    return kancaCalistir("OptikFormDbTablo->guncelleBaglantiliKayitlar", [&] {
        auto& alanlar = _veritabani.optikFormAlan();
        // The stored fields are read afresh and those absent from x.alanlar are deleted. A form
        // must therefore be updated with its lists loaded: an empty list here deletes all of its
        // fields. The same holds for the notices below.
        cocuklariEsitle(alanlar, alanlar.listeleFromOptikForm(x.a), x.alanlar, x.a, batch);
        auto& uyarilar = _veritabani.optikFormUyari();
        cocuklariEsitle(uyarilar, uyarilar.listeleFromOptikForm(x.a), x.uyarilar, x.a, batch);
    });
}

void OptikFormDbTablo::listeleBaglantiliKayitlar(OptikFormEntity& x)
{
    for (auto& alan : _veritabani.optikFormAlan().listeleFromOptikForm(x.a))
        x.alanlar.push_back(std::move(alan));
    for (auto& uyari : _veritabani.optikFormUyari().listeleFromOptikForm(x.a))
        x.uyarilar.push_back(std::move(uyari));
}

bool OptikFormDbTablo::silBaglantiliKayitlar(const OptikFormEntity& x, SqliteBatch& batch)
{
    // Every stored child of the form, loaded or not, each with its deletion marker.
    return kancaCalistir("OptikFormDbTablo->silBaglantiliKayitlar", [&] {
        // Fields and notices hold the form's id in c, folder items hold it in d, hence the
        // different condition in the last call.
        const SqlDeger id(x.a);
        _veritabani.optikFormAlan().silKosulBase("c=?", {id}, &batch);
        _veritabani.optikFormUyari().silKosulBase("c=?", {id}, &batch);
        _veritabani.formKlasorItem().silKosulBase("d=?", {id}, &batch);
    });
}

void OptikFormAlanDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'k'); }

SqlMap OptikFormAlanDbTablo::toMap(const OptikFormAlanEntity& x) const
{
    SqlMap m;
    // One slot for each of the seventeen columns. A new column also has to be added to
    // getFromSqlMap and to the entity's fromJson and toJson.
    m.reserve(17);
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h.trimmed());
    m.ekle("k", x.k.trimmed());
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

OptikFormAlanEntity OptikFormAlanDbTablo::getFromSqlMap(const SqlMap& r) const
{
    OptikFormAlanEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = r.tamsayi("d");
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    x.g = r.tamsayi("g");
    x.h = satirOku::gerekliMetin(r, "h", 'k');
    x.k = satirOku::gerekliMetin(r, "k", 'k');
    x.l = r.tamsayi("l");
    x.m = r.tamsayi("m");
    x.n = r.tamsayi("n");
    x.o = r.tamsayi("o");
    x.p = r.tamsayi("p");
    x.r = r.tamsayi("r");
    // These two columns may be null, and the optional keeps null apart from a stored 0.
    x.s = r.tamsayiYaDaNull("s");
    x.t = r.tamsayiYaDaNull("t");
    return x;
}

std::vector<OptikFormAlanEntity> OptikFormAlanDbTablo::listeleFromOptikForm(int64_t formUid)
{
    // Ids grow with creation, so this is the order the fields were added in.
    return listeleBase(false, "c=? ORDER BY a", {SqlDeger(formUid)});
}

// Rewrites the course id in the fields of all forms, not of a single one. No batch is passed on,
// so a caller can't make this part of a batch of its own.
bool OptikFormAlanDbTablo::dersleIlgiliKayitlariGuncelle(int64_t eski, int64_t yeni)
{
    auto kayitlar = listeleBase(false, "d=?", {SqlDeger(eski)});
    for (auto& x : kayitlar)
        x.d = yeni;
    return guncelleToplu(kayitlar);
}

void OptikFormUyariDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'l'); }

SqlMap OptikFormUyariDbTablo::toMap(const OptikFormUyariEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d.trimmed());
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    m.ekle("h", x.h);
    m.ekle("k", x.k);
    return m;
}

OptikFormUyariEntity OptikFormUyariDbTablo::getFromSqlMap(const SqlMap& r) const
{
    OptikFormUyariEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = satirOku::gerekliMetin(r, "d", 'l');
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    x.g = r.tamsayi("g");
    x.h = r.tamsayi("h");
    x.k = satirOku::tamVeyaSifir(r, "k");
    return x;
}

std::vector<OptikFormUyariEntity> OptikFormUyariDbTablo::listeleFromOptikForm(int64_t formUid)
{
    // Without the ORDER BY, SQLite promises no order, and the notices could come back differently
    // from one load to the next.
    return listeleBase(false, "c=? ORDER BY a", {SqlDeger(formUid)});
}
