#pragma once

#include "morvena/view/rapor/sinav/net/_hesap/net_data.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::net {

// The data service of the net reports: the exam's papers as a sorted course -> class -> student
// tree with sums, percentages, averages and, when asked, z and T scores. It only reads the
// working set.
class NetServis {
public:
    explicit NetServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    std::vector<DersData> dersler;

    // Empties and rebuilds `dersler`; sort key "1" name, "2" number, "3"/"4" points, any other
    // key leaves the order of first appearance.
    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, bool isSinifaGoreGrupla, QString siralamaTuru,
                                                bool isZTPuanHesapla = false);
    // The same build without yielding (the asynchronous call yields only at its end).
    std::vector<DersData>& olustur(bool isArtan, bool isSinifaGoreGrupla, const QString& siralamaTuru,
                                   bool isZTPuanHesapla = false);

    void _listeyiTemizle();
    DersData& _getDers(int64_t dersUid);
    static SinifData& _getSinifData(DersData& ders, const std::optional<QString>& sinif);
    void _sirala(const QString& siralamaTuru, bool isArtan);
};

}
