#pragma once

#include "arayuz/motor/ekran_base.h"

class QVBoxLayout;

namespace rapor_font {

class GrupController;

// The script groups of the font catalogue, one card each.
class GrupEkran : public EkranBase {
    Q_OBJECT
public:
    static void kaydet();

    explicit GrupEkran(QWidget* ebeveyn = nullptr);
    GrupController* c() const { return _c; }

private:
    void listeyiCiz();

    GrupController* _c = nullptr;
    QVBoxLayout* _kartlar = nullptr;
};

}
