#include "ogretici_test_ortami.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/view/yardim/ogretici/ogretici_asistan_controller.h"
#include "arayuz/view/yardim/ogretici/ogretici_detay_controller.h"
#include "arayuz/view/yardim/ogretici/ogretici_ekranlari.h"
#include "arayuz/view/yardim/ogretici/ogreticiler_controller.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class DetayTest : public OgreticiTestOrtami {
protected:
    void SetUp() override
    {
        OgreticiTestOrtami::SetUp();
        kanal->adresAcmayiKabulEt();
        katalog();
        // Zebra's steps in the order 3, 1, 2, and a fourth whose image record is missing.
        adimEkle(100, 10, 200, 3, "üç");
        adimEkle(101, 10, 201, 1, "bir");
        adimEkle(102, 10, 202, 2, "iki");
        adimEkle(103, 10, 299, 4, "", false);
        ASSERT_TRUE(yukle());
    }
    // Copies the stored record into a shared pointer of its own; an id that is not in the database
    // gives null.
    OgreticiPtr ogretici(int64_t id)
    {
        auto o = VeritabaniSistem::inst().ogretici().getirFromUid(id, false);
        return o ? std::make_shared<OgreticiEntity>(*o) : nullptr;
    }
    // adim is the zero-based page to start on. The viewer loads its steps and pictures after it
    // has opened, so this waits for yuklendiMi() before handing the screen back; without that wait
    // the page counts and bytes would be read too early. The result is null when the screen on top
    // is not a viewer, so callers assert it first.
    OgreticiDetayEkran* goruntule(int64_t id, int adim = 0)
    {
        auto* e = ac<OgreticiDetayEkran>(YardimRota::ogreticiDetay, OgreticiDetayControllerArgument{ogretici(id), adim});
        if (e)
            kosulBekle([e] { return e->kontrol()->yuklendiMi(); });
        return e;
    }
    static QStringList yazilar(const OgreticiDetayController* c)
    {
        QStringList s;
        for (const auto& r : c->resimler)
            s << r.e;
        return s;
    }
    // Operation 2 of the tutorial page is the picture download, so this counts the pictures
    // requested so far in the test.
    size_t indirmeler() { return servis->talepler(OgreticiKontrolServis::sayfa, 2).size(); }
};

TEST_F(DetayTest, StepsInOrderWithoutTheMissingImageRecord)
{
    auto* e = goruntule(10);
    ASSERT_TRUE(e);
    OgreticiDetayController* c = e->kontrol();
    EXPECT_TRUE(YuzenDugmeServis::inst().ogreticiEkran);
    // Captions follow the order numbers and not the ids: step 101 has 1, step 102 has 2 and step
    // 100 has 3. The text comes from the image record, so step 103, whose record 299 does not
    // exist, gets neither a page nor a dot.
    EXPECT_EQ(yazilar(c), (QStringList{"bir", "iki", "üç"}));
    EXPECT_EQ(e->sayfalar()->count(), 3);
    EXPECT_EQ(e->noktaSayisi(), 3);
    // png() derives the red value from the id, so 200, 201 and 202 give three different pictures,
    // and bytes stored under the wrong id would fail here.
    for (int64_t id : {200, 201, 202})
        EXPECT_EQ(c->resimBaytlari[id], png(int(id)));
    // Three downloads for four steps: nothing is requested for the image without a record.
    EXPECT_EQ(indirmeler(), 3u);
    nav.pop();
    EXPECT_FALSE(YuzenDugmeServis::inst().ogreticiEkran);

    // Kept in the box: a second opening needs no network.
    SahteKural kapali;
    kapali.sayfa = OgreticiKontrolServis::sayfa;
    kapali.islem = 2;
    kapali.httpDurum = 500;
    kapali.adet = -1;
    servis->kuralEkle(kapali);
    e = goruntule(10);
    ASSERT_TRUE(e);
    // The count stays at three although pictures are now refused, so the second viewer did not
    // even ask; its bytes come from what the first one stored.
    EXPECT_EQ(indirmeler(), 3u);
    EXPECT_EQ(e->kontrol()->resimBaytlari[201], png(201));
}

