#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

namespace ana {

// The main screen's settings (group 2): the marks of its first-run experiences. A mark is only
// ever set; nothing clears it.
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 2;
    int64_t ayarGrupId() const override { return grupId; }

    // Installation time in UTC seconds; no operation writes it.
    int64_t kurulumTarihi() const { return getAyarInt(1, 0); }

    // The warning that the system camera application may close was confirmed.
    bool isKameraKapanmaUyarisiGosterildi() const { return getAyarBool(4, false); }
    bool setKameraKapanmaUyarisiGosterildi() { return setAyarBool(4, true); }

    bool isYardimUyari() const { return getAyarBool(8, false); }
    bool setYardimUyari() { return setAyarBool(8, true); }

    bool isOgretmenlerIcinUyariGosterildi() const { return getAyarBool(9, false); }
    bool setOgretmenlerIcinUyariGosterildi() { return setAyarBool(9, true); }

    bool isKullanimOgreticisiGosterildi() const { return getAyarBool(10, false); }
    bool setKullanimOgreticisiGosterildi() { return setAyarBool(10, true); }

    bool isSayisalFormlarOlusturuldu() const { return getAyarBool(12, false); }
    bool setSayisalFormlarOlusturuldu() { return setAyarBool(12, true); }
};

}
