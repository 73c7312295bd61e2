/*
 * Runs the real camera screen against a fake camera and a queued reader, and checks what the user
 * would see: preview, message bar, overlay, paper panel, papers sheet and navigation. Frames enter
 * through the fake camera's kareGonder, pass the controller and come out as a message or an open
 * panel. Tests mostly call ac() first, then pencere() when sizes matter, then kare() or
 * kagitOku(). The busy flag ties the parts together: while it is set frames are dropped, and
 * closing the panel clears it. The last fixture repeats this inside the program's root window.
 */
#include "morvena/view/kamera/kamera_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kamera/dortgen_painter.h"
#include "morvena/view/kamera/kagit_widget.h"
#include "morvena/view/kamera/kagitlar_modal.h"
#include "morvena/view/kamera/kamera_widget.h"
#include "morvena/view/kamera/mesaj_widget.h"
#include "morvena/view/kamera/satir_widget.h"

#include "destek/ekran_test_ortami.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "../kagit/kagit_dil.h"
#include "sahte_kamera.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace {

using kamera::DortgenKatmani;
using kamera::KagitlarModal;
using kamera::KagitPanelController;
using kamera::KagitWidget;
using kamera::KameraController;
using kamera::KameraControllerArgument;
using kamera::KameraEkran;
using kamera::KameraWidget;
using kamera::MesajWidget;
using kamera::SatirWidget;

// The points go in unrounded, as the panel does the rounding; 12.5 is expected back in its net
// row.
KagitPtr kameraEkranTestKagit(const QString& numara, const QString& ad, double puan)
{
    auto k = std::make_shared<KagitEntity>();
    k->f = numara;
    k->d = ad;
    k->e = QStringLiteral("8-A");
    SonucEntity s;
    s.m = puan;
    s.l = 12.5;
    k->sonuclar.push_back(s);
    return k;
}

