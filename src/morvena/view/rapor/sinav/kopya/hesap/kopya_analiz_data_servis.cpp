/*
 * Compares papers pair by pair and keeps the pairs whose share of same wrong answers reaches a
 * threshold. girdileriOlustur turns each course result of a paper into question-ordered positions,
 * _kodla replaces their texts by numbers, and _hesapla puts them into buckets by course and, on
 * request, class. In a bucket _sayimla and then _adaylar try to narrow the pairs; an empty
 * optional hands the work on, finally to a walk over every pair. The last test is the same on each
 * route. getData is the entry point and reuses positions and numbers while the working set's
 * signature stays equal.
 */
#include "morvena/view/rapor/sinav/kopya/hesap/kopya_analiz_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sinav::kopya {

namespace {

// Walks two question-ordered lists together, a merge: `ortak` gets the two entries of each
// question both lists hold.
template <class X, class Y, class F>
void kopyaOrtakSorular(const X& x, const Y& y, F&& ortak)
{
    // Both lists must be in ascending question order. Repeats of a question pair up one by one:
    // with questions 1, 2, 2 and 2, 3 the callback runs once, for the first 2 of each.
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (x[i].soru < y[j].soru) {
            ++i;
            continue;
        }
        if (y[j].soru < x[i].soru) {
            ++j;
            continue;
        }
        ortak(x[i], y[j]);
        ++i;
        ++j;
    }
}

QString kopyaIcerik(const YanitData& y, bool sayisal)
{
    // The number sign keeps a numeric answer 5 ("#5") apart from a mark with index 5 ("5"). Blank
    // answers give an empty text, which the later steps take as the sign of a blank.
    if (sayisal)
        return y.sayisalCevap.trimmed().isEmpty() ? QString() : QStringLiteral("#") + y.sayisalCevap;
    if (y.yanitIndisleri.empty())
        return QString();
    QStringList l;
    for (int64_t i : y.yanitIndisleri)
        l << QString::number(i);
    return l.join(QLatin1Char(':'));
}

// The least count of same wrong answers out of a total that passes the threshold, by the test the
// pair's figures use; -1 when none does (also at total 0).
int64_t kopyaEnAzYanlis(int64_t toplam, int esik)
{
    // With a total of 20 and a threshold of 40, 7 gives 35 percent and fails, 8 gives 40 and is
    // returned. Repeating the arithmetic of KopyaData::hesapla keeps rounding from making the
    // filters stricter than the final test.
    for (int64_t s = 0; s <= toplam; ++s)
        if (toplam > 0 && 100.0 * double(s) / double(toplam) >= double(esik))
            return s;
    return -1;
}

size_t kopyaOrtakSoru(const std::vector<int64_t>& a, const std::vector<int64_t>& b)
{
    // Repeats are matched one by one, as in kopyaOrtakSorular, so the result is the total that the
    // counts of such a pair add up to.
    size_t i = 0, j = 0, n = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] < b[j])
            ++i;
        else if (b[j] < a[i])
            ++j;
        else
            ++n, ++i, ++j;
    }
    return n;
}

struct KopyaCiftHash {
    size_t operator()(const std::pair<int64_t, int64_t>& p) const noexcept
    {
        // The hash and the equality of the pair both depend on order, so callers must put the
        // smaller id first for the two directions to meet.
        return std::hash<int64_t>()(p.first) * 1000003u ^ std::hash<int64_t>()(p.second);
    }
};

}

// Shared by all instances. These limits decide which route a bucket takes and how much work the
// filter may do; they do not change which pairs are kept, because each refusal falls back to a
// fuller comparison.
KopyaFiltreAyari KopyaAnalizDataServis::filtreAyari;

KopyaAnalizDataServis::KopyaAnalizDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

// Finds the course by id or appends it with its name, question count and first question number.
// The reference points into the dersler vector, so the next append may invalidate it. Without an
// answer service the course keeps no name, 0 questions and first number 1.
DersData& KopyaAnalizDataServis::_getDers(int64_t dersId)
{
    for (DersData& d : dersler)
        if (d.id == dersId)
            return d;
    std::optional<QString> ad;
    int64_t soruSayisi = 0;
    int64_t ilk = 1;
    if (kagitServis && kagitServis->cevapServis) {
        const CevapServis& c = *kagitServis->cevapServis;
        if (const DersPtr ders = c.getDersEntity(dersId))
            ad = ders->c;
        soruSayisi = c.getAlanSoruSayisi(dersId);
        if (const OptikFormAlanEntity* alan = c.optikForm.getCevapAlani(dersId))
            ilk = alan->n;
    }
    return dersler.emplace_back(dersId, ad, soruSayisi, ilk);
}

// Gives one input for each course result of each paper, in the order of the papers. An input holds
// a plain pointer to its paper, so the papers must outlive the list.
std::vector<KopyaGirdi> KopyaAnalizDataServis::girdileriOlustur() const
{
    std::vector<KopyaGirdi> l;
    if (!kagitServis || !kagitServis->cevapServis)
        return l;
    const CevapServis& cevap = *kagitServis->cevapServis;
    // The question sets of each course and booklet, built once.
    std::map<std::pair<int64_t, int64_t>, CevapAnahtariKumeListe> kumeler;
    std::unordered_map<int64_t, bool> sayisallar;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto s = sayisallar.find(sonuc.e);
            if (s == sayisallar.end()) {
                const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(sonuc.e);
                s = sayisallar.emplace(sonuc.e, alan && alan->s == 1).first;
            }
            const bool sayisal = s->second;
            const std::pair anahtar{sonuc.e, kagit->g};
            auto k = kumeler.find(anahtar);
            if (k == kumeler.end())
                k = kumeler
                        .emplace(anahtar, CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(sonuc.e, kagit->g)))
                        .first;
            std::unordered_map<int, const YanitData*> yanitlar;
            // When a question number occurs twice among the answers, emplace keeps the first one.
            for (const YanitData& y : sonuc.yanitlar)
                yanitlar.emplace(y.soruNo, &y);
            KopyaGirdi g{kagit.get(), sonuc.e, {}};
            std::unordered_set<int64_t> gorulen;
            for (const CevapAnahtariKume& kume : k->second.liste) {
                // One position per stored set of a question number.
                if (!gorulen.insert(kume.soruNo).second)
                    continue;
                if (std::none_of(kume.anahtarlar.begin(), kume.anahtarlar.end(),
                                 [](const auto& a) { return a && a->a > 0; }))
                    continue;
                const CevapAnahtariEntity* p = kume.birincilAnahtar.get();
                // Papers are matched by the primary key's number when it is at least 1. A set
                // numbered 3 whose primary key gives 7 becomes position 7 and meets position 7 of
                // the other paper, while its answer is still looked up under 3.
                const int64_t soru = p && p->g >= 1 ? p->g : kume.soruNo;
                const auto y = yanitlar.find(int(kume.soruNo));
                const YanitData bos(0, int(kume.soruNo));
                const YanitData& yanit = y == yanitlar.end() ? bos : *y->second;
                const bool dogru = CevapAnahtariEntity::degerlendir(&yanit, kume.girdiler(), sayisal).isDogru;
                g.konumlar.push_back({soru, kopyaIcerik(yanit, sayisal), dogru});
            }
            // The merge walks need ascending question order. The stable sort keeps repeats of a
            // question in the order of the sets, so the first repeat meets the first one of the
            // other paper.
            std::stable_sort(g.konumlar.begin(), g.konumlar.end(),
                             [](const KopyaKonum& a, const KopyaKonum& b) { return a.soru < b.soru; });
            l.push_back(std::move(g));
        }
    }
    return l;
}

