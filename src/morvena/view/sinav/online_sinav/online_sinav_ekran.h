#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sinav/online_sinav/online_sinav_controller.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace online_sinav {

// One class of the exam's school: an expandable row with the class tick, the name and the number
// of students; open, one row per student with the account line under it.
class SinifSecimWidget : public QWidget {
    Q_OBJECT
public:
    SinifSecimWidget(SinifDataPtr sinif, OnlineSinavController* c, QWidget* ebeveyn = nullptr);

    QCheckBox* sinifKutusu() const { return _sinifKutusu; }
    QToolButton* acKapat() const { return _acKapat; }
    const std::vector<QCheckBox*>& ogrenciKutulari() const { return _ogrenciKutulari; }

private:
    SinifDataPtr _sinif;
    QCheckBox* _sinifKutusu;
    QToolButton* _acKapat;
    QWidget* _icerik;
    std::vector<QCheckBox*> _ogrenciKutulari;
};

}

// The online settings of an exam, opened by the exam list with an OnlineSinavControllerArgument.
class OnlineSinavEkran : public EkranBase {
    Q_OBJECT
public:
    static void kaydet();

    explicit OnlineSinavEkran(QWidget* ebeveyn = nullptr);
    OnlineSinavController* c() const { return _c; }

    QComboBox* durum() const { return _durum; }
    QCheckBox* suresizKutu() const { return _suresiz; }
    QPushButton* baslangic() const { return _baslangic; }
    QPushButton* bitis() const { return _bitis; }
    QPushButton* sure() const { return _sure; }
    QLineEdit* dosyaUrl() const { return _dosyaUrl; }
    QLineEdit* cozumUrl() const { return _cozumUrl; }
    QCheckBox* herkesKutu() const { return _herkes; }
    QWidget* paylasimPaneli() const { return _paylasimPaneli; }
    QWidget* ogrenciCercevesi() const { return _ogrenciCercevesi; }
    std::vector<online_sinav::SinifSecimWidget*> sinifSatirlari() const;

private:
    void ciz();
    void sinifSatirlariniKur();

    OnlineSinavController* _c;
    QLabel* _baslik;
    QComboBox* _durum;
    QWidget* _onlineAlanlar;
    QCheckBox* _suresiz;
    QWidget* _tarihler;
    QPushButton* _baslangic;
    QPushButton* _bitis;
    QLabel* _baslangicHata;
    QLabel* _bitisHata;
    QPushButton* _sure;
    QLineEdit* _dosyaUrl;
    QLineEdit* _cozumUrl;
    QLabel* _dosyaHata;
    QLabel* _cozumHata;
    QCheckBox* _herkes;
    QWidget* _paylasimPaneli;
    QWidget* _ogrenciCercevesi;
    QVBoxLayout* _sinifSatirlari;
};
