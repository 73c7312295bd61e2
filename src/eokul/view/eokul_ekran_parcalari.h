#pragma once

#include "arayuz/widget/liste_parcalari.h"

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace eokul {

// The white plain-text title of an e-Okul screen's bar.
QLabel* eokulBarBasligi(const QString& metin = QString());

// The margin-free column of an e-Okul screen with its bar on top; the screen fills it below.
QVBoxLayout* eokulBarliSutun(QWidget* ekran, QWidget* baslik, AppBarOzel::Secenek secenek = {});

} // namespace eokul