void KopyaAnalizDataServis::_say(const KopyaGirdi& a, const KopyaGirdi& b, KopyaData& k)
{
    // A question in both lists is one position.
    kopyaOrtakSorular(a.konumlar, b.konumlar, [&k](const KopyaKonum& p, const KopyaKonum& q) {
        // The order of the tests matters. Equal contents count as the same wrong answer whenever
        // at least one side is not right, even if the other is; two blanks count as blank only
        // after both other cases are ruled out.
        if (p.dogru && q.dogru)
            ++k.dogru;
        else if (!p.icerik.isEmpty() || !q.icerik.isEmpty())
            ++(p.icerik == q.icerik ? k.yanlis : k.farkli);
        else
            ++k.bos;
    });
}

void KopyaAnalizDataServis::_say(std::span<const KopyaKod> x, std::span<const KopyaKod> y, KopyaData& k)
{
    // The same walk as over the texts.
    kopyaOrtakSorular(x, y, [&k](const KopyaKod& p, const KopyaKod& q) {
        // Content number 0 takes the place of the empty text. This overload must give the same
        // counts as the one over texts, since _kiyasla uses that one and _hesapla uses this one.
        if (p.dogru && q.dogru)
            ++k.dogru;
        else if (p.icerik != 0 || q.icerik != 0)
            ++(p.icerik == q.icerik ? k.yanlis : k.farkli);
        else
            ++k.bos;
    });
}

KopyaKodlar KopyaAnalizDataServis::_kodla(const std::vector<KopyaGirdi>& girdiler, const std::vector<size_t>* sira)
{
    KopyaKodlar kodlar;
    _kodla(girdiler, sira, kodlar);
    return kodlar;
}

// Gives equal contents equal numbers across all inputs, starting at 1, with 0 for blank. The codes
// of all inputs lie in one array and aralik tells where each input's run starts and how long it
// is. The target is filled in place, so repeated calls can reuse its memory.
void KopyaAnalizDataServis::_kodla(const std::vector<KopyaGirdi>& girdiler, const std::vector<size_t>* sira,
                                   KopyaKodlar& kodlar)
{
    // One-character contents (a single mark) are numbered through a table, the others hashed.
    QHash<QString, uint32_t> icerikler;
    std::array<uint32_t, 128> tekKarakter{};
    uint32_t sonraki = 1;
    // Runs laid out in the given order; read in input order (the texts lie in that order).
    kodlar.aralik.assign(girdiler.size(), {0, 0});
    size_t toplam = 0;
    for (size_t s = 0; s < girdiler.size(); ++s) {
        // Position s of the order names the input whose run comes next. Two inputs of 3 and 5
        // positions in the order 1, 0 get the runs (5, 3) and (0, 5). Without an order the runs
        // follow the inputs.
        const size_t n = sira && s < sira->size() ? (*sira)[s] : s;
        kodlar.aralik[n] = {toplam, girdiler[n].konumlar.size()};
        toplam += girdiler[n].konumlar.size();
    }
    kodlar.hepsi.resize(toplam);
    int64_t enKucukSoru = 0, enBuyukSoru = 0;
    for (size_t n = 0; n < girdiler.size(); ++n) {
        KopyaKod* yaz = kodlar.hepsi.data() + kodlar.aralik[n].first;
        const std::vector<KopyaKonum>& konumlar = girdiler[n].konumlar;
        // The lists and their texts lie apart: the next input's list head, this list a few lines
        // ahead, and the texts of positions whose lines were asked for earlier.
        if (n + 1 < girdiler.size() && !girdiler[n + 1].konumlar.empty()) {
            const char* bas = reinterpret_cast<const char*>(girdiler[n + 1].konumlar.data());
            for (size_t b = 0; b < 8; ++b)
                __builtin_prefetch(bas + 64 * b);
        }
        const std::vector<KopyaKonum>* sonrakiListe = n + 1 < girdiler.size() ? &girdiler[n + 1].konumlar : nullptr;
        for (size_t i = 0; i < konumlar.size(); ++i) {
            // The prefetches only hint at coming memory accesses and change no result. The bounds
            // checks around them are still needed, because forming an element address beyond the
            // lists is not allowed.
            constexpr size_t ileri = 16;
            if (i + 2 * ileri < konumlar.size())
                __builtin_prefetch(&konumlar[i + 2 * ileri]);
            if (i + ileri < konumlar.size())
                __builtin_prefetch(konumlar[i + ileri].icerik.constData());
            else if (sonrakiListe && i + ileri - konumlar.size() < sonrakiListe->size())
                __builtin_prefetch((*sonrakiListe)[i + ileri - konumlar.size()].icerik.constData());
            const KopyaKonum& k = konumlar[i];
            uint32_t icerik = 0;
            // Both lookups draw from the same counter, so their numbers never clash: "3" seen
            // first gets 1, "1:2" then gets 2, and a later "3" gets 1 again.
            if (k.icerik.size() == 1 && k.icerik[0].unicode() < tekKarakter.size()) {
                uint32_t& no = tekKarakter[k.icerik[0].unicode()];
                if (no == 0)
                    no = sonraki++;
                icerik = no;
            } else if (!k.icerik.isEmpty()) {
                auto bulunan = icerikler.constFind(k.icerik);
                if (bulunan == icerikler.constEnd())
                    bulunan = icerikler.insert(k.icerik, sonraki++);
                icerik = bulunan.value();
            }
            *yaz++ = {int32_t(k.soru), icerik, k.dogru};
            enKucukSoru = std::min(enKucukSoru, k.soru);
            enBuyukSoru = std::max(enBuyukSoru, k.soru);
        }
    }
    // The cast to 32 bits above may have cut such numbers, so every question number is rewritten
    // here from the original positions. Questions 5, 9 and 5000000000 become 0, 1 and 2.
    if (enKucukSoru < INT32_MIN || enBuyukSoru > INT32_MAX) {
        // Far-off question numbers become their ranks, which keep equality and order.
        std::vector<int64_t> sorular;
        for (const KopyaGirdi& g : girdiler)
            for (const KopyaKonum& k : g.konumlar)
                sorular.push_back(k.soru);
        std::sort(sorular.begin(), sorular.end());
        sorular.erase(std::unique(sorular.begin(), sorular.end()), sorular.end());
        for (size_t n = 0; n < girdiler.size(); ++n) {
            KopyaKod* yaz = kodlar.hepsi.data() + kodlar.aralik[n].first;
            for (const KopyaKonum& k : girdiler[n].konumlar)
                (yaz++)->soru = int32_t(std::lower_bound(sorular.begin(), sorular.end(), k.soru) - sorular.begin());
        }
        // The bounds must describe the ranks now stored, since _hesapla sizes its renumbering
        // tables by them.
        enKucukSoru = 0;
        enBuyukSoru = int64_t(sorular.size()) - 1;
    }
    kodlar.enKucukSoru = enKucukSoru;
    // Both bounds started at 0, so the smallest is never above 0 and the largest never below it,
    // even without positions.
    kodlar.enBuyukSoru = enBuyukSoru;
    kodlar.enBuyukIcerik = sonraki - 1;
}

