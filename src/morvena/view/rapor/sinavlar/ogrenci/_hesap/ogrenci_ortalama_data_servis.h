#pragma once

#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace sinavlar::ogrenci {

// The data service of the multi-exam student reports: the compared exams' results as a sorted
// course -> class -> student -> exam tree. It only reads the comparison service, which its
// menu owns.
class OgrenciOrtalamaDataServis {
public:
    explicit OgrenciOrtalamaDataServis(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;
    // Rebuilt by every getData call; the caller receives this same list.
    std::vector<DersData> dersler;

    // Sort key "1" name, "2" number, "3" points, "5" date; any other key keeps the order of
    // first appearance (each student's entries by date).
    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                                QString siralamaTuru);
    // The same build without yielding.
    std::vector<DersData>& olustur(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                   const QString& siralamaTuru);
    DersData& _getDers(int64_t dersUid);

private:
    std::unordered_map<int64_t, size_t> _dersIndis;
};

}
