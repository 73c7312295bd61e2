#include "arayuz/core/yon_helper.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
constexpr char16_t kLri = 0x2066;
constexpr char16_t kRli = 0x2067;
constexpr char16_t kPdi = 0x2069;
constexpr char32_t kLrm = 0x200E;

QChar::Direction yon(char32_t c) { return QChar::direction(c); }

bool sagdanSola(QChar::Direction d)
{
    return d == QChar::DirR || d == QChar::DirAL;
}

bool yonDenetimi(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// Letters and digits that start and end a left-to-right run; a percent or currency sign sticks to
// its number.
bool cekirdek(QChar::Direction d)
{
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN || d == QChar::DirET;
}

bool rakam(QChar::Direction d) { return d == QChar::DirEN || d == QChar::DirAN; }

bool paragrafSonu(QChar::Direction d) { return d == QChar::DirB; }

bool acilis(char32_t c) { return QChar::category(c) == QChar::Punctuation_Open && QChar::hasMirrored(c); }
bool kapanis(char32_t c) { return QChar::category(c) == QChar::Punctuation_Close && QChar::hasMirrored(c); }

// The last letter or digit of k[i, sinir); k[i] starts the run (a letter, a digit or a sign before one).
size_t sonCekirdekOncesi(const std::u32string& k, size_t i, size_t sinir)
{
    size_t son = i;
    for (size_t j = i; j < sinir; ++j)
        if (cekirdek(yon(k[j])))
            son = j;
    return son;
}

// Where the left-to-right run that starts at i and may reach k[son - 1] ends (inclusive). A bracket
// must not be split from its partner by the isolate's edge, or the two are drawn apart and facing
// the wrong way: a pair within the run stays inside it whole; a closing bracket whose opening one
// stands before the run ends the run, and an opening one without its partner in the run is left
// outside, so that both pair up in the right-to-left text around it.
size_t kosuSonu(const std::u32string& k, size_t i, size_t son)
{
    std::vector<size_t> acik;
    std::vector<std::pair<size_t, size_t>> ciftler;
    size_t sinir = son;
    for (size_t j = i; j < son; ++j) {
        if (acilis(k[j])) {
            acik.push_back(j);
        } else if (kapanis(k[j])) {
            if (acik.empty() || QChar::mirroredChar(k[acik.back()]) != k[j]) {
                sinir = j;
                break;
            }
            ciftler.emplace_back(acik.back(), j);
            acik.pop_back();
        }
    }
    size_t bitis = sonCekirdekOncesi(k, i, sinir);
    for (bool degisti = true; degisti;) {
        degisti = false;
        for (size_t p : acik)
            if (p <= bitis) {
                bitis = sonCekirdekOncesi(k, i, p);
                degisti = true;
            }
        for (const auto& [p, q] : ciftler)
            if (p <= bitis && q > bitis) {
                bitis = q;
                degisti = true;
            }
    }
    return bitis;
}

// A number in brackets right before right-to-left words names them ("9-B (203) سارة": the
// student's number beside the name): the run from i ends before it, and the number is laid out
// with the words after it.
size_t numaraOncesi(const std::u32string& k, size_t i, size_t son)
{
    if (son >= k.size() || !sagdanSola(yon(k[son])))
        return son;
    size_t j = son;
    while (j > i && yon(k[j - 1]) == QChar::DirWS)
        --j;
    if (j == son || j <= i || k[j - 1] != U')')
        return son;
    --j;
    const size_t rakamSonu = j;
    while (j > i && rakam(yon(k[j - 1])))
        --j;
    if (j == rakamSonu || j <= i || k[j - 1] != U'(')
        return son;
    --j;
    const size_t ac = j;
    while (j > i && yon(k[j - 1]) == QChar::DirWS)
        --j;
    return j < ac && j > i ? j : son;
}

// A name of Latin and right-to-left words after a number in brackets ("9-A (١٠٢) Leyla حسن"): its
// words from the first Latin letter after the bracket to the text's end or the next opening bracket,
// as [bas, son). Left alone, its Latin words would join the run before and its other words be drawn
// apart from them; it is laid out as one right-to-left unit beside its number. None when absent.
std::optional<std::pair<size_t, size_t>> karisikAd(const std::u32string& k)
{
    const size_t n = k.size();
    for (size_t i = 0; i < n; ++i) {
        if (k[i] != U'(')
            continue;
        size_t j = i + 1;
        while (j < n && rakam(yon(k[j])))
            ++j;
        if (j == i + 1 || j >= n || k[j] != U')')
            continue;
        size_t bas = j + 1;
        while (bas < n && yon(k[bas]) == QChar::DirWS)
            ++bas;
        if (bas == j + 1 || bas >= n || yon(k[bas]) != QChar::DirL)
            continue;
        size_t son = bas;
        bool rtlVar = false;
        while (son < n && k[son] != U'(' && !paragrafSonu(yon(k[son]))) {
            rtlVar = rtlVar || sagdanSola(yon(k[son]));
            ++son;
        }
        while (son > bas && yon(k[son - 1]) == QChar::DirWS)
            --son;
        if (rtlVar)
            return std::make_pair(bas, son);
    }
    return std::nullopt;
}
}

