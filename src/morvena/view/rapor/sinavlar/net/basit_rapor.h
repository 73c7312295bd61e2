#pragma once

#include "morvena/view/rapor/sinavlar/net/net_rapor_base.h"

namespace sinavlar::net {

// Nets and points of each class in each course, one row per compared exam.
class BasitRapor final : public NetRaporBase {
public:
    explicit BasitRapor(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis)
        : NetRaporBase(std::move(karsilastirmaServis), false)
    {
    }

    int64_t ayarGrupId() const override { return 42; }
    QString logDetayliAd() const override { return QStringLiteral("sinavlar_net_basit"); }
    QString raporAd() const override;
};

}
