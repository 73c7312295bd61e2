#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/tarama/tarama_ayarlari_controller.h"

class QVBoxLayout;

namespace kagit {

// The scanning settings screen: a close button and the title over three framed sections
// (saving, information, camera) whose rows show and store the paper settings.
class TaramaAyarlariEkran : public EkranBase {
    Q_OBJECT
public:
    explicit TaramaAyarlariEkran(QWidget* ebeveyn = nullptr);
    TaramaAyarlariController* c() const { return _c; }
    static void kaydet();

private:
    void bolumleriKur();
    TaramaAyarlariController* _c;
    QVBoxLayout* _bolumler;
    bool _kuruldu = false;
};

}
