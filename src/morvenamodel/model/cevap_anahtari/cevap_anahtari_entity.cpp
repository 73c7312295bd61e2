/*
 * Converts an answer key record to and from JSON and marks a given answer against it. The correct
 * options sit in h as a bit mask, option i in bit i + 1, so option 0 is worth 2 and the value 1
 * stays free to mean that any answer is right. degerlendir goes through the given entries and uses
 * the numeric or the multiple-choice test to settle the result and its points.
 */
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_entity.h"

#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/sonuc/sonuc_entity.h"

#include "arayuz/io/helper/matematik_helper.h"

#include <algorithm>

namespace {

// A mark index beyond the word's bits (a read 2^32 + 1 included) stands for no option.
int64_t bit(int64_t secenek) { return secenek >= 0 && secenek + 1 < 63 ? (int64_t(1) << (secenek + 1)) : 0; }

}  // namespace

CevapAnahtariEntity CevapAnahtariEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    CevapAnahtariEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    x.h = tam(j, "h");
    x.k = reel(j, "k");
    x.l = tam(j, "l");
    x.m = tam(j, "m");
    x.n = metin(j, "n");
    return x;
}

nlohmann::ordered_json CevapAnahtariEntity::toJson() const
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
    j["h"] = h;
    j["k"] = k;
    j["l"] = l;
    j["m"] = m;
    j["n"] = yaz(n);
    return j;
}

// Clearing the lowest set bit leaves something only when several are set: h = 6 (options 0 and 1)
// gives 6 & 5 = 4, h = 4 gives 0. With m = 1 the options are not alternatives.
bool CevapAnahtariEntity::isCokluCevapVeya() const { return m != 1 && h > 1 && (h & (h - 1)) != 0; }

// Values of 0 or less must be stopped here: in two's complement -2 has nearly all bits set and
// would show every option as marked.
bool CevapAnahtariEntity::isSecenekIsaretli(int secenek) const
{
    if (h == 1 || h == -1 || h <= 0)
        return false;
    return isDogruCevapIsaretli(secenek, h);
}

// Flips one option: from h = 2, option 1 adds 4 and gives 6, and a second call returns to 2. An
// index out of range has bit value 0 and changes nothing.
void CevapAnahtariEntity::secenekIsaretlemeGuncelle(int secenek)
{
    const int64_t b = bit(secenek);
    if (isDogruCevapIsaretli(secenek, h))
        h -= b;
    else
        h += b;
}

bool CevapAnahtariEntity::isDogruCevapIsaretli(int64_t secenek, int64_t cevap)
{
    const int64_t b = bit(secenek);
    return b != 0 && (cevap & b) != 0;
}

// With h = 6 and m other than 1, the marks {0}, {1} and {0, 1} are right and {0, 2} is wrong; with
// m = 1 only {0, 1} is right. The test for h = 1 comes first, so such a key accepts a blank answer
// too.
bool CevapAnahtariEntity::isDogruCoktanSecmeli(const std::vector<int64_t>& isaretliler) const
{
    if (h == 1)
        return true;
    if (isaretliler.empty() || h <= 0)
        return false;
    const bool coklu = isCokluCevapVeya();
    if (coklu && isaretliler.size() == 1)
        return isDogruCevapIsaretli(isaretliler.front(), h);
    if (coklu) {
        return std::all_of(isaretliler.begin(), isaretliler.end(),
                           [&](int64_t i) { return isDogruCevapIsaretli(i, h); });
    }
    // Every key option marked, and no more marks than key options (a repeated mark counts).
    size_t anahtarSayisi = 0;
    // Option 61 uses bit 62, the highest that bit() hands out, so the loop covers every option a
    // key can hold.
    for (int i = 0; i < 62; ++i) {
        if (!isDogruCevapIsaretli(i, h))
            continue;
        ++anahtarSayisi;
        if (std::find(isaretliler.begin(), isaretliler.end(), int64_t(i)) == isaretliler.end())
            return false;
    }
    // Each key option was found above, so a larger count means an extra mark: key options {0, 1}
    // against marks {0, 1, 1} fail with 3 against 2.
    return isaretliler.size() == anahtarSayisi;
}

// A key without a text in n is compared as an empty text, and an empty answer is wrong unless h is
// 1.
bool CevapAnahtariEntity::isDogruSayisal(const QString& cevap) const
{
    if (h == 1)
        return true;
    if (cevap.isEmpty())
        return false;
    // m = 1 accepts a value inside the key's interval; m = 0 asks for the same interval.
    return MatematikHelper::isDogru(n.value_or(QString()), cevap, m != 1);
}

bool CevapAnahtariEntity::isDogru(const YanitData& yanit, bool isSayisal) const
{
    return isSayisal ? isDogruSayisal(yanit.sayisalCevap) : isDogruCoktanSecmeli(yanit.yanitIndisleri);
}

// A matching entry with l = 1 wins at once with its own points, even if the main key stands
// earlier in the list: a main key worth 10 that does not match and an alternative worth 5 that
// does give 5. Of several entries with another l, the last serves as the main key. The entries
// must not be null.
DegerlendirmeSonucData CevapAnahtariEntity::degerlendir(const YanitData* yanit,
                                                        const std::vector<const CevapAnahtariEntity*>& girdiler,
                                                        bool isSayisal)
{
    DegerlendirmeSonucData sonuc;
    if (!yanit)
        return sonuc;
    const CevapAnahtariEntity* ana = nullptr;
    const CevapAnahtariEntity* yanlis = nullptr;
    for (const CevapAnahtariEntity* x : girdiler) {
        if (x->l == 1) {
            // Taken out before the match test because -2 is no option mask; this entry only
            // carries the points for a wrong answer.
            if (x->h == -2) {
                yanlis = x;
                continue;
            }
            const bool tutar = isSayisal ? x->isDogruSayisal(yanit->sayisalCevap)
                                         : x->isDogruCoktanSecmeli(yanit->yanitIndisleri);
            if (tutar) {
                sonuc.isDogru = true;
                sonuc.puan = x->k;
                return sonuc;
            }
        } else {
            ana = x;
        }
    }
    if (ana) {
        // Set before the test, so puan holds the main key's points for a wrong answer too; read it
        // together with isDogru.
        sonuc.puan = ana->k;
        if (ana->isDogru(*yanit, isSayisal)) {
            sonuc.isDogru = true;
            return sonuc;
        }
    }
    // Reached only when nothing matched. A blank answer gets no wrong-answer points.
    if (!yanit->isBosBirakildi() && yanlis)
        sonuc.yanlisPuan = yanlis->k;
    return sonuc;
}
