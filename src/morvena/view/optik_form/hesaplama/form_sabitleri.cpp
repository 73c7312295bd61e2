/*
 * Works out the form geometry in grid cells: paper edges, the marking area below the header, and
 * the width and height a field takes for its choices, blocks, gaps and label row.
 * setOptikFormAlanlari() uses these to lay out a quick form. It picks the smallest paper that
 * holds the left column and the questions, puts the booklet field above the number field on the
 * left and fills the width beside them with answer blocks, replacing the form's fields.
 */
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

#include "morvena/core/dil.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include <algorithm>

namespace {

int64_t enAzSifir(int64_t v)
{
    return std::max<int64_t>(v, 0);
}

const OptikFormAlanEntity* ilkAlan(const OptikFormEntity& form, int64_t tur)
{
    for (const auto& a : form.alanlar)
        if (a.m == tur)
            return &a;
    return nullptr;
}

}

FormSabitleri FormSabitleri::getSurum(bool isBuyuk)
{
    FormSabitleri s;
    s.setSurum(isBuyuk);
    return s;
}

void FormSabitleri::setSurum(bool isBuyuk)
{
    bosluk = 0.5;
    disDikDortgenKalinlik = isBuyuk ? 0.4 : 0.2;
    sembolGenislik = isBuyuk ? 1.0 : 0.75;
    sembolBosluk = 0.3;
    bilgiEtiketYukseklik = 0.5;
    bilgiKutuYukseklik = 1.0;
    daireDisBosluk = daireBosluk;
    kareGenislik = 1.0;
}

int64_t FormSabitleri::_getKagitUzunKenar(int64_t kagitType)
{
    switch (kagitType) {
    case 1: return a7Uzun;
    case 2: return a6Uzun;
    case 3: return a5Uzun;
    case 6: return a3Uzun;
    // Paper 4 and other values not listed, 0 included, take A4; the fallback lets a form be laid
    // out even when no paper was found.
    default: return a4Uzun;
    }
}

int64_t FormSabitleri::_getKagitKisaKenar(int64_t kagitType)
{
    switch (kagitType) {
    case 1: return a7Kisa;
    case 2: return a6Kisa;
    case 3: return a5Kisa;
    case 6: return a3Kisa;
    default: return a4Kisa;
    }
}

int64_t FormSabitleri::getIsaretlemeAlaniGenislik(int64_t kagitType, int64_t yon)
{
    return isDikeyForm(yon) ? _getKagitKisaKenar(kagitType) : _getKagitUzunKenar(kagitType);
}

int64_t FormSabitleri::getIsaretlemeAlaniYukseklik(int64_t kagitType, int64_t yon)
{
    // The header (label strip, writing box) and its gap take 2 whole cells.
    const FormSabitleri s;
    const auto baslik = int64_t(s.bilgiEtiketYukseklik + s.bilgiKutuYukseklik + s.bosluk);
    return (isDikeyForm(yon) ? _getKagitUzunKenar(kagitType) : _getKagitKisaKenar(kagitType)) - baslik;
}

bool FormSabitleri::isYatayAlan(const OptikFormAlanEntity& alan)
{
    return alan.r == 1;
}

bool FormSabitleri::isSayisalAlan(const OptikFormAlanEntity& alan)
{
    return alan.s == 1;
}

int64_t FormSabitleri::secenekSayisi(const OptikFormAlanEntity& alan)
{
    return alan.h.size();
}

int64_t FormSabitleri::etiketSatiri(const OptikFormAlanEntity& alan)
{
    return alan.isEtiketGizle() ? 0 : 1;
}

int64_t FormSabitleri::boslukMesafe(const OptikFormAlanEntity& alan)
{
    return alan.isBloklarArasinaBoslukBirak() ? 1 : 0;
}

int64_t FormSabitleri::haneSayisi(const OptikFormAlanEntity& alan)
{
    return alan.t.value_or(1);
}

// Only answer fields repeat blocks. The floor of 1 keeps the gap count e - 1 from going negative
// when e is 0.
int64_t FormSabitleri::blokSayisi(const OptikFormAlanEntity& alan)
{
    if (alan.m != alanCevap)
        return 1;
    return std::max<int64_t>(alan.e, 1);
}

int64_t FormSabitleri::getBlokGenislik(const OptikFormAlanEntity& alan)
{
    if (isYatayAlan(alan))
        return alan.f;
    const int64_t L = secenekSayisi(alan);
    return alan.m == alanKitapcik ? L : L + 1;
}

int64_t FormSabitleri::getBlokYukseklik(const OptikFormAlanEntity& alan)
{
    const int64_t D = etiketSatiri(alan);
    if (!isYatayAlan(alan))
        return alan.f + D;
    const int64_t L = secenekSayisi(alan);
    return alan.m == alanKitapcik ? L + D : L + D + 1;
}

// A vertical answer field with 5 choices, 4 blocks and a gap of 1 takes 4 * 6 + 3 = 27 cells: each
// block is one cell wider than its choices, and gaps lie only between blocks.
int64_t FormSabitleri::getAlanGenislik(const OptikFormAlanEntity& alan)
{
    const int64_t L = secenekSayisi(alan);
    const int64_t G = boslukMesafe(alan);
    const bool dikey = !isYatayAlan(alan);
    if (isSayisalAlan(alan)) {
        // A grid without boxes has no gaps either.
        const int64_t f = enAzSifir(alan.f);
        return f * (dikey ? L + 1 : haneSayisi(alan)) + G * enAzSifir(f - 1);
    }
    if (!dikey)
        return alan.f;
    switch (alan.m) {
    case alanCevap: {
        const int64_t e = blokSayisi(alan);
        return e * (L + 1) + G * (e - 1);
    }
    case alanKitapcik: return L;
    default: return L + 1;
    }
}

