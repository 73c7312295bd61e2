/*
 * Drives the report screen from opening to finished files: the page for each view type, the
 * settings dialog, the chart tab, and saving, printing and sharing. The fixture opens RaporEkran
 * on a shared DemoRapor, whose fields the tests change to steer the content. An output run stops
 * midway for the file settings screen, so a test starts the run, answers that screen and only then
 * waits for the result. Printed and shared files go to static hooks that the fixture fills and
 * clears around each test. Content arrives through the event loop, so tests poll with bekle before
 * they look at it.
 */
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/geri_dugmesi.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_ekran.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "arayuz/widget/rapor/grafik/grafik.h"
#include "arayuz/widget/rapor/grafik/grafik_view_widget.h"
#include "arayuz/widget/rapor/tablo/sabit_baslikli_tablo.h"
#include "arayuz/widget/rapor/tablo/tablo_widget.h"
#include "arayuz/widget/rapor/view/gorunum_widgetlari.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"

#include "../widget_test_destek.h"
#include "demo_rapor.h"
#include "destek/test_ayar_ortami.h"
#include "dokuman_test_arac.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

namespace rapor_ekran_test {

namespace {
// Runs the event loop until the condition holds or ms milliseconds have passed. The condition is
// asked once more at the end, so the result tells its state on return, and a condition that
// already holds returns without processing events.
template <class F>
bool bekle(F kosul, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return kosul();
}

QStringList adlar(const QList<DosyaData>& l)
{
    QStringList s;
    for (const DosyaData& d : l)
        s << d.tamAd();
    return s;
}

QStringList ilkSutun(const TabloWidget* w)
{
    // A missing widget or table gives an empty list, so the comparison in the test fails instead
    // of dereferencing null.
    return w && w->tablo() ? w->tablo()->tabloData().satirBasliklari : QStringList{};
}
// The first cell of the first row, which is enough to see the sort direction; missing parts give
// an empty text.
QString ilkAd(const TabloWidget* w)
{
    return w && w->tablo() ? w->tablo()->tabloData().hucre(0, 0) : QString();
}
}

class RaporEkranTest : public EkranliTest {
protected:
    TestAyarOrtami ortam;
    // Shared with the controller of the opened screen, so a setter called in a test acts on the
    // report being shown. A test that needs a fresh report replaces the pointer before calling ac.
    std::shared_ptr<DemoRapor> rapor = std::make_shared<DemoRapor>();
    // One entry for each settings screen that was answered, true if it was opened for printing.
    std::vector<bool> ayarIstekleri;
    std::vector<QList<DosyaData>> paylasilan;
    std::vector<DosyaData> yazdirilan;

    void SetUp() override
    {
        EkranliTest::SetUp();
        // Registered before a test can push RaporEkran::rota in ac.
        RaporEkran::rotalariKaydet();
        // Both hooks keep what they are given and answer true, which lets a test inspect the files
        // without sharing or printing them.
        RaporController::paylasici = [this](QList<DosyaData> l) -> QCoro::Task<bool> {
            paylasilan.push_back(l);
            co_return true;
        };
        RaporController::yazdirici = [this](DosyaData d) -> QCoro::Task<bool> {
            yazdirilan.push_back(d);
            co_return true;
        };
    }
    void TearDown() override
    {
        // The hooks are static and capture this fixture, so they must be emptied before it is
        // destroyed.
        RaporController::paylasici = {};
        RaporController::yazdirici = {};
        EkranliTest::TearDown();
    }

