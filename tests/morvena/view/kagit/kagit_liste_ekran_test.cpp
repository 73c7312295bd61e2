// The paper list screen over the nets fixture: its title, menus, rows and buttons offscreen, and
// the main screen's papers tile opening it in a real window.

#include "kagit_test_ortami.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/ogretici_base.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_liste_ekran.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvena/view/sinav/sinav_rotalari.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/liste_sinav_secici.h"
#include "destek/sinav_fixture.h"
#include "destek/tutulan_okuyucu.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class KagitListeEkranTest : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        KagitTestOrtami::SetUp();
        dilYukle(QStringLiteral("tr"));
        f = SinavFixture::deneme1();
        eskiBaglantilar = KagitListeController::baglantilar();
        KagitListeController::baglantilar().sinavSec = &listedenSinavSec;
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        KagitListeEkran::kaydet();
    }
    void TearDown() override
    {
        ekran.reset();
        KagitListeController::baglantilar() = eskiBaglantilar;
        KagitTestOrtami::TearDown();
    }
    static void dilYukle(const QString& kod)
    {
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(kod));
        GenelAyar::inst().dil = &Dil::inst();
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(kod), false);
        QCoro::waitFor(t);
    }
    SenaryoDialogSunucu& dialog() { return *ekran->dialog; }

    // Opens the list of the exam and waits until it shows `adet` rows.
    KagitListeEkran* ac(SinavPtr sinav, int adet = 6)
    {
        auto* e = qobject_cast<KagitListeEkran*>(
            ekran->nav.push(KagitListeController::rota, KagitListeControllerArgument{std::move(sinav), std::nullopt}));
        EXPECT_TRUE(e);
        if (e)
            bekle(e, adet);
        return e;
    }
    static void bekle(KagitListeEkran* e, int adet)
    {
        EXPECT_TRUE(kosulGerceklesene([&] { return !e->c()->mesgul() && e->c()->kayitSayisi() == adet; }, 30000))
            << e->c()->kayitSayisi();
        kuyrukBosalana();
    }
    static QStringList metinler(QMenu* m)
    {
        QStringList s;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                s << a->text();
        return s;
    }

    SinavFixture f;
    KagitListeController::Baglantilar eskiBaglantilar;
    std::unique_ptr<EkranTestOrtami> ekran;
};

TEST_F(KagitListeEkranTest, TitleFollowsCountSettingSelectionAndSearch)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->baslik()->text(), "Deneme 1 (6)");
    kagit::Ayar a = e->c()->ayar();
    a.kayitSayisiniGoster(1);
    e->c()->ayar.set(a);
    EXPECT_EQ(e->baslik()->text(), "Deneme 1");
    // In selection mode only the selected count, whatever setting 1 says.
    e->c()->secimDegistir(true);
    EXPECT_TRUE(e->c()->secimModu());
    EXPECT_EQ(e->baslik()->text(), "6");
    auto* sil = e->findChild<QToolButton*>(QStringLiteral("sil"));
    auto* incele = e->findChild<QToolButton*>(QStringLiteral("incele"));
    ASSERT_TRUE(sil && incele);
    EXPECT_FALSE(sil->isHidden());
    EXPECT_FALSE(incele->isHidden());
    e->c()->secimModunuDegistir();
    EXPECT_TRUE(sil->isHidden());
    a.kayitSayisiniGoster(0);
    e->c()->ayar.set(a);
    // A search without hits shows (0); clearing it brings all back.
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("yokboyleisim")));
    bekle(e, 0);
    EXPECT_EQ(e->baslik()->text(), "Deneme 1 (0)");
    QCoro::waitFor(e->c()->onTextDegisti(QString()));
    bekle(e, 6);
    EXPECT_EQ(e->baslik()->text(), "Deneme 1 (6)");
}