// Copies the details of both papers and asks for their total points. It is kept apart from the
// counting so that _hesapla does this only for pairs that pass.
void KopyaAnalizDataServis::_kisiler(const KopyaGirdi& a, const KopyaGirdi& b, KopyaData& k)
{
    k.birinciId = a.kagit->a;
    k.ikinciId = b.kagit->a;
    k.birinciSinif = a.kagit->e;
    k.birinciNumara = a.kagit->f;
    k.birinciAd = a.kagit->d;
    k.birinciPuan = a.kagit->getToplamPuan();
    k.ikinciSinif = b.kagit->e;
    k.ikinciNumara = b.kagit->f;
    k.ikinciAd = b.kagit->d;
    k.ikinciPuan = b.kagit->getToplamPuan();
}

// Compares one pair straight from the texts. The percentages stay 0 until the caller runs hesapla
// on the result.
KopyaData KopyaAnalizDataServis::_kiyasla(const KopyaGirdi& a, const KopyaGirdi& b)
{
    KopyaData k;
    _kisiler(a, b, k);
    _say(a, b, k);
    return k;
}

// Finds candidate pairs through the answers they share. An empty optional means the filter does
// not apply or would not pay, and the caller must compare every pair; an empty list means no pair
// can pass. A candidate may still fail the final test, but a passing pair is not left out. The
// numbers returned are places in uyeler, not input numbers.
std::optional<std::vector<std::pair<uint32_t, uint32_t>>>
KopyaAnalizDataServis::_adaylar(const KopyaKodlar& kodlar, const std::vector<size_t>& uyeler,
                                int esik)
{
    const size_t n = uyeler.size();
    if (n < filtreAyari.enAzKagit)
        return std::nullopt;
    // Totals depend only on the question lists: one total per pair of distinct lists.
    std::map<std::vector<int64_t>, uint32_t> imzaIndis;
    std::vector<const std::vector<int64_t>*> imzalar;
    std::vector<uint32_t> imza(n);
    for (size_t u = 0; u < n; ++u) {
        std::vector<int64_t> sorular;
        sorular.reserve(kodlar[uyeler[u]].size());
        // The question list alone serves as the map key; the pointers kept in imzalar stay valid
        // because std::map does not move its keys when it grows.
        for (const KopyaKod& k : kodlar[uyeler[u]])
            sorular.push_back(k.soru);
        auto [it, yeni] = imzaIndis.emplace(std::move(sorular), uint32_t(imzalar.size()));
        if (yeni)
            imzalar.push_back(&it->first);
        imza[u] = it->second;
    }
    std::vector<std::pair<uint32_t, uint32_t>> adaylar;
    // A share cannot exceed 100 percent, so no pair can pass.
    if (esik > 100)
        return adaylar;
    // Per list, the least passing count over the lists of the bucket: exact for a few lists (one
    // per booklet), else from the least common questions any two lists can have.
    const size_t m = imzalar.size();
    std::vector<int64_t> enAz(m, -1);
    if (m <= 256) {
        for (size_t x = 0; x < m; ++x)
            for (size_t y = 0; y < m; ++y) {
                // Taking the least count over all partner lists keeps the bound valid for any
                // partner. If a list needs 8 same wrong answers against one list and 5 against
                // another, 5 is used.
                const int64_t k = kopyaEnAzYanlis(int64_t(kopyaOrtakSoru(*imzalar[x], *imzalar[y])), esik);
                if (k >= 0 && (enAz[x] < 0 || k < enAz[x]))
                    enAz[x] = k;
            }
    } else {
        // For each question, the most repeats found in a single list. Their sum is the largest
        // size the union of two lists can reach.
        std::unordered_map<int64_t, int64_t> enCokTekrar;
        size_t enKisa = SIZE_MAX;
        for (const auto* l : imzalar) {
            enKisa = std::min(enKisa, l->size());
            for (size_t i = 0; i < l->size();) {
                size_t j = i;
                while (j < l->size() && (*l)[j] == (*l)[i])
                    ++j;
                int64_t& t = enCokTekrar[(*l)[i]];
                t = std::max(t, int64_t(j - i));
                i = j;
            }
        }
        int64_t birlesim = 0;
        for (const auto& [soru, tekrar] : enCokTekrar)
            birlesim += tekrar;
        for (size_t x = 0; x < m; ++x) {
            // Two lists share at least the sum of their sizes less the union. With 40 questions
            // here, a shortest list of 30 and a union of 50, at least 20 are common, and a
            // threshold of 40 then needs 8. The least passing count does not fall as the total
            // grows, so this bound is not too high.
            const int64_t enAzOrtak = std::max<int64_t>(0, int64_t(imzalar[x]->size() + enKisa) - birlesim);
            enAz[x] = std::max<int64_t>(1, kopyaEnAzYanlis(enAzOrtak, esik));
        }
    }

    // Tokens: the i-th position of a question with its content, kept when some holder has it wrong.
    std::unordered_map<uint64_t, uint32_t> tokenIndis;
    struct Jeton {
        uint32_t adet = 0;
        bool yanlisVar = false;
    };
    std::vector<Jeton> jetonlar;
    std::vector<std::vector<uint32_t>> kagitJetonlari(n);
    for (size_t u = 0; u < n; ++u) {
        const auto& konumlar = kodlar[uyeler[u]];
        for (size_t i = 0; i < konumlar.size(); ++i) {
            const KopyaKod& k = konumlar[i];
            if (k.icerik == 0)
                continue;
            // The count of earlier entries with the same question tells repeats apart. The merge
            // pairs repeats in the same order, so two papers share a token exactly where a
            // compared position has equal contents.
            uint32_t tekrar = 0;
            for (size_t j = i; j > 0 && konumlar[j - 1].soru == k.soru; --j)
                ++tekrar;
            const uint32_t icerik = k.icerik;
            // The key packs the question into the upper 32 bits, the repeat into 8 and the content
            // into 24. Values that do not fit would run into each other, so the filter gives up.
            if (tekrar > 0xff || icerik > 0xffffff || k.soru < 0)
                return std::nullopt;
            const uint64_t anahtar = (uint64_t(k.soru) << 32) | (uint64_t(tekrar) << 24) | icerik;
            auto [it, yeni] = tokenIndis.emplace(anahtar, uint32_t(jetonlar.size()));
            if (yeni)
                jetonlar.emplace_back();
            Jeton& j = jetonlar[it->second];
            ++j.adet;
            // One wrong holder is enough: the pair counts equal contents as the same wrong answer
            // unless both sides are right.
            j.yanlisVar = j.yanlisVar || !k.dogru;
            kagitJetonlari[u].push_back(it->second);
        }
    }
    // Token ranks must fit into 21 bits, because up to three of them are packed into one 64-bit
    // key below.
    if (jetonlar.size() >= (1u << 21))
        return std::nullopt;
    // Rare tokens first; ties by token number.
    std::vector<uint32_t> sira(jetonlar.size());
    for (uint32_t t = 0; t < sira.size(); ++t)
        sira[t] = t;
    // Rare tokens are held by few papers, so subsets built from them collect few pairs. The tie
    // rule gives a strict order that all papers share, which the prefix argument needs.
    std::sort(sira.begin(), sira.end(), [&](uint32_t a, uint32_t b) {
        return jetonlar[a].adet != jetonlar[b].adet ? jetonlar[a].adet < jetonlar[b].adet : a < b;
    });
    std::vector<uint32_t> derece(jetonlar.size());
    for (uint32_t i = 0; i < sira.size(); ++i)
        derece[sira[i]] = i;

    int64_t kEnAz = -1;
    for (size_t u = 0; u < n; ++u) {
        const int64_t k = enAz[imza[u]];
        if (k >= 0 && (kEnAz < 0 || k < kEnAz))
            kEnAz = k;
    }
    // No list in the bucket can reach the threshold with any other, for example when no two have a
    // question in common.
    if (kEnAz < 0)
        return adaylar;
    // At 0, pairs that share no token would pass as well, and a search by shared tokens cannot
    // find them.
    if (kEnAz == 0)
        return std::nullopt;
    const int enCokR = n < filtreAyari.tekJetonAlti ? 1 : std::clamp(filtreAyari.r, 1, 3);
    // The subset size may not exceed the smallest needed count, since a passing pair is sure to
    // share only that many tokens.
    const size_t r = size_t(std::clamp<int64_t>(kEnAz, 1, enCokR));

    // Papers sharing k tokens share the r rarest of them within each one's first |tokens| - k + r.
    // When the subsets or the candidates would outnumber the pairs, comparing every pair is cheaper.
    const double ciftSayisi = double(n) * double(n - 1) / 2.0;
    std::vector<std::vector<uint32_t>> onekler(n);
    double altKumeSayisi = 0;
    for (size_t u = 0; u < n; ++u) {
        const int64_t k = enAz[imza[u]];
        std::vector<uint32_t>& liste = onekler[u];
        // Tokens that every holder has right cannot add to a same wrong count, so leaving them out
        // loses no pair.
        for (uint32_t t : kagitJetonlari[u])
            if (jetonlar[t].yanlisVar)
                liste.push_back(derece[t]);
        // A paper with fewer usable tokens than it needs to share cannot be in a passing pair. Its
        // prefix is emptied and it adds no subsets.
        if (k < 0 || int64_t(liste.size()) < k) {
            liste.clear();
            continue;
        }
        std::sort(liste.begin(), liste.end());
        // With 20 tokens, 8 needed and subsets of 2, the first 14 stay: at most 6 tokens follow,
        // so at least 2 of the 8 shared ones lie within the prefix. As r is at most k, the list
        // does not grow.
        liste.resize(liste.size() - size_t(k) + r);
        const double p = double(liste.size());
        // The number of subsets of r tokens out of p: 14 tokens give 14 singles, 91 pairs or 364
        // triples.
        altKumeSayisi += r == 1 ? p : r == 2 ? p * (p - 1) / 2 : p * (p - 1) * (p - 2) / 6;
    }
    if (altKumeSayisi > ciftSayisi * filtreAyari.altKumeOrani)
        return std::nullopt;
    // Maps each subset of token ranks to the papers that have it in their prefix. Two papers under
    // the same key become a candidate pair.
    std::unordered_map<uint64_t, std::vector<uint32_t>> kume;
    kume.reserve(size_t(altKumeSayisi));
    for (size_t u = 0; u < n; ++u) {
        const std::vector<uint32_t>& liste = onekler[u];
        const size_t onek = liste.size();
        for (size_t a = 0; a < onek; ++a) {
            if (r == 1) {
                kume[liste[a]].push_back(uint32_t(u));
                continue;
            }
            for (size_t b = a + 1; b < onek; ++b) {
                if (r == 2) {
                    // The ranks are sorted and b is greater than a, so a subset gives the same key
                    // in every paper.
                    kume[(uint64_t(liste[a]) << 21) | liste[b]].push_back(uint32_t(u));
                    continue;
                }
                for (size_t c = b + 1; c < onek; ++c)
                    kume[(uint64_t(liste[a]) << 42) | (uint64_t(liste[b]) << 21) | liste[c]].push_back(uint32_t(u));
            }
        }
    }
    for (const auto& [anahtar, kagitlar] : kume) {
        for (size_t a = 0; a < kagitlar.size(); ++a)
            for (size_t b = a + 1; b < kagitlar.size(); ++b)
                adaylar.emplace_back(kagitlar[a], kagitlar[b]);
        // Checked after each subset, with repeated pairs still counted, so that a common subset
        // cannot make the list grow far beyond the limit unnoticed.
        if (double(adaylar.size()) > ciftSayisi * filtreAyari.adayOrani)
            return std::nullopt;
    }
    // A pair that shares several subsets was added several times. Sorting brings the repeats
    // together for removal and also restores the order of the full walk.
    std::sort(adaylar.begin(), adaylar.end());
    adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
    return adaylar;
}

