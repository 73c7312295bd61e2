#pragma once

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <functional>

// The backup period row: manual 0, daily 1, weekly 2, monthly 3.
class YedeklemePeryotWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    YedeklemePeryotWidget(int peryot, std::function<void(int)> degistiginde, QWidget* ebeveyn = nullptr);
    static MenuElemanListe secenekler();
};
