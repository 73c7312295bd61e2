#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// The text cannot be enciphered or deciphered: not Base64, not a cipher text of the key, or a
// key of the wrong length.
class SifrelemeHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one text cipher: AES in CBC mode with PKCS7 padding over the UTF-8 text, written as standard
// Base64 without line breaks. Key and initialisation vector are the UTF-8 bytes of their texts;
// the vector is fixed and not part of the output, so equal texts give equal cipher texts on every
// installation, the maker's service and the sibling app. The default key and the vector come
// from the build's configuration and may be set once at start.
class Sifreleme {
public:
    // "" for "". A key of 16, 24 or 32 bytes (AES-128/192/256); any other length throws.
    static QString sifreleAES(const QString& metin, const std::optional<QString>& sifre32karekter = std::nullopt);
    // "" for "". Throws SifrelemeHatasi on bad Base64, a broken block length or bad padding.
    // Malformed UTF-8 in the deciphered bytes reads as U+FFFD.
    static QString sifreCozAES(const QString& sifreli, const std::optional<QString>& sifre32karekter = std::nullopt);

    static QString varsayilanAnahtar();
    static QString baslangicVektoru();
    // Replaces the default key and the vector (16 bytes); empty texts keep the current ones.
    static void setAyarlar(const QString& anahtar, const QString& vektor);
};
