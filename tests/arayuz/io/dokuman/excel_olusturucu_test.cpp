#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/dokuman/excel/excel_olusturucu.h"
#include "morvena/core/tema_sabitleri.h"

#include "dokuman_test_arac.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
TabloData tablo(QString baslik, int sutun, int satir)
{
    TabloData t;
    if (!baslik.isNull())
        t.basliklar = {{"ders", baslik}};
    QStringList ust;
    for (int c = 0; c < sutun; ++c)
        ust << QStringLiteral("S%1").arg(c);
    t.satirlar.append(ust);
    for (int r = 1; r < satir; ++r) {
        QStringList s;
        for (int c = 0; c < sutun; ++c)
            s << QStringLiteral("r%1c%2").arg(r).arg(c);
        t.satirlar.append(s);
    }
    t.hizalamalar = QList<HizalamaType>(sutun, HizalamaType::orta);
    return t;
}

DokumanData kayit(QList<TabloData> tablolar, bool rtl = false, DokumanTema tema = TemaSabitleri::koyuTema())
{
    return DokumanData("Sayfa", 0, 0, std::nullopt, rtl, 1, tema, {tablolar, QString("Sol"), QString("Sag")});
}

ExcelSayfalar geriOku(const DokumanData& d)
{
    const auto bayt = ExcelOlusturucu(d).kaydet();
    EXPECT_TRUE(bayt.has_value());
    const auto s = ExcelOkuyucu::oku(bayt.value_or(QByteArray()), 0);
    EXPECT_TRUE(s.sayfalar.has_value()) << s.hata.toStdString();
    return s.sayfalar.value_or(ExcelSayfalar());
}

QStringList adlar(const ExcelSayfalar& s)
{
    QStringList a;
    for (const auto& x : s)
        a << x.ad;
    return a;
}

// The XML of a cell in the first sheet, to tell number cells (no type) from text cells (t="s").
QString hucreXml(const QByteArray& xlsx, const QString& ref)
{
    const QString xml = QString::fromUtf8(zipGirdi(xlsx, "xl/worksheets/sheet1.xml"));
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(ref));
    return re.match(xml).captured(0);
}
}

TEST(ExcelOlusturucu, HerTabloyaBirSayfaBasliksizaSayfaNumarasi)
{
    const auto s = geriOku(kayit({tablo("A", 2, 2), tablo(QString(), 2, 2), tablo("B", 2, 2)}));
    EXPECT_EQ(adlar(s), QStringList({"A", "Sayfa2", "B"}));
}

TEST(ExcelOlusturucu, TablosuzKayitTekBosSayfa)
{
    const auto s = geriOku(kayit({}));
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].satirlar.isEmpty());
}

// Two tables with one title, or titles the format refuses, still get a sheet each.
TEST(ExcelOlusturucu, AyniVeGecersizBasliklarAyriSayfa)
{
    const auto s = geriOku(kayit({tablo("9/A", 2, 2), tablo("9/A", 2, 3), tablo("9_A", 1, 1)}));
    EXPECT_EQ(adlar(s), QStringList({"9_A", "9_A (2)", "9_A (3)"}));
    EXPECT_EQ(s[1].satirlar.size(), 4);
}

TEST(ExcelOlusturucu, SatirYerleriVeUstBilgi)
{
    TabloData t = tablo("A", 5, 10);
    t.ozetSatirlar = {{"Ort", "1"}, {"Max", "2"}};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    const auto s = geriOku(kayit({t}));
    ASSERT_EQ(s.size(), 1);
    const auto& r = s[0].satirlar;
    ASSERT_EQ(r.size(), 15);
    EXPECT_EQ(r[0], QStringList({"Sol", "", "", "", "Sag"}));
    EXPECT_EQ(r[1][0], "S0");
    EXPECT_EQ(r[10][4], "r9c4");
    EXPECT_EQ(r[11], QStringList(5));
    // Summary from sheet row 13, ending under the last column.
    EXPECT_EQ(r[13], QStringList({"", "", "", "Ort", "1"}));
    EXPECT_EQ(r[14], QStringList({"", "", "", "Max", "2"}));
}

TEST(ExcelOlusturucu, SagdanSolaAynalanirOzetSoldanBaslar)
{
    TabloData t = tablo("A", 5, 2);
    t.ozetSatirlar = {{"Ort", "1"}};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    const auto s = geriOku(kayit({t}, true));
    const auto& r = s[0].satirlar;
    EXPECT_EQ(r[1], QStringList({"S4", "S3", "S2", "S1", "S0"}));
    EXPECT_EQ(r[5].mid(0, 2), QStringList({"1", "Ort"}));
}

