/*
 * Exercises the widget on which a form's fields and notices are laid out: the grid picture, the
 * pieces over it, and moving, resizing and walking them by mouse and keyboard. A form gets in
 * either through ciz(), which calls guncelle() and waits, or through akis, after which the test
 * must wait for the pieces to appear. The pieces point at the records in the form's own lists, the
 * field at index 0 and the notice at 1, so a drag or a key press is checked by reading the form
 * itself.
 */
#include "morvena/view/optik_form/alan/form_gorsel_duzenleme_widget.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include "optik_form_edit_ortami.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"

#include "destek/kosul_bekle.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>

namespace {

class FormGorselTest : public OptikFormEditOrtami {
protected:
    void SetUp() override
    {
        OptikFormEditOrtami::SetUp();
        // The callbacks keep the address of the clicked record, which lets a test tell that the
        // form's own element was handed over and not a copy.
        widget = std::make_unique<FormGorselDuzenlemeWidget>(
            &akis, [this](OptikFormAlanEntity& a) { tiklananAlan = &a; },
            [this](OptikFormUyariEntity& u) { tiklananUyari = &u; });
        // 550 shown pixels for a 55-cell area: 10 pixels a cell.
        widget->resize(550 + 2 * FormGorselDuzenlemeWidget::kenarBosluk, 400);
    }
    // Field and notice start at the same cell on purpose: the notice, 4 by 2 cells, covers the
    // corner of the larger field, which the click test needs. Without arguments the paper is A4
    // landscape.
    static std::shared_ptr<OptikFormEntity> form(int64_t kagit = 4, int64_t yon = 1)
    {
        auto f = std::make_shared<OptikFormEntity>();
        f->c = QStringLiteral("Görsel");
        f->d = kagit;
        f->e = yon;
        f->f = 1;
        auto cevap = OptikFormAlanEntity::olustur(2, 10, QStringLiteral("ABCD"), QStringLiteral("Cevaplar"), 5, 20, 2, 2);
        cevap.a = 1001;
        f->alanlar.push_back(cevap);
        OptikFormUyariEntity u;
        u.a = 2001;
        u.d = QStringLiteral("Kurşun kalem");
        u.e = 20;
        u.f = 2;
        u.g = 4;
        u.h = 2;
        u.k = 1;
        f->uyarilar.push_back(u);
        return f;
    }
    void ciz(std::shared_ptr<OptikFormEntity> f)
    {
        auto t = widget->guncelle(std::move(f));
        QCoro::waitFor(t);
    }

