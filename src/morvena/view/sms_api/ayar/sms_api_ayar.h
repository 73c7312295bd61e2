#pragma once

#include "arayuz/ayar/ayar_base.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <functional>

// Settings of the SMS account list (group 52): record count in the title (0 shown, 1 hidden),
// sort key (0 name, 1 date) and direction (0 ascending, 1 descending).
class SmsApiAyar : public AyarBase {
public:
    int64_t ayarGrupId() const override { return 52; }

    int kayitSayisiType() const { return int(getAyarInt(1, 0)); }
    bool isKayitSayisiniGoster() const { return kayitSayisiType() == 0; }
    int siralamaType() const { return int(getAyarInt(2, 0)); }
    int siralamaYonType() const { return int(getAyarInt(3, 0)); }
    bool isArtan() const { return siralamaYonType() == 0; }

    void setKayitSayisiType(int v) { setAyarInt(1, v); }
    void setSiralamaType(int v) { setAyarInt(2, v); }
    void setSiralamaYonType(int v) { setAyarInt(3, v); }
};

// The sort-key row of the settings sheet.
class SmsApiSiralamaWidget : public RadioListAyarWidget {
    Q_OBJECT
public:
    SmsApiSiralamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn = nullptr);
};
