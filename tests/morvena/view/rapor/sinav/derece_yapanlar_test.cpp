/*
 * Checks the report that lists an exam's top students by score, per class or over the whole exam,
 * as screen widgets and as PDF. The fixture opens a database in a temporary folder and creates a
 * sample exam there, while el gets six papers held in memory, so the expected ranks follow from
 * the scores in SetUp. Tests on el set options on the report, await setIcerik and then read its
 * widgets or files. Two further tests start from the exam's report menu and open the report
 * through entry 19.
 */
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/derece_yapanlar/derece_yapanlar_rapor.h"

#include "arayuz/io/dokuman/dokuman_tema.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/dokuman/dokuman_test_arac.h"
#include "destek/kosul_bekle.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "sinav_rapor_test_arac.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace der = sinav::derece_yapanlar;

// Builds a paper in memory with a single result, so its rank rests on puan alone. ad is written to
// both d and f, and a null sinif would leave the paper without a class.
KagitPtr dereceKagit(const QString& ad, std::optional<QString> sinif, double puan)
{
    auto k = std::make_shared<KagitEntity>();
    k->d = ad;
    k->f = ad;
    k->e = std::move(sinif);
    SonucEntity s;
    s.e = 1;
    s.m = puan;
    k->sonuclar.push_back(s);
    return k;
}

// el is filled by hand and shares just the exam with kagitServis. TearDown runs before the members
// are destroyed, so the database is closed before QTemporaryDir deletes its folder.
class DereceYapanlarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an exam that
        // did not load.
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        sinav_rapor_test::turkceYukle();
        el->sinav = ornek.sinav;
        // 8-A holds 50 and 90, mean 70; 8-B holds 10, 30, 20 and 40, mean 25. The papers stand in
        // neither class nor score order, so the expected lists can come out only by sorting.
        el->kagitlar = {dereceKagit("Ali", QStringLiteral("8-B"), 10), dereceKagit("Berk", QStringLiteral("8-A"), 50),
                        dereceKagit("Cem", QStringLiteral("8-A"), 90), dereceKagit("Duru", QStringLiteral("8-B"), 30),
                        dereceKagit("Eda", QStringLiteral("8-B"), 20), dereceKagit("Fer", QStringLiteral("8-B"), 40)};
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    std::shared_ptr<KagitServis> el = std::make_shared<KagitServis>();
};

TEST_F(DereceYapanlarTest, ClassesByMeanAndBestFirst)
{
    der::DereceYapanlarRapor r(el);
    EXPECT_EQ(r.ayarGrupId(), 38);
    EXPECT_EQ(r.logDetayliAd(), "sinav_derece_yapanlar");
    EXPECT_EQ(r.ogrenciSayisi(), 3);
    AyarWidgetListe w = r.getDataAyarlari();
    EXPECT_EQ(w.size(), 4u);
    qDeleteAll(w);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.ozelWidgetlar.liste().size(), 2u);
    // Looks the widget up in the report's list at the time of the call, so the same lambda still
    // works after setIcerik has rebuilt the content.
    auto satirlar = [&](size_t i) { return qobject_cast<der::DereceYapanlarWidget*>(r.ozelWidgetlar.liste()[i].data())->satirlar; };
    // 8-A's mean 70 before 8-B's 25; a class of two gives positions 1 and 2.
    EXPECT_EQ(satirlar(0), (QStringList{"Örnek Deneme", "8-A", "1 Cem", "2 Berk"}));
    // The limit of three leaves out Ali, who is fourth in 8-B with 10 points.
    EXPECT_EQ(satirlar(1), (QStringList{"Örnek Deneme", "8-B", "1 Fer", "2 Duru", "3 Eda"}));
    // Type 0 merges the classes: 90, 50 and 40 are the best three, so Fer joins the two from 8-A,
    // and the class line disappears.
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.ozelWidgetlar.liste().size(), 1u);
    EXPECT_EQ(satirlar(0), (QStringList{"Örnek Deneme", "1 Cem", "2 Berk", "3 Fer"}));

    for (auto [tur, boyut] : std::vector<std::pair<int, double>>{{0, 24}, {1, 16}, {2, 28}, {3, 16}, {4, 16}})
        EXPECT_DOUBLE_EQ(der::dereceYapanlarFontSize(tur), boyut) << tur;
}

