#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

namespace form_klasor {

// The form folder list's settings (group 57), each an integer with default 0.
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 57;
    int64_t ayarGrupId() const override { return grupId; }

    // 0 shows the record count in the title, 1 hides it.
    int kayitSayisi() const { return int(getAyarInt(1, 0)); }
    void setKayitSayisi(int deger) { setAyarInt(1, deger); }
    bool isKayitSayisiniGoster() const { return kayitSayisi() == 0; }
    // 0 name, 1 date (creation, by id); other values keep the table's order.
    int siralamaType() const { return int(getAyarInt(2, 0)); }
    void setSiralamaType(int deger) { setAyarInt(2, deger); }
    // 0 ascending; any other value descending.
    int siralamaYonType() const { return int(getAyarInt(3, 0)); }
    void setSiralamaYonType(int deger) { setAyarInt(3, deger); }
    bool isArtan() const { return siralamaYonType() == 0; }
};

}
