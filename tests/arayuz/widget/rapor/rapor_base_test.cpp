/*
 * Checks MorvenaRaporBase through small reports defined here: the defaults of its settings, their
 * storage by settings group, the document record it builds and the settings rows it offers.
 * DenemeRapor supplies the overrides, with a group id that decides where its settings live and a
 * Yetenek record that decides which file types it offers. Stored settings outlive the report
 * object, so a second report on the same group within a test sees what the first one wrote. The
 * rows that the settings methods return are freed by the tests, and each task is kept in a named
 * variable while it is awaited.
 */
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "destek/test_ayar_ortami.h"

#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {
// File types that the test report offers besides PDF, which has no flag: with all four false the
// report still offers PDF. Charts are off unless asked for, so {} stands for a report without
// charts.
struct Yetenek {
    bool excel = true, text = true, csv = true, grafik = false;
};

// A small report over two groups of students; setIcerik fills one table per group when grouped.
class DenemeRapor : public MorvenaRaporBase {
public:
    // Reports built without arguments share group 23 and with it one set of stored settings.
    explicit DenemeRapor(int64_t grup = 23, Yetenek y = {}) : _grup(grup), _y(y) {}
    int64_t ayarGrupId() const override { return _grup; }
    QString raporAd() const override { return QStringLiteral("Sınav Sonuçları"); }
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    QString getRaporlananAd() const override { return QStringLiteral("1. Deneme"); }
    AyarWidgetListe getDataAyarlari(bool) override { return {}; }
    // Reads the grouping setting on each call, so the same report gives tables for "9-A" and "9-B"
    // with setting 1 and a single "Tümü" table with setting 0.
    QCoro::Task<void> setIcerik() override
    {
        std::vector<TabloData> yeni;
        const QStringList gruplar = isGruplandir() ? QStringList{"9-A", "9-B"} : QStringList{"Tümü"};
        for (const QString& g : gruplar) {
            TabloData t;
            t.basliklar = {{QStringLiteral("Sınıf"), g}};
            t.satirlar = {{"Ad", "Puan"}, {"Ali", "80"}};
            yeni.push_back(t);
        }
        // The list is built aside and handed over in one step. It replaces the earlier tables, so
        // going from grouped to ungrouped takes the size from 2 to 1, not to 3.
        tablolar.ata(std::move(yeni));
        // Nothing is awaited here; co_return is what makes the function a coroutine and gives it a
        // task to return.
        co_return;
    }
    bool isExcelDestekli() const override { return _y.excel; }
    bool isTextDestekli() const override { return _y.text; }
    bool isCsvDestekli() const override { return _y.csv; }
    bool isGrafikDestekli() const override { return _y.grafik; }

private:
    int64_t _grup;
    Yetenek _y;
};

// waitFor needs a default-constructible result, which the document record is not.
QCoro::Task<std::optional<DokumanData>> sar(QCoro::Task<DokumanData>& gorev)
{
    // The task is taken by reference, so the caller's variable must live until this wrapper has
    // finished.
    std::optional<DokumanData> d = co_await gorev;
    co_return d;
}

// Grouped for every grouping but none, as the outcome analysis does.
class GenisGruplamaRapor : public DenemeRapor {
public:
    using DenemeRapor::DenemeRapor;
    // The base groups for type 1 alone, this report for 2 as well; for 0 neither does.
    bool isGruplandir() const override { return gruplandirmaType() != 0; }
    // Differs from the framework's default of 0, so a test can see which one is used.
    int yuzdeGorunumTypeVarsayilan() const override { return 1; }
};
}

class RaporBaseTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;

    // Class names of the rows, in order; the rows are freed.
    static QStringList turler(const AyarWidgetListe& l)
    {
        QStringList s;
        for (QWidget* w : l) {
            // typeid on the dereferenced pointer gives the class of the actual row. With GCC and
            // Clang the name of a class outside a namespace starts with its length, as in
            // "9PdfWidget", and the expression strips those digits.
            s << QString::fromLatin1(typeid(*w).name()).remove(QRegularExpression("^[0-9]+"));
            // The pointers in the caller's list are dangling after this, so a list can be passed
            // here only once.
            delete w;
        }
        return s;
    }
};

