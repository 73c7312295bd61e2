/*
 * Turns text into Base64 cipher text and back through OpenSSL. Both directions run through
 * calistir, which gets the key bytes from its caller and reads the vector from a shared static.
 * The default key is held the same way and is used when the caller gives none. setAyarlar changes
 * these two for later calls, so text enciphered under earlier values can be read only with those
 * values.
 */
#include "arayuz/io/sifreleme/sifreleme.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

namespace {
QString& anahtarRef()
{
    static QString a = QStringLiteral(MORVENA_SIFRE_ANAHTARI);
    return a;
}

QString& vektorRef()
{
    static QString v = QStringLiteral(MORVENA_SIFRE_VEKTORU);
    return v;
}

const EVP_CIPHER* algoritma(qsizetype anahtarUzunlugu)
{
    // Bytes are counted, not characters: a key of 16 characters with one "ş" takes 17 bytes in
    // UTF-8 and is refused.
    switch (anahtarUzunlugu) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw SifrelemeHatasi("Sifreleme: the key must be 16, 24 or 32 bytes");
    }
}

QByteArray calistir(const QByteArray& girdi, const QByteArray& anahtar, bool sifrele)
{
    const QByteArray vektor = vektorRef().toUtf8();
    if (vektor.size() != 16)
        throw SifrelemeHatasi("Sifreleme: the initialisation vector must be 16 bytes");
    const EVP_CIPHER* alg = algoritma(anahtar.size());
    // The holder frees the context on each throw below as well as on return.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw SifrelemeHatasi("Sifreleme: no cipher context");
    const auto* k = reinterpret_cast<const unsigned char*>(anahtar.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(vektor.constData());
    if (EVP_CipherInit_ex(ctx.get(), alg, nullptr, k, v, sifrele ? 1 : 0) != 1)
        throw SifrelemeHatasi("Sifreleme: cipher set-up failed");
    // PKCS7 padding is OpenSSL's default for block modes.
    QByteArray cikti(girdi.size() + 32, Qt::Uninitialized);
    int yazilan = 0;
    int son = 0;
    auto* c = reinterpret_cast<unsigned char*>(cikti.data());
    if (EVP_CipherUpdate(ctx.get(), c, &yazilan, reinterpret_cast<const unsigned char*>(girdi.constData()),
                         int(girdi.size())) != 1)
        throw SifrelemeHatasi("Sifreleme: cipher failed");
    // The last block is finished here: padding is added when enciphering, and checked and removed
    // when deciphering.
    if (EVP_CipherFinal_ex(ctx.get(), c + yazilan, &son) != 1)
        throw SifrelemeHatasi(sifrele ? "Sifreleme: cipher failed"
                                      : "Sifreleme: not a cipher text of this key (bad padding)");
    // Padding adds 1 to 16 bytes, which the 32 spare bytes cover: 16 bytes of input give 32, and
    // 20 bytes also give 32. The rest of the buffer is cut off.
    cikti.resize(yazilan + son);
    return cikti;
}

QByteArray anahtarBaytlari(const std::optional<QString>& sifre)
{
    return (sifre ? *sifre : anahtarRef()).toUtf8();
}
}

QString Sifreleme::sifreleAES(const QString& metin, const std::optional<QString>& sifre32karekter)
{
    if (metin.isEmpty())
        return {};
    const QByteArray sifreli = calistir(metin.toUtf8(), anahtarBaytlari(sifre32karekter), true);
    // Three bytes of text become one block of 16 and then 24 Base64 characters, plain ASCII that
    // Latin-1 carries unchanged.
    return QString::fromLatin1(sifreli.toBase64());
}

QString Sifreleme::sifreCozAES(const QString& sifreli, const std::optional<QString>& sifre32karekter)
{
    if (sifreli.isEmpty())
        return {};
    const QByteArray anahtar = anahtarBaytlari(sifre32karekter);
    // Called only for its throw, so a wrong key length is reported before the text is examined.
    algoritma(anahtar.size());
    for (QChar ch : sifreli)
        if (ch.unicode() > 127)
            throw SifrelemeHatasi("Sifreleme: the cipher text is not Base64");
    const auto cozum = QByteArray::fromBase64Encoding(sifreli.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty result is refused here, since 0 bytes would pass the block check below.
    if (!cozum || cozum.decoded.isEmpty())
        throw SifrelemeHatasi("Sifreleme: the cipher text is not Base64");
    if (cozum.decoded.size() % 16 != 0)
        throw SifrelemeHatasi("Sifreleme: the cipher text is not a whole number of blocks");
    return QString::fromUtf8(calistir(cozum.decoded, anahtar, false));
}

QString Sifreleme::varsayilanAnahtar()
{
    return anahtarRef();
}

QString Sifreleme::baslangicVektoru()
{
    return vektorRef();
}

void Sifreleme::setAyarlar(const QString& anahtar, const QString& vektor)
{
    // Lengths are not checked here but at the next use, in calistir and algoritma. No lock guards
    // the two texts, so this belongs before other threads use the cipher.
    if (!anahtar.isEmpty())
        anahtarRef() = anahtar;
    if (!vektor.isEmpty())
        vektorRef() = vektor;
}
