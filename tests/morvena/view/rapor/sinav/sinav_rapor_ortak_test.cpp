/*
 * Checks the building blocks that exam reports share: the settings rows and their change handlers,
 * the chart title and its three series, the guard that stops a worker, and the text of number
 * cells. A small report that counts its rebuilds takes the place of a real one, so a test sets
 * values on it, calls a handler or helper, and compares the stored value, the count or the text.
 * The tests that create that report run under the settings environment held by the fixture.
 */
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_tablo.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_grafik.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_isci_durdur.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"

#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

namespace {

// A report that only counts its content builds.
class SinavRaporOrtakSayanRapor : public MorvenaRaporBase {
public:
    int64_t ayarGrupId() const override { return 23; }
    QString raporAd() const override { return QStringLiteral("Sayan"); }
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    QString getRaporlananAd() const override { return QStringLiteral("Deneme"); }
    AyarWidgetListe getDataAyarlari(bool) override { return {}; }
    QCoro::Task<void> setIcerik() override
    {
        // A QCoro task starts running at the call, so the count is already up when the caller gets
        // the task back and can be read without an event loop.
        ++yenilenme;
        co_return;
    }
    int yenilenme = 0;
};

// Counts the calls instead of setting a flag, so that a second stop of the same worker shows as a
// failure.
struct SinavRaporOrtakIsci {
    int olum = 0;
    void kill() { ++olum; }
};

}

class RaporAyarSatirlariTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
};

// Every kind of handler stores first and rebuilds once a change, and only when asked to.
TEST_F(RaporAyarSatirlariTest, HandlersStoreAndRebuildOnlyWhenAsked)
{
    for (const bool yenile : {false, true}) {
        SinavRaporOrtakSayanRapor r;
        const RaporAyarSatirlari a(r, yenile);
        // Starts at -1 so that a handler that is not called fails too. Inside the handler it takes
        // the rebuild count, which must still be 0 while the value is being stored.
        int okunan = -1;
        a.tam([&](int v) {
            r.setDataType(v);
            okunan = r.yenilenme;
        })(1);
        EXPECT_EQ(r.dataType(), 1) << yenile;
        EXPECT_EQ(okunan, 0) << "stored before the rebuild";
        a.metin([&](QString v) { r.setSiralamaTuru(v); })(QStringLiteral("6"));
        EXPECT_EQ(r.siralamaTuru(), QStringLiteral("6"));
        a.sonra<bool>([&](bool v) { r.setIsPdf(v); })(false);
        EXPECT_FALSE(r.isPdf());
        a.sonra<double>([&](double v) { r.setOndalikliSayiBasamakAded(int(v)); })(2.0);
        EXPECT_EQ(r.ondalikliSayiBasamakAded(), 2);
        // Four handlers ran above with one change each: 4 rebuilds when asked for, 0 otherwise.
        EXPECT_EQ(r.yenilenme, yenile ? 4 : 0) << yenile;
    }
}

// The rows show the report's stored values and leave the report untouched until a change.
TEST_F(RaporAyarSatirlariTest, RowsOfEveryKind)
{
    SinavRaporOrtakSayanRapor r;
    const RaporAyarSatirlari a(r, true);
    // The type checks below go by index, so a row added or moved here shifts them.
    AyarWidgetListe l{a.negatifPuan(), a.siralamaAdNumaraPuan(), a.siralamaYon(), a.gruplandirma(),
                      a.dataType(true), a.yuzdeGorunum(), a.ondalikBasamak(), a.gizleme(),
                      a.gizlenecekAlanlar(), a.dokumanTema(), a.fontSize()};
    EXPECT_TRUE(dynamic_cast<NegatifPuanWidget*>(l[0]));
    EXPECT_TRUE(dynamic_cast<SiralamaWidget*>(l[1]));
    EXPECT_TRUE(dynamic_cast<SiralamaYonTypeWidget*>(l[2]));
    EXPECT_TRUE(dynamic_cast<GruplandirmaTypeWidget*>(l[3]));
    EXPECT_TRUE(dynamic_cast<DataTypeWidget*>(l[4]));
    EXPECT_TRUE(dynamic_cast<YuzdeGorunumTypeWidget*>(l[5]));
    EXPECT_TRUE(dynamic_cast<OndalikliSayiBasamakAdedWidget*>(l[6]));
    EXPECT_TRUE(dynamic_cast<GizlemeTypeWidget*>(l[7]));
    EXPECT_TRUE(dynamic_cast<GizlenecekAlanlarWidget*>(l[8]));
    EXPECT_TRUE(dynamic_cast<DokumanTemaTypeWidget*>(l[9]));
    EXPECT_TRUE(dynamic_cast<DokumanFontSizeTypeWidget*>(l[10]));
    // The rows were made with rebuilding on, so a row that fired its handler while being built
    // would show up in this count.
    EXPECT_EQ(r.yenilenme, 0);
    qDeleteAll(l);
}

