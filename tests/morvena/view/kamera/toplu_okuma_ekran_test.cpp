/*
 * Drives the batch-reading screen through its widgets: which frames show, their titles, the photo
 * of each unreadable sheet, editing, deleting and the warning's preview link. The base fixture
 * opens the screen by its route, with hooks that record calls and a dialog that answers from a
 * script. The derived fixture puts the same setup in a real window, where focus, keys and
 * visibility can be tested. Much of the work finishes in the event loop, so the tests wait for a
 * condition before they check a result.
 */
#include "morvena/view/kamera/toplu_okuma_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "../kagit/kagit_dil.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/resim_gosterici.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kamera/kagit_mini_resim_widget.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kamera::KagitMiniResimWidget;
using kamera::TopluOkumaController;
using kamera::TopluOkumaControllerArgument;
using kamera::TopluOkumaEkran;
using D = OkunmaDurumType;

// Stands in for the form preview: keeps the argument it was opened with.
class TopluOkumaOnizlemeYerine : public EkranBase {
public:
    // The test reads the opening argument through controller(), so even this bare screen needs
    // one.
    TopluOkumaOnizlemeYerine() { controllerAta(std::make_unique<ControllerBase>()); }
};

class TopluOkumaEkranTest : public ::testing::Test {
public:
    void SetUp() override
    {
        kagitTurkceYukle();
        // The notification queue is one object for the whole program; bars left by an earlier test
        // would otherwise mix with this test's.
        BildirimKuyrugu::inst().temizle();
        // bildirimBaglam is the connection's context: when it is destroyed with the fixture, the
        // connection ends and the lambda can no longer run with a dead pointer.
        QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi, &bildirimBaglam,
                         [this](const BildirimIstek& i) { cubuklar << i.mesaj; });
        ekran.bosEkranAc();
        // The route has to be registered before ac() can push it.
        TopluOkumaEkran::kaydet();
        auto& b = TopluOkumaController::baglantilar();
        // Hooks not set below stay empty, ekraniKapat among them, so closing goes through the real
        // navigation and can be seen in its depth.
        b = {};
        b.duzenle = [this](std::vector<KagitPtr> k, std::shared_ptr<KagitServis>) -> QCoro::Task<void> {
            duzenlenen.push_back(k.size());
            co_return;
        };
        b.silToplu = [this](std::vector<KagitPtr> k) -> QCoro::Task<bool> {
            // Papers are counted before the answer is given, so a refused delete adds to silinen
            // as well.
            silinen += int(k.size());
            co_return silCevap;
        };
        b.onizlemeAc = [this](OptikFormEntity f) { onizlenen.push_back(f.c); };
        servis->cevapServis = std::make_shared<CevapServis>();
        // This name comes back in the link's accessible name and in the form handed to the
        // preview.
        servis->cevapServis->optikForm.c = QStringLiteral("Form 20");
    }
    void TearDown() override
    {
        // The screens are removed before the hooks are reset, so none of them is still open when
        // its hooks disappear.
        ekran.nav.temizle();
        BildirimKuyrugu::inst().temizle();
        TopluOkumaController::baglantilar() = {};
    }
    // A result of the state; its paper's photo is a small picture written to the temporary folder.
    OptikOkumaSonuc sonuc(D d, bool kagitli = true)
    {
        OptikOkumaSonuc s = OptikOkumaSonuc::bos();
        s.durum = d;
        if (kagitli) {
            s.kagit = std::make_shared<KagitEntity>();
            // The counter makes both the file name and the width unique: the first picture is
            // sayfa1.png, 9 pixels wide, the second 10. Results without a paper do not advance it.
            const QString yol = klasor.filePath(QStringLiteral("sayfa%1.png").arg(++resimSayisi));
            QImage resim(8 + resimSayisi, 8, QImage::Format_RGB32);
            resim.fill(Qt::gray);
            resim.save(yol);
            s.kagit->geciciResimYol = yol;
        }
        return s;
    }
    TopluOkumaEkran* ac(std::vector<OptikOkumaSonuc> sonuclar)
    {
        // The result is null when the route gives no screen of this type, so callers assert it
        // before use.
        auto* e = qobject_cast<TopluOkumaEkran*>(
            ekran.nav.push(QString::fromLatin1(kamera::topluOkumaEkranRota), TopluOkumaControllerArgument{servis, std::move(sonuclar)}));
        // Loading runs in the event loop, and the groups and frames can be relied on only once the
        // controller is ready.
        if (e)
            kosulGerceklesene([e] { return e->c()->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
        return e;
    }
    static QStringList gorunenCerceveler(TopluOkumaEkran* e)
    {
        QStringList l;
        // isVisibleTo asks whether the frame would show if the screen did, so this works without a
        // real window. The names come in the order of the child widgets, not of the results.
        for (Cerceve* c : e->findChildren<Cerceve*>())
            if (c->isVisibleTo(e))
                l << c->objectName();
        return l;
    }
    // A missing frame gives an empty string, which then fails the comparison instead of crashing
    // the test.
    static QString baslik(TopluOkumaEkran* e, const char* cerceve)
    {
        auto* c = e->findChild<Cerceve*>(QLatin1String(cerceve));
        return c ? c->findChild<QLabel*>(QStringLiteral("cerceveBaslik"))->text() : QString();
    }
    static QPushButton* dugme(TopluOkumaEkran* e, const char* cerceve, const char* ad)
    {
        auto* c = e->findChild<Cerceve*>(QLatin1String(cerceve));
        return c ? c->findChild<QPushButton*>(QLatin1String(ad)) : nullptr;
    }

    QObject bildirimBaglam;
    QStringList cubuklar;  // the notification bars shown
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
    QTemporaryDir klasor;
    int resimSayisi = 0;
    std::shared_ptr<KagitServis> servis = std::make_shared<KagitServis>();
    std::vector<size_t> duzenlenen;
    int silinen = 0;
    bool silCevap = true;
    std::vector<QString> onizlenen;
};

TEST_F(TopluOkumaEkranTest, CerceveleriVeBasliklari)
{
    const QString k = Dil::inst().kagit();
    struct Durum {
        const char* ad;
        std::vector<OptikOkumaSonuc> sonuclar;
        QStringList cerceveler;
        std::vector<std::pair<const char*, QString>> basliklar;
        bool uyari;
    };
    // The second case starts with a creased sheet, yet the multiple-mark frame is expected first:
    // the order of the frames does not follow the results. In the third case the result without a
    // paper gets no frame, and the added sheet holds back the warning.
    const std::vector<Durum> durumlar = {
        {"yalniz okunamayan", {sonuc(D::okunamadi), sonuc(D::bekleniyor)}, {QStringLiteral("okunamayan")},
         {{"okunamayan", Dil::inst().okunamayan() + QStringLiteral("  ( 2 ") + k + QStringLiteral(" )")}}, true},
        {"iki kirisik uc coklu",
         {sonuc(D::kirisik), sonuc(D::ciftISaretli), sonuc(D::kirisik), sonuc(D::ciftISaretli), sonuc(D::ciftISaretli)},
         {QStringLiteral("cokluSecenekIsaretlenen"), QStringLiteral("optikFormKirisik")},
         {{"optikFormKirisik", Dil::inst().optikFormKirisik() + QStringLiteral("  ( 2 ") + k + QStringLiteral(" )")},
          {"cokluSecenekIsaretlenen", Dil::inst().cokluSecenekIsaretlenen() + QStringLiteral("  ( 3 ") + k + QStringLiteral(" )")}},
         false},
        {"eklenen ve kagitsiz eklenemeyen",
         {sonuc(D::okundu), sonuc(D::eklenemedi, false), sonuc(D::okunamadi)},
         {QStringLiteral("eklenen"), QStringLiteral("okunamayan")},
         {{"eklenen", DilGenel::inst().eklenen() + QStringLiteral("  ( 1 ") + k + QStringLiteral(" )")}}, false},
        {"eklenemeyen", {sonuc(D::eklenemedi)}, {QStringLiteral("eklenemeyen")}, {}, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran.yeniDialog();
        ekran.dialog->reddet();
        TopluOkumaEkran* e = ac(d.sonuclar);
        ASSERT_TRUE(e);
        EXPECT_EQ(gorunenCerceveler(e), d.cerceveler);
        for (const auto& [cerceve, metin] : d.basliklar)
            EXPECT_EQ(baslik(e, cerceve), metin) << cerceve;
        ASSERT_EQ(ekran.dialog->istekler().size(), d.uyari ? 1u : 0u);
        if (d.uyari) {
            EXPECT_TRUE(ekran.dialog->istekler()[0].mesaj.startsWith(Dil::inst().hataliOptikFormOkutuluyorOgretici()));
        }
        // The search also returns buttons in hidden frames, so each of them needs an accessible
        // name and must take focus by Tab and by click, whatever the case shows.
        for (auto* b : e->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
            EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus) << b->objectName().toStdString();
        }
        // Leaving the screen keeps the cases from piling up on the navigation stack.
        ekran.nav.pop();
    }
}

TEST_F(TopluOkumaEkranTest, UyariBaglantisiOnizlemeyiAcar)
{
    // No dialog is shown here. The callback builds the detail widget itself, under a parent that
    // lives only for this call, so the link has to be activated before it returns.
    ekran.dialog->cevapUret([](const DialogIstek& istek) {
        QWidget ebeveyn;
        auto* link = qobject_cast<QLabel*>(istek.detay(&ebeveyn));
        EXPECT_TRUE(link);
        if (link) {
            EXPECT_EQ(link->accessibleName(), QStringLiteral("Form 20 ") + DilGenel::inst().onizleme());
            emit link->linkActivated(QStringLiteral("#"));
        }
        return DialogCevap{};
    });
    ASSERT_TRUE(ac({sonuc(D::okunamadi)}));
    // The preview opens later, from the event loop, so the record is awaited.
    EXPECT_TRUE(kosulGerceklesene([&] { return !onizlenen.empty(); }, 30000));
    EXPECT_EQ(onizlenen, std::vector<QString>{QStringLiteral("Form 20")});

    // Without a hook the preview route opens with the form.
    TopluOkumaController::baglantilar().onizlemeAc = {};
    ekran.nav.kaydet(optik_form::OnizlemeController::rota, [] { return new TopluOkumaOnizlemeYerine; });
    ekran.yeniDialog();
    ekran.dialog->cevapUret([](const DialogIstek& istek) {
        QWidget ebeveyn;
        if (auto* link = qobject_cast<QLabel*>(istek.detay(&ebeveyn)))
            emit link->linkActivated(QStringLiteral("#"));
        return DialogCevap{};
    });
    ASSERT_TRUE(ac({sonuc(D::okunamadi)}));
    EkranBase* ust = nullptr;
    ASSERT_TRUE(kosulGerceklesene([&] { return (ust = dynamic_cast<TopluOkumaOnizlemeYerine*>(ekran.nav.mevcut())); }, 30000));
    const auto* a = ust->controller()->argumentAs<optik_form::OnizlemeControllerArgument>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->optikForm.c, QStringLiteral("Form 20"));
}

