#pragma once

#include <QString>

#include <optional>

// A language with an optional script and an optional country ("sr_Cyrl", "fr_CA").
// Codes are kept as given; languageCode() and countryCode() read them with deprecated
// subtags replaced by their preferred values ("iw" reads "he", "DD" reads "DE").
class Locale {
public:
    Locale() = default;
    explicit Locale(QString dilKodu, QString yaziKodu = {}, QString ulkeKodu = {});

    // Parses "tr", "sr_Cyrl", "fr-CA", "zh_Hant_TW". Parts of unexpected shape are dropped.
    static Locale parse(const QString& metin);

    QString languageCode() const;
    QString countryCode() const;
    const QString& scriptCode() const { return _yazi; }

    // The codes exactly as given, without alias mapping.
    const QString& hamDilKodu() const { return _dil; }
    const QString& hamUlkeKodu() const { return _ulke; }

    // Present parts joined by "_" (text form) or "-" (tag form).
    QString toString() const { return birlestir(QStringLiteral("_")); }
    QString toLanguageTag() const { return birlestir(QStringLiteral("-")); }

    bool operator==(const Locale& o) const;

    // Preferred value of a deprecated language or region subtag from the ICU alias data;
    // other codes come back unchanged.
    static QString guncelDilKodu(const QString& kod);
    static QString guncelUlkeKodu(const QString& kod);

private:
    QString birlestir(const QString& ayirac) const;

    QString _dil;
    QString _yazi;
    QString _ulke;
};
