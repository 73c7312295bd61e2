#pragma once

#include "arayuz/motor/ekran_base.h"
#include "eokul/view/otomatik/bilgi_alici_controller.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace eokul {

// The progress screen of an automatic import: the session buttons, the students and courses as
// they come, and the busy overlay with "Bitir". Its result is the caller's own result record.
class BilgiAliciEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = EokulHelper::bilgiAliciRota;
    static void kaydet();

    explicit BilgiAliciEkran(QWidget* ebeveyn = nullptr);
    BilgiAliciController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QPushButton* girisDugmesi() const { return _giris; }
    QPushButton* cikisDugmesi() const { return _cikis; }
    QPushButton* alDugmesi() const { return _al; }
    QLabel* hataYazisi() const { return _hata; }

    // What a row of the list shows for a student or a course.
    static SatirGorunum satir(const ListeOgesi& oge);

private:
    BilgiAliciController* _c;
    AnimasyonluListe* _liste = nullptr;
    QPushButton* _giris;
    QPushButton* _cikis;
    QPushButton* _al;
    QLabel* _hata;
};

} // namespace eokul