TEST_F(TopluOkumaEkranTest, OkunamayanlarArasindaGezinme)
{
    ekran.dialog->reddet();
    // A result still in the waiting state counts as unreadable too, which makes three sheets.
    TopluOkumaEkran* e = ac({sonuc(D::okunamadi), sonuc(D::okunamadi), sonuc(D::bekleniyor)});
    ASSERT_TRUE(e);
    auto* geri = e->findChild<QToolButton*>(QStringLiteral("okunamayanGeri"));
    auto* ileri = e->findChild<QToolButton*>(QStringLiteral("okunamayanIleri"));
    ASSERT_TRUE(geri && ileri);
    // Each step shows the position and the photo of that sheet (9, 10 and 11 pixels wide).
    struct Adim {
        QToolButton* dugme;
        QString konum;
    };
    // The first row clicks nothing and checks the opening position. Back at 1 and forward at 3
    // leave the position as it is.
    const Adim adimlar[] = {{nullptr, QStringLiteral("1 / 3")}, {geri, QStringLiteral("1 / 3")}, {ileri, QStringLiteral("2 / 3")},
                            {ileri, QStringLiteral("3 / 3")}, {ileri, QStringLiteral("3 / 3")}, {geri, QStringLiteral("2 / 3")}};
    for (const Adim& a : adimlar) {
        if (a.dugme)
            QTest::mouseClick(a.dugme, Qt::LeftButton);
        SCOPED_TRACE(a.konum.toStdString());
        EXPECT_EQ(e->okunamayanKonum()->text(), a.konum);
        // The widget is asked for again after each click, so the check is on the one showing the
        // current sheet.
        KagitMiniResimWidget* r = e->okunamayanResim();
        ASSERT_TRUE(r);
        ASSERT_TRUE(kosulGerceklesene([r] { return r->isYuklendi(); }, 30000));
        EXPECT_TRUE(r->gorunum()->resimVar());
    }
}

