#include "arayuz/io/dokuman/excel/excel_helper.h"

#include <gtest/gtest.h>

TEST(ExcelHelper, SayiKurali)
{
    struct Durum { QString yazi; std::optional<double> beklenen; };
    const Durum durumlar[] = {
        {"0", 0.0}, {"42", 42.0}, {"-7", -7.0}, {"12.5", 12.5}, {"3.50", 3.5}, {"0.5", 0.5},
        {"1", 1.0}, {"123456789012345", 123456789012345.0},
        // Leading zeros, hexadecimal, commas, blanks, exponents and other digit styles stay text.
        {"0042", std::nullopt}, {"0532 123 45 67", std::nullopt}, {"05321234567", std::nullopt}, {"007", std::nullopt},
        {"0x1F", std::nullopt}, {"12,5", std::nullopt}, {" 12", std::nullopt}, {"12 ", std::nullopt},
        {"1e5", std::nullopt}, {"+3", std::nullopt}, {"12.", std::nullopt}, {".5", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {QString::fromUtf8("٤٢"), std::nullopt}, {"12A", std::nullopt},
        // More digits than a number cell keeps.
        {"1234567890123456", std::nullopt}, {"12345678901.23456", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ExcelHelper::sayi(d.yazi), d.beklenen) << d.yazi.toStdString();
}

TEST(ExcelHelper, SayiDilHerRakamStiliniOkur)
{
    struct Durum { QString yazi; std::optional<double> beklenen; };
    const Durum durumlar[] = {
        {"12", 12.0}, {" 7 ", 7.0}, {"007", 7.0}, {"-3", -3.0}, {"2,5", 2.5}, {"2.5", 2.5},
        {QString::fromUtf8("٤٢"), 42.0},            // Arabic-Indic
        {QString::fromUtf8("۱۰"), 10.0},            // Persian
        {QString::fromUtf8("௧௦௦௦"), 1000.0},        // Tamil
        {QString::fromUtf8("٣,٥"), 3.5},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.2.3", std::nullopt}, {"1,", std::nullopt}, {",5", std::nullopt},
        {"12A", std::nullopt}, {"1 000", std::nullopt}, {"+3", std::nullopt}, {"3-", std::nullopt}, {"Soru", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ExcelHelper::sayiDil(d.yazi), d.beklenen) << d.yazi.toStdString();
}

TEST(ExcelHelper, SayfaAdiGecerliVeTekil)
{
    struct Durum { QString istenen; QStringList kullanilan; QString beklenen; };
    const Durum durumlar[] = {
        {"Matematik", {}, "Matematik"},
        {"9/A [Sayısal]: *?\\", {}, "9_A _Sayısal__ ___"},
        {"'Alıntı'", {}, "Alıntı"},
        {"", {}, "_"},
        {"Çok uzun bir tablo başlığı ki otuz biri aşar", {}, "Çok uzun bir tablo başlığı ki o"},
        {"Mat", {"mat"}, "Mat (2)"},
        {"Mat", {"Mat", "Mat (2)"}, "Mat (3)"},
        {"Çok uzun bir tablo başlığı ki otuz biri aşar", {"Çok uzun bir tablo başlığı ki o"}, "Çok uzun bir tablo başlığı (2)"},
        {"History", {}, "History (2)"},
    };
    for (const auto& d : durumlar) {
        const QString ad = ExcelHelper::sayfaAdi(d.istenen, d.kullanilan);
        EXPECT_EQ(ad, d.beklenen) << d.istenen.toStdString();
        EXPECT_LE(ad.size(), 31);
    }
}

// A column is as wide as its longest line: wide East Asian characters count twice, combining
// marks and direction marks nothing, a larger font more; the bounds hold.
TEST(ExcelHelper, SutunGenisligiEnUzunMetne)
{
    struct Durum {
        const char* ad;
        QString yazi;
        double punto, beklenen;
    };
    const Durum durumlar[] = {
        {"plain", "Ad Soyad", 11, 10},
        {"larger font", "Ad Soyad", 14, 8 * 14 / 11.0 + 2},
        {"longest line", "kısa\nen uzun satır", 11, 15},
        {"wide", QString::fromUtf8("数学"), 11, 6},
        {"combining and marks", QString::fromUtf8("e\u0301\u200F9-A"), 11, 6},
        {"empty", "", 11, 0},
    };
    for (const Durum& d : durumlar)
        EXPECT_DOUBLE_EQ(ExcelHelper::metinGenislik(d.yazi, d.punto), d.beklenen) << d.ad;

    ExcelHelper::SutunGenislikleri g;
    g.ekle(0, "1");
    g.ekle(0, "12");
    g.ekle(1, QString(200, QLatin1Char('x')));
    g.ekle(2, "Orta uzunlukta bir ad");
    g.ekle(2, "kısa");
    g.ekle(3, "");
    g.ekle(-1, "hiçbir sütun");
    const QMap<int, double> l = g.genislikler();
    EXPECT_EQ(l.keys(), (QList<int>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(l[0], ExcelHelper::kEnDarSutun);
    EXPECT_DOUBLE_EQ(l[1], ExcelHelper::kEnGenisSutun);
    EXPECT_DOUBLE_EQ(l[2], 23);
}
