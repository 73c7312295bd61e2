/*
 * Pins down the settings rows of the reports: which options each one offers, in what order, which
 * is shown as chosen and what value its callback receives. A test builds a row, checks its heading
 * and chosen text, then opens its choice dialog through ac() and inspects the returned
 * DialogIstek. A pick is made by position in the dialog while the callback delivers the setting's
 * own value, and much of the checking concerns the mapping between the two. Expected texts come
 * from the language objects, so SetUp has to load the language first.
 */
#include "arayuz/io/helper/extension.h"
#include "destek/test_ayar_ortami.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_ayar.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include "../../../arayuz/widget/widget_test_destek.h"

namespace {
const DilGenel& genel() { return DilGenel::inst(); }
const Dil& uyg() { return Dil::inst(); }
}

class UygulamaRaporAyarTest : public EkranliTest {
protected:
    void SetUp() override
    {
        EkranliTest::SetUp();
        // A static local is initialised once per process, so the language is loaded by the first
        // test and the later ones reuse the result. If that load fails, the assertion stops every
        // test of this fixture.
        static const bool yuklendi = QCoro::waitFor(Dil::inst()._diliYukle(QStringLiteral("tr")));
        ASSERT_TRUE(yuklendi);
    }
    // secim is a position in the option list, not a key. Leaving it out is enough when a test only
    // reads what is offered.
    template <class Satir>
    DialogIstek ac(Satir& satir, std::optional<int> secim = std::nullopt)
    {
        return satirDegistir(satir, secim);
    }
    TestAyarOrtami ortam;
};

TEST_F(UygulamaRaporAyarTest, SiralamaSunulanAnahtarlarVeEkler)
{
    struct Durum {
        std::map<QString, bool> sunulan;
        QStringList ekstra;
        QStringList basliklar;
    };
    // Options appear in the row's own order, whatever order the keys are written in, and that is
    // not plain key order: in the third case "6" (net) comes before "4" (average). A key marked
    // false is dropped, and the extras follow the standard options.
    const std::vector<Durum> durumlar{
        {{{"1", true}, {"2", true}, {"3", true}, {"5", true}}, {},
         {genel().ad(), genel().numara(), genel().puan(), genel().tarih()}},
        {{{"6", true}, {"3", true}, {"2", true}, {"1", true}}, {},
         {genel().ad(), genel().numara(), genel().puan(), genel().net()}},
        {{{"1", false}, {"4", true}, {"6", true}}, {"TYT"}, {genel().net(), genel().ortalama(), "TYT"}},
        {{}, {"X", "Y"}, {"X", "Y"}},
        {{}, {}, {}},
    };
    for (const Durum& d : durumlar) {
        SiralamaWidget satir("2", {}, d.sunulan, d.ekstra);
        EXPECT_EQ(satir.baslik(), genel().siralama());
        EXPECT_EQ(ac(satir).secenekler, d.basliklar);
    }

    QStringList gelen;
    SiralamaWidget ekli("2", [&](QString v) { gelen << v; }, {}, {"X", "Y"});
    // A stored key that no option carries shows no chosen text.
    EXPECT_FALSE(ekli.altBaslikVar());
    // An extra option has its own text as its value, so position 1 delivers "Y", and the chosen
    // text changes with it.
    ac(ekli, 1);
    EXPECT_EQ(gelen, (QStringList{"Y"}));
    EXPECT_EQ(ekli.altBaslik(), "Y");

    // The options are name, net, average for the keys "1", "6", "4", so position 2 delivers "4".
    SiralamaWidget standart("6", [&](QString v) { gelen << v; }, {{"1", true}, {"6", true}, {"4", true}});
    EXPECT_EQ(standart.altBaslik(), genel().net());
    ac(standart, 2);
    EXPECT_EQ(gelen.last(), "4");
}

// The template list's sort control is another class: in one program the two must not share a
// destructor or a meta-object (a report's settings sheet crashed when it closed).
TEST_F(UygulamaRaporAyarTest, SiralamaSablonListesininkiyleKarismaz)
{
    QWidget* rapor = new SiralamaWidget("2", {}, {{"1", true}, {"2", true}});
    QWidget* sablon = new mesaj_sablon::SiralamaWidget(0, {});
    // Both objects are held as QWidget pointers, so the casts follow each object's own meta-object
    // and the deletes below go through its virtual destructor.
    EXPECT_TRUE(qobject_cast<RadioStringListAyarWidget*>(rapor));
    EXPECT_FALSE(qobject_cast<RadioStringListAyarWidget*>(sablon));
    EXPECT_STRNE(rapor->metaObject()->className(), sablon->metaObject()->className());
    delete rapor;
    delete sablon;
}