TEST_F(DetayTest, APictureThatCannotBeHadLeavesItsPageAndCaption)
{
    SahteKural kapali;
    kapali.sayfa = OgreticiKontrolServis::sayfa;
    kapali.islem = 2;
    kapali.httpDurum = 500;
    kapali.adet = -1;
    // The rule must be in place before the viewer opens, because the pictures are requested while
    // it loads.
    servis->kuralEkle(kapali);
    auto* e = goruntule(10);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->sayfalar()->count(), 3);
    // The page exists but its picture entry is empty, so code that draws a page has to check for a
    // value first.
    EXPECT_FALSE(e->kontrol()->resimBaytlari[201].has_value());
}

TEST_F(DetayTest, WithoutStepsAndBeyondTheKeptSteps)
{
    // Tutorial 16 has no steps. The viewer still opens and finishes loading, with the step index
    // resting at 0 although there is no page 0.
    auto* e = goruntule(16);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->sayfalar()->count(), 0);
    EXPECT_EQ(e->noktaSayisi(), 0);
    EXPECT_EQ(e->kontrol()->adim(), 0);
    nav.pop();
    // Step 7 is asked for but three pages exist, so the index is brought down to the last one, 2.
    // A remembered step can exceed the pages in this way when a tutorial has since lost steps.
    e = goruntule(10, 7);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kontrol()->adim(), 2);
    EXPECT_EQ(e->sayfalar()->currentIndex(), 2);
}

TEST_F(DetayTest, AWrongArgumentClosesTheViewer)
{
    // The std::any holds an int here instead of the viewer's argument struct. The screen is still
    // created, then reports the error and takes itself off the stack, leaving the base screen at
    // depth 1.
    auto* e = ac<OgreticiDetayEkran>(YardimRota::ogreticiDetay, 5);
    ASSERT_TRUE(e);
    EXPECT_TRUE(kosulBekle([this] { return nav.derinlik() == 1; }));
    EXPECT_EQ(kayit.hatalar(), QStringList{"OgreticiDetayControllerArgument null"});
}

TEST_F(DetayTest, MinimisedOnTheThirdStepTheFloatingButtonReturnsThere)
{
    auto* e = goruntule(10);
    ASSERT_TRUE(e);
    e->kontrol()->sayfaDegisti(2);
    EXPECT_EQ(e->sayfalar()->currentIndex(), 2);
    // Closing with true minimises: the tutorial and its step go to YuzenDugmeServis and the button
    // appears. The screen has left the stack after this, so e is not used again.
    QCoro::waitFor(e->kontrol()->kapat(true));
    auto& s = YuzenDugmeServis::inst();
    EXPECT_EQ(nav.derinlik(), 1);
    EXPECT_TRUE(s.ogreticiDugme);
    ASSERT_TRUE(s.sonOgretici);
    EXPECT_EQ(s.sonOgretici->a, 10);
    EXPECT_EQ(s.sonOgreticiAdim, 2);

    // The click uses up the button and opens a new viewer from the remembered tutorial and step.
    // It is another object than the first viewer, hence the new lookup and the new wait for
    // loading.
    QCoro::waitFor(s.ogreticiDugmeTiklandi());
    EXPECT_FALSE(s.ogreticiDugme);
    auto* yeni = qobject_cast<OgreticiDetayEkran*>(nav.mevcut());
    ASSERT_TRUE(yeni);
    ASSERT_TRUE(kosulBekle([yeni] { return yeni->kontrol()->yuklendiMi(); }));
    EXPECT_EQ(yeni->kontrol()->ogretici->a, 10);
    EXPECT_EQ(yeni->kontrol()->adim(), 2);
    EXPECT_EQ(yeni->sayfalar()->currentIndex(), 2);

    // Closed without minimising, nothing is kept anew and no button shows.
    QCoro::waitFor(yeni->kontrol()->kapat(false));
    EXPECT_FALSE(s.ogreticiDugme);
}

