/*
 * Holds the in-memory side of optical forms: JSON and copying, lookups among the fields, and the
 * preparation of papers. A form's JSON carries its own columns but not its fields or notices.
 * getBosKagit creates a paper with one result per answer field, while setKagitYanitlari prepares
 * the results of an existing paper. Both take the question count from the exam when f is 1 and
 * from the answer field on a trial-exam form.
 */
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <algorithm>

// The owning form c is left at 0; the form table fills it in when the form is added or updated.
OptikFormAlanEntity OptikFormAlanEntity::olustur(int64_t e, int64_t f, const QString& h, const QString& k, int64_t m,
                                                 int64_t o, int64_t p, int64_t r, const Secenekler& s)
{
    OptikFormAlanEntity x;
    x.e = e;
    x.f = f;
    x.h = h;
    x.k = k;
    x.m = m;
    x.o = o;
    x.p = p;
    x.r = r;
    x.isBloklarArasinaBoslukBirak(s.bloklarArasinaBoslukBirak);
    x.n = s.ilkSoruNumarasi;
    x.d = s.dersUid;
    x.isEtiketGizle(s.isEtiketGizle);
    x.t = s.ozelVeriGenisligi;
    // Passing false makes s null, not the 0 a default-constructed field has. Readers compare with
    // 1, so both count as not numeric.
    x.isSayisalCevap(s.isSayisalCevap);
    return x;
}

OptikFormAlanEntity OptikFormAlanEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    OptikFormAlanEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    x.h = metin(j, "h");
    x.k = metin(j, "k");
    x.l = tam(j, "l");
    x.m = tam(j, "m");
    x.n = tam(j, "n");
    x.o = tam(j, "o");
    x.p = tam(j, "p");
    x.r = tam(j, "r");
    x.s = tam(j, "s");
    x.t = tam(j, "t");
    return x;
}

nlohmann::ordered_json OptikFormAlanEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    j["h"] = yaz(h);
    j["k"] = yaz(k);
    j["l"] = l;
    j["m"] = m;
    j["n"] = n;
    j["o"] = o;
    j["p"] = p;
    j["r"] = r;
    j["s"] = yaz(s);
    j["t"] = yaz(t);
    return j;
}

OptikFormAlanEntity OptikFormAlanEntity::getKopya() const
{
    OptikFormAlanEntity x = *this;
    x.dersAd.clear();
    return x;
}

void OptikFormAlanEntity::setKopya(const OptikFormAlanEntity& diger)
{
    // The assignment below overwrites the whole record, so this field's own course name is set
    // aside first and put back afterwards.
    QString ad = std::move(dersAd);
    *this = diger;
    dersAd = std::move(ad);
}

OptikFormUyariEntity OptikFormUyariEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    OptikFormUyariEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = metin(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    x.h = tam(j, "h");
    x.k = tam(j, "k");
    return x;
}

nlohmann::ordered_json OptikFormUyariEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = yaz(d);
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    j["h"] = h;
    j["k"] = k;
    return j;
}

OptikFormEntity OptikFormEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    OptikFormEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    x.h = tam(j, "h");
    return x;
}

nlohmann::ordered_json OptikFormEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    j["h"] = h;
    return j;
}

OptikFormEntity OptikFormEntity::getKopya() const
{
    OptikFormEntity x;
    x.a = a;
    x.b = b;
    x.c = c;
    x.d = d;
    x.e = e;
    x.f = f;
    x.g = g;
    x.h = h;
    for (const auto& alan : alanlar)
        x.alanlar.push_back(alan.getKopya());
    for (const auto& uyari : uyarilar)
        x.uyarilar.push_back(uyari.getKopya());
    return x;
}

void OptikFormEntity::setKopya(const OptikFormEntity& o)
{
    a = o.a;
    b = o.b;
    c = o.c;
    d = o.d;
    e = o.e;
    f = o.f;
    g = o.g;
    h = o.h;
    // Both lists are replaced, unlike in a school's setKopya, where the students stay.
    alanlar = o.alanlar;
    uyarilar = o.uyarilar;
}

// The first field of the kind wins. The pointer leads into alanlar and is valid only until that
// list changes; null means the form has no such field.
const OptikFormAlanEntity* OptikFormEntity::getAlan(int64_t tur) const
{
    for (const auto& alan : alanlar)
        if (alan.m == tur)
            return &alan;
    return nullptr;
}