// Counts the same wrong answers of every pair in a small bucket with byte comparisons and returns
// the pairs that reach their least passing count. An empty optional means the bucket does not fit
// the byte layout, and _hesapla then tries _adaylar. The numbers returned are places in uyeler, in
// the order of the full walk.
std::optional<std::vector<std::pair<uint32_t, uint32_t>>>
KopyaAnalizDataServis::_sayimla(const KopyaKodlar& kodlar, const std::vector<size_t>& uyeler,
                                int esik, KopyaSayimAlani& alan)
{
    const size_t n = uyeler.size();
    // Within one question at most n contents meet, so their numbers in the bucket fit a byte.
    if (n > filtreAyari.sayimEnCok || n > 254)
        return std::nullopt;
    // With at most 255 content numbers, blank included, the highest is 254. They can be used as
    // bytes directly and 0xff stays free as the mark for no wrong answer.
    const bool dogrudan = alan.icerikSayisi <= filtreAyari.sayimIcerikEnCok + 1 && alan.icerikSayisi <= 255;
    // Renumbering contents per question needs the tables that _hesapla sets up together with
    // enBuyukSoru.
    if (!dogrudan && alan.enBuyukSoru < 0)
        return std::nullopt;
    // The distinct question lists of the bucket (one per booklet as a rule), each list's number.
    std::vector<uint32_t>& imza = alan.imzalar;
    imza.assign(n, 0);
    std::array<size_t, 16> ornekler{};
    size_t m = 0;
    for (size_t u = 0; u < n; ++u) {
        const std::span<const KopyaKod> l = kodlar[uyeler[u]];
        // A column holds one byte per paper and question, so a list that repeats a question cannot
        // be laid out.
        for (size_t i = 1; i < l.size(); ++i)
            if (l[i].soru == l[i - 1].soru)
                return std::nullopt;
        size_t x = 0;
        for (; x < m; ++x) {
            const std::span<const KopyaKod> o = kodlar[uyeler[ornekler[x]]];
            // Only the question numbers are compared, so papers with different answers to the same
            // questions share one list.
            if (o.size() == l.size() &&
                std::equal(o.begin(), o.end(), l.begin(), [](const KopyaKod& a, const KopyaKod& b) { return a.soru == b.soru; }))
                break;
        }
        if (x == m) {
            // At most 16 lists are told apart, which also keeps the 16 by 16 table of least counts
            // within its 256 entries.
            if (m == ornekler.size())
                return std::nullopt;
            ornekler[m++] = u;
        }
        imza[u] = uint32_t(x);
    }
    // One byte column per question of the bucket, in 16-column blocks; a count per lane of a block
    // stays below 256 with fewer than 256 blocks.
    std::vector<int64_t>& sorular = alan.sorular;
    sorular.clear();
    for (size_t x = 0; x < m; ++x)
        for (const KopyaKod& k : kodlar[uyeler[ornekler[x]]])
            sorular.push_back(k.soru);
    std::sort(sorular.begin(), sorular.end());
    sorular.erase(std::unique(sorular.begin(), sorular.end()), sorular.end());
    // Rounded up to whole blocks: 40 questions take 3 blocks, or 48 columns. The 8 spare columns
    // keep 0 and 0xff in every row and so never match.
    const size_t bloklar = (sorular.size() + 15) / 16;
    if (bloklar > 255)
        return std::nullopt;
    const size_t genislik = bloklar * 16;
    std::array<size_t, 17> sutunBasi{};
    alan.sutunlar.clear();
    for (size_t x = 0; x < m; ++x) {
        // The columns of all lists lie one after another; list x takes the entries from
        // sutunBasi[x] up to sutunBasi[x + 1], which is why one more bound is stored after the
        // last list.
        sutunBasi[x] = alan.sutunlar.size();
        for (const KopyaKod& k : kodlar[uyeler[ornekler[x]]])
            alan.sutunlar.push_back(
                uint32_t(std::lower_bound(sorular.begin(), sorular.end(), k.soru) - sorular.begin()));
    }
    sutunBasi[m] = alan.sutunlar.size();

    // The least passing count of every two lists, by the pair's own test on their common questions.
    std::array<int64_t, 256> enAz{};
    for (size_t x = 0; x < m; ++x)
        for (size_t y = 0; y < m; ++y) {
            size_t ortak = 0;
            for (size_t i = sutunBasi[x], j = sutunBasi[y]; i < sutunBasi[x + 1] && j < sutunBasi[y + 1];) {
                const uint32_t p = alan.sutunlar[i], q = alan.sutunlar[j];
                // The smaller column moves on, and both do on a match, so the loop counts common
                // columns without branching on the comparison.
                ortak += p == q;
                i += p <= q;
                j += q <= p;
            }
            // The row is list x and the column list y. A value of -1 marks two lists whose papers
            // cannot pass together, also when they have no question in common.
            enAz[x * m + y] = kopyaEnAzYanlis(int64_t(ortak), esik);
        }

    // Each paper's row holds its content bytes, and a second one the bytes of its wrong answers
    // with 0xff for right, blank and absent ones (never a content byte). Same wrong = a column
    // where one paper's wrong byte equals the other's content byte.
    if (!dogrudan && ++alan.damga == 0) {
        // An entry of the table counts only if its stamp equals the current one, so a new bucket
        // needs no clearing. When the stamp wraps to 0, old stamps could look current, so they are
        // all cleared and counting restarts at 1.
        std::fill(alan.damgalar.begin(), alan.damgalar.end(), 0);
        alan.damga = 1;
    }
    if (!dogrudan)
        alan.sonYereller.assign(sorular.size(), 0);
    // Columns a paper has no question for keep 0 as content and 0xff as wrong byte. Those two
    // values never equal each other, so an absent question cannot count.
    alan.icerikler.assign(n * genislik, 0);
    alan.yanlislar.assign(n * genislik, 0xff);
    for (size_t u = 0; u < n; ++u) {
        const std::span<const KopyaKod> l = kodlar[uyeler[u]];
        const uint32_t* sutun = alan.sutunlar.data() + sutunBasi[imza[u]];
        uint8_t* icerik = alan.icerikler.data() + u * genislik;
        uint8_t* yanlis = alan.yanlislar.data() + u * genislik;
        // Without branches on the answers: blank gives 0 and 0xff, a right answer 0xff as wrong byte.
        if (dogrudan) {
            // The content number is the same in every paper, so it can serve as the byte
            // unchanged.
            for (size_t i = 0; i < l.size(); ++i) {
                const uint8_t bayt = uint8_t(l[i].icerik);
                icerik[sutun[i]] = bayt;
                yanlis[sutun[i]] = bayt == 0 || l[i].dogru ? uint8_t(0xff) : bayt;
            }
            continue;
        }
        for (size_t i = 0; i < l.size(); ++i) {
            const KopyaKod& k = l[i];
            if (k.icerik == 0)
                continue;
            // One cell per question and content: with 300 content numbers, question 3 and content
            // 7 use cell 907. The first paper that brings this content to the question gives it
            // the next free byte, and later papers read the same one.
            const size_t yer = size_t(k.soru) * alan.icerikSayisi + k.icerik;
            if (alan.damgalar[yer] != alan.damga) {
                alan.damgalar[yer] = alan.damga;
                alan.yereller[yer] = ++alan.sonYereller[sutun[i]];
            }
            const uint8_t bayt = alan.yereller[yer];
            icerik[sutun[i]] = bayt;
            if (!k.dogru)
                yanlis[sutun[i]] = bayt;
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>> gecenler;
    // Takes the block count as a type so that the loop over blocks has a fixed length known at
    // compile time.
    auto say = [&](auto blokSayisi) {
        // B blocks kept in registers for one paper against every later one; B = 0: any count.
        constexpr size_t B = decltype(blokSayisi)::value;
        for (size_t u = 0; u < n; ++u) {
            const uint8_t* au = alan.icerikler.data() + u * genislik;
            const uint8_t* wu = alan.yanlislar.data() + u * genislik;
            // The row of least counts for this paper's question list; the list of the other paper
            // selects the entry.
            const int64_t* satir = enAz.data() + imza[u] * m;
#if defined(__SSE2__)
            // Plain arrays: a template argument would drop the vector type's attributes.
            __m128i x[B == 0 ? 1 : B], wx[B == 0 ? 1 : B];
            // The blocks of paper u are loaded once and reused for every later paper. With B at 0
            // this loop does nothing and the blocks are loaded during each comparison.
            for (size_t b = 0; b < B; ++b) {
                x[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(au + 16 * b));
                wx[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wu + 16 * b));
            }
#endif
            for (size_t v = u + 1; v < n; ++v) {
                const int64_t k = satir[imza[v]];
                // These two lists cannot pass at any count, so the bytes need not be compared.
                if (k < 0)
                    continue;
                const uint8_t* av = alan.icerikler.data() + v * genislik;
                const uint8_t* wv = alan.yanlislar.data() + v * genislik;
                int64_t ayni = 0;
#if defined(__SSE2__)
                __m128i toplam = _mm_setzero_si128();
                auto blok = [&](const __m128i& xb, const __m128i& wxb, size_t b) {
                    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(av + b));
                    const __m128i wy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wv + b));
                    // A match sets the byte to 0xff, which is -1, so subtracting it adds 1. The
                    // two directions are joined first, so a column where both papers have the same
                    // wrong answer still counts once.
                    toplam = _mm_sub_epi8(toplam, _mm_or_si128(_mm_cmpeq_epi8(wxb, y), _mm_cmpeq_epi8(wy, xb)));
                };
                if constexpr (B > 0) {
                    for (size_t b = 0; b < B; ++b)
                        blok(x[b], wx[b], 16 * b);
                } else {
                    for (size_t b = 0; b < genislik; b += 16)
                        blok(_mm_loadu_si128(reinterpret_cast<const __m128i*>(au + b)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(wu + b)), b);
                }
                // Adds the 16 byte counters into one sum per half. A half is at most 8 times 255,
                // or 2040, so reading 16 bits of the upper one is enough.
                const __m128i s = _mm_sad_epu8(toplam, _mm_setzero_si128());
                ayni = _mm_cvtsi128_si32(s) + _mm_extract_epi16(s, 4);
#else
                // The same count byte by byte, with the two directions joined so that a column
                // adds at most 1.
                for (size_t b = 0; b < genislik; ++b)
                    ayni += (wu[b] == av[b]) | (wv[b] == au[b]);
#endif
                // The least count comes from the pair's own test on the same number of common
                // questions, so reaching it means passing the threshold.
                if (ayni >= k)
                    gecenler.emplace_back(uint32_t(u), uint32_t(v));
            }
        }
    };
    // Up to 64 questions use a version with a fixed block count; larger or empty layouts take the
    // general loop.
    switch (bloklar) {
    case 1:
        say(std::integral_constant<size_t, 1>());
        break;
    case 2:
        say(std::integral_constant<size_t, 2>());
        break;
    case 3:
        say(std::integral_constant<size_t, 3>());
        break;
    case 4:
        say(std::integral_constant<size_t, 4>());
        break;
    default:
        say(std::integral_constant<size_t, 0>());
    }
    return gecenler;
}

