#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/cevap/cevap_controller.h"

#include <QPointer>

#include <map>

class QComboBox;
class QMenu;
class QScrollArea;
class QVBoxLayout;
class KayitBulunmuyor;

// The question rows of the answer-key screen: the list state's items, each drawn as a live
// row. Rows are kept per primary entry, so a redraw keeps a typed text and the focus.
class CevapListeWidget : public QWidget {
    Q_OBJECT
public:
    CevapListeWidget(CevapController* c, QWidget* ebeveyn = nullptr);
    AnimasyonluListeState* state() const { return _state; }
    std::vector<CevapWidget*> satirlar() const;

private:
    void esitle();
    CevapController* _c;
    AnimasyonluListeState* _state;
    QScrollArea* _kaydirma;
    QWidget* _icerik;
    QVBoxLayout* _sutun;
    KayitBulunmuyor* _bos;
    std::map<const CevapAnahtariEntity*, QPointer<CevapWidget>> _satirlar;
};

// The answer-key screen of one exam.
class CevapEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = CevapController::rota;
    // Registers the screen and the custom-answer screens.
    static void kaydet();

    explicit CevapEkran(QWidget* ebeveyn = nullptr);
    CevapController* c() const { return _c; }
    CevapListeWidget* liste() const { return _liste; }

    // The six-item menu and the seven-item submenu, in their order; built on each opening.
    QMenu* menuOlustur();
    QMenu* _altMenuAc();
    // Opens the menu under its button.
    void menuAc();

private:
    void seceneklerDegisti();
    CevapController* _c;
    CevapListeWidget* _liste;
    QComboBox* _ders;
    QComboBox* _kitapcik;
    QComboBox* _referans;
    QWidget* _dersKutu;
    QWidget* _kitapcikKutu;
    QWidget* _referansKutu;
    QWidget* _menuDugme;
};