// A real image that can be decoded, since the panel test waits for a pixmap that is not null.
QByteArray kameraEkranTestPng()
{
    QImage resim(8, 8, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return bayt;
}

// The screen with a fake camera and a fake reader that answers from a queue (unreadable when empty).
class KameraEkranTest : public ::testing::Test {
public:
    void SetUp() override
    {
        kagitTurkceYukle();
        KameraController::kameraListesiniSifirla();
        auto& b = KameraController::baglantilar();
        b = {};
        b.platform = [this] { return platform; };
        b.oku = [this](KagitServis&, const kamera::KameraFrame&, std::function<void()>, bool)
            -> QCoro::Task<std::optional<OptikOkumaSonuc>> {
            ++okumaSayisi;
            // An empty queue still gives an answer, so an extra frame counts as unreadable and
            // opens no panel.
            if (sonuclar.empty()) {
                OptikOkumaSonuc s = OptikOkumaSonuc::bos();
                s.durum = OkunmaDurumType::okunamadi;
                s.mesaj = QStringLiteral("Okunamadı");
                co_return s;
            }
            auto s = sonuclar.front();
            sonuclar.pop_front();
            co_return s;
        };
        b.genelUyarilariGoster = []() -> QCoro::Task<void> { co_return; };
        b.seslendir = [](QString) {};
        b.olumluSes = [] {};
        b.ipucuGoster = [](kamera::KameraIpucu) {};
        // Records the paper and ends at once, as if the user had left the edit screen straight
        // away. The tests can then check that reading goes on after an edit.
        b.duzenle = [this](KagitPtr k, std::shared_ptr<KagitServis>) -> QCoro::Task<void> {
            duzenlenenler.push_back(k);
            co_return;
        };
        // This hook belongs to the panel controller and not to the camera bindings, so TearDown
        // has to clear it separately.
        KagitPanelController::resimIstegi() = [this](std::shared_ptr<KagitServis>, KagitEntity)
            -> QCoro::Task<std::optional<QByteArray>> {
            ++resimIstekleri;
            co_return kameraEkranTestPng();
        };
        ekran.bosEkranAc();
        // The route must be registered before ac() or a test pushes the screen by its name.
        KameraEkran::kaydet();
        servis->cevapServis->optikForm.c = QStringLiteral("LGS Formu");
        servis->cevapServis->optikForm.f = 1;
        servis->cevapServis->sinav->c = QStringLiteral("1. Deneme");
    }
    void TearDown() override
    {
        // The screens go first, while the hooks they may still call are in place. The hooks are
        // emptied after that, because they hold this fixture.
        ekran.nav.temizle();
        KameraController::baglantilar() = {};
        KameraController::kameraListesiniSifirla();
        KagitPanelController::resimIstegi() = {};
    }

    // The screen pushed by its route and streaming.
    KameraEkran* ac()
    {
        KameraControllerArgument a;
        a.kagitServis = servis;
        auto* e = qobject_cast<KameraEkran*>(ekran.nav.push(QString::fromLatin1(kamera::kameraEkranRota), a));
        EXPECT_TRUE(e);
        if (!e)
            return nullptr;
        // The guarded pointer turns null if the screen is deleted while events run. The wait then
        // ends at once instead of touching a dead object, and the caller's own ASSERT_TRUE(e)
        // catches the null result.
        QPointer<KameraEkran> p(e);
        EXPECT_TRUE(kosulGerceklesene([&] { return !p || (p->c()->kameraAktif() && !p->c()->mesgul()); }, 30000))
            << (p ? p->c()->kameraAktif() : -1) << (p ? p->c()->mesgul() : -1) << kayit.baglananlar.size();
        return p;
    }
    // The host window at this size, shown: the screen takes its size.
    void pencere(int en, int boy)
    {
        ekran.kap.resize(en, boy);
        ekran.kap.show();
        ekran.kap.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ekran.kap));
        // Lets pending layout events run, so that geometries read next are up to date.
        QCoreApplication::processEvents();
    }
    // One frame through the fake camera, handled to its end.
    void kare(KameraEkran* e)
    {
        // Waits for the reader call to be counted rather than for a fixed time. This suits frames
        // that will be read: a dropped frame does not raise the count and would use up the whole
        // second, so tests for dropped frames call kareGonder themselves.
        const int once = okumaSayisi;
        ASSERT_TRUE(kayit.kareGonder());
        kosulGerceklesene([&] { return okumaSayisi > once; }, 1000);
        QCoreApplication::processEvents();
        (void)e;
    }
    // A read paper comes back from the next frame.
    void kagitOku(KameraEkran* e, KagitPtr k)
    {
        // The result must be in the queue before the frame is sent, and it needs both the read
        // status and a paper. The panel may open a little after the frame, so the helper waits
        // until it is visible.
        OptikOkumaSonuc s = OptikOkumaSonuc::bos();
        s.durum = OkunmaDurumType::okundu;
        s.kagit = std::move(k);
        sonuclar.push_back(s);
        kare(e);
        ASSERT_TRUE(e->kagitWidget());
        ASSERT_TRUE(kosulGerceklesene([&] { return e->kagitWidget()->isGorunur(); }, 30000));
    }

    // Declared first, so the settings exist before the screens and outlast them when the fixture
    // is destroyed.
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
    // Must stay above platform, whose initializer takes it.
    kamera_test::SahteKameraKaydi kayit;
    std::shared_ptr<kamera::KameraPlatform> platform = std::make_shared<kamera_test::SahteKameraPlatform>(
        kayit, std::vector<kamera::KameraTanim>{{QStringLiteral("arka"), kamera::KameraYon::arka}});
    std::shared_ptr<KagitServis> servis = std::make_shared<KagitServis>();
    std::deque<OptikOkumaSonuc> sonuclar;
    int okumaSayisi = 0;
    int resimIstekleri = 0;
    std::vector<KagitPtr> duzenlenenler;
};

