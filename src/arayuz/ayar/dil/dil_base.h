#pragma once

#include "arayuz/core/locale.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>

// The kind of a text catalogue; it picks the asset folder of its language files.
enum class DilType { genel, uygulama, tanitim };

// "DilType." followed by the value's name.
QString dilTypeMetin(DilType tur);
// The asset folder of the kind's language files, with its trailing "/".
QString dilTypeKlasor(DilType tur);

// A decoded language file: a JSON object from text keys to texts.
using DilHaritasi = nlohmann::ordered_json;

// A present value that is not a text, met while filling a catalogue.
class DilDegerHatasi : public std::runtime_error {
public:
    explicit DilDegerHatasi(const QString& anahtar);
    QString anahtar;
};

// Base of the two text catalogues. A catalogue names its kind and fills its fields from a
// language map; finding and decoding the language file, the fallbacks and the completion of an
// edited translation live here.
class DilBase {
public:
    static constexpr const char* tanimsizMetin = "UNDEFINED";

    virtual ~DilBase() = default;

    virtual DilType dilType() const = 0;
    // Sets every field from its key, in key order: the map's text, "UNDEFINED" for an absent key
    // or a null value. A value of any other kind throws DilDegerHatasi at that key; the fields
    // before it keep their new texts, the rest their old ones.
    virtual void setDilFromJson(const DilHaritasi& harita) = 0;

    // Loads the catalogue for the stored language record, or without one for the language of the
    // interface locale (else the operating system's language, else "en"); falls back to the
    // shipped English file. True when a language file was applied.
    QCoro::Task<bool> diliYukle(std::optional<DilAyar> kayit);

    // Loads one language tag; with isDuzenlenmis the user's edited translation of it, completed
    // from the shipped file of the same tag. True when a map was applied.
    QCoro::Task<bool> _diliYukle(QString etiket, bool isDuzenlenmis = false);

    // Loads the catalogue for a tag, falling back to the shipped English file.
    QCoro::Task<bool> diliYukleEtiket(QString etiket, bool isDuzenlenmis);

    // The shipped language file of a kind for a tag, trying the derived file tags in order.
    static QCoro::Task<std::optional<DilHaritasi>> getDosyaIcerik(QString etiket, DilType tur);
    // The file tags tried for a tag, in order ("pt-BR" → pt_BR, pt).
    static QStringList dosyaAdaylari(const QString& etiket);

    // Counts in templates are written through this; the app-wide settings object installs the
    // user's digit style. Without one the digits stay 0-9.
    static void setSayiYazici(std::function<QString(qint64)> yazici);
    static QString sayiYaz(qint64 sayi);

    // The sentence rule of the templates, with the language-neutral mapping (i → I, never İ): the
    // first sentence's first character upper and its rest lower; the sentences after it, and a
    // name standing in for a mark, as written.
    static QString cumle(const QString& metin);
    // Where the first sentence ends: after its ".", "!", "?" or "…" that a blank or the text's end
    // follows (a point after a digit is an ordinal), or at a line break; the text's length without one.
    static qsizetype ilkCumleSonu(const QString& metin);

    // The interface locale (the app-wide settings object's) and the operating system's language
    // code (the device service's), asked when no language record is given.
    // The user's edited texts of a tag for one catalogue kind (isGenel), installed by the
    // edited-translation service. Without one, an edited language loads its shipped file.
    using DuzenlenmisKaynak = std::function<QCoro::Task<std::optional<DilHaritasi>>(QString etiket, bool isGenel)>;
    static void setDuzenlenmisKaynak(DuzenlenmisKaynak kaynak);

    static void setArayuzLocaleKaynagi(std::function<std::optional<Locale>()> kaynak);
    static void setSistemDilKoduKaynagi(std::function<QString()> kaynak);
    // The tag diliYukle loads for a record, or for none.
    static QString etiketSec(const DilAyar* kayit);

protected:
    // The text of one key for a fill: see setDilFromJson.
    static QString alanDegeri(const DilHaritasi& harita, const char* anahtar);

    static QString kelimeler(const QString& metin);

    enum class Harf { cumle, kelimeler, oldugu };
    struct Yer {
        const char* yerTutucu;
        QString deger;
    };
    // Replaces every occurrence of each placeholder, in the given order, then applies the case
    // rule to the whole result (inserted values included).
    static QString sablon(QString metin, std::initializer_list<Yer> yerler, Harf harf);
};