TEST_F(DereceYapanlarTest, PdfOrderBadgeAndFiles)
{
    der::DereceYapanlarRapor r(el);
    r.setIsPdf(true);
    QCoro::waitFor(r.setIcerik());
    QList<DosyaData> tek = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(tek.size(), 1);
    EXPECT_EQ(tek[0].ad, Dil::inst().dereceYapanOgrenciler());
    const QString m = pdfMetin(*tek[0].bytes).simplified();
    sinav_rapor_test::sirayla(m, {"Örnek Deneme", "8-A", "1", "Cem", "2", "Berk", "Örnek Deneme", "8-B", "Fer", "Duru", "Eda"});
    const QImage sayfa = pdfSayfaResmi(*tek[0].bytes, 1, 72);
    ASSERT_FALSE(sayfa.isNull());
    // The red title and the badge fill of the dark theme are on the page.
    bool kirmizi = false, rozet = false;
    const QColor k = QColor::fromRgba(der::DereceYapanlarPdfOlusturucu::kirmizi);
    const QColor b = QColor::fromRgba(DokumanTema::koyu().baslikSatiriArkaPlan);
    // Two colours match when each channel differs by less than 24, so a red of 200 accepts 177 to
    // 223. An exact comparison would depend on how the page is rasterised.
    auto yakin = [](QColor a, QColor c) {
        return std::abs(a.red() - c.red()) < 24 && std::abs(a.green() - c.green()) < 24 && std::abs(a.blue() - c.blue()) < 24;
    };
    for (int y = 0; y < sayfa.height(); ++y)
        for (int x = 0; x < sayfa.width(); ++x) {
            const QColor c = sayfa.pixelColor(x, y);
            kirmizi = kirmizi || yakin(c, k);
            rozet = rozet || yakin(c, b);
        }
    EXPECT_TRUE(kirmizi);
    EXPECT_TRUE(rozet);

    // Now one file per class, with the class appended to the file name and the better mean first.
    // The Excel request must give an empty list.
    r.setIsGruplarIcinFarkliDosya(true);
    QList<DosyaData> ayri = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(ayri.size(), 2);
    EXPECT_EQ(ayri[0].ad, Dil::inst().dereceYapanOgrenciler() + " 8-A");
    EXPECT_EQ(ayri[1].ad, Dil::inst().dereceYapanOgrenciler() + " 8-B");
    EXPECT_TRUE(QCoro::waitFor(r.getStandartDosya(RaporDosyaType::excel)).isEmpty());
}