    FormGorselAkis akis;
    std::unique_ptr<FormGorselDuzenlemeWidget> widget;
    OptikFormAlanEntity* tiklananAlan = nullptr;
    OptikFormUyariEntity* tiklananUyari = nullptr;
};

// The picture's size is the cell count times 100: 55 by 36 cells give 5500 by 3600, and portrait
// gives 38 by 53 cells. The drawing counter proves reuse, since a second form of the same layout
// leaves it at 1 and only the turned paper raises it to 2.
TEST_F(FormGorselTest, A4LandscapeGridIsDrawnAtOneHundredPixelsACellOnce)
{
    auto f = form();
    ciz(f);
    EXPECT_EQ(widget->izgara().size(), QSize(5500, 3600));
    EXPECT_EQ(widget->alanGenislik(), 55);
    EXPECT_EQ(widget->alanYukseklik(), 36);
    ASSERT_EQ(widget->alanlar().size(), 2u);
    EXPECT_EQ(widget->alanlar()[0].alan, &f->alanlar[0]);
    EXPECT_EQ(widget->alanlar()[1].uyari, &f->uyarilar[0]);
    EXPECT_DOUBLE_EQ(widget->alanlar()[0].w, double(FormSabitleri::getAlanGenislik(f->alanlar[0]) * 100));
    // The notice is 2 cells high, hence 200 pixels at this scale, whatever size the widget has on
    // screen.
    EXPECT_DOUBLE_EQ(widget->alanlar()[1].h, 200.0);
    // Same paper, orientation and line style: the grid stays.
    ciz(form());
    EXPECT_EQ(widget->izgaraCizimSayisi(), 1);
    ciz(form(4, 2));
    EXPECT_EQ(widget->izgaraCizimSayisi(), 2);
    EXPECT_EQ(widget->izgara().size(), QSize(3800, 5300));
}

TEST_F(FormGorselTest, GridLinesAreDashedAtHighReadingPerformanceAndSolidAtLow)
{
    // Walks down the first 100 pixels of the vertical line at x = 100, the border between the
    // first two columns, and counts the white ones. A dashed line leaves gaps, a solid one none.
    const auto ornek = [this] {
        int beyaz = 0;
        for (int y = 0; y < 100; ++y)
            if (widget->izgara().pixel(100, y) == ResimOlusturucu::beyaz)
                ++beyaz;
        return beyaz;
    };
    ciz(form());
    EXPECT_EQ(widget->izgara().pixel(100, 2), ResimOlusturucu::izgaraRenk);
    EXPECT_GT(ornek(), 20);
    // Changed between two drawings of the same paper and orientation, so only the line style can
    // make the counter go from 1 to 2.
    optik_form::Ayar().setOkumaPerformansi(1);
    ciz(form());
    EXPECT_EQ(ornek(), 0);
    EXPECT_EQ(widget->izgaraCizimSayisi(), 2);
}

// A dropped piece goes to the cell that holds the point, then is pushed back until it fits the 55
// by 36 area. At 10 pixels a cell, (125, 75) falls in cell 12, 7 without rounding up. The points
// do not include the widget's margin.
TEST_F(FormGorselTest, DropPointsSnapToCellsInsideTheArea)
{
    auto f = form();
    f->alanlar[0] = OptikFormAlanEntity::olustur(1, 5, QStringLiteral("ABCDEFGHI"), QStringLiteral("Geniş"), 5, 0, 0, 2);
    // The last drop case counts on this width, so a change in the size calculation is caught here
    // first.
    ASSERT_EQ(FormSabitleri::getAlanGenislik(f->alanlar[0]), 10);
    ciz(f);
    ASSERT_EQ(widget->alanlar().size(), 2u);
    // References into the widget's own list; no new form may be drawn while they are in use.
    FormAlan& alan = widget->alanlar()[0];
    FormAlan& uyari = widget->alanlar()[1];
    // The right edge case lands in cell 54, 35, but the notice is 4 by 2, so it stops at 55 - 4 =
    // 51 and 36 - 2 = 34. The field 10 cells wide dropped at column 50 stops at 55 - 10 = 45.
    struct Durum {
        const char* ad;
        FormAlan* parca;
        QPointF nokta;
        int64_t x, y;
    } const durumlar[] = {
        {"mid-cell", &uyari, {125, 75}, 12, 7},
        {"left and above", &uyari, {-40, -3}, 0, 0},
        {"right edge", &uyari, {545, 355}, 51, 34},
        {"10 wide at column 50", &alan, {505, 15}, 45, 1},
    };
    for (const Durum& d : durumlar) {
        widget->alanSurukle(*d.parca, d.nokta);
        EXPECT_EQ(d.parca->x(), d.x) << d.ad;
        EXPECT_EQ(d.parca->y(), d.y) << d.ad;
    }
    EXPECT_EQ(f->alanlar[0].o, 45);
    EXPECT_EQ(f->uyarilar[0].e, 51);
    EXPECT_TRUE(uyarilar().isEmpty());

    // A piece wider than the area warns with its label.
    f->uyarilar[0].g = 60;
    widget->alanSurukle(uyari, {100, 100});
    EXPECT_EQ(uyarilar(), QStringList{Dil::inst().itemAlanaSigmiyor(dil().aciklama())});
    // The right edge wins over the left one: 55 - 60 = -5. The piece is moved despite the warning.
    EXPECT_EQ(uyari.x(), -5);
}

// Where pieces overlap, the one later in the list is hit, which is the notice. Only its callback
// may run; a click that reached both would also set tiklananAlan.
TEST_F(FormGorselTest, NoticeOverAFieldIsOnTopAndTakesTheClick)
{
    auto f = form();
    widget->show();
    akis.gonder(f);
    kosulGerceklesene([&] { return widget->alanlar().size() >= 2; }, 10000);
    ASSERT_EQ(widget->alanlar().size(), 2u);
    // Column 21, row 3: inside both.
    const QPoint ortak(8 + 215, 8 + 35);
    EXPECT_EQ(widget->alanBul(ortak), 1);
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, ortak);
    EXPECT_EQ(tiklananUyari, &f->uyarilar[0]);
    EXPECT_EQ(tiklananAlan, nullptr);
    // Below the notice only the field is there.
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(8 + 205, 8 + 75));
    EXPECT_EQ(tiklananAlan, &f->alanlar[0]);

    // A drag moves the notice's record.
    QTest::mousePress(widget.get(), Qt::LeftButton, {}, ortak);
    // During a drag a move event names no button as its cause but reports the left one as held, so
    // the event is built by hand with both values.
    QMouseEvent hareket(QEvent::MouseMove, QPointF(ortak + QPoint(100, 50)), QPointF(ortak + QPoint(100, 50)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &hareket);
    QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, ortak + QPoint(100, 50));
    // 100 pixels right and 50 down are 10 and 5 cells, taking the notice from 20, 2 to 30, 7.
    EXPECT_EQ(f->uyarilar[0].e, 30);
    EXPECT_EQ(f->uyarilar[0].f, 7);
}