TEST_F(DetayTest, TheCaptionSwitchAndPictureTapsToggle)
{
    pencere.show();
    auto* e = goruntule(10);
    ASSERT_TRUE(e);
    OgreticiDetayController* c = e->kontrol();
    auto* dugme = e->findChild<QToolButton*>("altyazi");
    ASSERT_TRUE(dugme);
    // Captions start switched on, so this first click turns them off.
    dugme->click();
    EXPECT_FALSE(c->altyaziAcik());
    auto* yazi = e->sayfalar()->currentWidget()->findChild<QLabel*>("altyaziMetni");
    ASSERT_TRUE(yazi);
    // isHidden() reads the label's own flag and does not depend on whether its page or window is
    // visible, which isVisible() would.
    EXPECT_TRUE(yazi->isHidden());
    auto* resim = e->sayfalar()->currentWidget()->findChild<QLabel*>("resim");
    ASSERT_TRUE(resim);
    // A tap on the picture and a tap on the caption run the same toggle. The picture has to react
    // as well, since a hidden caption cannot be tapped to bring itself back.
    QTest::mouseClick(resim, Qt::LeftButton);
    EXPECT_TRUE(c->altyaziAcik());
    EXPECT_FALSE(yazi->isHidden());
    QTest::mouseClick(yazi, Qt::LeftButton);
    EXPECT_FALSE(c->altyaziAcik());
    // A drag to the left turns to the next page and leaves the captions.
    QTest::mousePress(resim, Qt::LeftButton, {}, QPoint(300, 100));
    // The pointer moves from x 300 to x 100, 200 pixels to the left, which counts as a swipe from
    // page 0 to page 1. Had the release also counted as a tap, the captions would be on again.
    QTest::mouseRelease(resim, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(c->adim(), 1);
    EXPECT_FALSE(c->altyaziAcik());
}

TEST_F(DetayTest, TheVideoButtonOnlyWithAnAddress)
{
    auto* e = goruntule(10);
    ASSERT_TRUE(e);
    auto* video = e->findChild<QPushButton*>("videoIzle");
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->isHidden());
    video->click();
    // The address is opened asynchronously after the click, so the channel is polled before its
    // list is compared.
    EXPECT_TRUE(kosulBekle([this] { return !kanal->acilanAdresler().empty(); }));
    EXPECT_EQ(kanal->acilanAdresler(), std::vector<std::string>{"https://video.example/zebra"});
    nav.pop();
    e = goruntule(16);
    ASSERT_TRUE(e);
    // The button exists for a tutorial without a video too and is merely hidden, so findChild()
    // still returns it.
    EXPECT_TRUE(e->findChild<QPushButton*>("videoIzle")->isHidden());
}

TEST_F(DetayTest, ANewerTutorialAsksAboutTheUpdateAndGoesOnWithoutAStore)
{
    // Tutorial 14 has version 6.10.0 while the running one is 6.1.8. Its step is added after the
    // fixture's load, so a second yukle() is needed to bring it into the database.
    adimEkle(110, 14, 210, 1, "yeni");
    ASSERT_TRUE(yukle());
    // Both answers lead to the same end, a viewer with its one page. The answer is prepared before
    // the viewer opens because the question comes up while goruntule() is still waiting for it to
    // load.
    for (bool evet : {true, false}) {
        SCOPED_TRACE(evet);
        if (evet)
            dialoglar->kabulEt();
        else
            dialoglar->reddet();
        auto* e = goruntule(14);
        ASSERT_TRUE(e);
        EXPECT_EQ(dialoglar->istekler().back().baslik, DilGenel::inst().guncellemeBulunuyor());
        EXPECT_EQ(e->sayfalar()->count(), 1);
        nav.pop();
    }
    // Of the running version: no question.
    const size_t sorular = dialoglar->istekler().size();
    // Tutorial 13 has version 6.1.8, the same as the application, and an equal version does not
    // count as newer.
    ASSERT_TRUE(goruntule(13));
    EXPECT_EQ(dialoglar->istekler().size(), sorular);
}

TEST_F(DetayTest, TheTutorialFileTable)
{
    // id is the tutorial id expected from the file; an empty one means that the bytes must be
    // refused.
    struct Durum {
        const char* ad;
        QByteArray bayt;
        std::optional<int64_t> id;
    };
    // A null or absent a is accepted and gives 0, while a value of the wrong kind, such as the
    // text "10" or the fraction 1.5, refuses the whole file. The bytes 0xE7 and 0xFF are not valid
    // UTF-8 but must not spoil the id. The oversized row carries 71680 filler characters around an
    // otherwise good id, so size alone refuses it.
    const Durum durumlar[] = {
        {"known id", R"({"a":10})", 10},
        {"with b", R"({"a":10,"b":3})", 10},
        {"a null", R"({"a":null,"b":null})", 0},
        {"a absent", R"({})", 0},
        {"one byte per character", QByteArray(R"({"a":12,"c":")") + char(0xE7) + char(0xFF) + "\"}", 12},
        {"empty", QByteArray(), std::nullopt},
        {"not an object", "[10]", std::nullopt},
        {"not json", "a=10", std::nullopt},
        {"a a text", R"({"a":"10"})", std::nullopt},
        {"b a text", R"({"a":10,"b":"t"})", std::nullopt},
        {"a fraction", R"({"a":1.5})", std::nullopt},
        {"too big", QByteArray(R"({"a":10,"c":")") + QByteArray(70 * 1024, 'x') + "\"}", std::nullopt},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A null QByteArray stands for a file whose content could not be had, so it is passed on
        // as no bytes at all.
        const auto dosya = QCoro::waitFor(OgreticiDosya::getFromDosyaData(
            DosyaData(QStringLiteral("t"), d.bayt.isNull() ? std::nullopt : std::optional<QByteArray>(d.bayt),
                      QStringLiteral("ogrt"))));
        ASSERT_EQ(dosya.has_value(), d.id.has_value());
        if (dosya) {
            EXPECT_EQ(dosya->ogreticiId, *d.id);
        }
    }
    EXPECT_FALSE(QCoro::waitFor(OgreticiDosya::getFromDosyaData(DosyaData(QStringLiteral("t"), std::nullopt, {}))));
}

