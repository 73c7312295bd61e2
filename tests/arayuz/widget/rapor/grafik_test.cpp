#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/widget/rapor/grafik/grafik.h"
#include "arayuz/widget/rapor/grafik/grafik_view_widget.h"

#include "destek/test_ayar_ortami.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
GrupData grup(int tur, QList<QList<double>> seriler, GrupData::Secenekler s = {}, bool koyu = true)
{
    GrupData g(QStringLiteral("Başarı"), tur, koyu, 0, std::move(s));
    const auto& renkler = RenkGrup::renkGrupListe();
    for (int i = 0; i < seriler.size(); ++i)
        g.seriler.append({QStringLiteral("Seri %1").arg(i + 1), false, seriler[i], renkler[i % 7]});
    return g;
}

QImage ciz(Grafik& g, QSize boy = {600, 400})
{
    g.resize(boy);
    QImage resim(boy, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    g.render(&resim);
    return resim;
}

// Close enough for an antialiased fill.
bool yakin(QColor a, QColor b, int tolerans = 12)
{
    return std::abs(a.red() - b.red()) <= tolerans && std::abs(a.green() - b.green()) <= tolerans &&
           std::abs(a.blue() - b.blue()) <= tolerans && std::abs(a.alpha() - b.alpha()) <= tolerans;
}
}

class GrafikTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
};

TEST_F(GrafikTest, DegerEkseniCeyreklerdeEtiketlenir)
{
    const GrupData g = grup(1, {{10, 20}}, {std::nullopt, 100.0, std::nullopt});
    struct Durum {
        double konum;
        const char* etiket;
    };
    const Durum durumlar[] = {{0, "0"}, {20, ""}, {25, "25"}, {37.5, ""}, {50, "50"}, {75.9, "75"}, {100, "100"}, {12, ""}};
    for (const Durum& d : durumlar)
        EXPECT_EQ(GrafikWidgets::degerEtiketi(g, d.konum), QString::fromUtf8(d.etiket)) << d.konum;
    // Without a top every position is labelled.
    EXPECT_EQ(GrafikWidgets::degerEtiketi(grup(1, {{1, 2}}), 20), "20");
}

TEST_F(GrafikTest, AltEtiketlerKonumaGore)
{
    const GrupData g = grup(2, {{1, 2, 3, 4}}, {QStringList{"Mat", "Fen", "Türkçe"}, std::nullopt, std::nullopt});
    EXPECT_EQ(GrafikWidgets::altEtiket(g, 0), "Mat");
    EXPECT_EQ(GrafikWidgets::altEtiket(g, 2.7), "Türkçe");
    EXPECT_EQ(GrafikWidgets::altEtiket(g, 3), "");
    EXPECT_EQ(GrafikWidgets::altEtiket(g, -1), "");
    EXPECT_EQ(GrafikWidgets::altEtiket(grup(2, {{1}}), 0), "");
}