// A numeric field counts the label row once, a horizontal answer field counts it in each block. A
// vertical numeric field with an e of 2, a haneSayisi() of 3, a gap of 1 and a label takes 2 * 4 +
// 1 + 1 = 10 rows.
int64_t FormSabitleri::getAlanYukseklik(const OptikFormAlanEntity& alan)
{
    const int64_t L = secenekSayisi(alan);
    const int64_t G = boslukMesafe(alan);
    const int64_t D = etiketSatiri(alan);
    const bool dikey = !isYatayAlan(alan);
    if (isSayisalAlan(alan)) {
        const int64_t e = enAzSifir(alan.e);
        return e * (dikey ? haneSayisi(alan) + 1 : L + 2) + G * enAzSifir(e - 1) + D;
    }
    if (dikey)
        return alan.f + D;
    switch (alan.m) {
    case alanCevap: {
        const int64_t e = blokSayisi(alan);
        return e * (L + D + 1) + G * (e - 1);
    }
    case alanKitapcik: return L + D;
    default: return L + D + 1;
    }
}

// Tries the papers from small to large and counts the whole answer blocks that fit beside the left
// column, with no gaps between them. With 40 cells free, 5 choices and an H of 20, six blocks of 6
// cells fit and hold 6 * 19 = 114 questions; the last 4 cells stay unused. Returns 0 when no paper
// is enough.
int64_t FormSabitleri::getKagitTypeFromSoruSayisi(int64_t solGenislik, int64_t solYukseklik,
                                                  const QString& cevapSecenekleri, int64_t soruSayisi)
{
    const int64_t blok = cevapSecenekleri.size() + 1;
    for (int64_t kagit = 1; kagit <= 4; ++kagit) {
        const int64_t H = getIsaretlemeAlaniYukseklik(kagit, 1);
        if (H < solYukseklik)
            continue;
        int64_t kalan = _getKagitUzunKenar(kagit) - solGenislik;
        int64_t sorular = 0;
        // Each block's first row is its label row.
        while (kalan >= blok) {
            kalan -= blok;
            sorular += H - 1;
        }
        if (sorular >= soruSayisi)
            return kagit;
    }
    return 0;
}

void FormSabitleri::setOptikFormAlanlari(const QString& cevapSecenekleri, OptikFormEntity& form,
                                         const std::optional<QString>& kitapcikSecenekleri,
                                         const QString& numaraSecenekleri, int64_t numaraHaneSayisi,
                                         int64_t soruSayisi)
{
    const int64_t L = cevapSecenekleri.size();
    const int64_t N = numaraSecenekleri.size();
    int64_t C = numaraHaneSayisi;
    int64_t solYukseklik = N + 2;
    if (kitapcikSecenekleri) {
        C = std::max<int64_t>(numaraHaneSayisi, kitapcikSecenekleri->size() + 1);
        solYukseklik += 2;
    }
    // A result of 0 still goes on with the A4 edges, and form.d keeps the 0 as the sign for the
    // caller that the questions did not fit.
    const int64_t kagit = getKagitTypeFromSoruSayisi(C, solYukseklik, cevapSecenekleri, soruSayisi);
    const int64_t W = _getKagitUzunKenar(kagit);
    const int64_t H = getIsaretlemeAlaniYukseklik(kagit, 1);

    auto eskiId = [&](int64_t tur) {
        const OptikFormAlanEntity* a = ilkAlan(form, tur);
        return a ? a->a : int64_t(0);
    };
    // Read before clear(), since ilkAlan() points into the list. Fields that existed keep their id
    // through an update, and 0 stands for a field that was not there.
    const int64_t kitapcikId = eskiId(alanKitapcik);
    const int64_t numaraId = eskiId(alanNumara);
    const int64_t cevapId = eskiId(alanCevap);
    form.alanlar.clear();
    form.d = kagit;
    form.e = 1;

    auto ekle = [&](OptikFormAlanEntity alan, int64_t id) {
        alan.a = id;
        alan.c = form.a;
        form.alanlar.push_back(std::move(alan));
    };

    int64_t F = 0;
    if (kitapcikSecenekleri) {
        auto kitapcik = OptikFormAlanEntity::olustur(1, 1, *kitapcikSecenekleri, Dil::inst().kitapcikTuru(),
                                                     alanKitapcik, 0, 0, 2);
        F = getAlanYukseklik(kitapcik);
        ekle(std::move(kitapcik), kitapcikId);
    }

    auto numara = OptikFormAlanEntity::olustur(1, numaraHaneSayisi, numaraSecenekleri,
                                               DilGenel::inst().ogrenciNumara(), alanNumara, 0, F, 1);
    // Leaves a blank row under the booklet field when the area has room for it: with a booklet
    // height of 2 the number field starts at row 3 instead of 2. Otherwise the two fields touch.
    if (kitapcikSecenekleri && H >= getAlanYukseklik(numara) + 3)
        numara.p = F + 1;
    ekle(std::move(numara), numaraId);

    // The answer blocks fill the width beside the left column and end at the right edge.
    const int64_t K = enAzSifir(W - C) / (L + 1);
    // With a W of 62, a C of 10 and 5 choices, K is 52 / 6 = 8 and the blocks start at column 62 -
    // 48 = 14. Each block gets H - 1 rows, as its first row is the label.
    ekle(OptikFormAlanEntity::olustur(K, H - 1, cevapSecenekleri, Dil::inst().cevaplar(), alanCevap,
                                      W - (L + 1) * K, 0, 2),
         cevapId);
}
