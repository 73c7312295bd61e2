#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace smsgonderici {

// Stored account data that cannot be read: not deciphered, not a JSON object, or a value that is
// not a text. The message names the fault, never the data.
class SaglayiciHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The account at a provider: user number `a`, user name `b`, password `c`, sender name `d`.
// Stored as the compact JSON {"a","b","c","d"} in that order, enciphered with the text cipher's
// default key; other devices of the account read this form after synchronisation.
class SaglayiciBase {
public:
    virtual ~SaglayiciBase() = default;

    QString a;
    QString b;
    QString c;
    QString d;

    QString getSifreliJson() const;
    // Replaces the four texts from the stored form; a missing key reads as "". Throws
    // SaglayiciHatasi and leaves the texts as they were when the text cannot be read.
    void setSifreliJson(const QString& sifreli);

    // True when the text holds a character that the request would carry as markup or form
    // syntax: "&", "+", "%", "<", ">" or a control character.
    static bool isGecersizMetin(const QString& metin);
    // Whether any of the four texts is such a text.
    bool isGecersiz() const;
};

class GuvenSmsSaglayici : public SaglayiciBase {};
class VatanSmsSaglayici : public SaglayiciBase {};

}
