/*
 * Checks the paper settings and the widgets that edit or show them: the defaults of an empty
 * store, values shared between settings objects and kept over a restart, choice rows that turn a
 * picked position into a stored value, and the exam name over the camera. Each test creates its
 * own TestAyarOtami before any settings object, so no stored value carries over from another test.
 * Dialog answers are queued before a row is opened, because the row asks for them while its
 * coroutine runs.
 */
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/widget/erisim.h"
#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(KagitAyarTest, DefaultsFromAnEmptyStore)
{
    TestAyarOrtami ortam;
    const kagit::Ayar a;
    EXPECT_EQ(a.ayarGrupId(), 19);
    // The id only labels a failure, so that a wrong default can be found among the many rows.
    struct Durum {
        int id;
        int64_t deger;
        int64_t beklenen;
    };
    const Durum tamSayilar[] = {
        {1, a.kayitSayisiniGoster(), 0}, {2, a.siralamaType(), 2}, {3, a.siralamaYonType(), 0},
        {4, a.ciftIsaretliType(), 1}, {5, a.ciftKayitType(), 0}, {6, a.eksikBilgilerType(), 0},
        {7, a.kameraCozunurlukType(), 1}, {8, a.sinavBilgiType(), 2}, {14, a.kagitEkrandaKalmaSaniye(), 4},
        {18, a.ondalikliSayiBasamakAdedDisariAktar(), 2}, {24, a.eylemDugmesiKaydirmaType(), 0},
        {25, a.goruntuOdaklamaType(), 1}, {28, a.cevaplanmamisSoruType(), 0}, {30, a.doluKabulEdilmeSiniri(), 70},
        {31, a.cevapAnahtariYoksaType(), 1}, {32, a.kitapcikTuruBosUyari(), 0}, {33, a.otomatikEslemeDevredisiUyari(), 0},
        {35, a.taramaYontemiType(), 0}, {37, a.buyukYaziAktif(), 0}, {38, a.kagitlarDugmesi(), 0},
    };
    for (const Durum& d : tamSayilar)
        EXPECT_EQ(d.deger, d.beklenen) << "id " << d.id;
    struct Bool {
        int id;
        bool deger;
        bool beklenen;
    };
    // The derived booleans repeat the id of the integer they are computed from. A stored 0 does
    // not mean off for them: id 37 holds 0 and reads as true, while id 28 holds 0 and reads as
    // false.
    const Bool boollar[] = {
        {9, a.isOtomatikKaydet(), true}, {10, a.isKagidiOgrencilereKaydet(), true},
        {11, a.isKagidiOgrencilerIleEslestir(), true}, {12, a.isSinifZorunlu(), false},
        {13, a.isCevapAnahtariniIsaretle(), true}, {15, a.isTextDisaAktar(), true}, {16, a.isCsvDisaAktar(), true},
        {17, a.isResimDisaAktar(), true}, {19, a.isAdSoyadSeslendir(), true}, {20, a.isPuanSeslendir(), false},
        {21, a.isUyariSeslendir(), true}, {22, a.isKarneRaporKagitResmiEkle(), true}, {23, a.isParlamaTespitEt(), true},
        {26, a.isIsikAltindaOkutmaUyarisiGosterildi(), false}, {27, a.isOkunduBildiriminiDetaylandir(), false},
        {34, a.isYonlendirmeUyarilariniGoster(), true}, {36, a.isFormOnizlemeModu(), false},
        {40, a.isOkunanKagitResminiGoster(), true},
        // Derived booleans.
        {1, a.isKayitSayisiniGoster(), true}, {3, a.isArtan(), true}, {24, a.isEylemDugmesiKaydirilabilir(), true},
        {37, a.isBuyukYaziAktif(), true}, {38, a.isKagitlarDugmesiAktif(), true}, {32, a.isKitapcikTuruBosUyari(), true},
        {33, a.isOtomatikEslemeDevredisiUyari(), true}, {35, a.isGelismisTarama(), true},
        {28, a.isCevaplanmamisSoruUyariGoster(), false},
    };
    for (const Bool& b : boollar)
        EXPECT_EQ(b.deger, b.beklenen) << "id " << b.id;
    EXPECT_EQ(a.disariAktarOzelUzanti(), QString());

    // The default is worked out on each read, so the same settings object that gave 1 above now
    // gives 2. The device data is shared by the process and has to be reset for the later tests.
    CihazData::inst().isAndroid12 = true;
    EXPECT_EQ(a.kameraCozunurlukType(), 2) << "the affected Android versions start at 720p";
    CihazData::inst().sifirla();
}

TEST(KagitAyarTest, WrittenThroughOneReadThroughAnother)
{
    TestAyarOrtami ortam;
    kagit::Ayar yazan;
    yazan.ciftKayitType(2);
    yazan.isPuanSeslendir(true);
    yazan.disariAktarOzelUzanti(QStringLiteral("dat"));
    yazan.cevaplanmamisSoruType(1);
    yazan.isIsikAltindaOkutmaUyarisiGosterildi(false);
    // A second object, so the values must come from the store and not from a field of the writer.
    const kagit::Ayar okuyan;
    EXPECT_EQ(okuyan.ciftKayitType(), 2);
    EXPECT_TRUE(okuyan.isPuanSeslendir());
    EXPECT_EQ(okuyan.disariAktarOzelUzanti(), QStringLiteral("dat"));
    // Type 1 turns the warning on, the counterpart of the default 0, which reads as false.
    EXPECT_TRUE(okuyan.isCevaplanmamisSoruUyariGoster());
    EXPECT_TRUE(okuyan.isIsikAltindaOkutmaUyarisiGosterildi()) << "the dismissal stores true whatever it is given";
    ortam.yenidenBaslat();
    EXPECT_EQ(kagit::Ayar().ciftKayitType(), 2) << "the value survives a restart";
}

