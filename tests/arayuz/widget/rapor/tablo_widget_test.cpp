/*
 * Checks the on-screen report table in three layers: the size and colour rules, the view whose
 * first column stays in place while the body scrolls sideways, and the widget that picks one table
 * of a report through selectors. The first source row becomes the headings and the first cell of
 * each later row its title, so body indexes are one lower than source indexes. Selector options
 * come from the tables' labels, and a changed choice or list leads to a newly built view. For this
 * reason the tests ask for tablo() again after a change.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/tablo/kaydirma_kontrol.h"
#include "arayuz/widget/rapor/tablo/sabit_baslikli_tablo.h"
#include "arayuz/widget/rapor/tablo/tablo_widget.h"

#include "destek/test_ayar_ortami.h"
#include "demo_rapor.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Without rows of its own, the table gets one column heading spelled from its labels, such as
// "Ders 2 9-A", by which a test can tell which table is shown. A missing label is not added to the
// titles and reads as "-" in that heading.
TabloData tablo(std::optional<QString> ders, std::optional<QString> sinif, TabloData::Satirlar satirlar = {})
{
    TabloData t;
    if (ders)
        t.baslikEkle(QStringLiteral("Ders"), ders);
    if (sinif)
        t.baslikEkle(QStringLiteral("Sınıf"), sinif);
    t.satirlar = satirlar.isEmpty() ? TabloData::Satirlar{{"No", ders.value_or("-") + " " + sinif.value_or("-")}}
                                    : satirlar;
    return t;
}
}

TEST(SabitBaslikliTabloTest, HucreBoyutlari)
{
    struct Durum {
        const char* ad;
        // Counts the columns beside the first one, which has a width of its own.
        int n;
        double genislik;
        bool sigdir, mobil;
        double icerik;
        double ilk, sutun;
    };
    // The width left by the first column is shared, but no column falls below 120: 880 / 3 gives
    // 293.3, while 880 / 12 would give 73.3 and becomes 120. Fitting divides by all columns, 1000
    // / 4 = 250. Long row titles widen the first column up to a third of the width, so 900 is cut
    // to 1200 / 3 = 400. On a phone both widths are 90 even when the titles ask for 300. Without
    // columns there is nothing to divide by, and the result is 120.
    const Durum durumlar[] = {
        {"dar başlıklar, sütunlar genişliği doldurur", 3, 1000, false, false, 40, 120, 880.0 / 3},
        {"sığdırma: hepsi eşit", 3, 1000, true, false, 40, 250, 250},
        {"çok sütun: 120 kalır", 12, 1000, false, false, 40, 120, 120},
        {"uzun başlıklar: ilk sütun metne göre", 12, 1000, false, false, 260, 260, 120},
        {"çok uzun başlık: genişliğin üçte biri", 12, 1200, false, false, 900, 400, 120},
        {"telefon", 12, 1000, false, true, 300, 90, 90},
        {"sütunsuz tablo", 0, 1000, false, false, 40, 120, 120},
    };
    for (const Durum& d : durumlar) {
        const auto b = SabitBaslikliTablo::boyutlar(d.n, d.genislik, d.sigdir, d.mobil, d.icerik);
        EXPECT_DOUBLE_EQ(b.ilkSutun, d.ilk) << d.ad;
        EXPECT_DOUBLE_EQ(b.sutun, d.sutun) << d.ad;
        EXPECT_EQ(b.yukseklik, 50) << d.ad;
    }
}

TEST(SabitBaslikliTabloTest, TablodanDonusum)
{
    TabloData t;
    t.satirlar = {{"No", "Ad", "Puan"}, {"1", "Ali", "80"}, {"Toplam"}, {"2", "Can", "70"}};
    t.vurguIndisleri = {{1, {1}}};
    const auto d = SabitBaslikliTabloData::fromTabloData(t);
    EXPECT_EQ(d.kose, "No");
    EXPECT_EQ(d.sutunBasliklari, (QStringList{"Ad", "Puan"}));
    EXPECT_EQ(d.satirBasliklari, (QStringList{"1", "Toplam", "2"}));
    // The title-only row keeps an empty body row, so "Can" stays beside "2".
    ASSERT_EQ(d.hucreler.size(), 3);
    EXPECT_TRUE(d.hucreler[1].isEmpty());
    // Body cells are addressed by row and column without headings and row titles, so (2, 0) is
    // satirlar[3][1]. A position outside the table reads as an empty string.
    EXPECT_EQ(d.hucre(2, 0), "Can");
    EXPECT_EQ(d.hucre(1, 0), "");
    EXPECT_EQ(d.hucre(9, 9), "");
    // The highlight belongs to the position and not to a cell: body row 1 has no cells, yet (1, 1)
    // is marked.
    EXPECT_TRUE(d.isVurgulu(1, 1));
    EXPECT_FALSE(d.isVurgulu(1, 0));
    EXPECT_FALSE(d.isVurgulu(0, 1));

    TabloData basliksiz;
    // A lone first row is taken as headings, which leaves no body rows.
    basliksiz.satirlar = {{"No", "Ad"}};
    const auto b = SabitBaslikliTabloData::fromTabloData(basliksiz);
    EXPECT_EQ(b.kose, "No");
    EXPECT_EQ(b.sutunBasliklari, QStringList{"Ad"});
    EXPECT_TRUE(b.satirBasliklari.isEmpty());
}

TEST(SabitBaslikliTabloTest, HucreRenkleri)
{
    TestAyarOrtami ortam;
    const QColor yesil = QColor::fromRgba(TableCell::vurguRengi);
    // A highlight replaces the cell's own background. Without it, the body cell in row 0 and the
    // stickyColumn cell in row 1 are faint tints of about 5 and 20 percent, while the stickyRow
    // cell is fully opaque.
    EXPECT_EQ(TableCell::arkaplan(TableCell::Tur::content, 1, true), yesil);
    EXPECT_NE(TableCell::arkaplan(TableCell::Tur::content, 1, false), yesil);
    EXPECT_NEAR(TableCell::arkaplan(TableCell::Tur::content, 0, false).alphaF(), 0.05, 0.01);
    EXPECT_NEAR(TableCell::arkaplan(TableCell::Tur::stickyColumn, 1, false).alphaF(), 0.20, 0.01);
    EXPECT_EQ(TableCell::arkaplan(TableCell::Tur::stickyRow, 3, false).alpha(), 255);
}

class TabloWidgetTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    std::shared_ptr<DemoRapor> rapor = std::make_shared<DemoRapor>();
    RaporController controller;
    // The controller gets the same report the test holds, so a setting changed through rapor is
    // seen by the widget.
    void SetUp() override { controller.rapor = rapor; }
};

TEST_F(TabloWidgetTest, SabitIlkSutunVeBaslik)
{
    TabloData t;
    t.satirlar = {{"No", "A", "B", "C"}};
    // Enough rows to overflow a view 400 high, so that the vertical bar can reach 300 below.
    for (int i = 1; i <= 60; ++i)
        t.satirlar.append({QString::number(i), "a", "b", "c"});
    int tiklananSutun = -1, tiklananSatir = -1;
    // The action takes the column first and the row second. The task starts running when called,
    // so both values are set once hucreTiklandi returns.
    t.onHucreTiklandi = [&](int sutun, int satir) -> QCoro::Task<void> {
        tiklananSutun = sutun;
        tiklananSatir = satir;
        co_return;
    };
    SabitBaslikliTablo tablo(SabitBaslikliTabloData::fromTabloData(t), 600, false, nullptr);
    tablo.resize(620, 400);
    tablo.show();
    // The first column is its own view holding only column 0; the body hides it.
    EXPECT_FALSE(tablo.ilkSutun()->isColumnHidden(0));
    for (int c = 1; c <= 3; ++c) {
        EXPECT_TRUE(tablo.ilkSutun()->isColumnHidden(c));
        EXPECT_FALSE(tablo.govde()->isColumnHidden(c));
    }
    EXPECT_TRUE(tablo.govde()->isColumnHidden(0));
    // One Tab stop that Tab also leaves; the arrows walk the cells.
    EXPECT_TRUE(tablo.govde()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(tablo.govde()->tabKeyNavigation());
    EXPECT_EQ(tablo.ilkSutun()->model()->headerData(0, Qt::Horizontal).toString(), "No");
    EXPECT_EQ(tablo.ilkSutun()->columnWidth(0), 120);
    // (600 - 120) / 3 = 160, worked out from the width passed in and not from the 620 the widget
    // is resized to.
    EXPECT_EQ(tablo.govde()->columnWidth(1), 160);
    EXPECT_EQ(tablo.govde()->horizontalHeader()->height(), 50);
    // Scrolling the body moves the first column with it.
    tablo.govde()->verticalScrollBar()->setValue(300);
    EXPECT_EQ(tablo.ilkSutun()->verticalScrollBar()->value(), 300);

    const auto* model = tablo.govde()->model();
    // Model column 2 is body column 1, because column 0 holds the row titles. The row is not
    // shifted, as the headings are header data and no model row.
    tablo.hucreTiklandi(model->index(4, 2));
    EXPECT_EQ(tiklananSutun, 1);
    EXPECT_EQ(tiklananSatir, 4);
    // Reset, so that an action run for the row title would show.
    tiklananSutun = -1;
    tablo.hucreTiklandi(model->index(4, 0));
    EXPECT_EQ(tiklananSutun, -1) << "the row title never runs the action";
    SabitBaslikliTablo eylemsiz(SabitBaslikliTabloData::fromTabloData(TabloData{}), 600, false, nullptr);
    // With no action set, the call has only to return.
    eylemsiz.hucreTiklandi(model->index(1, 1));
}

TEST_F(TabloWidgetTest, YatayKaydirmadaSonSatirlarHizali)
{
    TabloData t;
    t.satirlar = {{"No"}};
    for (int c = 0; c < 12; ++c)
        t.satirlar[0] << QStringLiteral("Ders %1").arg(c);
    for (int i = 1; i <= 40; ++i)
        t.satirlar.append({QString::number(i), "1"});
    SabitBaslikliTablo tablo(SabitBaslikliTabloData::fromTabloData(t), 600, false, nullptr);
    tablo.resize(620, 400);
    tablo.show();
    // Layout and scroll bars settle while events are handled, and the visibility check below
    // relies on that.
    QCoreApplication::processEvents();
    ASSERT_TRUE(tablo.govde()->horizontalScrollBar()->isVisible()) << "12 columns of 120 do not fit";
    QScrollBar* govde = tablo.govde()->verticalScrollBar();
    govde->setValue(govde->maximum());
    EXPECT_EQ(tablo.ilkSutun()->verticalScrollBar()->value(), govde->value());
    // The horizontal bar takes height from the body, which lengthens the body's vertical range. If
    // the first column had a smaller maximum, it would stop short of the body's end and the last
    // row titles would no longer stand beside their rows.
    EXPECT_EQ(tablo.ilkSutun()->verticalScrollBar()->maximum(), govde->maximum());
}

TEST_F(TabloWidgetTest, DisSayfaKaydirmaya)
{
    KaydirmaKontrol dis;
    SabitBaslikliTablo tablo(SabitBaslikliTabloData{}, 600, false, &dis);
    struct Adim {
        double v;
        KaydirmaKontrol::Hedef hedef;
    };
    // The steps run in order on one table. 150 is reached coming down from 200 and still asks for
    // the end; 100 is reached going up from 60 and still asks for the start.
    const Adim adimlar[] = {{0, KaydirmaKontrol::Hedef::bas},   {200, KaydirmaKontrol::Hedef::son},
                            {150, KaydirmaKontrol::Hedef::son}, {60, KaydirmaKontrol::Hedef::bas},
                            {100, KaydirmaKontrol::Hedef::bas}, {300, KaydirmaKontrol::Hedef::son}};
    for (const Adim& a : adimlar) {
        tablo.kaydirmaBitti(a.v);
        EXPECT_EQ(dis.sonHedef(), a.hedef) << a.v;
    }
}

TEST_F(TabloWidgetTest, SecicilerDogalSiradaVeGeriDuser)
{
    std::vector<TabloData> liste{tablo("Ders 10", "9-B"), tablo("Ders 2", "9-A"), tablo("Ders 2", "9-B"),
                                 tablo("Ders 10", "9-A")};
    const auto s = TabloWidget::secenekler(liste);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].first, "Ders");
    // Each value is offered once, and digits are compared as numbers; plain text order would put
    // "Ders 10" before "Ders 2".
    EXPECT_EQ(s[0].second, (QStringList{"Ders 2", "Ders 10"}));
    EXPECT_EQ(s[1].second, (QStringList{"9-A", "9-B"}));

    // A value no longer offered falls back to the first option.
    const auto secim = TabloWidget::secimiDuzelt({{"Ders", "Ders 10"}, {"Sınıf", "9-C"}}, s);
    EXPECT_EQ(secim[0].second, "Ders 10");
    EXPECT_EQ(secim[1].second, "9-A");
    // Ders 10 with 9-A is the fourth table, hence index 3.
    EXPECT_EQ(TabloWidget::secilenTablo(liste, secim), 3);
    // A table lacking a label is shown whatever that label holds.
    std::vector<TabloData> eksik{tablo("Ders 2", std::nullopt)};
    // The choice still holds Ders 10 and the one table here is Ders 2, so 0 is also the fallback
    // to the first table. The -1 below stands for an empty list.
    EXPECT_EQ(TabloWidget::secilenTablo(eksik, secim), 0);
    EXPECT_EQ(TabloWidget::secilenTablo({}, secim), -1);
    EXPECT_TRUE(TabloWidget::secenekler({tablo(std::nullopt, std::nullopt)}).isEmpty());
}

TEST_F(TabloWidgetTest, SecimTabloyuDegistirirVeListeyiIzler)
{
    rapor->tablolar.ata({tablo("Ders 10", "9-A"), tablo("Ders 2", "9-A"), tablo("Ders 2", "9-B")});
    TabloWidget w(rapor->tablolar, controller);
    w.resize(1020, 600);
    ASSERT_EQ(w.seciciler().size(), 2);
    // The first options are Ders 2 and 9-A, so the view starts with the second table of the list.
    EXPECT_EQ(w.tablo()->tabloData().sutunBasliklari, QStringList{"Ders 2 9-A"});
    // Each selector is read by its caption, and the caption stands out from the selector's fill.
    for (QComboBox* k : w.seciciler()) {
        EXPECT_EQ(k->accessibleName(), k->objectName());
        auto* yazi = k->parentWidget()->findChild<QLabel*>();
        ASSERT_TRUE(yazi);
        const QPalette p = yazi->palette();
        // Lightness runs from 0 to 1, so the text must differ from its background by more than 0.4
        // in either direction.
        EXPECT_GT(std::abs(p.color(QPalette::Window).lightnessF() - p.color(QPalette::WindowText).lightnessF()), 0.4)
            << qPrintable(p.color(QPalette::Window).name()) << " " << qPrintable(p.color(QPalette::WindowText).name());
    }
    w.sec("Sınıf", "9-B");
    EXPECT_EQ(w.tablo()->tabloData().sutunBasliklari, QStringList{"Ders 2 9-B"});
    w.sec("Ders", "Ders 10");
    EXPECT_EQ(w.tablo()->tabloData().sutunBasliklari, QStringList{"Ders 10 9-A"}) << "no match: the first table";

    // The report reloads without 9-B: the selector falls back and the view follows.
    rapor->tablolar.ata({tablo("Ders 2", "9-A"), tablo("Ders 10", "9-A")});
    EXPECT_EQ(w.secim()[1].second, "9-A");
    // Ders 10 is still chosen; together with the corrected 9-A it leads to the second table.
    EXPECT_EQ(w.tablo()->tabloData().sutunBasliklari, QStringList{"Ders 10 9-A"});

    // Fitting follows the report's setting on the next build.
    rapor->setIsSutunlariTabloyaSigdir(false);
    rapor->tablolar.ata({tablo(std::nullopt, std::nullopt, {{"No", "A", "B", "C"}})});
    EXPECT_TRUE(w.seciciler().isEmpty());
    // The widget is 1020 wide and leaves 1000 for the table, of which the first column takes 120.
    EXPECT_DOUBLE_EQ(w.tablo()->geciliBoyutlar().sutun, (1000 - 120) / 3.0);
    rapor->setIsSutunlariTabloyaSigdir(true);
    // The list stays the same here; announcing it again is enough to build the view with the new
    // setting, now 1000 / 4 = 250 for each column.
    rapor->tablolar.yenile();
    EXPECT_DOUBLE_EQ(w.tablo()->geciliBoyutlar().sutun, 250);
    EXPECT_DOUBLE_EQ(w.tablo()->geciliBoyutlar().ilkSutun, 250);

    // An emptied list leaves no view, so tablo() may be null and callers have to allow for it.
    rapor->tablolar.temizle();
    EXPECT_EQ(w.tablo(), nullptr);
}

// By keys: Tab goes from the selectors into the table, named after what it shows; its first cell
// becomes current and is read with its row and column; arrows walk the cells, Return taps the
// current one; a choice in a selector keeps the keys there while the table is built anew.
TEST_F(TabloWidgetTest, TabloSekmeIleGirilirHucreleriOkunur)
{
    TabloData t = tablo("Ders 2", "9-A", {{"No", "Ad", "Net"}, {"11", "Çağla", "7,5"}, {"12", "Işıl", "9"}});
    std::pair<int, int> tiklanan{-1, -1};
    t.onHucreTiklandi = [&](int sutun, int satir) -> QCoro::Task<void> {
        tiklanan = {sutun, satir};
        co_return;
    };
    rapor->tablolar.ata({t, tablo("Ders 2", "9-B")});
    QWidget pencere;
    auto* w = new TabloWidget(rapor->tablolar, controller, nullptr, &pencere);
    pencere.resize(900, 500);
    w->resize(900, 500);
    pencere.show();
    pencere.activateWindow();
    // Keyboard focus needs an active window, so the focus checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    ASSERT_EQ(w->seciciler().size(), 2);
    w->seciciler().back()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->seciciler().back(), Qt::Key_Tab);
    QTableView* govde = w->tablo()->govde();
    ASSERT_TRUE(govde->hasFocus()) << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "");
    EXPECT_EQ(govde->accessibleName(), DilGenel::inst().tablo() + ", Ders 2, 9-A");
    // Column 0 is hidden in the body, which makes model column 1 the first cell that can be
    // reached.
    EXPECT_EQ(govde->currentIndex(), govde->model()->index(0, 1));
    EXPECT_TRUE(govde->selectionModel()->selectedIndexes().isEmpty()) << "current, not chosen";
    // Reads the current cell through the accessibility interface, as a screen reader would. It
    // gives an empty string when no table or cell is exposed, so the comparison fails without a
    // null access.
    const auto okunan = [&] {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(govde);
        QAccessibleInterface* h = a && a->tableInterface()
                                      ? a->tableInterface()->cellAt(govde->currentIndex().row(), govde->currentIndex().column())
                                      : nullptr;
        return h ? h->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(okunan(), "11, Ad: Çağla");
    // From (0, 1) down to (1, 1), then right to (1, 2), the Net cell of row 12.
    QTest::keyClick(govde, Qt::Key_Down);
    QTest::keyClick(govde, Qt::Key_Right);
    EXPECT_EQ(okunan(), "12, Net: 9");
    QTest::keyClick(govde, Qt::Key_Return);
    // The current cell is model column 2 in row 1; the action gets body column 1.
    EXPECT_EQ(tiklanan, std::make_pair(1, 1));

    // A choice made by keys in a selector: the new table is built, the keys stay on the selector.
    QComboBox* sinif = w->seciciler().back();
    sinif->setFocus(Qt::TabFocusReason);
    sinif->setCurrentIndex(sinif->findText("9-B"));
    // Qt sends textActivated only for a user's choice and not for setCurrentIndex, so it is
    // emitted by hand.
    emit sinif->textActivated("9-B");
    // The new table need not be there at once, so events are handled until it shows up, with a
    // null check for the time in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->tablo() && w->tablo()->tabloData().sutunBasliklari == QStringList{"Ders 2 9-B"}; }));
    ASSERT_EQ(w->seciciler().size(), 2);
    // The selector is fetched again and not taken from sinif, so the check holds for whichever
    // selector is in place after the rebuild.
    EXPECT_TRUE(w->seciciler().back()->hasFocus());
    EXPECT_EQ(w->tablo()->govde()->accessibleName(), DilGenel::inst().tablo() + ", Ders 2, 9-B");
    // With an empty word the two name checks above would still pass, so it is checked by itself.
    EXPECT_FALSE(DilGenel::inst().tablo().isEmpty());
}