const OptikFormAlanEntity* OptikFormEntity::getAlanFromDersUid(int64_t dersUid) const
{
    // The kind has to be tested too: d is 0 by default, so a lookup of course 0 could otherwise
    // return a name or number field.
    for (const auto& alan : alanlar)
        if (alan.d == dersUid && alan.m == 5)
            return &alan;
    return nullptr;
}

const OptikFormAlanEntity* OptikFormEntity::getCevapAlani(int64_t dersUid) const
{
    // On a trial-exam form a course without a field gives null, with no fallback to another
    // course's field. Single-course forms and course 0 get the first answer field.
    if (f == 2 && dersUid != 0)
        return getAlanFromDersUid(dersUid);
    return getAlan(5);
}

std::vector<int64_t> OptikFormEntity::getSoruSayisi() const
{
    std::vector<int64_t> sayilar;
    for (const auto& alan : alanlar)
        if (alan.m == 5)
            sayilar.push_back(alan.f * alan.e);
    return sayilar;
}

int64_t OptikFormEntity::getToplamSoruSayisi() const
{
    int64_t toplam = 0;
    for (int64_t s : getSoruSayisi())
        toplam += s;
    return toplam;
}

std::vector<const OptikFormAlanEntity*> OptikFormEntity::getDersAdlariSirali() const
{
    std::vector<const OptikFormAlanEntity*> liste;
    for (const auto& alan : alanlar)
        if (alan.m == 5)
            liste.push_back(&alan);
    // Fields at the same cell keep their list order.
    std::stable_sort(liste.begin(), liste.end(), [](const auto* x, const auto* y) {
        // Column first, then row: cells (1,9), (4,2) and (1,5) come out as (1,5), (1,9), (4,2).
        return x->o != y->o ? x->o < y->o : x->p < y->p;
    });
    return liste;
}

bool OptikFormEntity::isGelismisForm() const
{
    return std::any_of(alanlar.begin(), alanlar.end(), [](const auto& x) { return x.m == 1; });
}

bool OptikFormEntity::isSayisalCevap() const
{
    return std::any_of(alanlar.begin(), alanlar.end(), [](const auto& x) { return x.m == 5 && x.s == 1; });
}

KagitEntity OptikFormEntity::getBosKagit(const SinavEntity& sinav) const
{
    KagitEntity kagit;
    for (const auto& alan : alanlar) {
        if (alan.m != 5)
            continue;
        // A single-course form takes its count from the exam, numbers from 1 and leaves the course
        // at 0. On a trial-exam form, a field of course 7 with 4 blocks of 10 and first question
        // 41 gives a result for course 7 with 40 answers from 41.
        const bool tekDers = f == 1;
        const int64_t sayi = tekDers ? sinav.h : alan.f * alan.e;
        const int64_t ilk = tekDers ? 1 : alan.n;
        SonucEntity sonuc;
        sonuc.c = sinav.a;
        sonuc.d = kagit.a;
        sonuc.e = tekDers ? 0 : alan.d;
        sonuc.cevaplariListeyeDonustur(int(sayi), alan.s == 1, int(ilk));
        kagit.sonuclar.push_back(std::move(sonuc));
    }
    return kagit;
}

void OptikFormEntity::setKagitYanitlari(KagitEntity& kagit, const SinavEntity& sinav) const
{
    for (SonucEntity& sonuc : kagit.sonuclar) {
        // The same choice as getCevapAlani makes for the result's course.
        const OptikFormAlanEntity* alan =
            f == 2 && sonuc.e != 0 ? getAlanFromDersUid(sonuc.e) : getAlan(5);
        // These values stay when a trial-exam form has no field for the result's course, so the
        // result is converted with a count of 0.
        int64_t sayi = 0;
        int64_t ilk = 1;
        if (f == 1) {
            sayi = sinav.h;
        } else if (alan) {
            sayi = alan->getVeriSayisi();
            ilk = alan->n;
        }
        sonuc.cevaplariListeyeDonustur(int(sayi), alan && alan->s == 1, int(ilk));
        // Single-course results carry course 0, as getBosKagit creates them.
        if (f == 1 && sonuc.e > 0)
            sonuc.e = 0;
    }
}
