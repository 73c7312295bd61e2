#pragma once

// What record list screens build around their rows: the white icon buttons of the bar, the bar
// whose back button turns into a close button, the row keys and the round add button.

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/animasyonlu_liste.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class AppBarArama;
class QAbstractItemModel;
class QAction;
class QLabel;
class QListView;
class QMenu;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace liste_ekrani {

// Gives the search bar's back and clear buttons keyboard focus and a name (their tooltip, else the
// general text), and the search field its name.
void aramaCubugunuAdlandir(AppBarArama* bar);

// A white icon button of a title bar, named for assistive technology by its tooltip.
QToolButton* barDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn);

// Enter, Return and Space on the current row tap it; the menu key, and Shift+Space with
// `shiftBosluk`, press it long.
void satirTuslari(QListView* liste, std::function<void(int satir, bool uzun)> eylem, bool shiftBosluk = true);

// Opens `menu` as a pop-up menu of its own at the top trailing corner of `ekran` (top left under
// right-to-left text), on its first entry. Entries that lead to such a menu are marked by
// altMenuGirisiYap.
void altMenuAc(QWidget* ekran, QMenu* menu);
// Marks `giris` as the entry of such a menu: it carries the style's sub-menu mark, pointing in the
// reading direction, beside its own text. Returns `giris`.
QAction* altMenuGirisiYap(QAction* giris);
// The desktop's menu keys for every pop-up menu of the program, installed once: Right (Left under
// right-to-left text) on an entry marked by altMenuGirisiYap opens its menu, Left in that menu
// closes it and brings the menu it came from back on that entry; a menu opened from the keyboard
// opens on its first entry, which assistive technology then announces.
void menuTuslariniKur();

// Calls `ciz` whenever the rows of `model` come or go.
void satirlarDegisince(QAbstractItemModel* model, QObject* baglam, std::function<void()> ciz);

// Taps and long presses on the rows go to the controller's handlers. The call returned does the
// same for a row by number, for the row keys; a row on its way out is left alone.
template <class Entity, class C>
std::function<void(int, bool)> satirlariBagla(AnimasyonluListe* liste, QObject* baglam, C* c)
{
    const auto oge = [](const ListeOgesi& o) { return std::static_pointer_cast<Entity>(o); };
    QObject::connect(liste, &AnimasyonluListe::tiklandi, baglam, [c, oge](ListeOgesi o) {
        auto t = c->onItemTiklandi(oge(o));
        Q_UNUSED(t);
    });
    QObject::connect(liste, &AnimasyonluListe::uzunTiklandi, baglam, [c, oge](ListeOgesi o) {
        auto t = c->onItemUzunTiklandi(oge(o));
        Q_UNUSED(t);
    });
    return [liste, c, oge](int satir, bool uzun) {
        ListeOgesi o = liste->state()->ogeAt(satir);
        if (!o || liste->state()->isKaybolan(satir))
            return;
        auto t = uzun ? c->onItemUzunTiklandi(oge(o)) : c->onItemTiklandi(oge(o));
        Q_UNUSED(t);
    };
}

// The delete button of selection mode: the selected rows go to the controller's delete.
template <class C>
std::function<void()> seciliSil(C* c)
{
    return [c] {
        auto t = c->onSilToplu(c->secilenler());
        Q_UNUSED(t);
    };
}

// Each search text goes to the controller.
template <class C>
std::function<void(QString)> aramaMetni(C* c)
{
    return [c](QString m) {
        auto t = c->onTextDegisti(m);
        Q_UNUSED(t);
    };
}

struct IkonluCerceveSecenek {
    // The back button and the back keys.
    std::function<void()> geri;
    // The close button that stands in for back.
    std::function<void()> kapat;
    // The delete button of selection mode.
    std::function<void()> sil;
    std::function<void(QString)> aramaDegisti;
    // The first two entries of the menu.
    std::function<void()> ayarlar;
    std::function<void()> hepsiniSec;
};

// The frame of a list screen with icon buttons, built in order: the search bar with back (or
// close), title, delete, search and the menu of settings and select-all; then the rows and the
// round add button at their end corner.
class IkonluListeCercevesi {
public:
    IkonluListeCercevesi(QWidget* ekran, Gozlenebilir<bool>& aramaModu, IkonluCerceveSecenek secenek);
    // Delete, search, the settings and select-all go to the list controller `c`.
    template <class C>
    IkonluListeCercevesi(QWidget* ekran, C* c, std::function<void()> geri, std::function<void()> kapat)
        : IkonluListeCercevesi(ekran, c->aramaModu,
                               {.geri = std::move(geri),
                                .kapat = std::move(kapat),
                                .sil = seciliSil(c),
                                .aramaDegisti = aramaMetni(c),
                                .ayarlar =
                                    [c] {
                                        auto t = c->ayarDialog();
                                        Q_UNUSED(t);
                                    },
                                .hepsiniSec = [c] { c->secimDegistir(true); }})
    {
    }

    // Close stands in for back while `kapat`; delete shows in selection mode.
    void basDugmesi(bool kapat, bool secim) const;
    // Puts the rows under the bar and the add button under them.
    QToolButton* yerlestir(QWidget* liste, const QString& ekleIpucu, std::function<void()> ekle);
    // The back keys and the control that takes the focus.
    void bitir(QWidget* odak);

    QWidget* ekran;
    QVBoxLayout* sutun;
    QStackedLayout* basYigin;
    QToolButton* geri;
    QToolButton* kapat;
    QToolButton* sil;
    QToolButton* ara;
    QToolButton* menuDugme;
    QMenu* menu;
    QLabel* baslik;
    AppBarArama* bar;

private:
    std::function<void()> _geri;
};

}
