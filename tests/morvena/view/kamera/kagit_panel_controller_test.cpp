/*
 * Tests the panel that shows a paper just read, working beside a real camera controller whose
 * hooks are replaced. A reading sets mesgul and emits okundu; the panel then opens, asks for the
 * image and counts down with each tik(). The flag keeps further frames from being read, so the
 * tests check that the countdown, a tap, editing and destruction each clear it again. The
 * remaining tests cover which rows the card shows and how the paper list is sorted and written.
 */
#include "morvena/view/kamera/kagit_panel_controller.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/kagit/kagit_ayar.h"

#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

namespace {

using kamera::KagitKartSatir;
using kamera::KagitlarModalController;
using kamera::KagitPanelController;
using kamera::KameraController;
using kamera::KameraControllerArgument;

KagitPtr kagitPanelTestKagit(const QString& numara, const QString& ad, double puan)
{
    auto k = std::make_shared<KagitEntity>();
    k->f = numara;
    k->d = ad;
    SonucEntity s;
    s.m = puan;
    k->sonuclar.push_back(s);
    return k;
}

class KagitPanelTest : public ::testing::Test {
public:
    void SetUp() override
    {
        auto& b = KameraController::baglantilar();
        b = {};
        b.ekraniKapat = [](std::any) {};
        b.genelUyarilariGoster = []() -> QCoro::Task<void> { co_return; };
        // Notes the state at the moment the editor opens, because by the time the test looks the
        // camera has already resumed.
        b.duzenle = [this](KagitPtr k, std::shared_ptr<KagitServis>) -> QCoro::Task<void> {
            duzenlenenler.push_back(k);
            duzenlemedeMesgul = kamera->mesgul();
            duzenlemedePanelAcik = panel && panel->isGorunur();
            co_return;
        };
        // Counts calls and reads nothing; the count tells whether a frame got as far as the
        // reader.
        b.oku = [this](KagitServis&, const kamera::KameraFrame&, std::function<void()>, bool)
            -> QCoro::Task<std::optional<OptikOkumaSonuc>> {
            ++okumaSayisi;
            co_return std::nullopt;
        };
        // Finishes without suspending, so the image request and its result are complete when
        // okundu() returns.
        KagitPanelController::resimIstegi() = [this](std::shared_ptr<KagitServis>, KagitEntity)
            -> QCoro::Task<std::optional<QByteArray>> {
            ++resimIstekleri;
            co_return QByteArray("png");
        };
        kamera = std::make_unique<KameraController>();
        KameraControllerArgument a;
        a.kagitServis = std::make_shared<KagitServis>();
        kamera->baslat(a);
        kamera->hazirla();
        kamera->kameraAktif.set(true);
        // The panel keeps working on this camera pointer, so it is made after the camera and
        // destroyed before it in TearDown.
        panel = std::make_unique<KagitPanelController>(kamera.get());
    }
    void TearDown() override
    {
        panel.reset();
        kamera.reset();
        KameraController::baglantilar() = {};
        KagitPanelController::resimIstegi() = {};
    }
    // A paper was read: reading pauses and the panel opens.
    void okundu()
    {
        kamera->mesgul.set(true);
        emit kamera->okundu(true);
    }
    // Stops early when the panel closes and returns the ticks really made. A result of 1 for
    // tikla(10) therefore proves that the very next tick closed it.
    int tikla(int adet)
    {
        int n = 0;
        while (n < adet && panel->isGorunur()) {
            panel->tik();
            ++n;
        }
        return n;
    }

