#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/ogrenci/ogrenci_edit_controller.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

// The student editor's screen: the photo, the school picker, the text fields with their messages
// and buttons, and in trial-defaults mode the diploma score and the four nets.
class OgrenciEditEkran : public EkranBase {
    Q_OBJECT
public:
    using Alan = OgrenciEditController::Alan;

    explicit OgrenciEditEkran(QWidget* ebeveyn = nullptr);
    OgrenciEditController* c() const { return _c; }
    QLineEdit* alan(Alan a) const { return _alanlar[a]; }
    QLabel* mesaj(Alan a) const { return _mesajlar[a]; }
    QComboBox* okulSecici() const { return _okul; }
    QListWidget* sinifOnerileri() const { return _oneriler; }
    QWidget* denemeBlogu() const { return _deneme; }
    QLabel* baslik() const { return _baslik; }
    // The contact button of a phone field: 0 call, 1 SMS, 2 WhatsApp.
    QToolButton* iletisimDugmesi(Alan telefon, int tur) const;

private:
    QWidget* satir(Alan a, const QString& etiket, QList<QToolButton*> dugmeler, QWidget* ebeveyn);
    void okullariDoldur();
    void onerileriGoster(const QString& metin);

    OgrenciEditController* _c;
    std::array<QLineEdit*, OgrenciEditController::alanSayisi> _alanlar{};
    std::array<QLabel*, OgrenciEditController::alanSayisi> _mesajlar{};
    std::array<std::array<QToolButton*, 3>, 3> _iletisim{};
    QComboBox* _okul;
    QLabel* _okulMesaji;
    QListWidget* _oneriler;
    QWidget* _deneme;
    QLabel* _baslik;
    QWidget* _resim = nullptr;
    bool _dolduruluyor = false;
};
