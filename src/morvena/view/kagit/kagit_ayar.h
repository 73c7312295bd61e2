/*
 * Maps typed accessors onto numbered entries of one settings group, so callers deal in named
 * values while AyarBase does the storage. A getter passes its id and a fallback to the base; the
 * setter of the same name passes the same id and returns the base's bool unchanged. Some integer
 * settings also have a yes/no reader built on the getter, so the test for "on" is written in one
 * place. Values go through without range checks, which leaves callers to cope with whatever number
 * was stored.
 */
#pragma once

#include "arayuz/ayar/ayar_base.h"

#include <QString>

#include <cstdint>

namespace kagit {

// The paper settings (group 19): everything that reads, saves, shows, lists and exports papers.
// No state of its own: every instance reads and writes the settings store at once. Id 29 is not
// used; ids 9 and 32 are stored and offered but nothing consults them.
class Ayar : public AyarBase {
public:
    // Together with the ids below, this number identifies the stored values. Changing it, or
    // reusing an id for another meaning, would cut existing settings off from their accessors or
    // have them misread.
    static constexpr int64_t grupId = 19;
    int64_t ayarGrupId() const override { return grupId; }

    // An integer switch where 0 means on. The setter takes a number, so passing true converts to 1
    // and turns the display off: kayitSayisiniGoster(true) makes isKayitSayisiniGoster() return
    // false.
    int64_t kayitSayisiniGoster() const { return getAyarInt(1, 0); }
    bool isKayitSayisiniGoster() const { return kayitSayisiniGoster() == 0; }
    bool kayitSayisiniGoster(int64_t v) { return setAyarInt(1, v); }

    int64_t siralamaType() const { return getAyarInt(2, 2); }
    bool siralamaType(int64_t v) { return setAyarInt(2, v); }

    // Zero is ascending, and any other number makes isArtan() false, so an unexpected value sorts
    // as not ascending instead of failing.
    int64_t siralamaYonType() const { return getAyarInt(3, 0); }
    bool isArtan() const { return siralamaYonType() == 0; }
    bool siralamaYonType(int64_t v) { return setAyarInt(3, v); }

    int64_t ciftIsaretliType() const { return getAyarInt(4, 1); }
    bool ciftIsaretliType(int64_t v) { return setAyarInt(4, v); }

    int64_t ciftKayitType() const { return getAyarInt(5, 0); }
    bool ciftKayitType(int64_t v) { return setAyarInt(5, v); }

    int64_t eksikBilgilerType() const { return getAyarInt(6, 0); }
    bool eksikBilgilerType(int64_t v) { return setAyarInt(6, v); }

    // 720p on the Android versions whose camera application may close, else 480p.
    int64_t kameraCozunurlukType() const;
    // The getter's body is outside the class, so the id used there must also be 7 for a written
    // value to be read back.
    bool kameraCozunurlukType(int64_t v) { return setAyarInt(7, v); }

    int64_t sinavBilgiType() const { return getAyarInt(8, 2); }
    bool sinavBilgiType(int64_t v) { return setAyarInt(8, v); }

    bool isOtomatikKaydet() const { return getAyarBool(9, true); }
    bool isOtomatikKaydet(bool v) { return setAyarBool(9, v); }

    bool isKagidiOgrencilereKaydet() const { return getAyarBool(10, true); }
    bool isKagidiOgrencilereKaydet(bool v) { return setAyarBool(10, v); }

    bool isKagidiOgrencilerIleEslestir() const { return getAyarBool(11, true); }
    bool isKagidiOgrencilerIleEslestir(bool v) { return setAyarBool(11, v); }

    // Read-only through this class: there is no matching setter, and the fallback leaves the class
    // field optional.
    bool isSinifZorunlu() const { return getAyarBool(12, false); }

    bool isCevapAnahtariniIsaretle() const { return getAyarBool(13, true); }
    bool isCevapAnahtariniIsaretle(bool v) { return setAyarBool(13, v); }

    // Seconds, with 4 as the fallback. Zero and negative numbers are stored as given, so code that
    // starts a timer from this has to allow for them.
    int64_t kagitEkrandaKalmaSaniye() const { return getAyarInt(14, 4); }
    bool kagitEkrandaKalmaSaniye(int64_t v) { return setAyarInt(14, v); }

    bool isTextDisaAktar() const { return getAyarBool(15, true); }
    bool isTextDisaAktar(bool v) { return setAyarBool(15, v); }

    bool isCsvDisaAktar() const { return getAyarBool(16, true); }
    bool isCsvDisaAktar(bool v) { return setAyarBool(16, v); }

    bool isResimDisaAktar() const { return getAyarBool(17, true); }
    bool isResimDisaAktar(bool v) { return setAyarBool(17, v); }

    int64_t ondalikliSayiBasamakAdedDisariAktar() const { return getAyarInt(18, 2); }
    bool ondalikliSayiBasamakAdedDisariAktar(int64_t v) { return setAyarInt(18, v); }

    bool isAdSoyadSeslendir() const { return getAyarBool(19, true); }
    bool isAdSoyadSeslendir(bool v) { return setAyarBool(19, v); }

