#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "eokul/view/giris/giris_controller.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace eokul {

// The user-name sign-in: captcha, security code, user name and password. Its result is the
// GirisBilgileri of the signed-in session; closing it hands nothing back.
class GirisEkrani : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "GirisEkrani";
    static void kaydet();

    explicit GirisEkrani(QWidget* ebeveyn = nullptr);
    GirisController* c() const { return _c; }

    QLineEdit* guvenlikKoduAlani() const { return _guvenlikKodu; }
    QLineEdit* kullaniciAdAlani() const { return _kullaniciAd; }
    QLineEdit* sifreAlani() const { return _sifre; }
    QLabel* resim() const { return _resim; }
    QLabel* hataYazisi() const { return _hata; }
    QPushButton* girisDugmesi() const { return _giris; }

private:
    GirisController* _c;
    Gozlenebilir<bool> _mesgul{false};
    QLabel* _resim;
    QToolButton* _yenile;
    QLineEdit* _guvenlikKodu;
    QLineEdit* _kullaniciAd;
    QLineEdit* _sifre;
    QLabel* _hata;
    QPushButton* _giris;
};

} // namespace eokul
