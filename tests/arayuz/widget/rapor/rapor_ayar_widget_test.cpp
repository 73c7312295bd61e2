/*
 * Checks the report settings rows on their own, without a report: the title and subtitle a row
 * shows, the options its dialog offers and the value it hands to its callback. Choice rows go
 * through sec, which opens the dialog with a prepared answer and returns what was offered, while
 * switch rows are flipped directly with degistir. Expected texts come largely from the same
 * DilGenel instance the rows are compared against, so these checks are about order and wiring
 * rather than wording. Callbacks write into local lists, which show both the value and how often
 * it arrived.
 */
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "destek/test_ayar_ortami.h"

#include "../widget_test_destek.h"

#include <functional>
#include <memory>

namespace {
const DilGenel& ayarWidgetDil() { return DilGenel::inst(); }

// What a choice row offers when tapped: the dialog's titles, subtitles and marked choice.
struct Sunulan {
    QStringList basliklar;
    QStringList altMetinler;
    // Positions in the option list, not stored values: a font row holding 0 reports 2 here,
    // because 0 belongs to its third option.
    QList<int> secili;
};
}

class RaporAyarWidgetTest : public EkranliTest {
protected:
    TestAyarOrtami ortam;

    // Opens the row's dialog, chooses `secim` (none: dismisses) and reports what was offered.
    Sunulan sec(RadioListAyarWidget& satir, std::optional<int> secim)
    {
        // The request is held by reference only until the return; its lists are copied into the
        // result, so a caller can keep that across further dialogs.
        const DialogIstek& i = satirDegistir(satir, secim);
        return {i.secenekler, i.secenekAltMetinleri, i.secililer};
    }
};

// ---- one table for every choice row: title, options in order, values by position

struct SecimSatiri {
    const char* ad;
    // Builds a fresh row from a starting value and a callback, returned through the common base so
    // that one loop can handle rows of different classes.
    std::function<std::unique_ptr<RadioListAyarWidget>(int, std::function<void(int)>)> yap;
    // Title and options are functions, so their texts are looked up in the loop and not while the
    // table is being built.
    std::function<QString()> baslik;
    std::function<QStringList()> secenekler;
    // Stored value for each option position, as long as the option list: for the font row,
    // position 0 stores 3 and position 2 stores 0.
    QList<int> degerler;
};

