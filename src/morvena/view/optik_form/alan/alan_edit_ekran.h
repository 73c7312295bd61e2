/*
 * Shows the inputs for one form field and leaves it to AlanEditController which rows and messages
 * appear. The public getters only hand out widgets the constructor has made, while ciz() and
 * mesajlariYaz() are the private steps that bring them in line with the controller's state.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"
#include "morvena/view/optik_form/alan/alan_edit_controller.h"

class FormAlanOnizlemeWidget;
class MathWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The field editor's screen: a close button, the title, the done button, and the field's rows in
// one frame, each shown only where its kind needs it, with the preview at the end.
class AlanEditEkran : public EkranBase {
    Q_OBJECT
public:
    // Keys of the rows in _satirlar. The answer length has no key of its own: it shares semboller
    // with the symbol boxes and shows and hides with them.
    enum Satir { tur, yon, ders, sayisal, semboller, etiketGizle, etiket, desen, sol, ust, blok, veri, ilkSoru, bosluk };

    explicit AlanEditEkran(QWidget* ebeveyn = nullptr);
    AlanEditController* c() const { return _c; }
    QComboBox* turSecici() const { return _tur; }
    QComboBox* yonSecici() const { return _yon; }
    QComboBox* dersSecici() const { return _ders; }
    QComboBox* desenSecici() const { return _desen; }
    QCheckBox* sayisalAnahtari() const { return _sayisal; }
    QCheckBox* etiketGizleAnahtari() const { return _etiketGizle; }
    QCheckBox* boslukAnahtari() const { return _bosluk; }
    QLineEdit* etiketAlani() const { return _etiket; }
    QLineEdit* solAlani() const { return _sol; }
    QLineEdit* ustAlani() const { return _ust; }
    QLineEdit* blokAlani() const { return _blok; }
    QLineEdit* veriAlani() const { return _veri; }
    QLineEdit* ilkSoruAlani() const { return _ilkSoru; }
    QLineEdit* uzunlukAlani() const { return _uzunluk; }
    FormAlanOnizlemeWidget* onizleme() const { return _onizleme; }
    const std::vector<MathWidget*>& sembolKutulari() const { return _semboller; }
    QWidget* satir(Satir s) const { return _satirlar.satir(s); }

private:
    void ciz();
    void mesajlariYaz();

    // Not owned through this pointer: the constructor hands the controller to controllerAta() and
    // keeps the address.
    AlanEditController* _c;
    QLabel* _baslik;
    QComboBox* _tur;
    QComboBox* _yon;
    QComboBox* _ders;
    QComboBox* _desen;
    QCheckBox* _sayisal;
    QCheckBox* _etiketGizle;
    QCheckBox* _bosluk;
    QLineEdit* _etiket;
    QLineEdit* _sol;
    QLineEdit* _ust;
    QLineEdit* _blok;
    QLineEdit* _veri;
    QLineEdit* _ilkSoru;
    QLineEdit* _uzunluk;
    FormAlanOnizlemeWidget* _onizleme;
    std::vector<MathWidget*> _semboller;
    optik_edit_parcalari::SatirMesajlari<Satir> _satirlar;
    // True while ciz() runs; check box signals arriving then come from the redraw and are dropped.
    bool _ciziliyor = false;
};
