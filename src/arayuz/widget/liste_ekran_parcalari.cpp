/*
 * Builds the shared frame of list screens (a bar with back or close, title, delete, search and
 * menu, then the list, then an add button) and gives their menus and rows keyboard control. One
 * event filter on the application notes which menu entry is about to open a separate menu and
 * keeps it in a shared record. altMenuAc consumes that record when it shows the new menu and
 * leaves a link on it, which the back arrow later follows to reopen the first menu. Screens
 * construct the frame, then call yerlestir and finally bitir.
 */
#include "arayuz/widget/liste_ekran_parcalari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/yon_helper.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// True for an enabled entry flagged by altMenuGirisiYap. An entry holding a real QMenu is
// excluded, because Qt already opens and closes that one with the arrow keys.
bool altMenuGirisi(const QAction* a)
{
    return a && !QMenu::menuInAction(a) && a->isEnabled() && a->property(YonHelper::altMenuOzelligi).toBool();
}

// Gives the first entry that can take the highlight, or null when the menu is empty or holds
// nothing but hidden, disabled or separator entries.
QAction* ilkGiris(const QMenu* menu)
{
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
            return a;
    return nullptr;
}

// Where a sub-menu of the list screens came from: its menu, the entry and the place it stood.
struct AltMenuKaynagi {
    // Guarded pointers, as the menu or the entry may be deleted while the record still waits; each
    // then reads as null.
    QPointer<QMenu> menu;
    QPointer<QAction> giris;
    QPoint konum;
};

// The single pending record, written by the key filter just before an entry triggers and cleared
// by altMenuAc. It is empty when no marked entry has been used since the last clearing.
AltMenuKaynagi& sonKaynak()
{
    static AltMenuKaynagi k;
    return k;
}

// Ties an opened menu to the one it came from. It is a child of the opened menu, so it is
// destroyed with it, and bul finds it by the object name set in the constructor.
class AltMenuBagi : public QObject {
public:
    AltMenuBagi(QMenu* alt, AltMenuKaynagi kaynak) : QObject(alt), kaynak(std::move(kaynak))
    {
        setObjectName(QStringLiteral("altMenuKaynagi"));
    }
    // The link of a sub-menu, if it has one (the class has no meta-object of its own to cast by).
    static AltMenuBagi* bul(const QMenu* alt)
    {
        return dynamic_cast<AltMenuBagi*>(
            alt->findChild<QObject*>(QStringLiteral("altMenuKaynagi"), Qt::FindDirectChildrenOnly));
    }
    AltMenuKaynagi kaynak;
};

