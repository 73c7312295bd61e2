#pragma once

#include "morvena/view/rapor/sinav/net/net_liste_rapor_base.h"

#include <memory>

class KagitServis;

namespace sinav::net {

// Each student's net and points per course and class, the class averages and percentages
// under each list and a chart of the students' points per list.
class BasitRapor : public NetListeRaporBase {
public:
    explicit BasitRapor(std::shared_ptr<KagitServis> kagitServis);

    int64_t ayarGrupId() const override { return 23; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_net_basit"); }
    QString raporAd() const override;
};

}
