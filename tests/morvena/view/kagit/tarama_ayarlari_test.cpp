/*
 * Drives the scan settings screen through its controller with recorded dialogs, and checks what
 * each row stores and which flags the opener gets back. A test calls ac(), which starts the
 * opening task and waits for the rows, changes rows through satir() and sec(), and ends with
 * kapat(), which closes the screen and awaits that same task for the flags. Stored values are read
 * through a new kagit::Ayar, apart from the screen. Which notices were shown is remembered across
 * screens, so the fixture resets that record around each test.
 */
#include "kagit_dil.h"
#include "morvena/view/kagit/tarama/tarama_ayarlari_controller.h"
#include "morvena/view/kagit/tarama/tarama_ayarlari_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using kagit::TaramaAyarlariController;
using kagit::TaramaAyarlariEkran;
using kagit::TaramaAyariDegisim;

// Holds the opening task between ac() and kapat(), so a test can work on the screen while its
// opener still waits. There is room for one task, so each screen is closed before the next ac().
class TaramaAyarlariTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The record of shown notices outlives a screen, so without this a notice shown by an
        // earlier test would be missing here.
        TaramaAyarlariController::bildirimleriSifirla();
        kagitTurkceYukle();
        // The blank screen lies below the tested one, so once the settings close the depth is 1,
        // as the missing argument test expects.
        ekran.bosEkranAc();
        TaramaAyarlariEkran::kaydet();
        kanal = TestKanalTasiyici::kur();
        kanal->adresAcmayiKabulEt();
        ServisAyar::setSiteHost(QStringLiteral("site.test"));
    }
    void TearDown() override
    {
        ServisAyar::setSiteHost({});
        TaramaAyarlariController::bildirimleriSifirla();
    }

    // Opens the screen as the working set does and waits until its rows are built.
    TaramaAyarlariEkran* ac()
    {
        // The task lives in the member because it finishes only once the screen closes, long after
        // ac() has returned.
        gorev.emplace(TaramaAyarlariController::ayarlarEkrani(kagit::Ayar()));
        auto* e = qobject_cast<TaramaAyarlariEkran*>(ekran.nav.mevcut());
        EXPECT_TRUE(e);
        if (!e)
            return nullptr;
        EXPECT_TRUE(kosulGerceklesene([e] { return e->findChild<QWidget*>(QStringLiteral("doluKabul")) != nullptr; }, 30000));
        return e;
    }
    // Closes through the controller, then waits for the opener's result. gorev must hold a task,
    // so ac() comes first.
    TaramaAyariDegisim kapat(TaramaAyarlariEkran* e)
    {
        e->c()->onKapat();
        return QCoro::waitFor(*gorev);
    }
    template <class W>
    W* satir(TaramaAyarlariEkran* e, const char* ad)
    {
        // Object name and widget class must both match. EXPECT_TRUE records a miss but does not
        // stop the test, and the null pointer is returned.
        W* w = e->findChild<W*>(QLatin1String(ad));
        EXPECT_TRUE(w) << ad;
        return w;
    }
    // Compares only the start of the message, and counts over all requests of the current dialog
    // recorder, earlier screens of the test included.
    int mesajSayisi(const QString& mesaj) const
    {
        int n = 0;
        for (const DialogIstek& i : ekran.dialog->istekler())
            n += i.mesaj.startsWith(mesaj) ? 1 : 0;
        return n;
    }
    // Picks the choice at `konum` in a radio row.
    void sec(RadioListAyarWidget* w, int konum)
    {
        // The list dialog opens inside degistir(), and waitFor() returns only when the change is
        // done, so the answer has to be queued beforehand.
        ekran.dialog->kabulEt({}, {konum});
        QCoro::waitFor(w->degistir());
    }

    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::optional<QCoro::Task<TaramaAyariDegisim>> gorev;
};

