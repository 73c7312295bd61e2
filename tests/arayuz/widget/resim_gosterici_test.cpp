/*
 * Tests the picture viewer for three things: closing when no argument was given, publishing and
 * sharing the bytes it received, and the limits of zoom and pan. The fixture stands on
 * EkranliTest, whose one empty screen lies under whatever a test pushes. The share hook and the
 * notification queue outlive a single test, so TearDown resets both.
 */
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/widget/resim_gosterici.h"
#include "destek/test_ayar_ortami.h"

#include "widget_test_destek.h"

#include <QBuffer>

namespace {
class ResimTest : public EkranliTest {
protected:
    void TearDown() override
    {
        // The hook is static and the sharing test's lambda captures a local by reference, so it
        // must not survive into the next test.
        ResimGostericiController::paylasici = {};
        BildirimKuyrugu::inst().temizle();
        EkranliTest::TearDown();
    }
    static QByteArray png()
    {
        QImage r(4, 4, QImage::Format_ARGB32);
        r.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        r.save(&buf, "PNG");
        return b;
    }
    TestAyarOrtami ortam;
};
}

TEST_F(ResimTest, ArgumansizKapanirVeUyarir)
{
    nav().kaydet(ResimGostericiController::rota, [] { return new ResimGostericiEkran; });
    nav().push(ResimGostericiController::rota);
    ASSERT_EQ(nav().derinlik(), 2);
    QString uyari;
    auto baglanti = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                     [&](const BildirimIstek& b) { uyari = b.mesaj; });
    nav().mevcut()->controller()->hazirla();
    EXPECT_EQ(nav().derinlik(), 1);
    // The slot writes to the local `uyari`, so it is cut before that string goes out of scope.
    QObject::disconnect(baglanti);
    EXPECT_EQ(uyari, DilGenel::inst().itemSecmediniz(DilGenel::inst().resim()));
}

TEST_F(ResimTest, HazirlikResmiYayinlarVePaylasimBaytlariDegistirmez)
{
    ResimGostericiEkran ekran;
    const QByteArray bayt = png();
    ekran.c()->baslat(ResimGostericiControllerArgument{"Ayşe Yılmaz", bayt});
    EXPECT_TRUE(ekran.c()->mesgul());
    ekran.c()->hazirla();
    EXPECT_FALSE(ekran.c()->mesgul());
    EXPECT_EQ(ekran.c()->baslik(), "Ayşe Yılmaz");
    EXPECT_TRUE(ekran.gorunum()->resimVar());

    QList<DosyaData> paylasilan;
    ResimGostericiController::paylasici = [&](QList<DosyaData> l) -> QCoro::Task<bool> {
        paylasilan = l;
        co_return true;
    };
    QCoro::waitFor(ekran.c()->paylas());
    ASSERT_EQ(paylasilan.size(), 1);
    EXPECT_EQ(paylasilan[0].tamAd(), "Ayşe Yılmaz.png");
    EXPECT_EQ(paylasilan[0].bytes, bayt);
}

TEST_F(ResimTest, YakinlastirmaVeKaydirmaSinirlari)
{
    ResimGorunum g;
    g.resize(400, 300);
    for (int i = 0; i < 30; ++i)
        g.yakinlastir(1.5, {200, 150});
    EXPECT_DOUBLE_EQ(g.olcek(), 4.0);
    for (int i = 0; i < 30; ++i)
        g.yakinlastir(0.5, {200, 150});
    // From 4 the halving reaches 0.5 in three steps (2, 1, 0.5); the other 27 calls must leave it
    // there.
    EXPECT_DOUBLE_EQ(g.olcek(), 0.5);

    g.yakinlastir(2.0, {0, 0});   // back to 1
    g.kaydir({5000, 5000});
    EXPECT_EQ(g.kayma(), QPointF(200, 200));
    g.kaydir({-10000, -10000});
    // From 200 this move would land on -9800, so it is held at the opposite limit.
    EXPECT_EQ(g.kayma(), QPointF(-200, -200));
}