TEST_F(TopluOkumaEkranTest, MiniResimFotografsiz)
{
    // No paper, or a paper whose photo is gone: the viewer shows, empty, and no spinner stays.
    for (bool kagitli : {false, true}) {
        OptikOkumaSonuc s = sonuc(D::okunamadi, kagitli);
        // No file of this name is written, so the path is set but loading the picture fails.
        if (kagitli)
            s.kagit->geciciResimYol = klasor.filePath(QStringLiteral("yok.png"));
        KagitMiniResimWidget w(s);
        // isYuklendi means that the attempt has ended, not that there is a picture; it must become
        // true in both cases.
        ASSERT_TRUE(kosulGerceklesene([&] { return w.isYuklendi(); }, 30000));
        EXPECT_FALSE(w.gorunum()->resimVar());
        EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("yukleniyor"))->isVisibleTo(&w));
    }
}

TEST_F(TopluOkumaEkranTest, DuzenleVeHepsiniSil)
{
    // Two added, two creased (one without a paper), one multiple-mark without a paper, and one not
    // added: four frames in all.
    TopluOkumaEkran* e = ac({sonuc(D::okundu), sonuc(D::okundu), sonuc(D::kirisik), sonuc(D::kirisik, false),
                             sonuc(D::ciftISaretli, false), sonuc(D::eklenemedi)});
    ASSERT_TRUE(e);
    QTest::mouseClick(dugme(e, "optikFormKirisik", "duzenle"), Qt::LeftButton);
    QTest::mouseClick(dugme(e, "eklenemeyen", "duzenle"), Qt::LeftButton);
    QTest::mouseClick(dugme(e, "eklenen", "duzenle"), Qt::LeftButton);
    EXPECT_TRUE(kosulGerceklesene([&] { return duzenlenen.size() == 3; }, 30000));
    // The sizes follow the order of the clicks. The creased group hands over 1 paper of its 2
    // results, the not-added group 1 and the added group 2.
    EXPECT_EQ(duzenlenen, (std::vector<size_t>{1, 1, 2}));
    // A group whose results carry no paper warns instead.
    QPushButton* coklu = dugme(e, "cokluSecenekIsaretlenen", "duzenle");
    ASSERT_TRUE(coklu);
    EXPECT_EQ(coklu->text(), Dil::inst().cokluSecenekIsaretlenen());
    QTest::mouseClick(coklu, Qt::LeftButton);
    EXPECT_TRUE(kosulGerceklesene([&] { return cubuklar.contains(DilGenel::inst().itemBulunamadi(Dil::inst().kagit())); }, 30000));
    EXPECT_EQ(duzenlenen.size(), 3u);
    // After the editor the frames show what they showed.
    EXPECT_EQ(gorunenCerceveler(e).size(), 4);

    // Declined delete keeps the added frame; a done one hides it.
    silCevap = false;
    QTest::mouseClick(dugme(e, "eklenen", "sil"), Qt::LeftButton);
    // Nothing is expected to change after a refusal, so there is no condition to wait for; the
    // pending events are run instead.
    kuyrukBosalana();
    EXPECT_TRUE(gorunenCerceveler(e).contains(QStringLiteral("eklenen")));
    silCevap = true;
    QTest::mouseClick(dugme(e, "eklenen", "sil"), Qt::LeftButton);
    EXPECT_TRUE(kosulGerceklesene([&] { return !gorunenCerceveler(e).contains(QStringLiteral("eklenen")); }, 30000));
    // The hook saw the two added papers twice, once for the refused delete and once for the done
    // one.
    EXPECT_EQ(silinen, 4);
    EXPECT_EQ(gorunenCerceveler(e).size(), 3);
}

