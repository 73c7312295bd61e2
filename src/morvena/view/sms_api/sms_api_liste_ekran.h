/*
 * A screen that hands out its controller, list, title label and the add and back buttons through
 * getters, while two further buttons stay private. The getters return plain pointers and do not
 * pass on ownership.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sms_api/sms_api_liste_controller.h"

class AnimasyonluListe;
class QLabel;
class QToolButton;

// The SMS provider account list screen.
class SmsApiListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit SmsApiListeEkran(QWidget* ebeveyn = nullptr);
    SmsApiListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    QToolButton* ekleDugmesi() const { return _ekle; }
    QToolButton* geriDugmesi() const { return _geri; }

private:
    void basligiYaz();
    void geri();

    // Has no default value, unlike the widget pointers below, so the constructor has to set it
    // before c() is called.
    SmsApiListeController* _c;
    AnimasyonluListe* _liste = nullptr;
    QLabel* _baslik = nullptr;
    QToolButton* _ekle = nullptr;
    QToolButton* _geri = nullptr;
    QToolButton* _kapat = nullptr;
    QToolButton* _sil = nullptr;
};
