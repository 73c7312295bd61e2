#pragma once

#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::istatistik {

// Descriptive statistics of one exam's points per course and, when grouped, per class. It only
// reads the working set; every call rebuilds `dersler` from the papers it holds then.
class IstatistikDataServis {
public:
    explicit IstatistikDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    std::vector<DersData> dersler;

    QCoro::Task<std::vector<DersData>*> getData(bool isSinifaGore, int basamakAded, bool isNegatifSifirla = true);
    // The work of getData, synchronously.
    std::vector<DersData>& hesapla(bool isSinifaGore, int basamakAded, bool isNegatifSifirla = true);

    DersData& _getDers(int64_t dersId);
};

}