TEST_F(DetayTest, OpeningATutorialFile)
{
    // It waits until the viewer it opened closes.
    auto acilis = OgreticiDetayController::ogreticiyiAc(OgreticiDosya{10});
    // The coroutine starts running when called and ends when the viewer closes. Awaiting it before
    // nav.pop() would therefore block the test, so the viewer is awaited through the stack depth
    // instead.
    ASSERT_TRUE(kosulBekle([this] { return nav.derinlik() == 2; }));
    EXPECT_EQ(nav.mevcut()->objectName(), YardimRota::ogreticiDetay);
    nav.pop();
    QCoro::waitFor(acilis);

    // Tutorial 0 is not in the catalogue even after one full fetch.
    const size_t once = servis->talepler(OgreticiKontrolServis::sayfa, 1).size();
    // An empty object gives id 0, which no tutorial in the catalogue has. The miss triggers one
    // more record fetch and, as the id is still unknown afterwards, ends in a warning with no
    // viewer opened.
    QCoro::waitFor(OgreticiDetayController::ogreticiyiAc(*OgreticiDosya::fromBytes("{}")));
    const auto talepler = servis->talepler(OgreticiKontrolServis::sayfa, 1);
    ASSERT_EQ(talepler.size(), once + 1);
    EXPECT_NE(talepler.back().d->find(R"("a":0)"), std::string::npos);
    EXPECT_EQ(kayit.uyarilar(), QStringList{DilGenel::inst().itemBulunamadi(DilGenel::inst().ogretici())});
    EXPECT_EQ(nav.derinlik(), 1);
}

