/*
 * Answers for one question whether a key has been entered, what it is worth and which entries the
 * judging gets. The points methods skip entries with the word -2 inside their loops, and the
 * overloads without parameters hand on to the ones that do the work.
 */
#include "morvena/view/cevap/cevap_anahtari_kume.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"

#include <algorithm>

bool CevapAnahtariKume::isAnahtarGirilmis() const
{
    // any_of over an empty list is false, so a question without entries counts as not entered.
    return std::any_of(anahtarlar.begin(), anahtarlar.end(), [](const auto& x) {
        return x->a > 0 && ((x->n && !x->n->isEmpty()) || (x->h != 0 && x->h != -2));
    });
}

double CevapAnahtariKume::getMaksimumPuan() const
{
    if (anahtarlar.empty())
        return 0.0;
    double enBuyuk = anahtarlar.front()->k;
    if (anahtarlar.size() > 1)
        for (const auto& x : anahtarlar)
            if (x->h != -2)
                enBuyuk = std::max(enBuyuk, x->k);
    return enBuyuk;
}

QString CevapAnahtariKume::getPuan(bool isRtl) const
{
    if (anahtarlar.empty())
        return SayiExtension::toStringDil(int64_t(0));
    if (anahtarlar.size() == 1)
        return SayiExtension::toStringDilFix(MatematikHelper::yuvarla(anahtarlar.front()->k, 1), 1);
    double enKucuk = anahtarlar.front()->k;
    double enBuyuk = enKucuk;
    for (const auto& x : anahtarlar) {
        if (x->h == -2)
            continue;
        enKucuk = std::min(enKucuk, x->k);
        enBuyuk = std::max(enBuyuk, x->k);
    }
    const QString az = SayiExtension::toStringDil(int64_t(MatematikHelper::yuvarla(enKucuk, 0)));
    const QString cok = SayiExtension::toStringDil(int64_t(MatematikHelper::yuvarla(enBuyuk, 0)));
    return isRtl ? cok + QLatin1Char('\\') + az : az + QLatin1Char('/') + cok;
}

QString CevapAnahtariKume::getPuan() const { return getPuan(GenelAyar::inst().isRtl()); }

std::vector<const CevapAnahtariEntity*> CevapAnahtariKume::girdiler() const
{
    std::vector<const CevapAnahtariEntity*> l;
    girdiler(l);
    return l;
}

void CevapAnahtariKume::girdiler(std::vector<const CevapAnahtariEntity*>& hedef) const
{
    // clear() keeps the capacity, so a reused list stops allocating once it has held the largest
    // question. The pointers are borrowed: they hold only while anahtarlar keeps its entries.
    hedef.clear();
    hedef.reserve(anahtarlar.size());
    for (const auto& x : anahtarlar)
        hedef.push_back(x.get());
}
