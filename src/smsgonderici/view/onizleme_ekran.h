#pragma once

#include "arayuz/motor/ekran_base.h"
#include "smsgonderici/view/onizleme_controller.h"

class AnimasyonluListe;
class QLabel;
class QToolButton;

namespace smsgonderici {

class MesajTextWidget;

// The preview and send screen: the list of messages with their counters, the field of the current
// message, the search and the send action.
class OnizlemeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OnizlemeEkran(QWidget* ebeveyn = nullptr);
    static void kaydet();

    OnizlemeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    QToolButton* gonderDugmesi() const { return _gonder; }
    MesajTextWidget* mesajAlani() const { return _alan; }

private:
    void alaniKur();
    void geri();

    OnizlemeController* _c;
    AnimasyonluListe* _liste = nullptr;
    QLabel* _baslik = nullptr;
    QToolButton* _gonder = nullptr;
    QWidget* _alanKap = nullptr;
    MesajTextWidget* _alan = nullptr;
    OnizlemeController::Oge _alanItem;
};

}