TEST_F(GrafikTest, PastaDilimleri)
{
    const GrafikRenkleri koyu = GrafikRenkleri::koyu();
    // One share of a given whole: its slice and a background slice for the rest.
    auto dilimler = Grafik::pastaDilimleri(grup(4, {{40, 22.5}}, {std::nullopt, std::nullopt, 100.0}), koyu);
    ASSERT_EQ(dilimler.size(), 2);
    EXPECT_DOUBLE_EQ(dilimler[0].deger, 62.5);
    EXPECT_EQ(dilimler[0].baslik, "62.5%");
    EXPECT_EQ(dilimler[0].renk, QColor::fromRgba(RenkGrup::kirmizi().renk1));
    EXPECT_EQ(dilimler[0].yaricap, 50);
    EXPECT_DOUBLE_EQ(dilimler[1].deger, 37.5);
    EXPECT_EQ(dilimler[1].baslik, "");
    EXPECT_EQ(dilimler[1].renk, QColor::fromRgba(koyu.arkaplanAlt));
    EXPECT_EQ(dilimler[1].yaricap, 40);

    // A zero share gets no slice; the whole share keeps one decimal.
    dilimler = Grafik::pastaDilimleri(grup(4, {{10, 20}, {0}}), koyu);
    ASSERT_EQ(dilimler.size(), 2);
    EXPECT_EQ(dilimler[0].baslik, "100.0%");
    EXPECT_DOUBLE_EQ(dilimler[1].deger, 0);

    dilimler = Grafik::pastaDilimleri(grup(4, {{10}, {30}}), koyu);
    ASSERT_EQ(dilimler.size(), 2);
    EXPECT_EQ(dilimler[0].baslik, "25.0%");
    EXPECT_EQ(dilimler[1].baslik, "75.0%");
    EXPECT_EQ(dilimler[1].renk, QColor::fromRgba(RenkGrup::yesil().renk1));

    EXPECT_TRUE(Grafik::pastaDilimleri(grup(4, {{0}, {0}}), koyu).isEmpty());
    EXPECT_TRUE(Grafik::pastaDilimleri(grup(4, {}), koyu).isEmpty());
}

TEST_F(GrafikTest, YiginCubuklarVeDokunma)
{
    const GrupData g = grup(3, {{2, 4}, {3, 1}});
    const auto cubuklar = Grafik::yiginCubuklar(g);
    ASSERT_TRUE(cubuklar);
    ASSERT_EQ(cubuklar->size(), 2);
    const QColor k = QColor::fromRgba(RenkGrup::kirmizi().renk1), y = QColor::fromRgba(RenkGrup::yesil().renk1);
    struct Beklenen {
        double alt, ust;
        QColor renk;
    };
    const QList<QList<Beklenen>> beklenen{{{0, 2, k}, {2, 5, y}}, {{0, 4, k}, {4, 5, y}}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ((*cubuklar)[i].toplam, 5);
        for (int j = 0; j < 2; ++j) {
            EXPECT_DOUBLE_EQ((*cubuklar)[i].parcalar[j].alt, beklenen[i][j].alt);
            EXPECT_DOUBLE_EQ((*cubuklar)[i].parcalar[j].ust, beklenen[i][j].ust);
            EXPECT_EQ((*cubuklar)[i].parcalar[j].renk, beklenen[i][j].renk);
        }
        EXPECT_EQ(Grafik::dokunmaMetinleri(g, i), QStringList{"5"});
    }
    // Without series, or with a series shorter than the first, the plot stays empty.
    EXPECT_FALSE(Grafik::yiginCubuklar(grup(3, {})));
    EXPECT_FALSE(Grafik::yiginCubuklar(grup(3, {{1, 2}, {1}})));
    EXPECT_EQ(Grafik::dokunmaMetinleri(grup(0, {{1.5, 2}}), 0), QStringList{"1.5"});
}

TEST_F(GrafikTest, CizgiTuruAlanBayraginiBelirler)
{
    for (int tur : {0, 1, 7}) {
        GrupData g = grup(tur, {{1, 2}});
        g.seriler[0].isAlan = tur == 0;
        Grafik grafik(g);
        EXPECT_EQ(grafik.grup().seriler[0].isAlan, tur != 0) << tur;
    }
}

TEST_F(GrafikTest, AciklamaSatirlariSarar)
{
    const GrupData g = grup(1, {{1}, {1}, {1}, {1}});
    EXPECT_EQ(GrafikWidgets::aciklamaSatirlari(g, 2000).size(), 1);
    const auto dar = GrafikWidgets::aciklamaSatirlari(g, 150);
    EXPECT_EQ(dar.size(), 4);
    EXPECT_TRUE(GrafikWidgets::aciklamaSatirlari(grup(1, {}), 500).isEmpty());
}

