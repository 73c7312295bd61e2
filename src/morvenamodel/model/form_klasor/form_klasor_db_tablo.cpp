/*
 * Stores form folders in table x and the links between folders and forms in table w. Links can be
 * listed from either side, and deleting a folder also removes its links through the item table,
 * reached by way of _veritabani.
 */
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"

#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

void FormKlasorDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'x'); }

SqlMap FormKlasorDbTablo::toMap(const FormKlasorEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    // Trimmed on the way in, so getirFromAd finds a folder only by its name without surrounding
    // blanks.
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d);
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    m.ekle("g", x.g);
    return m;
}

FormKlasorEntity FormKlasorDbTablo::getFromSqlMap(const SqlMap& r) const
{
    FormKlasorEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::metin(r, "c");
    x.d = r.tamsayi("d");
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    x.g = r.tamsayi("g");
    return x;
}

bool FormKlasorDbTablo::silBaglantiliKayitlar(const FormKlasorEntity& x, SqliteBatch& batch)
{
    // Removes all items of the folder with one condition on its id, without loading them. Passing
    // the batch keeps this deletion together with that of the folder itself.
    return kancaCalistir("FormKlasorDbTablo->silBaglantiliKayitlar",
                         [&] { _veritabani.formKlasorItem().silKosulBase("c=?", {SqlDeger(x.a)}, &batch); });
}

std::optional<FormKlasorEntity> FormKlasorDbTablo::getirFromAd(const QString& ad)
{
    auto liste = listeleBase(false, "c=?", {SqlDeger(ad)});
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}

void FormKlasorItemDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'w'); }

SqlMap FormKlasorItemDbTablo::toMap(const FormKlasorItemEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    // Here c is the folder's id, a number, unlike the text column c of table x.
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    return m;
}

FormKlasorItemEntity FormKlasorItemDbTablo::getFromSqlMap(const SqlMap& r) const
{
    FormKlasorItemEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = r.tamsayi("d");
    return x;
}

std::vector<FormKlasorItemEntity> FormKlasorItemDbTablo::listeleFromFormKlasor(int64_t klasorUid)
{
    return listeleBase(false, "c=?", {SqlDeger(klasorUid)});
}

std::vector<FormKlasorItemEntity> FormKlasorItemDbTablo::listeleFromOptikForm(int64_t formUid)
{
    // A form may stand in several folders, so this can give more than one link; a form in no
    // folder gives an empty list.
    return listeleBase(false, "d=?", {SqlDeger(formUid)});
}
