#pragma once

#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_rapor.h"

namespace sinav::acik_uclu_sinav {

// The open-ended analysis computes its records by the exam analysis's rules: one engine, the
// names of its own record family.
using AcikUcluSinavOgrenciData = sinav_analiz::SinavAnalizOgrenciData;
using AcikUcluSinavSinifData = sinav_analiz::SinavAnalizSinifData;
using AcikUcluSinavAnalizData = sinav_analiz::SinavAnalizData;
using AcikUcluSinavAnalizServis = sinav_analiz::SinavAnalizServis;
using AcikUcluSinavAnalizPdf = sinav_analiz::SinavAnalizPdf;

// The analysis of an exam on a built-in open-ended form, opened from the exam and paper lists
// and written straight into files through the settings screen; never on the report screen.
// Its data settings take effect when the files are made.
class AcikUcluSinavRapor final : public sinav_analiz::SinavAnalizRaporBase {
public:
    using SinavAnalizRaporBase::SinavAnalizRaporBase;
    int64_t ayarGrupId() const override { return 54; }
    QString raporAd() const override;

    // The paper list's run over its own working set: the settings screen, then the files.
    static QCoro::Task<void> kaydet(std::shared_ptr<KagitServis> kagitServis);

protected:
    bool isDegisinceYenilenir() const override { return false; }
    bool isKendiPdfHerZaman() const override { return true; }
};

}