TEST_F(KameraEkranTest, KamerasizYukleniyorVeGeriDonus)
{
    // The platform hook now gives null. ac() cannot be used here, because it waits for an active
    // camera.
    platform.reset();
    KameraControllerArgument a;
    a.kagitServis = servis;
    auto* e = qobject_cast<KameraEkran*>(ekran.nav.push(QString::fromLatin1(kamera::kameraEkranRota), a));
    ASSERT_TRUE(e);
    kosulGerceklesene([&] { return !e->c()->kameraAktif() && !e->c()->mesgul(); }, 5000);
    EXPECT_FALSE(e->c()->kameraAktif());
    EXPECT_FALSE(e->c()->mesgul());  // ready: frames would be handled
    auto* yenile = e->findChild<QPushButton*>(QStringLiteral("kamerayiYenile"));
    ASSERT_TRUE(yenile);
    EXPECT_FALSE(yenile->accessibleName().isEmpty());
    // Goes through all buttons on the screen, so a new icon button without an accessible name
    // fails here.
    for (auto* b : e->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    // isVisibleTo asks whether the widget would show if the screen did, so it works before the
    // window is shown.
    EXPECT_TRUE(e->findChild<QWidget*>(QStringLiteral("yukleniyor"))->isVisibleTo(e));
    // Without a camera both accessors give null, so their callers have to allow for it.
    EXPECT_FALSE(e->kameraWidget());
    EXPECT_FALSE(e->kagitWidget());
    EXPECT_EQ(e->findChild<QToolButton*>(QStringLiteral("optikForm"))->text(), QStringLiteral("LGS Formu"));
    ekran.kap.resize(600, 800);
    ekran.kap.show();
    ekran.kap.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ekran.kap));
    // The picture is taken only when the variable names a folder; unset or empty, the step is
    // skipped.
    if (const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_GORUNTUSU"); !klasor.isEmpty()) {
        EXPECT_TRUE(ekran.kap.grab().save(klasor + QStringLiteral("/kamera_kamerasiz.png")));
    }
    const int derinlik = ekran.nav.derinlik();
    QTest::keyClick(e, Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik - 1; }, 5000);
    EXPECT_EQ(ekran.nav.derinlik(), derinlik - 1);
}

