/*
 * Drives the camera controller without a real camera or reader and checks what it does with each
 * frame. The fixture swaps the controller's process-wide bindings for lambdas that record calls,
 * and a fake platform notes the cameras opened and closed. A test queues read results, gets a
 * running controller from hazir(), sends frames one at a time and then looks at the records.
 * Whatever shapes the start, such as the platform or the resolution, has to be set before hazir().
 * TearDown empties the bindings, because they point into the fixture.
 */
#include "morvena/view/kamera/kamera_controller.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/kagit/kagit_ayar.h"

#include "destek/test_ayar_ortami.h"
#include "sahte_kamera.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using kamera::KameraBaglantisi;
using kamera::KameraController;
using kamera::KameraControllerArgument;
using kamera::KameraCozunurluk;
using kamera::KameraFrame;
using kamera::KameraIpucu;
using kamera::KameraPlatform;
using kamera::KameraTanim;
using kamera::KameraYon;

using kamera_test::SahteKameraKaydi;
using kamera_test::SahteKameraPlatform;

// A paper is attached only on request, because the controller acts on status and paper together.
// With kagitli false, puan is ignored.
OptikOkumaSonuc kameraTestSonuc(OkunmaDurumType durum, bool kagitli = false, double puan = 0)
{
    OptikOkumaSonuc s = OptikOkumaSonuc::bos();
    s.durum = durum;
    s.mesaj = QStringLiteral("m");
    if (kagitli) {
        s.kagit = std::make_shared<KagitEntity>();
        s.kagit->d = QStringLiteral("Ayşe KARA");
        SonucEntity sonuc;
        sonuc.m = puan;
        s.kagit->sonuclar.push_back(sonuc);
    }
    return s;
}

class KameraControllerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The camera list is static and outlives a controller, so without this a test could see
        // the cameras of the one before it.
        KameraController::kameraListesiniSifirla();
        auto& b = KameraController::baglantilar();
        b = {};
        // Reads the member at the time of the call, so a test can still replace platform after
        // SetUp.
        b.platform = [this] { return platform; };
        // A coroutine lambda reaches its captures through the closure object, so the function must
        // stay in the bindings until a read has ended. The count goes up before the throw, so a
        // failed read is counted too.
        b.oku = [this](KagitServis&, const KameraFrame&, std::function<void()>, bool isCevap)
            -> QCoro::Task<std::optional<OptikOkumaSonuc>> {
            ++okumaSayisi;
            sonCevapBayragi = isCevap;
            if (okumaHatasi)
                throw std::runtime_error("okuyucu bozuk");
            if (sirali.empty())
                co_return sabit;
            auto s = sirali.front();
            sirali.pop_front();
            co_return s;
        };
        b.seslendir = [this](QString m) { sesliMetinler.push_back(m); };
        b.genelUyarilariGoster = []() -> QCoro::Task<void> { co_return; };
        b.olumluSes = [this] { ++olumluSes; };
        b.ipucuGoster = [this](KameraIpucu i) { ipuclari.push_back(i); };
        b.hataGoster = [this](QString m) { hatalar.push_back(m); };
        b.ekraniKapat = [this](std::any s) {
            ++kapatmaSayisi;
            kapatmaSonucu = std::move(s);
        };
    }
    void TearDown() override
    {
        KameraController::baglantilar() = {};
        KameraController::kameraListesiniSifirla();
    }

    // A controller past its ready step with the camera streaming.
    std::unique_ptr<KameraController> hazir(bool isCevapAnahtari = false)
    {
        // The order matters: baslat takes the argument, hazirla finishes the ready step, and then
        // the camera is started and waited for. Without a kagitServis the screen would be closed
        // instead.
        auto c = std::make_unique<KameraController>();
        KameraControllerArgument a;
        a.kagitServis = std::make_shared<KagitServis>();
        a.isCevapAnahtari = isCevapAnahtari;
        c->baslat(a);
        c->hazirla();
        QCoro::waitFor(c->kamerayiBaslat());
        return c;
    }
    void frame(KameraController& c, int adet = 1)
    {
        // Waiting for each frame to end keeps the next one from being dropped because the
        // controller is still busy.
        for (int i = 0; i < adet; ++i)
            QCoro::waitFor(c.onKameraFrameAlindi(KameraFrame{}));
    }

    TestAyarOrtami ayarlar;
    SahteKameraKaydi kayit;
    // Built after kayit, which its initializer uses. The front camera comes first in the list, so
    // a test that sees arka connected knows the choice went by direction and not by position.
    std::shared_ptr<KameraPlatform> platform = std::make_shared<SahteKameraPlatform>(
        kayit, std::vector<KameraTanim>{{QStringLiteral("on"), KameraYon::on}, {QStringLiteral("arka"), KameraYon::arka}});
    OptikOkumaSonuc sabit = kameraTestSonuc(OkunmaDurumType::okunamadi);
    std::deque<OptikOkumaSonuc> sirali;
    bool okumaHatasi = false;
    int okumaSayisi = 0;
    bool sonCevapBayragi = false;
    std::vector<QString> sesliMetinler;
    int olumluSes = 0;
    std::vector<KameraIpucu> ipuclari;
    std::vector<QString> hatalar;
    int kapatmaSayisi = 0;
    std::any kapatmaSonucu;
};