TEST_F(KagitListeEkranTest, ListMenuEntriesByFormAndOnlineState)
{
    const DilGenel& dil = DilGenel::inst();
    struct Durum {
        int64_t form;
        int64_t online;
        bool acikUclu;
        bool esitle;
    };
    const Durum durumlar[] = {{99, 0, false, false}, {100, 0, true, false}, {104, 1, true, true},
                              {105, 2, false, true},  {99, 1, false, true}};
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->c()->kagitServis->sinav);
    // The conditions are read from the list's exam each time the menu opens.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.form << "/" << d.online);
        e->c()->kagitServis->sinav->e = d.form;
        e->c()->kagitServis->sinav->m = d.online;
        const QStringList m = metinler(e->listeMenusu());
        ASSERT_GE(m.size(), 5);
        EXPECT_EQ(m[0], dil.itemDegistir(Dil::inst().sinav()));
        EXPECT_EQ(m[1], dil.ayarlar());
        EXPECT_EQ(m[2], dil.hepsiniSec());
        EXPECT_EQ(m[3], d.acikUclu ? Dil::inst().acikUcluSinavAnaliz() : dil.raporlar());
        EXPECT_EQ(m.contains(dil.simdiEsitle()), d.esitle);
        EXPECT_EQ(m.size(), d.esitle ? 6 : 5);
        EXPECT_TRUE(m.last().startsWith(dil.diger()));
    }
}

TEST_F(KagitListeEkranTest, OtherOperationsByLanguage)
{
    const QString sms = QStringLiteral("Sonuçları Toplu Sms İle Gönder");
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    QStringList m = metinler(e->digerMenusu());
    ASSERT_EQ(m.size(), 8);
    EXPECT_EQ(m[6], sms);
    EXPECT_EQ(m[0], Dil::inst().kagitlariIncele());
    EXPECT_EQ(m[1], DilGenel::inst().itemAyarlari(Dil::inst().tarama()));
    EXPECT_EQ(m[7], Dil::inst().topluBosKagitEkle());
    // The language is read when the menu opens.
    dilYukle(QStringLiteral("en"));
    m = metinler(e->digerMenusu());
    EXPECT_EQ(m.size(), 7);
    EXPECT_FALSE(m.contains(sms));
    dilYukle(QStringLiteral("tr"));
}

TEST_F(KagitListeEkranTest, MenuEntriesStartTheirOperationAfterTheMenu)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    QMenu* m = e->listeMenusu();
    // Select all: every shown paper, one loop turn later.
    QAction* hepsi = m->actions().at(2);
    hepsi->trigger();
    EXPECT_EQ(e->c()->secilenSayisi(), 0);
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->secilenSayisi() == 6; }, 30000));
    EXPECT_TRUE(e->c()->secimModu());
    e->c()->secimModunuDegistir();
    // The report entry opens the exam's report menu with the list's exam.
    ekran->nav.kaydet(QStringLiteral("SinavRaporEkran"), [] { return new EkranBase; });
    m = e->listeMenusu();
    m->actions().at(3)->trigger();
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 30000));
    EXPECT_NE(ekran->nav.mevcut(), nullptr);
}

