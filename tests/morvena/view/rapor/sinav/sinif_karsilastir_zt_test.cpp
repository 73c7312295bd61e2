#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sinav::net::SiniflariKarsilastirRapor;
using sinav::net::TPuanRapor;
using sinav::net::ZPuanRapor;

// A column of the student or class rows.
QStringList sutun(const TabloData& t, int i)
{
    QStringList l;
    for (int r = 1; r < t.satirlar.size(); ++r)
        l << t.satirlar[r][i];
    return l;
}

class SinifKarsilastirZtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = SinavFixture::deneme1();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(fixture.sinav)));
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    SinavFixture fixture;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

// One paper of one course with the given class, points and net; counts as given.
KagitPtr ztKagit(const std::optional<QString>& sinif, double puan, double net = 0, int64_t d = 0, int64_t y = 0,
                 int64_t b = 0)
{
    auto p = std::make_shared<KagitEntity>();
    p->e = sinif;
    p->f = QString::number(int(puan * 100) + 5000);
    SonucEntity s;
    s.e = 1;
    s.g = d;
    s.h = y;
    s.k = b;
    s.l = net;
    s.m = puan;
    p->sonuclar = {s};
    return p;
}

TEST_F(SinifKarsilastirZtTest, ClassComparisonFigures)
{
    SiniflariKarsilastirRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u) << "one table per course";
    const TabloData mat = r.tablolar[0];
    EXPECT_EQ(mat.basliklar.size(), 1);
    EXPECT_EQ(mat.satirlar[1], (QStringList{"1", "9-A", "6.3", "1.3", "2.3", "6.0", "60.0"}));
    EXPECT_EQ(mat.satirlar[2], (QStringList{"2", "10-A", "2.0", "7.0", "1.0", "0.3", "2.5"}));
    EXPECT_EQ(mat.satirlar[3], (QStringList{"3", "", "10.0", "0.0", "0.0", "10.0", "100.0"}));
    // The course's own figures over its six students, not the mean of the class rows.
    EXPECT_EQ(mat.ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "5.5", "3.0", "1.5", "4.8", "47.5"}));
    EXPECT_EQ(mat.ozetSatirlar[2],
              (QStringList{DilGenel::inst().yuzde(), "%55.0", "%30.0", "%15.0", "%47.5", "%47.5"}));
    const GrupData g = r.grafikler[0];
    EXPECT_EQ(g.maxY, 10);
    EXPECT_EQ(g.pastaMax, 100);
    EXPECT_EQ(g.altEtiketler, (QStringList{"9-A", "10-A", ""}));
    ASSERT_EQ(g.seriler.size(), 3);
    EXPECT_EQ(g.seriler[0].degerler, (QList<double>{6.3, 2.0, 10.0}));
    EXPECT_TRUE(g.baslik.endsWith(QStringLiteral(" (") + DilGenel::inst().adet() + ")")) << g.baslik.toStdString();

    // Rounded to 2 places first: 9-A's 6.3333 correct answers.
    struct Durum {
        int basamak;
        const char* dogru;
    };
    for (const Durum& c : {Durum{0, "6"}, Durum{1, "6.3"}, Durum{3, "6.330"}}) {
        r.setOndalikliSayiBasamakAded(c.basamak);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[0].satirlar[1][2], c.dogru) << c.basamak;
    }
    r.setOndalikliSayiBasamakAded(1);

    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[1][2], "%63.3");
    EXPECT_EQ(r.tablolar[0].satirlar[3][6], "%100.0");
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    EXPECT_EQ(r.grafikler[0].pastaMax, 100);
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[1][2], "63.3");
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2][1], "55.0") << "the summary's sign goes too";

    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.grafikler[0].seriler.size(), 3);
    EXPECT_EQ(r.grafikler[0].seriler[0].ad, "9-A");
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{60});
}

