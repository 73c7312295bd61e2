#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"

#include <QWidget>

class AnimasyonluListe;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

// The school and class filter bar of the student list.
class OkulSinifFiltre : public QWidget {
    Q_OBJECT
public:
    OkulSinifFiltre(OgrenciListeController* c, QWidget* ebeveyn = nullptr);
    QComboBox* okulAlani() const { return _okul; }
    QComboBox* sinifAlani() const { return _sinif; }

private:
    void ciz();
    OgrenciListeController* _c;
    QComboBox* _okul;
    QComboBox* _sinif;
    bool _ciziliyor = false;
};

// The student list screen: search bar, bulk delete, the main menu and its sub-menus, the filter
// bar, the student rows, the add button and the busy overlay.
class OgrenciListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OgrenciListeEkran(QWidget* ebeveyn = nullptr);
    OgrenciListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    OkulSinifFiltre* filtre() const { return _filtre; }
    // The main menu, built again from the language and the modes.
    QMenu* menu();
    // The sub-menus of the main menu, each built anew (the caller owns it, a child of the screen).
    enum class AltMenu { eokul, excel, diger, quilora, tyt };
    QMenu* altMenu(AltMenu tur);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void geri();
    void menuyuKur();
    // The student whose photo lies under a point of the list's viewport, or nullptr.
    std::shared_ptr<OgrenciEntity> resimdeki(QPoint nokta) const;

    OgrenciListeController* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
    OkulSinifFiltre* _filtre;
    QMenu* _menu;
};
