#pragma once

#include "morvena/view/rapor/sinav/sinav_analiz/_hesap/sinav_analiz_data.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <vector>

class KagitServis;

namespace sinav::sinav_analiz {

// Per-class points per question of one exam's papers, read the way open-ended exams are
// keyed: an accepted answer earns the points of the entry that accepts it, any other 0. It
// reads the working set only; every call empties and refills `siniflar`.
class SinavAnalizServis {
public:
    explicit SinavAnalizServis(std::shared_ptr<KagitServis> kagitServis);

    std::vector<SinavAnalizSinifData> siniflar;
    std::shared_ptr<KagitServis> kagitServis;

    // Sort keys: "1" name, "2" number, "3" and "4" score; any other keeps the paper order.
    QCoro::Task<std::vector<SinavAnalizSinifData>*> getData(bool isArtan, bool isSinifaGore, QString siralamaTuru);
    std::vector<SinavAnalizSinifData>& hesapla(bool isArtan, bool isSinifaGore, const QString& siralamaTuru);

    // Question -> maximum of the whole-form key of the first booklet, unrounded (2.5 stays 2.5);
    // entries the cache made in memory only are left out.
    SinavAnalizMaksimumlar getMaksimumlar() const;
    // The sum of the maxima, or the exam total when the whole form has no key.
    double getSinavToplam(const SinavAnalizMaksimumlar& maksimumlar) const;

    SinavAnalizSinifData& _getSinifData(const std::optional<QString>& ad);
    void _sirala(const QString& siralamaTuru, bool isArtan);
};

}