// Always numbers the contents anew, so it is the call to use when the inputs have changed.
std::vector<DersData>& KopyaAnalizDataServis::hesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan,
                                                      bool isSinifaGore, int esik, const QString& siralamaTuru)
{
    return _hesapla(girdiler, isArtan, isSinifaGore, esik, siralamaTuru, true);
}

// Reuses the numbers of the last calculation. Only the count of inputs is compared, so the caller
// must pass the same inputs as before; getData makes sure of that through its signature.
std::vector<DersData>& KopyaAnalizDataServis::yenidenHesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan,
                                                             bool isSinifaGore, int esik, const QString& siralamaTuru)
{
    return _hesapla(girdiler, isArtan, isSinifaGore, esik, siralamaTuru, _kodlar.size() != girdiler.size());
}

std::vector<DersData>& KopyaAnalizDataServis::_hesapla(const std::vector<KopyaGirdi>& girdiler, bool isArtan,
                                                       bool isSinifaGore, int esik, const QString& siralamaTuru,
                                                       bool numarala)
{
    // The result lives in this member and is returned by reference, so each calculation replaces
    // what an earlier caller received.
    dersler.clear();
    // Courses and groups in order of first appearance; each input's bucket is its group.
    // Class names are numbered once per paper (an absent name is 0); per course, the group of
    // each number: the group getSinifData would find.
    std::unordered_map<int64_t, size_t> dersIndis;
    std::vector<std::pair<size_t, size_t>> kova(girdiler.size());
    QHash<QString, int> sinifNolari;
    std::vector<std::vector<int>> sinifIndisleri;
    const KagitEntity* oncekiKagit = nullptr;
    int sinifNo = 0;
    for (size_t n = 0; n < girdiler.size(); ++n) {
        // Papers lie apart, their class texts too: asked for ahead.
        if (n + 16 < girdiler.size() && girdiler[n + 16].kagit)
            __builtin_prefetch(&girdiler[n + 16].kagit->e);
        if (isSinifaGore && n + 8 < girdiler.size() && girdiler[n + 8].kagit && girdiler[n + 8].kagit->e)
            __builtin_prefetch(girdiler[n + 8].kagit->e->constData());
        const KopyaGirdi& g = girdiler[n];
        // The index is taken before _getDers appends the course. As dersler was just emptied, the
        // new course lands exactly at that index.
        auto [it, yeni] = dersIndis.emplace(g.dersId, dersler.size());
        if (yeni) {
            _getDers(g.dersId);
            sinifIndisleri.emplace_back();
        }
        // Inputs of one paper usually follow each other, so the class name is looked up only when
        // the paper changes.
        if (g.kagit != oncekiKagit) {
            oncekiKagit = g.kagit;
            sinifNo = 0;
            if (isSinifaGore && g.kagit->e) {
                auto no = sinifNolari.constFind(*g.kagit->e);
                if (no == sinifNolari.constEnd())
                    no = sinifNolari.insert(*g.kagit->e, int(sinifNolari.size()) + 1);
                sinifNo = no.value();
            }
        }
        DersData& ders = dersler[it->second];
        std::vector<int>& indisler = sinifIndisleri[it->second];
        // The entry for a class number is the index of its group in this course, or -1 before the
        // first paper of that class. Without grouping the number stays 0, so each course has a
        // single group.
        if (indisler.size() <= size_t(sinifNo))
            indisler.resize(size_t(sinifNo) + 1, -1);
        if (indisler[size_t(sinifNo)] < 0) {
            indisler[size_t(sinifNo)] = int(ders.siniflar.size());
            ders.siniflar.emplace_back(isSinifaGore ? g.kagit->e : std::nullopt);
        }
        kova[n] = {it->second, size_t(indisler[size_t(sinifNo)])};
    }
    // The map orders the buckets by course and then group, while the inputs inside a bucket keep
    // their original order.
    std::map<std::pair<size_t, size_t>, std::vector<size_t>> kovalar;
    for (size_t n = 0; n < girdiler.size(); ++n)
        kovalar[kova[n]].push_back(n);
    std::vector<size_t> sira;
    sira.reserve(girdiler.size());
    for (const auto& [yer, uyeler] : kovalar)
        sira.insert(sira.end(), uyeler.begin(), uyeler.end());
    // Numbering in bucket order puts the runs of papers that will be compared next to each other.
    // When old numbers are reused under another grouping only this closeness is lost, because
    // aralik still finds each run.
    if (numarala)
        _kodla(girdiler, &sira, _kodlar);
    const KopyaKodlar& kodlar = _kodlar;
    // The direct count's content numbers; the table that renumbers them per question only for
    // near question numbers.
    KopyaSayimAlani alan;
    if (esik > 0) {
        alan.icerikSayisi = kodlar.enBuyukIcerik + 1;
        // Questions up to 199 and contents up to 999 need 200 times 1000 cells, well below the
        // limit of 4194304. Larger tables are not built, and such buckets go to the token filter.
        const uint64_t boyut = (uint64_t(kodlar.enBuyukSoru) + 1) * (uint64_t(kodlar.enBuyukIcerik) + 1);
        if (kodlar.enKucukSoru >= 0 && kodlar.enBuyukSoru < (int64_t(1) << 20) && boyut <= (uint64_t(1) << 22) &&
            (alan.icerikSayisi > filtreAyari.sayimIcerikEnCok + 1 || alan.icerikSayisi > 255)) {
            alan.enBuyukSoru = kodlar.enBuyukSoru;
            alan.damgalar.assign(size_t(boyut), 0);
            alan.yereller.assign(size_t(boyut), 0);
        }
    }
    for (const auto& [yer, uyeler] : kovalar) {
        SinifData& sinif = dersler[yer.first].siniflar[yer.second];
        // Holds the pairs already kept in this bucket. Two papers can meet more than once here if
        // one of them has several results for the course.
        std::unordered_set<std::pair<int64_t, int64_t>, KopyaCiftHash> tutulan;
        auto dene = [&](size_t u, size_t v) {
            const KopyaGirdi& a = girdiler[uyeler[u]];
            const KopyaGirdi& b = girdiler[uyeler[v]];
            // Two results of the same paper, or of two papers with the same id, are not a pair.
            if (a.kagit == b.kagit || a.kagit->a == b.kagit->a)
                return;
            // The smaller id comes first, so a pair met in the other direction finds the same
            // entry.
            const std::pair cift{std::min(a.kagit->a, b.kagit->a), std::max(a.kagit->a, b.kagit->a)};
            if (tutulan.count(cift))
                return;
            // Counted first; the pair's names and points only for a kept pair.
            KopyaData k;
            _say(kodlar[uyeler[u]], kodlar[uyeler[v]], k);
            k.hesapla();
            // Every route ends in this test, so the filters only save work. A threshold of 0 keeps
            // all pairs, even those without a common question.
            if (k.yanlisYuzde >= double(esik)) {
                _kisiler(a, b, k);
                tutulan.insert(cift);
                sinif.kopyalar.push_back(std::move(k));
            }
        };
        // Above threshold 0 only the candidates of the token filter can pass; they come in the
        // walk's order, so the kept pairs keep discovery order.
        auto adaylar = esik > 0 ? _sayimla(kodlar, uyeler, esik, alan) : std::nullopt;
        // The token filter is tried only after the direct count has declined. If it declines too,
        // or the threshold is not above 0, every pair is compared.
        if (!adaylar && esik > 0)
            adaylar = _adaylar(kodlar, uyeler, esik);
        if (adaylar) {
            for (const auto& [u, v] : *adaylar)
                dene(u, v);
        } else {
            for (size_t u = 0; u < uyeler.size(); ++u)
                for (size_t v = u + 1; v < uyeler.size(); ++v)
                    dene(u, v);
        }
    }
    // A course in which no pair was kept leaves the result; in the others only the groups with
    // pairs remain.
    std::erase_if(dersler, [](DersData& d) {
        const bool bos = d.isBos();
        d.boslariKaldir();
        return bos;
    });
    _sirala(dersler, isArtan, siralamaTuru);
    return dersler;
}

