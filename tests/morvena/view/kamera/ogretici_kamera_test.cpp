/*
 * Checks when the camera screen shows its one-time hints: the guided tour, the mark for spoken
 * feedback, and the general tips asked through dialogs. Each simulated screen is a new object, so
 * what carries over from one screen to the next is the stored settings. The first fixture compares
 * what goster() puts up with those records; the second queues dialog answers, runs the tips step
 * for several frames and counts the requests.
 */
#include "morvena/view/kamera/ogretici_kamera.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/tercih_deposu.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kamera/kamera_controller.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class OgreticiKameraTest : public ::testing::Test {
public:
    // One camera screen's tour run; true when an overlay came up.
    bool ekranAc(std::vector<OgreticiHedef>* hedefler = nullptr)
    {
        OgreticiKamera o;
        o.baglam = &pencere;
        QCoro::waitFor(o.goster());
        // The targets are copied out here because the tour object ends with this call.
        if (hedefler)
            *hedefler = o.hedefler;
        return o.calisan() != nullptr;
    }
    bool turKayitli() { return QCoro::waitFor(OgreticiBase::getGosterildi(QStringLiteral("ogretici_kagit_kamera"))); }

    TestAyarOrtami ayarlar;
    QWidget pencere;
};

TEST_F(OgreticiKameraTest, YeniKurulumdaTurBirKezSeslendirmeHic)
{
    std::vector<OgreticiHedef> hedefler;
    EXPECT_TRUE(ekranAc(&hedefler));
    ASSERT_EQ(hedefler.size(), 4u);
    EXPECT_EQ(hedefler[0].kimlik, QStringLiteral("keyYardim"));
    EXPECT_EQ(hedefler[1].kimlik, QStringLiteral("optikForm"));
    EXPECT_EQ(hedefler[2].kimlik, QStringLiteral("ayarlar"));
    EXPECT_EQ(hedefler[3].kimlik, QStringLiteral("mesajlar"));
    EXPECT_FALSE(hedefler[3].altta);
    EXPECT_TRUE(turKayitli());
    // A tour run also marks the spoken-feedback hint as shown, which is why the second screen
    // below brings up nothing at all.
    EXPECT_TRUE(OgreticiKamera::isSeslendirmeIsaretiGosterildi());
    EXPECT_FALSE(ekranAc());
}

TEST_F(OgreticiKameraTest, KayitliTurdaSeslendirmeIsaretiBirKez)
{
    // The tour's record is written by hand, giving a user who has seen the tour but not the newer
    // mark.
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_kagit_kamera"));
    ASSERT_TRUE(turKayitli());
    ASSERT_FALSE(OgreticiKamera::isSeslendirmeIsaretiGosterildi());
    std::vector<OgreticiHedef> hedefler;
    EXPECT_TRUE(ekranAc(&hedefler));
    EXPECT_TRUE(hedefler.empty());  // not the tour
    EXPECT_TRUE(OgreticiKamera::isSeslendirmeIsaretiGosterildi());
    EXPECT_FALSE(ekranAc());
}

TEST_F(OgreticiKameraTest, BaglamsizHicbirSeyGosterilmezVeKaydedilmez)
{
    // With baglam left unset nothing comes up, and neither record may be written, or the hint
    // would be lost for the next screen.
    OgreticiKamera o;
    QCoro::waitFor(o.goster());
    EXPECT_EQ(o.calisan(), nullptr);
    EXPECT_FALSE(turKayitli());
    EXPECT_FALSE(OgreticiKamera::isSeslendirmeIsaretiGosterildi());
}

TEST_F(OgreticiKameraTest, TekIsaretler)
{
    OgreticiKamera o;
    const auto duz = o.getKamerayiDuzTutun();
    const auto hatali = o.getHataliOptik();
    const auto ses = o.getSesliGeribildirim();
    ASSERT_EQ(duz.size(), 1u);
    ASSERT_EQ(hatali.size(), 1u);
    ASSERT_EQ(ses.size(), 1u);
    EXPECT_EQ(duz[0].kimlik, QStringLiteral("keyYardim"));
    EXPECT_TRUE(duz[0].satirlar[1].metin.contains(QStringLiteral("\n\n\n\n")));
    EXPECT_EQ(hatali[0].kimlik, QStringLiteral("optikForm"));
    EXPECT_EQ(ses[0].kimlik, QStringLiteral("ayarlar"));
}

class KameraGenelUyariTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The hooks are reached through the class and outlive a test, so they go back to their
        // defaults first.
        kamera::KameraController::baglantilar() = {};
        ekran.bosEkranAc();
    }
    // One camera screen: the tips step runs before each of `kareler` frames.
    size_t ekran_(int kareler)
    {
        // The dialog keeps its requests across screens, so only the growth during this screen is
        // returned.
        const size_t once = ekran.dialog->istekler().size();
        kamera::KameraController c;
        for (int i = 0; i < kareler; ++i)
            QCoro::waitFor(c.genelUyarilariGoster());
        return ekran.dialog->istekler().size() - once;
    }

    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
};

TEST_F(KameraGenelUyariTest, ReddedilinceSonrakiEkrandaTekrar)
{
    struct Durum {
        const char* ad;
        std::function<void(SenaryoDialogSunucu&)> cevap;
        size_t istek;  // dialogs asked on the screen, extra confirmations included
    };
    // The last case accepts the offer and one confirmation, then refuses the next: three dialogs,
    // and still nothing is recorded.
    const std::vector<Durum> durumlar = {
        {"olumsuz", [](SenaryoDialogSunucu& d) { d.olumsuzBas(); d.reddet(); }, 1},
        {"kapatildi", [](SenaryoDialogSunucu& d) { d.reddet(); }, 1},
        {"ek onayda hayir", [](SenaryoDialogSunucu& d) { d.kabulEt(); d.kabulEt(); d.reddet(); }, 3},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        d.cevap(*ekran.dialog);
        EXPECT_EQ(ekran_(3), d.istek);  // offered once on this screen
        EXPECT_FALSE(kagit::Ayar().isIsikAltindaOkutmaUyarisiGosterildi());
        // A new dialog starts with no requests and no leftover answers, so the cases stay
        // independent.
        ekran.yeniDialog();
    }
    ekran.dialog->reddet();
    EXPECT_EQ(ekran_(1), 1u);
}

TEST_F(KameraGenelUyariTest, UcEkOnaylaBirDahaGosterilmez)
{
    // Four acceptances are one for the offer and three for the extra confirmations. The second
    // frame of that screen adds no request, and the next screen asks nothing because the flag is
    // stored.
    for (int i = 0; i < 4; ++i)
        ekran.dialog->kabulEt();
    const size_t ilk = ekran_(2);
    EXPECT_EQ(ilk, 4u);
    EXPECT_TRUE(kagit::Ayar().isIsikAltindaOkutmaUyarisiGosterildi());
    EXPECT_EQ(ekran_(2), 0u);
}

}