TEST(SinifKarsilastirEdgeTest, PaletteSortAndNegatives)
{
    TestAyarOrtami ayarlar;
    auto k = std::make_shared<KagitServis>();
    // Eight classes: the eighth pie takes the first colours again.
    for (int i = 1; i <= 8; ++i)
        k->kagitlar.push_back(ztKagit(QStringLiteral("%1-A").arg(i), 10.0 * i));
    SiniflariKarsilastirRapor r(k);
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.grafikler[0].seriler.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r.grafikler[0].seriler[i].renkGrup, RenkGrup::renkGrupListe()[i % 7]) << i;
    EXPECT_EQ(r.grafikler[0].seriler[7].renkGrup, RenkGrup::kirmizi());

    // Sort "3" descending: the class of the highest average points first, in table and chart.
    r.setSiralamaTuru("3");
    r.setSiralamaYonType(1);
    r.setGrafikType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(sutun(r.tablolar[0], 1),
              (QStringList{"8-A", "7-A", "6-A", "5-A", "4-A", "3-A", "2-A", "1-A"}));
    EXPECT_EQ(r.grafikler[0].altEtiketler->first(), "8-A");

    // A negative class net: 0 under -14 = 1, itself under 0, in rows and summary alike.
    k->kagitlar = {ztKagit(QStringLiteral("9-A"), 0, -0.4, 0, 2, 0)};
    struct Durum {
        int negatif;
        const char* net;
    };
    for (const Durum& c : {Durum{1, "0.0"}, Durum{0, "-0.4"}}) {
        r.setNegatifPuanType(c.negatif);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[0].satirlar[1][5], c.net) << c.negatif;
        EXPECT_EQ(r.tablolar[0].ozetSatirlar[1][4], c.net) << c.negatif;
    }
    k->kagitlar.clear();
    QCoro::waitFor(r.setIcerik());
    EXPECT_TRUE(r.tablolar.liste().empty() && r.grafikler.liste().empty()) << "no papers: nothing";
}

TEST_F(SinifKarsilastirZtTest, TAndZScores)
{
    TPuanRapor t(kagitServis);
    ZPuanRapor z(kagitServis);
    QCoro::waitFor(t.setIcerik());
    QCoro::waitFor(z.setIcerik());
    ASSERT_EQ(t.tablolar.size(), 6u);
    // Matematik 9-A by number: 305 (80 points), 912 (60), 1204 (40); mean 60, sample sd 20.
    EXPECT_EQ(t.tablolar[0].satirlar[0][5], Dil::inst().tPuani());
    EXPECT_EQ(z.tablolar[0].satirlar[0][5], Dil::inst().zPuani());
    EXPECT_EQ(sutun(t.tablolar[0], 4), (QStringList{"80.0", "60.0", "40.0"}));
    EXPECT_EQ(sutun(t.tablolar[0], 5), (QStringList{"60.0", "50.0", "40.0"}));
    EXPECT_EQ(sutun(z.tablolar[0], 5), (QStringList{"1.0", "0.0", "-1.0"})) << "z keeps its sign under -14 = 1";
    // 10-A: 202 (-10) and 1010 (15): sample sd 17.68, a population one would give +-1.0.
    EXPECT_EQ(sutun(z.tablolar[1], 5), (QStringList{"-0.7", "0.7"}));
    EXPECT_EQ(sutun(t.tablolar[1], 5), (QStringList{"42.9", "57.1"}));
    EXPECT_EQ(sutun(z.tablolar[1], 4), (QStringList{"0.0", "15.0"})) << "points follow -14";
    // P6 alone.
    EXPECT_EQ(sutun(z.tablolar[2], 5), QStringList{"0.0"});
    EXPECT_EQ(sutun(t.tablolar[2], 5), QStringList{"50.0"});
    EXPECT_EQ(t.tablolar[0].ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "60.0", "50.0"}));
    EXPECT_EQ(z.tablolar[0].ozetSatirlar[1], (QStringList{DilGenel::inst().ortalama(), "60.0", "0.0"}));
    EXPECT_EQ(t.grafikler[0].minY, 30);
    EXPECT_EQ(t.grafikler[0].maxY, 80);
    EXPECT_EQ(z.grafikler[0].minY, -3);
    EXPECT_EQ(z.grafikler[0].maxY, 3);
    EXPECT_EQ(z.grafikler[0].seriler[0].degerler, (QList<double>{1, 0, -1}));
    EXPECT_EQ(t.grafikler[0].baslik, "Matematik 9-A");

    // Grouping off (shared by both): mean 47.5, sample sd 40.96 over the course; P6 last by number.
    t.setGruplandirmaType(0);
    QCoro::waitFor(t.setIcerik());
    QCoro::waitFor(z.setIcerik());
    ASSERT_EQ(t.tablolar.size(), 2u);
    EXPECT_EQ(t.tablolar[0].satirlar[3][1], "707");
    EXPECT_EQ(t.tablolar[0].satirlar[3][5], "62.8");
    EXPECT_EQ(z.tablolar[0].satirlar[3][5], "1.3");
    EXPECT_EQ(t.tablolar[0].satirlar[1][2], "10-A") << "the class column keeps each paper's class";
    EXPECT_EQ(t.grafikler[0].baslik, "Matematik ") << "the course and a blank";
    t.setGruplandirmaType(1);

    // Pie: the mean score.
    t.setGrafikType(4);
    QCoro::waitFor(t.setIcerik());
    QCoro::waitFor(z.setIcerik());
    EXPECT_EQ(t.grafikler[0].seriler[0].degerler, QList<double>{50});
    EXPECT_EQ(z.grafikler[0].seriler[0].degerler, QList<double>{0});
    EXPECT_EQ(t.grafikler[0].pastaMax, 100);

    // The T report's negatives rule still holds (T below 0 only under z = -5); the Z report's
    // points follow it, its scores do not.
    t.setNegatifPuanType(0);
    QCoro::waitFor(z.setIcerik());
    EXPECT_EQ(sutun(z.tablolar[1], 4), (QStringList{"-10.0", "15.0"}));
    EXPECT_EQ(sutun(z.tablolar[1], 5), (QStringList{"-0.7", "0.7"}));

    // Data type and percent sign change neither report.
    QCoro::waitFor(t.setIcerik());
    const auto once = t.tablolar.liste();
    t.setDataType(1);
    t.setYuzdeGorunumType(1);
    QCoro::waitFor(t.setIcerik());
    ASSERT_EQ(t.tablolar.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(t.tablolar[i].satirlar, once[i].satirlar);
}

