/*
 * Follows the successful students report from its calculation to its saved files. The data service
 * turns papers into class groups with percentages and a pass or fail state, the report turns those
 * groups into tables according to its settings, and the last test opens the report from the menu
 * and reads back the files it saves. Some tests fill a KagitServis by hand, which leaves it
 * without answer keys, while the others use the example exam in a temporary database. SetUp has to
 * open that database before the example exam is created and loaded.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/basarili_ogrenciler/basarili_ogrenciler_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/dokuman/dokuman_test_arac.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "sinav_rapor_test_arac.h"

#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace bas = sinav::basarili_ogrenciler;

// Builds a paper with a single result for a KagitServis filled by hand. An empty sinif puts the
// student in the group without a class.
KagitPtr basariliKagit(const QString& numara, const QString& ad, std::optional<QString> sinif, double puan)
{
    auto k = std::make_shared<KagitEntity>();
    k->f = numara;
    k->d = ad;
    k->e = std::move(sinif);
    SonucEntity s;
    s.e = 1;
    s.m = puan;
    s.l = puan / 4;
    k->sonuclar.push_back(s);
    return k;
}

// Flattens the groups into one list, each group's class in brackets ("[-]" for none) followed by
// its student numbers, so one comparison checks grouping and both orders.
QStringList basariliNumaralar(const std::vector<bas::SinifData>& l)
{
    QStringList n;
    for (const bas::SinifData& s : l) {
        n << QStringLiteral("[") + s.sinif.value_or(QStringLiteral("-")) + QStringLiteral("]");
        for (const bas::OgrenciData& o : s.ogrenciler)
            n << o.numara;
    }
    return n;
}

class BasariliOgrencilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        sinav_rapor_test::turkceYukle();
    }
    // Runs before the members are destroyed, so the database is closed while its temporary folder
    // still exists.
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

// Without answer keys the exam total is 0: every percentage is 0, which passes a threshold of 0.
TEST_F(BasariliOgrencilerTest, SelectionsGroupingAndOrderWithoutTotal)
{
    auto k = std::make_shared<KagitServis>();
    k->kagitlar = {basariliKagit("9", "Zeki", QStringLiteral("8-B"), 10), basariliKagit("10", "Ayla", QStringLiteral("8-A"), 30),
                   basariliKagit("2", "Can", std::nullopt, 20), basariliKagit("1", "Banu", QStringLiteral("8-A"), 40)};
    bas::BasariliOgrencilerDataServis s(k);
    // The second argument selects who is listed: 0 those who pass, 1 those who fail, 2 everyone.
    // The fourth turns grouping by class on; without it there is one group with no class.
    const auto* l = QCoro::waitFor(s.getData(0, 0, true, false, "2"));
    // The result points into the service, so it is valid only while s lives.
    EXPECT_EQ(l, &s.siniflar);
    ASSERT_EQ(l->size(), 1u);
    EXPECT_EQ((*l)[0].sinif, std::nullopt);
    // Numbers are sorted as text, which puts "10" before "2".
    EXPECT_EQ(basariliNumaralar(*l), (QStringList{"[-]", "1", "10", "2", "9"}));
    for (const bas::OgrenciData& o : (*l)[0].ogrenciler) {
        EXPECT_EQ(o.yuzde, 0);
        EXPECT_EQ(o.durum, DilGenel::inst().basarili());
    }
    // With every percentage at 0, a threshold of 1 lets nobody pass, so the list of passing
    // students is empty.
    EXPECT_TRUE(s.hesapla(1, 0, true, true, "2").empty());
    // "9" is not a known sort key: groups come in order of first appearance and students in paper
    // order, so 8-B leads and 10 stands before 1.
    EXPECT_EQ(basariliNumaralar(s.hesapla(1, 1, true, true, "9")), (QStringList{"[8-B]", "9", "[8-A]", "10", "1", "[-]", "2"}));
    // Key "1" sorts students by name, so number 10 (Ayla) comes before number 1 (Banu), and the
    // group without a class comes first.
    EXPECT_EQ(basariliNumaralar(s.hesapla(1, 2, true, true, "1")), (QStringList{"[-]", "2", "[8-A]", "10", "1", "[8-B]", "9"}));
    // "3" descending: the group with the highest mean first, its best student first.
    EXPECT_EQ(basariliNumaralar(s.hesapla(1, 2, false, true, "3")), (QStringList{"[8-A]", "1", "10", "[-]", "2", "[8-B]", "9"}));
    EXPECT_EQ(s.hesapla(1, 1, true, true, "3")[0].ogrenciler[0].durum, DilGenel::inst().basarisiz());
}

// The fixture with its answer key: a percentage equal to the threshold passes.
TEST_F(BasariliOgrencilerTest, ThresholdAndTables)
{
    const double toplam = kagitServis->cevapServis->getSinavToplamPuan();
    ASSERT_GT(toplam, 0);
    bas::BasariliOgrencilerDataServis s(kagitServis);
    const auto& hepsi = s.hesapla(0, 2, true, true, "2");
    ASSERT_FALSE(hepsi.empty());
    std::vector<double> yuzdeler;
    for (const bas::SinifData& c : hepsi)
        for (const bas::OgrenciData& o : c.ogrenciler) {
            // The service keeps the percentage unrounded; rounding shows up only in the table
            // texts.
            EXPECT_NEAR(o.yuzde, 100 * o.puan / toplam, 1e-9);
            yuzdeler.push_back(o.yuzde);
        }
    // Listing everyone with grouping on must neither lose nor repeat a paper.
    EXPECT_EQ(yuzdeler.size(), kagitServis->kagitlar.size());
    // A threshold met exactly: that student passes.
    const double enYuksek = *std::max_element(yuzdeler.begin(), yuzdeler.end());
    // The threshold is a whole number, so the highest percentage is rounded down, for example 87.5
    // to 87, which keeps at least the best student at or above it.
    const int sinir = int(std::floor(enYuksek));
    for (const bas::SinifData& c : s.hesapla(sinir, 0, true, true, "2"))
        for (const bas::OgrenciData& o : c.ogrenciler)
            EXPECT_GE(o.yuzde, double(sinir));

    bas::BasariliOgrencilerRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 37);
    EXPECT_EQ(r.logDetayliAd(), "sinav_basarili_ogrenciler");
    EXPECT_EQ(r.raporAd(), Dil::inst().basariliOgrenciler());
    EXPECT_EQ(r.basariSiniri(), 50);
    r.setBasariliGorunumType(2);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    // Row 0 of a table is its heading, so students start at row 1, where the first column is a
    // running number.
    const TabloData& t = r.tablolar.liste()[0];
    EXPECT_EQ(t.satirlar[0], (QStringList{DilGenel::inst().no(), Dil::inst().sinif(), DilGenel::inst().ogrenciNumara(),
                                          DilGenel::inst().adSoyad(), DilGenel::inst().net(), DilGenel::inst().puan(),
                                          DilGenel::inst().yuzde(), DilGenel::inst().durum()}));
    EXPECT_EQ(t.satirlar[1][0], "1");
    EXPECT_EQ(t.satirlar[1][1], "8-A");
    // Settings take effect when the content is built, so setIcerik has to run again before the
    // tables change; without grouping both classes share one table.
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar.size(), 1u);
}

TEST_F(BasariliOgrencilerTest, RoundingAndSlider)
{
    auto k = std::make_shared<KagitServis>();
    // The two values tell rounding modes apart: half up gives 75 and 76, while rounding half to
    // even would give 74 and 76.
    k->kagitlar = {basariliKagit("1", "A", std::nullopt, 74.5), basariliKagit("2", "B", std::nullopt, 75.5)};
    bas::BasariliOgrencilerRapor r(k);
    r.setOndalikliSayiBasamakAded(0);
    r.setBasariliGorunumType(2);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 1u);
    EXPECT_EQ(r.tablolar.liste()[0].satirlar[1][5], "75");
    EXPECT_EQ(r.tablolar.liste()[0].satirlar[2][5], "76");
    // No answer key is loaded, so the total is 0 and the percentage column shows 0 rather than the
    // result of a division by zero.
    EXPECT_EQ(r.tablolar.liste()[0].satirlar[1][6], "0");

    AyarWidgetListe w = r.getDataAyarlari(true);
    ASSERT_EQ(w.size(), 6u);
    auto* adet = dynamic_cast<AdetWidget*>(w[0]);
    ASSERT_TRUE(adet);
    EXPECT_EQ(adet->kaydirici()->minimum(), 0);
    // The slider starts at 0, so step 73 is also the value 73, and moving it writes straight
    // through to the report.
    adet->adimaGit(73);
    EXPECT_EQ(r.basariSiniri(), 73);
    EXPECT_EQ(adet->degerMetni().trimmed(), "73");
    // The list holds plain pointers that the test has to delete, and it does so while r, which the
    // slider writes to, is still alive.
    qDeleteAll(w);
}

// Entry 18 of the menu in a window; the files read back.
TEST_F(BasariliOgrencilerTest, MenuOpensSuccessfulStudents)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 700);
    ortam.kap.show();
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // The menu loads its papers asynchronously after the push, so the entry is opened only once
    // papers are there and loading has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    // This separate report object only serves to store the setting. It has to be written before
    // the entry is opened, because the report created there picks it up from the shared settings.
    bas::BasariliOgrencilerRapor ayar(kagitServis);
    ayar.setBasariliGorunumType(2);
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 18);
    ASSERT_TRUE(e);
    auto* r = dynamic_cast<bas::BasariliOgrencilerRapor*>(e->c()->rapor.get());
    ASSERT_TRUE(r);
    // The tables are copied before the save steps, so the comparison does not depend on the report
    // screen afterwards.
    const std::vector<TabloData> tablolar = r->tablolar.liste();
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    // simplified() turns line breaks and runs of spaces in the extracted text into single spaces,
    // so a heading or name of several words still matches.
    sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                              {DilGenel::inst().ogrenciNumara(), DilGenel::inst().durum(), "Ada Yılmaz"});
}

}