// Without paper there is neither grid nor pieces. Once a grid exists, a form lacking its
// orientation clears the pieces and shows the empty state, but the 26 by 15 cell grid picture
// stays.
TEST_F(FormGorselTest, OnlyAnOrientationDrawsNothingAndLaterFormsKeepTheGrid)
{
    ciz(form(0, 1));
    EXPECT_TRUE(widget->izgara().isNull());
    EXPECT_TRUE(widget->alanlar().empty());
    ciz(form(2, 1));
    EXPECT_EQ(widget->izgara().size(), QSize(2600, 1500));
    EXPECT_FALSE(widget->alanlar().empty());
    ciz(form(2, 0));
    EXPECT_EQ(widget->izgara().size(), QSize(2600, 1500));
    EXPECT_TRUE(widget->alanlar().empty());
    EXPECT_TRUE(widget->isBosGoster());
}

TEST_F(FormGorselTest, AStaleDrawingNeverReplacesTheLatestForm)
{
    auto eski = form();
    auto yeni = form(2, 1);
    // Leaves the new form with one piece against the old form's two, so the piece count tells
    // which form is on screen.
    yeni->uyarilar.clear();
    // Neither drawing is waited for before the other starts. The older one is awaited last, giving
    // it the chance to finish late and overwrite the newer result, which must not happen.
    auto t1 = widget->guncelle(eski);
    auto t2 = widget->guncelle(yeni);
    QCoro::waitFor(t2);
    QCoro::waitFor(t1);
    kosulGerceklesene([&] { return widget->alanlar().size() == 1u; }, 10000);
    ASSERT_EQ(widget->alanlar().size(), 1u);
    EXPECT_EQ(widget->alanlar()[0].alan, &yeni->alanlar[0]);
    EXPECT_EQ(widget->alanGenislik(), 26);
}

}

