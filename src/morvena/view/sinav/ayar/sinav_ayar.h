#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <cstdint>

namespace sinav {

// The exam list's settings (group 17), each an integer read with its default.
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 17;
    int64_t ayarGrupId() const override { return grupId; }

    enum Id : int64_t {
        kayitSayisiId = 1,
        siralamaTypeId = 2,
        siralamaYonTypeId = 3,
        klasorTiklamaTypeId = 4,
        eylemDugmesiKaydirmaTypeId = 5,
        kagitBilgileriniGosterId = 6,
        listeGorunumTypeId = 7,
        buyukYaziAktifId = 8,
    };

    // The default of each setting: sort by date, a tap opens and closes a group row.
    static int varsayilan(int64_t id) { return id == siralamaTypeId || id == klasorTiklamaTypeId ? 1 : 0; }
    int deger(int64_t id) const { return int(getAyarInt(id, varsayilan(id))); }
    void setDeger(int64_t id, int deger) { setAyarInt(id, deger); }

    // 0 shows the row count after the title, 1 hides it.
    int kayitSayisiniGoster() const { return deger(kayitSayisiId); }
    bool isKayitSayisiniGoster() const { return kayitSayisiniGoster() == 0; }
    // 0 name, 1 date, 2 paper reading date; any other value keeps the stored order.
    int siralamaType() const { return deger(siralamaTypeId); }
    // 0 ascending, 1 descending.
    int siralamaYonType() const { return deger(siralamaYonTypeId); }
    // 0 a tap on a group row opens its menu, 1 opens and closes the row.
    int klasorTiklamaType() const { return deger(klasorTiklamaTypeId); }
    // 0 the add button can be dragged aside, 1 it is fixed.
    int eylemDugmesiKaydirmaType() const { return deger(eylemDugmesiKaydirmaTypeId); }
    bool isEylemDugmesiKaydirilabilir() const { return eylemDugmesiKaydirmaType() == 0; }
    // 0 paper counts on the rows and paper dates for sorting, 1 neither.
    int kagitBilgileriniGoster() const { return deger(kagitBilgileriniGosterId); }
    bool isKagitBilgileriniGoster() const { return kagitBilgileriniGoster() == 0; }
    // 0 standard rows, 1 simple rows without their second line.
    int listeGorunumType() const { return deger(listeGorunumTypeId); }
    // 0 large text on the rows, 1 normal.
    int buyukYaziAktif() const { return deger(buyukYaziAktifId); }
    bool isBuyukYaziAktif() const { return buyukYaziAktif() == 0; }
};

}
