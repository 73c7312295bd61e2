#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/motor/navigasyon.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {
class YuzenDugmeTest : public ::testing::Test {
protected:
    void SetUp() override { s().sifirla(); }
    void TearDown() override
    {
        Navigasyon::instance().temizle();
        s().sifirla();
    }
    static YuzenDugmeServis& s() { return YuzenDugmeServis::inst(); }
    TestAyarOrtami ortam;
};
}

TEST_F(YuzenDugmeTest, IlkCalismadaVarsayilanYerler)
{
    QCoro::waitFor(s().init());
    EXPECT_EQ(s().konum(1, {1280, 720}), QPointF(1200, 260));
    EXPECT_EQ(s().konum(2, {1280, 720}), QPointF(1200, 400));
}

TEST_F(YuzenDugmeTest, BirakmaSinirlanirVeKalici)
{
    const QSizeF w(1000, 600);
    struct Durum {
        QPointF birakilan, beklenen;
    } tablo[] = {
        {{-30, 300}, {20, 300}}, {{990, 300}, {920, 300}}, {{400, 5}, {400, 20}},
        {{400, 590}, {400, 520}}, {{920, 520}, {920, 520}}, {{921, 19}, {920, 20}},
    };
    for (const auto& d : tablo)
        EXPECT_EQ(YuzenDugmeServis::birakmaKonumu(d.birakilan, w), d.beklenen) << d.birakilan.x() << "," << d.birakilan.y();

    QCoro::waitFor(s().mesajDugmesiSuruklendi(20, 300));
    QCoro::waitFor(s().ogreticiDugmesiSuruklendi(920, 40));
    ortam.yenidenBaslat();
    s().sifirla();
    QCoro::waitFor(s().init());
    EXPECT_EQ(s().konum(1, w), QPointF(20, 300));
    // A saved place is kept even when the window is narrower now.
    EXPECT_EQ(s().konum(2, {500, 300}), QPointF(920, 40));
}

TEST_F(YuzenDugmeTest, DugmeSurukleyipBirakinca)
{
    QCoro::waitFor(s().init());
    QWidget katman;
    katman.resize(1000, 600);
    YuzenDugme d(1, &katman);
    EXPECT_EQ(d.dugmeKonumu(), QPointF(920, 200));
    d.birak({-30, 700});
    EXPECT_EQ(d.dugmeKonumu(), QPointF(20, 520));
    EXPECT_EQ(TercihDeposu::getDouble(YuzenDugmeServis::anahtarMesajX), 20.0);
    EXPECT_EQ(TercihDeposu::getDouble(YuzenDugmeServis::anahtarMesajY), 520.0);
}

TEST_F(YuzenDugmeTest, BayraklarAkisaBildirirVeSesiSecer)
{
    int olay = 0;
    QStringList sesler;
    s().sesCal = [&](const QString& y) { sesler << y; };
    QObject::connect(&s(), &YuzenDugmeServis::durum, [&] { ++olay; });
    QCoro::waitFor(s().mesajDugmeGoster(false));
    EXPECT_TRUE(s().mesajDugme);
    EXPECT_TRUE(sesler.isEmpty());
    QCoro::waitFor(s().mesajDugmeGoster());
    EXPECT_EQ(sesler.size(), 1);
    QCoro::waitFor(s().ogreticiDugmeGoster());
    EXPECT_EQ(sesler.size(), 2);
    QCoro::waitFor(s().mesajDugmeKapat());
    EXPECT_FALSE(s().mesajDugme);
    EXPECT_EQ(olay, 4);
}

TEST_F(YuzenDugmeTest, DokunmaEkraniAcarVeGizler)
{
    auto& nav = Navigasyon::instance();
    QStringList acilan;
    nav.kaydet(YardimRota::mesaj, [&] { acilan << YardimRota::mesaj; return new EkranBase; });
    nav.kaydet(YardimRota::ogreticiler, [&] { acilan << YardimRota::ogreticiler; return new EkranBase; });
    QCoro::waitFor(s().mesajEkraniKaydirildi(340.5));
    QCoro::waitFor(s().mesajDugmeGoster(false));
    QCoro::waitFor(s().mesajDugmeTiklandi());
    ASSERT_NE(nav.mevcut(), nullptr);
    EXPECT_FALSE(s().mesajDugme);
    QCoro::waitFor(s().ogreticiDugmeGoster());
    QCoro::waitFor(s().ogreticiDugmeTiklandi());
    EXPECT_EQ(acilan, (QStringList{YardimRota::mesaj, YardimRota::ogreticiler}));
    EXPECT_FALSE(s().ogreticiDugme);
}

TEST_F(YuzenDugmeTest, AsistanPaneliBirKezAcilir)
{
    QWidget pencere;
    pencere.resize(800, 600);
    s().showCustomDialog(&pencere);
    QWidget* panel = s().asistanPaneli();
    ASSERT_NE(panel, nullptr);
    auto t = s().asistanKapat();
    Q_UNUSED(t);
    EXPECT_FALSE(s().balon);
    // A second request while it is open opens nothing further.
    s().showCustomDialog(&pencere);
    EXPECT_EQ(s().asistanPaneli(), panel);
    delete panel;
    EXPECT_EQ(s().asistanPaneli(), nullptr);
    EXPECT_TRUE(s().balon);
}
