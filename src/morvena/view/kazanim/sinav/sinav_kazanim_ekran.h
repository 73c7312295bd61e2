#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_controller.h"

class AnimasyonluListe;
class QComboBox;
class QLabel;
class QMenu;
class QWidget;

// The assignment screen: the course choice, then one row per question of the shown course. A row
// picks its outcome on Enter, Space or a click; Delete or its context menu takes it away.
class SinavKazanimEkran : public EkranBase {
    Q_OBJECT
public:
    explicit SinavKazanimEkran(QWidget* ebeveyn = nullptr);

    SinavKazanimController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QComboBox* dersKutusu() const { return _ders; }
    QWidget* dersKarti() const { return _dersKarti; }
    QMenu* menu() const { return _menu; }

private:
    KazanimDataPtr satir(int indeks) const;

    SinavKazanimController* _c;
    AnimasyonluListe* _liste;
    QComboBox* _ders;
    QWidget* _dersKarti;
    QMenu* _menu;
};
