#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"

#include <QIcon>
#include <QListView>
#include <QMenu>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class AppBarArama;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Pieces the school and student screens share.
namespace ekran_parcalari {


// A bar button: takes keyboard focus, activates with Enter and Space, and carries its tooltip as
// its accessible name.
QToolButton* ikonDugme(const QString& sembol, const QString& ipucu, std::function<void()> eylem, QWidget* ebeveyn);
// A text button of the bar (the save button).
QToolButton* metinDugme(const QString& metin, std::function<void()> eylem, QWidget* ebeveyn);

}

class QAbstractItemView;

namespace ekran_parcalari {
// Rows by keyboard: Enter and Space tap the current row, Ctrl+Space presses it long (selection).
void satirKlavyesi(QAbstractItemView* gorunum, std::function<void(int satir, bool uzun)> eylem);

struct ListeCerceveSecenek {
    // The leading button and the back keys.
    std::function<void()> geri;
    // The delete button of selection mode.
    std::function<void()> sil;
    std::function<void(QString)> aramaDegisti;
    // The menu button's tooltip; no menu button when empty.
    QString menuIpucu;
};

// The frame of a record list screen, built in order: the search bar with back, title, delete,
// search and menu buttons, then a body where the list sits under the floating add button, then
// the busy overlay. The search mode's own buttons and field are reachable and named like the rest.
class ListeCercevesi {
public:
    ListeCercevesi(QWidget* ekran, Gozlenebilir<bool>& aramaModu, ListeCerceveSecenek secenek);
    // Delete and search go to the list controller `c`.
    template <class C>
    ListeCercevesi(QWidget* ekran, C* c, std::function<void()> geri, QString menuIpucu)
        : ListeCercevesi(ekran, c->aramaModu,
                         {.geri = std::move(geri),
                          .sil = liste_ekrani::seciliSil(c),
                          .aramaDegisti = liste_ekrani::aramaMetni(c),
                          .menuIpucu = std::move(menuIpucu)})
    {
    }

    // The title; the back button turns into a close button while `kapat`; delete shows in selection mode.
    void ciz(const QString& baslikMetni, bool kapat, bool secim) const;
    // Puts the list in the body, the add button over its end corner, and the body under the bar.
    QToolButton* yerlestir(QWidget* liste, const QString& ekleIpucu, std::function<void()> ekle);
    // The busy overlay over everything, the back keys, and the control that takes the focus.
    void bitir(Gozlenebilir<bool>& mesgul, QWidget* odak);

    QWidget* ekran;
    QVBoxLayout* sutun;
    QToolButton* geri;
    QToolButton* sil;
    QToolButton* ara;
    QToolButton* menuDugme = nullptr;
    QLabel* baslik;
    AppBarArama* bar;
    QWidget* govde;
    QGridLayout* izgara;

private:
    std::function<void()> _geri;
};

// A row's swipe actions as a menu at a point of the view (the current row without one): edit,
// delete (after a separator when asked) and more.
template <class Entity, class C>
QMenu* satirMenusu(QWidget* ekran, AnimasyonluListe* liste, C* c, QPoint nokta, bool ayiriciyla = false)
{
    QListView* v = liste->gorunum();
    const QModelIndex i = nokta.isNull() ? v->currentIndex() : v->indexAt(nokta);
    if (!i.isValid() || liste->state()->isKaybolan(i.row()))
        return nullptr;
    auto o = std::static_pointer_cast<Entity>(liste->state()->ogeAt(i.row()));
    if (!o)
        return nullptr;
    auto* m = new QMenu(ekran);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->addAction(DilGenel::inst().guncelle(), ekran, [c, o] {
        auto t = c->onGuncelleEkrani(o);
        Q_UNUSED(t);
    });
    if (ayiriciyla)
        m->addSeparator();
    m->addAction(DilGenel::inst().sil(), ekran, [c, o] {
        auto t = c->onSil(o);
        Q_UNUSED(t);
    });
    // The more action shows only its icon on a phone; a menu entry needs its word.
    m->addAction(Ikonlar::sembol(QStringLiteral("⋯")), DilGenel::inst().diger(), ekran, [c, o] {
        auto t = c->itemDialog(o);
        Q_UNUSED(t);
    });
    m->popup(v->viewport()->mapToGlobal(nokta.isNull() ? v->visualRect(i).center() : nokta));
    return m;
}
}
