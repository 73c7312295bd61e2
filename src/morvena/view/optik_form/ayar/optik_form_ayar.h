#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <QColor>

#include <cstdint>

namespace optik_form {

// The settings of the optical-form screens (group 16). It holds no values: every read goes to the
// settings store, every write is stored at once, so any number of instances see the same values.
class Ayar : public AyarBase {
public:
    static constexpr int64_t grupId = 16;
    int64_t ayarGrupId() const override { return grupId; }

    // Record count in the form list's title: 0 shown, 1 hidden.
    int64_t kayitSayisiniGoster() const { return getAyarInt(1, 0); }
    bool setKayitSayisiniGoster(int64_t d) { return setAyarInt(1, d); }
    bool isKayitSayisiniGoster() const { return kayitSayisiniGoster() == 0; }
    // Sort kind: 0 name, 1 date, 2 question count, 3 paper size, 4 exam type.
    int64_t siralamaType() const { return getAyarInt(2, 0); }
    bool setSiralamaType(int64_t d) { return setAyarInt(2, d); }
    // Sort direction: 0 ascending, 1 descending.
    int64_t siralamaYonType() const { return getAyarInt(3, 0); }
    bool setSiralamaYonType(int64_t d) { return setAyarInt(3, d); }
    bool isArtan() const { return siralamaYonType() == 0; }
    // Printed size: 0 normal, 1 enlarged, 2 reduced.
    int64_t boyutType() const { return getAyarInt(4, 0); }
    bool setBoyutType(int64_t d) { return setAyarInt(4, d); }
    // Outer margin: 0 narrow … 4 ultra wide.
    int64_t formDisBoslukType() const { return getAyarInt(5, 1); }
    bool setFormDisBoslukType(int64_t d) { return setAyarInt(5, d); }
    // Darkness: 1 normal, 2 dark, 3 very dark.
    int64_t koyulukType() const { return getAyarInt(6, 1); }
    bool setKoyulukType(int64_t d) { return setAyarInt(6, d); }
    // Order of printed students: 0 by name, 1 by number.
    int64_t ogrenciSiralamaType() const { return getAyarInt(7, 1); }
    bool setOgrenciSiralamaType(int64_t d) { return setAyarInt(7, d); }
    // The form's colour, stored as "red-green-blue"; a malformed text reads as red.
    QColor renk() const;
    bool setRenk(const QColor& renk);
    // Edge warning texts: 0 printed, 1 left out.
    int64_t uyariGoster() const { return getAyarInt(9, 0); }
    bool setUyariGoster(int64_t d) { return setAyarInt(9, d); }
    bool isUyariGoster() const { return uyariGoster() == 0; }
    bool isPdf() const { return getAyarBool(10, true); }
    bool setIsPdf(bool d) { return setAyarBool(10, d); }
    bool isResim() const { return getAyarBool(11, true); }
    bool setIsResim(bool d) { return setAyarBool(11, d); }
    bool isZip() const { return getAyarBool(12, false); }
    bool setIsZip(bool d) { return setAyarBool(12, d); }
    int64_t kopyaSayisi() const { return getAyarInt(13, 1); }
    bool setKopyaSayisi(int64_t d) { return setAyarInt(13, d); }
    bool isTekilResim() const { return getAyarBool(14, false); }
    bool setIsTekilResim(bool d) { return setAyarBool(14, d); }
    // Image quality 1 (very low) … 7 (very high).
    int64_t goruntuKaliteType() const { return getAyarInt(15, 5); }
    bool setGoruntuKaliteType(int64_t d) { return setAyarInt(15, d); }
    // Pixels per grid cell of the quality: 20 … 50 in steps of 5; 30 outside 1 to 7.
    int formBuyutmeKatsayi() const;
    bool isBirlestir() const { return getAyarBool(16, true); }
    bool setIsBirlestir(bool d) { return setAyarBool(16, d); }
    // A lone form's corner: 0 top left, 1 bottom left, 2 top right, 3 bottom right.
    int64_t formKonum() const { return getAyarInt(17, 3); }
    bool setFormKonum(int64_t d) { return setAyarInt(17, d); }
    // Zebra bands: 0 on, 1 off.
    int64_t zebraDeseni() const { return getAyarInt(18, 1); }
    bool setZebraDeseni(int64_t d) { return setAyarInt(18, d); }
    bool isZebraDeseniAktif() const { return zebraDeseni() == 0; }
    // Placement for the back of the sheet: 0 normal, 1 rotated.
    int64_t kagitArkasiYerlesimType() const { return getAyarInt(19, 0); }
    bool setKagitArkasiYerlesimType(int64_t d) { return setAyarInt(19, d); }
    bool isKagitArkasiYerlesimNormal() const { return kagitArkasiYerlesimType() == 0; }
    // Reading performance: 0 high (the default), 1 low. High prints the form lighter where the
    // reader needs no ink.
    int64_t okumaPerformansi() const { return getAyarInt(20, 0); }
    bool setOkumaPerformansi(int64_t d) { return setAyarInt(20, d); }
    bool isOkumaPerformansiYuksek() const { return okumaPerformansi() == 0; }
    // Grouping of printed students: 1 one group per class, 0 one for all.
    int64_t ogrencileriFormaYazarkenGruplandir() const { return getAyarInt(21, 1); }
    bool setOgrencileriFormaYazarkenGruplandir(int64_t d) { return setAyarInt(21, d); }
    bool isOgrencileriFormaYazarkenGruplandir() const { return ogrencileriFormaYazarkenGruplandir() == 1; }
    // Tapping a folder: 0 opens its menu, 1 opens or closes it.
    int64_t klasorTiklamaType() const { return getAyarInt(22, 1); }
    bool setKlasorTiklamaType(int64_t d) { return setAyarInt(22, d); }
};

}
