#include "arayuz/io/dokuman/text/text_olusturucu.h"

#include <gtest/gtest.h>

namespace {
TabloData tablo(TabloData::BaslikListe basliklar, TabloData::Satirlar satirlar)
{
    TabloData t;
    t.basliklar = std::move(basliklar);
    t.satirlar = std::move(satirlar);
    return t;
}

QByteArray yaz(QList<TabloData> tablolar, bool csv)
{
    return TextOlusturucu(std::move(tablolar)).kaydet(csv);
}
}

TEST(TextOlusturucu, MetinSutunlariEnUzunHucreyeHizalanir)
{
    const auto t = tablo({{"ders", QString("Mat")}}, {{"Ad", "Puan"}, {"Abdulla", "7"}, {"Ece", "100"}});
    EXPECT_EQ(yaz({t}, false), QByteArray("Mat \n"
                                          "Ad      Puan \n"
                                          "Abdulla 7    \n"
                                          "Ece     100  \n"
                                          "\n\n\n"));
}

// Widths are shared by every table of the file, including columns only a later table has.
TEST(TextOlusturucu, GenislikTumTablolardaOrtaktir)
{
    const auto a = tablo({}, {{"A", "B"}, {"uzun", "1"}});
    const auto b = tablo({{"x", QString("T2")}}, {{"C", "D", "Ekstra"}});
    EXPECT_EQ(yaz({a, b}, false), QByteArray("\n"
                                             "A    B \n"
                                             "uzun 1 \n"
                                             "\n\n\n"
                                             "T2 \n"
                                             "C    D Ekstra \n"
                                             "\n\n\n"));
}

TEST(TextOlusturucu, BaslikSatiri)
{
    struct Durum { TabloData::BaslikListe basliklar; bool csv; QByteArray beklenen; };
    const Durum durumlar[] = {
        {{{"a", QString("A")}, {"b", QString("B")}, {"c", QString("C")}}, true, "A ;B ;C \n"},
        {{{"a", QString("A")}, {"b", QString("B")}, {"c", std::nullopt}}, true, "A ;B ;\n"},
        {{{"a", QString("A")}, {"b", QString()}, {"c", QString("B")}}, false, "A  B \n"},
        {{}, false, "\n"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(yaz({tablo(d.basliklar, {})}, d.csv), d.beklenen + "\n\n\n");
}

TEST(TextOlusturucu, CsvNoktaliVirgulleAyrilirVeBoslukEklenmez)
{
    const auto t = tablo({}, {{"Ad", "Net", "Puan"}, {"Ali", "12.5", "300"}});
    EXPECT_EQ(yaz({t}, true), QByteArray("\nAd;Net;Puan\nAli;12.5;300\n\n\n\n"));
}

// A cell holding the separator, a quote or a line break stays one column when read back.
TEST(TextOlusturucu, CsvOzelKarakterliHucreTirnaklanir)
{
    struct Durum { QString hucre; QByteArray beklenen; };
    const Durum durumlar[] = {
        {"a;b", "\"a;b\""},
        {"5\" ekran", "\"5\"\" ekran\""},
        {"iki\nsatir", "\"iki\nsatir\""},
        {"duz", "duz"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(yaz({tablo({}, {{d.hucre, "x"}})}, true), "\n" + d.beklenen + ";x\n\n\n\n");
}

// A cell a spreadsheet would run as a formula is kept as text; numbers in any of the program's
// digit systems, phone numbers and the text file are left alone.
TEST(TextOlusturucu, CsvFormulHucresiMetinKalir)
{
    struct Durum { QString hucre; QByteArray beklenen; };
    const Durum durumlar[] = {
        {"=1+1", "'=1+1"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"-2+3", "'-2+3"},
        {"-2-3", "'-2-3"},
        {"+90 555 x", "'+90 555 x"},
        {"+", "'+"},
        {"+-5", "'+-5"},
        {"-1.", "'-1."},
        // A percent sign once, before the sign, after it or after the number; not twice, not alone.
        {"-%12,5%", "'-%12,5%"},
        {"-%%12", "'-%%12"},
        {"-%", "'-%"},
        {"-%x", "'-%x"},
        {"-x;y", "\"'-x;y\""},
        {"-12.5", "-12.5"},
        {"-1e5", "-1e5"},
        {"+7", "+7"},
        {"-", "-"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(yaz({tablo({}, {{d.hucre, "x"}})}, true), "\n" + d.beklenen + ";x\n\n\n\n") << d.hucre.toStdString();
    EXPECT_EQ(yaz({tablo({}, {{"=1+1"}})}, false), QByteArray("\n=1+1 \n\n\n\n"));
}

// Negative numbers under Arabic, Persian or Tamil digits, percentages written right to left and
// phone numbers read back from the file exactly as stored.
TEST(TextOlusturucu, CsvSayiVeTelefonOlduguGibiGeriOkunur)
{
    const QStringList hucreler = {
        QString::fromUtf8("-۲.۹"),         QString::fromUtf8("-۰٫۵"),          QString::fromUtf8("-\u06F1\u06F2\u0664"),
        QString::fromUtf8("-٢٫٥"),         QString::fromUtf8("-௧௨.௫"),        QString::fromUtf8("-۴۵.۵%"),
        QString::fromUtf8("-۱۲٪"),         "-3.75",                           "+90 532 111 22 33",
        "-%12,5",                          "-12,5%",                          "%-12,5",
        QString::fromUtf8("-٪۱۲٫۵"),        "+%3",
        "+(90) 532-111-22-33",             QString::fromUtf8("+۹۰ ۵۳۲ ۱۱۱"),
    };
    QList<QStringList> satirlar;
    for (const QString& h : hucreler)
        satirlar.append(QStringList{h, "x"});
    const QStringList okunan = QString::fromUtf8(yaz({tablo({}, satirlar)}, true)).split(QLatin1Char('\n'));
    ASSERT_GE(okunan.size(), hucreler.size() + 1);
    for (qsizetype i = 0; i < hucreler.size(); ++i)
        EXPECT_EQ(okunan[i + 1].split(QLatin1Char(';')).value(0), hucreler[i]) << hucreler[i].toStdString();
}

TEST(TextOlusturucu, Utf8BomsuzYazilir)
{
    const auto t = tablo({{"ders", QString("Türkçe")}}, {{"Öğrenci", "İğdır"}});
    const QByteArray b = yaz({t}, true);
    EXPECT_FALSE(b.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(b, QString("Türkçe \nÖğrenci;İğdır\n\n\n\n").toUtf8());
    // Widths count UTF-16 code units: "Öğrenci" is 7 wide.
    EXPECT_EQ(yaz({tablo({}, {{"Öğrenci"}, {"a"}})}, false), QString("\nÖğrenci \na       \n\n\n\n").toUtf8());
}

TEST(TextOlusturucu, BosListeBosDosya)
{
    EXPECT_TRUE(yaz({}, false).isEmpty());
    EXPECT_TRUE(yaz({}, true).isEmpty());
}
