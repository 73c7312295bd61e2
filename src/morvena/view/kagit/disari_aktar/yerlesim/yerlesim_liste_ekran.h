#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_controller.h"

class AnimasyonluListe;
class QLabel;
class QMenu;

// The export-layout list: search bar, rows by name, the add button and the busy overlay. A row's
// context menu (right button or the menu key) holds the swipe actions of a touch screen: change
// on its own, then delete and more.
class YerlesimListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit YerlesimListeEkran(QWidget* ebeveyn = nullptr);
    YerlesimListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    // The row's actions as a menu at a point of the view (the current row without one).
    QMenu* satirMenusu(QPoint nokta);

private:
    YerlesimListeController* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
};