// The width is the height divided by the ratio, and the rest is split left and right: 960 / (16/9)
// = 540, so a view 600 wide leaves (600 - 540) / 2 = 30 on each side. At 800 × 600 with 4:3 the
// area is 450 wide and starts at 175. A ratio of 0 or -1 gives the whole view, and an empty view
// gives an empty area.
TEST_F(KameraEkranTest, OnizlemeAlaniVeOlcek)
{
    struct Durum {
        QSize gorunum;
        double oran;
        QRect alan;
    };
    // Upright view 540 × 960 with a 16:9 camera: as tall as the view, centred at the top.
    const std::vector<Durum> durumlar = {
        {{540, 960}, 16.0 / 9.0, {0, 0, 540, 960}},
        {{600, 960}, 16.0 / 9.0, {30, 0, 540, 960}},
        {{800, 600}, 4.0 / 3.0, {175, 0, 450, 600}},
        {{800, 600}, 0.0, {0, 0, 800, 600}},
        {{800, 600}, -1.0, {0, 0, 800, 600}},
        {{0, 0}, 16.0 / 9.0, {0, 0, 0, 0}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(KameraWidget::onizlemeAlani(d.gorunum, d.oran), d.alan) << d.gorunum.width() << "x" << d.gorunum.height();
    // The camera frame lies on its side compared with the upright preview, so the frame's height
    // is matched to the view's width: 540 / 1080 = 0.5. With no frame size the scale is 1.
    EXPECT_DOUBLE_EQ(DortgenKatmani::olcekHesapla(540, {1920, 1080}), 0.5);
    EXPECT_DOUBLE_EQ(DortgenKatmani::olcekHesapla(540, {}), 1.0);
}

TEST_F(KameraEkranTest, KameraAkincaOnizlemeMesajVeCizgiler)
{
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    pencere(1080, 1400);
    EXPECT_FALSE(e->findChild<QWidget*>(QStringLiteral("yukleniyor"))->isVisibleTo(e));
    ASSERT_TRUE(e->kameraWidget());
    ASSERT_TRUE(e->kameraWidget()->isVisibleTo(e));
    ASSERT_TRUE(kayit.onizleme);
    EXPECT_EQ(e->kameraWidget()->onizleme(), kayit.onizleme.data());
    // Compared with the same function on the live size, so the check holds for whatever height the
    // layout leaves the camera widget.
    EXPECT_EQ(kayit.onizleme->geometry(), KameraWidget::onizlemeAlani(e->kameraWidget()->size(), 16.0 / 9.0));
    auto* sinavAd = e->findChild<QLabel*>(QStringLiteral("sinavAd"));
    ASSERT_TRUE(sinavAd);
    EXPECT_EQ(sinavAd->text(), QStringLiteral("1. Deneme"));

    // The message bar starts on the prompt in blue and follows the shown result.
    MesajWidget* mesaj = e->mesajWidget();
    ASSERT_TRUE(mesaj);
    EXPECT_EQ(mesaj->kutu()->text(), Dil::inst().kamerayiOptikFormaTutun());
    // The colour is looked up as text, so the bar's style sheet must write it in the form that
    // name() gives.
    EXPECT_TRUE(mesaj->kutu()->styleSheet().contains(MesajWidget::arkaPlan(OkunmaDurumType::bekleniyor).name()));
    EXPECT_TRUE(mesaj->kagitlarDugme()->isVisibleTo(e));
    // The tour's message-box target is the box on show.
    EXPECT_EQ(e->c()->ogretici.mesajlar.data(), static_cast<QWidget*>(mesaj->kutu()));

    DortgenKatmani* katman = e->kameraWidget()->katman();
    OptikOkumaSonuc s = OptikOkumaSonuc::bos();
    s.durum = OkunmaDurumType::okunamadi;
    s.mesaj = QStringLiteral("Form bulunamadı");
    // The corners run clockwise from the top left, so the top edge lies at y = 100 and goes from x
    // = 100 to 900.
    s.disDortgen = DataDortgen{100, 100, 900, 100, 900, 700, 100, 700};
    sonuclar.push_back(s);
    kare(e);
    EXPECT_EQ(mesaj->kutu()->text(), QStringLiteral("Form bulunamadı"));
    EXPECT_TRUE(mesaj->kutu()->styleSheet().contains(MesajWidget::arkaPlan(OkunmaDurumType::okunamadi).name()));

    // Idle: nothing drawn. Busy: the shown result, scaled by 1080 / 1080.
    EXPECT_FALSE(katman->isCiziyor());
    auto maviMi = [&] {
        const QImage resim = katman->grab().toImage();
        // At scale 1 this point is the middle of the quadrilateral's top edge.
        return resim.pixelColor(500, 100) == QColor::fromRgba(DortgenPainter::colorDis);
    };
    EXPECT_FALSE(maviMi());
    // Set by hand, because kare() has already run the frame to its end and the flag is down again.
    // The layer draws the result still on show, so the quadrilateral from that frame appears.
    e->c()->mesgul.set(true);
    EXPECT_TRUE(katman->isCiziyor());
    EXPECT_TRUE(maviMi());

    // Repaints follow the busy flag and the shown result only.
    const int yenileme = katman->yenilemeSayisi();
    e->c()->ayar.yenile();
    ASSERT_TRUE(kayit.kareGonder());  // dropped: busy
    QCoreApplication::processEvents();
    EXPECT_EQ(katman->yenilemeSayisi(), yenileme);
    e->c()->onOkumayaDevamEt();
    EXPECT_EQ(katman->yenilemeSayisi(), yenileme + 1);

    struct Renk {
        OkunmaDurumType durum;
        QColor renk;
    };
    // eklenemedi and kirisik have no colour of their own and use the one of the waiting prompt.
    for (const auto& r : std::vector<Renk>{{OkunmaDurumType::okunamadi, MesajWidget::arkaPlan(OkunmaDurumType::okunamadi)},
                                           {OkunmaDurumType::okundu, MesajWidget::arkaPlan(OkunmaDurumType::okundu)},
                                           {OkunmaDurumType::eklenemedi, MesajWidget::arkaPlan(OkunmaDurumType::bekleniyor)},
                                           {OkunmaDurumType::kirisik, MesajWidget::arkaPlan(OkunmaDurumType::bekleniyor)}})
        EXPECT_EQ(MesajWidget::arkaPlan(r.durum), r.renk);
    EXPECT_NE(MesajWidget::arkaPlan(OkunmaDurumType::okunamadi), MesajWidget::arkaPlan(OkunmaDurumType::okundu));
    EXPECT_NE(MesajWidget::arkaPlan(OkunmaDurumType::okundu), MesajWidget::arkaPlan(OkunmaDurumType::bekleniyor));

    // Setting 38 off hides the papers link once the view is refreshed.
    kagit::Ayar().kagitlarDugmesi(1);
    e->c()->ayar.yenile();
    EXPECT_FALSE(mesaj->kagitlarDugme()->isVisibleTo(e));
}

TEST_F(KameraEkranTest, OkunanKagitPanelindeGeriSayimVeKapanis)
{
    // Both settings are written before the screen opens. A stay of one second lets the test watch
    // the panel close by itself.
    kagit::Ayar().isOkunduBildiriminiDetaylandir(true);
    kagit::Ayar().kagitEkrandaKalmaSaniye(1);
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    pencere(800, 1000);
    kagitOku(e, kameraEkranTestKagit(QStringLiteral("42"), QStringLiteral("Ayşe Kara"), 84.456));
    KagitWidget* p = e->kagitWidget();
    EXPECT_TRUE(e->c()->mesgul());
    EXPECT_TRUE(p->duzenleDugme()->isEnabled());
    EXPECT_TRUE(p->silDugme()->isEnabled());
    // An open panel has to take the mouse, while a closed one must let it through to what lies
    // below; the opposite is checked after the timeout.
    EXPECT_FALSE(p->testAttribute(Qt::WA_TransparentForMouseEvents));
    QStringList etiketler, degerler;
    for (SatirWidget* s : p->satirlar()) {
        etiketler << s->etiket();
        degerler << s->deger();
        EXPECT_FALSE(s->accessibleName().isEmpty());
    }
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    EXPECT_EQ(etiketler, (QStringList{g.ad(), g.ogrenciNumara(), d.sinif(), g.puan(), d.dogru(), d.yanlis(), d.bos(), g.net()}));
    // value(i) gives an empty string for a missing row, so a short list fails the check instead of
    // running past its end. The points 84.456 are shown rounded to two places, as 84.46.
    EXPECT_EQ(degerler.value(0), QStringLiteral("Ayşe Kara"));
    EXPECT_EQ(degerler.value(1), QStringLiteral("42"));
    EXPECT_EQ(degerler.value(2), QStringLiteral("8-A"));
    EXPECT_EQ(degerler.value(3), SayiExtension::toStringDil(84.46));
    EXPECT_EQ(degerler.value(7), SayiExtension::toStringDil(12.5));
    // The image comes from an asynchronous request, so it may arrive after the panel has opened;
    // one paper must cause one request.
    ASSERT_TRUE(kosulGerceklesene([&] { return p->resim()->pixmap().isNull() == false; }, 30000));
    EXPECT_EQ(resimIstekleri, 1);
    EXPECT_TRUE(p->resim()->isVisibleTo(e));

    // Frames during the panel are dropped; the bar counts down and the panel closes on its own.
    const int okunan = okumaSayisi;
    ASSERT_TRUE(kayit.kareGonder());
    QCoreApplication::processEvents();
    EXPECT_EQ(okumaSayisi, okunan);
    // A value strictly between the ends shows that the countdown is under way, and a later, lower
    // one shows that it runs down.
    ASSERT_TRUE(kosulGerceklesene([&] { return p->ilerleme()->value() > 0 && p->ilerleme()->value() < 1000; }, 30000));
    const int ilk = p->ilerleme()->value();
    ASSERT_TRUE(kosulGerceklesene([&] { return p->ilerleme()->value() < ilk; }, 30000));
    ASSERT_TRUE(kosulGerceklesene([&] { return !p->isGorunur(); }, 30000));
    EXPECT_FALSE(e->c()->mesgul());
    EXPECT_FALSE(p->duzenleDugme()->isEnabled());
    EXPECT_TRUE(p->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(p->resim()->isVisibleTo(e));
    // The first frame after the panel has closed is read again, so closing by timeout releases the
    // controller too.
    kare(e);
    EXPECT_EQ(okumaSayisi, okunan + 1);

    // A press on the backdrop closes the panel at once; one on the card does not.
    kagit::Ayar().kagitEkrandaKalmaSaniye(30);
    kagitOku(e, kameraEkranTestKagit(QStringLiteral("43"), QStringLiteral("Ali"), 10));
    // The panel slides in over its set time; the presses below aim at where it stands then.
    QTest::qWait(KagitWidget::animasyonMs + 100);
    QTest::mouseClick(p, Qt::LeftButton, {}, p->kart()->geometry().center());
    EXPECT_TRUE(p->isGorunur());
    // Positions are in the panel's own coordinates; this one is near its lower left corner,
    // outside the card.
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(5, p->height() - 5));
    EXPECT_FALSE(p->isGorunur());
    EXPECT_FALSE(e->c()->mesgul());

    // Escape closes an open panel and stays; the next Escape goes back.
    kagitOku(e, kameraEkranTestKagit(QStringLiteral("44"), QStringLiteral("Can"), 10));
    // The depth is taken with the panel open: the first Escape must leave it alone and the second
    // must lower it by one.
    const int derinlik = ekran.nav.derinlik();
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_FALSE(p->isGorunur());
    EXPECT_EQ(ekran.nav.derinlik(), derinlik);
    QTest::keyClick(e, Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik - 1; }, 5000);
    EXPECT_EQ(ekran.nav.derinlik(), derinlik - 1);
}

TEST_F(KameraEkranTest, PaneldenDuzenleVeResimsiz)
{
    // With the picture setting off the image must not even be requested, rather than loaded and
    // hidden.
    kagit::Ayar().isOkunanKagitResminiGoster(false);
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    auto k = kameraEkranTestKagit(QStringLiteral("7"), QStringLiteral("Ece"), 50);
    kagitOku(e, k);
    KagitWidget* p = e->kagitWidget();
    EXPECT_FALSE(p->resim()->isVisibleTo(e));
    EXPECT_EQ(resimIstekleri, 0);
    // Space presses a focused button in Qt, so this covers editing by keyboard.
    QTest::keyClick(p->duzenleDugme(), Qt::Key_Space);
    ASSERT_TRUE(kosulGerceklesene([&] { return !duzenlenenler.empty(); }, 30000));
    // This compares pointers: the edit hook must get the very paper that was read, as edits to a
    // copy would not reach it.
    EXPECT_EQ(duzenlenenler.front(), k);
    EXPECT_FALSE(p->isGorunur());
    EXPECT_FALSE(e->c()->mesgul());
}

TEST_F(KameraEkranTest, KameraGidincePanelGiderOkumaSurer)
{
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    kagitOku(e, kameraEkranTestKagit(QStringLiteral("1"), QStringLiteral("Ada"), 1));
    QPointer<KagitWidget> eski = e->kagitWidget();
    QCoro::waitFor(e->c()->uygulamaDurumuDegisti(false));
    EXPECT_TRUE(e->findChild<QWidget*>(QStringLiteral("yukleniyor"))->isVisibleTo(e));
    EXPECT_FALSE(e->kagitWidget());
    // A deferred delete takes effect only when its event is delivered. Sending it by hand means
    // the check does not depend on when an event loop gets to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(eski);
    // The panel went away without the user closing it, so its removal has to release the
    // controller as well. Left busy, the controller would drop the frames that come after the
    // resume.
    EXPECT_FALSE(e->c()->mesgul());
    QCoro::waitFor(e->c()->uygulamaDurumuDegisti(true));
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->kameraAktif(); }, 30000));
    ASSERT_TRUE(e->kagitWidget());
    // The panel built on resume starts closed and does not bring back the earlier paper; the next
    // read shows that it works.
    EXPECT_FALSE(e->kagitWidget()->isGorunur());
    kagitOku(e, kameraEkranTestKagit(QStringLiteral("2"), QStringLiteral("Ela"), 2));
}