TEST_F(TopluOkumaEkranTest, HataliArgumanKapatir)
{
    // The depth is taken before the push, so the wait ends only when the screen has closed itself
    // again.
    const int derinlik = ekran.nav.derinlik();
    ekran.nav.push(QString::fromLatin1(kamera::topluOkumaEkranRota), 42);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik; }, 30000));
}

// The route in a real window, used with the keyboard.
class TopluOkumaPencereTest : public TopluOkumaEkranTest {
public:
    void SetUp() override
    {
        // The base setup comes first because the window takes over the navigation prepared there.
        TopluOkumaEkranTest::SetUp();
        EXPECT_TRUE(pencereyeAl(ekran, kok, QSize(700, 900)));
    }
    void TearDown() override
    {
        // Members of this class are destroyed before those of the base, so kok goes before ekran.
        // The two are separated here while both still exist.
        penceredenCik(ekran);
        TopluOkumaEkranTest::TearDown();
    }
    UygulamaKoku kok;
};

TEST_F(TopluOkumaPencereTest, RotaKlavyeIleKullanilir)
{
    // Two unreadable sheets and none added raise the warning, and this answer closes it.
    ekran.dialog->reddet();
    const int derinlik = ekran.nav.derinlik();
    TopluOkumaEkran* e = ac({sonuc(D::kirisik), sonuc(D::okunamadi), sonuc(D::okunamadi)});
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(ekran.nav.derinlik(), derinlik + 1);
    QPushButton* duzenle = dugme(e, "optikFormKirisik", "duzenle");
    ASSERT_TRUE(duzenle && duzenle->isVisible());
    duzenle->setFocus(Qt::TabFocusReason);
    // A real window gets focus through the platform's events, so it may arrive after setFocus
    // returns.
    ASSERT_TRUE(kosulGerceklesene([&] { return duzenle->hasFocus(); }, 30000));
    QTest::keyClick(duzenle, Qt::Key_Space);
    EXPECT_TRUE(kosulGerceklesene([&] { return duzenlenen.size() == 1; }, 30000));
    auto* ileri = e->findChild<QToolButton*>(QStringLiteral("okunamayanIleri"));
    ileri->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ileri, Qt::Key_Return);
    EXPECT_TRUE(kosulGerceklesene([&] { return e->okunamayanKonum()->text() == QStringLiteral("2 / 2"); }, 30000));
    // The photo of the new sheet loads after the position text has changed, so it is awaited
    // separately.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->okunamayanResim() && e->okunamayanResim()->isYuklendi(); }, 30000));
    EXPECT_TRUE(e->okunamayanResim()->gorunum()->isVisible());
    // Escape closes the screen, the close button too.
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik; }, 30000));
    // A creased sheet alone raises no warning, so no further dialog answer is queued for this
    // second opening.
    e = ac({sonuc(D::kirisik)});
    ASSERT_TRUE(e);
    auto* kapat = e->findChild<QToolButton*>(QStringLiteral("kapat"));
    ASSERT_TRUE(kapat && kapat->isVisible());
    QTest::mouseClick(kapat, Qt::LeftButton);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik; }, 30000));
}

