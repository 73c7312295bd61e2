#pragma once

#include "arayuz/motor/ekran_base.h"

class KullanimController;
class QVBoxLayout;

// The usage-guide screen: the basic-usage video card and one card per step.
class KullanimEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "KullanimEkran";
    // A state text longer than this gives way to its icon.
    static constexpr int durumYazisiEnFazla = 14;
    static void kaydet();

    explicit KullanimEkran(QWidget* ebeveyn = nullptr);
    KullanimController* kontrol() const { return _c; }

protected:
    // Shown again (back from a tutorial or another screen): the steps and their states are asked anew.
    void showEvent(QShowEvent* olay) override;

private:
    void listeyiCiz();

    bool _gosterildi = false;

    KullanimController* _c = nullptr;
    QVBoxLayout* _adimlar = nullptr;
};
