#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/cevap/puan_guncelle_controller.h"

// One points value for a range of questions; its result is whether anything was stored.
class PuanGuncelleEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "PuanGuncelleEkran";
    static void kaydet();

    explicit PuanGuncelleEkran(QWidget* ebeveyn = nullptr);
    PuanGuncelleController* c() const { return _c; }

private:
    PuanGuncelleController* _c;
};