// Takes each row through its options. For a position k the row starts at the value of the position
// before, k is chosen, and the callback, deger() and the subtitle must agree on option k. The
// theme, font and concealment entries have values that differ from their positions, so they catch
// a row that passes on the position by mistake.
TEST_F(RaporAyarWidgetTest, SecimSatirlariBaslikSecenekVeDegerleri)
{
    // Both ends are included: rakamlar(0, 4) gives five texts, for 0 to 4.
    const auto rakamlar = [](int ilk, int son) {
        QStringList l;
        for (int n = ilk; n <= son; ++n)
            l << SayiExtension::toStringDil(n);
        return l;
    };
    // Two entries capture rakamlar by reference, so the table must not outlive this function.
    const std::vector<SecimSatiri> satirlar{
        {"yon", [](int d, auto f) { return std::make_unique<DokumanYonTypeWidget>(d, f); },
         [] { return ayarWidgetDil().dokumanYonu(); }, [] { return QStringList{ayarWidgetDil().dikey(), ayarWidgetDil().yatay()}; }, {0, 1}},
        {"kenar", [](int d, auto f) { return std::make_unique<MarginTypeWidget>(d, f); },
         [] { return ayarWidgetDil().kenarBosluk(); }, [] { return QStringList{ayarWidgetDil().dar(), ayarWidgetDil().normal(), ayarWidgetDil().genis()}; },
         {0, 1, 2}},
        {"tema", [](int d, auto f) { return std::make_unique<DokumanTemaTypeWidget>(d, f); },
         [] { return ayarWidgetDil().sitil(); }, [] { return QStringList{ayarWidgetDil().acikRenk(), ayarWidgetDil().koyuRenk()}; }, {1, 0}},
        {"font", [](int d, auto f) { return std::make_unique<DokumanFontSizeTypeWidget>(d, f); },
         [] { return ayarWidgetDil().fontBoyutu(); },
         [] { return QStringList{ayarWidgetDil().cokKucuk(), ayarWidgetDil().kucuk(), ayarWidgetDil().normal(), ayarWidgetDil().buyuk(), ayarWidgetDil().cokBuyuk()}; },
         {3, 1, 0, 2, 4}},
        {"grafik", [](int d, auto f) { return std::make_unique<GrafikTypeWidget>(d, f); },
         [] { return ayarWidgetDil().grafikTuru(); },
         [] {
             return QStringList{ayarWidgetDil().cizgiGrafik(), ayarWidgetDil().alanGrafik(), ayarWidgetDil().sutunGrafik(),
                                ayarWidgetDil().yigmaliSutumGrafik(), ayarWidgetDil().pastaGrafik()};
         },
         {0, 1, 2, 3, 4}},
        {"gruplandirma", [](int d, auto f) { return std::make_unique<GruplandirmaTypeWidget>(d, f); },
         [] { return ayarWidgetDil().gruplandirma(); }, [] { return QStringList{ayarWidgetDil().gruplandirmaYok(), ayarWidgetDil().gruplandir()}; },
         {0, 1}},
        {"negatif", [](int d, auto f) { return std::make_unique<NegatifPuanWidget>(d, f); },
         [] { return ayarWidgetDil().negatifPuanlar(); },
         [] { return QStringList{ayarWidgetDil().olduguGibiBirak(), ayarWidgetDil().sifiraEsitle()}; }, {0, 1}},
        {"yuzde", [](int d, auto f) { return std::make_unique<YuzdeGorunumTypeWidget>(d, f); },
         [] { return ayarWidgetDil().yuzdeSembolu(); }, [] { return QStringList{ayarWidgetDil().goster(), ayarWidgetDil().gosterme()}; }, {0, 1}},
        {"ondalik", [](int d, auto f) { return std::make_unique<OndalikliSayiBasamakAdedWidget>(d, f); },
         [] { return ayarWidgetDil().ondalikliSayiBasamakAdedi(); }, [&] { return rakamlar(0, 4); }, {0, 1, 2, 3, 4}},
        {"gorunum", [](int d, auto f) { return std::make_unique<RaporGorunumTypeWidget>(d, f); },
         [] { return ayarWidgetDil().gorunum(); }, [] { return QStringList{ayarWidgetDil().basit(), ayarWidgetDil().detayli()}; }, {0, 1}},
        {"gizleme", [](int d, auto f) { return std::make_unique<GizlemeTypeWidget>(d, f); },
         [] { return ayarWidgetDil().gizlemeTuru(); }, [&] { return rakamlar(0, 4) << ayarWidgetDil().gizlemeYok(); },
         {0, 1, 2, 3, 4, -1}},
        {"basarili", [](int d, auto f) { return std::make_unique<BasariliGorunumTypeWidget>(d, f); },
         [] { return ayarWidgetDil().durum(); }, [] { return QStringList{ayarWidgetDil().basarili(), ayarWidgetDil().basarisiz(), ayarWidgetDil().tumu()}; },
         {0, 1, 2}},
    };
    for (const SecimSatiri& s : satirlar) {
        // Names the row in a failure message, since the same checks run for all of them.
        SCOPED_TRACE(s.ad);
        const QStringList beklenen = s.secenekler();
        // The loop indexes both lists by the same position, so unequal lengths must stop the test
        // before at() runs past the end.
        ASSERT_EQ(beklenen.size(), s.degerler.size());
        // The size is added before taking the remainder to keep the index from going negative:
        // with three options, position 0 starts from (0 + 3 - 1) % 3 = 2, the last one.
        for (int konum = 0; konum < s.degerler.size(); ++konum) {
            QList<int> gelen;
            // Start from the option before, so that each choice is a real change.
            const int onceki = s.degerler.at((konum + s.degerler.size() - 1) % s.degerler.size());
            // gelen is declared before the row, so the reference held by the callback stays valid
            // for the row's whole life.
            auto satir = s.yap(onceki, [&](int v) { gelen << v; });
            EXPECT_EQ(satir->baslik(), s.baslik());
            EXPECT_EQ(satir->altBaslik(), beklenen.at((konum + beklenen.size() - 1) % beklenen.size()));
            const Sunulan sunulan = sec(*satir, konum);
            EXPECT_EQ(sunulan.basliklar, beklenen);
            // Comparing the whole list also checks the count: one choice gives exactly one
            // callback.
            EXPECT_EQ(gelen, (QList<int>{s.degerler.at(konum)}));
            EXPECT_EQ(satir->deger(), s.degerler.at(konum));
            EXPECT_EQ(satir->altBaslik(), beklenen.at(konum));
        }
        // A dismissed dialog calls nothing; a value no option carries shows no subtitle.
        QList<int> gelen;
        // 99 is in none of the value lists above, so it works as the unknown value for each row.
        auto satir = s.yap(99, [&](int v) { gelen << v; });
        EXPECT_FALSE(satir->altBaslikVar());
        EXPECT_TRUE(sec(*satir, std::nullopt).secili.isEmpty());
        EXPECT_TRUE(gelen.isEmpty());
    }
}

