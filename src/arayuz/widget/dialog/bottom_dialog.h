#pragma once

#include "arayuz/widget/dialog/dialoglar.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

// One row of a sheet's menu. A divider ignores every other field. The action runs on a tap;
// the sheet stays open, so an action that should close it does so first (Navigasyon::pop).
struct BottomDialogItem {
    bool isDivider = false;
    DialogKontrol leading{};   // picture before the title; wins over the icon
    QIcon icon{};
    QColor iconRenk{};         // the theme's icon colour when invalid
    QString baslik{};
    std::function<void()> eylem{};
};

struct BottomDialogSecenek {
    // Ready rows shown as they are; the sheet takes them over (deleted with it, or at the end
    // when never shown). Wins over itemListe.
    QList<QWidget*> icerik{};
    QList<BottomDialogItem> itemListe{};
};

// A sheet that slides up from the bottom of the window with a screen's settings rows or the
// actions of one item. Completes when the sheet closes; callers need not wait for it.
class BottomDialog {
public:
    using Secenek = BottomDialogSecenek;
    // Throws std::runtime_error("Context not implement") before any screen exists.
    static QCoro::Task<void> goster(QString baslik = {}, Secenek secenek = {});

    // The rows of a menu, for the sheet and for tests.
    static QWidget* menuOlustur(const QList<BottomDialogItem>& itemListe, QWidget* ebeveyn);
};