// The counter rises by one for an okunamadi or eklenemedi frame. The 201st raises the first hint
// and moves the counter to 250, so 350 frames end at 250 + 149 = 399. Frame 351 makes 400, still
// quiet, and frame 352 makes 401, which brings the second hint. From there the counter stands
// still: 900 frames also end at 401.
TEST_F(KameraControllerTest, IpucuSayaci)
{
    struct Durum {
        const char* ad;
        OkunmaDurumType durum;
        bool yonlendirme;
        int kareler;
        std::vector<KameraIpucu> ipuclari;
        int sayac;
    };
    const std::vector<Durum> durumlar = {
        {"200 okunamadi: henuz yok", OkunmaDurumType::okunamadi, true, 200, {}, 200},
        {"201. kare ilk ipucu", OkunmaDurumType::okunamadi, true, 201, {KameraIpucu::kamerayiDuzTutun}, 250},
        {"ilkten 149 sonra yok", OkunmaDurumType::eklenemedi, true, 350, {KameraIpucu::kamerayiDuzTutun}, 399},
        {"ilkten 150 sonra yok (400)", OkunmaDurumType::okunamadi, true, 351, {KameraIpucu::kamerayiDuzTutun}, 400},
        {"ilkten 151 sonra ikinci (401)", OkunmaDurumType::okunamadi, true, 352,
         {KameraIpucu::kamerayiDuzTutun, KameraIpucu::hataliOptik}, 401},
        {"bir daha yok, sayac durur", OkunmaDurumType::okunamadi, true, 900,
         {KameraIpucu::kamerayiDuzTutun, KameraIpucu::hataliOptik}, 401},
        {"ayar 34 kapali", OkunmaDurumType::okunamadi, false, 500, {}, 0},
        {"bekleniyor sayilmaz", OkunmaDurumType::bekleniyor, true, 300, {}, 0},
        {"kagitsiz okundu sayilmaz", OkunmaDurumType::okundu, true, 300, {}, 0},
        {"kagitsiz kirisik sayilmaz", OkunmaDurumType::kirisik, true, 300, {}, 0},
        {"kagitsiz cift isaretli sayilmaz", OkunmaDurumType::ciftISaretli, true, 300, {}, 0},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ipuclari.clear();
        kagit::Ayar().isYonlendirmeUyarilariniGoster(d.yonlendirme);
        sabit = kameraTestSonuc(d.durum);
        auto c = hazir();
        frame(*c, d.kareler);
        EXPECT_EQ(ipuclari, d.ipuclari);
        EXPECT_EQ(c->okunamayanSayac(), d.sayac);
        // Several rows expect a counter of 0, so this shows that their frames did reach the
        // reader.
        EXPECT_EQ(okumaSayisi > 0, true);
        EXPECT_FALSE(c->mesgul());
        EXPECT_EQ(c->gosterilenSonuc().durum, d.durum);
        okumaSayisi = 0;
    }
}

// The name is put in lower case and the points are cut towards zero, not rounded: 84.9 is spoken
// as 84 and -2.5 as -2. Without the name the space before the number stays. With both parts off
// there is no text at all, rather than an empty one.
TEST_F(KameraControllerTest, SeslendirilecekMetin)
{
    struct Durum {
        double puan;
        bool ad;
        bool puanli;
        std::optional<QString> metin;
    };
    const std::vector<Durum> durumlar = {
        {84.9, true, false, QStringLiteral("ayşe kara")},
        {84.9, true, true, QStringLiteral("ayşe kara ") + SayiExtension::toStringDil(int64_t{84})},
        {84.9, false, true, QStringLiteral(" ") + SayiExtension::toStringDil(int64_t{84})},
        {-2.5, false, true, QStringLiteral(" ") + SayiExtension::toStringDil(int64_t{-2})},
        {50, false, false, std::nullopt},
    };
    for (const auto& d : durumlar) {
        auto s = kameraTestSonuc(OkunmaDurumType::okundu, true, d.puan);
        EXPECT_EQ(KameraController::seslendirilecekMetin(*s.kagit, d.ad, d.puanli), d.metin) << d.puan;
    }
}