QString YonHelper::sagdanSolaCizim(const QString& metin)
{
    if (metin.isEmpty())
        return metin;
    const std::u32string k = metin.toStdU32String();
    bool rtlVar = false;
    bool guclu = false;
    for (char32_t c : k) {
        if (yonDenetimi(c))
            return metin;
        const QChar::Direction d = yon(c);
        if (sagdanSola(d))
            rtlVar = true;
        else if (d == QChar::DirL || rakam(d))
            guclu = true;
    }
    if (!guclu)
        return metin;
    if (!rtlVar) {
        QString s;
        s.reserve(metin.size() + 2);
        s += QChar(kLri);
        s += metin;
        s += QChar(kPdi);
        return s;
    }

    QString sonuc;
    sonuc.reserve(metin.size() + 8);
    const size_t n = k.size();
    size_t i = 0;
    auto ekle = [&sonuc](char32_t c) { sonuc += QString::fromUcs4(&c, 1); };
    const std::optional<std::pair<size_t, size_t>> ad = karisikAd(k);
    while (i < n) {
        if (ad && i == ad->first) {
            sonuc += QChar(kRli);
            for (size_t j = ad->first; j < ad->second; ++j)
                ekle(k[j]);
            sonuc += QChar(kPdi);
            i = ad->second;
            continue;
        }
        const QChar::Direction d = yon(k[i]);
        // A sign belongs to the number right after it, unless it follows a letter or digit.
        const bool isaret = (k[i] == U'-' || k[i] == U'+' || k[i] == U'\u2212') && i + 1 < n && rakam(yon(k[i + 1]))
                            && (i == 0 || !cekirdek(yon(k[i - 1])));
        if (!isaret && !cekirdek(d)) {
            ekle(k[i++]);
            continue;
        }
        // The run goes on to the next right-to-left letter or line end, then back to its last letter
        // or digit, its brackets whole.
        size_t son = i + 1;
        while (son < n && !sagdanSola(yon(k[son])) && !paragrafSonu(yon(k[son])))
            ++son;
        if (ad && i < ad->first && son > ad->first) {
            // The number stands with the name: the run ends before its bracket, or at the name.
            size_t ac = ad->first;
            while (ac > i && k[ac - 1] != U'(')
                --ac;
            son = ac > i + 1 ? ac - 1 : ad->first;
        }
        son = numaraOncesi(k, i, son);
        const size_t sonCekirdek = kosuSonu(k, i, son);
        bool harfVeyaRakam = false;
        for (size_t j = i; j <= sonCekirdek; ++j) {
            const QChar::Direction e = yon(k[j]);
            if (e == QChar::DirL || rakam(e)) {
                harfVeyaRakam = true;
                break;
            }
        }
        if (harfVeyaRakam)
            sonuc += QChar(kLri);
        for (size_t j = i; j <= sonCekirdek; ++j)
            ekle(k[j]);
        if (harfVeyaRakam)
            sonuc += QChar(kPdi);
        i = sonCekirdek + 1;
    }
    return sonuc;
}

QString YonHelper::rakamSirasi(const QString& metin)
{
    const auto arapRakami = [](char32_t c) { return QChar::direction(c) == QChar::DirAN && QChar::isDigit(c); };
    const auto ara = [](QChar::Direction d) {
        return d == QChar::DirWS || d == QChar::DirON || d == QChar::DirES || d == QChar::DirET || d == QChar::DirCS
               || d == QChar::DirS;
    };
    const std::u32string k = metin.toStdU32String();
    if (std::none_of(k.begin(), k.end(), arapRakami))
        return metin;
    std::u32string sonuc;
    sonuc.reserve(k.size() + 4);
    const size_t n = k.size();
    for (size_t i = 0; i < n; ++i) {
        sonuc.push_back(k[i]);
        if (!arapRakami(k[i]))
            continue;
        size_t j = i + 1;
        while (j < n && ara(QChar::direction(k[j])))
            ++j;
        const bool tekAyrac = j == i + 2 && QChar::direction(k[i + 1]) == QChar::DirCS;
        if (j > i + 1 && j < n && arapRakami(k[j]) && !tekAyrac)
            sonuc.push_back(kLrm);
    }
    return QString::fromStdU32String(sonuc);
}