TEST_F(GrafikTest, CizimPikselleri)
{
    // Stacked: each segment in its series' strong colour, the frame in the dark palette.
    Grafik yigin(grup(3, {{2, 4}, {3, 1}}, {QStringList{"A", "B"}, 10.0, std::nullopt}));
    QImage r = ciz(yigin);
    const double x0 = yigin.konumX(0);
    EXPECT_TRUE(yakin(r.pixelColor(int(x0), int(yigin.degerY(1))), QColor::fromRgba(RenkGrup::kirmizi().renk1)));
    EXPECT_TRUE(yakin(r.pixelColor(int(x0), int(yigin.degerY(3.5))), QColor::fromRgba(RenkGrup::yesil().renk1)));
    EXPECT_FALSE(yakin(r.pixelColor(int(x0), int(yigin.degerY(7))), QColor::fromRgba(RenkGrup::yesil().renk1)));
    EXPECT_EQ(r.pixelColor(0, 0).alpha(), 0) << "rounded corner";
    const QRectF c = yigin.cerceveAlani();
    const QColor kenar = r.pixelColor(int(c.left() + 4), int(c.center().y()));
    const QColor alt = QColor::fromRgba(GrafikRenkleri::koyu().arkaplanAlt),
                 ust = QColor::fromRgba(GrafikRenkleri::koyu().arkaplanUst);
    EXPECT_GE(kenar.red(), alt.red() - 2);
    EXPECT_LE(kenar.red(), ust.red() + 2);

    // Pie: the slice at three o'clock in its colour, the hole in the frame's background.
    Grafik pasta(grup(4, {{30}, {10}}, {}, false));
    r = ciz(pasta);
    const QRectF a = pasta.cizimAlani();
    const double olcek = std::min(a.width(), a.height()) / 2 / 90;
    const QPointF m = a.center();
    EXPECT_TRUE(yakin(r.pixelColor(int(m.x() + 65 * olcek), int(m.y() + 10 * olcek)),
                      QColor::fromRgba(RenkGrup::kirmizi().renk1)));
    EXPECT_TRUE(yakin(r.pixelColor(int(m.x() + 65 * olcek), int(m.y() - 10 * olcek)),
                      QColor::fromRgba(RenkGrup::yesil().renk1)));
    const QColor delik = r.pixelColor(int(m.x()), int(m.y()));
    EXPECT_FALSE(yakin(delik, QColor::fromRgba(RenkGrup::kirmizi().renk1), 40));
    EXPECT_FALSE(yakin(delik, QColor::fromRgba(RenkGrup::yesil().renk1), 40));

    // A pie without a whole draws nothing at all.
    Grafik bos(grup(4, {{0}}));
    r = ciz(bos);
    bool hepsiSeffaf = true;
    for (int y = 0; y < r.height(); y += 7)
        for (int x = 0; x < r.width(); x += 7)
            hepsiSeffaf = hepsiSeffaf && r.pixelColor(x, y).alpha() == 0;
    EXPECT_TRUE(hepsiSeffaf);

    // A line of one value draws no line; of two values it does.
    for (const QList<double>& degerler : {QList<double>{50}, QList<double>{50, 50}}) {
        Grafik cizgi(grup(0, {degerler}, {std::nullopt, 100.0, std::nullopt}));
        r = ciz(cizgi);
        const QColor orta = r.pixelColor(int(cizgi.cizimAlani().center().x()), int(cizgi.degerY(50)));
        EXPECT_EQ(orta.red() > 200 && orta.green() < 160, degerler.size() == 2) << degerler.size();
    }
}

TEST_F(GrafikTest, YakalananResimEnBoyOraninda)
{
    auto* grafik = new Grafik(grup(2, {{40, 80}, {60, 20}}, {QStringList{"Mat", "Fen"}, 100.0, std::nullopt}));
    grafik->setFixedSize(600, 400);
    ImageOlusturucuDialog dialog({grafik});
    auto gorev = dialog.resimAl(nullptr);
    const std::vector<QByteArray> resimler = QCoro::waitFor(gorev);
    ASSERT_EQ(resimler.size(), 1u);
    QImage r;
    ASSERT_TRUE(r.loadFromData(resimler[0], "PNG"));
    EXPECT_EQ(r.width(), 960);
    EXPECT_EQ(r.height(), 640);
    // The frame carries the dark palette in the captured image too.
    const QColor kenar = r.pixelColor(r.width() / 2, r.height() - 10);
    EXPECT_TRUE(yakin(kenar, QColor::fromRgba(GrafikRenkleri::koyu().arkaplanAlt), 20)) << kenar.name().toStdString();
}