// Between two buttons: Tab goes in on the whole grid (ringed), through the pieces and out;
// Shift+Tab comes back in on the last piece, through the pieces to the whole grid and out.
TEST_F(FormGorselTest, ShiftTabWalksTheGridTheWayTabDoesBack)
{
    QWidget kap;
    auto* duzen = new QVBoxLayout(&kap);
    auto* once = new QPushButton(QStringLiteral("Önce"), &kap);
    // A second widget on the fixture's own channel, placed between two buttons so that focus has
    // somewhere to come from and go to. Empty callbacks will do, as nothing is clicked.
    auto* izgara = new FormGorselDuzenlemeWidget(&akis, {}, {}, &kap);
    auto* sonra = new QPushButton(QStringLiteral("Sonra"), &kap);
    duzen->addWidget(once);
    duzen->addWidget(izgara);
    duzen->addWidget(sonra);
    kap.resize(600, 500);
    kap.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kap));
    kap.activateWindow();
    // Keys are sent to the application's focus widget, which exists only while the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kap));
    auto f = form();
    akis.gonder(f);
    ASSERT_TRUE(kosulGerceklesene([&] { return izgara->alanlar().size() == 2; }, 10000));
    once->setFocus(Qt::OtherFocusReason);
    // Taken after the pieces are drawn and while the first button has the focus; both ring checks
    // compare against this picture.
    const QImage odaksiz = izgara->grab().toImage();
    const auto tus = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    };
    using Durak = std::pair<QWidget*, int>;
    // The selection is read from the grid even when a button has the focus, so a stop on a button
    // with -1 also proves that leaving the grid dropped the selected piece.
    const auto durak = [&]() -> Durak { return {QApplication::focusWidget(), izgara->secili()}; };
    tus(Qt::Key_Tab);
    EXPECT_EQ(durak(), Durak(izgara, -1));
    EXPECT_NE(izgara->grab().toImage(), odaksiz) << "no ring on the whole grid";
    std::vector<Durak> ileri;
    for (int i = 0; i < 3; ++i) {
        tus(Qt::Key_Tab);
        ileri.push_back(durak());
    }
    EXPECT_EQ(ileri, (std::vector<Durak>{{izgara, 0}, {izgara, 1}, {sonra, -1}}));
    std::vector<Durak> geri;
    for (int i = 0; i < 4; ++i) {
        tus(Qt::Key_Backtab, Qt::ShiftModifier);
        geri.push_back(durak());
    }
    EXPECT_EQ(geri, (std::vector<Durak>{{izgara, 1}, {izgara, 0}, {izgara, -1}, {once, -1}}));
    EXPECT_EQ(izgara->grab().toImage(), odaksiz) << "the ring stays after the grid lost the keys";
}