// An exam with more papers than the first page: its first rows are painted with the exam's count
// in the title before the whole exam is read; the whole set then goes below them, the shown rows
// and the current row staying as they are. A menu entry chosen meanwhile acts on the whole set.
TEST_F(KagitListeEkranTest, FirstRowsPaintBeforeTheWholeExamAndStayInPlace)
{
    SinavPtr s = sinavEkle(f.okulId, f.formId, QStringLiteral("Büyük"));
    for (int i = 1; i <= 8; ++i)
        kagitEkle(s, QString::number(i * 11), f.matematikId);
    auto* e = qobject_cast<KagitListeEkran*>(
        ekran->nav.push(KagitListeController::rota, KagitListeControllerArgument{s, std::nullopt}));
    ASSERT_TRUE(e);
    KagitListeController* c = e->c();
    c->ilkSayfaAdet = 3;
    auto okuyucu = std::make_shared<TutulanOkuyucu>();
    c->kagitServis->okuyucu = okuyucu;
    // A painted window: the screen's host.
    e->window()->resize(480, 600);
    e->window()->show();
    QListView* g = e->liste()->gorunum();
    AnimasyonluListeState* st = e->liste()->state();
    struct IlkBoyama : QObject {
        std::function<void()> boyandi;
        bool eventFilter(QObject*, QEvent* olay) override
        {
            if (olay->type() == QEvent::Paint && boyandi)
                boyandi();
            return false;
        }
    } bekci;
    QString baslik;
    int satir = -1;
    bool tamYuklu = true;
    std::vector<KagitListeController::Oge> ilkSatirlar;
    bekci.boyandi = [&] {
        if (satir >= 0 || st->rowCount() == 0)
            return;
        satir = st->rowCount();
        baslik = e->baslik()->text();
        tamYuklu = c->isTamYuklendi();
        ilkSatirlar = c->liste();
        g->setCurrentIndex(st->index(1));
        // Select all, chosen from the menu before the whole exam is there.
        e->listeMenusu()->actions().at(2)->trigger();
    };
    g->viewport()->installEventFilter(&bekci);
    // The whole exam is held back until the first rows are painted.
    ASSERT_TRUE(kosulGerceklesene([&] { return satir >= 0; }, 30000));
    okuyucu->birak();
    ASSERT_TRUE(kosulGerceklesene(
        [&] { return c->isTamYuklendi() && !c->mesgul() && st->rowCount() == 8 && c->secilenSayisi() == 8; }, 5000));
    g->viewport()->removeEventFilter(&bekci);
    EXPECT_EQ(satir, 3);
    EXPECT_FALSE(tamYuklu);
    EXPECT_EQ(baslik, "Büyük (8)");
    ASSERT_EQ(c->kayitSayisi(), 8);
    const auto satirlar = c->liste();
    EXPECT_EQ(satirlar, c->kagitServis->kagitlar);
    ASSERT_EQ(ilkSatirlar.size(), 3u);
    EXPECT_TRUE(std::equal(ilkSatirlar.begin(), ilkSatirlar.end(), satirlar.begin()));
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(c->secilenSayisi(), 8);
    EXPECT_EQ(e->baslik()->text(), "8");
    c->secimModunuDegistir();
    EXPECT_EQ(e->baslik()->text(), "Büyük (8)");
    // The rows taken over are whole papers: their results are there.
    EXPECT_EQ(satirlar.front()->sonuclar.size(), 1u);
}

TEST_F(KagitListeEkranTest, TotalsAreRoundedAndKeepOneDecimal)
{
    const std::pair<double, QString> durumlar[] = {{12.346, "12.35"}, {80, "80.0"}, {0, "0.0"}, {12.5, "12.5"},
                                                   {12.25, "12.25"}, {-1.004, "-1.0"}};
    for (const auto& [deger, metin] : durumlar)
        EXPECT_EQ(KagitListeEkran::toplamMetni(deger), metin) << deger;
}

TEST_F(KagitListeEkranTest, ButtonsDragOnlyWhenSettingAllows)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->dugmeKabi());
    EXPECT_TRUE(e->kameraDugmesi() && e->ekleDugmesi());
    EXPECT_TRUE(e->dugmeKabi()->property("kaydirilabilir").toBool());
    kagit::Ayar a = e->c()->ayar();
    a.eylemDugmesiKaydirmaType(1);
    e->c()->ayar.set(a);
    ASSERT_TRUE(e->dugmeKabi());
    EXPECT_FALSE(e->dugmeKabi()->property("kaydirilabilir").toBool());
    EXPECT_EQ(e->kameraDugmesi()->accessibleName(), Dil::inst().kameradanOku());
}