// The title lines and the entries flow side by side and wrap, 8 apart both ways: on the page
// (positions read back) and on screen.
TEST_F(DereceYapanlarTest, TitlesAndEntriesFlowSideBySide)
{
    der::DereceYapanlarRapor r(el);
    // Four brings Ali in, so 8-B is shown whole and has enough entries to force a line break.
    r.setOgrenciSayisi(4);
    QCoro::waitFor(r.setIcerik());
    // siniflar is filled by setIcerik, which therefore has to run first; index 1 is 8-B because
    // 8-A has the higher mean.
    der::DereceYapanlarPdfOlusturucu o(DokumanTema::koyu(), 0, std::nullopt, 0, 1, 4, r.getRaporlananAd(),
                                       {r.siniflar[1]});
    const std::optional<QByteArray> pdf = o.getDokuman().kaydet();
    ASSERT_TRUE(pdf);
    const QList<PdfKelime> k = pdfKelimeler(*pdf, 1);
    // Returns the box of the first word equal to yazi. A missing word adds a non-fatal failure and
    // yields an empty box, so the remaining checks still run.
    auto kutu = [&](const QString& yazi) {
        for (const PdfKelime& w : k)
            if (w.yazi == yazi)
                return w.kutu;
        ADD_FAILURE() << "no " << yazi.toStdString() << " among " << k.size() << " words";
        return QRectF();
    };
    // 8-B: Fer, Duru, Eda and Ali after the exam's name and the class, all 24-point texts.
    const QRectF ad = kutu("Deneme"), sinif = kutu("8-B"), fer = kutu("Fer"), duru = kutu("Duru"), eda = kutu("Eda"),
                 ali = kutu("Ali");
    EXPECT_NEAR(sinif.center().y(), ad.center().y(), 1) << "the class beside the exam's name";
    EXPECT_GT(sinif.left(), ad.right() + 7);
    EXPECT_GT(fer.left(), sinif.right() + 8 + 44) << "then the first entry, its badge before the name";
    // The entries wrap: a later one starts a new line from the left edge, below the first line.
    QList<QRectF> girisler{fer, duru, eda, ali};
    // Counts line breaks. An entry whose top lies below the previous one's bottom has wrapped;
    // otherwise it must sit on the same line, with at least 8 + 44 between the two names for the
    // gap and the badge.
    int satir = 0;
    for (int i = 1; i < girisler.size(); ++i)
        if (girisler[i].top() > girisler[i - 1].bottom()) {
            ++satir;
            EXPECT_LT(girisler[i].left(), 56.7 + 8 + 44 + 12 + 2) << "a new line starts at the edge, after its badge";
            EXPECT_GT(girisler[i].top(), girisler[i - 1].top() + 44 + 8 - 1) << "a badge's height and 8 below";
        } else {
            EXPECT_NEAR(girisler[i].center().y(), girisler[i - 1].center().y(), 1);
            EXPECT_GT(girisler[i].left(), girisler[i - 1].right() + 8 + 44);
        }
    EXPECT_GE(satir, 1) << "four entries do not fit beside the titles on one line";

    // On screen the same flow.
    auto* w = qobject_cast<der::DereceYapanlarWidget*>(r.ozelWidgetlar.liste()[1].data());
    ASSERT_TRUE(w);
    // The widget must be shown before its children are measured, because a Qt layout places them
    // when the widget becomes visible.
    w->resize(600, 400);
    w->show();
    kuyrukBosalana();
    QList<QWidget*> ogeler;
    // Taking direct children keeps widgets nested inside an entry out of the count: exam name,
    // class and four entries make six.
    for (QWidget* c : w->findChild<QWidget*>(QStringLiteral("dereceYapanlarAkis"))->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly))
        ogeler << c;
    ASSERT_EQ(ogeler.size(), 6);
    EXPECT_EQ(ogeler[1]->y(), ogeler[0]->y()) << "the class beside the exam's name";
    // QRect::right() is x + width - 1, so 1 is added to reach the real edge before the gap of 8.
    EXPECT_EQ(ogeler[1]->x(), ogeler[0]->geometry().right() + 1 + 8);
    EXPECT_GT(ogeler[5]->y(), ogeler[0]->y()) << "the entries wrap";
}

// Entry 19 in a root window of the program writes its own PDF, the class line beside the title.
TEST_F(DereceYapanlarTest, MenuOpensRankHoldersInARealWindowAndWritesItsPdf)
{
    const QByteArray pdf = sinav_rapor_test::menudenPdfKaydet(ornek.sinav, 19, true);
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PdfKelime> k = pdfKelimeler(pdf, 1);
    std::optional<QRectF> ad, sinif;
    // The title lines are repeated for each class, so the first match of each word is kept and
    // later headings cannot overwrite it.
    for (const PdfKelime& w : k) {
        if (w.yazi == QStringLiteral("Deneme") && !ad)
            ad = w.kutu;
        if (w.yazi == QStringLiteral("8-A") && !sinif)
            sinif = w.kutu;
    }
    ASSERT_TRUE(ad && sinif) << pdfMetin(pdf, 1).toStdString();
    EXPECT_NEAR(sinif->center().y(), ad->center().y(), 1);
    EXPECT_GT(sinif->left(), ad->right());
}

TEST_F(DereceYapanlarTest, MenuOpensRankHolders)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 900);
    ortam.kap.show();
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // Both conditions must hold before the click: the papers are there and loading has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    auto* d = menu->findChild<QPushButton*>(QStringLiteral("giris_19"));
    ASSERT_TRUE(d);
    QTest::mouseClick(d, Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    // The content arrives after the screen opens, so the test waits for one widget per class, two
    // here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->findChildren<der::DereceYapanlarWidget*>().size() == 2; }));
    kuyrukBosalana();
    const QImage resim = e->findChildren<der::DereceYapanlarWidget*>()[0]->grab().toImage();
    ASSERT_FALSE(resim.isNull());
    resim.save(klasor.filePath("derece_yapanlar.png"));
    ortam.nav.pop();
    // Going back must reveal the same menu object, not a newly built one.
    EXPECT_EQ(ortam.nav.mevcut(), menu);
}

}
