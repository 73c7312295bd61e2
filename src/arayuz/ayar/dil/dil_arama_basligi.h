#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

struct DilAramaBasligi {
    QLabel* baslik;
    QLineEdit* arama;
};

// The title row of the language screens, added to `kok`: the search button flips `aramaModu`, and
// while it is on the search field stands in for the title. Leaving the search clears the field, so
// the empty text is reported; `odakla` gives the field the focus when the search opens.
DilAramaBasligi dilAramaBasligiKur(QWidget* ekran, QBoxLayout* kok, const QString& baslikMetni,
                                   Gozlenebilir<bool>& aramaModu, std::function<void(const QString&)> onAra,
                                   bool odakla);