TEST_F(KagitListeEkranTest, RowsExpandAndTheReportListHasNoMenu)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    QListView* g = e->liste()->gorunum();
    e->resize(600, 800);
    const auto k = e->c()->liste().front();
    const int kapali = g->sizeHintForIndex(e->liste()->state()->index(0)).height();
    e->genislet(k, true);
    EXPECT_TRUE(e->isGenisletildi(k->a));
    EXPECT_GT(g->sizeHintForIndex(e->liste()->state()->index(0)).height(), kapali);
    e->genislet(k, false);
    EXPECT_EQ(g->sizeHintForIndex(e->liste()->state()->index(0)).height(), kapali);

    // The report-opened list: the given papers, no menu and no action buttons.
    std::vector<KagitEntity> iki{*e->c()->liste().at(0), *e->c()->liste().at(1)};
    auto* o = qobject_cast<KagitListeEkran*>(
        ekran->nav.push(KagitListeOzelController::rota, KagitListeControllerArgument{f.sinav, iki}));
    ASSERT_TRUE(o);
    EXPECT_TRUE(qobject_cast<KagitListeOzelController*>(o->c()));
    EXPECT_FALSE(o->c()->ogretici);
    bekle(o, 2);
    // Taps and long presses change nothing; the full list below keeps its controller.
    QCoro::waitFor(o->c()->onItemUzunTiklandi(o->c()->liste().front()));
    QCoro::waitFor(o->c()->onItemTiklandi(o->c()->liste().front()));
    EXPECT_FALSE(o->c()->secimModu());
    EXPECT_TRUE(dialog().istekler().empty());
    EXPECT_EQ(e->c()->kayitSayisi(), 6);
    EXPECT_EQ(o->baslik()->text(), "Deneme 1 (2)");
    EXPECT_TRUE(o->findChild<QToolButton*>(QStringLiteral("menu"))->isHidden());
    EXPECT_TRUE(o->dugmeKabi()->isHidden());
    // The settings button stands in for the menu and opens the list settings.
    ASSERT_TRUE(o->ayarDugmesi());
    EXPECT_FALSE(o->ayarDugmesi()->isHidden());
    EXPECT_EQ(o->ayarDugmesi()->accessibleName(), DilGenel::inst().ayarlar());
    EXPECT_TRUE(e->ayarDugmesi()->isHidden());
    dialog().reddet();
    o->ayarDugmesi()->click();
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler().front().tur, DialogIstek::Tur::altSayfa);
}

// An open row's per-course table is read as text, not only painted: headings with their values
// for each course, then the totals; a closed row reads its name, number and class.
TEST_F(KagitListeEkranTest, AnOpenRowReadsItsResultsTable)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    e->resize(600, 800);
    QListView* g = e->liste()->gorunum();
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(g);
    ASSERT_TRUE(liste && liste->tableInterface());
    const auto k = e->c()->liste().front();
    ASSERT_FALSE(k->sonuclar.empty());
    const auto hucre = [&] { return liste->tableInterface()->cellAt(0, 0); };
    ASSERT_TRUE(hucre());
    const QString ad = hucre()->text(QAccessible::Name);
    EXPECT_TRUE(ad.startsWith(k->d)) << qPrintable(ad);
    EXPECT_TRUE(ad.contains(k->f)) << qPrintable(ad);
    EXPECT_TRUE(hucre()->text(QAccessible::Description).isEmpty());

    e->genislet(k, true);
    const QString acik = hucre()->text(QAccessible::Description);
    const Dil& d = Dil::inst();
    const SonucEntity& s = k->sonuclar.front();
    for (const QString& parca : {d.dogru() + " " + SayiExtension::toStringDil(s.g), d.yanlis() + " " + SayiExtension::toStringDil(s.h),
                                 d.bos() + " " + SayiExtension::toStringDil(s.k), DilGenel::inst().toplamItem(DilGenel::inst().net())})
        EXPECT_TRUE(acik.contains(parca)) << qPrintable(parca) << " in " << qPrintable(acik);
    // The painted table has the same rows: a heading row and one per course result.
    const std::vector<QStringList> tablo = KagitListeEkran::sonucTablosu(*e->c(), *k);
    ASSERT_EQ(tablo.size(), k->sonuclar.size() + 1);
    const bool dersli = e->c()->kagitServis->cevapServis->optikForm.f == 2;
    EXPECT_EQ(tablo.front().size(), dersli ? 7 : 6);
    EXPECT_EQ(tablo.front().front(), DilGenel::inst().sira());
    e->genislet(k, false);
    EXPECT_TRUE(hucre()->text(QAccessible::Description).isEmpty());
}