// A field is announced by kind and label, a notice by its kind alone, and the accessible children
// keep the order of alanlar(). The test then builds on its own state: the notice selected and
// moved first is the one resized, and the later limits start from those results.
TEST_F(FormGorselTest, TabSelectsEachPieceNamedByKindAndLabelAndArrowsMoveIt)
{
    auto f = form();
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    akis.gonder(f);
    kosulGerceklesene([&] { return widget->alanlar().size() >= 2; }, 10000);
    ASSERT_EQ(widget->alanlar().size(), 2u);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget.get());
    ASSERT_TRUE(a);
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(0)->text(QAccessible::Name), Dil::inst().optikFormAlan() + QStringLiteral(": Cevaplar"));
    EXPECT_EQ(a->child(1)->text(QAccessible::Name), DilGenel::inst().aciklama());
    EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
    EXPECT_EQ(a->child(0)->parent()->object(), widget.get());
    // Tab walks the pieces; the selected one is the focused child.
    widget->setFocus();
    QTest::keyClick(widget.get(), Qt::Key_Tab);
    EXPECT_EQ(widget->secili(), 0);
    QTest::keyClick(widget.get(), Qt::Key_Tab);
    EXPECT_EQ(widget->secili(), 1);
    EXPECT_TRUE(a->child(1)->state().selected);
    EXPECT_FALSE(a->child(0)->state().selected);
    // Arrows move it a cell at a time.
    const int64_t x = f->uyarilar[0].e, y = f->uyarilar[0].f;
    QTest::keyClick(widget.get(), Qt::Key_Right);
    QTest::keyClick(widget.get(), Qt::Key_Down);
    EXPECT_EQ(f->uyarilar[0].e, x + 1);
    EXPECT_EQ(f->uyarilar[0].f, y + 1);
    // The description repeats the cell numbers as stored: x + 1 is the new column after one step
    // right, 21, and not a count starting from one.
    EXPECT_EQ(a->child(1)->text(QAccessible::Description), QStringLiteral("%1, %2; 4 × 2").arg(x + 1).arg(y + 1));

    // Shift and the arrows resize: a notice by a cell, a field by an item or a block, the way the
    // field editor's counts size it; its picture is drawn again at the new size.
    const auto yeniCizildi = [&](int i) {
        return kosulGerceklesene([&] {
            const auto [g, h] = FormGorselDuzenlemeWidget::alanBoyut(widget->alanlar()[size_t(i)]);
            return widget->alanlar()[size_t(i)].w == double(g * 100) && widget->alanlar()[size_t(i)].h >= double(h * 100) - 1;
        }, 10000);
    };
    // A copy from before the resizing, so the expected counts and sizes do not move along with the
    // form.
    const OptikFormAlanEntity cevap = f->alanlar[0];
    // Exactly one of the two member pointers is set in a case and picks the number to read. The
    // cases build on one another: the notice goes to 5 by 3 and back to 4 by 2, the field gains an
    // item for good and a block only for one step.
    struct Durum {
        const char* ad;
        int parca;
        Qt::Key tus;
        int64_t OptikFormAlanEntity::*alanSayi;
        int64_t OptikFormUyariEntity::*uyariSayi;
        int64_t beklenen;
    } const durumlar[] = {
        {"notice wider", 1, Qt::Key_Right, nullptr, &OptikFormUyariEntity::g, 5},
        {"notice higher", 1, Qt::Key_Down, nullptr, &OptikFormUyariEntity::h, 3},
        {"notice narrower", 1, Qt::Key_Left, nullptr, &OptikFormUyariEntity::g, 4},
        {"notice lower", 1, Qt::Key_Up, nullptr, &OptikFormUyariEntity::h, 2},
        // A vertical answers field: its items run down, its blocks across.
        {"field one more item", 0, Qt::Key_Down, &OptikFormAlanEntity::f, nullptr, cevap.f + 1},
        {"field one more block", 0, Qt::Key_Right, &OptikFormAlanEntity::e, nullptr, cevap.e + 1},
        {"field one block less", 0, Qt::Key_Left, &OptikFormAlanEntity::e, nullptr, cevap.e},
    };
    for (const Durum& d : durumlar) {
        // The selection starts on the notice at index 1, and one step back reaches the field,
        // which is why the notice cases stand first.
        while (widget->secili() != d.parca)
            QTest::keyClick(widget.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Resizing must leave the top left corner where it was.
        const int64_t ox = widget->alanlar()[size_t(d.parca)].x(), oy = widget->alanlar()[size_t(d.parca)].y();
        QTest::keyClick(widget.get(), d.tus, Qt::ShiftModifier);
        EXPECT_EQ(d.alanSayi ? f->alanlar[0].*d.alanSayi : f->uyarilar[0].*d.uyariSayi, d.beklenen) << d.ad;
        EXPECT_EQ(widget->alanlar()[size_t(d.parca)].x(), ox) << d.ad;
        EXPECT_EQ(widget->alanlar()[size_t(d.parca)].y(), oy) << d.ad;
        // The next key press comes only after the new picture is in place.
        EXPECT_TRUE(yeniCizildi(d.parca)) << d.ad;
    }
    // One item more makes the field one row higher; the block added and taken away leaves the
    // width as it was.
    EXPECT_EQ(FormSabitleri::getAlanYukseklik(f->alanlar[0]), FormSabitleri::getAlanYukseklik(cevap) + 1);
    EXPECT_EQ(FormSabitleri::getAlanGenislik(f->alanlar[0]), FormSabitleri::getAlanGenislik(cevap));
    EXPECT_EQ(a->child(1)->text(QAccessible::Description), QStringLiteral("%1, %2; 4 × 2").arg(x + 1).arg(y + 1));

    // Nothing shrinks below one, grows past the marking area's edge, or sizes what its editor fixes.
    FormAlan& uyari = widget->alanlar()[1];
    // The limits are set up by writing to the form directly. A refused resize returns false and
    // leaves the number alone.
    f->uyarilar[0].g = 1;
    EXPECT_FALSE(widget->alanBoyutla(uyari, -1, 0));
    EXPECT_EQ(f->uyarilar[0].g, 1);
    // 51 + 4 = 55 already touches the right edge, so one more column does not fit.
    f->uyarilar[0].e = 51;
    f->uyarilar[0].g = 4;
    EXPECT_FALSE(widget->alanBoyutla(uyari, 1, 0));
    EXPECT_EQ(f->uyarilar[0].g, 4);
    // A notice of kind 3 refuses the change in height, and a field of kind 4, set below, refuses
    // both directions.
    f->uyarilar[0].k = 3;
    EXPECT_FALSE(widget->alanBoyutla(uyari, 0, 1));
    EXPECT_EQ(f->uyarilar[0].h, 2);
    f->alanlar[0].m = 4;
    EXPECT_FALSE(widget->alanBoyutla(widget->alanlar()[0], 0, 1));
    EXPECT_FALSE(widget->alanBoyutla(widget->alanlar()[0], 1, 0));
}
