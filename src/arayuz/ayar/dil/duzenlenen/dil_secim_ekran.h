#pragma once

#include "arayuz/ayar/dil/duzenlenen/dil_secim_controller.h"
#include "arayuz/motor/ekran_base.h"

class QLineEdit;
class QListWidget;

// The language picker screen; its result is the entry tapped (std::shared_ptr<DilData>).
class DilSecimEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "DilSecimEkran";

    explicit DilSecimEkran(QWidget* ebeveyn = nullptr);
    DilSecimController* kontrol() const { return _c; }
    QListWidget* liste() const { return _liste; }

private:
    DilSecimController* _c;
    QLineEdit* _arama;
    QListWidget* _liste;
};