TEST_F(KagitListeEkranTest, GlobeExactlyWhenTheOriginFlagIsSet)
{
    // The globe is the program's own drawing: it needs no icon theme of the desktop.
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    e->resize(600, 800);
    QListView* g = e->liste()->gorunum();
    AnimasyonluListeState* st = e->liste()->state();
    // The new width laid out, and no row still growing in: each grab paints the same row alike.
    kuyrukBosalana();
    EXPECT_TRUE(kosulGerceklesene([&] {
        for (int i = 0; i < st->rowCount(); ++i)
            if (st->olcek(i) < 1.0)
                return false;
        return true;
    }, 5000));
    const auto k = e->c()->liste().front();
    const auto satir = [&] {
        QCoro::waitFor(e->c()->guncelle());
        return g->viewport()->grab(g->visualRect(st->index(0))).toImage();
    };
    k->h = 0;
    // The first change lays the rows out at the new width.
    satir();
    const QImage kuresiz = satir();
    // Drawn again from the same row, the globe looks the same each time.
    const std::pair<int64_t, bool> durumlar[] = {{1, true}, {0, false}, {2, true}, {1, true}, {-1, true}, {0, false}};
    QImage kureli;
    for (const auto& [h, kure] : durumlar) {
        k->h = h;
        const QImage resim = satir();
        EXPECT_EQ(resim != kuresiz, kure) << h;
        if (kure && kureli.isNull()) {
            kureli = resim;
        } else if (kure) {
            EXPECT_EQ(resim, kureli) << h;
        }
    }
}

TEST_F(KagitListeEkranTest, RowTextSizeFollowsSetting37)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    QListView* g = e->liste()->gorunum();
    const auto boy = [&] { return g->sizeHintForIndex(e->liste()->state()->index(0)).height(); };
    // 0, the default, is large text.
    const std::pair<int64_t, int> durumlar[] = {{0, 72}, {1, 60}, {0, 72}};
    for (const auto& [deger, yukseklik] : durumlar) {
        kagit::Ayar a = e->c()->ayar();
        a.buyukYaziAktif(deger);
        e->c()->ayar.set(a);
        EXPECT_EQ(e->c()->ayar().isBuyukYaziAktif(), deger == 0);
        EXPECT_EQ(boy(), yukseklik) << deger;
    }
}

TEST_F(KagitListeEkranTest, DraggedButtonsComeBackAfterTwoSeconds)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    e->resize(600, 800);
    e->show();
    GizlenebilirWidget* kap = e->dugmeKabi();
    ASSERT_TRUE(kap && kap->property("kaydirilabilir").toBool());
    QElapsedTimer gecen;
    gecen.start();
    kap->kaydirildi();
    EXPECT_FALSE(kap->gorunur());
    EXPECT_TRUE(kap->isHidden());
    // Still away after a second; back within the two seconds and a margin. A starved loop may
    // look only after the two seconds (a coarse timer may fire 5% early): then there is no
    // "still away" to see.
    QTest::qWait(1000);
    if (gecen.elapsed() < 1800) {
        EXPECT_TRUE(kap->isHidden());
    }
    ASSERT_TRUE(kosulGerceklesene([&] { return !kap->isHidden(); }, 30000));
    EXPECT_TRUE(kap->gorunur());
}

TEST_F(KagitListeEkranTest, CoachMarksOnTheFirstOpeningOnly)
{
    auto* e = ac(f.sinav);
    ASSERT_TRUE(e);
    e->resize(600, 800);
    e->show();
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->ogretici && e->c()->ogretici->calisan(); }, 30000));
    KocIsaretiOverlay* o = e->c()->ogretici->calisan();
    EXPECT_EQ(o->adim(), 0);
    o->atla();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e->c()->ogretici->calisan());
    EXPECT_TRUE(QCoro::waitFor(OgreticiBase::getGosterildi(QStringLiteral("ogretici_kagit_liste"))));
    // Another exam in the same list: no coach marks.
    dialog().kabulEt({}, {0});
    QCoro::waitFor(e->c()->sinavSec());
    bekle(e, 6);
    // Past the 200 ms after which a tour would show: none comes.
    kosulGerceklesene([] { return false; }, 400);
    EXPECT_FALSE(e->c()->ogretici->calisan());
    // Opened again: none either.
    ekran->nav.pop();
    auto* ikinci = ac(f.sinav);
    ASSERT_TRUE(ikinci);
    ikinci->show();
    // Past the 200 ms after which a tour would show: none comes.
    kosulGerceklesene([] { return false; }, 400);
    ASSERT_TRUE(ikinci->c()->ogretici);
    EXPECT_FALSE(ikinci->c()->ogretici->calisan());
}

