#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QToolButton;
class QWidget;

namespace sms_api_parcalari {

// Escape and Alt+Left (the platform's back key) run `geri` while the screen has the focus chain.
void geriKisayollariKur(QWidget* ekran, std::function<void()> geri);
// A white icon button of a title bar, named for assistive technology by its tooltip.
QToolButton* barDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn);

}
