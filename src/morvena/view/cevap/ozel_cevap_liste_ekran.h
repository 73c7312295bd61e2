#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/cevap/ozel_cevap_liste_controller.h"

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
    OzelCevapListeController* _c;
    AnimasyonluListe* _liste;
};