TEST(ZtPuanEdgeTest, DecimalsSortAndSettingsShared)
{
    TestAyarOrtami ayarlar;
    auto k = std::make_shared<KagitServis>();
    // z = +-0.625 for the points -1 and 1 beside -c and c with c^2 = 2.84: T 43.75 and 56.25.
    const double c = std::sqrt(2.84);
    k->kagitlar = {ztKagit(QStringLiteral("9-A"), -1), ztKagit(QStringLiteral("9-A"), 1),
                   ztKagit(QStringLiteral("9-A"), -c), ztKagit(QStringLiteral("9-A"), c)};
    for (int i = 0; i < 4; ++i)
        k->kagitlar[size_t(i)]->f = QString::number(i + 1);
    TPuanRapor t(k);
    t.setOndalikliSayiBasamakAded(0);
    QCoro::waitFor(t.setIcerik());
    EXPECT_EQ(t.tablolar[0].satirlar[1][5], "44");
    EXPECT_EQ(t.tablolar[0].satirlar[2][5], "56");
    ZPuanRapor z(k);
    EXPECT_EQ(z.ondalikliSayiBasamakAded(), 0) << "group 32 is shared";
    QCoro::waitFor(z.setIcerik());
    EXPECT_EQ(z.tablolar[0].satirlar[1][5], "-1");
    EXPECT_EQ(z.tablolar[0].ozetSatirlar[1][2], "0");

    // Sort "3" descending: students by points, so by score.
    z.setSiralamaTuru("3");
    z.setSiralamaYonType(1);
    z.setOndalikliSayiBasamakAded(2);
    QCoro::waitFor(t.setIcerik());
    QStringList skorlar;
    for (int r = 1; r < t.tablolar[0].satirlar.size(); ++r)
        skorlar << t.tablolar[0].satirlar[r][5];
    EXPECT_EQ(skorlar, (QStringList{"60.53", "56.25", "43.75", "39.47"}));

    // Data settings: nine rows in T, eight in Z, six in the comparison.
    const std::pair<MorvenaRaporBase*, size_t> durumlar[] = {{&t, 9}, {&z, 8}};
    for (const auto& [r, n] : durumlar) {
        AyarWidgetListe l = r->getDataAyarlari();
        EXPECT_EQ(l.size(), n);
        qDeleteAll(l);
    }
    SiniflariKarsilastirRapor s(k);
    AyarWidgetListe l = s.getDataAyarlari();
    EXPECT_EQ(l.size(), 6u);
    qDeleteAll(l);
}

}
