/*
 * Checks the parts of InternetHelper that build links and judge input, with no channel or settings
 * behind them. The link tests take a built link apart again with Qt's URL classes, as a receiving
 * program would, and expect the message back unchanged. A few exact links pin the encoding itself.
 * The input tests run tables of accepted and refused addresses and numbers.
 */
#include "arayuz/io/helper/internet_helper.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {
// The value of a query item as a receiving program reads it.
QString sorguDegeri(const QString& link, const QString& anahtar)
{
    const QUrl url(link, QUrl::StrictMode);
    EXPECT_TRUE(url.isValid()) << link.toStdString();
    // The query is split while still encoded and the value decoded once afterwards. Decoding first
    // would turn %26 into "&" and cut the message there.
    return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(anahtar, QUrl::FullyDecoded);
}

// Covers separators, a "+" that form decoding would read as a space, text that looks like an
// escape ("%41" must not arrive as "A"), line breaks and the empty message.
const QString zorMesajlar[] = {
    "Merhaba",
    "Ali & Veli #1 + 2 = 100% başarı",
    "İğdır'dan Şükrü: net 12,5; puan 450.25?",
    "%41 çözüldü & text=hile#parça",
    "satır1\nsatır2",
    "",
};
}

TEST(InternetHelperLink, WhatsappMesajiOlduguGibiUlasir)
{
    for (const QString& mesaj : zorMesajlar) {
        SCOPED_TRACE(mesaj.toStdString());
        const QString link = InternetHelper::whatsappLinki("90", "5321234567", mesaj);
        EXPECT_TRUE(link.startsWith("https://wa.me/905321234567?text="));
        EXPECT_EQ(sorguDegeri(link, "text"), mesaj);
        EXPECT_EQ(QUrl(link).path(), "/905321234567");
    }
    EXPECT_EQ(InternetHelper::whatsappLinki("90", "5321234567", "a & b"), "https://wa.me/905321234567?text=a%20%26%20b");
    // Without a country code the number stands alone.
    EXPECT_EQ(InternetHelper::whatsappLinki("", "5321234567", "x"), "https://wa.me/5321234567?text=x");
}

TEST(InternetHelperLink, SmsGovdesiOlduguGibiUlasir)
{
    for (const QString& mesaj : zorMesajlar) {
        SCOPED_TRACE(mesaj.toStdString());
        const QString link = InternetHelper::smsLinki("905321234567", mesaj);
        EXPECT_TRUE(link.startsWith("sms:/905321234567?body="));
        EXPECT_EQ(sorguDegeri(link, "body"), mesaj);
    }
    // "+" becomes %2B, "=" %3D, the space %20 and "#" %23.
    EXPECT_EQ(InternetHelper::smsLinki("5321234567", "1+1=2 #"), "sms:/5321234567?body=1%2B1%3D2%20%23");
    EXPECT_EQ(InternetHelper::telefonLinki("5321234567"), "tel:5321234567");
}

TEST(InternetHelperLink, SorguParametreleriSirayla)
{
    // Pairs keep the order given, and "ş" is written as its two UTF-8 bytes, C5 9F.
    EXPECT_EQ(InternetHelper::_encodeQueryParameters({{"body", "a b"}, {"konu", "ş&x"}}), "body=a%20b&konu=%C5%9F%26x");
    EXPECT_EQ(InternetHelper::_encodeQueryParameters({}), "");
}

TEST(InternetHelperDenetim, EmailBastanEslesir)
{
    // The match starts at the first character, so a leading space fails while a trailing one
    // passes. A hyphen in the host and letters such as "ç" are not accepted.
    const struct {
        const char* metin;
        bool gecerli;
    } durumlar[] = {
        {"ali@okul.com", true},
        {"ali.veli+sinav@okul.com", true},
        {"ali@okul.com ", true},                 // what follows the match is not looked at
        {"ali@okul.com.tr", true},
        {"o'brien,x@posta.org", true},
        {"ali@okul", false},                     // no "." after the host
        {"ali@ok-ul.com", false},
        {"@okul.com", false},
        {" ali@okul.com", false},
        {"ali@okul.", false},
        {"çiğdem@okul.com", false},
        {"", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(InternetHelper::isEmailGecerli(QString::fromUtf8(d.metin)), d.gecerli) << d.metin;
}

TEST(InternetHelperDenetim, NumaraTamUzunlukta)
{
    // The length is passed in, so no setting is read; the check compares the number of characters
    // with it.
    EXPECT_TRUE(InternetHelper::isNumaraGecerli(QString("5321234567"), 10));
    EXPECT_FALSE(InternetHelper::isNumaraGecerli(QString("532123456"), 10));
    EXPECT_FALSE(InternetHelper::isNumaraGecerli(QString("53212345678"), 10));
    EXPECT_TRUE(InternetHelper::isNumaraGecerli(QString("abcdefghij"), 10));   // no character check
    EXPECT_FALSE(InternetHelper::isNumaraGecerli(QString(), 10));
    EXPECT_FALSE(InternetHelper::isNumaraGecerli(std::nullopt, 10));
    EXPECT_TRUE(InternetHelper::isNumaraGecerli(QString("12345678"), 8));
}

TEST(InternetHelperDenetim, YalnizcaWebAdresleri)
{
    EXPECT_TRUE(InternetHelper::isWebAdresi("https://morvena.example/yardim/index.php"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(InternetHelper::isWebAdresi("HTTP://morvena.example"));
    for (const char* a : {"file:///etc/passwd", "javascript:alert(1)", "ms-settings:", "C:\\Windows\\notepad.exe",
                          "/usr/bin/xterm", "https://", "", "mailto:a@b.com", "smb://sunucu/pay"})
        EXPECT_FALSE(InternetHelper::isWebAdresi(a)) << a;
}