// The pointer leads to the member list, which the next call empties and fills again. The sort key
// is taken by value, so the coroutine frame owns its text.
QCoro::Task<std::vector<DersData>*> KopyaAnalizDataServis::getData(bool isArtan, bool isSinifaGore, int esik,
                                                                  QString siralamaTuru)
{
    // Runs on the first call only and must come before the signature and the inputs, which read
    // the results of the papers. The courses that _getDers collects here are dropped again when
    // the calculation starts.
    if (isIlk) {
        isIlk = false;
        if (kagitServis && kagitServis->cevapServis) {
            const CevapServis& c = *kagitServis->cevapServis;
            for (const KagitPtr& kagit : kagitServis->kagitlar) {
                if (!kagit)
                    continue;
                for (SonucEntity& sonuc : kagit->sonuclar) {
                    const DersData& ders = _getDers(sonuc.e);
                    const OptikFormAlanEntity* alan = c.optikForm.getAlanFromDersUid(sonuc.e);
                    sonuc.cevaplariListeyeDonustur(int(ders.soruSayisi), alan && alan->s == 1, int(ders.ilkSoruNo));
                }
            }
        }
    }
    // The positions depend only on the working set's papers, answers, key and form: numbered once
    // and kept while these stay the same, so a changed threshold or grouping only counts again.
    std::vector<const void*> imza = _calismaImzasi();
    // An empty input list also leads here, so having no inputs is never treated as a kept state. A
    // new signature must be stored together with new inputs, or later calls would reuse positions
    // of another working set.
    if (imza != _imza || _girdiler.empty()) {
        _imza = std::move(imza);
        _girdiler = girdileriOlustur();
        co_return &hesapla(_girdiler, isArtan, isSinifaGore, esik, siralamaTuru);
    }
    co_return &yenidenHesapla(_girdiler, isArtan, isSinifaGore, esik, siralamaTuru);
}

