#pragma once

#include "morvena/view/rapor/sinavlar/net/_hesap/net_data.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace sinavlar::net {

// The data service of the multi-exam net reports: the compared exams' results as a sorted
// course -> class -> exam tree. It only reads the comparison service, which its menu owns.
class NetDataServis {
public:
    explicit NetDataServis(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    // Replaced as a whole by every getData call; the caller receives this same list.
    std::vector<DersData> dersler;

    // Sort key "1" name, "3" points, "5" date; any other key keeps the order of first
    // appearance (exams within a class are always in date order then).
    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                                QString siralamaTuru);
    // The same build without yielding.
    std::vector<DersData>& olustur(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                   const QString& siralamaTuru);
};

}
