/*
 * Declares the list screen; it shows what its controller holds and turns back presses into leaving
 * search, leaving selection or closing.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_controller.h"

class AnimasyonluListe;
class QLabel;
class QToolButton;

// The message template list screen.
class MesajSablonListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit MesajSablonListeEkran(QWidget* ebeveyn = nullptr);
    MesajSablonListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    QToolButton* ekleDugmesi() const { return _ekle; }
    QToolButton* kapatDugmesi() const { return _kapat; }

private:
    void basligiYaz();
    void geri();

    // Has no default value; the constructor takes it from controllerAta before anything uses it.
    MesajSablonListeController* _c;
    AnimasyonluListe* _liste = nullptr;
    QLabel* _baslik = nullptr;
    QToolButton* _ekle = nullptr;
    QToolButton* _geri = nullptr;
    QToolButton* _kapat = nullptr;
    QToolButton* _sil = nullptr;
};
