#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

// The settings of a name list (courses, patterns, outcomes, outcome groups): one group per list,
// each setting an integer with default 0.
class AdListeAyar : public AyarBase {
public:
    explicit AdListeAyar(int64_t grup = 0) : _grup(grup) {}
    int64_t ayarGrupId() const override { return _grup; }

    // 0 shows the record count in the title, 1 hides it.
    int kayitSayisi() const { return int(getAyarInt(1, 0)); }
    void setKayitSayisi(int deger) { setAyarInt(1, deger); }
    // 0 name, 1 date (creation, by id); other values keep the loaded order.
    int siralamaType() const { return int(getAyarInt(2, 0)); }
    void setSiralamaType(int deger) { setAyarInt(2, deger); }
    // 0 ascending, 1 descending.
    int siralamaYonType() const { return int(getAyarInt(3, 0)); }
    void setSiralamaYonType(int deger) { setAyarInt(3, deger); }

    bool isKayitSayisiniGoster() const { return kayitSayisi() == 0; }
    bool isArtan() const { return siralamaYonType() == 0; }

private:
    int64_t _grup;
};
