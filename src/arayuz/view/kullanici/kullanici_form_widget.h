#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QList>
#include <QString>

class EkranBase;
class FormAlani;
class QLineEdit;
class QWidget;

namespace KullaniciFormWidget {
// A labelled field bound both ways to `alan`, its message underneath. With `gizli` the text is
// masked while the flag is set, and an eye button flips the flag (every field sharing it follows).
QWidget* alan(FormAlani& alan, const QString& etiket, QWidget* ebeveyn, Gozlenebilir<bool>* gizli = nullptr);
// Lays out an account form screen: title bar, a scrollable titled frame with the controls, and
// the busy overlay bound to `mesgul`.
void sayfaKur(EkranBase* ekran, const QString& baslik, const QString& cerceveBaslik, const QList<QWidget*>& icerik,
              Gozlenebilir<bool>& mesgul);
// A flat text link.
QWidget* link(const QString& metin, QWidget* ebeveyn, std::function<void()> eylem);
}
