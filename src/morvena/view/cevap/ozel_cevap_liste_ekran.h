#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/view/cevap/ozel_cevap_liste_controller.h"

#include <functional>

class AnimasyonluListe;

// The custom answers of one question.
class OzelCevapListeEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = OzelCevapListeController::rota;
    static void kaydet();

    explicit OzelCevapListeEkran(QWidget* ebeveyn = nullptr);
    OzelCevapListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }

    // The row of one custom answer: its display text with the AND/OR word, and its points.
    static SatirGorunum satir(const OzelCevapListeController& c, const CevapAnahtariEntity& x);

private:
    // The edit and delete buttons of one row, acting on its item.
    QWidget* satirDugmeleri(const ListeOgesi& oge);
    // Gives every row its buttons (rows come and go with the model) in Tab order.
    void satirDugmeleriniKur();

    OzelCevapListeController* _c;
    AnimasyonluListe* _liste;
    std::function<void(ListeOgesi)> _guncelle;
    std::function<void(ListeOgesi)> _sil;
};
