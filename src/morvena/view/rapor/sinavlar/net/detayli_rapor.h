#pragma once

#include "morvena/view/rapor/sinavlar/net/net_rapor_base.h"

namespace sinavlar::net {

// Correct, wrong and blank answers, nets and points of each class in each course, one row per
// compared exam.
class DetayliRapor final : public NetRaporBase {
public:
    explicit DetayliRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : NetRaporBase(std::move(karsilastirmaServis), true)
    {
    }

    int64_t ayarGrupId() const override { return 43; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_net_detayli"); }
    QString raporAd() const override;
};

}
