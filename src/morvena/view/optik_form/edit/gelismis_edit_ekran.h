/*
 * Declares the widgets that mirror the controller's working form, with read access to the inputs
 * for outside code. ciz and mesajlariYaz carry state from the controller to the widgets, and the
 * row enum links each input to its message.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/alan/optik_edit_parcalari.h"
#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"

class FormGorselDuzenlemeWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The advanced editor's screen: the form's inputs in one frame, the field heading with its add
// button, and the placement editor under it.
class GelismisEditEkran : public EkranBase {
    Q_OBJECT
public:
    // Used as the key for the rows in _satirlar; a new entry also needs its own case in the
    // selector switch, whose default handles yon.
    enum Satir { ad, sinavTuru, denemeTuru, kagit, yon };

    explicit GelismisEditEkran(QWidget* ebeveyn = nullptr);
    GelismisEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QComboBox* sinavTuruSecici() const { return _sinavTuru; }
    QComboBox* denemeTuruSecici() const { return _denemeTuru; }
    QComboBox* kagitSecici() const { return _kagit; }
    QComboBox* yonSecici() const { return _yon; }
    QToolButton* ekleDugmesi() const { return _ekle; }
    FormGorselDuzenlemeWidget* gorsel() const { return _gorsel; }
    QWidget* satir(Satir s) const { return _satirlar.satir(s); }

private:
    void ciz();
    void mesajlariYaz();

    GelismisEditController* _c;
    QLabel* _baslik;
    QLineEdit* _ad;
    QComboBox* _sinavTuru;
    QComboBox* _denemeTuru;
    QComboBox* _kagit;
    QComboBox* _yon;
    QToolButton* _ekle;
    FormGorselDuzenlemeWidget* _gorsel;
    optik_edit_parcalari::SatirMesajlari<Satir> _satirlar;
    // True only while ciz runs, to stop it from re-entering itself.
    bool _ciziliyor = false;
};