// The nothing-read warning as the program shows it: its link, reached by Tab and pressed with Enter, closes the
// dialog and opens the form's preview.
TEST_F(TopluOkumaPencereTest, UyariBaglantisiKlavyeIle)
{
    // The scripted dialog is replaced by the Qt one, so the warning becomes a real window that
    // takes focus and keys.
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    ASSERT_TRUE(ac({sonuc(D::okunamadi)}));
    QPointer<QLabel> link;
    // The dialog is a window of its own, so the link is looked for among all widgets of the
    // application rather than under the screen.
    ASSERT_TRUE(kosulGerceklesene([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("onizlemeLink") && w->isVisible())
                link = qobject_cast<QLabel*>(w);
        return !link.isNull();
    }, 3000));
    EXPECT_EQ(link->accessibleName(), QStringLiteral("Form 20 ") + DilGenel::inst().onizleme());
    QPointer<QWidget> dialog = link->window();
    // A widget can hold keyboard focus only in the active window, so the dialog is activated
    // before the link is focused.
    dialog->activateWindow();
    link->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(kosulGerceklesene([&] { return link->hasFocus(); }, 30000));
    // Focus on the label is not enough: Tab selects the link inside its text, and Return then
    // follows it.
    QTest::keyClick(link, Qt::Key_Tab);
    QTest::keyClick(link, Qt::Key_Return);
    EXPECT_TRUE(kosulGerceklesene([&] { return !onizlenen.empty(); }, 30000));
    EXPECT_EQ(onizlenen, std::vector<QString>{QStringLiteral("Form 20")});
    // The dialog may be hidden or already deleted; the QPointer turns null in the second case, so
    // both count as closed.
    EXPECT_TRUE(kosulGerceklesene([&] { return dialog.isNull() || !dialog->isVisible(); }, 30000));
    // This puts a scripted dialog back in place of the Qt one before the fixture is taken down.
    ekran.yeniDialog();
}

}