// Application-wide filter, so it sees a menu's events before the menu does. That order lets it
// record the source before the entry's action runs and altMenuAc reads the record.
class MenuTuslari : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        switch (olay->type()) {
        case QEvent::KeyPress:
            // Remembered for input on any object, not just menus, so that a menu shown later can
            // tell whether the keyboard opened it.
            _sonGirdiTus = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            _sonGirdiTus = false;
            break;
        case QEvent::Show:
            break;
        default:
            return false;
        }
        auto* menu = qobject_cast<QMenu*>(nesne);
        if (!menu)
            return false;
        if (olay->type() == QEvent::Show) {
            if (_sonGirdiTus && !menu->activeAction())
                QTimer::singleShot(0, menu, [m = QPointer<QMenu>(menu)] {
                    if (m && m->isVisible() && !m->activeAction())
                        m->setActiveAction(ilkGiris(m));
                });
            return false;
        }
        QAction* etkin = menu->activeAction();
        if (olay->type() == QEvent::MouseButtonRelease) {
            QAction* a = menu->actionAt(static_cast<QMouseEvent*>(olay)->position().toPoint());
            // Not consumed: the menu still has to handle the release and trigger the entry.
            if (altMenuGirisi(a))
                sonKaynak() = {menu, a, menu->pos()};
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(olay);
        const bool rtl = menu->layoutDirection() == Qt::RightToLeft;
        // Forward and back follow the layout: left to right, Right opens and Left returns; right
        // to left, Left opens and Right returns.
        const int ileri = rtl ? Qt::Key_Left : Qt::Key_Right;
        const int geri = rtl ? Qt::Key_Right : Qt::Key_Left;
        if (altMenuGirisi(etkin) && (k->key() == ileri || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                     k->key() == Qt::Key_Space)) {
            sonKaynak() = {menu, etkin, menu->pos()};
            // Return, Enter and Space pass through, since the menu triggers its entry on them by
            // itself.
            if (k->key() != ileri)
                return false;
            // The forward arrow does not trigger a plain entry, so a Return is sent in its place.
            // It passes through this filter again, records the same source and reaches the menu;
            // the arrow itself is then swallowed.
            QKeyEvent ac(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &ac);
            return true;
        }
        // When the highlighted entry holds a real QMenu, the back arrow is left to Qt.
        if (k->key() == geri && !(etkin && QMenu::menuInAction(etkin))) {
            auto* bag = AltMenuBagi::bul(menu);
            if (!bag || !bag->kaynak.menu)
                return false;
            // Copied before closing, because the link belongs to this menu and would go with it if
            // closing deletes the menu.
            const AltMenuKaynagi kaynak = bag->kaynak;
            menu->close();
            kaynak.menu->popup(kaynak.konum);
            if (kaynak.giris)
                kaynak.menu->setActiveAction(kaynak.giris);
            return true;
        }
        return false;
    }

private:
    bool _sonGirdiTus = false;
};

// Turns key presses on a list into row actions: the Menu key, or Shift+Space if enabled, passes
// true, while Space, Return and Enter pass false. With shiftBosluk off, Shift+Space counts as
// plain Space. Handled keys are swallowed so the view does not act on them too.
class ListeEkraniSatirTuslari : public QObject {
public:
    ListeEkraniSatirTuslari(QListView* liste, std::function<void(int, bool)> eylem, bool shiftBosluk)
        : QObject(liste), _liste(liste), _eylem(std::move(eylem)), _shiftBosluk(shiftBosluk)
    {
        liste->installEventFilter(this);
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne != _liste || olay->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(olay);
        const QModelIndex i = _liste->currentIndex();
        // Without a current row there is nothing to act on, so the view gets the key.
        if (!i.isValid())
            return false;
        if (k->key() == Qt::Key_Menu ||
            (_shiftBosluk && k->key() == Qt::Key_Space && (k->modifiers() & Qt::ShiftModifier))) {
            _eylem(i.row(), true);
            return true;
        }
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            _eylem(i.row(), false);
            return true;
        }
        return false;
    }

private:
    QListView* _liste;
    std::function<void(int, bool)> _eylem;
    bool _shiftBosluk;
};

}

namespace liste_ekrani {

// Makes the search bar's buttons reachable by keyboard and named for screen readers. A tooltip
// that is already set wins over the default text, and the accessible name copies whichever
// remains.
void aramaCubugunuAdlandir(AppBarArama* bar)
{
    menuTuslariniKur();
    const DilGenel& dil = DilGenel::inst();
    const std::pair<QToolButton*, QString> dugmeler[] = {{bar->geriDugmesi(), dil.geri()},
                                                         {bar->temizleDugmesi(), dil.temizle()}};
    for (const auto& [d, ad] : dugmeler) {
        if (!d)
            continue;
        d->setFocusPolicy(Qt::StrongFocus);
        if (d->toolTip().isEmpty())
            d->setToolTip(ad);
        d->setAccessibleName(d->toolTip());
    }
    if (bar->aramaAlani())
        bar->aramaAlani()->setAccessibleName(dil.ara());
}

QToolButton* barDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAutoRaise(true);
    d->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, Qt::white, 24)));
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

