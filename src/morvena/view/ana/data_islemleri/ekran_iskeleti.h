#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QList>
#include <QString>

class EkranBase;
class QWidget;

// The frame of the backup screens: the title bar (with optional actions), one card holding the
// rows, and the loading overlay bound to the busy flag.
void ekranIskeletiKur(EkranBase* ekran, const QString& baslik, const QList<QWidget*>& satirlar,
                      Gozlenebilir<bool>& mesgul, const QList<QWidget*>& eylemler = {});
