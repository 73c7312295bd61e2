/*
 * Drives the camera controller without a screen, against a fake platform that logs what is asked
 * of it in kayit. The controller reaches the outside through replaceable static hooks; here they
 * count shutter sounds and collect error messages and the results handed to the close call. Each
 * coroutine is run to its end with QCoro::waitFor, so the expectations after it see a finished
 * step. The camera list and the hooks are static and are reset around every test.
 */
#include "morvena/view/kamera/cevap_kamera_controller.h"

#include "sahte_kamera.h"

#include <gtest/gtest.h>

namespace {

using kamera::CevapKameraController;
using kamera::KameraBaglantisi;
using kamera::KameraCozunurluk;
using kamera::KameraFrame;
using kamera::KameraPlatform;
using kamera::KameraTanim;
using kamera::KameraYon;

class CevapKameraTest : public ::testing::Test {
public:
    // A camera whose photographs succeed until a test says otherwise.
    static kamera_test::SahteKameraKaydi fotografli()
    {
        kamera_test::SahteKameraKaydi k;
        k.fotograf = QStringLiteral("/tmp/anahtar.jpg");
        return k;
    }
    void SetUp() override
    {
        CevapKameraController::kameraListesiniSifirla();
        auto& b = CevapKameraController::baglantilar();
        b = {};
        // Reads the member when called, so kameralar() can swap the platform after SetUp has run.
        b.platform = [this] { return platform; };
        b.deklansorSesi = [this] { ++sesler; };
        b.hataGoster = [this](QString m) { hatalar.push_back(m); };
        b.ekraniKapat = [this](std::any s) { donusler.push_back(std::move(s)); };
    }
    void TearDown() override
    {
        // The hooks capture this, so they must be gone before the fixture is destroyed.
        CevapKameraController::baglantilar() = {};
        CevapKameraController::kameraListesiniSifirla();
    }
    void kameralar(std::vector<KameraTanim> l) { platform = std::make_shared<kamera_test::SahteKameraPlatform>(kayit, std::move(l)); }

    // Must stay declared before platform, whose initializer already uses it.
    kamera_test::SahteKameraKaydi kayit = fotografli();
    std::shared_ptr<KameraPlatform> platform = std::make_shared<kamera_test::SahteKameraPlatform>(
        kayit, std::vector<KameraTanim>{{QStringLiteral("on"), KameraYon::on}, {QStringLiteral("arka"), KameraYon::arka}});
    int sesler = 0;
    std::vector<QString> hatalar;
    std::vector<std::any> donusler;
};

TEST_F(CevapKameraTest, KameraSecimi)
{
    struct Durum {
        std::vector<KameraTanim> liste;
        std::vector<QString> baglanan;
        bool hazir;
    };
    // The back camera wins even when it is listed second; with two front cameras the first is
    // taken; an empty list connects nothing and leaves the controller not ready.
    const std::vector<Durum> durumlar = {
        {{{QStringLiteral("on"), KameraYon::on}, {QStringLiteral("arka"), KameraYon::arka}}, {QStringLiteral("arka")}, true},
        {{{QStringLiteral("on1"), KameraYon::on}, {QStringLiteral("on2"), KameraYon::on}}, {QStringLiteral("on1")}, true},
        {{}, {}, false},
    };
    for (const auto& d : durumlar) {
        // The list outlives a controller, so without this reset the second case could still see
        // the cameras of the first.
        CevapKameraController::kameraListesiniSifirla();
        kayit.baglananlar.clear();
        kameralar(d.liste);
        CevapKameraController c;
        QCoro::waitFor(c.kamerayiBaslat());
        EXPECT_EQ(kayit.baglananlar, d.baglanan);
        EXPECT_EQ(c.kameraHazir(), d.hazir);
    }
    EXPECT_EQ(kayit.cozunurlukler.front(), KameraCozunurluk::maksimum);
}

TEST_F(CevapKameraTest, GeriDonusSonucsuz)
{
    CevapKameraController c;
    QCoro::waitFor(c.kamerayiBaslat());
    c.onKapat();
    ASSERT_EQ(donusler.size(), 1u);
    // An empty std::any is how leaving without a photograph is told apart from a returned path.
    EXPECT_FALSE(donusler[0].has_value());
}

TEST_F(CevapKameraTest, FotografYolunuDondurur)
{
    CevapKameraController c;
    QCoro::waitFor(c.kamerayiBaslat());
    QCoro::waitFor(c.onFotografCek());
    EXPECT_EQ(sesler, 1);
    ASSERT_EQ(donusler.size(), 1u);
    EXPECT_EQ(std::any_cast<QString>(donusler[0]), QStringLiteral("/tmp/anahtar.jpg"));

    // A failed capture keeps the screen open.
    kayit.fotograf.reset();
    // The count stays at the 1 left by the first capture, since a failed one hands over no result.
    QCoro::waitFor(c.onFotografCek());
    EXPECT_EQ(donusler.size(), 1u);
}

TEST_F(CevapKameraTest, UykudanDonunceKameraYenidenBaslar)
{
    CevapKameraController c;
    QCoro::waitFor(c.kamerayiBaslat());
    QCoro::waitFor(c.uygulamaDurumuDegisti(false));
    EXPECT_FALSE(c.kameraHazir());
    EXPECT_EQ(kayit.kapatilan, 1);
    QCoro::waitFor(c.uygulamaDurumuDegisti(true));
    EXPECT_TRUE(c.kameraHazir());
    // One connection from the first start and one from the return, with a single release in
    // between.
    EXPECT_EQ(kayit.baglananlar.size(), 2u);
}

TEST_F(CevapKameraTest, BaslatmaHatasi)
{
    // The shown message is a fixed prefix plus this text: "Camera error " and "no permission".
    kayit.hataMetni = "no permission";
    kayit.baslatmaHatasi = true;
    CevapKameraController c;
    QCoro::waitFor(c.kamerayiBaslat());
    EXPECT_FALSE(c.kameraHazir());
    EXPECT_EQ(hatalar, std::vector<QString>{QStringLiteral("Camera error no permission")});
}

}