TEST(SinavRaporGrafikTest, TitleParts)
{
    const DilGenel& g = DilGenel::inst();
    struct Durum {
        QString ad;
        std::optional<QString> sinif;
        int dataType;
        QString beklenen;
    };
    // Data type 0 adds the count word, 1 the percent word, and an unknown one such as 7 no bracket
    // at all. A missing class takes its blank with it, while an empty name keeps the blank before
    // the class.
    const Durum durumlar[] = {
        {"Türkçe", QStringLiteral("8-A"), 0, "Türkçe 8-A (" + g.adet() + ")"},
        {"Türkçe", std::nullopt, 1, "Türkçe (" + g.yuzde() + ")"},
        {QString(), QStringLiteral("8-A"), 0, " 8-A (" + g.adet() + ")"},
        {"Türkçe", QStringLiteral("8-A"), 7, "Türkçe 8-A"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(SinavRaporGrafik::baslik(d.ad, d.sinif, d.dataType), d.beklenen) << d.dataType;
}

// Each series gets its own value, name and colour.
TEST(SinavRaporGrafikTest, CorrectWrongBlankSeries)
{
    SinavRaporGrafik::DogruYanlisBos s;
    // Six different numbers, so that swapped series or a lost second call cannot pass.
    s.ekle(1, 2, 3);
    s.ekle(4, 5, 6);
    EXPECT_EQ(s.dogru.degerler, (QList<double>{1, 4}));
    EXPECT_EQ(s.yanlis.degerler, (QList<double>{2, 5}));
    EXPECT_EQ(s.bos.degerler, (QList<double>{3, 6}));
    EXPECT_EQ(s.dogru.ad, Dil::inst().dogru());
    EXPECT_EQ(s.yanlis.ad, Dil::inst().yanlis());
    EXPECT_EQ(s.bos.ad, Dil::inst().bos());
    EXPECT_EQ(s.dogru.renkGrup, RenkGrup::yesil());
    EXPECT_EQ(s.yanlis.renkGrup, RenkGrup::kirmizi());
    EXPECT_EQ(s.bos.renkGrup, RenkGrup::mavi());
}

// The worker is stopped once, on every way out of the scope.
TEST(SinavRaporIsciDurdurTest, StopsOnReturnAndOnThrow)
{
    SinavRaporOrtakIsci isci;
    { SinavRaporIsciDurdur durdur(isci); }
    EXPECT_EQ(isci.olum, 1);
    // Leaving the block by the throw destroys the guard before the handler is entered, which
    // brings the count from 1 to 2.
    try {
        SinavRaporIsciDurdur durdur(isci);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(isci.olum, 2);
}

// A cell written with other decimals than the report's is rounded once, at the decimals it shows.
TEST_F(RaporAyarSatirlariTest, CellsAreRoundedOnceAtTheDecimalsTheyShow)
{
    // The counts stay 0 while the percentages are set, so the cells at the end can only come from
    // the percentages, as data type 1 asks.
    struct Ogrenci {
        int64_t dogru = 0, yanlis = 0, bos = 0;
        double dogruYuzde = 45.486, yanlisYuzde = 54.46, bosYuzde = 0.4;
    };
    struct Durum {
        int ondalik;
        std::optional<int> basamak;
        double sayi;
        QString beklenen;
    };
    // Rounding twice would show in the first case: 45.486 becomes 45.5 at the report's one decimal
    // and then 46, where a single rounding gives 45. The last two cases cover a negative, shown as
    // zero under negative type 1, and a value that is not a number, also shown as zero.
    const Durum durumlar[] = {
        {1, 0, 45.486, "45"}, {1, std::nullopt, 45.486, "45.5"}, {2, 0, 2.496, "2"},
        {3, 1, 2.4449, "2.4"}, {0, 2, -1.2, "0.00"}, {1, 0, std::nan(""), "0"},
    };
    SinavRaporOrtakSayanRapor r;
    r.setDataType(1);
    r.setYuzdeGorunumType(1);
    r.setNegatifPuanType(1);
    for (const Durum& d : durumlar) {
        r.setOndalikliSayiBasamakAded(d.ondalik);
        EXPECT_EQ(RaporHucreHelper::hucre(r, d.sayi, d.basamak), d.beklenen) << d.ondalik << " " << d.sayi;
    }
    r.setOndalikliSayiBasamakAded(1);
    // The cells show whole numbers although the report is set to one decimal; going through that
    // decimal would turn 45.486 into 46.
    EXPECT_EQ(SinavRaporTablo::dogruYanlisBosHucreleri(r, Ogrenci{}, true), (QStringList{"45", "54", "0"}));
}
