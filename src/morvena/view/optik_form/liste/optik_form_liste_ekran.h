#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/optik_form/liste/optik_form_liste_controller.h"

class FormAgacGorunum;
class QLabel;
class QMenu;
class QToolButton;

// The optical-form list screen: the search bar with the delete button and the main menu, the
// rows of forms and folders, the add button and the busy overlay.
class OptikFormListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OptikFormListeEkran(QWidget* ebeveyn = nullptr);
    OptikFormListeController* c() const { return _c; }
    FormAgacGorunum* agac() const { return _agac; }
    QLabel* baslik() const { return _baslik; }
    QToolButton* ekleDugmesi() const { return _ekle; }
    QToolButton* menuDugmesi() const { return _menuDugme; }
    QToolButton* geriDugmesi() const { return _geri; }
    QToolButton* silDugmesi() const { return _sil; }
    QMenu* anaMenu() const { return _menu; }

    // The sub-menus, built in the language of the moment; each entry yields once, then acts.
    QMenu* formlariOlusturAltMenu();
    QMenu* ozelformAltMenu();
    QMenu* digerAltMenu();
    // Opens a sub-menu at the top corner of the screen on the reading side.
    void altMenuAc(QMenu* menu);

    static void kaydet();

private:
    OptikFormListeController* _c;
    FormAgacGorunum* _agac;
    QLabel* _baslik;
    QToolButton* _ekle;
    QToolButton* _menuDugme;
    QToolButton* _geri;
    QToolButton* _sil;
    QMenu* _menu;
};