TEST_F(KameraEkranTest, KagitlarSayfasi)
{
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    // Empty working set: the count 0 and no rows.
    QCoro::waitFor(e->kagitlariGoster());
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    // A copy, since later sheets add their requests to the same list.
    const DialogIstek bos = ekran.dialog->istekler().back();
    EXPECT_EQ(bos.tur, DialogIstek::Tur::altSayfa);
    EXPECT_EQ(bos.baslik, Dil::inst().kagitlar() + QStringLiteral(" (0)"));
    {
        QWidget kap;
        // Builds the sheet's content directly in a plain widget, so the rows can be checked
        // without a sheet on screen.
        QWidget* icerik = bos.detay(&kap);
        EXPECT_TRUE(icerik->findChildren<kamera::KagitlarModalSatir*>().isEmpty());
    }

    // Rows are sorted by number, not as text: 5 comes before 30, although the text "30" would sort
    // before "5". The entry x, which is not a number, comes before both.
    servis->kagitlar = {kameraEkranTestKagit(QStringLiteral("30"), QStringLiteral("C"), 84),
                        kameraEkranTestKagit(QStringLiteral("x"), QStringLiteral("A"), 7.25),
                        kameraEkranTestKagit(QStringLiteral("5"), QStringLiteral("B"), 0)};
    // From the menu entry; the second row is tapped.
    ekran.dialog->cevapEkle({false, {}, {1}, false, {}, {}});
    auto* menu = e->findChild<QMenu*>(QStringLiteral("kameraMenu"));
    ASSERT_TRUE(menu);
    QAction* kagitlar = menu->findChild<QAction*>(QStringLiteral("kagitlarEylem"));
    ASSERT_TRUE(kagitlar);
    EXPECT_EQ(kagitlar->text(), Dil::inst().kagitlar());
    kagitlar->trigger();
    ASSERT_TRUE(kosulGerceklesene([&] { return !duzenlenenler.empty(); }, 30000));
    const DialogIstek dolu = ekran.dialog->istekler().back();
    EXPECT_EQ(dolu.baslik, Dil::inst().kagitlar() + QStringLiteral(" (3)"));
    EXPECT_EQ(dolu.secenekler, (QStringList{QStringLiteral("x A"), QStringLiteral("5 B"), QStringLiteral("30 C")}));
    EXPECT_EQ(duzenlenenler.front()->d, QStringLiteral("B"));
    EXPECT_FALSE(e->c()->mesgul());

    // The rows as shown: number and name, the points at the end; Enter on a row edits its paper.
    QWidget kap;
    QWidget* icerik = dolu.detay(&kap);
    const auto satirlar = icerik->findChildren<kamera::KagitlarModalSatir*>();
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_EQ(satirlar[2]->accessibleName(), QStringLiteral("30 C 84.0"));
    EXPECT_EQ(satirlar[2]->focusPolicy(), Qt::StrongFocus);
    // Separators stand between rows, so three rows have two.
    EXPECT_EQ(icerik->findChildren<QFrame*>(QStringLiteral("kagitAyrac")).size(), 2);
    QTest::keyClick(satirlar[0], Qt::Key_Return);
    // The list already holds the paper from the menu step, so the new one is at index 1.
    ASSERT_TRUE(kosulGerceklesene([&] { return duzenlenenler.size() == 2; }, 30000));
    EXPECT_EQ(duzenlenenler[1]->d, QStringLiteral("A"));

    // The papers link opens the same sheet.
    ASSERT_TRUE(e->mesajWidget());
    e->mesajWidget()->kagitlarDugme()->click();
    // The third request in all, after the empty sheet and the one from the menu.
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran.dialog->istekler().size() == 3; }, 30000));
    EXPECT_EQ(ekran.dialog->istekler().back().baslik, Dil::inst().kagitlar() + QStringLiteral(" (3)"));
}