// Tests of the assistant panel, which floats over the window and is not a screen on the navigation
// stack. Opening it leaves the depth unchanged, so its presence is read from asistanPaneli().
class AsistanTest : public DetayTest {
protected:
    // The service hands out the dimming layer that covers the window, and the widget with the
    // groups and chips sits inside it. Null means that no panel is open.
    OgreticiAsistanWidget* panelAc()
    {
        pencere.show();
        QCoro::waitFor(YuzenDugmeServis::inst().ogreticiAsistanGoster());
        QWidget* perde = YuzenDugmeServis::inst().asistanPaneli();
        return perde ? perde->findChild<OgreticiAsistanWidget*>() : nullptr;
    }
    // Objects given to deleteLater() stay alive until their deletion event is delivered. This
    // delivers those events at once, so that checks after it see a closed panel as really gone.
    void sil() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(AsistanTest, GroupsByNameAndTheMenuKeepsThePanel)
{
    auto& s = YuzenDugmeServis::inst();
    OgreticiAsistanWidget* p = panelAc();
    ASSERT_TRUE(p);
    EXPECT_FALSE(s.balon);
    QStringList gruplar;
    for (const auto& g : p->kontrol()->gruplar)
        gruplar << g.c;
    // Groups are sorted by name in code units here, which puts capitals before ilk; the list
    // screen sorts the same groups by order number.
    EXPECT_EQ(gruplar, (QStringList{"Ders notu", "Işık", "Kısa", "Okul", "ilk"}));
    EXPECT_EQ(basliklar(p->kontrol()->populer), (QStringList{"Zebra", "Çizim", "Eski", "avcı"}));
    // One panel at a time.
    QWidget* perde = s.asistanPaneli();
    s.showCustomDialog(&pencere);
    EXPECT_EQ(s.asistanPaneli(), perde);

    for (int girdi : {1, 2}) {
        SCOPED_TRACE(girdi);
        p->menuSecildi(girdi);
        ASSERT_EQ(nav.derinlik(), 2);
        EXPECT_EQ(nav.mevcut()->objectName(), girdi == 1 ? YardimRota::ogreticiler : YardimRota::yenilikler);
        // The layer is hidden and not destroyed while a screen lies over it, so the pointer taken
        // earlier stays usable throughout the loop.
        EXPECT_TRUE(perde->isHidden());
        // Back from that screen: the panel is there again.
        nav.pop();
        EXPECT_TRUE(kosulBekle([perde] { return !perde->isHidden(); }));
        // Runs the pending deletions, which shows that the popped screen did not take the panel
        // with it.
        sil();
        EXPECT_EQ(s.asistanPaneli(), perde);
    }
    // A back step over the panel itself closes it.
    nav.pop();
    sil();
    EXPECT_EQ(s.asistanPaneli(), nullptr);
    EXPECT_TRUE(s.balon);
}

TEST_F(AsistanTest, ChipsCloseThePanelFirst)
{
    auto& s = YuzenDugmeServis::inst();
    OgreticiAsistanWidget* p = panelAc();
    ASSERT_TRUE(p);
    QWidget* tum = p->findChild<QWidget*>("tum");
    ASSERT_TRUE(tum);
    auto* cip = tum->findChild<OgreticiCip*>();
    ASSERT_TRUE(cip);
    EXPECT_EQ(cip->text(), QStringLiteral("Boş alan"));
    cip->click();
    sil();
    EXPECT_EQ(s.asistanPaneli(), nullptr);
    // The panel is already gone while the viewer is not yet on the stack; only the wait that
    // follows sees it arrive. Opening first would put the viewer up while the panel still covered
    // the window.
    EXPECT_EQ(nav.derinlik(), 1);
    ASSERT_TRUE(kosulBekle([this] { return nav.derinlik() == 2; }));
    EXPECT_EQ(nav.mevcut()->objectName(), YardimRota::ogreticiDetay);
    nav.pop();

    p = panelAc();
    ASSERT_TRUE(p);
    p->aramaAlani()->insert(QStringLiteral("ı"));
    auto* konular = p->findChild<QWidget*>("konular");
    ASSERT_TRUE(konular);
    auto* grup = konular->findChild<OgreticiCip*>();
    ASSERT_TRUE(grup);
    // Group names are matched in upper case, so ı finds Işık, Kısa and ilk. The panel's name order
    // makes Işık the first chip.
    EXPECT_EQ(grup->text(), QStringLiteral("Işık"));
    // Return on a focused chip has to work like a click, so the panel can be used without a mouse.
    QTest::keyClick(grup, Qt::Key_Return);
    sil();
    EXPECT_EQ(s.asistanPaneli(), nullptr);
    ASSERT_TRUE(kosulBekle([this] { return nav.derinlik() == 2; }));
    EXPECT_EQ(nav.mevcut()->objectName(), YardimRota::grupOgreticileri);
}

TEST_F(AsistanTest, TheFloatingButtonAndTheAssistantTabOpenTheRealScreens)
{
    auto& s = YuzenDugmeServis::inst();
    QCoro::waitFor(s.ogreticiDugmeGoster());
    // No tutorial has been minimised in this test, so the button leads to the tutorial list and
    // not to a viewer.
    QCoro::waitFor(s.ogreticiDugmeTiklandi());
    ASSERT_TRUE(qobject_cast<OgreticilerEkran*>(nav.mevcut()));
    nav.pop();
    QCoro::waitFor(s.ogreticiAsistanGoster());
    ASSERT_TRUE(s.asistanPaneli());
    EXPECT_TRUE(s.asistanPaneli()->findChild<OgreticiAsistanWidget*>());
    // A click on the dimmed area beside the panel closes it.
    QTest::mouseClick(s.asistanPaneli(), Qt::LeftButton, {}, QPoint(2, 2));
    sil();
    EXPECT_FALSE(s.asistanPaneli());
    QCoro::waitFor(s.ogreticiAsistanGoster());
    ASSERT_TRUE(s.asistanPaneli());
    // Closing goes through a static function, so the caller needs no pointer to the open panel.
    QCoro::waitFor(OgreticiAsistanController::onKapat());
    sil();
    EXPECT_FALSE(s.asistanPaneli());
}

} // namespace
