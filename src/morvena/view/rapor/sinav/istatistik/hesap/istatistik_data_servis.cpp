/*
 * Groups the results of the papers by course and class and computes the statistics of each group.
 * hesapla works in two passes, first collecting all points and then filling the records; getData
 * wraps the same work as a coroutine.
 */
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data_servis.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <unordered_map>

namespace sinav::istatistik {

IstatistikDataServis::IstatistikDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

// The pointer leads to the member list, which the next call clears and refills; a caller that
// needs the records longer must copy them.
QCoro::Task<std::vector<DersData>*> IstatistikDataServis::getData(bool isSinifaGore, int basamakAded,
                                                                   bool isNegatifSifirla)
{
    hesapla(isSinifaGore, basamakAded, isNegatifSifirla);
    co_return &dersler;
}

DersData& IstatistikDataServis::_getDers(int64_t dersId)
{
    for (DersData& d : dersler)
        if (d.dersUid == dersId)
            return d;
    QString ad;
    if (kagitServis && kagitServis->cevapServis)
        if (const DersPtr ders = kagitServis->cevapServis->getDersEntity(dersId))
            ad = ders->c;
    return dersler.emplace_back(dersId, ad);
}

std::vector<DersData>& IstatistikDataServis::hesapla(bool isSinifaGore, int basamakAded, bool isNegatifSifirla)
{
    dersler.clear();
    if (!kagitServis)
        return dersler;
    // Course id -> index in `dersler`, so that a large exam does not search the list per result.
    std::unordered_map<int64_t, size_t> dersYeri;
    // Without grouping all papers share this absent name, so each course gets a single class
    // entry.
    const std::optional<QString> sinifsiz;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto it = dersYeri.find(sonuc.e);
            if (it == dersYeri.end()) {
                // The map and the list start empty together and grow together, so an id missing
                // from the map is new to the list too and _getDers appends it at the last index.
                _getDers(sonuc.e);
                it = dersYeri.emplace(sonuc.e, dersler.size() - 1).first;
            }
            DersData& ders = dersler[it->second];
            SinifData& sinif = ders.getSinif(isSinifaGore ? kagit->e : sinifsiz);
            double v = sonuc.m;
            // Clamped before it is stored, so mean, modes, quartiles and deviation all see 0
            // instead of the negative value.
            if (isNegatifSifirla && v < 0)
                v = 0;
            sinif.puanlar.push_back(v);
        }
    }
    // Runs after the last paper, because each record is computed from the complete point list of
    // its class.
    for (DersData& d : dersler)
        for (SinifData& s : d.siniflar)
            s.setIstatistikler(basamakAded, d.dersAd);
    return dersler;
}

}
