#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kamera/kamera_controller.h"

class QLabel;
class QToolButton;
class QWidget;

namespace kamera {

// The camera reading screen. Without a camera (this desktop) it shows the busy overlay with the
// restart button under its top bar, and reads nothing.
class KameraEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KameraEkran(QWidget* ebeveyn = nullptr);
    ~KameraEkran() override;
    KameraController* c() const { return _c; }
    static void kaydet();

    void onGeri();
    QCoro::Task<void> onAyarlar();
    void onYardim();

private:
    void ustCubukKur(QWidget* cubuk);
    void icerigiGuncelle();
    KameraController* _c;
    QWidget* _yukleniyor = nullptr;
    QWidget* _kameraGorunum = nullptr;
    QLabel* _formAd = nullptr;
};

}
