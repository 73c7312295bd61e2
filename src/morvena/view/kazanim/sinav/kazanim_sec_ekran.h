#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kazanim/sinav/kazanim_sec_controller.h"

class AnimasyonluListe;
class QComboBox;
class QLabel;
class QLineEdit;

// The outcome picker screen: search and group choice above the outcomes; a row picks.
class KazanimSecEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KazanimSecEkran(QWidget* ebeveyn = nullptr);

    KazanimSecController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLineEdit* aramaAlani() const { return _arama; }
    QComboBox* grupKutusu() const { return _grup; }

private:
    KazanimSecController* _c;
    AnimasyonluListe* _liste;
    QLineEdit* _arama;
    QComboBox* _grup;
    QLabel* _aramaHatasi;
};
