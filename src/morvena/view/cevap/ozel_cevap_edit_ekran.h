#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/cevap/ozel_cevap_liste_controller.h"

#include <QLineEdit>
#include <QPointer>

class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class MatematikSembolBarWidget;

// The entry-kind choice: an accepted answer, or the wrongly answered entry.
class OzelCevap : public QWidget {
    Q_OBJECT
public:
    OzelCevap(OzelCevapEditController* c, QWidget* ebeveyn = nullptr);
    void yenile();
    QRadioButton* cevap() const { return _cevap; }
    QRadioButton* yanlis() const { return _yanlis; }

private:
    OzelCevapEditController* _c;
    QRadioButton* _cevap;
    QRadioButton* _yanlis;
};

// The numeric answer of a custom answer; it belongs to the working entry it was made for.
class OzelSayisalCevapWidget : public QLineEdit {
    Q_OBJECT
public:
    OzelSayisalCevapWidget(OzelCevapEditController* c, QWidget* ebeveyn = nullptr);
    const CevapAnahtariEntity* anahtar() const { return _anahtar; }

private:
    const CevapAnahtariEntity* _anahtar;
};

// One custom answer: the kind choice (`OzelCevap`), the answer area and the points.
class OzelCevapEditEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = OzelCevapEditController::rota;
    static void kaydet();

    explicit OzelCevapEditEkran(QWidget* ebeveyn = nullptr);
    OzelCevapEditController* c() const { return _c; }

private:
    void cevapAlaniniCiz();
    void baslikCiz();
    OzelCevapEditController* _c;
    QLabel* _baslik;
    OzelCevap* _tur;
    QWidget* _alan;
    QVBoxLayout* _alanSutun;
    QWidget* _secenekler = nullptr;
    QPointer<OzelSayisalCevapWidget> _sayisal;
    QPointer<MatematikSembolBarWidget> _bar;
    QWidget* _baglanti = nullptr;
    QLineEdit* _puan;
    QLabel* _puanHata;
};