    bool isPuanSeslendir() const { return getAyarBool(20, false); }
    bool isPuanSeslendir(bool v) { return setAyarBool(20, v); }

    bool isUyariSeslendir() const { return getAyarBool(21, true); }
    bool isUyariSeslendir(bool v) { return setAyarBool(21, v); }

    bool isKarneRaporKagitResmiEkle() const { return getAyarBool(22, true); }
    bool isKarneRaporKagitResmiEkle(bool v) { return setAyarBool(22, v); }

    bool isParlamaTespitEt() const { return getAyarBool(23, true); }
    bool isParlamaTespitEt(bool v) { return setAyarBool(23, v); }

    int64_t eylemDugmesiKaydirmaType() const { return getAyarInt(24, 0); }
    bool isEylemDugmesiKaydirilabilir() const { return eylemDugmesiKaydirmaType() == 0; }
    bool eylemDugmesiKaydirmaType(int64_t v) { return setAyarInt(24, v); }

    int64_t goruntuOdaklamaType() const { return getAyarInt(25, 1); }
    bool goruntuOdaklamaType(int64_t v) { return setAyarInt(25, v); }

    // Starts false and can only move to true through this class, since the setter below ignores
    // its argument.
    bool isIsikAltindaOkutmaUyarisiGosterildi() const { return getAyarBool(26, false); }
    // The advice is dismissed for good: true is stored whatever is given.
    bool isIsikAltindaOkutmaUyarisiGosterildi(bool) { return setAyarBool(26, true); }

    bool isOkunduBildiriminiDetaylandir() const { return getAyarBool(27, false); }
    bool isOkunduBildiriminiDetaylandir(bool v) { return setAyarBool(27, v); }

    // Unlike the other integer switches, this one warns on 1, not 0. With the fallback of 0 the
    // warning is off, and a value such as 2 also leaves it off.
    int64_t cevaplanmamisSoruType() const { return getAyarInt(28, 0); }
    bool isCevaplanmamisSoruUyariGoster() const { return cevaplanmamisSoruType() == 1; }
    bool cevaplanmamisSoruType(int64_t v) { return setAyarInt(28, v); }

    // The fallback is 70, and nothing here holds the limit within bounds.
    int64_t doluKabulEdilmeSiniri() const { return getAyarInt(30, 70); }
    bool doluKabulEdilmeSiniri(int64_t v) { return setAyarInt(30, v); }

    int64_t cevapAnahtariYoksaType() const { return getAyarInt(31, 1); }
    bool cevapAnahtariYoksaType(int64_t v) { return setAyarInt(31, v); }

    int64_t kitapcikTuruBosUyari() const { return getAyarInt(32, 0); }
    bool isKitapcikTuruBosUyari() const { return kitapcikTuruBosUyari() == 0; }
    bool kitapcikTuruBosUyari(int64_t v) { return setAyarInt(32, v); }

    // Zero is on here too, so the warning shows until a nonzero number is stored.
    int64_t otomatikEslemeDevredisiUyari() const { return getAyarInt(33, 0); }
    bool isOtomatikEslemeDevredisiUyari() const { return otomatikEslemeDevredisiUyari() == 0; }
    bool otomatikEslemeDevredisiUyari(int64_t v) { return setAyarInt(33, v); }

    bool isYonlendirmeUyarilariniGoster() const { return getAyarBool(34, true); }
    bool isYonlendirmeUyarilariniGoster(bool v) { return setAyarBool(34, v); }

    // Has no setter here. The fallback of 0 selects the advanced scan, and any other stored number
    // turns it off.
    int64_t taramaYontemiType() const { return getAyarInt(35, 0); }
    bool isGelismisTarama() const { return taramaYontemiType() == 0; }

    // KagitResimWidget uses this choice between the stored photo and the drawn form; the fallback
    // of false means the photo.
    bool isFormOnizlemeModu() const { return getAyarBool(36, false); }
    bool isFormOnizlemeModu(bool v) { return setAyarBool(36, v); }

    int64_t buyukYaziAktif() const { return getAyarInt(37, 0); }
    bool isBuyukYaziAktif() const { return buyukYaziAktif() == 0; }
    bool buyukYaziAktif(int64_t v) { return setAyarInt(37, v); }

    int64_t kagitlarDugmesi() const { return getAyarInt(38, 0); }
    bool isKagitlarDugmesiAktif() const { return kagitlarDugmesi() == 0; }
    bool kagitlarDugmesi(int64_t v) { return setAyarInt(38, v); }

    // The only text setting in the class. The setter hands the string on as typed, without
    // trimming it or checking for a leading dot, so the export code must handle both forms.
    QString disariAktarOzelUzanti() const { return getAyarString(39, QString()); }
    bool disariAktarOzelUzanti(const QString& v) { return setAyarString(39, v); }

    bool isOkunanKagitResminiGoster() const { return getAyarBool(40, true); }
    bool isOkunanKagitResminiGoster(bool v) { return setAyarBool(40, v); }
};

}
