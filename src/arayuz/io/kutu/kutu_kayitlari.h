#pragma once

// The records of the local boxes with their stored layouts. Field indexes and type ids are the
// stored format: never renumber them.

#include "arayuz/core/locale.h"
#include "arayuz/io/kutu/kutu_kaydi.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

class AyarAdapter;
class LogAdapter;
class MesajAdapter;
class SilinenAdapter;
class CihazAdapter;
class CihazWebAdapter;
class KullaniciAdapter;
class DilAyarAdapter;
class GosterimAdapter;
class RaporFontAdapter;
class MesajDosyaAdapter;
class OgreticiResimAdapter;

// One setting (box "ay"): 0 grupId, 1 id, 2 degisimUtc, 3 deger (integer or text).
class Ayar : public KutuKaydi {
public:
    using Adapter = AyarAdapter;
    using Deger = std::variant<int64_t, QString>;

    Ayar(int64_t grupId, int64_t id, int64_t degisimUtc, Deger deger)
        : grupId(grupId), id(id), degisimUtc(degisimUtc), deger(std::move(deger))
    {
    }

    int64_t grupId;
    int64_t id;
    int64_t degisimUtc;
    Deger deger;

    void yaz(KutuYazici& y) const;
    static Ayar oku(const KutuAlanlari& a);
};

// One error record (box "lg"): 0 zaman (local), 1 mesaj, 2 konum, 3 yiginIzi or absent.
class Log : public KutuKaydi {
public:
    using Adapter = LogAdapter;

    Log(QDateTime zaman, QString mesaj, QString konum, std::optional<QString> yiginIzi = std::nullopt)
        : zaman(std::move(zaman)), mesaj(std::move(mesaj)), konum(std::move(konum)), yiginIzi(std::move(yiginIzi))
    {
    }

    QDateTime zaman;
    QString mesaj;
    QString konum;
    std::optional<QString> yiginIzi;

    void yaz(KutuYazici& y) const;
    static Log oku(const KutuAlanlari& a);
};

// One support message (box "ms"): 0 id, 1 mesaj, 2 ikinciMetin, 3 dosyaAd, 4 zamanUtc,
// 5 okunmaUtc (0 unread), 6 yon (1 from the maker, 0 from the user). The flags are not stored.
class Mesaj : public KutuKaydi {
public:
    using Adapter = MesajAdapter;

    Mesaj(int64_t id, QString mesaj, std::optional<QString> ikinciMetin, std::optional<QString> dosyaAd,
          int64_t zamanUtc, int64_t okunmaUtc, int yon)
        : id(id), mesaj(std::move(mesaj)), ikinciMetin(std::move(ikinciMetin)), dosyaAd(std::move(dosyaAd)),
          zamanUtc(zamanUtc), okunmaUtc(okunmaUtc), yon(yon)
    {
    }

    // A new outgoing message written now.
    static Mesaj mesajOlustur(const QString& metin);
    static Mesaj bos() { return mesajOlustur(QString()); }

    int64_t id;
    QString mesaj;
    std::optional<QString> ikinciMetin;
    std::optional<QString> dosyaAd;
    int64_t zamanUtc;
    int64_t okunmaUtc;
    int yon;

    bool isGonderiliyor = false;
    bool isTarih = false;
    bool isBilgi = false;

    // Copies the stored fields of the other message; the flags stay.
    void guncelle(const Mesaj& diger);
    bool isDosya() const;
    bool isResim() const;
    // The attachment is already in box "md" under this message's id.
    bool isDosyaMevcut() const;

    void yaz(KutuYazici& y) const;
    static Mesaj oku(const KutuAlanlari& a);
};

// A deletion marker of a synchronised row (box "sl"): 0 uid, 1 tablo, 2 zamanUtc; missing fields
// read as their defaults.
class Silinen : public KutuKaydi {
public:
    using Adapter = SilinenAdapter;

    Silinen(int64_t uid = 0, QString tablo = {}, int64_t zamanUtc = 0)
        : uid(uid), tablo(std::move(tablo)), zamanUtc(zamanUtc)
    {
    }

    int64_t uid;
    QString tablo;
    int64_t zamanUtc;

    void yaz(KutuYazici& y) const;
    static Silinen oku(const KutuAlanlari& a);
};

// This device (box "ch"): 0 sifreliCihazNo (enciphered decimal digits), 1 cihazUid or absent.
class Cihaz : public KutuKaydi {
public:
    using Adapter = CihazAdapter;

    explicit Cihaz(QString sifreliCihazNo, std::optional<QString> cihazUid = std::nullopt)
        : sifreliCihazNo(std::move(sifreliCihazNo)), cihazUid(std::move(cihazUid))
    {
    }

    QString sifreliCihazNo;
    std::optional<QString> cihazUid;

    void yaz(KutuYazici& y) const;
    static Cihaz oku(const KutuAlanlari& a);
};

// Box "chw": 0 deger.
class CihazWeb : public KutuKaydi {
public:
    using Adapter = CihazWebAdapter;