TEST(KagitAyarTest, ChoiceRowsStoreTheirValues)
{
    TestAyarOrtami ortam;
    EkranTestOrtami ekran;
    ekran.bosEkranAc();
    kagit::Ayar ayar;

    // The second row of the duplicates choice stores 2.
    kagit::CiftKayitWidget cift(int(ayar.ciftKayitType()), [&](int v) { ayar.ciftKayitType(v); });
    // Position 1 is the second row. Its stored value is 2, so a row that saved the position
    // instead of the value would be caught.
    ekran.dialog->kabulEt({}, {1});
    QCoro::waitFor(cift.degistir());
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].secenekler.size(), 3);
    EXPECT_EQ(ekran.dialog->istekler()[0].secenekler[1], DilGenel::inst().farkliKaydet());
    EXPECT_EQ(ayar.ciftKayitType(), 2);

    kagit::DoluKabulEdilmeSiniriWidget dolu(int(ayar.doluKabulEdilmeSiniri()), [&](int v) { ayar.doluKabulEdilmeSiniri(v); });
    // The stored percentage must select a row by itself before anything is chosen.
    EXPECT_EQ(dolu.eslesen()->deger.toInt(), 70);
    struct Durum {
        int konum;
        int64_t deger;
    };
    // The rows step down by ten from 80: position 0 gives 80, 2 gives 60 and 4 gives 40, with the
    // default 70 at position 1.
    for (const Durum d : {Durum{0, 80}, Durum{2, 60}, Durum{4, 40}}) {
        ekran.dialog->kabulEt({}, {d.konum});
        QCoro::waitFor(dolu.degistir());
        EXPECT_EQ(ayar.doluKabulEdilmeSiniri(), d.deger) << "the percentage itself is stored";
    }

    // Every row offers its choices with the stored values of the table.
    struct Satir {
        const char* ad;
        RadioListAyarWidget* w;
        std::vector<int> degerler;
    };
    // These rows are only opened and declined, so their callbacks do nothing; the first argument
    // is the value they start from.
    kagit::SiralamaWidget s(2, [](int) {});
    kagit::CiftIsaretliWidget ci(1, [](int) {});
    kagit::EksikBilgilerWidget e(0, [](int) {});
    kagit::KameraCozunurlukWidget k(1, [](int) {});
    kagit::SinavBilgiWidget sb(2, [](int) {});
    kagit::GoruntuOdaklamaWidget g(1, [](int) {});
    kagit::CevaplanmamisSoruWidget cs(0, [](int) {});
    kagit::CevapAnahtariYoksaWidget ca(1, [](int) {});
    const Satir satirlar[] = {
        {"sort", &s, {0, 1, 2, 3}}, {"double marks", &ci, {0, 1}}, {"missing data", &e, {0, 1}},
        {"camera", &k, {0, 1, 2, 3, 4, 5}}, {"exam name", &sb, {0, 1, 2}}, {"focus", &g, {0, 1, 2, 3, 4, 5}},
        {"unanswered", &cs, {0, 1}}, {"no key", &ca, {0, 1}},
    };
    for (const Satir& r : satirlar) {
        // A new dialog for each row starts with an empty request list, so exactly one request is
        // expected each time.
        ekran.yeniDialog();
        ekran.dialog->reddet();
        QCoro::waitFor(r.w->degistir());
        ASSERT_EQ(ekran.dialog->istekler().size(), 1u) << r.ad;
        EXPECT_EQ(ekran.dialog->istekler()[0].secenekler.size(), qsizetype(r.degerler.size())) << r.ad;
        // The starting value has to match one of the offered choices, or the row would have no
        // current one.
        ASSERT_TRUE(r.w->eslesen()) << r.ad;
        EXPECT_FALSE(Erisim::ad(r.w).isEmpty()) << r.ad;
    }
}

TEST(KagitAyarTest, ExamNameOverlay)
{
    TestAyarOrtami ortam;
    QWidget kamera;
    kamera.resize(400, 300);
    Gozlenebilir<kagit::Ayar> ayar;
    kagit::kamera::SinavBilgiWidget w(QStringLiteral("Deneme 1"), ayar, &kamera);
    w.resize(400, 300);
    // isVisible is true only when the parent is shown as well, so the camera widget is shown
    // before the checks.
    kamera.show();
    struct Durum {
        int64_t deger;
        int konum;
        bool gorunur;
    };
    // 0 hides the name, 1 and 2 are positions of their own, and 3, which the choice row does not
    // offer, ends up at position 2 as well.
    for (const Durum d : {Durum{2, 2, true}, Durum{0, 0, false}, Durum{1, 1, true}, Durum{3, 2, true}}) {
        kagit::Ayar().sinavBilgiType(d.deger);
        // The setting was written through another object, so the observable has to be refreshed
        // for the overlay to take it up.
        ayar.yenile();
        EXPECT_EQ(w.konum(), d.konum) << d.deger;
        EXPECT_EQ(w.yazi()->isVisible(), d.gorunur) << d.deger;
    }
    // Lets pending layout work run before the geometry is read; 150 is half of the overlay's
    // height of 300.
    QApplication::processEvents();
    EXPECT_GT(w.yazi()->geometry().top(), 150) << "id 8 = 3 puts the name at the bottom";
    EXPECT_EQ(w.yazi()->text(), QStringLiteral("Deneme 1"));
}

}  // namespace