// The filter object is owned by the list and needs no deletion by the caller.
void satirTuslari(QListView* liste, std::function<void(int satir, bool uzun)> eylem, bool shiftBosluk)
{
    menuTuslariniKur();
    new ListeEkraniSatirTuslari(liste, std::move(eylem), shiftBosluk);
}

// Shows a menu at the screen's top trailing corner, linked to the entry that led here if there is
// one.
void altMenuAc(QWidget* ekran, QMenu* menu)
{
    menuTuslariniKur();
    // Named as a screen reader announces it: its title, or the entry it was opened from.
    if (menu->accessibleName().isEmpty()) {
        QString ad = menu->title();
        // The entry's text may carry a shortcut mark, which is stripped below: "&Sort" is
        // announced as "Sort".
        if (ad.isEmpty() && sonKaynak().giris)
            ad = sonKaynak().giris->text();
        menu->setAccessibleName(ad.remove(QLatin1Char('&')).trimmed());
    }
    // A menu is never linked to itself, or the back arrow would just reopen it.
    if (sonKaynak().menu && sonKaynak().menu != menu)
        new AltMenuBagi(menu, sonKaynak());
    // Cleared even when no link was made, so a menu opened later by other means does not inherit
    // this source.
    sonKaynak() = {};
    const bool rtl = ekran->layoutDirection() == Qt::RightToLeft;
    // The popup point is the menu's left edge, so its width is subtracted: on a screen 400 wide, a
    // menu 150 wide starts at x = 250. Right to left it starts at x = 0.
    const QPoint kose = rtl ? ekran->mapToGlobal(QPoint(0, 0))
                            : ekran->mapToGlobal(QPoint(ekran->width() - menu->sizeHint().width(), 0));
    menu->popup(kose);
    // On its first entry: the keys walk on from there, and assistive technology names it.
    if (QAction* ilk = ilkGiris(menu))
        menu->setActiveAction(ilk);
}

QAction* altMenuGirisiYap(QAction* giris)
{
    giris->setProperty(YonHelper::altMenuOzelligi, true);
    return giris;
}

// Safe to call repeatedly: one filter serves the whole application, and a second would handle each
// key twice. The guarded pointer turns null when the application object deletes the filter.
void menuTuslariniKur()
{
    static QPointer<MenuTuslari> kurulu;
    if (kurulu || !qApp)
        return;
    kurulu = new MenuTuslari(qApp);
    qApp->installEventFilter(kurulu);
}

// Runs ciz after rows are inserted or removed or the model is reset; changed data in existing rows
// does not call it. The connections end when baglam is destroyed.
void satirlarDegisince(QAbstractItemModel* model, QObject* baglam, std::function<void()> ciz)
{
    QObject::connect(model, &QAbstractItemModel::rowsInserted, baglam, ciz);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, baglam, ciz);
    QObject::connect(model, &QAbstractItemModel::modelReset, baglam, ciz);
}