// Values 0 to 5 each have their own resolution; 7 and -1, outside that range, fall back to orta.
TEST_F(KameraControllerTest, CozunurlukAyari)
{
    const std::vector<std::pair<int64_t, KameraCozunurluk>> durumlar = {
        {0, KameraCozunurluk::dusuk},     {1, KameraCozunurluk::orta},        {2, KameraCozunurluk::yuksek},
        {3, KameraCozunurluk::cokYuksek}, {4, KameraCozunurluk::ultraYuksek}, {5, KameraCozunurluk::maksimum},
        {7, KameraCozunurluk::orta},      {-1, KameraCozunurluk::orta},
    };
    for (const auto& [tur, beklenen] : durumlar) {
        kagit::Ayar().kameraCozunurlukType(tur);
        auto c = hazir();
        ASSERT_FALSE(kayit.cozunurlukler.empty());
        EXPECT_EQ(kayit.cozunurlukler.back(), beklenen) << tur;
    }
}

// A kirisik result opens the panel too, because it brings a paper. The name is spoken although
// only the points setting is turned on here, so the name setting must already be on.
TEST_F(KameraControllerTest, KagitOkununcaPanelAcilirVeOkumaDurur)
{
    kagit::Ayar().isPuanSeslendir(true);
    auto c = hazir();
    std::vector<bool> olaylar;
    QObject::connect(c.get(), &KameraController::okundu, [&](bool v) { olaylar.push_back(v); });
    sirali = {kameraTestSonuc(OkunmaDurumType::kirisik, true, 84.9)};
    frame(*c);
    EXPECT_EQ(olaylar, std::vector<bool>{true});
    EXPECT_EQ(olumluSes, 1);
    ASSERT_EQ(sesliMetinler.size(), 1u);
    EXPECT_EQ(sesliMetinler[0], QStringLiteral("ayşe kara ") + SayiExtension::toStringDil(int64_t{84}));
    EXPECT_TRUE(c->mesgul());
    EXPECT_EQ(c->sonOkunanKagit()->d, QStringLiteral("Ayşe KARA"));
    EXPECT_EQ(c->gosterilenSonuc().durum, OkunmaDurumType::bekleniyor);

    // The panel is open: the next frame is dropped.
    frame(*c);
    EXPECT_EQ(okumaSayisi, 1);
    c->onOkumayaDevamEt();
    frame(*c);
    EXPECT_EQ(okumaSayisi, 2);
    EXPECT_EQ(kapatmaSayisi, 0);
}

// The status alone is not enough: without a paper the result is only shown, and reading goes on.
TEST_F(KameraControllerTest, KagitsizOkunduPanelAcmaz)
{
    auto c = hazir();
    int olay = 0;
    QObject::connect(c.get(), &KameraController::okundu, [&](bool) { ++olay; });
    sirali = {kameraTestSonuc(OkunmaDurumType::okundu, false)};
    frame(*c);
    EXPECT_EQ(olay, 0);
    EXPECT_EQ(c->gosterilenSonuc().durum, OkunmaDurumType::okundu);
    EXPECT_FALSE(c->mesgul());
}

// In this mode the paper goes back to the caller through ekraniKapat, with no okundu signal, sound
// or speech, and is not added to the working set. The first, unreadable frame must not close the
// screen; the second does.
TEST_F(KameraControllerTest, CevapAnahtariModuKagidiDondurur)
{
    auto c = hazir(true);
    int olay = 0;
    QObject::connect(c.get(), &KameraController::okundu, [&](bool) { ++olay; });
    sirali = {kameraTestSonuc(OkunmaDurumType::okunamadi), kameraTestSonuc(OkunmaDurumType::okundu, true, 10)};
    frame(*c, 2);
    EXPECT_TRUE(sonCevapBayragi);
    ASSERT_EQ(kapatmaSayisi, 1);
    // The pointer form of any_cast gives null for another type instead of throwing, so the check
    // below covers both a wrong type and an empty paper pointer.
    const auto* k = std::any_cast<KagitPtr>(&kapatmaSonucu);
    ASSERT_TRUE(k && *k);
    EXPECT_EQ((*k)->d, QStringLiteral("Ayşe KARA"));
    EXPECT_EQ(olay, 0);
    EXPECT_EQ(olumluSes, 0);
    EXPECT_TRUE(sesliMetinler.empty());
    EXPECT_TRUE(c->mesgul());
    EXPECT_TRUE(c->kagitServis()->kagitlar.empty());
}

