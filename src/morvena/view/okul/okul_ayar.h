#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

namespace okul {

// The school list's settings (group 12), each an integer with default 0.
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 12;
    int64_t ayarGrupId() const override { return grupId; }

    // 0 shows the record count in the title, 1 hides it.
    int kayitSayisi() const { return int(getAyarInt(1, 0)); }
    void setKayitSayisi(int deger) { setAyarInt(1, deger); }
    // 0 name, 1 date (creation, by id), 2 student count.
    int siralamaTuru() const { return int(getAyarInt(2, 0)); }
    void setSiralamaTuru(int deger) { setAyarInt(2, deger); }
    // 0 ascending; any other value descending.
    int siralamaYonu() const { return int(getAyarInt(3, 0)); }
    void setSiralamaYonu(int deger) { setAyarInt(3, deger); }
};

}
