#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

namespace ogrenci {

// The student list's settings (group 13), each an integer.
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 13;
    int64_t ayarGrupId() const override { return grupId; }

    // 0 shows the record count in the title, 1 hides it.
    int kayitSayisi() const { return int(getAyarInt(1, 0)); }
    void setKayitSayisi(int deger) { setAyarInt(1, deger); }
    // 0 name, 1 number, 2 class, 3 date (record id).
    int siralamaType() const { return int(getAyarInt(2, 1)); }
    void setSiralamaType(int deger) { setAyarInt(2, deger); }
    // 0 ascending; any other value descending.
    int siralamaYonType() const { return int(getAyarInt(3, 0)); }
    void setSiralamaYonType(int deger) { setAyarInt(3, deger); }
    bool isArtan() const { return siralamaYonType() == 0; }
    // 0 shows the school and class filter bar, 1 hides it.
    int okulVeSinifFiltresi() const { return int(getAyarInt(4, 0)); }
    void setOkulVeSinifFiltresi(int deger) { setAyarInt(4, deger); }
    // 0 checks class names for more than five characters, 1 does not.
    int sinifAdiUzunlukKontrolEt() const { return int(getAyarInt(6, 0)); }
    void setSinifAdiUzunlukKontrolEt(int deger) { setAyarInt(6, deger); }
    bool isSinifUzunluklariniKontrolEt() const { return sinifAdiUzunlukKontrolEt() == 0; }
};

}
