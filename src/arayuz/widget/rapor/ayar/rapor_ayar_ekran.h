#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_controller.h"

class QVBoxLayout;

// The report file settings screen: opened with a RaporAyarControllerArgument; closes with true
// once confirmed, with no result when closed.
class RaporAyarEkran : public EkranBase {
    Q_OBJECT
public:
    explicit RaporAyarEkran(QWidget* ebeveyn = nullptr);
    RaporAyarController* c() const { return _c; }

    // Registers the screen's route on the navigator.
    static void rotaKaydet();

private:
    RaporAyarController* _c;
    QVBoxLayout* _satirlar;
};
