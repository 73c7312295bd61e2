#include "arayuz/view/yardim/kullanim/kullanim_controller.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "arayuz/view/yardim/kullanim/kullanim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/navigasyon.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QStackedWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using Liste = std::vector<std::shared_ptr<KullanimData>>;

// The order label comes from the id: id 2 gives "2)", which the row later joins with the name as
// "2) Export a form".
std::shared_ptr<KullanimData> adim(int64_t id, QString ad, QString video, int64_t ogretici)
{
    auto k = std::make_shared<KullanimData>();
    k->id = id;
    k->siraAd = QString::number(id) + ")";
    k->ad = std::move(ad);
    k->videoUrl = std::move(video);
    k->ogreticiId = ogretici;
    return k;
}

class KullanimEkranTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        kanal->adresAcmayiKabulEt();
        auto ogrenci = adim(1, "Add students", {}, 0);
        // This step has no video of its own but two alternatives, so choosing it asks twice, while
        // liste[2] asks once.
        ogrenci->altGruplar = {adim(0, "From Excel", "https://video.example/excel", 40),
                               adim(0, "By hand", "https://video.example/el", 42)};
        liste = {ogrenci, adim(2, "Export a form", "https://video.example/form", 8), adim(6, "Reports", {}, 59)};
        // The function reads the members when it is called, so a test can change the list or make
        // it fail after SetUp.
        GenelAyar::inst().kullanimListesiFonksiyonu = [this]() -> QCoro::Task<Liste> {
            if (listeHatasi)
                throw std::runtime_error("count failed");
            // The vector is copied, so removing an entry from the member leaves a list already
            // handed out as it was. The steps in it stay shared.
            const Liste l = liste;
            co_return l;
        };
        KullanimEkran::kaydet();
    }
    // Loads explicitly, so that the list is settled on return. The call also points ekran at the
    // new screen, so widgets must be looked up after it, not kept from an earlier one.
    KullanimController* ac()
    {
        auto* e = qobject_cast<KullanimEkran*>(ortam.nav.hepsiniDegistir(KullanimEkran::rota));
        ekran = e;
        auto t = e->kontrol()->yukle();
        QCoro::waitFor(t);
        return e->kontrol();
    }
    // Returns when the whole flow has ended. An answer queued after this call would come too late
    // for its dialogs.
    void sec(const std::shared_ptr<KullanimData>& a)
    {
        auto t = ekran->kontrol()->adimSecildi(a);
        QCoro::waitFor(t);
    }

    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    Liste liste;
    bool listeHatasi = false;
    KullanimEkran* ekran = nullptr;
    // Declared last, so it is built after the settings store and destroyed before it.
    EkranTestOrtami ortam;
};

TEST_F(KullanimEkranTest, WithoutADownloadedGuideTheApplicationStepsAreListed)
{
    KullanimController* c = ac();
    EXPECT_FALSE(c->isBusy());
    ASSERT_EQ(c->liste.size(), 3u);
    EXPECT_EQ(c->liste[1]->ad, "Export a form");
    EXPECT_TRUE(ekran->findChild<QPushButton*>("adim2"));
    EXPECT_FALSE(ekran->findChild<QPushButton*>("temelVideo"));
}

TEST_F(KullanimEkranTest, AFailingListShowsNoSteps)
{
    // The coroutine now throws. The error has to end inside the load, which must leave the
    // controller idle with an empty list, not stuck as busy.
    listeHatasi = true;
    KullanimController* c = ac();
    EXPECT_TRUE(c->liste.isEmpty());
    EXPECT_FALSE(c->isBusy());
}

TEST_F(KullanimEkranTest, TheBasicVideoCardShowsOnlyWithItsCallbackAndAnAddress)
{
    // A deployment that gives no basic video: the callback is there, the card is not.
    GenelAyar::inst().temelKullanimVideoFonksiyonu = [] { return std::optional<QString>(); };
    ac();
    EXPECT_FALSE(ekran->findChild<QPushButton*>("temelVideo"));

    GenelAyar::inst().temelKullanimVideoFonksiyonu = [] { return std::optional<QString>("https://video.example/temel"); };
    // The screen is put up again after the callback changed, so the card is looked up on a screen
    // loaded with the new address.
    KullanimController* c = ac();
    ASSERT_TRUE(ekran->findChild<QPushButton*>("temelVideo"));
    auto t = c->temelVideoyuAc();
    QCoro::waitFor(t);
    EXPECT_EQ(kanal->acilanAdresler(), std::vector<std::string>{"https://video.example/temel"});
}

