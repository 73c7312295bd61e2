#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QToolButton;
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
}