TEST_F(GrafikTest, PanelSecimleriVeListe)
{
    GozlenebilirListe<GrupData> liste;
    liste.ata({grup(1, {{1, 2}}), grup(1, {{3, 4}})});
    QList<int> turler, temalar;
    GrafikViewWidget panel(liste, 1, 1, [&](int t) { turler << t; }, [&](int t) { temalar << t; });
    panel.resize(800, 600);
    EXPECT_EQ(panel.grafikler().size(), 2);
    EXPECT_TRUE(panel.turDugmeleri()[1]->isChecked());
    EXPECT_TRUE(panel.gunesDugmesi()->isChecked());
    panel.ayDugmesi()->click();
    panel.turDugmeleri()[4]->click();
    EXPECT_EQ(temalar, QList<int>{0});
    EXPECT_EQ(turler, QList<int>{4});
    EXPECT_TRUE(panel.ayDugmesi()->isChecked());
    EXPECT_FALSE(panel.turDugmeleri()[1]->isChecked());
    liste.ata({grup(4, {{1}})});
    ASSERT_EQ(panel.grafikler().size(), 1);
    EXPECT_EQ(panel.grafikler()[0]->grup().grafikTuru, 4);
    EXPECT_EQ(GrafikViewWidget::turResimleri().size(), 5);

    // Each switch is a Tab stop named by what it chooses, not an unnamed check box.
    const DilGenel& dil = DilGenel::inst();
    QList<QAbstractButton*> dugmeler = panel.turDugmeleri();
    dugmeler << panel.gunesDugmesi() << panel.ayDugmesi();
    const QStringList adlar{dil.cizgiGrafik(), dil.alanGrafik(), dil.sutunGrafik(), dil.yigmaliSutumGrafik(),
                            dil.pastaGrafik(), dil.parlak(),      dil.koyu()};
    ASSERT_EQ(dugmeler.size(), adlar.size());
    for (qsizetype i = 0; i < dugmeler.size(); ++i) {
        EXPECT_FALSE(adlar[i].isEmpty()) << i;
        EXPECT_EQ(dugmeler[i]->accessibleName(), adlar[i]) << i;
        EXPECT_TRUE(dugmeler[i]->focusPolicy() & Qt::TabFocus) << i;
    }
}

TEST_F(GrafikTest, BozukVeriylePatlamadanCizer)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const QList<QList<QList<double>>> veriler{
        {}, {{}}, {{1, 2, 3}, {1}}, {{nan, 2}}, {{inf, 1}}, {{-5, -10}}, {{1e300, 2}}, {{0, 0, 0}}};
    for (int tur = 0; tur <= 5; ++tur)
        for (const auto& v : veriler)
            for (const std::optional<double> ust : {std::optional<double>{}, std::optional<double>{0.0}}) {
                Grafik g(grup(tur, v, {QStringList{}, ust, std::nullopt}));
                g.dokun(0);
                const QImage r = ciz(g, {300, 200});
                EXPECT_EQ(r.width(), 300);
            }
    // A share that is not a number is left out.
    EXPECT_TRUE(Grafik::pastaDilimleri(grup(4, {{nan}}), GrafikRenkleri::koyu()).isEmpty());
    EXPECT_EQ(Grafik::pastaDilimleri(grup(4, {{nan}, {2}}, {std::nullopt, std::nullopt, 4.0}), GrafikRenkleri::koyu())
                  .first()
                  .baslik,
              "50.0%");
}
