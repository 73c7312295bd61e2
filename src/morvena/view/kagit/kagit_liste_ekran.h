#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/kagit_liste_controller.h"

#include <QPoint>
#include <QStringList>

#include <memory>

#include <cstdint>
#include <set>
#include <vector>

class AnimasyonluListe;
class GizlenebilirWidget;
class QLabel;
class QMenu;
class QToolButton;

// The paper list of an exam: the search bar with the list menu, paper rows that open to show
// their per-course results and totals, the camera and add buttons and the busy overlay.
class KagitListeEkran : public EkranBase {
    Q_OBJECT
public:
    explicit KagitListeEkran(QWidget* ebeveyn = nullptr);
    static void kaydet();

    KagitListeController* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }
    QToolButton* kameraDugmesi() const { return _kamera; }
    QToolButton* ekleDugmesi() const { return _ekle; }
    GizlenebilirWidget* dugmeKabi() const { return _dugmeKap; }
    // The list menu and the other-operations menu, filled afresh for the moment they open.
    QMenu* listeMenusu();
    QMenu* digerMenusu();
    // The paper under a point of the list's viewport, or nullptr.
    KagitListeController::Oge hedef(QPoint viewportNoktasi) const;
    bool isGenisletildi(int64_t kagitId) const { return _acik.count(kagitId) > 0; }
    void genislet(const KagitListeController::Oge& kagit, bool acik);

    // "12.35", "80.0": two places at most, at least one decimal, in the user's digits.
    static QString toplamMetni(double deger);
    // An open row's per-course results table: the headings, then a row per course result.
    static std::vector<QStringList> sonucTablosu(const KagitListeController& c, const KagitEntity& kagit);
    // What a screen reader reads for a row: its name, number and class; and for an open row its
    // results table and totals, as text.
    static QString erisimAdi(const KagitEntity& kagit);
    static QString erisimAciklamasi(const KagitListeController& c, const KagitEntity& kagit);
    // The settings button of the report-opened list, in place of the menu.
    QToolButton* ayarDugmesi() const { return _ayarDugme; }

protected:
    KagitListeEkran(std::unique_ptr<KagitListeController> c, QWidget* ebeveyn);
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void kur();
    void ciz();
    void baslikCiz();
    void dugmeleriKur();
    // Runs an operation one turn of the event loop after the menu closed.
    void sonra(std::function<void(KagitListeController*)> islem);

    KagitListeController* _c;
    AnimasyonluListe* _liste = nullptr;
    QLabel* _baslik = nullptr;
    QToolButton* _geriDugme = nullptr;
    QToolButton* _silDugme = nullptr;
    QToolButton* _inceleDugme = nullptr;
    QToolButton* _menuDugme = nullptr;
    QToolButton* _ayarDugme = nullptr;
    QToolButton* _kamera = nullptr;
    QToolButton* _ekle = nullptr;
    GizlenebilirWidget* _dugmeKap = nullptr;
    QWidget* _govde = nullptr;
    QMenu* _menu = nullptr;
    QMenu* _diger = nullptr;
    QPoint _basilanNokta;
    std::set<int64_t> _acik;
    bool _baslikBekliyor = false;
};

// The report-opened paper list's controller: a type of its own, so a full list beneath a report
// keeps its controller and selection.
class KagitListeOzelController : public KagitListeController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("KagitListeOzelEkran");
};

// The report-opened paper list: only the given papers, read-only.
class KagitListeOzelEkran : public KagitListeEkran {
    Q_OBJECT
public:
    explicit KagitListeOzelEkran(QWidget* ebeveyn = nullptr);
};
