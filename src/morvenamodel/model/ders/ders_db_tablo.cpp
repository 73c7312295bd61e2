/*
 * Maps four kinds of named record to and from their table rows through one pair of templates, and
 * carries out the merging of courses. The class of each table picks the record type and says
 * whether the name is trimmed, while adliMap and adliSatir do the column work for saving and
 * loading. Both directions must therefore keep the same column letters and the same trimming
 * choice. The merge works on other tables, which it reaches through _veritabani.
 */
#include "morvenamodel/model/ders/ders_db_tablo.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

namespace {

// Names are stored trimmed; a pattern's characters are stored as given (a blank is a character).
template <class X>
SqlMap adliMap(const X& x, bool kirp = true)
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", kirp ? x.c.trimmed() : x.c);
    // Settled at compile time: KazanimGrupEntity has no d, so its row carries only a, b and c,
    // while the other three types write theirs too.
    if constexpr (requires { x.d; })
        m.ekle("d", x.d);
    return m;
}

template <class X>
X adliSatir(const SqlMap& r, bool kirp = true)
{
    X x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    // Without kirp the text is taken untouched and a NULL becomes an empty string, so a pattern
    // with a leading blank keeps its options in place.
    x.c = kirp ? satirOku::metin(r, "c") : r.metinYaDaNull("c").value_or(QString());
    if constexpr (requires { x.d; })
        x.d = satirOku::tamVeyaSifir(r, "d");
    return x;
}

template <class X, class Tablo>
std::optional<X> ilk(Tablo& tablo, const QString& ad)
{
    // The text is compared as passed, while names are stored trimmed, so callers should pass it
    // trimmed. If several rows match, the first one listed wins.
    auto liste = tablo.listeleBase(false, "c=?", {SqlDeger(ad)});
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}

}  // namespace

template <class Base>
bool DersTabloMixin<Base>::dersleIlgiliKayitlariGuncelle(int64_t eski, int64_t yeni)
{
    // All four moves or none: a half-done merge would leave references to a course about to be deleted.
    SqliteIslem islem(_veritabani.baglanti());
    // Each move runs even if an earlier one returned false, because the results are held in
    // variables and combined only at the end.
    const bool anahtar = _veritabani.cevapAnahtari().dersleIlgiliKayitlariGuncelle(eski, yeni);
    const bool alan = _veritabani.optikFormAlan().dersleIlgiliKayitlariGuncelle(eski, yeni);
    const bool kazanim = _veritabani.sinavKazanim().dersleIlgiliKayitlariGuncelle(eski, yeni);
    const bool sonuc = _veritabani.sonuc().dersleIlgiliKayitlariGuncelle(eski, yeni);
    islem.commit();
    return anahtar && alan && kazanim && sonuc;
}

// The member's definition is visible only here, so each base the mixin is used with needs an
// instantiation in this file, or linking fails.
template class DersTabloMixin<SqliteTabloBase<DersEntity>>;

void DersDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'b'); }
SqlMap DersDbTablo::toMap(const DersEntity& x) const { return adliMap(x); }
DersEntity DersDbTablo::getFromSqlMap(const SqlMap& r) const { return adliSatir<DersEntity>(r); }

void DesenDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'c'); }
SqlMap DesenDbTablo::toMap(const DesenEntity& x) const { return adliMap(x, false); }
DesenEntity DesenDbTablo::getFromSqlMap(const SqlMap& r) const { return adliSatir<DesenEntity>(r, false); }

void KazanimDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'e'); }
SqlMap KazanimDbTablo::toMap(const KazanimEntity& x) const { return adliMap(x); }
KazanimEntity KazanimDbTablo::getFromSqlMap(const SqlMap& r) const { return adliSatir<KazanimEntity>(r); }
std::optional<KazanimEntity> KazanimDbTablo::getirFromAd(const QString& metin) { return ilk<KazanimEntity>(*this, metin); }

void KazanimGrupDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'y'); }
SqlMap KazanimGrupDbTablo::toMap(const KazanimGrupEntity& x) const { return adliMap(x); }
KazanimGrupEntity KazanimGrupDbTablo::getFromSqlMap(const SqlMap& r) const { return adliSatir<KazanimGrupEntity>(r); }
std::optional<KazanimGrupEntity> KazanimGrupDbTablo::getirFromAd(const QString& ad)
{
    return ilk<KazanimGrupEntity>(*this, ad);
}