// Lists addresses, sizes and a few numbers in a fixed order, without reading any text, so
// comparing two signatures stays cheap. Replacing a paper or a key, or changing the length of an
// answer list, gives a different signature. Without the services it is empty.
std::vector<const void*> KopyaAnalizDataServis::_calismaImzasi() const
{
    std::vector<const void*> l;
    if (!kagitServis || !kagitServis->cevapServis)
        return l;
    const CevapServis& c = *kagitServis->cevapServis;
    // Numbers are stored as pointer values so that one vector can hold both kinds; they are only
    // compared and never followed.
    auto ekle = [&l](auto x) {
        if constexpr (std::is_pointer_v<decltype(x)>)
            l.push_back(x);
        else
            l.push_back(reinterpret_cast<const void*>(uintptr_t(x)));
    };
    ekle(&c);
    ekle(c.cevapAnahtarlari.data());
    ekle(c.cevapAnahtarlari.size());
    for (const auto& a : c.cevapAnahtarlari)
        ekle(a.get());
    ekle(c.optikForm.alanlar.data());
    ekle(c.optikForm.alanlar.size());
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        // Added before the null check, so an empty place among the papers is part of the signature
        // too.
        ekle(kagit.get());
        if (!kagit)
            continue;
        ekle(kagit->g);
        ekle(kagit->sonuclar.size());
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            ekle(sonuc.e);
            ekle(sonuc.yanitlar.data());
            ekle(sonuc.yanitlar.size());
        }
    }
    return l;
}

void KopyaAnalizDataServis::_sirala(std::vector<DersData>& liste, bool isArtan, const QString& siralamaTuru)
{
    // Courses without a name sort as if it were empty. The same direction then applies to the
    // groups and pairs inside each course.
    ListeExtension::sirala(
        liste,
        [](const DersData& a, const DersData& b) { return a.ad.value_or(QString()).compare(b.ad.value_or(QString())); },
        isArtan);
    for (DersData& d : liste)
        d.sirala(isArtan, siralamaTuru);
}

}