TEST_F(KameraEkranTest, FormAdiOnizlemeyiAcar)
{
    EkranBase* acilan = nullptr;
    // A plain screen takes the place of the preview under its route name. The factory keeps the
    // pointer, so the test can tell that the click went through navigation and that this screen is
    // now the current one.
    ekran.nav.kaydet(QStringLiteral("OnizlemeEkran"), [&acilan] {
        acilan = new EkranBase;
        return acilan;
    });
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    auto* form = e->findChild<QToolButton*>(QStringLiteral("optikForm"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accessibleName(), QStringLiteral("LGS Formu"));
    form->click();
    EXPECT_TRUE(acilan);
    EXPECT_EQ(ekran.nav.mevcut(), acilan);
}

// The screen in the program's root window, opened by its route: a read paper shows its card on
// screen. With MORVENA_EKRAN_GORUNTUSU naming a folder, the screen with the card is captured there.
class KameraEkranPencereTest : public KameraEkranTest {
protected:
    void SetUp() override
    {
        // The base has to open its screens before they can be moved into the root window. TearDown
        // goes the other way round.
        KameraEkranTest::SetUp();
        EXPECT_TRUE(pencereyeAl(ekran, kok, QSize(700, 900)));
    }
    void TearDown() override
    {
        penceredenCik(ekran);
        KameraEkranTest::TearDown();
    }
    // As a member of the derived fixture, kok is destroyed before ekran in the base, so TearDown
    // parts the two first.
    UygulamaKoku kok;
};

TEST_F(KameraEkranPencereTest, OkunanKagitKartiPenceredeGorunur)
{
    KameraEkran* e = ac();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->isVisible());
    ASSERT_TRUE(e->kameraWidget() && e->kameraWidget()->isVisible());
    ASSERT_TRUE(e->mesajWidget() && e->mesajWidget()->isVisible());
    EXPECT_TRUE(e->rect().contains(e->mesajWidget()->geometry()));
    kagitOku(e, kameraEkranTestKagit(QStringLiteral("12"), QStringLiteral("Deniz"), 70));
    KagitWidget* p = e->kagitWidget();
    ASSERT_TRUE(p->isVisible());
    // The card slides in, so the test waits for its end position, worked out from the card's
    // actual height, before measuring.
    ASSERT_TRUE(kosulGerceklesene([&] { return p->kart()->geometry() == KagitWidget::kartAlani(true, p->size(), p->kart()->height()); },
                                  KagitWidget::animasyonMs + 1000));
    const QRect kart = p->kart()->geometry();
    EXPECT_EQ(kart.top(), 100);
    // The card takes 70 percent of the panel's width, for instance 490 of 700; the tolerance of 1
    // allows for rounding to whole pixels.
    EXPECT_NEAR(kart.width(), p->width() * 0.7, 1.0);
    EXPECT_TRUE(p->rect().contains(kart));
    // The edit button holds the focus once the panel is open, so the keyboard works on it straight
    // away.
    EXPECT_TRUE(p->duzenleDugme()->hasFocus());
    if (const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_GORUNTUSU"); !klasor.isEmpty()) {
        EXPECT_TRUE(kok.grab().save(klasor + QStringLiteral("/kamera_kagit_paneli.png")));
    }
    // The top bar stays above the panel.
    auto* geri = e->findChild<QToolButton*>(QStringLiteral("geri"));
    ASSERT_TRUE(geri);
    // childAt gives the topmost child at that point, so a panel covering the button would be
    // returned in its place.
    EXPECT_EQ(e->childAt(geri->mapTo(e, geri->rect().center())), geri);
    // Forty pixels below the card is backdrop, so this press must close the panel and let reading
    // go on.
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(5, kart.bottom() + 40));
    EXPECT_FALSE(p->isGorunur());
    EXPECT_FALSE(e->c()->mesgul());
}

}
