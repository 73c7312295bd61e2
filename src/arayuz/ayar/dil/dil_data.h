#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "arayuz/core/locale.h"

#include <QString>

#include <memory>
#include <optional>

// One interface language of the list, or the user's edited translation of one. The list's
// entries are shared: screens hold the entries themselves, so a flag set on one stays on it.
class DilData : public Esitlenebilir<DilData> {
public:
    DilData() = default;
    DilData(QString languageCode, std::optional<QString> scriptCode, std::optional<QString> countryCode, QString ad,
            QString ingilizceAd)
        : languageCode(std::move(languageCode)), scriptCode(std::move(scriptCode)),
          countryCode(std::move(countryCode)), ad(std::move(ad)), ingilizceAd(std::move(ingilizceAd))
    {
    }

    QString languageCode;
    std::optional<QString> scriptCode;    // absent or empty: none
    std::optional<QString> countryCode;   // absent or empty: none
    QString ad;                           // the language's own name
    std::optional<bool> isSistem;         // stands for the system language; absent counts as false
    std::optional<bool> isDuzenlenmis;    // stands for the user's edited translation
    QString ingilizceAd;

    bool sistem() const { return isSistem.value_or(false); }
    bool duzenlenmis() const { return isDuzenlenmis.value_or(false); }

    // A new entry with the seven fields copied, not selected.
    std::shared_ptr<DilData> getKopya() const;

    // Whether `other` stands for the same language. A code absent here matches any value there;
    // an empty one matches only an empty one. Not symmetric: "fr" equals "fr_CA", not the reverse.
    bool isEsit(const DilData& other) const override;

    // None for the system-language entry.
    std::optional<Locale> getLocale() const;
    // The locale's text form ("sr_Cyrl", "he" for "iw"), empty without a locale.
    QString localeMetin() const;
    // The row title: "sistem-<ad>" for the system entry, else the own name.
    QString gosterimAd() const;
};