    explicit CihazWeb(QString deger) : deger(std::move(deger)) {}

    QString deger;

    void yaz(KutuYazici& y) const;
    static CihazWeb oku(const KutuAlanlari& a);
};

// A signed-in user (box "kl"): 0 sifreliJson, the enciphered JSON of the user record.
class Kullanici : public KutuKaydi {
public:
    using Adapter = KullaniciAdapter;

    explicit Kullanici(QString sifreliJson) : sifreliJson(std::move(sifreliJson)) {}

    QString sifreliJson;

    void yaz(KutuYazici& y) const;
    static Kullanici oku(const KutuAlanlari& a);
};

// The chosen interface language (box "dl"): 0 languageCode, 1 scriptCode, 2 countryCode,
// 3 isDuzenlenmis (use the user-edited translation); the last three may be absent.
class DilAyar : public KutuKaydi {
public:
    using Adapter = DilAyarAdapter;
    using LocaleKaynagi = std::function<std::optional<Locale>()>;

    DilAyar(QString languageCode, std::optional<QString> scriptCode = std::nullopt,
            std::optional<QString> countryCode = std::nullopt, std::optional<bool> isDuzenlenmis = std::nullopt)
        : languageCode(std::move(languageCode)), scriptCode(std::move(scriptCode)),
          countryCode(std::move(countryCode)), isDuzenlenmis(isDuzenlenmis)
    {
    }

    QString languageCode;
    std::optional<QString> scriptCode;
    std::optional<QString> countryCode;
    std::optional<bool> isDuzenlenmis;

    // "en" for an empty language; empty script and country parts are left out.
    Locale getLocale() const;
    // From a locale with its deprecated codes replaced; without one, from the interface locale;
    // "en" when there is none either.
    static DilAyar getFromLocale(const std::optional<Locale>& locale = std::nullopt);
    // The interface locale that getFromLocale falls back to; the app-wide settings object sets it.
    static void setArayuzLocaleKaynagi(LocaleKaynagi kaynak);

    void yaz(KutuYazici& y) const;
    static DilAyar oku(const KutuAlanlari& a);
};

// A last-shown mark (box "gs"): 0 anahtar, 1 zamanUtc.
class Gosterim : public KutuKaydi {
public:
    using Adapter = GosterimAdapter;

    Gosterim(QString anahtar, int64_t zamanUtc) : anahtar(std::move(anahtar)), zamanUtc(zamanUtc) {}

    QString anahtar;
    int64_t zamanUtc;

    void yaz(KutuYazici& y) const;
    static Gosterim oku(const KutuAlanlari& a);
};

// The chosen report font (box "rf"): 0 ad, 1 dosya.
class RaporFont : public KutuKaydi {
public:
    using Adapter = RaporFontAdapter;

    RaporFont(QString ad, QByteArray dosya) : ad(std::move(ad)), dosya(std::move(dosya)) {}

    QString ad;
    QByteArray dosya;

    void yaz(KutuYazici& y) const;
    static RaporFont oku(const KutuAlanlari& a);
};

// A support-message attachment (lazy box "md", keyed by the message id): 0 dosya.
class MesajDosya : public KutuKaydi {
public:
    using Adapter = MesajDosyaAdapter;

    explicit MesajDosya(QByteArray dosya) : dosya(std::move(dosya)) {}

    QByteArray dosya;

    void yaz(KutuYazici& y) const;
    static MesajDosya oku(const KutuAlanlari& a);
};

// A tutorial image (lazy box "ogr", keyed by getHivId): 0 resim.
class OgreticiResim : public KutuKaydi {
public:
    using Adapter = OgreticiResimAdapter;

    explicit OgreticiResim(QByteArray resim) : resim(std::move(resim)) {}

    QByteArray resim;

    // The decimal image id followed by the language text: 12 and "tr" give "12tr".
    static QString getHivId(const QString& dil, int64_t resimId);

    void yaz(KutuYazici& y) const;
    static OgreticiResim oku(const KutuAlanlari& a);
};

class AyarAdapter : public KutuAdapterT<Ayar, 0> {};
class LogAdapter : public KutuAdapterT<Log, 1> {};
class MesajAdapter : public KutuAdapterT<Mesaj, 2> {};
class SilinenAdapter : public KutuAdapterT<Silinen, 3> {};
class CihazAdapter : public KutuAdapterT<Cihaz, 4> {};
class CihazWebAdapter : public KutuAdapterT<CihazWeb, 5> {};
class KullaniciAdapter : public KutuAdapterT<Kullanici, 6> {};
class DilAyarAdapter : public KutuAdapterT<DilAyar, 7> {};
class GosterimAdapter : public KutuAdapterT<Gosterim, 8> {};
class RaporFontAdapter : public KutuAdapterT<RaporFont, 9> {};
class MesajDosyaAdapter : public KutuAdapterT<MesajDosya, 11> {};
class OgreticiResimAdapter : public KutuAdapterT<OgreticiResim, 12> {};
