#pragma once

#include "arayuz/motor/ekran_base.h"

class QVBoxLayout;

namespace rapor_font {

class DetayController;

// The families of one script group; a tap downloads the family under the busy overlay.
class DetayEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "DetayEkran";

    explicit DetayEkran(QWidget* ebeveyn = nullptr);
    DetayController* c() const { return _c; }

private:
    void listeyiCiz();

    DetayController* _c = nullptr;
    QVBoxLayout* _kartlar = nullptr;
};

}
