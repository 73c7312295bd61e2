#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sinav/sinav_liste_controller.h"

#include <QPoint>

#include <memory>

class AnimasyonluListe;
class QLabel;
class QListView;
class QPushButton;
class QStyledItemDelegate;
class QToolButton;
class GizlenebilirWidget;

// The exam list: the search bar with its menu, the archive card, exam rows and coloured group
// rows that open to show their exams, the add button and the busy overlay.
class SinavListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit SinavListeEkran(QWidget* ebeveyn = nullptr);
    static void kaydet();

    SinavListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    QPushButton* arsivKarti() const { return _arsivKarti; }
    QToolButton* ekleDugmesi() const { return _ekle; }
    // The row under a point of the list's viewport: the exam there (also inside an open group
    // row), or the group row when the point is on its header.
    struct Hedef {
        SinavListeController::Oge satir;
        SinavPtr sinav;
    };
    Hedef hedef(QPoint viewportNoktasi) const;

protected:
    SinavListeEkran(std::unique_ptr<SinavListeController> c, QWidget* ebeveyn);
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void kur();
    void ciz();
    void baslikCiz();
    void tikla(const Hedef& h, bool uzun);
    // The exam or group row the keyboard stands on.
    Hedef klavyeHedefi() const;

    SinavListeController* _c;
    AnimasyonluListe* _liste = nullptr;
    QLabel* _baslik = nullptr;
    QPushButton* _arsivKarti = nullptr;
    QToolButton* _ekle = nullptr;
    GizlenebilirWidget* _ekleKap = nullptr;
    QToolButton* _geriDugme = nullptr;
    QToolButton* _tamamDugme = nullptr;
    QToolButton* _arsivDugme = nullptr;
    QToolButton* _silDugme = nullptr;
    QStyledItemDelegate* _delegate = nullptr;
    QPoint _basilanNokta;
    // Inside an open group row: the exam the keyboard stands on (-1 the header).
    int _altKonum = -1;
};

// The exam picker: the same list over a picker controller, so a picker can stand above an open list.
class SinavSecimEkran : public SinavListeEkran {
    Q_OBJECT
public:
    explicit SinavSecimEkran(QWidget* ebeveyn = nullptr);
};