// An exception from the reader comes out where the task is awaited. The controller shows its text
// and must drop the busy flag, or the frames after it would be dropped.
TEST_F(KameraControllerTest, OkumaHatasiGosterilirVeOkumaSurer)
{
    auto c = hazir();
    okumaHatasi = true;
    frame(*c);
    EXPECT_EQ(hatalar, std::vector<QString>{QStringLiteral("okuyucu bozuk")});
    EXPECT_FALSE(c->mesgul());
}

// With an empty camera list nothing is connected, and a frame is dropped before the reader is
// called.
TEST_F(KameraControllerTest, KameraYokkenKareIslenmez)
{
    platform = std::make_shared<SahteKameraPlatform>(kayit, std::vector<KameraTanim>{});
    auto c = hazir();
    EXPECT_FALSE(c->kameraAktif());
    frame(*c);
    EXPECT_EQ(okumaSayisi, 0);
    EXPECT_TRUE(kayit.baglananlar.empty());
}

// The record counts over the controller's whole life: the start makes 1 connection, the restart
// closes one and makes 2, the pause closes the second, the resume makes 3, and a resume while
// running makes 4.
TEST_F(KameraControllerTest, KameraSecimiVeYenidenBaslatma)
{
    auto c = hazir();
    EXPECT_TRUE(c->kameraAktif());
    EXPECT_EQ(kayit.baglananlar, std::vector<QString>{QStringLiteral("arka")});
    QCoro::waitFor(c->kamerayiBaslat());
    EXPECT_EQ(kayit.kapatilan, 1);
    EXPECT_EQ(kayit.listeSorgusu, 1);  // the list is kept for the process
    EXPECT_EQ(kayit.baglananlar.size(), 2u);

    QCoro::waitFor(c->uygulamaDurumuDegisti(false));
    EXPECT_FALSE(c->kameraAktif());
    EXPECT_EQ(kayit.kapatilan, 2);
    frame(*c);
    EXPECT_EQ(okumaSayisi, 0);
    QCoro::waitFor(c->uygulamaDurumuDegisti(true));  // the camera returns on resume
    EXPECT_TRUE(c->kameraAktif());
    EXPECT_EQ(kayit.baglananlar.size(), 3u);
    frame(*c);
    EXPECT_EQ(okumaSayisi, 1);
    QCoro::waitFor(c->uygulamaDurumuDegisti(true));  // resuming while running restarts once
    EXPECT_EQ(kayit.baglananlar.size(), 4u);
}

TEST_F(KameraControllerTest, OnKameraYalnizkenIlkiSecilir)
{
    platform = std::make_shared<SahteKameraPlatform>(
        kayit, std::vector<KameraTanim>{{QStringLiteral("on1"), KameraYon::on}, {QStringLiteral("on2"), KameraYon::on}});
    auto c = hazir();
    EXPECT_EQ(kayit.baglananlar, std::vector<QString>{QStringLiteral("on1")});
}

// A failed start leaves the camera off and reports the error once; no exception reaches the
// caller.
TEST_F(KameraControllerTest, KameraHatasi)
{
    kayit.baslatmaHatasi = true;
    auto c = hazir();
    EXPECT_FALSE(c->kameraAktif());
    EXPECT_EQ(hatalar, std::vector<QString>{QStringLiteral("Camera error busy")});
}

// Three bad arguments: nothing at all, the right type without a kagitServis, and another type.
// Each must close the screen exactly once over baslat and hazirla together, and leave the
// controller busy so that no frame is handled.
TEST_F(KameraControllerTest, HataliArgumanEkraniKapatir)
{
    const std::vector<std::any> argumanlar = {std::any{}, std::any{KameraControllerArgument{}}, std::any{42}};
    for (const auto& a : argumanlar) {
        kapatmaSayisi = 0;
        KameraController c;
        c.baslat(a);
        c.hazirla();
        EXPECT_EQ(kapatmaSayisi, 1);
        EXPECT_TRUE(c.mesgul());
    }
}

// Closing sends okundu(false), the same signal that opens the panel with true, and calls the
// oneriVeTalepleriSor hook once.
TEST_F(KameraControllerTest, KapanistaPanelKapanirVeOneriSorulur)
{
    int sorulan = 0;
    KameraController::baglantilar().oneriVeTalepleriSor = [&] { ++sorulan; };
    auto c = hazir();
    std::vector<bool> olaylar;
    QObject::connect(c.get(), &KameraController::okundu, [&](bool v) { olaylar.push_back(v); });
    c->kapat();
    EXPECT_EQ(olaylar, std::vector<bool>{false});
    EXPECT_EQ(sorulan, 1);
}

}