// The stored 0 is the third option from smallest to largest, so the dialog opens with position 2
// marked. Choosing position 1 stores 1, the value of that option.
TEST_F(RaporAyarWidgetTest, FontBoyutuKucuktenBuyugeIkinciSecenekBirSaklar)
{
    // No option stores -5, so the last check fails if the callback never runs.
    int saklanan = -5;
    DokumanFontSizeTypeWidget satir(0, [&](int v) { saklanan = v; });
    EXPECT_EQ(sec(satir, 1).secili, (QList<int>{2}));
    EXPECT_EQ(saklanan, 1);
}

// An entry is listed when its flag is true and the row has an option for it: {1, 7} gives one
// option, since 7 adds none. The map orders its keys, so {2, 0} still lists 0 first.
TEST_F(RaporAyarWidgetTest, DataTypeYalnizSunulanlariListeler)
{
    struct Durum {
        std::map<int, bool> sunulan;
        QStringList beklenen;
    };
    const std::vector<Durum> durumlar{
        {{{0, true}, {1, true}, {2, false}}, {ayarWidgetDil().adet(), ayarWidgetDil().yuzde()}},
        {{{2, true}, {0, true}}, {ayarWidgetDil().adet(), ayarWidgetDil().ortalama()}},
        {{{1, true}, {7, true}}, {ayarWidgetDil().yuzde()}},
        {{}, {}},
    };
    for (const Durum& d : durumlar) {
        // The stored value is 2 in each case, so the subtitle depends only on whether 2 is
        // offered.
        DataTypeWidget satir(2, {}, d.sunulan);
        EXPECT_EQ(satir.baslik(), ayarWidgetDil().dataTuru());
        // count comes first because at() throws for an absent key; a key mapped to false is also
        // not offered.
        const bool ikiSunulu = d.sunulan.count(2) && d.sunulan.at(2);
        EXPECT_EQ(satir.altBaslikVar(), ikiSunulu);
        const Sunulan s = sec(satir, std::nullopt);
        EXPECT_EQ(s.basliklar, d.beklenen);
        // A stored value that is not offered opens the dialog with nothing chosen.
        if (!ikiSunulu) {
            EXPECT_TRUE(s.secili.isEmpty());
        }
    }
}

// Names exist for 0 to 2. Values on either side give an empty optional, not a substitute text.
TEST_F(RaporAyarWidgetTest, DataTypeAdlari)
{
    EXPECT_EQ(DataType::getAd(0), ayarWidgetDil().adet());
    EXPECT_EQ(DataType::getAd(1), ayarWidgetDil().yuzde());
    EXPECT_EQ(DataType::getAd(2), ayarWidgetDil().ortalama());
    for (int deger : {-1, 3, 1000})
        EXPECT_FALSE(DataType::getAd(deger).has_value());
}

TEST_F(RaporAyarWidgetTest, OndalikOrnekleri)
{
    OndalikliSayiBasamakAdedWidget satir(1, {});
    // Position n shows the same number with n decimals, so position 3 reads 86.123.
    EXPECT_EQ(sec(satir, std::nullopt).altMetinler,
              (QStringList{"86", "86.1", "86.12", "86.123", "86.1234"}));
}

