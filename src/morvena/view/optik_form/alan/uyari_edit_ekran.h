#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"
#include "morvena/view/optik_form/alan/uyari_edit_controller.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The notice editor's screen: kind, text, place and size, and for a picture its two buttons and
// the picture; the busy overlay covers it while a picture is read or stored.
class UyariEditEkran : public EkranBase {
    Q_OBJECT
public:
    enum Satir { tur, aciklama, sol, ust, genislik, yukseklik, resim };

    explicit UyariEditEkran(QWidget* ebeveyn = nullptr);
    UyariEditController* c() const { return _c; }
    QComboBox* turSecici() const { return _tur; }
    QPlainTextEdit* aciklamaAlani() const { return _aciklama; }
    QLineEdit* solAlani() const { return _sol; }
    QLineEdit* ustAlani() const { return _ust; }
    QLineEdit* genislikAlani() const { return _genislik; }
    QLineEdit* yukseklikAlani() const { return _yukseklik; }
    QLabel* resimAlani() const { return _resim; }
    QWidget* satir(Satir s) const { return _satirlar.satir(s); }

private:
    void ciz();
    void mesajlariYaz();

    UyariEditController* _c;
    QLabel* _baslik;
    QComboBox* _tur;
    QPlainTextEdit* _aciklama;
    QLineEdit* _sol;
    QLineEdit* _ust;
    QLineEdit* _genislik;
    QLineEdit* _yukseklik;
    QLabel* _resim;
    optik_edit_parcalari::SatirMesajlari<Satir> _satirlar;
    bool _ciziliyor = false;
};