TEST_F(UygulamaRaporAyarTest, OzelGruplandirma)
{
    QList<int> gelen;
    OzelGruplandirmaWidget hepsi(1, [&](int v) { gelen << v; }, {{0, true}, {1, true}, {2, true}});
    EXPECT_EQ(hepsi.baslik(), genel().gruplandirma());
    EXPECT_EQ(hepsi.altBaslik(), genel().itemBazli(uyg().sinif()));
    const DialogIstek i = ac(hepsi, 2);
    EXPECT_EQ(i.secenekler, (QStringList{genel().gruplandirmaYok(), genel().itemBazli(uyg().sinif()),
                                         genel().itemBazli(genel().ogrenci())}));
    EXPECT_EQ(gelen, (QList<int>{2}));

    // With key 1 switched off, the option of key 2 moves up to position 1, so position and key no
    // longer agree.
    OzelGruplandirmaWidget iki(0, {}, {{0, true}, {2, true}, {1, false}});
    EXPECT_EQ(ac(iki).secenekler, (QStringList{genel().gruplandirmaYok(), genel().itemBazli(genel().ogrenci())}));
}

TEST_F(UygulamaRaporAyarTest, KitapcikHarfleri)
{
    QList<int> gelen;
    // The value is a zero-based letter index, with -1 for "all", which stands first. The dialog
    // position is therefore the value plus one: 2 shows "C" and selects position 3, and picking
    // position 0 delivers -1.
    KitapcikTuruWidget satir(2, "ABCD", [&](int v) { gelen << v; });
    EXPECT_EQ(satir.baslik(), uyg().kitapcikTuru());
    EXPECT_EQ(satir.altBaslik(), "C");
    const DialogIstek i = ac(satir, 0);
    EXPECT_EQ(i.secenekler, (QStringList{genel().tumu(), "A", "B", "C", "D"}));
    EXPECT_EQ(i.secililer, (QList<int>{3}));
    EXPECT_EQ(gelen, (QList<int>{-1}));

    // A character outside the basic plane is one letter; no letters leave only "all".
    KitapcikTuruWidget uzak(1, QString::fromUtf8("A𝔅C"), {});
    EXPECT_EQ(uzak.altBaslik(), QString::fromUtf8("𝔅"));
    EXPECT_EQ(ac(uzak).secenekler.size(), 4);
    KitapcikTuruWidget bos(-1, "", {});
    EXPECT_EQ(ac(bos).secenekler, (QStringList{genel().tumu()}));
}

TEST_F(UygulamaRaporAyarTest, HarfSayisi)
{
    QList<int> gelen;
    // The value is a letter count from 1 to 6, at position count minus one, so 3 selects position
    // 2. The last position, 6, means no limit and delivers -1.
    HarfSayisiWidget satir(3, uyg().ders(), [&](int v) { gelen << v; });
    EXPECT_EQ(satir.baslik(), genel().itemHarfSayisi(uyg().ders()));
    const DialogIstek i = ac(satir, 6);
    QStringList basliklar;
    QStringList ornekler;
    const QString ders = uyg().matematikDers();
    // Each option's second line is the course name cut to that many letters; the option without a
    // limit shows the full name.
    for (int n = 1; n <= 6; ++n) {
        basliklar << SayiExtension::toStringDil(n);
        ornekler << ders.left(n);
    }
    EXPECT_EQ(i.secenekler, basliklar << genel().sinirlamaYok());
    EXPECT_EQ(i.secenekAltMetinleri, ornekler << ders);
    EXPECT_EQ(i.secililer, (QList<int>{2}));
    EXPECT_EQ(gelen, (QList<int>{-1}));
}

TEST_F(UygulamaRaporAyarTest, SinavAdiGorunum)
{
    QList<int> gelen;
    // Value and position agree in this row: 2 is the third option, and picking position 1 delivers
    // 1.
    SinavAdiGorunumWidget satir(2, [&](int v) { gelen << v; });
    EXPECT_EQ(satir.baslik(), uyg().sinavAdlari());
    EXPECT_EQ(satir.altBaslik(), uyg().sayfaSonundaGoster());
    EXPECT_EQ(ac(satir, 1).secenekler,
              (QStringList{genel().gosterme(), uyg().grupSonundaGoster(), uyg().sayfaSonundaGoster()}));
    EXPECT_EQ(gelen, (QList<int>{1}));
}

TEST_F(UygulamaRaporAyarTest, GizlenecekAlanlarListesi)
{
    const std::vector<AdDeger> l = GizlenecekAlanlarType::liste();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].ad, genel().adSoyad());
    EXPECT_EQ(l[0].deger.toInt(), 1);
    EXPECT_EQ(l[1].ad, genel().ogrenciNumara());
    EXPECT_EQ(l[1].deger.toInt(), 2);
    // Neither field is marked as selected although varsayilan names both values, so applying the
    // default is left to the code that uses the list.
    EXPECT_FALSE(l[0].isSecildi || l[1].isSecildi);
    EXPECT_EQ(GizlenecekAlanlarType::varsayilan, "1,2");
}