// Builds the bar and puts it first in the column. The back action is copied, not moved, because
// bitir needs it again for the shortcuts; the other actions are moved out of secenek.
IkonluListeCercevesi::IkonluListeCercevesi(QWidget* ekran, Gozlenebilir<bool>& aramaModu,
                                           IkonluCerceveSecenek secenek)
    : ekran(ekran), _geri(secenek.geri)
{
    liste_ekrani::menuTuslariniKur();
    const DilGenel& dil = DilGenel::inst();
    sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* bas = new QWidget(ekran);
    // Back and close share one slot in the bar; the first one added, back, is shown until
    // basDugmesi switches.
    basYigin = new QStackedLayout(bas);
    basYigin->setContentsMargins(0, 0, 0, 0);
    geri = barDugmesi(Ikonlar::geri(), dil.geri(), bas);
    geri->setObjectName(QStringLiteral("geri"));
    QObject::connect(geri, &QToolButton::clicked, ekran, secenek.geri);
    kapat = barDugmesi(Ikonlar::kapat(), dil.kapat(), bas);
    kapat->setObjectName(QStringLiteral("secimKapat"));
    QObject::connect(kapat, &QToolButton::clicked, ekran, std::move(secenek.kapat));
    basYigin->addWidget(geri);
    basYigin->addWidget(kapat);

    baslik = new QLabel(ekran);
    baslik->setObjectName(QStringLiteral("ekranBasligi"));
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));

    sil = barDugmesi(Ikonlar::sembol(QStringLiteral("🗑")), dil.sil(), ekran);
    sil->setObjectName(QStringLiteral("sil"));
    QObject::connect(sil, &QToolButton::clicked, ekran, std::move(secenek.sil));
    ara = barDugmesi(Ikonlar::sembol(QStringLiteral("⌕")), dil.ara(), ekran);
    ara->setObjectName(QStringLiteral("ara"));
    // The lambda keeps the address of the caller's flag, so aramaModu must stay alive as long as
    // the search button can be clicked.
    Gozlenebilir<bool>* mod = &aramaModu;
    QObject::connect(ara, &QToolButton::clicked, ekran, [mod] { mod->set(true); });
    menuDugme = barDugmesi(Ikonlar::sembol(QStringLiteral("⋮")), dil.menuyuAc(), ekran);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the menu's parent here.
    menu = new QMenu(menuDugme);
    menu->addAction(Ikonlar::disli(), dil.ayarlar(), ekran, std::move(secenek.ayarlar));
    menu->addAction(Ikonlar::onayDairesi(), dil.hepsiniSec(), ekran, std::move(secenek.hepsiniSec));
    menuDugme->setMenu(menu);

    bar = new AppBarArama(std::move(secenek.aramaDegisti), baslik, aramaModu,
                          {.hint = dil.ara(), .leading = bas, .actions = {sil, ara, menuDugme}}, ekran);
    sutun->addWidget(bar);
}

// The two flags are independent: close can replace back while delete stays hidden.
void IkonluListeCercevesi::basDugmesi(bool kapatGoster, bool secim) const
{
    basYigin->setCurrentWidget(kapatGoster ? kapat : geri);
    sil->setVisible(secim);
}

// Must follow the constructor's bar in the column: the list takes all spare height, and the add
// button gets its own row beneath, so it does not cover the last items.
QToolButton* IkonluListeCercevesi::yerlestir(QWidget* liste, const QString& ekleIpucu, std::function<void()> ekle)
{
    sutun->addWidget(liste, 1);
    auto* d = new QToolButton(ekran);
    d->setObjectName(QStringLiteral("ekle"));
    d->setText(QStringLiteral("+"));
    d->setToolTip(ekleIpucu);
    d->setAccessibleName(ekleIpucu);
    d->setFocusPolicy(Qt::StrongFocus);
    d->setFixedSize(56, 56);
    // A radius of 28 is half of the fixed 56, which makes the button a circle.
    d->setStyleSheet(QStringLiteral("QToolButton { border-radius: 28px; color: white; font-size: 28px; background: %1; }")
                         .arg(WidgetTema::baslikZemini().name()));
    QObject::connect(d, &QToolButton::clicked, ekran, std::move(ekle));
    auto* ekleSatir = new QHBoxLayout;
    ekleSatir->setContentsMargins(16, 0, 16, 16);
    // The stretch pushes the button to the trailing end, which is the left side in a right-to-left
    // layout.
    ekleSatir->addStretch(1);
    ekleSatir->addWidget(d);
    sutun->addLayout(ekleSatir);
    return d;
}

// Last step, once the list and add button are in place: sets up the back shortcuts with the stored
// action and hands over the control for initial focus.
void IkonluListeCercevesi::bitir(QWidget* odak)
{
    NavigasyonGeri::kisayollariKur(ekran, _geri);
    EkranBase::ilkKontrolAta(ekran, odak);
}

}
