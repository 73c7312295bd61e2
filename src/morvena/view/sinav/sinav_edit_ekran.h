/*
 * Declares the editor screen, which holds widgets and touch marks but no exam data: ciz and
 * mesajlariYaz read that from the controller, while the public accessors hand out the row widgets.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sinav/sinav_edit_controller.h"

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The exam editor's screen: close, title and save in the bar; the name, school, form, question
// count, wrong-answer, group and date rows in one frame.
class SinavEditEkran : public EkranBase {
    Q_OBJECT
public:
    enum Satir { ad, okul, form, soru, duzeltme, grup, tarih };

    explicit SinavEditEkran(QWidget* ebeveyn = nullptr);
    SinavEditController* c() const { return _c; }
    QLineEdit* adAlani() const { return _ad; }
    QComboBox* okulKutusu() const { return _okul; }
    QLineEdit* formAlani() const { return _form; }
    QLineEdit* soruAlani() const { return _soru; }
    QComboBox* duzeltmeKutusu() const { return _duzeltme; }
    QComboBox* grupKutusu() const { return _grup; }
    QLineEdit* tarihAlani() const { return _tarih; }
    QToolButton* okulEkleDugmesi() const { return _okulEkle; }
    QToolButton* grupEkleDugmesi() const { return _grupEkle; }
    // at() throws std::out_of_range for a row that was never built, where operator[] would add a
    // null entry and could not be used in a const method.
    QWidget* satir(Satir s) const { return _satirlar.at(s); }
    QLabel* mesaj(Satir s) const { return _mesajlar.at(s); }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void ciz();
    void mesajlariYaz();

    SinavEditController* _c;
    QLabel* _baslik;
    QLineEdit* _ad;
    QComboBox* _okul;
    QLineEdit* _form;
    QLineEdit* _soru;
    QComboBox* _duzeltme;
    QComboBox* _grup;
    QLineEdit* _tarih;
    QToolButton* _okulEkle;
    QToolButton* _grupEkle;
    std::map<Satir, QWidget*> _satirlar;
    std::map<Satir, QLabel*> _mesajlar;
    // True once the user has used the row or a save was refused; the row's message stays blank
    // until then.
    std::map<Satir, bool> _dokunuldu;
    bool _ciziliyor = false;
};
