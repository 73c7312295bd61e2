#include "arayuz/io/sifreleme/sifreleme.h"

#include "destek/qt_yazdir.h"

#include <gtest/gtest.h>

// Reference cipher texts made once with an independent AES tool under the build's default key
// and vector; they pin the output that other installations and the maker's service read.
TEST(Sifreleme, VarsayilanAnahtarlaBilinenCiktilar)
{
    struct Durum { const char* duz; const char* sifreli; };
    const Durum durumlar[] = {
        {"Merhaba", "ZzG9QwL053ZnhsTiuWK8tA=="},
        {"Öğrenci şğıİ", "b37sktnEmvPg3s5iXSIqEnXgfee6pzbdsWrf1Hz9wrI="},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(Sifreleme::sifreleAES(QString::fromUtf8(d.duz)), d.sifreli);
        EXPECT_EQ(Sifreleme::sifreCozAES(d.sifreli), QString::fromUtf8(d.duz));
    }
}

TEST(Sifreleme, BosMetinBosKalir)
{
    EXPECT_EQ(Sifreleme::sifreleAES(QString()), "");
    EXPECT_EQ(Sifreleme::sifreCozAES(QString()), "");
    // No cipher work is done, so even a bad key does not matter.
    EXPECT_EQ(Sifreleme::sifreleAES(QString(), QStringLiteral("kisa")), "");
}

TEST(Sifreleme, CiktiUzunluguBlokSayisindan)
{
    struct Durum { int harf; int base64; };
    const Durum durumlar[] = {{1, 24}, {15, 24}, {16, 44}, {17, 44}, {31, 44}, {32, 64}};
    for (const auto& d : durumlar) {
        const QString s = Sifreleme::sifreleAES(QString(d.harf, 'a'));
        EXPECT_EQ(s.size(), d.base64) << d.harf;
        EXPECT_EQ(QByteArray::fromBase64(s.toLatin1()).size(), (d.harf / 16 + 1) * 16) << d.harf;
    }
    EXPECT_TRUE(Sifreleme::sifreleAES(QString(16, 'a')).endsWith('='));
    EXPECT_EQ(Sifreleme::sifreleAES("ayni"), Sifreleme::sifreleAES("ayni"));
}

TEST(Sifreleme, KendiAnahtariylaGidisDonus)
{
    const QString anahtar = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    const QString metin = QStringLiteral("{\"a\":12,\"ad\":\"Işıl Çağrı\"}");
    const QString s = Sifreleme::sifreleAES(metin, anahtar);
    EXPECT_NE(s, Sifreleme::sifreleAES(metin));
    EXPECT_EQ(Sifreleme::sifreCozAES(s, anahtar), metin);
    // Under another key the plain text never comes back: an error, or noise.
    try {
        EXPECT_NE(Sifreleme::sifreCozAES(s), metin);
    } catch (const SifrelemeHatasi&) {
    }
}

TEST(Sifreleme, BozukGirdiHataVerir)
{
    const QString iyi = Sifreleme::sifreleAES(QStringLiteral("gizli metin"));
    const QString kisaAnahtar = QStringLiteral("on yedi karakter!");
    const QString durumlar[] = {
        QStringLiteral("bu base64 değil!"),       // characters outside the alphabet
        QStringLiteral("QUJD"),                   // 3 bytes: not a whole block
        iyi.left(iyi.size() - 4),                 // cut short
        QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA=="), // one block of zeros: bad padding
        QStringLiteral("ş") + iyi,
    };
    for (const QString& d : durumlar)
        EXPECT_THROW(Sifreleme::sifreCozAES(d), SifrelemeHatasi) << d.toStdString();
    EXPECT_THROW(Sifreleme::sifreleAES("x", kisaAnahtar), SifrelemeHatasi);
    EXPECT_THROW(Sifreleme::sifreCozAES(iyi, kisaAnahtar), SifrelemeHatasi);
    EXPECT_THROW(Sifreleme::sifreleAES("x", QStringLiteral("şşşşşşşşşşşşşşşşşşşşşşşşşşşşşşşş")), SifrelemeHatasi)
        << "32 characters, but 64 bytes of UTF-8";
}