TEST_F(TaramaAyarlariTest, ClosingUnchangedReportsNothing)
{
    TaramaAyarlariEkran* e = ac();
    ASSERT_TRUE(e);
    for (const char* ad : {"kaydetmeAyarlari", "bilgilendirmeAyarlari", "kameraAyarlari"})
        EXPECT_TRUE(e->findChild<QWidget*>(QLatin1String(ad))) << ad;
    const TaramaAyariDegisim d = kapat(e);
    EXPECT_FALSE(d.isKameraDegisti);
    EXPECT_FALSE(d.isOkuyucuDegisti);
    EXPECT_FALSE(d.isGorunumDegisti);
}

TEST_F(TaramaAyarlariTest, EachChangeSetsItsFlag)
{
    struct Durum {
        const char* ad;
        std::function<void(TaramaAyarlariTest&, TaramaAyarlariEkran*)> degistir;
        bool kamera, okuyucu, gorunum;
        std::function<bool()> kayitli;
    };
    const Durum durumlar[] = {
        {"exam name position", [](auto& t, auto* e) { t.sec(t.template satir<RadioListAyarWidget>(e, "sinavBilgi"), 1); },
         false, false, true, [] { return kagit::Ayar().sinavBilgiType() == 1; }},
        {"papers button", [](auto& t, auto* e) { t.sec(t.template satir<RadioListAyarWidget>(e, "kagitlarDugmesi"), 1); },
         false, false, true, [] { return kagit::Ayar().kagitlarDugmesi() == 1; }},
        {"focus check", [](auto& t, auto* e) { t.sec(t.template satir<RadioListAyarWidget>(e, "goruntuOdaklama"), 4); },
         false, true, false, [] { return kagit::Ayar().goruntuOdaklamaType() == 4; }},
        {"fill threshold stores the percentage",
         [](auto& t, auto* e) {
             // Position 3 is stored as 50, and NoticesShowOncePerRun picks position 4 and reads
             // 40, so the setting holds the percentage and not the position.
             t.sec(t.template satir<RadioListAyarWidget>(e, "doluKabul"), 3);
             // its notice
         },
         false, true, false, [] { return kagit::Ayar().doluKabulEdilmeSiniri() == 50; }},
        {"camera resolution", [](auto& t, auto* e) { t.sec(t.template satir<RadioListAyarWidget>(e, "kameraCozunurluk"), 3); },
         true, false, false, [] { return kagit::Ayar().kameraCozunurlukType() == 3; }},
        {"glare detection off", [](auto& t, auto* e) { QCoro::waitFor(t.template satir<SwitchAyarWidget>(e, "parlamaTespitEt")->degistir(false)); },
         false, true, false, [] { return !kagit::Ayar().isParlamaTespitEt(); }},
        {"duplicate rule stores 2 for the second choice",
         [](auto& t, auto* e) { t.sec(t.template satir<RadioListAyarWidget>(e, "ciftKayit"), 1); }, false, false, false,
         [] { return kagit::Ayar().ciftKayitType() == 2; }},
        {"matching switch", [](auto& t, auto* e) { QCoro::waitFor(t.template satir<SwitchAyarWidget>(e, "otomatikEslestir")->degistir(false)); },
         false, false, false, [] { return !kagit::Ayar().isKagidiOgrencilerIleEslestir(); }},
    };
    // Values stored by earlier cases stay in place, but each round must report its own change
    // alone: the camera case expects isOkuyucuDegisti false although the focus case stored 4
    // before it.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TaramaAyarlariEkran* e = ac();
        ASSERT_TRUE(e);
        d.degistir(*this, e);
        const TaramaAyariDegisim r = kapat(e);
        EXPECT_EQ(r.isKameraDegisti, d.kamera);
        EXPECT_EQ(r.isOkuyucuDegisti, d.okuyucu);
        EXPECT_EQ(r.isGorunumDegisti, d.gorunum);
        EXPECT_TRUE(d.kayitli());
    }
}