// The text form is the type name, a point and the enumerator's name, with the case kept.
TEST(RaporTurleri, MetinBicimleri)
{
    EXPECT_EQ(toString(GorunumType::secilmedi), "GorunumType.secilmedi");
    EXPECT_EQ(toString(GorunumType::tabloVeGrafik), "GorunumType.tabloVeGrafik");
    EXPECT_EQ(toString(GorunumType::ozel), "GorunumType.ozel");
    EXPECT_EQ(toString(RaporDosyaType::pdf), "RaporDosyaType.pdf");
    EXPECT_EQ(toString(RaporDosyaType::grafik), "RaporDosyaType.grafik");
}

// Nothing has been stored for the group yet, so each getter must fall back to its default.
TEST_F(RaporBaseTest, BosGrupVarsayilanlariOkur)
{
    DenemeRapor r;
    struct Durum {
        const char* ad;
        // QVariant lets numbers, flags and texts share one table.
        std::function<QVariant()> oku;
        QVariant beklenen;
    };
    const Durum durumlar[] = {
        {"-1 yön", [&] { return r.dokumanYonType(); }, 0},
        {"-2 yazı boyu", [&] { return r.fontSizeType(); }, 0},
        {"-3 kenar", [&] { return r.marginType(); }, 1},
        {"-4 tema", [&] { return r.dokumanTemaType(); }, 0},
        {"-5 grup dosyası", [&] { return r.isGruplarIcinFarkliDosya(); }, false},
        {"-6 ad detayı", [&] { return r.isDosyaAdiniDetaylandir(); }, false},
        {"-7 pdf", [&] { return r.isPdf(); }, true},
        {"-8 excel", [&] { return r.isExcel(); }, true},
        {"-9 text", [&] { return r.isText(); }, false},
        {"-10 grafik", [&] { return r.isGrafik(); }, false},
        {"-11 grafik türü", [&] { return r.grafikType(); }, 1},
        {"-12 zip", [&] { return r.isZip(); }, false},
        {"-13 gruplama", [&] { return r.gruplandirmaType(); }, 1},
        {"-14 negatif", [&] { return r.negatifPuanType(); }, 1},
        {"-15 sıra yönü", [&] { return r.siralamaYonType(); }, 0},
        {"-16 veri türü", [&] { return r.dataType(); }, 0},
        {"-17 yüzde", [&] { return r.yuzdeGorunumType(); }, 0},
        {"-18 basamak", [&] { return r.ondalikliSayiBasamakAded(); }, 1},
        {"-19 sıralama", [&] { return r.siralamaTuru(); }, QString("2")},
        {"-20 csv", [&] { return r.isCsv(); }, false},
        {"-21 görünüm", [&] { return r.raporGorunumType(); }, 1},
        {"-22 sığdır", [&] { return r.isSutunlariTabloyaSigdir(); }, false},
        {"-23 gizleme", [&] { return r.gizlemeType(); }, -1},
        {"-24 gizlenecek", [&] { return r.gizlenecekListe(); }, QString("1,2")},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(d.oku(), d.beklenen) << d.ad;
    // These follow from the raw values above: grouping 1 means grouped, negative type 1 means set
    // to zero, sort direction 0 means ascending, percent type 0 means the sign is shown and theme
    // 0 means dark.
    EXPECT_TRUE(r.isGruplandir());
    EXPECT_TRUE(r.isNegatifPuanSifirla());
    EXPECT_TRUE(r.isArtan());
    EXPECT_TRUE(r.isYuzdeGoster());
    EXPECT_EQ(r.dokumanTema(), DokumanTema::koyu());
    // The first run with defaults makes a PDF and an Excel workbook.
    EXPECT_EQ(r.secilenDosyaTuruSayisi(), 2);

    // A report's own defaults replace the framework's.
    GenisGruplamaRapor g(54);
    // Nothing is stored in group 54, so the 1 comes from the override, and percent type 1 turns
    // the sign off.
    EXPECT_EQ(g.yuzdeGorunumType(), 1);
    EXPECT_FALSE(g.isYuzdeGoster());
}

// The values written here all differ from the defaults checked in the test before, so reading them
// back cannot succeed through a fallback.
TEST_F(RaporBaseTest, AyarlarRaporunGrubundaSaklanirVeKaliciOlur)
{
    {
        // The inner scope ends this report's life before the restart, so the later reads go
        // through new objects.
        DenemeRapor r(23);
        r.setDokumanYonType(1);
        r.setFontSizeType(4);
        r.setMarginType(2);
        r.setIsPdf(false);
        r.setIsCsv(true);
        r.setGrafikType(4);
        r.setSiralamaTuru("3");
        r.setGizlenecekListe("2");
        r.setIsSutunlariTabloyaSigdir(true);
        r.setGizlemeType(0);
        r.setSiralamaYonType(1);
        r.setNegatifPuanType(0);
    }
    // Restarting the settings environment between writing and reading means the values have to
    // come from storage.
    ortam.yenidenBaslat();
    // One new report on the same group and one on the neighbouring group, to show that values
    // belong to the group and not to the report class.
    DenemeRapor ayniGrup(23), baskaGrup(24);
    EXPECT_EQ(ayniGrup.dokumanYonType(), 1);
    EXPECT_EQ(ayniGrup.fontSizeType(), 4);
    EXPECT_EQ(ayniGrup.marginType(), 2);
    EXPECT_FALSE(ayniGrup.isPdf());
    EXPECT_TRUE(ayniGrup.isCsv());
    EXPECT_EQ(ayniGrup.grafikType(), 4);
    EXPECT_EQ(ayniGrup.siralamaTuru(), "3");
    EXPECT_EQ(ayniGrup.gizlenecekListe(), "2");
    EXPECT_TRUE(ayniGrup.isSutunlariTabloyaSigdir());
    EXPECT_EQ(ayniGrup.gizlemeType(), 0);
    EXPECT_FALSE(ayniGrup.isArtan());
    EXPECT_FALSE(ayniGrup.isNegatifPuanSifirla());
    // Another group keeps its defaults.
    EXPECT_EQ(baskaGrup.dokumanYonType(), 0);
    EXPECT_TRUE(baskaGrup.isPdf());
    EXPECT_EQ(baskaGrup.siralamaTuru(), "2");
}

// Covers values that are derived from a stored number: the theme object and the grouped flag.
// Theme 2 gives the light theme and 0 the dark one.
TEST_F(RaporBaseTest, TemaVeGruplamaTurevleri)
{
    DenemeRapor r;
    r.setDokumanTemaType(2);
    EXPECT_EQ(r.dokumanTema(), DokumanTema::acik());
    r.setDokumanTemaType(0);
    EXPECT_EQ(r.dokumanTema(), DokumanTema::koyu());

    GenisGruplamaRapor genis(30);
    // Type 2 is where the two reports part: the base tests for 1 and answers false, the override
    // tests for anything but 0 and answers true.
    for (int tur : {0, 1, 2}) {
        r.setGruplandirmaType(tur);
        genis.setGruplandirmaType(tur);
        EXPECT_EQ(r.isGruplandir(), tur == 1) << tur;
        EXPECT_EQ(genis.isGruplandir(), tur != 0) << tur;
    }
}

// A file type counts when it is both chosen and offered. A report that offers only PDF gives 1
// with five types switched on, and zip is no type of its own: with everything on the count is 5,
// with zip alone it is 0.
TEST_F(RaporBaseTest, SecilenDosyaTuruSayisiSunulmayanTurleriSaymaz)
{
    struct Durum {
        const char* ad;
        Yetenek yetenek;
        bool pdf, excel, text, csv, grafik, zip;
        int beklenen;
    };
    const Yetenek hepsi{true, true, true, true};
    const Yetenek yalnizPdf{false, false, false, false};
    const Durum durumlar[] = {
        {"hiçbiri", hepsi, false, false, false, false, false, false, 0},
        {"hepsi", hepsi, true, true, true, true, true, true, 5},
        {"yalnız pdf sunan", yalnizPdf, true, true, true, true, true, false, 1},
        {"grafiksiz rapor grafik seçimi", {true, true, true, false}, false, false, false, false, true, false, 0},
        {"zip sayılmaz", hepsi, false, false, false, false, false, true, 0},
        {"pdf kapalı excel açık", hepsi, false, true, false, false, false, false, 1},
    };
    for (const Durum& d : durumlar) {
        // The cases share group 23, so each one writes all its choices again. A setter left out
        // here would let the value of the previous case through.
        DenemeRapor r(23, d.yetenek);
        r.setIsPdf(d.pdf);
        r.setIsExcel(d.excel);
        r.setIsText(d.text);
        r.setIsCsv(d.csv);
        r.setIsGrafik(d.grafik);
        r.setIsZip(d.zip);
        // On in every case, to show that splitting by group and longer file names add nothing to
        // the count.
        r.setIsGruplarIcinFarkliDosya(true);
        r.setIsDosyaAdiniDetaylandir(true);
        EXPECT_EQ(r.getStandartDosyaTuruSecilenAded(), d.beklenen) << d.ad;
    }
}

// The record must reflect the report at the moment it was asked for, even if the report changes
// before the result is awaited. The values set first differ from the defaults, so the checks at
// the end show that they reached the record.
TEST_F(RaporBaseTest, DokumanDataGuncelDurumdanKurulur)
{
    DenemeRapor r;
    r.setDokumanYonType(1);
    r.setMarginType(0);
    r.setFontSizeType(2);
    r.setDokumanTemaType(1);
    auto icerik = r.setIcerik();
    // Grouping is still at its default of 1, which gives one table for each of the two groups.
    QCoro::waitFor(icerik);
    ASSERT_EQ(r.tablolar.size(), 2u);

    // A QCoro task runs at once up to its first suspension. The tables have to be taken in that
    // stretch, because the recompute below replaces them.
    auto gorev = r.getDokumanData();
    // The report recomputes after the record was asked for: the record keeps the earlier tables.
    r.setGruplandirmaType(0);
    auto yeniden = r.setIcerik();
    QCoro::waitFor(yeniden);
    ASSERT_EQ(r.tablolar.size(), 1u);

    auto sarili = sar(gorev);
    std::optional<DokumanData> sonuc = QCoro::waitFor(sarili);
    ASSERT_TRUE(sonuc.has_value());
    const DokumanData& d = *sonuc;
    ASSERT_TRUE(d.tablolar.has_value());
    // Two tables here against one in the report by now: the record holds its own copy.
    ASSERT_EQ(d.tablolar->size(), 2);
    EXPECT_EQ(d.tablolar->at(1).basliklar.at(0).second, QString("9-B"));
    // The right header defaults to the report's name, the left one to the name of what is reported
    // on.
    EXPECT_EQ(d.headerSag, QString("Sınav Sonuçları"));
    EXPECT_EQ(d.headerSol, QString("1. Deneme"));
    EXPECT_EQ(d.dokumanYonType, 1);
    EXPECT_EQ(d.marginType, 0);
    EXPECT_EQ(d.fontSizeType, 2);
    EXPECT_EQ(d.dokumanTema, DokumanTema::acik());
    EXPECT_FALSE(d.isRtl);
    // The built-in font until a report font is chosen.
    ASSERT_TRUE(d.fontData.has_value());
    // The bound only tells a real font from an empty or tiny buffer; the exact size is not a rule.
    EXPECT_GT(d.fontData->size(), 1000);
}

// DenemeRapor does not override getStandartDosya, so the base answers, and it must give an empty
// list for each type tried here.
TEST_F(RaporBaseTest, KendiDosyasiOlmayanRaporBosListeVerir)
{
    DenemeRapor r;
    for (RaporDosyaType t : {RaporDosyaType::pdf, RaporDosyaType::excel, RaporDosyaType::text, RaporDosyaType::grafik}) {
        auto g = r.getStandartDosya(t);
        EXPECT_TRUE(QCoro::waitFor(g).isEmpty()) << toString(t).toStdString();
    }
}

// For files, each offered type gets a row, followed by zip and two further switches. For printing,
// PDF stays along with the two chart rows if charts are offered; text, workbook, CSV, zip and the
// switches drop out.
TEST_F(RaporBaseTest, DokumanAyarlariYazdirmadaYalnizPdfVeGrafik)
{
    struct Durum {
        const char* ad;
        Yetenek yetenek;
        bool isYazdir;
        QStringList beklenen;
    };
    // The last two rows are plain SwitchAyarWidget objects, so this comparison fixes their number
    // and place but not which is which.
    const QStringList zipVeAdlar{"ZipWidget", "SwitchAyarWidget", "SwitchAyarWidget"};
    const Durum durumlar[] = {
        {"dosya, grafiksiz", {}, false,
         QStringList{"PdfWidget", "ExcelWidget", "TextWidget", "CsvWidget"} + zipVeAdlar},
        {"dosya, grafikli", {true, true, true, true}, false,
         QStringList{"PdfWidget", "ExcelWidget", "TextWidget", "CsvWidget", "GrafikWidget", "GrafikTypeWidget"} +
             zipVeAdlar},
        {"yazdırma, grafiksiz", {}, true, {"PdfWidget"}},
        {"yazdırma, grafikli", {true, true, true, true}, true, {"PdfWidget", "GrafikWidget", "GrafikTypeWidget"}},
        {"yalnız pdf sunan", {false, false, false, false}, false, QStringList{"PdfWidget"} + zipVeAdlar},
    };
    for (const Durum& d : durumlar) {
        DenemeRapor r(23, d.yetenek);
        // A stored chart choice shows no chart switch in a report without charts.
        r.setIsGrafik(true);
        EXPECT_EQ(turler(r.getDokumanAyarlari(d.isYazdir)), d.beklenen) << d.ad;
    }
}

TEST_F(RaporBaseTest, GorunumVeArayuzAyarlariYeteneklereUyar)
{
    // Without theme and font size support those two rows disappear, and the remaining rows keep
    // their order.
    struct TemasizRapor : DenemeRapor {
        bool isTemaAyariDestekli() const override { return false; }
        bool isFontSizeAyariDestekli() const override { return false; }
    };
    DenemeRapor tam;
    TemasizRapor temasiz;
    EXPECT_EQ(turler(tam.getGorunumAyarlari()), (QStringList{"DokumanYonTypeWidget", "MarginTypeWidget",
                                                            "DokumanTemaTypeWidget", "DokumanFontSizeTypeWidget",
                                                            "FontAyarWidget"}));
    EXPECT_EQ(turler(temasiz.getGorunumAyarlari()),
              (QStringList{"DokumanYonTypeWidget", "MarginTypeWidget", "FontAyarWidget"}));
    // DenemeRapor does not turn on fitting columns, which leaves this list without a row.
    EXPECT_TRUE(tam.getArayuzAyarlari().empty());
}

// The two kinds of row behave differently: flipping the fit-columns switch stores the value and
// recomputes the content, flipping a file type switch only stores it. The counter therefore goes
// to 1 and stays there.
TEST_F(RaporBaseTest, SatirDegisikligiSaklarSigdirmaYenidenHesaplar)
{
    struct SigdiranRapor : DenemeRapor {
        int hesaplama = 0;
        bool isSutunlariTabloyaSigdirDestekli() const override { return true; }
        bool isSutunlariTabloyaSigdirVarsayilan() const override { return true; }
        // Only counts the calls, since this test is about when content is computed and not about
        // the tables.
        QCoro::Task<void> setIcerik() override
        {
            ++hesaplama;
            co_return;
        }
    };
    SigdiranRapor r;
    AyarWidgetListe arayuz = r.getArayuzAyarlari();
    ASSERT_EQ(arayuz.size(), 1u);
    // The cast relies on the single row being the fit-columns switch; the unique_ptr takes over
    // the duty to free it.
    std::unique_ptr<SwitchAyarWidget> sigdir(static_cast<SwitchAyarWidget*>(arayuz[0]));
    EXPECT_TRUE(sigdir->deger());
    auto g = sigdir->degistir(false);
    QCoro::waitFor(g);
    EXPECT_FALSE(r.isSutunlariTabloyaSigdir());
    EXPECT_EQ(r.hesaplama, 1);

    AyarWidgetListe dokuman = r.getDokumanAyarlari(false);
    // PDF is the first row of the list. It is kept and flipped, and the loop below frees the
    // others.
    std::unique_ptr<SwitchAyarWidget> pdf(static_cast<SwitchAyarWidget*>(dokuman[0]));
    for (size_t i = 1; i < dokuman.size(); ++i)
        delete dokuman[i];
    auto p = pdf->degistir(false);
    QCoro::waitFor(p);
    EXPECT_FALSE(r.isPdf());
    EXPECT_EQ(r.hesaplama, 1);
}


// The first report shows where the header texts come from by default, the second that an override
// of headerSol or headerSag also reaches the document record.
TEST_F(RaporBaseTest, BaslikMetinleriRaporunkiOlur)
{
    struct KendiBaslikli : DenemeRapor {
        QString headerSol() const override { return QStringLiteral("Okul"); }
        QString headerSag() const override { return QStringLiteral("Karne"); }
    };
    DenemeRapor varsayilan;
    EXPECT_EQ(varsayilan.headerSol(), varsayilan.getRaporlananAd());
    EXPECT_EQ(varsayilan.headerSag(), varsayilan.raporAd());
    EXPECT_TRUE(varsayilan.logDetayliAd().isEmpty());
    KendiBaslikli r;
    auto gorev = r.getDokumanData();
    auto sarili = sar(gorev);
    const std::optional<DokumanData> d = QCoro::waitFor(sarili);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->headerSol, "Okul");
    EXPECT_EQ(d->headerSag, "Karne");
}
