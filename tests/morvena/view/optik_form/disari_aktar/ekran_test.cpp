/*
 * Drives the settings, print-students and preview controllers of the form export and checks what
 * they store, show and hand on. The controller fixtures call the coroutines directly through
 * bekle, with dialog answers queued in ortam before the action that asks for them, and then read
 * back the recorded requests, warnings and files. The window fixture shows the real screens in a
 * top-level window and works them with key presses, so it polls for results instead of awaiting
 * them. Choices made in one screen are read back through the shared ayar(), which is why tests set
 * the values they depend on first.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/optik_form/disari_aktar/ayar_ekran.h"
#include "morvena/view/optik_form/disari_aktar/disari_aktar_rotalari.h"
#include "morvena/view/optik_form/disari_aktar/form_ayar_widgetlari.h"
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_ekran.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_ekran.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include "disari_aktar_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/yerel_cups.h"
#include "runner/eklenti_kanali.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPrintDialog>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace optik_form;

// Looks only at the list's own entries, not at their children, and returns the first whose dynamic
// type is W or derives from it. Null means no such row, which several tests assert on purpose.
template <class W>
W* bul(const QList<QWidget*>& l)
{
    for (QWidget* w : l)
        if (auto* x = dynamic_cast<W*>(w))
            return x;
    return nullptr;
}

// The rows handed out by a controller are deleted here by the test that asked for them. Clearing
// the list as well lets the same variable take the next set without keeping dangling pointers; any
// row pointer taken with bul is dead afterwards.
void sil(QList<QWidget*>& l)
{
    qDeleteAll(l);
    l.clear();
}

// Registers the real routes, so a push of AyarController::rota builds a real AyarEkran, unlike the
// fixtures below that put a self-closing screen on that route.
class AyarEkranTest : public DisariAktarTest {
protected:
    void SetUp() override
    {
        DisariAktarTest::SetUp();
        DisariAktarRotalari::kaydet();
    }
    // Queues n acceptances in advance. A chain of confirmations runs inside a single bekle, so
    // there is no moment between two dialogs at which a test could answer.
    void kabulEt(int n)
    {
        for (int i = 0; i < n; ++i)
            ortam.dialog->kabulEt();
    }
};

TEST_F(AyarEkranTest, ConfirmNeedsSomeKindOfFileOnlyWithTheFileSection)
{
    struct Satir {
        bool dosya, pdf, png, tekil, zip, sonuc;
    };
    // The first row has no file section and passes with nothing picked. With the section, ZIP
    // alone is refused, because it is only a wrapping, while a PDF, an image or a single image is
    // each enough by itself.
    const Satir tablo[] = {{false, false, false, false, false, true}, {true, false, false, true, false, true},
                           {true, false, false, false, true, false}, {true, true, false, false, false, true},
                           {true, false, true, false, false, true}};
    for (const Satir& s : tablo) {
        AyarController c;
        c.baslat(AyarControllerArgument{std::nullopt, s.dosya});
        bekle(c.yuklendi());
        c.ayar.setIsPdf(s.pdf);
        c.ayar.setIsResim(s.png);
        c.ayar.setIsTekilResim(s.tekil);
        c.ayar.setIsZip(s.zip);
        EXPECT_EQ(c.isDosyaSecildi(), s.sonuc) << s.dosya << s.pdf << s.png << s.tekil << s.zip;
        // Single images count although their switch shows only with the student rows.
        QList<QWidget*> satirlar = c.dosyaSatirlari();
        EXPECT_EQ(satirlar.size(), s.dosya ? 3 : 0);
        sil(satirlar);
    }

    // Through the navigator: ZIP alone warns and stays; with PDF the screen closes with true.
    ayar().setIsPdf(false);
    ayar().setIsResim(false);
    ayar().setIsTekilResim(false);
    ayar().setIsZip(true);
    // The task finishes only when the pushed screen closes, so it is kept in t while the test
    // works the screen and is awaited at the end for the result.
    auto t = ortam.nav.pushBekle(AyarController::rota, AyarControllerArgument{true, true});
    auto* e = qobject_cast<AyarEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    bekle(e->c()->yuklendi());
    bekle(e->c()->onKapat());
    // onKapat has run to its end here, yet the screen is still the current one: a refusal must not
    // pop it.
    EXPECT_EQ(ortam.nav.mevcut(), e);
    EXPECT_EQ(metinler(EkranTestOrtami::Tur::uyari).value(0), DilGenel::inst().itemSecmediniz(DilGenel::inst().dosya()));
    e->c()->ayar.setIsPdf(true);
    bekle(e->c()->onKapat());
    const std::any sonuc = bekle(std::move(t));
    // The pointer form of any_cast gives null for an empty or differently typed result, where the
    // value form on the next line would throw.
    ASSERT_TRUE(std::any_cast<bool>(&sonuc));
    EXPECT_TRUE(std::any_cast<bool>(sonuc));
}

TEST_F(AyarEkranTest, TenExtraConfirmationsGuardOnlyTheReadingSafeValues)
{
    struct Satir {
        // Held as a function because each call starts a fresh task: a guarded row is run twice,
        // once accepted throughout and once declined.
        std::function<QCoro::Task<bool>()> kontrol;
        int dialog;
    };
    // The zebra rows of the table need this value; with 0 they take the other path, tested at the
    // end.
    ayar().setOkumaPerformansi(1);
    // A guarded value costs 11 dialogs, one question and ten more; an unguarded one costs none.
    // For the unguarded rows the 11 queued answers are simply left over, and yeniDialog discards
    // them before the next case.
    const Satir tablo[] = {{[] { return KoyulukWidget::kontrol(1); }, 11},
                           {[] { return KoyulukWidget::kontrol(2); }, 0},
                           {[] { return OkumaPerformansiWidget::kontrol(0); }, 11},
                           {[] { return OkumaPerformansiWidget::kontrol(1); }, 0},
                           {[] { return ZebraDeseniWidget::kontrol(1); }, 11},
                           {[] { return ZebraDeseniWidget::kontrol(0); }, 0}};
    for (size_t i = 0; i < std::size(tablo); ++i) {
        ortam.yeniDialog();
        kabulEt(11);
        EXPECT_TRUE(bekle(tablo[i].kontrol())) << i;
        // The return value alone would not show how many questions were asked, so the count of
        // requests is compared exactly.
        EXPECT_EQ(ortam.dialog->istekler().size(), static_cast<size_t>(tablo[i].dialog)) << i;
        // One decline on the way stops it.
        if (tablo[i].dialog) {
            ortam.yeniDialog();
            // Five acceptances and then a refusal: the sixth of the eleven dialogs is declined,
            // and the whole check must come out false.
            kabulEt(5);
            ortam.dialog->reddet();
            EXPECT_FALSE(bekle(tablo[i].kontrol())) << i;
        }
    }
    // Under high reading performance the zebra row only tells, once, and then opens its list.
    ayar().setOkumaPerformansi(0);
    // No answer is queued this time. The same call that needed eleven acceptances above now
    // returns true after one message.
    ortam.yeniDialog();
    EXPECT_TRUE(bekle(ZebraDeseniWidget::kontrol(1)));
    ASSERT_EQ(ortam.dialog->istekler().size(), 1u);
    EXPECT_EQ(ortam.dialog->istekler()[0].mesaj, Dil::inst().okumaPerformansiYuksekAyariDevreDisiBirakir());
}

TEST_F(AyarEkranTest, CombiningOffShowsPositionAndPlacementAndTheSliderHoldsOneToEight)
{
    AyarController c;
    c.baslat(AyarControllerArgument{true, true});
    bekle(c.yuklendi());
    QList<QWidget*> l = c.birlestirmeSatirlari();
    EXPECT_FALSE(bul<FormKonumWidget>(l));
    // The counter is read before the switch is turned, since its rise is the sign that the rows
    // are out of date. The list in hand does not change by itself; it has to be asked for again.
    const int once = c.ayarlar();
    auto* birlestir = bul<SwitchAyarWidget>(l);
    ASSERT_TRUE(birlestir);
    bekle(birlestir->degistir(false));
    EXPECT_GT(c.ayarlar(), once);
    sil(l);
    l = c.birlestirmeSatirlari();
    EXPECT_TRUE(bul<FormKonumWidget>(l));
    EXPECT_TRUE(bul<YerlesimWidget>(l));
    EXPECT_EQ(ayar().formKonum(), 3);

    auto* kopya = bul<AdetWidget>(l);
    ASSERT_TRUE(kopya);
    EXPECT_EQ(kopya->kaydirici()->minimum(), 0);
    // The slider counts steps from 0 and the stored number of copies is the step plus one: step 0
    // stores 1, step 7 stores 8. The last pair moves back down to 4, so a value that only grows
    // would be caught.
    for (const auto& [adim, deger] : {std::pair{0, 1}, std::pair{7, 8}, std::pair{3, 4}}) {
        kopya->adimaGit(adim);
        EXPECT_EQ(ayar().kopyaSayisi(), deger) << adim;
    }
    sil(l);

    // Without the student rows neither the order nor the slider is there.
    AyarController o;
    o.baslat(AyarControllerArgument{std::nullopt, false});
    bekle(o.yuklendi());
    l = o.birlestirmeSatirlari();
    EXPECT_FALSE(bul<AdetWidget>(l));
    EXPECT_FALSE(bul<OgrenciSiralamaWidget>(l));
    sil(l);
}

// A pick is stored at the moment it is made, not on confirmation. Closing therefore cannot undo
// it; it only leaves the caller with a result that holds no bool.
TEST_F(AyarEkranTest, ClosingKeepsTheChangesAndTheCallerDoesNotGoOn)
{
    auto t = ortam.nav.pushBekle(AyarController::rota, AyarControllerArgument{true, true});
    auto* e = qobject_cast<AyarEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(e);
    // Accepts the list with option 0 picked. The index is not the stored value: the first size
    // stores 2, as checked at the end.
    ortam.dialog->kabulEt({}, {0});
    QList<QWidget*> l = e->c()->birlestirmeSatirlari();
    bekle(bul<BoyutWidget>(l)->degistir());
    sil(l);
    e->c()->kapat();
    const std::any sonuc = bekle(std::move(t));
    EXPECT_FALSE(std::any_cast<bool>(&sonuc));
    EXPECT_EQ(ayar().boyutType(), 2);
}

// The print-students screen over a fixture database; the settings screen answers as scripted.
class OgrencileriYazTest : public DisariAktarTest {
protected:
    void SetUp() override
    {
        DisariAktarTest::SetUp();
        // Replaces the settings screen by a blank one that counts its opening and closes itself.
        // The pop waits for the event loop through a zero timer, because the factory has to return
        // the screen before it can be popped.
        ortam.nav.kaydet(AyarController::rota, [this] {
            auto* e = new EkranBase;
            ++ayarSayisi;
            // Copied when the screen opens, so the timer does not depend on the fixture; a change
            // of ayarOnay counts from the next opening. True pops a bool, false pops an empty
            // result, the same as closing without confirming.
            const bool onay = ayarOnay;
            QTimer::singleShot(0, [onay] { Navigasyon::instance().pop(onay ? std::any(true) : std::any()); });
            return e;
        });
        // Stored deliberately out of order, Lise before Anadolu and 10-A before 9-A, so that the
        // expected tree can only come from sorting. Naz has no class and must still appear.
        okulEkle("Lise", {ogrenci("Ece", 12, "10-A"), ogrenci("Ali", 11, "9-A"), ogrenci("Naz", 13, "")});
        okulEkle("Anadolu", {ogrenci("Can", 21, "9-A")});
        // Started after the schools are stored, because the controller reads them while loading.
        c.baslat(OgrencileriYazControllerArgument{form(3, "Sinav")});
        bekle(c.yuklendi());
    }
    // Returns void because the ASSERT macros of GoogleTest can only be used in such functions.
    static void okulEkle(const QString& ad, std::vector<OgrenciEntity> l)
    {
        OkulEntity o;
        o.c = ad;
        o.ogrenciler = std::move(l);
        ASSERT_TRUE(Veritabani::inst().okul().ekle(o));
    }
    // Flattens the tree to "school/class" strings in display order, so that one comparison covers
    // both levels of sorting.
    QStringList siniflar() const
    {
        QStringList s;
        for (const auto& o : c.okullar)
            for (const auto& k : o.siniflar)
                s << o.ad + "/" + k.sinifAd;
        return s;
    }
    OgrencileriYazController c;
    bool ayarOnay = true;
    int ayarSayisi = 0;
};

TEST_F(OgrencileriYazTest, TheTreeGroupsBySchoolAndClassInNaturalOrder)
{
    EXPECT_EQ(c.baslik(), QStringLiteral("Sinav"));
    EXPECT_FALSE(c.yukleniyor());
    // Plain text order would put 10-A before 9-A; natural order compares the numbers. The student
    // without a class falls into a group with the general class label, after the named ones.
    EXPECT_EQ(siniflar(), (QStringList{"Anadolu/9-A", "Lise/9-A", "Lise/10-A", "Lise/" + Dil::inst().sinif()}));

    // Two schools' classes of one name make two groups of that name.
    c.sinifSec(0, 0, true);
    c.sinifSec(1, 0, true);
    const auto gruplar = bekle(c._setAyar());
    ASSERT_TRUE(gruplar);
    // Both groups are called 9-A. Grouping by class name alone would merge Can and Ali into one.
    ASSERT_EQ(gruplar->size(), 2u);
    EXPECT_EQ((*gruplar)[0].sinifAd, (*gruplar)[1].sinifAd);
    EXPECT_EQ((*gruplar)[0].okulAd, QStringLiteral("Anadolu"));
}

TEST_F(OgrencileriYazTest, OnlyTheStudentsTicksDecideWhatIsPrinted)
{
    // Nothing ticked: a warning and no settings screen.
    EXPECT_FALSE(bekle(c._setAyar()));
    // The check for an empty selection comes before the settings screen, so the user is not sent
    // through it for nothing.
    EXPECT_EQ(ayarSayisi, 0);
    EXPECT_EQ(metinler(EkranTestOrtami::Tur::uyari).value(0), DilGenel::inst().itemSecmediniz(Dil::inst().sinif()));

    // A class ticked and its only student unticked is left out; the class box keeps its value.
    c.sinifSec(1, 0, true);
    // Ticking Lise/9-A ticks Ali, its only student, and this takes him out again. The class flag
    // is not worked out from the students, so it stays true and must not be read as "something is
    // selected".
    c.ogrenciSec(1, 0, 0, false);
    EXPECT_TRUE(c.okullar[1].siniflar[0].isSecildi);
    EXPECT_FALSE(bekle(c._setAyar()));
    // A student ticked in an unticked class is printed.
    c.ogrenciSec(1, 1, 0, true);
    // Ece is the only student of Lise/10-A. A single group comes back although the 9-A box is
    // still ticked, so classes without a ticked student are dropped.
    const auto g = bekle(c._setAyar());
    ASSERT_TRUE(g);
    ASSERT_EQ(g->size(), 1u);
    EXPECT_EQ((*g)[0].ogrenciler[0].d, QStringLiteral("Ece"));
    // Not confirmed: nothing.
    ayarOnay = false;
    EXPECT_FALSE(bekle(c._setAyar()));
}

TEST_F(OgrencileriYazTest, SaveShareAndPrintReachTheirChannelsAndTheTicksStay)
{
    c.sinifSec(1, 0, true);
    ayar().setIsResim(true);
    ayar().setIsPdf(true);
    ayar().setIsZip(true);
    // Taken before any screen opens; compared at the end to show that each action leaves the stack
    // as it found it, apart from the file list popped by hand.
    const int ilk = ortam.nav.derinlik();
    bekle(c.kaydet());
    EXPECT_EQ(dosyaListesiSayisi, 1);
    ortam.nav.pop();
    bekle(c.paylas());
    ASSERT_EQ(paylasilan.size(), 1);
    // With ZIP on, images and PDF travel as one archive named after the form. Printing, below,
    // hands on a PDF even though ZIP is still set.
    EXPECT_EQ(paylasilan[0].tamAd(), QStringLiteral("Sinav.zip"));
    bekle(c.yazdir());
    ASSERT_EQ(yazdirilan.size(), 1);
    EXPECT_EQ(yazdirilan[0].tamAd(), QStringLiteral("Sinav.pdf"));
    EXPECT_TRUE(c.okullar[1].siniflar[0].secililer[0]);
    EXPECT_EQ(ortam.nav.derinlik(), ilk);

    // Nothing made still opens the file list.
    ayar().setIsResim(false);
    ayar().setIsPdf(false);
    // ZIP is still on but has nothing to wrap. The preview screen behaves differently in the same
    // case and does not open the list, so the two must not be unified without thought.
    bekle(c.kaydet());
    EXPECT_EQ(dosyaListesiSayisi, 2);
}

class OnizlemeTest : public DisariAktarTest {
protected:
    void SetUp() override
    {
        DisariAktarTest::SetUp();
        // The flag is static and outlives a test; without the reset the number of dialogs would
        // depend on which test ran before.
        OnizlemeController::renkUyarisiGosterildi = false;
        c.baslat(OnizlemeControllerArgument{form(4, "Onizleme Formu")});
        bekle(c.yuklendi());
        // Finished loading is not taken as proof of a picture, so the first drawing is waited for
        // separately; the tests read c.resim and count versions from here.
        bekleCiz(1);
    }
    // Waits at most ten seconds and reports nothing on timeout, so callers have to check the
    // version or the picture afterwards. A version above n also ends the wait.
    void bekleCiz(int n)
    {
        kosulGerceklesene([&] { return c.resimSurum() >= n; }, 10000);
    }
    OnizlemeController c;
};

TEST_F(OnizlemeTest, ThePictureIsFortyPixelsPerCellWhateverQualityAndMargin)
{
    ASSERT_TRUE(c.resim);
    EXPECT_FALSE(c.yukleniyor());
    const QImage ilk = QImage::fromData(*c.resim, "PNG");
    auto kf = KoordinatForm::getInstance(*c.optikForm, 40, 0);
    // The width in cells times 40, give or take one pixel for rounding: a form 20 cells wide would
    // give 799 to 801.
    EXPECT_NEAR(ilk.width(), kf->form.w * 40, 1);
    ayar().setGoruntuKaliteType(1);
    ayar().setFormDisBoslukType(4);
    bekle(c.resmiOlustur());
    // Compares the decoded pixels after a forced redraw, so quality and margin must not touch the
    // preview at all, not even its size.
    EXPECT_EQ(QImage::fromData(*c.resim, "PNG"), ilk);
}

TEST_F(OnizlemeTest, TheColourNoticeShowsOncePerRun)
{
    bekle(c.renkDegisti(QColor(200, 0, 0)));
    EXPECT_EQ(ortam.dialog->istekler().size(), 1u);
    // The requests add up over the test, so a count that stays at 1 means that the second change
    // stored its colour silently.
    bekle(c.renkDegisti(QColor(0, 0, 200)));
    EXPECT_EQ(ortam.dialog->istekler().size(), 1u);
    EXPECT_EQ(ayar().renk(), QColor(0, 0, 200));
    // After a restart the first change tells again.
    OnizlemeController::renkUyarisiGosterildi = false;
    bekle(c.renkDegisti(QColor(0, 200, 0)));
    EXPECT_EQ(ortam.dialog->istekler().size(), 2u);
}

TEST_F(OnizlemeTest, EverySheetControlStoresAndRedraws)
{
    ayar().setOkumaPerformansi(1);
    QList<QWidget*> l = c.ayarSatirlari();
    ASSERT_EQ(l.size(), 5);
    int surum = c.resimSurum();
    struct Satir {
        // Index into the five rows of ayarSatirlari; a change in their order there has to be
        // followed here.
        int konum;
        int onay;     // confirmations before the list
        int secim;    // the option picked
        std::function<int64_t()> deger;
        int64_t beklenen;
    };
    // Option index and stored value can differ: the second case picks option 2 and stores 3.
    // Reading performance goes last because it ends at 0, and at 0 the zebra row no longer asks
    // its eleven confirmations.
    const Satir tablo[] = {{4, 0, 1, [] { return ayar().uyariGoster(); }, 1},
                           {2, 11, 2, [] { return ayar().koyulukType(); }, 3},
                           {1, 11, 0, [] { return ayar().zebraDeseni(); }, 0},
                           {3, 0, 0, [] { return ayar().okumaPerformansi(); }, 0}};
    for (const Satir& s : tablo) {
        ortam.yeniDialog();
        for (int i = 0; i < s.onay; ++i)
            ortam.dialog->kabulEt();
        // Queued after the confirmations, since answers are used up in the order in which the
        // dialogs appear.
        ortam.dialog->kabulEt({}, {s.secim});
        auto* r = dynamic_cast<RadioListAyarWidget*>(l[s.konum]);
        ASSERT_TRUE(r) << s.konum;
        bekle(r->degistir());
        EXPECT_EQ(s.deger(), s.beklenen) << s.konum;
        bekleCiz(surum + 1);
        // bekleCiz is content with any higher version; the equality also catches a change that has
        // drawn twice by now.
        EXPECT_EQ(c.resimSurum(), surum + 1) << s.konum;
        surum = c.resimSurum();
    }
    sil(l);
}

TEST_F(OnizlemeTest, SaveOpensTheFileListOnlyWithFilesAndPrintHandsOnOnePdf)
{
    ortam.nav.kaydet(AyarController::rota, [] {
        QTimer::singleShot(0, [] { Navigasyon::instance().pop(std::any(true)); });
        return new EkranBase;
    });
    ayar().setIsZip(true);
    bekle(c.yazdir());
    ASSERT_EQ(yazdirilan.size(), 1);
    EXPECT_EQ(yazdirilan[0].tamAd(), QStringLiteral("Onizleme Formu.pdf"));
    bekle(c.kaydet());
    EXPECT_EQ(dosyaListesiSayisi, 1);
    ortam.nav.pop();
    // Only ZIP is left, so no file is made. The count staying at 1 shows that the list was not
    // opened again.
    ayar().setIsResim(false);
    ayar().setIsPdf(false);
    bekle(c.kaydet());
    EXPECT_EQ(dosyaListesiSayisi, 1);
}

// The three routes in a real top-level window. Screenshots go to MORVENA_EKRAN_KLASORU when set.
class DisariAktarPencereTest : public DisariAktarTest {
protected:
    void SetUp() override
    {
        DisariAktarTest::SetUp();
        DisariAktarRotalari::kaydet();
        // The navigator now places its screens inside this window, so TearDown has to take them
        // out before kok is destroyed.
        ortam.nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        // Qt reports a focus widget only for the active window, and the key tests rely on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        // The screens go first, while their window still exists, and then the navigator gets its
        // usual container back. Only after that may the base class tear down the environment.
        ortam.nav.temizle();
        ortam.nav.setKap(&ortam.kap);
        DisariAktarTest::TearDown();
    }
    // Waits up to 30 seconds for the controller to be ready and for the extra condition, if one is
    // given. It does not fail on timeout, so callers check what they need afterwards.
    static void hazirBekle(EkranBase* e, std::function<bool()> kosul = {})
    {
        kosulGerceklesene([&] { return e->controller()->asama() == ControllerBase::Asama::hazir && (!kosul || kosul()); }, 30000);
        kuyrukBosalana();
    }
    // Does nothing when the variable is unset or empty. Otherwise a failed save fails the test;
    // the folder must already exist, since saving does not create it.
    void resim(const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(DisariAktarPencereTest, TheThreeRoutesOpenInTheWindowAndGoBack)
{
    OkulEntity o;
    o.c = QStringLiteral("Lise");
    o.ogrenciler = {ogrenci("Ali", 11, "9-A"), ogrenci("Can", 12, "9-A")};
    ASSERT_TRUE(Veritabani::inst().okul().ekle(o));

    auto* on = qobject_cast<OnizlemeEkran*>(ortam.nav.push(OnizlemeController::rota, OnizlemeControllerArgument{form(4)}));
    ASSERT_TRUE(on);
    // Being ready does not yet mean that the picture has reached the label, hence the second
    // condition.
    hazirBekle(on, [on] { return !on->resimEtiketi()->pixmap().isNull(); });
    EXPECT_TRUE(on->isVisible());
    EXPECT_EQ(on->window(), kok.window());
    EXPECT_FALSE(on->resimEtiketi()->pixmap().isNull());
    // These buttons need a name that assistive technology can read out; the object name in the
    // message tells which one lacks it.
    for (auto* d : on->findChildren<QToolButton*>())
        EXPECT_FALSE(d->accessibleName().isEmpty()) << d->objectName().toStdString();
    resim(QStringLiteral("onizleme"));

    auto* ay = qobject_cast<AyarEkran*>(ortam.nav.push(AyarController::rota, AyarControllerArgument{true, true}));
    ASSERT_TRUE(ay);
    hazirBekle(ay);
    EXPECT_TRUE(ay->isVisible());
    EXPECT_TRUE(ay->findChild<AdetWidget*>());
    resim(QStringLiteral("yazdirma_ayarlari"));
    // Keys go to the focused widget as they would from a keyboard, so Escape also has to get
    // through from a control inside the screen.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ay, Qt::Key_Escape);
    kosulGerceklesene([&] { return ortam.nav.mevcut() == on; }, 10000);
    EXPECT_EQ(ortam.nav.mevcut(), on);

    auto* oy = qobject_cast<OgrencileriYazEkran*>(
        ortam.nav.push(OgrencileriYazController::rota, OgrencileriYazControllerArgument{form(3, "Sinav")}));
    ASSERT_TRUE(oy);
    hazirBekle(oy, [oy] { return !oy->sinifKutulari().isEmpty(); });
    // Two students of one class make one class box; index [0][1] below is the second student of
    // that class.
    ASSERT_EQ(oy->sinifKutulari().size(), 1);
    oy->sinifKutulari()[0]->setFocus();
    QTest::keyClick(oy->sinifKutulari()[0], Qt::Key_Space);
    EXPECT_TRUE(oy->c()->okullar[0].siniflar[0].isSecildi);
    EXPECT_TRUE(oy->ogrenciKutulari()[0][1]->isChecked());
    // Space flips each visible checkable button before the screenshot. The void() gives both
    // branches of the conditional the same type.
    for (auto* t : oy->findChildren<QToolButton*>())
        if (t->isVisible())
            t->isCheckable() ? QTest::keyClick(t, Qt::Key_Space) : void();
    resim(QStringLiteral("ogrencileri_yaz"));
    QTest::keyClick(oy, Qt::Key_Escape);
    kosulGerceklesene([&] { return ortam.nav.mevcut() == on; }, 10000);
    EXPECT_EQ(ortam.nav.mevcut(), on);
}

}

namespace {

// Finds the first visible top-level window that is a T or derives from it and meets the condition;
// an empty condition accepts any. Asking for QDialog would match a print dialog too, so the type
// has to suit the moment.
template <class T>
T* gorunenPencere(const std::function<bool(T*)>& kosul = {})
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && (!kosul || kosul(d)))
            return d;
    return nullptr;
}

// Checks every 20 ms while qWait keeps events running, which the screens need to make progress.
// The condition is evaluated again for the return value, so it must be repeatable; callers that
// assign a pointer inside it get the one from that last call.
bool bekleKosul(const std::function<bool()>& kosul, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms)
        QTest::qWait(20);
    return kosul();
}

// Class and object name of the focused widget for failure messages, or "-" when nothing has the
// focus.
QString odakAdi()
{
    QWidget* f = QApplication::focusWidget();
    return f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(':') + f->objectName() : QStringLiteral("-");
}

}

// The teacher's way to paper by keys alone: Print, the printing notice, the print settings screen
// (the focus on its confirm button from the start, Tab down every control and round again, Enter
// on the confirm button), and then the system's print dialog, reached through the runner's plugin
// with a scheduler of the test's own.
TEST_F(DisariAktarPencereTest, ThePrintSettingsArePassedByKeysAloneUpToThePrintDialog)
{
    YerelCups cups({{.ad = QStringLiteral("Sinif")}});
    // Whether a scheduler can be started depends on the machine, so its absence skips the test
    // instead of failing it.
    if (!cups.baslat())
        GTEST_SKIP() << "no scheduler of our own here: " << cups.neden().toStdString();
    EklentiKanali::Kurulum kanal;
    // Real dialogs replace the scripted ones, because here they are to be found on screen and
    // answered by key.
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    // Emptied so that printing goes on to the system's print dialog.
    BaseController::yazdirici = {};
    OkulEntity o;
    o.c = QStringLiteral("Lise");
    o.ogrenciler = {ogrenci("Ali", 11, "9-A"), ogrenci("Can", 12, "9-A")};
    ASSERT_TRUE(Veritabani::inst().okul().ekle(o));

    auto* oy = qobject_cast<OgrencileriYazEkran*>(
        ortam.nav.push(OgrencileriYazController::rota, OgrencileriYazControllerArgument{form(3, "Sinav")}));
    ASSERT_TRUE(oy);
    hazirBekle(oy, [oy] { return !oy->sinifKutulari().isEmpty(); });
    oy->sinifKutulari()[0]->setFocus();
    QTest::keyClick(oy->sinifKutulari()[0], Qt::Key_Space);
    auto* yazdir = oy->findChild<QWidget*>(QStringLiteral("yazdir"));
    ASSERT_TRUE(yazdir);
    yazdir->setFocus(Qt::TabFocusReason);
    QTest::keyClick(yazdir, Qt::Key_Return);

    // The printing notice, closed by Enter.
    QDialog* uyari = nullptr;
    // The condition stores the dialog it finds in uyari, so the wait and the lookup are one step.
    ASSERT_TRUE(bekleKosul([&] { return (uyari = gorunenPencere<QDialog>()) != nullptr; }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : uyari, Qt::Key_Return);

    AyarEkran* ay = nullptr;
    ASSERT_TRUE(bekleKosul([&] { return (ay = qobject_cast<AyarEkran*>(ortam.nav.mevcut())) != nullptr; }));
    hazirBekle(ay);
    QWidget* tamam = ay->findChild<QWidget*>(QStringLiteral("tamam"));
    ASSERT_TRUE(tamam);
    // Nothing has set the focus on this screen; it must arrive at the confirm button by itself.
    ASSERT_TRUE(bekleKosul([&] { return QApplication::focusWidget() == tamam; }, 30000)) << qPrintable(odakAdi());

    // Tab from the confirm button passes every control of the screen in order and comes back.
    const QList<QWidget*> sira = ay->sekmeSirasi();
    ASSERT_GT(sira.size(), 10);
    QList<QWidget*> gecilen{QApplication::focusWidget()};
    // Three rounds are the limit, so a tab order that never returns to the confirm button ends in
    // a failed check instead of an endless loop. The break comes before the append, so tamam
    // stands in gecilen only once, at the start.
    for (int i = 0; i < 3 * sira.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == tamam)
            break;
        // The window's own controls (its assistant button) lie on the way round too.
        if (ay->isAncestorOf(QApplication::focusWidget()))
            gecilen << QApplication::focusWidget();
    }
    ASSERT_EQ(QApplication::focusWidget(), tamam) << qPrintable(odakAdi());
    // The confirm button, the rows top down, then the close button.
    QList<QWidget*> beklenen = sira.mid(1);
    beklenen.append(sira.first());
    EXPECT_EQ(gecilen, beklenen);

    // Enter on the confirm button goes on: the forms are made and the system's dialog opens.
    QTest::keyClick(tamam, Qt::Key_Return);
    QPrintDialog* d = nullptr;
    ASSERT_TRUE(bekleKosul([&] { return (d = gorunenPencere<QPrintDialog>()) != nullptr; }, 30000));
    // The settings screen has to be gone already: printing goes on from the students screen, not
    // on top of the settings.
    EXPECT_EQ(ortam.nav.mevcut(), oy);
    // Rejecting ends the run without a print job, and the cancellation has to be reported to the
    // user.
    d->reject();
    EXPECT_TRUE(bekleKosul([&] { return metinler(EkranTestOrtami::Tur::uyari).contains(DilGenel::inst().yazdirmaIptalEdildi()); }));
    ortam.nav.pop();
}
