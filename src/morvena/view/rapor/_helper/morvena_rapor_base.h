#pragma once

#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"

// The application's base of every report; adds no state.
class MorvenaRaporBase : public RaporBase {
public:
    int secilenDosyaTuruSayisi() const override { return getStandartDosyaTuruSecilenAded(); }
    // Name and surname, student number.
    QString gizlencekListeVarsayilan() const override { return GizlenecekAlanlarType::varsayilan; }
};