TEST_F(TaramaAyarlariTest, NoticesShowOncePerRun)
{
    const QString cozunurluk = Dil::inst().kameraCozunurlukOkumadaEtkiliDegil();
    TaramaAyarlariEkran* e = ac();
    ASSERT_TRUE(e);
    // The notice's link opens the help page on the product's site.
    ekran.dialog->kabulEt({}, {3});
    // The answer queued above picks position 3 in the list; this one answers the notice that
    // follows. It builds the notice's detail widget and activates its link, which may be that
    // widget itself or a child of it, then accepts.
    ekran.dialog->cevapUret([](const DialogIstek& i) {
        QWidget ebeveyn;
        if (i.detay) {
            QWidget* w = i.detay(&ebeveyn);
            auto* link = w->objectName() == QStringLiteral("webLink") ? qobject_cast<QLabel*>(w)
                                                                      : w->findChild<QLabel*>(QStringLiteral("webLink"));
            if (link)
                emit link->linkActivated(QStringLiteral("#"));
        }
        DialogCevap c;
        c.kabul = true;
        return c;
    });
    QCoro::waitFor(satir<RadioListAyarWidget>(e, "kameraCozunurluk")->degistir());
    // Only a list answer is queued here: the notice was already shown for position 3, so picking 4
    // stores without asking and the count stays 1.
    sec(satir<RadioListAyarWidget>(e, "kameraCozunurluk"), 4);
    EXPECT_EQ(mesajSayisi(cozunurluk), 1);
    EXPECT_EQ(kagit::Ayar().kameraCozunurlukType(), 4);
    ASSERT_TRUE(kosulGerceklesene([&] { return !kanal->acilanAdresler().empty(); }, 30000));
    EXPECT_EQ(kanal->acilanAdresler().front(),
              "https://site.test/yardim/kamera-ile-okutma/kagit-okutma-isleminde-dogrular-ve-yanlislar/index.php");

    // Glare: turning it on never asks; off asks once, even when the notice is dismissed.
    auto* parlama = satir<SwitchAyarWidget>(e, "parlamaTespitEt");
    // Off, on, off: a count of 1 afterwards shows that turning the switch back on does not make
    // the next off ask again.
    QCoro::waitFor(parlama->degistir(false));
    QCoro::waitFor(parlama->degistir(true));
    QCoro::waitFor(parlama->degistir(false));
    EXPECT_EQ(mesajSayisi(Dil::inst().parlamaAciklama()), 1);
    EXPECT_FALSE(kagit::Ayar().isParlamaTespitEt()) << "stored after the dismissed notice";

    sec(satir<RadioListAyarWidget>(e, "doluKabul"), 0);
    sec(satir<RadioListAyarWidget>(e, "doluKabul"), 4);
    EXPECT_EQ(mesajSayisi(Dil::inst().doluKabulEdilmeSiniriUyari()), 1);
    EXPECT_EQ(kagit::Ayar().doluKabulEdilmeSiniri(), 40);
    kapat(e);

    // Opening again in the same run: no notice; after a restart: the notice again.
    e = ac();
    ASSERT_TRUE(e);
    sec(satir<RadioListAyarWidget>(e, "kameraCozunurluk"), 1);
    EXPECT_EQ(mesajSayisi(cozunurluk), 1);
    TaramaAyarlariController::bildirimleriSifirla();
    // The reset takes effect on the screen that is already open, so the record is looked up at the
    // change and not once at opening.
    sec(satir<RadioListAyarWidget>(e, "kameraCozunurluk"), 2);
    EXPECT_EQ(mesajSayisi(cozunurluk), 2);
    kapat(e);
}

