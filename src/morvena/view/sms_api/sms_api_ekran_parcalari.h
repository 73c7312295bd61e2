#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QToolButton;
class QWidget;

namespace sms_api_parcalari {

// A white icon button of a title bar, named for assistive technology by its tooltip.
QToolButton* barDugmesi(const QIcon& ikon, const QString& ipucu, QWidget* ebeveyn);

}