    TestAyarOrtami ayarlar;
    std::unique_ptr<KameraController> kamera;
    std::unique_ptr<KagitPanelController> panel;
    std::vector<KagitPtr> duzenlenenler;
    bool duzenlemedeMesgul = false;
    // Starts as true, the opposite of what the edit test expects, so that test cannot pass unless
    // the hook ran.
    bool duzenlemedePanelAcik = true;
    int okumaSayisi = 0;
    int resimIstekleri = 0;
};

TEST_F(KagitPanelTest, GeriSayimKapatirVeOkumaSurer)
{
    struct Durum {
        int64_t saniye;
        int tikler;
    };
    // A tick stands for 10 ms: 4 seconds take 400 ticks and 1 second takes 100. A setting of 0
    // still opens the panel and closes it on the first tick.
    for (const auto& d : std::vector<Durum>{{4, 400}, {0, 1}, {1, 100}}) {
        SCOPED_TRACE(d.saniye);
        kagit::Ayar().kagitEkrandaKalmaSaniye(d.saniye);
        okundu();
        EXPECT_TRUE(panel->isGorunur());
        EXPECT_TRUE(panel->isSayacCalisiyor());
        EXPECT_EQ(tikla(d.tikler - 1), d.tikler - 1);
        EXPECT_TRUE(panel->isGorunur());
        EXPECT_EQ(tikla(10), 1);
        EXPECT_FALSE(panel->isGorunur());
        EXPECT_FALSE(panel->isSayacCalisiyor());
        EXPECT_FALSE(kamera->mesgul());
        // A new frame reaches the reader again, which shows that reading really resumed and not
        // just that the flag changed.
        QCoro::waitFor(kamera->onKameraFrameAlindi({}));
        EXPECT_EQ(okumaSayisi, 1);
        okumaSayisi = 0;
    }
}

TEST_F(KagitPanelTest, IlerlemeKalanOran)
{
    kagit::Ayar().kagitEkrandaKalmaSaniye(4);
    std::vector<double> oranlar;
    QObject::connect(panel.get(), &KagitPanelController::ilerleme, [&](double v) { oranlar.push_back(v); });
    okundu();
    tikla(400);
    ASSERT_EQ(oranlar.size(), 400u);
    // The signal carries the share of time left: after the first tick 10 of 4000 ms are gone,
    // giving 0.9975, and the last tick gives exactly 0.
    EXPECT_DOUBLE_EQ(oranlar.front(), 1.0 - 10.0 / 4000.0);
    EXPECT_DOUBLE_EQ(oranlar.back(), 0.0);
}

TEST_F(KagitPanelTest, ArkaplanaDokununcaKapanir)
{
    okundu();
    // A temporary image path is set by hand to show that closing clears it from the paper.
    kamera->sonOkunanKagit()->geciciResimYol = QStringLiteral("/tmp/x.jpg");
    panel->kapat();
    EXPECT_FALSE(panel->isGorunur());
    EXPECT_FALSE(kamera->mesgul());
    EXPECT_FALSE(kamera->sonOkunanKagit()->geciciResimYol.has_value());
}

TEST_F(KagitPanelTest, DuzenlePaneliOnceKapatirOkumaEditorSonrasiSurer)
{
    okundu();
    panel->onDuzenle();
    ASSERT_EQ(duzenlenenler.size(), 1u);
    EXPECT_EQ(duzenlenenler[0], kamera->sonOkunanKagit());
    // The order matters: the panel is already closed when the editor opens, but reading stays
    // paused until the editor is done.
    EXPECT_FALSE(duzenlemedePanelAcik);
    EXPECT_TRUE(duzenlemedeMesgul);
    EXPECT_FALSE(kamera->mesgul());
}

TEST_F(KagitPanelTest, ResimAyar40)
{
    std::vector<std::optional<QByteArray>> resimler;
    QObject::connect(panel.get(), &KagitPanelController::resimHazir, [&](auto r) { resimler.push_back(r); });
    okundu();
    EXPECT_EQ(resimIstekleri, 1);
    ASSERT_EQ(resimler.size(), 1u);
    EXPECT_EQ(resimler[0], QByteArray("png"));
    panel->kapat();

    kagit::Ayar().isOkunanKagitResminiGoster(false);
    okundu();
    // The count is still the 1 from the first reading: with the setting off no image is even
    // requested.
    EXPECT_EQ(resimIstekleri, 1);
}

TEST_F(KagitPanelTest, AcikkenYokEdilinceOkumaSurer)
{
    okundu();
    EXPECT_TRUE(kamera->mesgul());
    // If destruction did not clear the flag, reading would stay paused with no panel left to
    // resume it.
    panel.reset();
    EXPECT_FALSE(kamera->mesgul());
}

TEST_F(KagitPanelTest, YanlisOkumaOlayiPaneliKapatir)
{
    okundu();
    emit kamera->okundu(false);
    EXPECT_FALSE(panel->isGorunur());
}

TEST_F(KagitPanelTest, KartSatirlari)
{
    struct Durum {
        const char* ad;
        int64_t formTur;
        int64_t denemeTur;
        bool detay;
        std::vector<KagitKartSatir> satirlar;
    };
    using S = KagitKartSatir;
    // The score row is dropped for form type 2 with trial type 2, but kept when the trial type is
    // 0. Detail adds the correct, wrong and empty rows just before the net.
    const std::vector<Durum> durumlar = {
        {"genel form", 1, 0, false, {S::ad, S::ogrenciNumara, S::sinif, S::puan, S::net}},
        {"deneme turu yok", 2, 0, false, {S::ad, S::ogrenciNumara, S::sinif, S::puan, S::net}},
        {"ulusal deneme puansiz", 2, 2, false, {S::ad, S::ogrenciNumara, S::sinif, S::net}},
        {"detayli", 1, 0, true, {S::ad, S::ogrenciNumara, S::sinif, S::puan, S::dogru, S::yanlis, S::bos, S::net}},
    };
    auto k = kagitPanelTestKagit(QStringLiteral("12"), QStringLiteral("Ali"), 84.456);
    for (const auto& d : durumlar) {
        OptikFormEntity form;
        form.f = d.formTur;
        form.g = d.denemeTur;
        const auto r = KagitPanelController::kartSatirlari(*k, form, d.detay);
        std::vector<KagitKartSatir> satirlar;
        for (const auto& s : r)
            satirlar.push_back(s.satir);
        EXPECT_EQ(satirlar, d.satirlar) << d.ad;
        if (d.formTur == 1 && !d.detay) {
            // Row 3 is the score: 84.456 is rounded to two decimals before it is turned into text.
            EXPECT_EQ(r[3].deger, SayiExtension::toStringDil(84.46));
        }
    }
}

TEST_F(KagitPanelTest, KagitlarSayfasi)
{
    // A reference to the service's own list, so assigning to it below changes what the next list
    // controller finds.
    auto& liste = kamera->kagitServis()->kagitlar;
    EXPECT_EQ(KagitlarModalController::baslik(QStringLiteral("Kağıtlar"), liste.size()), QStringLiteral("Kağıtlar (0)"));
    {
        KagitlarModalController bos(kamera.get());
        EXPECT_TRUE(bos.kagitlar().empty());
    }
    liste = {kagitPanelTestKagit(QStringLiteral("30"), QStringLiteral("C"), 84),
             kagitPanelTestKagit(QStringLiteral("x"), QStringLiteral("A"), 7.25),
             kagitPanelTestKagit(QStringLiteral("5"), QStringLiteral("B"), 0)};
    KagitlarModalController m(kamera.get());
    ASSERT_EQ(m.kagitlar().size(), 3u);
    EXPECT_EQ(m.kagitlar()[0]->d, QStringLiteral("A"));  // no number counts as 0
    // Sorting is by number: as text, "30" would come before "5".
    EXPECT_EQ(m.kagitlar()[1]->d, QStringLiteral("B"));
    EXPECT_EQ(m.kagitlar()[2]->d, QStringLiteral("C"));
    EXPECT_EQ(KagitlarModalController::satirMetni(*m.kagitlar()[2]), QStringLiteral("30 C"));
    EXPECT_EQ(KagitlarModalController::puanMetni(*m.kagitlar()[2]), QStringLiteral("84.0"));
    // 7.25 lies exactly halfway and is rounded up to 7.3; rounding half to even would give 7.2.
    EXPECT_EQ(KagitlarModalController::puanMetni(*m.kagitlar()[0]), QStringLiteral("7.3"));

    QCoro::waitFor(m.sec(m.kagitlar()[1]));
    ASSERT_EQ(duzenlenenler.size(), 1u);
    EXPECT_EQ(duzenlenenler[0]->d, QStringLiteral("B"));
    // Choosing a paper pauses reading while the editor is open, and the flag is cleared once it
    // returns.
    EXPECT_TRUE(duzenlemedeMesgul);
    EXPECT_FALSE(kamera->mesgul());
}

}
