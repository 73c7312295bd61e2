/*
 * Drives the optical form editors as a user would, with key presses, combo choices and one mouse
 * drag in real windows, then checks the screen and what reached the database. The fixture moves
 * the navigator into a shown root window, so a screen pushed by its route becomes a real child of
 * that window and can take keyboard focus. Saves, previews and page changes finish some time after
 * the input that starts them. The tests therefore wait on a condition first and assert the same
 * condition afterwards, because the wait itself reports nothing to them.
 */
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/optik_form/alan/form_gorsel_duzenleme_widget.h"
#include "morvena/view/optik_form/alan/alan_edit_ekran.h"
#include "morvena/view/optik_form/alan/form_alan_onizleme_widget.h"
#include "morvena/view/optik_form/alan/math_widget.h"
#include "morvena/view/optik_form/alan/uyari_edit_ekran.h"
#include "morvena/view/optik_form/edit/gelismis_edit_ekran.h"
#include "morvena/view/optik_form/edit/hizli_edit_ekran.h"
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"

#include "optik_form_edit_ortami.h"

#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The quick editor by its route and the placement editor fed with a stored form, in real
// top-level windows. Saves screenshots when MORVENA_EKRAN_KLASORU names a folder.
class OptikFormPencereTest : public OptikFormEditOrtami {
protected:
    // The base environment comes first because the navigator used here belongs to it. Routes are
    // registered before any test pushes one. The window has to be shown and active before a test
    // starts: QApplication::focusWidget() and the key presses depend on the focus of an active
    // window.
    void SetUp() override
    {
        OptikFormEditOrtami::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        OptikFormEditRotalari::kaydet();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    // Runs in the reverse order of SetUp. The navigator drops its screens and goes back to the
    // container of the base environment while `kok` still exists; `kok` is a member and dies only
    // after TearDown, so the navigator would otherwise be left with a container that is gone. The
    // active service is static and is cleared for the next test.
    void TearDown() override
    {
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        OptikFormEditOrtami::TearDown();
    }
    static void resim(QWidget* w, const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(80);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            // A failed save is reported even though the picture itself is not judged, so a wrong
            // folder name shows up as a test failure.
            EXPECT_TRUE(w->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    // Picks an entry as a user does. setCurrentIndex() does not emit activated(), which Qt keeps
    // for user choices, so the signal is sent by hand for slots connected to it. The assertion on
    // a missing text ends only this helper; the calling test goes on with its next line.
    static void sec(QComboBox* s, const QString& metin)
    {
        const int i = s->findText(metin);
        ASSERT_GE(i, 0) << metin.toStdString();
        s->setFocus();
        s->setCurrentIndex(i);
        emit s->activated(i);
    }
    // Waits up to 10 s for an editor of type E to become the current screen, then until it is
    // ready. After a timeout the cast yields null, so callers assert the pointer before using it.
    template <class E>
    E* ustteki()
    {
        kosulGerceklesene([&] { return qobject_cast<E*>(ekran->nav.mevcut()) != nullptr; }, 10000);
        E* e = qobject_cast<E*>(ekran->nav.mevcut());
        hazirBekle(e);
        return e;
    }
    // Presses the editor's done button and waits, up to 5 s, until `bitti` holds: the save runs on,
    // and under load it takes longer than a fixed pause.
    static void tamamla(QWidget* e, const std::function<bool()>& bitti)
    {
        auto* b = e->findChild<QToolButton*>(QStringLiteral("tamam"));
        ASSERT_TRUE(b);
        // Space presses a QToolButton only while it has the focus, hence setFocus() first. Going
        // through the key also moves the focus off the last edited box, as it would for a user.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        kosulGerceklesene([&] { return bitti(); }, 10000);
    }
    // Root window that holds the pushed screens. It outlives TearDown, which detaches the
    // navigator from it.
    UygulamaKoku kok;
};

TEST_F(OptikFormPencereTest, QuickEditorOpensByRouteAndAddsAFormFromTheKeyboard)
{
    auto* e = qobject_cast<HizliEditEkran*>(ekran->nav.push(HizliEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_EQ(QApplication::focusWidget(), e->adAlani());
    EXPECT_TRUE(e->kitapcikAnahtari()->isChecked());
    EXPECT_GT(e->cevapSecici()->count(), 0);
    resim(&kok, QStringLiteral("hizli_edit_bos"));

    // Save with nothing filled: every input shows its message.
    e->findChild<QToolButton*>(QStringLiteral("kaydet"))->click();
    // value(0) gives an empty string while no warning has come, so the condition can be polled
    // from the start without an index check.
    kosulGerceklesene([&] { return uyarilar().value(0) == dil().gerekliAlanlariDoldurunuz(); }, 10000);
    EXPECT_EQ(uyarilar().value(0), dil().gerekliAlanlariDoldurunuz());
    EXPECT_FALSE(e->findChildren<QLabel*>().isEmpty());

    QTest::keyClicks(e->adAlani(), QStringLiteral("Sinav Formu"));
    // The booklet switch starts checked, so one Space turns it off and its pattern selector must
    // disappear with it.
    QTest::keyClick(e->kitapcikAnahtari(), Qt::Key_Space);
    EXPECT_FALSE(e->c()->isKitapcik());
    EXPECT_FALSE(e->kitapcikSecici()->isVisible());
    // The letter is typed on purpose: the length box takes digits only, so "6x" leaves "6".
    QTest::keyClicks(e->numaraAlani(), QStringLiteral("6x"));
    EXPECT_EQ(e->numaraAlani()->text(), QStringLiteral("6"));
    sec(e->numaraSecici(), QStringLiteral("0123456789"));
    QTest::keyClicks(e->soruAlani(), QStringLiteral("20"));
    sec(e->cevapSecici(), QStringLiteral("ABCDE"));
    resim(&kok, QStringLiteral("hizli_edit_dolu"));
    ekran->bildirimler.clear();
    // Return in the question box saves just as the button does.
    QTest::keyClick(e->soruAlani(), Qt::Key_Return);
    kosulGerceklesene([&] { return !vt().optikForm().listele(false).empty(); }, 10000);
    const auto l = vt().optikForm().listele(true);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].c, QStringLiteral("Sinav Formu"));
    // Paper 2 fits the sizes tested for FormSabitleri: a six-digit number field is 6 x 12 cells,
    // too high for the 10 rows of landscape paper 1, while paper 2 has 15.
    EXPECT_EQ(l[0].d, 2);
    // After a successful save the editor stays open and empties itself for the next form; -1 means
    // that no pattern is chosen.
    EXPECT_EQ(e->adAlani()->text(), QString());
    EXPECT_EQ(e->cevapSecici()->currentIndex(), -1);

    // Escape closes with the added forms.
    QTest::keyClick(e->adAlani(), Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 10000);
    EXPECT_NE(ekran->nav.mevcut(), e);
}

TEST_F(OptikFormPencereTest, PlacementEditorShowsAStoredForm)
{
    // The form is made by the quick editor's controller without its widget. With the booklet on,
    // it gets three fields: booklet, number and answers.
    auto c = std::make_unique<HizliEditController>();
    c->baslat();
    c->ad.set(QStringLiteral("Görsel Form"));
    c->isKitapcik.set(true);
    c->kitapcikDesen.set(QStringLiteral("AB"));
    c->numaraUzunluk.set(QStringLiteral("6"));
    c->numaraDesen.set(QStringLiteral("0123456789"));
    c->soruSayisi.set(QStringLiteral("60"));
    c->cevapDesen.set(QStringLiteral("ABCDE"));
    auto t = c->onEkle();
    // Runs the event loop until the save coroutine has ended; the stored form is read right after
    // it.
    QCoro::waitFor(t);
    auto form = std::make_shared<OptikFormEntity>(vt().optikForm().listele(true).at(0));

    QWidget pencere;
    auto* sutun = new QVBoxLayout(&pencere);
    FormGorselAkis akis;
    // Set by the click callback through a reference, so it must live as long as the widget can
    // call back.
    OptikFormAlanEntity* tiklanan = nullptr;
    auto* g = new FormGorselDuzenlemeWidget(&akis, [&](OptikFormAlanEntity& a) { tiklanan = &a; }, {}, &pencere);
    sutun->addWidget(g);
    pencere.resize(900, 600);
    pencere.show();
    pencere.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&pencere));
    akis.gonder(form);
    // The widget takes the form from the stream and lays it out later, so its list is polled
    // before the exact count is asserted.
    kosulGerceklesene([&] { return g->alanlar().size() >= form->alanlar.size(); }, 10000);
    ASSERT_EQ(g->alanlar().size(), 3u);
    resim(&pencere, QStringLiteral("gorsel_duzenleme"));
    g->setFocus();
    // Tab selects the first field and Return opens the selected one. The pointers are compared,
    // which shows that the callback receives the very entity the widget holds and not a copy.
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(tiklanan, g->alanlar()[0].alan);
    const int64_t once = g->alanlar()[0].alan->p;
    // The arrow key moves the selected field by one whole cell and writes the new row straight
    // into the entity: p goes from `once` to `once + 1`.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->alanlar()[0].alan->p, once + 1);
}


// A form designed end to end through the real widgets: a number field, an answers field and a
// text notice through their editors, one drag on the placement editor, then the save.
TEST_F(OptikFormPencereTest, AdvancedEditorDesignsAFormThroughItsEditors)
{
    kok.resize(1000, 900);
    const Dil& app = Dil::inst();
    auto* e = qobject_cast<GelismisEditEkran*>(ekran->nav.push(GelismisEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_EQ(QApplication::focusWidget(), e->adAlani());

    // The coach marks come once: the add button, then the heading.
    kosulGerceklesene([&] { return e->c()->ogretici.calisan(); }, 10000);
    ASSERT_TRUE(e->c()->ogretici.calisan());
    ASSERT_EQ(e->c()->ogretici.hedefler.size(), 2u);
    EXPECT_EQ(e->c()->ogretici.hedefler[0].kimlik, QStringLiteral("arti"));
    EXPECT_EQ(e->c()->ogretici.hedefler[0].kontrol.data(), e->ekleDugmesi());
    EXPECT_EQ(e->c()->ogretici.hedefler[1].kimlik, QStringLiteral("alanlar"));
    resim(&kok, QStringLiteral("gelismis_ogretici"));
    // The tutorial is ended and the queued events are run before any typing, so that it cannot
    // take the keys meant for the name box.
    e->c()->ogretici.calisan()->atla();
    kuyrukBosalana();

    QTest::keyClicks(e->adAlani(), QStringLiteral("Tasarim Formu"));
    // The trial exam kind brings up a further row with a preset choice; going back to the single
    // lesson exam hides it again. The form is saved with the latter.
    sec(e->sinavTuruSecici(), app.denemeSinavi());
    EXPECT_TRUE(e->satir(GelismisEditEkran::denemeTuru)->isVisible());
    EXPECT_EQ(e->denemeTuruSecici()->currentText(), dil().ozel());
    sec(e->sinavTuruSecici(), app.tekDersSinavi());
    EXPECT_FALSE(e->satir(GelismisEditEkran::denemeTuru)->isVisible());
    sec(e->kagitSecici(), QStringLiteral("A5"));
    sec(e->yonSecici(), dil().yatay());
    // The grid is drawn only some time after paper and orientation are chosen, so the test waits
    // for a picture that is not null.
    kosulGerceklesene([&] { return !e->gorsel()->izgara().isNull(); }, 10000);
    EXPECT_FALSE(e->gorsel()->izgara().isNull());

    // The number field.
    dialog().kabulEt({}, {0});
    e->ekleDugmesi()->setFocus();
    QTest::keyClick(e->ekleDugmesi(), Qt::Key_Space);
    auto* a = ustteki<AlanEditEkran>();
    ASSERT_TRUE(a);
    EXPECT_EQ(QApplication::focusWidget(), a->turSecici());
    sec(a->turSecici(), dil().ogrenciNumara());
    // Choosing the kind fills in the label, and the block row stays hidden because a number field
    // has no blocks.
    EXPECT_EQ(a->etiketAlani()->text(), dil().ogrenciNumara());
    EXPECT_FALSE(a->satir(AlanEditEkran::blok)->isVisible());
    sec(a->yonSecici(), dil().dikey());
    sec(a->desenSecici(), QStringLiteral("0123456789"));
    a->veriAlani()->setFocus();
    QTest::keyClicks(a->veriAlani(), QStringLiteral("6"));
    // The preview is rendered asynchronously; the optional stays empty until the first PNG is
    // there.
    kosulGerceklesene([&] { return a->onizleme()->png().has_value(); }, 10000);
    EXPECT_TRUE(a->onizleme()->png().has_value());
    resim(&kok, QStringLiteral("alan_edit_numara"));
    tamamla(a, [&] { return e->c()->form->alanlar.size() == 1u; });
    ASSERT_EQ(ekran->nav.mevcut(), e);
    ASSERT_EQ(e->c()->form->alanlar.size(), 1u);

    // The answers field, with the numeric tiles seen on the way.
    dialog().kabulEt({}, {0});
    QTest::keyClick(e->ekleDugmesi(), Qt::Key_Space);
    a = ustteki<AlanEditEkran>();
    ASSERT_TRUE(a);
    sec(a->turSecici(), app.cevaplar());
    EXPECT_TRUE(a->satir(AlanEditEkran::blok)->isVisible());
    EXPECT_FALSE(a->satir(AlanEditEkran::ders)->isVisible());
    // Switching to numeric answers swaps the pattern row for the symbol row and sets three digits.
    // Switching back further down restores the ABCDE pattern, so the detour leaves no trace in the
    // saved field.
    a->sayisalAnahtari()->setFocus();
    QTest::keyClick(a->sayisalAnahtari(), Qt::Key_Space);
    EXPECT_TRUE(a->satir(AlanEditEkran::semboller)->isVisible());
    EXPECT_FALSE(a->satir(AlanEditEkran::desen)->isVisible());
    EXPECT_EQ(a->uzunlukAlani()->text(), QStringLiteral("3"));
    ASSERT_EQ(a->sembolKutulari().size(), 6u);
    QTest::keyClick(a->sembolKutulari()[4], Qt::Key_Space);
    // The chosen symbols stand before the ten digits in the pattern.
    EXPECT_EQ(a->c()->alan.h, QStringLiteral("-/()0123456789"));
    QTest::keyClick(a->sayisalAnahtari(), Qt::Key_Space);
    EXPECT_EQ(a->desenSecici()->currentText(), QStringLiteral("ABCDE"));
    sec(a->yonSecici(), dil().dikey());
    a->solAlani()->setFocus();
    QTest::keyClicks(a->solAlani(), QStringLiteral("12"));
    QTest::keyClicks(a->blokAlani(), QStringLiteral("2"));
    QTest::keyClicks(a->veriAlani(), QStringLiteral("10"));
    resim(&kok, QStringLiteral("alan_edit_cevap"));
    tamamla(a, [&] { return e->c()->form->alanlar.size() == 2u; });
    ASSERT_EQ(e->c()->form->alanlar.size(), 2u);
    EXPECT_EQ(e->c()->form->alanlar[1].o, 12);

    // A text notice.
    dialog().kabulEt({}, {1});
    QTest::keyClick(e->ekleDugmesi(), Qt::Key_Space);
    auto* u = ustteki<UyariEditEkran>();
    ASSERT_TRUE(u);
    sec(u->turSecici(), dil().aciklama());
    EXPECT_TRUE(u->satir(UyariEditEkran::aciklama)->isVisible());
    EXPECT_FALSE(u->satir(UyariEditEkran::resim)->isVisible());
    u->aciklamaAlani()->setFocus();
    QTest::keyClicks(u->aciklamaAlani(), QStringLiteral("Kursun kalem kullaniniz"));
    // Row 20 plus a height of 2 ends at 22, inside the 24 rows of landscape A5.
    QTest::keyClicks(u->ustAlani(), QStringLiteral("20"));
    QTest::keyClicks(u->genislikAlani(), QStringLiteral("10"));
    QTest::keyClicks(u->yukseklikAlani(), QStringLiteral("2"));
    resim(&kok, QStringLiteral("uyari_edit"));
    tamamla(u, [&] { return e->c()->form->uyarilar.size() == 1u; });
    ASSERT_EQ(e->c()->form->uyarilar.size(), 1u);

    // Drag the answers field one column to the right.
    auto* g = e->gorsel();
    // The placement editor lists notices along with fields: two fields and one notice make three,
    // and index 1 is the answers field.
    kosulGerceklesene([&] { return g->alanlar().size() >= 3; }, 10000);
    ASSERT_EQ(g->alanlar().size(), 3u);
    resim(&kok, QStringLiteral("gelismis_edit"));
    const QRectF kutu = g->alanKutusu(g->alanlar()[1]);
    // Width of one cell in pixels: the shown width divided by the number of columns.
    const double hucre = g->gorunenGenislik() / g->alanGenislik();
    const QPoint bas = kutu.center().toPoint();
    // The drag covers 1.2 cells, not exactly one, so that rounding the points to whole pixels
    // cannot drop it below a full column, while it stays well short of two.
    const QPoint son = (kutu.center() + QPointF(hucre * 1.2, 0)).toPoint();
    QTest::mousePress(g, Qt::LeftButton, {}, bas);
    // Built by hand so that the event says the left button is held during the move. As for any
    // move event, the button that caused it is NoButton.
    QMouseEvent hareket(QEvent::MouseMove, QPointF(son), QPointF(g->mapToGlobal(son)), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g, &hareket);
    QTest::mouseRelease(g, Qt::LeftButton, {}, son);
    // From column 12, typed in the field editor, to 13; the drag changes the editor's own form
    // before anything is saved.
    EXPECT_EQ(e->c()->form->alanlar[1].o, 13);

    QTest::keyClick(e->adAlani(), Qt::Key_Return);
    kosulGerceklesene([&] { return !vt().optikForm().listele(false).empty(); }, 10000);
    const auto l = vt().optikForm().listele(true);
    // On failure the collected warnings are printed, as they tell why the save was refused.
    ASSERT_EQ(l.size(), 1u) << uyarilar().join('|').toStdString();
    EXPECT_EQ(l[0].c, QStringLiteral("Tasarim Formu"));
    // Paper 3 is A5 and orientation 1 is landscape, as chosen at the top of the test.
    EXPECT_EQ(std::tuple(l[0].d, l[0].e, l[0].f), std::tuple(3, 1, 1));
    ASSERT_EQ(l[0].alanlar.size(), 2u);
    // getAlan looks a field up by its kind: 5 is the answers field with the dragged column, 2 the
    // number field with its six digits.
    EXPECT_EQ(l[0].getAlan(5)->o, 13);
    EXPECT_EQ(l[0].getAlan(2)->f, 6);
    ASSERT_EQ(l[0].uyarilar.size(), 1u);
    EXPECT_EQ(l[0].uyarilar[0].d, QStringLiteral("Kursun kalem kullaniniz"));
    EXPECT_EQ(e->adAlani()->text(), QString());
    EXPECT_EQ(e->kagitSecici()->currentIndex(), -1);

    QTest::keyClick(e->adAlani(), Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 10000);
    EXPECT_NE(ekran->nav.mevcut(), e);
}

}