TEST(ExcelOlusturucu, TekHizalamaliTablodaSagUstBilgiSolunUzerine)
{
    const auto s = geriOku(kayit({tablo("A", 1, 2)}));
    EXPECT_EQ(s[0].satirlar[0], QStringList({"Sag"}));
    TabloData hizasiz = tablo("B", 2, 2);
    hizasiz.hizalamalar.clear();
    const auto h = geriOku(kayit({hizasiz}));
    EXPECT_EQ(h[0].satirlar[0][0], "Sol");
}

TEST(ExcelOlusturucu, SayiVeMetinHucreleri)
{
    TabloData t;
    t.basliklar = {{"d", QString("A")}};
    t.satirlar = {{"a", "b", "c", "d", "e", "f"}, {"0042", "12,5", "12.5", QString::fromUtf8("٤٢"), "42", "0532 111 22 33"}};
    t.hizalamalar = QList<HizalamaType>(6, HizalamaType::orta);
    const auto bayt = ExcelOlusturucu(kayit({t})).kaydet().value();
    EXPECT_TRUE(hucreXml(bayt, "A3").contains("t=\"s\""));
    EXPECT_TRUE(hucreXml(bayt, "B3").contains("t=\"s\""));
    EXPECT_FALSE(hucreXml(bayt, "C3").contains("t=\""));
    EXPECT_TRUE(hucreXml(bayt, "D3").contains("t=\"s\""));
    EXPECT_FALSE(hucreXml(bayt, "E3").contains("t=\""));
    const auto s = ExcelOkuyucu::oku(bayt, 2).sayfalar.value();
    EXPECT_EQ(s[0].satirlar[0], QStringList({"0042", "12,5", "12.5", QString::fromUtf8("٤٢"), "42", "0532 111 22 33"}));
}

TEST(ExcelOlusturucu, TemaRenkleriStillerde)
{
    TabloData t = tablo("A", 2, 3);
    const auto acik = ExcelOlusturucu(kayit({t}, false, TemaSabitleri::acikTema())).kaydet().value();
    const QString stil = QString::fromUtf8(zipGirdi(acik, "xl/styles.xml"));
    EXPECT_TRUE(stil.contains("FFE4DEFF"));
    EXPECT_TRUE(stil.contains("FF303D5C"));
    EXPECT_TRUE(stil.contains("<sz val=\"14\"/>"));
    const auto koyu = ExcelOlusturucu(kayit({t})).kaydet().value();
    EXPECT_TRUE(QString::fromUtf8(zipGirdi(koyu, "xl/styles.xml")).contains("FF4E38B0"));
}

TEST(ExcelOlusturucu, KayitKopyasiKaynagiDegistirmez)
{
    DokumanData d = kayit({tablo("A", 3, 2)}, true);
    DokumanData kopya = d.getKopya();
    kopya.tablolar = QList<TabloData>{};
    EXPECT_EQ(d.tablolar->size(), 1);
    ExcelOlusturucu(d).kaydet();
    EXPECT_EQ((*d.tablolar)[0].satirlar[0], QStringList({"S0", "S1", "S2"}));
}

// Every column is as wide as its longest text, header row and summary included; the page-header
// texts of row 0 run over their neighbours and widen nothing.
TEST(ExcelOlusturucu, SutunlarMetinlereGoreGenis)
{
    TabloData t;
    t.basliklar = {{"ders", QString("A")}};
    t.satirlar = {{"No", "Ad Soyad", "Net"}, {"1", QString::fromUtf8("Ayşe Yılmazoğlu Karaca"), "12.5"},
                  {"2", "Ali", QString(120, QLatin1Char('x'))}};
    t.hizalamalar = QList<HizalamaType>(3, HizalamaType::orta);
    t.ozetSatirlar = {{"Ortalama", "Uzun bir özet değeri"}};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        DokumanData d = kayit({t}, rtl);
        d.headerSol = QString(80, QLatin1Char('S'));
        const auto bayt = ExcelOlusturucu(d).kaydet().value();
        const QMap<int, double> g = xlsxSutunGenislikleri(bayt, 1);
        ASSERT_EQ(g.size(), 3);
        const auto s = ExcelOkuyucu::oku(bayt, 0).sayfalar.value();
        EXPECT_EQ(sutunlarMetneUymayanlar(g, s[0].satirlar, 1), QStringList());
        const int ad = 1, no = rtl ? 2 : 0, net = rtl ? 0 : 2;
        EXPECT_GT(g[ad], 22) << "the longest name is not cut";
        EXPECT_LT(g[no], 9) << "a number column stays narrow, the page header does not widen it";
        EXPECT_LE(g[net], 61) << "a long text is held to the bound";
    }
}