    // Returns once the controller is ready. Tables and charts may still be on their way then, so a
    // test that needs them waits for them separately.
    RaporEkran* ac()
    {
        auto* e = static_cast<RaporEkran*>(nav().push(RaporEkran::rota, RaporControllerArgument{rapor}));
        e->resize(1000, 700);
        e->show();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that has a result.
        EXPECT_TRUE(bekle([&] { return e->c()->asama() == ControllerBase::Asama::hazir; }));
        return e;
    }
    // The file settings screen that a run opened, once its rows are built.
    static RaporAyarEkran* ayarEkrani()
    {
        RaporAyarEkran* e = nullptr;
        bekle([&] {
            e = qobject_cast<RaporAyarEkran*>(nav().mevcut());
            return e && e->c()->isYuklendi();
        }, 3000);
        // The wait may have timed out with another screen, or one without rows, in front. The
        // condition is therefore checked again, and null tells the caller.
        return e && e->c()->isYuklendi() ? e : nullptr;
    }
    // Confirms (or closes) the settings screen of the running run.
    void ayarlariOnayla(bool onay = true)
    {
        RaporAyarEkran* e = ayarEkrani();
        ASSERT_TRUE(e) << "no file settings screen";
        // Its close button is named.
        auto* kapat = e->findChild<QToolButton*>(QStringLiteral("kapat"));
        ASSERT_TRUE(kapat);
        EXPECT_EQ(kapat->accessibleName(), DilGenel::inst().kapat());
        // Recorded while the screen is still open, before confirming or closing it.
        ayarIstekleri.push_back(e->c()->isYazdir);
        if (onay) {
            auto t = e->c()->onTamam();
            QCoro::waitFor(t);
        } else {
            // Leaving the screen without confirming counts as a refusal; the run then ends without
            // files.
            nav().pop();
        }
    }
    // The order matters: the run opens the settings screen and stays suspended until that is
    // answered. Waiting for the run first would block before the answer could be given.
    QList<DosyaData> calistir(RaporController& c, bool isYazdir, bool onay = true)
    {
        auto g = c._getDosyalar(isYazdir);
        ayarlariOnayla(onay);
        return QCoro::waitFor(g);
    }
    // Same order as calistir, for actions that return no files; theirs reach a hook or the file
    // list screen.
    template <class F>
    void eylem(F f)
    {
        auto g = f();
        ayarlariOnayla();
        QCoro::waitFor(g);
    }
};

// A controller started without a report keeps a general title and no view type, and it is not left
// loading. A run gives an empty list straight away, without opening the settings screen.
TEST_F(RaporEkranTest, ArgumansizBosKalir)
{
    RaporController c;
    c.baslat();
    c.hazirla();
    EXPECT_EQ(c.baslik(), DilGenel::inst().rapor());
    EXPECT_EQ(c.gorunumType(), GorunumType::secilmedi);
    EXPECT_FALSE(c.yukleniyor());
    EXPECT_FALSE(c.rapor);
    auto g = c._getDosyalar(false);
    EXPECT_TRUE(QCoro::waitFor(g).isEmpty());
    EXPECT_FALSE(qobject_cast<RaporAyarEkran*>(nav().mevcut()));
}

TEST_F(RaporEkranTest, PerdeVeriGelmedenKalkarSonraIcerikGelir)
{
    // Holds the content back, so the screen can be checked in the state between its opening and
    // the arrival of the tables.
    rapor->tutuluyor = true;
    RaporEkran* e = ac();
    EXPECT_FALSE(e->c()->yukleniyor());
    EXPECT_FALSE(e->loader()->isVisible());
    EXPECT_EQ(e->c()->baslik(), "Sınıf Puanları");
    auto* sayfa = qobject_cast<GorunumTabloVeGrafikWidget*>(e->sayfa());
    ASSERT_TRUE(sayfa);
    EXPECT_EQ(sayfa->sekmeler()->sekmeCubugu()->tabText(0), TabbarWidget::buyukHarf(DilGenel::inst().tablo()));
    EXPECT_EQ(sayfa->sekmeler()->sekmeCubugu()->tabText(1), TabbarWidget::buyukHarf(DilGenel::inst().grafik()));
    // Before the content: the no-records text in both tabs.
    EXPECT_TRUE(sayfa->tabloSekmesi()->findChild<KayitBulunmuyor*>());
    EXPECT_TRUE(sayfa->grafikSekmesi()->findChild<KayitBulunmuyor*>());
    rapor->tutuluyor = false;
    // The content comes through the event loop after the release, so the table has to be waited
    // for. The chart is then expected without a further wait.
    ASSERT_TRUE(bekle([&] { return sayfa->tabloWidget() != nullptr; }));
    ASSERT_TRUE(sayfa->grafikWidget());
    EXPECT_EQ(sayfa->grafikWidget()->grafikler().size(), 1);
    EXPECT_EQ(ilkSutun(sayfa->tabloWidget()), (QStringList{"1", "2", "3"}));
    QStringList eylemler;
    for (QToolButton* d : sayfa->eylemler())
        eylemler << d->objectName();
    EXPECT_EQ(eylemler, (QStringList{"yazdir", "kaydet", "paylas", "ayarlar"}));
    // The icon buttons are named, and the bar has its back control.
    const DilGenel& dil = DilGenel::inst();
    QStringList adlar;
    for (QToolButton* d : sayfa->eylemler()) {
        adlar << d->accessibleName();
        EXPECT_EQ(d->toolTip(), d->accessibleName());
    }
    EXPECT_EQ(adlar, (QStringList{dil.yazdir(), dil.kaydet(), dil.paylas(), dil.ayarlar()}));
    auto* geri = sayfa->findChild<GeriDugmesi*>();
    ASSERT_TRUE(geri);
    // Polled because the button need not be visible as soon as the content is there.
    EXPECT_TRUE(bekle([&] { return geri->isVisible(); }));
    EXPECT_EQ(sayfa->findChild<RaporBaslikYazisi*>()->tamMetin(), "Sınıf Puanları");
}

TEST_F(RaporEkranTest, GorunumTuruneGoreSayfa)
{
    // Set before the screen opens, since the page class is chosen from it.
    rapor->tur = GorunumType::tablo;
    RaporEkran* e = ac();
    auto* tablo = qobject_cast<GorunumTabloWidget*>(e->sayfa());
    ASSERT_TRUE(tablo);
    ASSERT_TRUE(bekle([&] { return tablo->tabloWidget() != nullptr; }));
    EXPECT_FALSE(e->findChild<GrafikViewWidget*>());
    // The body changes at once: the next line looks for the no-records text without running the
    // event loop in between.
    rapor->tablolar.temizle();
    EXPECT_TRUE(qobject_cast<KayitBulunmuyor*>(tablo->govde()));
    EXPECT_EQ(tablo->eylemler().size(), 4) << "the actions stay without tables";
    nav().pop();

    // Tables but no chart: the chart tab shows the no-records text.
    rapor = std::make_shared<DemoRapor>();
    // Set on a new report before opening, so the table is there while the chart tab stays without
    // a chart.
    rapor->grafikSayisi = 0;
    e = ac();
    auto* ikili = qobject_cast<GorunumTabloVeGrafikWidget*>(e->sayfa());
    ASSERT_TRUE(bekle([&] { return ikili->tabloWidget() != nullptr; }));
    EXPECT_TRUE(ikili->grafikSekmesi()->findChild<KayitBulunmuyor*>());
    EXPECT_FALSE(ikili->grafikWidget());
    nav().pop();

    auto ozel = std::make_shared<DemoRapor>();
    ozel->tur = GorunumType::ozel;
    auto* a = new QLabel("birinci");
    auto* b = new QLabel("ikinci");
    ozel->ozelParcalar = {a, b};
    rapor = ozel;
    e = ac();
    auto* ozelSayfa = qobject_cast<GorunumOzelWidget*>(e->sayfa());
    ASSERT_TRUE(ozelSayfa);
    ASSERT_TRUE(bekle([&] { return ozelSayfa->findChild<Cerceve*>("ozelKart") != nullptr; }));
    // The card may hold other labels as well. The loop below keeps only the two the report
    // supplied, compared by pointer, so their order can be checked.
    const QList<QLabel*> parcalar = ozelSayfa->findChild<Cerceve*>("ozelKart")->findChildren<QLabel*>();
    QStringList metinler;
    for (QLabel* l : parcalar)
        if (l == a || l == b)
            metinler << l->text();
    EXPECT_EQ(metinler, (QStringList{"birinci", "ikinci"}));
}

TEST_F(RaporEkranTest, AyarSayfasindaDegisiklikYenidenHesaplar)
{
    RaporEkran* e = ac();
    auto* sayfa = qobject_cast<GorunumTabloVeGrafikWidget*>(e->sayfa());
    ASSERT_TRUE(bekle([&] { return sayfa->tabloWidget() != nullptr; }));
    EXPECT_EQ(ilkAd(sayfa->tabloWidget()), "Ali Demir");
    // Opening the screen has already computed the content, so later checks count from here instead
    // of from zero.
    const int once = rapor->icerikSayisi;

    int satirSayisi = 0;
    bool ayracVar = false;
    // The function answers the dialog while it is open. It builds the detail part under a local
    // parent, which destroys the rows on return, so the findings are copied to variables outside.
    sunucu->cevapUret([&](const DialogIstek& istek) {
        QWidget kap;
        QWidget* detay = istek.detay(&kap);
        const auto anahtarlar = detay->findChildren<SwitchAyarWidget*>();
        satirSayisi = int(anahtarlar.size());
        ayracVar = detay->findChild<QFrame*>("ayarAyrac") != nullptr;
        // The first row is the report's sort switch: on means descending.
        auto g = anahtarlar.first()->degistir(true);
        QCoro::waitFor(g);
        // The answer carries no choice; the switch has already applied the change by itself.
        return DialogCevap{};
    });
    auto g = e->c()->ayarDialog();
    QCoro::waitFor(g);
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(sunucu->istekler()[0].baslik, DilGenel::inst().ayarlar());
    EXPECT_EQ(satirSayisi, 2) << "sort switch and fit-columns switch";
    EXPECT_TRUE(ayracVar);
    // One change means one recompute. The order turns from ascending, with "Ali Demir" first, to
    // descending, with "Can Öz" first.
    EXPECT_EQ(rapor->icerikSayisi, once + 1);
    EXPECT_FALSE(rapor->isArtan());
    ASSERT_TRUE(bekle([&] { return ilkAd(sayfa->tabloWidget()) == "Can Öz"; }));
}

// A click in the chart tab has to do two things: store the choice in the report and recompute the
// content. Both choices must still be there when the screen is opened again.
TEST_F(RaporEkranTest, GrafikSekmesiTuruVeTemayiSaklar)
{
    RaporEkran* e = ac();
    auto* sayfa = qobject_cast<GorunumTabloVeGrafikWidget*>(e->sayfa());
    ASSERT_TRUE(bekle([&] { return sayfa->grafikWidget() != nullptr; }));
    EXPECT_EQ(sayfa->grafikWidget()->seciliTur(), 1);
    EXPECT_EQ(sayfa->grafikWidget()->seciliTema(), 0);
    const int once = rapor->icerikSayisi;
    // The button's position is also the stored type here: the fifth button stores 4.
    sayfa->grafikWidget()->turDugmeleri()[4]->click();
    EXPECT_EQ(rapor->grafikType(), 4);
    // The chart widget is fetched again on each poll, so the check does not depend on the same
    // widget surviving the recompute.
    ASSERT_TRUE(bekle([&] {
        auto* g = sayfa->grafikWidget();
        return g && !g->grafikler().isEmpty() && g->grafikler()[0]->grup().grafikTuru == 4;
    }));
    EXPECT_EQ(rapor->icerikSayisi, once + 1);
    // Switches the theme from 0 to 1, from dark to light, and causes the second recompute.
    sayfa->grafikWidget()->gunesDugmesi()->click();
    EXPECT_EQ(rapor->dokumanTemaType(), 1);
    ASSERT_TRUE(bekle([&] { return rapor->icerikSayisi == once + 2; }));
    ASSERT_TRUE(bekle([&] {
        auto* g = sayfa->grafikWidget();
        return g && !g->grafikler().isEmpty() && !g->grafikler()[0]->grup().isKoyu;
    }));
    nav().pop();
    // Reopened, the tab starts with the stored choices.
    e = ac();
    // The earlier page belonged to the closed screen, so the pointer is set again from the new
    // one.
    sayfa = qobject_cast<GorunumTabloVeGrafikWidget*>(e->sayfa());
    ASSERT_TRUE(bekle([&] { return sayfa->grafikWidget() != nullptr; }));
    EXPECT_EQ(sayfa->grafikWidget()->seciliTur(), 4);
    EXPECT_EQ(sayfa->grafikWidget()->seciliTema(), 1);
}

TEST_F(RaporEkranTest, HerCiktiTuruYazilir)
{
    RaporEkran* e = ac();
    ASSERT_TRUE(bekle([&] { return !rapor->grafikler.isEmpty(); }));
    // PDF and Excel are already on, so these three bring the run to all five kinds of file.
    rapor->setIsText(true);
    rapor->setIsCsv(true);
    rapor->setIsGrafik(true);
    const QString grafikAdi = "Sınıf Puanları " + DilGenel::inst().grafik();
    eylem([&] { return e->c()->kaydet(); });
    ASSERT_EQ(ayarIstekleri, std::vector<bool>{false});
    auto* dosyaEkran = qobject_cast<DosyaEkran*>(nav().mevcut());
    ASSERT_TRUE(dosyaEkran);
    // The files are read from the argument that the saving run gave to the file list screen.
    // any_cast throws if that argument has another type.
    const QList<DosyaData> dosyalar = std::any_cast<DosyaControllerArguments>(dosyaEkran->controller()->argument()).dosyalar;
    // The order is fixed: PDF, text, CSV, workbook and the chart document last.
    ASSERT_EQ(adlar(dosyalar), (QStringList{"Sınıf Puanları.pdf", "Sınıf Puanları.txt", "Sınıf Puanları.csv",
                                            "Sınıf Puanları.xlsx", grafikAdi + ".pdf"}));
    const QByteArray& pdf = *dosyalar[0].bytes;
    EXPECT_EQ(pdfSayfaAdet(pdf), 2) << "one page per table";
    EXPECT_TRUE(pdfMetin(pdf).contains("Elif Şahin"));
    EXPECT_TRUE(QString::fromUtf8(*dosyalar[1].bytes).contains("Mert Ak"));
    EXPECT_TRUE(QString::fromUtf8(*dosyalar[2].bytes).contains("Ayşe Kaya"));
    // A4 upright, measured in PDF points.
    EXPECT_EQ(pdfSayfaBoyut(pdf), "595 x 842");
    EXPECT_FALSE(pdfFontlar(pdf).isEmpty()) << "the report font is embedded";
    // The workbook reads back: one sheet per table with its header row and students.
    const auto kitap = ExcelOkuyucu::oku(*dosyalar[3].bytes, 0);
    ASSERT_TRUE(kitap.sayfalar) << kitap.hata.toStdString();
    ASSERT_EQ(kitap.sayfalar->size(), 2);
    const QList<QStringList>& satirlar = kitap.sayfalar->at(0).satirlar;
    ASSERT_GE(satirlar.size(), 4);
    // Rows are searched rather than addressed by index, so lines above the header row make no
    // difference.
    bool baslikVar = false, canVar = false;
    for (const QStringList& satir : satirlar) {
        baslikVar = baslikVar || satir.contains("Ad Soyad");
        canVar = canVar || satir.contains("Can Öz");
    }
    EXPECT_TRUE(baslikVar);
    EXPECT_TRUE(canVar);
    const QByteArray& grafikPdf = *dosyalar[4].bytes;
    EXPECT_EQ(pdfSayfaAdet(grafikPdf), 1);
    EXPECT_TRUE(grafikPdf.contains("/Image")) << "the chart is written as an image";
    EXPECT_FALSE(e->c()->yukleniyor());

    // Packed: the file list opens with one zip of every file; not confirmed: nothing and no files.
    nav().pop();
    rapor->setIsZip(true);
    eylem([&] { return e->c()->kaydet(); });
    dosyaEkran = qobject_cast<DosyaEkran*>(nav().mevcut());
    ASSERT_TRUE(dosyaEkran);
    const QList<DosyaData> zip = std::any_cast<DosyaControllerArguments>(dosyaEkran->controller()->argument()).dosyalar;
    ASSERT_EQ(adlar(zip), QStringList{"Sınıf Puanları.zip"});
    // zip is a copy of the list, so it can still be read after the file list screen is closed.
    nav().pop();
    EXPECT_FALSE(zipGirdi(*zip[0].bytes, grafikAdi + ".pdf").isEmpty());
    // The second false closes the settings screen instead of confirming it. The run must end with
    // an empty list and must not leave the screen loading.
    EXPECT_TRUE(calistir(*e->c(), false, false).isEmpty());
    EXPECT_FALSE(e->c()->yukleniyor());
}

TEST_F(RaporEkranTest, YazdirmaTekPdfYazarPaylasmaKlasoreVerir)
{
    RaporEkran* e = ac();
    ASSERT_TRUE(bekle([&] { return !rapor->tablolar.isEmpty(); }));
    // Text, zip and one file per group are switched on to show that printing ignores them: the
    // result is one PDF with a page for each of the two tables.
    rapor->setIsText(true);
    rapor->setIsZip(true);
    rapor->setIsGruplarIcinFarkliDosya(true);
    eylem([&] { return e->c()->yazdir(); });
    EXPECT_EQ(ayarIstekleri, std::vector<bool>{true});
    ASSERT_EQ(yazdirilan.size(), 1u);
    EXPECT_EQ(yazdirilan[0].tamAd(), "Sınıf Puanları.pdf") << "printing: one PDF of all tables, no zip";
    EXPECT_EQ(pdfSayfaAdet(*yazdirilan[0].bytes), 2);

    // Printing the chart document alone.
    rapor->setIsPdf(false);
    rapor->setIsGrafik(true);
    // With PDF off and charts on, printing gives the chart document alone.
    const QList<DosyaData> grafik = calistir(*e->c(), true);
    EXPECT_EQ(adlar(grafik), QStringList{"Sınıf Puanları " + DilGenel::inst().grafik() + ".pdf"});

    rapor->setIsPdf(true);
    rapor->setIsGrafik(false);
    // With zip left on, the files would arrive packed into one.
    rapor->setIsZip(false);
    eylem([&] { return e->c()->paylas(); });
    ASSERT_EQ(paylasilan.size(), 1u);
    // Three kinds times two groups gives six files. They are ordered by kind and then by group,
    // and the group's name stands before the report's name.
    EXPECT_EQ(adlar(paylasilan[0]), (QStringList{"9-A Sınıf Puanları.pdf", "9-B Sınıf Puanları.pdf",
                                                 "9-A Sınıf Puanları.txt", "9-B Sınıf Puanları.txt",
                                                 "9-A Sınıf Puanları.xlsx", "9-B Sınıf Puanları.xlsx"}));
}

TEST_F(RaporEkranTest, KapanincaIscilerDurur)
{
    RaporEkran* e = ac();
    ASSERT_TRUE(bekle([&] { return !rapor->tablolar.isEmpty(); }));
    RaporController* c = e->c();
    EXPECT_FALSE(c->pdfIsci.baslatildi()) << "workers start on the first request";
    // Without further choices a run gives two files, the PDF and the workbook, so both workers
    // have been started by now.
    EXPECT_EQ(calistir(*c, false).size(), 2);
    EXPECT_TRUE(c->pdfIsci.calisiyor());
    EXPECT_TRUE(c->excelIsci.calisiyor());
    nav().pop();
    // No wait in between: both workers must have stopped by the time the screen has been popped.
    EXPECT_FALSE(c->pdfIsci.calisiyor());
    EXPECT_FALSE(c->excelIsci.calisiyor());
}

TEST_F(RaporEkranTest, ArayuzAyariYoksaAyracYok)
{
    // Without the fit-columns row only the report's own sort switch is left. The separator would
    // count as a second entry in the list, so a size of 1 shows that it was not added.
    rapor->sigdirDestekli = false;
    RaporController c;
    // No screen is opened here; baslat gives the controller its report and hazirla follows before
    // the rows are asked for.
    c.baslat(RaporControllerArgument{rapor});
    c.hazirla();
    const AyarWidgetListe satirlar = c.ayarSatirlari();
    ASSERT_EQ(satirlar.size(), 1u);
    EXPECT_TRUE(qobject_cast<SwitchAyarWidget*>(satirlar[0]));
    for (QWidget* w : satirlar)
        delete w;
}

TEST_F(RaporEkranTest, GrupBasinaGrafikDosyalariAyriAdlarla)
{
    // Two chart groups, with PDF and Excel switched off below, so the first run gives chart
    // documents only.
    rapor->grafikSayisi = 2;
    rapor->setIsPdf(false);
    rapor->setIsExcel(false);
    rapor->setIsGrafik(true);
    rapor->setIsGruplarIcinFarkliDosya(true);
    rapor->setIsDosyaAdiniDetaylandir(true);
    RaporController c;
    c.baslat(RaporControllerArgument{rapor});
    c.hazirla();
    const QString g = DilGenel::inst().grafik();
    const QString ad = "1. Deneme Sınıf Ortalamaları Sınıf Puanları " + g;
    // Both names come out the same, because the two chart groups share the title "Sınıf
    // Ortalamaları". The second file gets " (2)" so that it does not clash with the first.
    EXPECT_EQ(adlar(calistir(c, false)), (QStringList{ad + ".pdf", ad + " (2).pdf"}));
    // Printing makes one chart document of every group.
    EXPECT_EQ(adlar(calistir(c, true)), (QStringList{"1. Deneme Sınıf Puanları " + g + ".pdf"}));
    // Without a chart group the chart step adds nothing.
    rapor->setIsPdf(true);
    // Charts stay switched on but there is no group to draw, so what remains is one PDF for each
    // of the two tables.
    rapor->grafikSayisi = 0;
    EXPECT_EQ(adlar(calistir(c, false)),
              (QStringList{"1. Deneme 9-A Sınıf Puanları.pdf", "1. Deneme 9-B Sınıf Puanları.pdf"}));
}

}  // namespace rapor_ekran_test
