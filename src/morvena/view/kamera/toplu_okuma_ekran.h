#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kamera/toplu_okuma_controller.h"

#include <QString>

class QLabel;
class QVBoxLayout;

namespace kamera {

class KagitMiniResimWidget;

// The review of sheets read from image files: a titled frame per non-empty group with its
// editor and delete buttons, and a pager through the unreadable sheets' photos.
class TopluOkumaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit TopluOkumaEkran(QWidget* ebeveyn = nullptr);
    TopluOkumaController* c() const { return _c; }
    static void kaydet();

    // "<group>  ( <count> kagit )", the pair reversed under right-to-left text.
    static QString grupBasligi(const QString& grup, size_t adet);
    QLabel* okunamayanKonum() const { return _konum; }
    KagitMiniResimWidget* okunamayanResim() const { return _resim; }

private:
    void gruplariKur();
    void okunamayaniGoster();
    TopluOkumaController* _c;
    QVBoxLayout* _gruplar = nullptr;
    QLabel* _konum = nullptr;
    QVBoxLayout* _resimYeri = nullptr;
    KagitMiniResimWidget* _resim = nullptr;
};

}
