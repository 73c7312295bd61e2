#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_controller.h"

#include <QWidget>

#include <map>
#include <vector>

class AnimasyonluListeState;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace paylas {

// One channel of a row: the share button above the history button. A WhatsApp channel shows
// its picture green while the phone is valid, grey otherwise; the history button shows a clock
// while the channel has log records and a dash without.
class SonucPaylasimWidget : public QWidget {
    Q_OBJECT
public:
    SonucPaylasimWidget(OgrenciSonuclariniPaylasController* c, OgrenciSonuclariniPaylasController::Oge satir,
                        SonucPaylasimType tur, QWidget* ebeveyn = nullptr);

    QToolButton* paylasDugmesi() const { return _paylas; }
    QToolButton* gecmisDugmesi() const { return _gecmis; }
    SonucPaylasimType tur() const { return _tur; }
    bool isGecerli() const;
    // Redraws the history button from the controller's log.
    void yenile();

private:
    OgrenciSonuclariniPaylasController* _c;
    OgrenciSonuclariniPaylasController::Oge _satir;
    SonucPaylasimType _tur;
    QToolButton* _paylas;
    QToolButton* _gecmis;
};

// One row of the result sharing: the paper's name, its number and class, then the four channels.
class KagitWidget : public QWidget {
    Q_OBJECT
public:
    KagitWidget(OgrenciSonuclariniPaylasController* c, OgrenciSonuclariniPaylasController::Oge satir,
                QWidget* ebeveyn = nullptr);

    const OgrenciSonuclariniPaylasController::Oge& satir() const { return _satir; }
    const std::vector<SonucPaylasimWidget*>& kanallar() const { return _kanallar; }
    QLabel* numara() const { return _numara; }
    QLabel* sinif() const { return _sinif; }
    void yenile();

private:
    OgrenciSonuclariniPaylasController::Oge _satir;
    std::vector<SonucPaylasimWidget*> _kanallar;
    QLabel* _numara;
    QLabel* _sinif;
};

}

// The result sharing screen of one exam (route "OgrenciSonuclariniPaylasEkran").
class OgrenciSonuclariniPaylasEkran : public EkranBase {
    Q_OBJECT
public:
    static void kaydet();

    explicit OgrenciSonuclariniPaylasEkran(QWidget* ebeveyn = nullptr);
    OgrenciSonuclariniPaylasController* c() const { return _c; }
    // The shown rows, top first.
    std::vector<paylas::KagitWidget*> satirlar() const;
    QWidget* bosGorunum() const { return _bos; }
    QToolButton* ayarDugmesi() const { return _ayar; }

private:
    void _esitle();
    void _yenile();

    OgrenciSonuclariniPaylasController* _c;
    AnimasyonluListeState* _state;
    QScrollArea* _kaydirma;
    QVBoxLayout* _satirDuzen;
    QWidget* _bos;
    QToolButton* _ayar;
    std::map<const void*, paylas::KagitWidget*> _widgetlar;
    bool _esitlemeBekliyor = false;
};
