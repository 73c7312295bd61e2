#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_controller.h"

#include <QString>

class AnimasyonluListe;
class QComboBox;
class QLabel;
class QToolButton;

// The result message screen: the rows of the exam's messages and, for the current row, the
// three recipients with their SMS, WhatsApp and history buttons.
class MesajGonderEkran : public EkranBase {
    Q_OBJECT
public:
    explicit MesajGonderEkran(QWidget* ebeveyn = nullptr);
    // Registers the screen under its route.
    static void kaydet();
    MesajGonderController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    QComboBox* sinifSecici() const { return _sinif; }
    QWidget* sinifSatiri() const { return _sinifSatiri; }
    // Recipient 0 mother, 1 father, 2 student; channel as the sent records have it.
    QToolButton* gonderDugmesi(int alici, int64_t kanal) const;
    QToolButton* gecmisDugmesi(int alici, int64_t kanal) const;
    QLabel* aliciEtiketi(int alici) const { return _aliciEtiket[alici]; }
    MesajGonderController::Oge seciliSatir() const;

    // The WhatsApp logo of the asset, 24 by 24.
    static QIcon whatsappIkonu();

private:
    void basligiYaz();
    void alicilariYaz();
    void siniflariYaz();
    void satirMenusu(const QPoint& konum);

    MesajGonderController* _c;
    AnimasyonluListe* _liste = nullptr;
    QLabel* _baslik = nullptr;
    QToolButton* _mesajlar = nullptr;
    QComboBox* _sinif = nullptr;
    QWidget* _sinifSatiri = nullptr;
    QWidget* _alicilar = nullptr;
    QLabel* _aliciEtiket[3] = {};
    QToolButton* _gonder[3][2] = {};
    QToolButton* _gecmis[3][2] = {};
    bool _sinifYaziliyor = false;
};