TEST_F(TaramaAyarlariTest, GuidanceNeedsTenMoreConfirmations)
{
    TaramaAyarlariEkran* e = ac();
    ASSERT_TRUE(e);
    auto* yon = satir<SwitchAyarWidget>(e, "yonlendirmeUyarilari");
    ASSERT_TRUE(yon->deger());
    ekran.dialog->kabulEt();
    ekran.dialog->kabulEt();
    // Refusing the third dialog drops the whole change; the two accepted before it store nothing.
    ekran.dialog->reddet();
    QCoro::waitFor(yon->degistir(false));
    EXPECT_TRUE(yon->deger()) << "cancel keeps it on";
    EXPECT_TRUE(kagit::Ayar().isYonlendirmeUyarilariniGoster());
    const DialogIstek& ilk = ekran.dialog->istekler().front();
    EXPECT_EQ(ilk.mesaj, DilGenel::inst().buAyariDegistimenizOnerilmez() + "\n\n" +
                             DilGenel::inst().devamEtmekIstediginizdenEminMisiniz());
    EXPECT_EQ(ilk.onayMetni, DilGenel::inst().devamEt());

    ekran.yeniDialog();
    // One first warning plus ten confirmations makes 11 answers, and the exact request count shows
    // that no further dialog follows.
    for (int i = 0; i < 11; ++i)
        ekran.dialog->kabulEt();
    QCoro::waitFor(yon->degistir(false));
    EXPECT_EQ(ekran.dialog->istekler().size(), 11u);
    EXPECT_FALSE(yon->deger());
    EXPECT_FALSE(kagit::Ayar().isYonlendirmeUyarilariniGoster());
    QCoro::waitFor(yon->degistir(true));
    EXPECT_EQ(ekran.dialog->istekler().size(), 11u) << "on is immediate";
    EXPECT_TRUE(kagit::Ayar().isYonlendirmeUyarilariniGoster());
    kapat(e);
}

TEST_F(TaramaAyarlariTest, SliderAndInvertedSwitches)
{
    kagit::Ayar().kitapcikTuruBosUyari(1);
    TaramaAyarlariEkran* e = ac();
    ASSERT_TRUE(e);
    // Steps count from 0 and seconds from 1, so step 6 stores 7.
    satir<AdetWidget>(e, "beklemeSuresi")->adimaGit(6);
    EXPECT_EQ(kagit::Ayar().kagitEkrandaKalmaSaniye(), 7);
    auto* kitapcik = satir<SwitchAyarWidget>(e, "kitapcikKontrol");
    EXPECT_FALSE(kitapcik->deger()) << "id 32 at 1 shows off";
    // Both switches are inverted against their settings: turning this one on takes the stored 1 to
    // 0, and turning eslemeKontrol off writes 1.
    QCoro::waitFor(kitapcik->degistir(true));
    EXPECT_EQ(kagit::Ayar().kitapcikTuruBosUyari(), 0);
    auto* esleme = satir<SwitchAyarWidget>(e, "eslemeKontrol");
    EXPECT_TRUE(esleme->deger());
    QCoro::waitFor(esleme->degistir(false));
    EXPECT_EQ(kagit::Ayar().otomatikEslemeDevredisiUyari(), 1);
    const TaramaAyariDegisim d = kapat(e);
    EXPECT_FALSE(d.isKameraDegisti || d.isOkuyucuDegisti || d.isGorunumDegisti);
}

TEST_F(TaramaAyarlariTest, WithoutItsArgumentTheScreenCloses)
{
    QStringList kayitlar;
    ServisBildirim::setHedef([&](ServisBildirim::Tur, const QString& m, const QString&) { kayitlar << m; });
    // The route is pushed without its argument. The wait ends because the screen closes itself,
    // with an empty result and the blank screen left alone at depth 1.
    auto t = ekran.nav.pushBekle(QLatin1String(TaramaAyarlariController::rota));
    const std::any sonuc = QCoro::waitFor(t);
    EXPECT_FALSE(sonuc.has_value());
    EXPECT_TRUE(kayitlar.contains(QString::fromUtf8(TaramaAyarlariController::argumanHatasi)));
    EXPECT_EQ(ekran.nav.derinlik(), 1);
}

TEST_F(TaramaAyarlariTest, LeftByBackTheOpenerGetsNoFlags)
{
    TaramaAyarlariEkran* e = ac();
    ASSERT_TRUE(e);
    sec(satir<RadioListAyarWidget>(e, "sinavBilgi"), 0);
    // pop() goes past onKapat(), so no flags are handed over. The task must still finish, with its
    // flags unset, or the opener would wait forever.
    ekran.nav.pop();
    const TaramaAyariDegisim d = QCoro::waitFor(*gorev);
    EXPECT_FALSE(d.isGorunumDegisti);
    EXPECT_EQ(kagit::Ayar().sinavBilgiType(), 0) << "the change stays stored";
}

}  // namespace
