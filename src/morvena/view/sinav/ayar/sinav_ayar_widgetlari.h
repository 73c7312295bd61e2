#pragma once

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <functional>

namespace sinav {

// The exam list's sort control: name (0), date (1), paper reading date (2).
class SiralamaTypeWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SiralamaTypeWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

}

// What a tap on a group row does: open its menu (0) or open and close the row (1).
class KlasorTiklamaWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    KlasorTiklamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};

// Standard rows (0) or simple rows without their second line (1).
class ListeGorunumWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    ListeGorunumWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};
