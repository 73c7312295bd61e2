#pragma once

#include "morvena/view/rapor/sinav/net/net_liste_rapor_base.h"

#include <memory>

class KagitServis;

namespace sinav::net {

// Each student's correct, wrong and blank answers, net and points per course and class, the
// class averages and percentages of all five, and a chart of the answers per list.
class DetayliRapor : public NetListeRaporBase {
public:
    explicit DetayliRapor(std::shared_ptr<KagitServis> kagitServis);

    int64_t ayarGrupId() const override { return 24; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_net_detayli"); }
    QString raporAd() const override;
};

}