TEST_F(KullanimEkranTest, AStepWithAlternativesAsksWhichThenTheMethodAndOpensItsVideo)
{
    ac();
    // The second argument holds the chosen positions: {1} takes the second alternative, and the
    // {0} queued next takes the first method.
    ortam.dialog->kabulEt({}, {1});  // "By hand"
    ortam.dialog->kabulEt({}, {0});  // watch the video
    sec(liste[0]);
    ASSERT_EQ(ortam.dialog->istekler().size(), 2u);
    EXPECT_EQ(ortam.dialog->istekler()[0].baslik, DilGenel::inst().alternatifler());
    EXPECT_EQ(ortam.dialog->istekler()[0].secenekler, (QStringList{"From Excel", "By hand"}));
    // Both methods always, whether or not the tutorial is stored.
    EXPECT_EQ(ortam.dialog->istekler()[1].baslik, DilGenel::inst().yontemSecin());
    EXPECT_EQ(ortam.dialog->istekler()[1].secenekler,
              (QStringList{DilGenel::inst().videosunuIzle(), DilGenel::inst().resimliOgreticiIle()}));
    EXPECT_EQ(ortam.dialog->istekler()[1].secenekAltMetinleri, (QStringList{QString(), QString()}));
    EXPECT_EQ(kanal->acilanAdresler(), std::vector<std::string>{"https://video.example/el"});
}

TEST_F(KullanimEkranTest, AVideoTheDeploymentDoesNotGiveSaysSoAndATutorialThatIsNotStoredOpensNothing)
{
    ac();
    ortam.dialog->kabulEt({}, {0});
    sec(liste[2]);  // no video address
    ASSERT_EQ(ortam.dialog->istekler().size(), 1u);
    // The subtexts run parallel to the options: position 0, the video, carries the notice and
    // position 1, the tutorial, stays blank.
    EXPECT_EQ(ortam.dialog->istekler()[0].secenekAltMetinleri,
              (QStringList{DilGenel::inst().buKurulumdaKullanilamiyor(), QString()}));
    EXPECT_TRUE(kanal->acilanAdresler().empty());
    EXPECT_TRUE(ortam.metinler().join('\n').contains(DilGenel::inst().buKurulumdaKullanilamiyor()));

    // The first choice already left a notice, so the count is taken here and the tutorial choice
    // must not raise it.
    const qsizetype once = ortam.metinler().size();
    ortam.dialog->kabulEt({}, {1});
    sec(liste[2]);  // tutorial 59 is not stored
    EXPECT_EQ(ortam.dialog->istekler().size(), 2u);
    EXPECT_EQ(ortam.metinler().size(), once);
    EXPECT_EQ(ortam.nav.mevcut(), ekran);
}

TEST_F(KullanimEkranTest, CancellingEitherChoiceDoesNothing)
{
    struct Durum {
        const char* ad;
        bool alternatifSecilir;
        size_t dialoglar;
    };
    for (const Durum& d : {Durum{"the alternative", false, 1u}, Durum{"the method", true, 2u}}) {
        SCOPED_TRACE(d.ad);
        ac();
        if (d.alternatifSecilir)
            ortam.dialog->kabulEt({}, {0});
        ortam.dialog->reddet();
        // The requests pile up over both rounds, so the difference is compared: refusing the
        // alternatives gives 1, accepting one and refusing the method gives 2.
        const size_t once = ortam.dialog->istekler().size();
        sec(liste[0]);
        EXPECT_EQ(ortam.dialog->istekler().size() - once, d.dialoglar);
        EXPECT_TRUE(kanal->acilanAdresler().empty());
        EXPECT_TRUE(ortam.metinler().isEmpty());
    }
}

TEST_F(KullanimEkranTest, AStateTextOfFourteenCharactersShowsAndALongerOneGivesItsIcon)
{
    struct Durum {
        QString yazi;
        bool metinGorunur;
    };
    liste[1]->durum = GerceklesmeDurumType::yapildi;
    liste[2]->durum = GerceklesmeDurumType::bilinmiyor;
    // The limit lies between 14 and 15 characters: 14 give a text and no picture, 15 leave the
    // text empty and set a picture.
    for (const Durum& d : {Durum{QString(14, u'd'), true}, Durum{QString(15, u'd'), false}}) {
        SCOPED_TRACE(d.yazi.size());
        DilGenel::inst().setDilFromJson(nlohmann::ordered_json{{"yapildi", d.yazi.toStdString()}});
        ac();
        auto* satir = ekran->findChild<QPushButton*>("adim2");
        ASSERT_TRUE(satir);
        auto* durum = satir->findChild<QLabel*>("durum");
        ASSERT_TRUE(durum);
        EXPECT_EQ(durum->text(), d.metinGorunur ? d.yazi : QString());
        EXPECT_EQ(durum->pixmap().isNull(), d.metinGorunur);
        // The hint, and the order label with the name; a step of unknown state shows none.
        EXPECT_TRUE(satir->findChild<QLabel*>("ipucu"));
        EXPECT_FALSE(ekran->findChild<QPushButton*>("adim6")->findChild<QLabel*>("durum"));
        EXPECT_EQ(satir->accessibleName(), "2) Export a form");
    }
}

TEST_F(KullanimEkranTest, ShownAgainTheListIsAskedAnew)
{
    // Qt sends a show event only when a widget really becomes visible, so the container must be on
    // screen before the hide and show below.
    ortam.kap.show();
    KullanimController* c = ac();
    ASSERT_EQ(c->liste.size(), 3u);
    liste.pop_back();
    ekran->hide();
    ekran->show();
    // Nobody holds the task of this reload, so the test waits for its result: three steps before,
    // two after the removal.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->liste.size() == 2u; }, 30000));
}

}