// --- in a real window ---

class KagitListePencereTest : public KagitListeEkranTest {
protected:
    void SetUp() override
    {
        KagitListeEkranTest::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        AnaRotalari::kaydet();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
    }
    void TearDown() override
    {
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        KagitListeEkranTest::TearDown();
    }
    void resim(const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(120);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(KagitListePencereTest, ThePapersTileOpensThePickerThenTheList)
{
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_ana"));
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("yenilikler_6.1.0"));
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_sol"));
    ekran->nav.hepsiniDegistir(AnaRotalari::ana);
    auto* ana = qobject_cast<AnaEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(ana);
    DekoratifDugme* tile = nullptr;
    ASSERT_TRUE(kosulGerceklesene(
        [&] { return (tile = ana->cerceve()->govde()->findChild<DekoratifDugme*>(AnaRotalari::kagitListe)) != nullptr; }, 5000));
    // The picker without an exam: the fixture's exam is the first.
    dialog().kabulEt({}, {0});
    tile->tikla();
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<KagitListeEkran*>(ekran->nav.mevcut()) != nullptr; }, 30000));
    auto* e = qobject_cast<KagitListeEkran*>(ekran->nav.mevcut());
    bekle(e, 6);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_EQ(e->baslik()->text(), "Deneme 1 (6)");
    EXPECT_TRUE(e->ekleDugmesi()->isVisible());
    EXPECT_TRUE(e->kameraDugmesi()->isVisible());
    QListView* g = e->liste()->gorunum();
    ASSERT_EQ(e->liste()->state()->rowCount(), 6);
    const QRect ilk = g->visualRect(e->liste()->state()->index(0));
    EXPECT_GT(ilk.height(), 0);
    resim(QStringLiteral("kagit_liste"));
    // The expand arrow opens the row's results.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(ilk.right() - 20, ilk.top() + 20));
    EXPECT_TRUE(kosulGerceklesene([&] { return e->isGenisletildi(e->c()->liste().front()->a); }, 30000));
    resim(QStringLiteral("kagit_liste_acik"));
    // Escape goes back to the main screen.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == ana; }, 30000));
}

TEST_F(KagitListePencereTest, TheExamListsItemMenuOpensTheListAndItsMenuTheReports)
{
    SinavRotalari::kaydet();
    SinavRaporEkran::kaydet();
    auto* sinavlar = qobject_cast<SinavListeEkran*>(ekran->nav.push(SinavListeController::rota));
    ASSERT_TRUE(sinavlar);
    ASSERT_TRUE(kosulGerceklesene([&] { return !sinavlar->c()->mesgul() && !sinavlar->c()->mevcutSinavlar.empty(); }, 30000));
    SinavPtr sinav = sinavlar->c()->mevcutSinavlar.front();
    // The fifth row of the exam's item menu: its papers.
    dialog().kabulEt({}, {4});
    auto t = sinavlar->c()->itemDialog(sinav);
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<KagitListeEkran*>(ekran->nav.mevcut()) != nullptr; }, 30000));
    auto* e = qobject_cast<KagitListeEkran*>(ekran->nav.mevcut());
    bekle(e, 6);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_EQ(e->baslik()->text(), "Deneme 1 (6)");
    if (e->c()->ogretici && e->c()->ogretici->calisan())
        e->c()->ogretici->calisan()->atla();
    // The list menu's reports entry opens the exam's report menu.
    e->listeMenusu()->actions().at(3)->trigger();
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<SinavRaporEkran*>(ekran->nav.mevcut()) != nullptr; }, 30000));
    EXPECT_TRUE(ekran->nav.mevcut()->isVisible());
    resim(QStringLiteral("kagit_liste_rapor_menusu"));
    ekran->nav.pop();
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == e; }, 30000));
}

}  // namespace