TEST_F(RaporAyarWidgetTest, GizlemeOrnekleri)
{
    struct Durum {
        QString metin;
        int seviye;
        QString beklenen;
    };
    // Level n keeps at most the first n characters, and the number of asterisks depends on the
    // level alone: 5 - n for levels 1 to 4, four for level 0. "Ab" at level 3 therefore gives
    // "Ab**", although nothing was cut off. Level -1 leaves the text as it is. The emoji takes two
    // QChars but counts as one character, so level 1 keeps it whole.
    const std::vector<Durum> durumlar{
        {"Açıklama", 0, "****"},  {"Açıklama", 1, "A****"},   {"Açıklama", 2, "Aç***"},
        {"Açıklama", 3, "Açı**"}, {"Açıklama", 4, "Açık*"},   {"Açıklama", -1, "Açıklama"},
        {"Ab", 2, "Ab***"},       {"Ab", 3, "Ab**"},          {"Ab", 4, "Ab*"},
        {"", 3, "**"},            {QString::fromUtf8("😀x"), 1, QString::fromUtf8("😀****")},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(GizlemeTypeWidget::ornek(d.metin, d.seviye), d.beklenen) << d.metin.toStdString() << d.seviye;

    GizlemeTypeWidget satir(-1, {});
    EXPECT_EQ(satir.altBaslik(), ayarWidgetDil().gizlemeYok());
    QStringList beklenen;
    // Same order as the options of the row, with -1 for no concealment at the end.
    for (int n : {0, 1, 2, 3, 4, -1})
        beklenen << GizlemeTypeWidget::ornek(ayarWidgetDil().aciklama(), n);
    EXPECT_EQ(sec(satir, std::nullopt).altMetinler, beklenen);
}

// The chosen fields are stored as comma-separated values, while the dialog works with positions.
// "1,2" opens with positions 0 and 1 marked; the answer {1} leaves the second field, so the
// callback receives "2" and the subtitle shows that field's name.
TEST_F(RaporAyarWidgetTest, GizlenecekAlanlar)
{
    const std::vector<AdDeger> alanlar{AdDeger(ayarWidgetDil().adSoyad(), 1), AdDeger(ayarWidgetDil().ogrenciNumara(), 2)};
    GizlenecekAlanlarWidget bos("", alanlar, {});
    EXPECT_EQ(bos.baslik(), ayarWidgetDil().gizlenecek());
    EXPECT_EQ(bos.altBaslik(), ayarWidgetDil().yok());
    QStringList gelen;
    GizlenecekAlanlarWidget ikisi("1,2", alanlar, [&](QString v) { gelen << v; });
    EXPECT_EQ(ikisi.altBaslik(), ayarWidgetDil().adSoyad() + "," + ayarWidgetDil().ogrenciNumara());
    // The answer is set up before degistir runs, because the dialog needs it while waitFor is
    // blocking.
    sunucu->kabulEt({}, {1});
    QCoro::waitFor(ikisi.degistir());
    EXPECT_EQ(istek(0).secililer, (QList<int>{0, 1}));
    EXPECT_EQ(gelen, (QStringList{"2"}));
    EXPECT_EQ(ikisi.altBaslik(), ayarWidgetDil().ogrenciNumara());
}

// Each switch row starts off and is flipped once, which must report a single true. Construction
// alone must stay silent, or opening a settings page would already write settings.
TEST_F(RaporAyarWidgetTest, AnahtarSatirlari)
{
    struct Durum {
        std::function<std::unique_ptr<SwitchAyarWidget>(bool, std::function<void(bool)>)> yap;
        QString baslik;
    };
    const std::vector<Durum> durumlar{
        {[](bool d, auto f) { return std::make_unique<PdfWidget>(d, f); }, "Pdf"},
        {[](bool d, auto f) { return std::make_unique<ExcelWidget>(d, f); }, "Excel"},
        {[](bool d, auto f) { return std::make_unique<TextWidget>(d, f); }, ayarWidgetDil().text()},
        {[](bool d, auto f) { return std::make_unique<CsvWidget>(d, f); }, "Csv"},
        {[](bool d, auto f) { return std::make_unique<GrafikWidget>(d, f); }, ayarWidgetDil().grafik()},
        {[](bool d, auto f) { return std::make_unique<ZipWidget>(d, f); }, "Zip"},
        {[](bool d, auto f) { return std::make_unique<ResimWidget>(d, f); }, ayarWidgetDil().resim()},
        {[](bool d, auto f) { return std::make_unique<SutunlariTabloyaSigdirWidget>(d, f); }, ayarWidgetDil().sutunlariSigdir()},
    };
    for (const Durum& d : durumlar) {
        QList<bool> gelen;
        auto satir = d.yap(false, [&](bool v) { gelen << v; });
        EXPECT_EQ(satir->baslik(), d.baslik);
        EXPECT_TRUE(gelen.isEmpty()) << "building a row calls nothing";
        QCoro::waitFor(satir->degistir(true));
        EXPECT_EQ(gelen, (QList<bool>{true}));
    }
}

TEST_F(RaporAyarWidgetTest, BolumBasligi)
{
    BaslikWidget b(ayarWidgetDil().itemAyarlari(ayarWidgetDil().dokumanTuru()));
    EXPECT_EQ(b.baslik(), ayarWidgetDil().itemAyarlari(ayarWidgetDil().dokumanTuru()));
}
