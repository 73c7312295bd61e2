#pragma once

#include "arayuz/motor/ekran_base.h"

class KullanimController;
class QVBoxLayout;

// The usage-guide screen: the basic-usage video card and one card per step.
class KullanimEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "KullanimEkran";
    static void kaydet();

    explicit KullanimEkran(QWidget* ebeveyn = nullptr);
    KullanimController* kontrol() const { return _c; }

private:
    void listeyiCiz();

    KullanimController* _c = nullptr;
    QVBoxLayout* _adimlar = nullptr;
};
