// The screens a teacher meets under Arabic, in a real window of the program: the side menu, the
// settings screen and its digit-style chooser, the language screen, a paper's action sheet and a
// report's chart. Every text lies inside its row and the window, the back control stands at the
// start edge pointing back, and numbers read in order, as the drawn glyph runs show them.

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_ayar_ekrani.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ayar/ayar_satiri.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/menu_satir_dugmesi.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/grafik/grafik.h"
#include "arayuz/widget/rapor/grafik/grafik_view_widget.h"
#include "arayuz/widget/rapor/view/gorunum_widgetlari.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ayarlar_ekran.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/kagit/kagit_liste_controller.h"
#include "morvena/view/desen/desen_liste_ekran.h"
#include "morvena/view/desen/desen_rotalari.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvena/view/kagit/kagit_liste_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_controller.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/rapor/rapor_liste_ekran.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvena/view/sinav/sinav_liste_controller.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvena/view/sinav/sinav_sec_controller.h"
#include "morvena/view/sinav/sinav_rotalari.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/cizilen_metinler.h"
#include "destek/ekran_test_ortami.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QListView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sagdan_sola_test {

using cizilen_metinler::Parca;
using cizilen_metinler::parcalar;

namespace {
// Switches the whole program to one language: the stored choice, the table of texts, the
// translations and the digit setting. The translations are waited for, so a caller can compare
// texts straight after. A window already built keeps its old screens until it is told to redraw
// itself.
void dilYukle(const char* kod)
{
    // Clearing before adding leaves exactly one stored language, whatever an earlier call put
    // there.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QString::fromLatin1(kod)));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QString::fromLatin1(kod)), false));
    // Comes last so that the digit choice is worked out from the language just put in place.
    GenelAyar::inst().isLatinRakamGuncelle();
}

// Finds a visible dialog among the application's top-level windows, or gives null. Qt promises no
// order for that list, so the tests keep one dialog open at a time.
QDialog* acikDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Gives the widget's rectangle in its window's coordinates, so that widgets with different parents
// can be compared. These coordinates are not mirrored: x grows to the right in both directions,
// and so the start edge under Arabic is the large x.
QRect pencerede(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Where the runs lie outside `alan`, one line each; empty when every run lies inside (half a
// pixel of rounding allowed).
QStringList disaridakiler(const std::vector<Parca>& l, const QRectF& alan)
{
    QStringList s;
    // Widens the area on all four sides before the test, so 'outside' in the message always means
    // by more than the rounding.
    const QRectF pay = alan.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const Parca& p : l)
        if (!pay.contains(p.kutu))
            s << QStringLiteral("'%1' at %2,%3 %4x%5 outside %6,%7 %8x%9")
                     .arg(p.metin)
                     .arg(p.kutu.x())
                     .arg(p.kutu.y())
                     .arg(p.kutu.width())
                     .arg(p.kutu.height())
                     .arg(alan.x())
                     .arg(alan.y())
                     .arg(alan.width())
                     .arg(alan.height());
    return s;
}

// The horizontal middle of the ink of an icon: an arrow's head weighs on the side it points to.
double murekkepOrtasi(const QIcon& ikon)
{
    // The mean column, weighted by alpha and divided by the width: ink only in column 36 of 48
    // gives 0.75. Evenly spread ink gives 23.5 / 48, about 0.49, and an empty icon 0.5, so neither
    // passes a test for more than 0.5.
    const QImage r = ikon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    double toplam = 0, agirlik = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const int a = qAlpha(r.pixel(x, y));
            toplam += a * x;
            agirlik += a;
        }
    return agirlik > 0 ? toplam / agirlik / r.width() : 0.5;
}

// The runs drawn in one row of a list (their middles inside it).
std::vector<Parca> satirdakiler(const std::vector<Parca>& l, const QRect& r)
{
    // A run belongs to a row by its middle, not by lying wholly inside it. A run that sticks out
    // therefore stays in the result, where disaridakiler() can report it; filtering by containment
    // would hide the very overflow the tests look for.
    std::vector<Parca> s;
    for (const Parca& p : l)
        if (r.contains(p.kutu.center().toPoint()))
            s.push_back(p);
    return s;
}

// A run's characters without the invisible direction marks.
QString gorunen(const QString& m)
{
    // The Unicode format category takes in the direction marks and isolates that may be put around
    // numbers and names. Without dropping them a plain text comparison would fail on characters
    // nobody sees.
    QString s;
    for (QChar c : m)
        if (c.category() != QChar::Other_Format)
            s += c;
    return s;
}

// Looks for ASCII 0 to 9 only. QChar::isDigit() would also accept Arabic-Indic digits and could
// not tell the two styles apart.
bool latinRakamVar(const QString& m)
{
    return std::any_of(m.begin(), m.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The first run whose characters hold `metin`.
const Parca* bul(const std::vector<Parca>& l, const QString& metin)
{
    // The text must lie within a single run; one split over two runs is not found. The result
    // points into `l`, so the vector must outlive it and stay unchanged.
    for (const Parca& p : l)
        if (gorunen(p.metin).contains(metin))
            return &p;
    return nullptr;
}

// A row of `g` as its delegate draws it in `yon`, on its own image (no focus, no hover).
QImage satirResmi(QListView* g, int satir, Qt::LayoutDirection yon, int* yukseklik = nullptr)
{
    QStyleOptionViewItem o;
    // Takes font, palette and state from the viewport; the lines after it override what would
    // differ between two drawings, so that only the direction is left to vary.
    o.initFrom(g->viewport());
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    o.font = g->font();
    o.direction = yon;
    const QModelIndex i = g->model()->index(satir, 0);
    // The height is asked for with the direction already set, so a delegate that measures the two
    // directions differently shows up in `yukseklik`.
    const int h = g->itemDelegate()->sizeHint(o, i).height();
    if (yukseklik)
        *yukseklik = h;
    // The row is placed at the origin with the viewport's width, so images of the same row in both
    // directions can be compared pixel row by pixel row.
    o.rect = QRect(0, 0, g->viewport()->width(), h);
    QImage resim(o.rect.size(), QImage::Format_ARGB32);
    // An even ground is needed both for the delegate to paint on and for murekkep(), which takes
    // the commonest colour as the ground.
    resim.fill(g->viewport()->palette().color(QPalette::Base));
    QPainter p(&resim);
    g->itemDelegate()->paint(&p, o, i);
    // The painter is ended by hand because the image is returned while the painter is still in
    // scope.
    p.end();
    return resim;
}

// Whether the pixel at x, y of `r` is ink: far from the image's commonest colour.
std::function<bool(int, int)> murekkep(const QImage& r)
{
    // Counts each colour to find the ground, so the helper needs no knowledge of the theme. It
    // relies on text covering less of the row than one single ground colour does.
    QHash<QRgb, int> say;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            ++say[r.pixel(x, y)];
    QRgb zemin = 0;
    int en = -1;
    for (auto it = say.cbegin(); it != say.cend(); ++it)
        if (it.value() > en) {
            en = it.value();
            zemin = it.key();
        }
    // Compares grey levels: on a white ground (255) a pixel is ink below 165, so faint smoothing
    // at the edges of letters does not count. The function keeps a reference to `r`, so the image
    // must outlive it.
    return [&r, gri = qGray(zemin)](int x, int y) { return std::abs(qGray(r.pixel(x, y)) - gri) > 90; };
}

// For each pixel row of `r`, whether it holds ink.
std::vector<bool> murekkepSatirlari(const QImage& r)
{
    const auto m = murekkep(r);
    std::vector<bool> l(size_t(r.height()), false);
    // The inner loop stops at the first ink pixel of a row, as one is enough.
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width() && !l[size_t(y)]; ++x)
            l[size_t(y)] = m(x, y);
    return l;
}

// The pixel rows that hold ink in `a` but not in `b` nor one row beside it in `b`.
QList<int> eksikSatirlar(const std::vector<bool>& a, const std::vector<bool>& b)
{
    // Ink in row 5 of `a` counts as kept when row 4, 5 or 6 of `b` has ink, which allows a shift
    // of one pixel between two drawings.
    QList<int> l;
    for (size_t y = 0; y < a.size(); ++y) {
        if (!a[y])
            continue;
        bool var = false;
        // The start is chosen apart for row 0 because size_t cannot go below zero; the second
        // condition keeps the last row from reading past the end of `b`.
        for (size_t k = y == 0 ? 0 : y - 1; k <= y + 1 && k < b.size(); ++k)
            var = var || b[k];
        if (!var)
            l << int(y);
    }
    return l;
}

// Whether `r` shows an underscore: a bar of ink at least `en` wide with nothing two rows above
// its middle half.
bool altCizgiVar(const QImage& r, int en)
{
    const auto m = murekkep(r);
    // Starts at 3 so that looking two rows up stays inside the image.
    for (int y = 3; y < r.height(); ++y) {
        for (int x = 0; x < r.width();) {
            if (!m(x, y)) {
                ++x;
                continue;
            }
            int son = x;
            // Measures an unbroken stretch of ink from x to `son`, with `son` one past its last
            // pixel.
            while (son < r.width() && m(son, y))
                ++son;
            if (son - x >= en) {
                bool bos = true;
                // For a bar 8 wide from x this looks at x+2 to x+5, so a letter touching one end
                // does not spoil it. A thick bar still passes through its top row, which has
                // nothing two rows above it.
                for (int k = x + (son - x) / 4; k < son - (son - x) / 4 && bos; ++k)
                    bos = !m(k, y - 2);
                if (bos)
                    return true;
            }
            // Goes on behind the stretch just measured, so each pixel row is walked once.
            x = son;
        }
    }
    return false;
}

// Every row of `g` drawn right to left is as tall as drawn left to right and keeps the ink of
// each of its lines down to the lowest pixel. Returns the rows looked at.
int satirlarTamCizilir(QListView* g, AnimasyonluListeState* st, bool altCizgiAra)
{
    // The count goes back to the caller, which asks for a minimum; with an empty list every check
    // in the loop would pass without having looked at anything.
    int bakilan = 0;
    // The drawn width of one underscore in the list's font, the least length a bar must have; the
    // check below allows one pixel less.
    const int altCizgi = QFontMetrics(g->font()).horizontalAdvance(QLatin1Char('_'));
    for (int i = 0; i < st->rowCount(); ++i) {
        const SatirGorunum sg = st->satir(i);
        SCOPED_TRACE(sg.baslik.toStdString());
        // A row still growing in is drawn clipped to its grown part: wait until it stands whole.
        EXPECT_TRUE(QTest::qWaitFor([&] { return st->olcek(i) >= 1.0; }, 30000));
        int sagdan = 0, soldan = 0;
        const QImage r = satirResmi(g, i, Qt::RightToLeft, &sagdan);
        const QImage l = satirResmi(g, i, Qt::LeftToRight, &soldan);
        EXPECT_EQ(sagdan, soldan) << "the row is not as tall as in a left-to-right language";
        // The first comparison is between two measurements of the delegate; this one checks that
        // the list really gave the row that height on screen.
        EXPECT_EQ(g->visualRect(g->model()->index(i, 0)).height(), sagdan);
        // Only pixel rows are compared, because mirrored text stands at other columns. The
        // argument order matters: it finds ink of the left-to-right drawing that the right-to-left
        // one lacks, not the reverse.
        const QList<int> eksik = eksikSatirlar(murekkepSatirlari(l), murekkepSatirlari(r));
        QStringList e;
        for (int y : eksik)
            e << QString::number(y);
        EXPECT_TRUE(eksik.isEmpty()) << "ink cut at pixel rows " << e.join(',').toStdString();
        // Looks only at rows whose text holds an underscore, so a caller that asks for this must
        // make sure that such a row exists.
        if (altCizgiAra && sg.altBaslik.contains(QLatin1Char('_'))) {
            EXPECT_TRUE(altCizgiVar(r, altCizgi - 1)) << "no underscore drawn";
        }
        ++bakilan;
    }
    return bakilan;
}

// The name assistive technology reads for a control.
QString okunanAd(QWidget* w)
{
    // A widget without an accessible interface gives an empty name, which the callers treat like a
    // control that has none.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}
}

// Runs the real screens in a real window on an in-memory server and a database in a temporary
// folder, starting in Arabic. Tests open screens with ac(), wait for dialogs with dialogBekle(),
// and measure the drawn text runs. Much of the state set here is process-wide, so TearDown() has
// to undo what would reach into the next test.
class SagdanSolaTest : public ::testing::Test {
protected:
    // The order matters: storage and services first, then the language, then the routes, and the
    // root widget last, so that it is built right to left from the start.
    void SetUp() override
    {
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        // The session store is pointed at the temporary folder before it is reset, so the reset
        // works there and not on a folder set earlier.
        OturumDeposu::inst().setKlasor(veritabanlari.path());
        OturumDeposu::inst().sifirla();
        KullaniciServis::inst()._bellegiSifirla();
        testVeritabaniniAc(veritabanlari.path());
        FileHelper::setBelgelerKlasoru(belgeler.path());
        // The catalogues are process-wide; they are emptied so that init() does not start from
        // what an earlier test left.
        StandartDataServis::kataloglar() = {};
        QCoro::waitFor(StandartDataServis::init());
        fixture = SinavFixture::deneme1();
        // A later start: no first-run tour covers the screens.
        for (const char* ad : {"ogretici_ana", "ogretici_sol", "yenilikler_6.1.0", "ogretici_kagit_liste"})
            GenelAyar::inst().ayarServis().gosterimKaydet(QString::fromLatin1(ad));
        dilYukle("ar");
        dilServisleriniKur();
        AnaRotalari::kaydet();
        KagitListeEkran::kaydet();
        SinavRaporEkran::kaydet();
        SinavRotalari::kaydet();
        RaporEkran::rotalariKaydet();
        RaporListeEkran::kaydet();
        DesenRotalari::kaydet();
        MesajSablonRotalari::kaydet();
        // Shows real QDialog windows, whose layout can be measured, where a recorded answer would
        // give nothing to look at.
        DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
        kok = std::make_unique<UygulamaKoku>();
        // A fatal failure in SetUp() skips the test body, but TearDown() still runs, so the steps
        // there must cope with a half-built fixture.
        ASSERT_TRUE(pencereyeAl(ekran, *kok, QSize(1280, 720)));
        ASSERT_EQ(kok->layoutDirection(), Qt::RightToLeft);
    }
    void TearDown() override
    {
        // Closes dialogs that a test left open after a failed assertion. The bound of three keeps
        // a dialog that refuses to close from looping forever, and draining the queue lets each
        // one go before the next is looked for.
        for (int i = 0; i < 3 && acikDialog(); ++i) {
            acikDialog()->reject();
            kuyrukBosalana();
        }
        // The root leaves the window before it is destroyed, and both happen before the database
        // closes, so no screen is alive to use a closed database.
        penceredenCik(ekran);
        kok.reset();
        FileHelper::setBelgelerKlasoru(QString());
        // Has to happen before the fixture's members go, because the temporary folder holding the
        // database is deleted with them.
        Veritabani::inst().kapat();
        ServisYerel::setAktif({});
    }
    // Opens a route and waits until its controller is ready. Gives null when the screen was
    // deleted meanwhile or is not an E, so callers assert on the result before using it. Asking
    // for QWidget accepts whatever screen the route opens.
    template <class E>
    E* ac(const QString& rota, std::any arguman = {})
    {
        // A guarded pointer, because events run during the wait and may delete the screen; it then
        // turns null, which also ends the wait.
        const QPointer<EkranBase> e(ekran.nav.push(rota, std::move(arguman)));
        kosulGerceklesene([&] { return !e || e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
        return qobject_cast<E*>(e.data());
    }
    // Waits up to two seconds for a dialog, as one opened from a coroutine or a click may appear
    // only after some events. Gives null on time-out. The queue is drained before returning so
    // that its layout is settled.
    static QDialog* dialogBekle()
    {
        QDialog* d = nullptr;
        if (!QTest::qWaitFor([&] { return (d = acikDialog()) != nullptr; }, 2000))
            return nullptr;
        kuyrukBosalana();
        return d;
    }
    // Keeps a picture of the window (or of `w`) when MORVENA_EKRAN_KLASORU names a folder.
    void resim(const QString& ad, QWidget* w = nullptr)
    {
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE((w ? w : kok.get())->grab().save(klasor + QStringLiteral("/sagdan_sola_") + ad + QStringLiteral(".png")));
        }
    }

    // Members go in reverse order after TearDown(): the folders outlive the environment and the
    // fixture that use them, and the settings go last.
    TestAyarOrtami ayar;
    QTemporaryDir veritabanlari;
    QTemporaryDir belgeler;
    SinavFixture fixture;
    EkranTestOrtami ekran;
    std::unique_ptr<UygulamaKoku> kok;
};

// Walks the opened drawer entry by entry, then checks the badge, the entry with a second line and
// the click area.
TEST_F(SagdanSolaTest, SideMenuEntriesReadWholeInTheDrawerAndTakeTheClickOnTheWholeRow)
{
    ekran.nav.hepsiniDegistir(AnaRotalari::ana);
    auto* ana = qobject_cast<AnaEkran*>(ekran.nav.mevcut());
    ASSERT_TRUE(ana);
    ana->cerceve()->cekmeceyiAc();
    auto* menu = ana->cerceve()->findChild<SolMenu*>();
    ASSERT_TRUE(menu);
    // Entries of a closed section are not visible and would be passed over below, so all sections
    // are opened first.
    for (SolMenuBolum* b : menu->findChildren<SolMenuBolum*>())
        b->setAcik(true);
    kuyrukBosalana();
    resim(QStringLiteral("menu"));
    auto* liste = menu->findChild<QScrollArea*>(QStringLiteral("solMenuListesi"));
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
    const QRect cekmece = pencerede(menu);
    EXPECT_TRUE(kok->rect().contains(cekmece));
    // The part of the drawer that the list can show; inside this test the name hides the helper
    // function gorunen().
    const QRect gorunen = pencerede(liste->viewport());
    int satirSayisi = 0;
    for (SolMenuSatiri* s : menu->findChildren<SolMenuSatiri*>()) {
        if (!s->isVisible())
            continue;
        ++satirSayisi;
        SCOPED_TRACE(s->metin().toStdString());
        // Inside the drawer from side to side (the list only scrolls up and down).
        const QRect r = pencerede(s);
        EXPECT_GE(r.left(), gorunen.left());
        EXPECT_LE(r.right(), gorunen.right());
        const std::vector<Parca> l = parcalar(s);
        ASSERT_FALSE(l.empty());
        // The misplaced runs are joined into one text and compared with an empty one, so that a
        // failure prints which runs lie where. The other tests use the same form.
        EXPECT_EQ(disaridakiler(l, s->rect()).join('\n').toStdString(), "");
        // Read at the start edge, beside the icon.
        EXPECT_GT(cizilen_metinler::kapsayan(l).right(), s->width() / 2.0);
    }
    // Guards against a menu that shows too few entries, for which the loop above would pass
    // without proving much.
    EXPECT_GE(satirSayisi, 14);
    // The pages group's entries are indented from the start edge.
    const QRect baslik = pencerede(menu->sayfalarBolumu()->baslikSatiri());
    ASSERT_FALSE(menu->sayfalarBolumu()->satirlar().isEmpty());
    // Under right to left an indent moves the right edge inwards: with the heading ending at 1260,
    // the first entry must end at 1240 or before.
    EXPECT_LE(pencerede(menu->sayfalarBolumu()->satirlar().front()).right(), baslik.right() - 20);
    // The unread-message badge counts in the language's digits.
    MesajServis::inst().okunmamisMesajSayisi.set(12);
    // The counter is a process-wide singleton, so it is set back even when an assertion leaves the
    // test early.
    const QScopeGuard sifirla([] { MesajServis::inst().okunmamisMesajSayisi.set(0); });
    auto* yardim = menu->findChild<YardimSolMenuWidget*>();
    ASSERT_TRUE(yardim);
    auto* rozet = yardim->baslikSatiri()->findChild<YeniBildirimAdedWidget*>();
    ASSERT_TRUE(rozet);
    EXPECT_TRUE(rozet->rozetGorunur());
    EXPECT_EQ(rozet->rozetMetni(), StringExtension::toStringDil(std::optional<QString>(QStringLiteral("12"))));
    // The comparison above would also hold if the conversion changed nothing; this one proves that
    // the digits are no longer Latin.
    EXPECT_NE(rozet->rozetMetni(), QStringLiteral("12"));
    // The share entry says on its second line that it is not available here.
    auto* paylas = menu->findChild<UygulamayiPaylasWidget*>();
    ASSERT_TRUE(paylas);
    EXPECT_EQ(paylas->metin(), DilGenel::inst().uygulamayiPaylas());
    const QStringList paylasSatirlari = cizilen_metinler::satirlar(parcalar(paylas));
    // The second text may wrap over several drawn lines, so at least two are asked for and the
    // rest are joined again before comparing.
    ASSERT_GE(paylasSatirlari.size(), 2);
    EXPECT_EQ(paylasSatirlari.first(), DilGenel::inst().uygulamayiPaylas());
    EXPECT_EQ(paylasSatirlari.mid(1).join(' '), DilGenel::inst().buKurulumdaKullanilamiyor());

    // The whole row takes the click: settings opens from the row's far end, away from its icon
    // and its text.
    SolMenuSatiri* ayarlar = menu->findChild<SolMenuSatiri*>(QStringLiteral("ayarlar"));
    ASSERT_TRUE(ayarlar);
    // The entry may lie below the visible part of the list; it is scrolled into view and the queue
    // drained so that its place is settled before the click.
    liste->ensureWidgetVisible(ayarlar);
    kuyrukBosalana();
    // Six pixels from the left is the end edge under right to left, opposite the icon.
    QTest::mouseClick(ayarlar, Qt::LeftButton, {}, QPoint(6, ayarlar->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<AyarlarEkran*>(ekran.nav.mevcut()) != nullptr; }, 30000));
}

// Compares the places of the back control, the title and each row in window coordinates, where the
// start edge is on the right.
TEST_F(SagdanSolaTest, SettingsScreenHasTheBackControlAndEachRowAtTheStartEdge)
{
    // The main screen goes underneath first, so the settings screen has somewhere to go back to.
    ekran.nav.hepsiniDegistir(AnaRotalari::ana);
    auto* e = ac<AyarlarEkran>(AnaRotalari::ayarlar);
    ASSERT_TRUE(e);
    resim(QStringLiteral("ayarlar"));
    auto* geri = e->findChild<QToolButton*>(QStringLiteral("geri"));
    ASSERT_TRUE(geri && geri->isVisible());
    const QRect g = pencerede(geri);
    // In the 1280 pixel window the control must begin right of 1200.
    EXPECT_GT(g.left(), kok->width() - 80) << "the back control is not at the start edge";
    EXPECT_GT(murekkepOrtasi(geri->icon()), 0.5) << "the arrow does not point the way back (right)";
    // The title beside it.
    QLabel* baslik = nullptr;
    for (QLabel* l : e->findChildren<QLabel*>())
        if (l->text() == DilGenel::inst().ayarlar())
            baslik = l;
    ASSERT_TRUE(baslik);
    // The runs are measured from the label's own corner; they are moved by the label's place in
    // the window so that they can be compared with the back control.
    const QRectF yazi = cizilen_metinler::kapsayan(parcalar(baslik)).translated(pencerede(baslik).topLeft());
    // Together with the next check: the text ends at most 32 pixels before the control and does
    // not run under it.
    EXPECT_GE(yazi.right(), g.left() - 32) << "the title is away from the back control";
    EXPECT_LE(yazi.right(), g.left());

    // Each row: its icon at the start edge and its texts right beside it, inside the row.
    for (QWidget* satir : e->satirlar()) {
        SCOPED_TRACE(satir->metaObject()->className());
        const std::vector<Parca> l = parcalar(satir);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(disaridakiler(l, satir->rect()).join('\n').toStdString(), "");
        EXPECT_GT(cizilen_metinler::kapsayan(l).right(), satir->width() - 100) << "the text is away from the start edge";
        const QRect r = pencerede(satir);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), kok->width());
    }
}

// Compares the digit samples as drawn, in the row's subtitle and in each option of the chooser. A
// sample joined by hyphens is easily turned round in right-to-left text, which a check of the
// label's stored text would not notice.
TEST_F(SagdanSolaTest, DigitStyleSamplesReadInOrder)
{
    auto* e = ac<AyarlarEkran>(AnaRotalari::ayarlar);
    ASSERT_TRUE(e);
    const QString ornek = QStringLiteral("0-1-2-3-4-5-6-7-8-9");
    GenelAyar& g = GenelAyar::inst();
    // The samples as they must read, by choice.
    const QStringList beklenen{g.rakamlariDileGoreCevir(QStringLiteral("ar"), ornek), ornek,
                               g.rakamlariDileGoreCevir(QStringLiteral("ar"), ornek, 2),
                               g.rakamlariDileGoreCevir(QStringLiteral("fa"), ornek, 3),
                               g.rakamlariDileGoreCevir(QStringLiteral("ta"), ornek, 4)};
    // The row is taken by position, so a row added before it shifts the index; the cast below
    // catches that.
    QWidget* satir = e->satirlar()[5];
    ASSERT_TRUE(dynamic_cast<SayiSistemiAyarWidget*>(satir));
    // value(1) gives an empty text when there is no second line, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(cizilen_metinler::satirlar(parcalar(satir)).value(1), beklenen[0]) << "the row's subtitle";
    QTest::mouseClick(satir, Qt::LeftButton);
    QDialog* d = dialogBekle();
    ASSERT_TRUE(d);
    resim(QStringLiteral("rakamlar"), d);
    const QList<QRadioButton*> secenekler = d->findChildren<QRadioButton*>();
    // Options and expected samples are paired by index, so their number and order have to match
    // the list above.
    ASSERT_EQ(secenekler.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QStringList satirlar = cizilen_metinler::satirlar(parcalar(secenekler[i]));
        // Asserted before the second line is read by index just below.
        ASSERT_EQ(satirlar.size(), 2) << i;
        EXPECT_EQ(satirlar[1], beklenen[i]) << i;
        EXPECT_EQ(disaridakiler(parcalar(secenekler[i]), secenekler[i]->rect()).join('\n').toStdString(), "") << i;
    }
    d->reject();
}

// Checks the language list row by row against the language table: which lines are drawn and
// whether they stay inside their row.
TEST_F(SagdanSolaTest, LanguageRowsKeepTheirSecondLineInsideTheRow)
{
    auto* e = ac<QWidget>(QString::fromLatin1(DilAyarEkrani::rota));
    ASSERT_TRUE(e);
    resim(QStringLiteral("diller"));
    auto* liste = e->findChild<QListWidget*>();
    ASSERT_TRUE(liste);
    // The rows are drawn once the list has laid them out.
    kosulGerceklesene([&] { return !parcalar(liste->viewport()).empty(); }, 10000);
    const std::vector<Parca> l = parcalar(liste->viewport());
    const auto& diller = dilDataListe();
    int bakilan = 0;
    for (int i = 0; i < liste->count(); ++i) {
        const QRect r = liste->visualRect(liste->model()->index(i, 0));
        // Rows partly or wholly out of view are passed over, since what they draw there is clipped
        // or absent and says nothing about their layout.
        if (!liste->viewport()->rect().contains(r))
            continue;
        ++bakilan;
        SCOPED_TRACE(liste->item(i)->text().toStdString());
        std::vector<Parca> satirin;
        // Sorted by its middle, so a line that hangs over into the next row is still reported for
        // this one.
        for (const Parca& p : l)
            if (r.contains(p.kutu.center().toPoint()))
                satirin.push_back(p);
        EXPECT_EQ(disaridakiler(satirin, r).join('\n').toStdString(), "") << "runs over the next row";
        // Relies on the list showing the languages in the same order as the table, without
        // headings or gaps.
        const DilData& dil = *diller[size_t(i)];
        // A language without an English name has a single line; the others show their own name and
        // the English one below it.
        const QStringList beklenen = dil.ingilizceAd.isEmpty() ? QStringList{dil.gosterimAd()}
                                                              : QStringList{dil.gosterimAd(), dil.ingilizceAd};
        EXPECT_EQ(cizilen_metinler::okunanSatirlar(satirin), beklenen);
    }
    EXPECT_GE(bakilan, 10);
}

// Opens a paper's action sheet and checks its mirrored header, the digits in its title and the
// place of icon and text in each row.
TEST_F(SagdanSolaTest, PaperSheetIsMirroredAndTitledInTheLanguagesDigits)
{
    auto* liste = ac<KagitListeEkran>(KagitListeController::rota, KagitListeControllerArgument{fixture.sinav, std::nullopt});
    ASSERT_TRUE(liste);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->liste()->state()->rowCount() == 6; }, 30000));
    const auto kagit = liste->c()->liste().front();
    // The task is kept but not waited for: it ends only after the sheet is closed, so waiting here
    // would never reach the checks.
    auto t = liste->c()->itemDialog(kagit);
    QDialog* d = dialogBekle();
    ASSERT_TRUE(d);
    resim(QStringLiteral("kagit_sayfasi"), d);
    EXPECT_EQ(d->layoutDirection(), Qt::RightToLeft);
    auto* bas = d->findChild<QWidget*>(QStringLiteral("sayfaBasligi"));
    auto* kapat = d->findChild<QToolButton*>(QStringLiteral("sayfaKapat"));
    ASSERT_TRUE(bas && kapat);
    const QString baslik = kagit->e.value_or(QString()) + QLatin1Char(' ') +
                           StringExtension::toStringDil(std::optional<QString>(kagit->f)) + QLatin1Char(' ') + kagit->d;
    // Makes sure that the conversion really changes this paper's value; otherwise the title would
    // match even with the digits left as they were.
    ASSERT_NE(StringExtension::toStringDil(std::optional<QString>(kagit->f)), kagit->f);
    // The close button lies in the header too, so the run that shows its text is left out before
    // the title is compared.
    std::vector<Parca> basYazi;
    for (const Parca& p : parcalar(bas))
        if (p.metin != kapat->text())
            basYazi.push_back(p);
    EXPECT_EQ(cizilen_metinler::satirlar(basYazi), QStringList{baslik});
    const QRectF yazi = cizilen_metinler::kapsayan(basYazi);
    EXPECT_GT(yazi.right(), bas->width() - 40) << "the title is not at the start edge";
    // The button's geometry is relative to its parent and the runs are relative to the header, so
    // this holds only while the button sits directly in the header.
    EXPECT_LT(kapat->geometry().right(), yazi.left()) << "the close cross is not at the end";
    // The rows: icon and text at the start edge, inside the row.
    int satirSayisi = 0;
    for (QWidget* s : d->findChildren<QWidget*>(QStringLiteral("menuSatiri"))) {
        ++satirSayisi;
        auto* ikon = s->findChild<QLabel*>(QStringLiteral("menuIkon"));
        ASSERT_TRUE(ikon);
        std::vector<Parca> l = parcalar(s);
        ASSERT_FALSE(l.empty());
        SCOPED_TRACE(l.front().metin.toStdString());
        EXPECT_EQ(disaridakiler(l, s->rect()).join('\n').toStdString(), "");
        EXPECT_GT(ikon->geometry().left(), s->width() / 2);
        EXPECT_LE(cizilen_metinler::kapsayan(l).right(), ikon->geometry().left());
        // With the check above, the text ends within the 40 pixels before the icon: for an icon
        // starting at 300, more than 260 and at most 300.
        EXPECT_GT(cizilen_metinler::kapsayan(l).right(), ikon->geometry().left() - 40);
    }
    EXPECT_GE(satirSayisi, 4);
    d->reject();
}

// Goes from the exam's report menu to the chart tab, then through two looks and three chart kinds,
// checking the value labels in each of the six combinations.
TEST_F(SagdanSolaTest, ReportChartHasItsValueAxisAtTheStartEdgeInTheLanguagesDigits)
{
    ekran.bosEkranAc();
    auto* menu = ac<SinavRaporEkran>(SinavRaporEkran::rota, SinavRaporControllerArgument{fixture.sinav});
    ASSERT_TRUE(menu);
    // The report menu is usable only once the papers are loaded; a click before that could open a
    // report with nothing to draw.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    auto* giris = menu->findChild<QPushButton*>(QStringLiteral("giris_6"));
    ASSERT_TRUE(giris);
    QTest::mouseClick(giris, Qt::LeftButton);
    auto* r = qobject_cast<RaporEkran*>(ekran.nav.mevcut());
    ASSERT_TRUE(r);
    // The report is computed after its screen opens, so the screen alone is not enough to go on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r->c()->rapor && !r->c()->yukleniyor(); }));
    auto* sayfa = qobject_cast<GorunumTabloVeGrafikWidget*>(r->sayfa());
    ASSERT_TRUE(sayfa);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sayfa->grafikWidget() && !sayfa->grafikWidget()->grafikler().isEmpty(); }));
    // The chart tab, by a click on it.
    QTabBar* sekmeler = sayfa->sekmeler()->sekmeCubugu();
    // Clicks the tabs in turn until the chart page shows, so the test does not depend on where
    // that tab stands.
    for (int i = 0; i < sekmeler->count() && !sayfa->grafikSekmesi()->isVisible(); ++i) {
        QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(i).center());
        kosulGerceklesene([&] { return sayfa->grafikSekmesi()->isVisible(); }, 3000);
    }
    ASSERT_TRUE(sayfa->grafikSekmesi()->isVisible());
    // Both looks and the kinds with a value axis.
    for (const int gorunum : {0, 1}) {
        for (const int tur : {0, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("look %1 kind %2").arg(gorunum).arg(tur).toStdString());
            GrafikViewWidget* w = sayfa->grafikWidget();
            // A button is pressed only when the look differs from the wanted one: the sun for 1
            // and the moon for 0, which is the dark look.
            if (w->seciliTema() != gorunum)
                (gorunum == 1 ? w->gunesDugmesi() : w->ayDugmesi())->click();
            // The chart widget is fetched anew after each change and may be absent for a moment,
            // so a pointer taken before the click is not used after it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return sayfa->grafikWidget() && sayfa->grafikWidget()->seciliTema() == gorunum; }));
            w = sayfa->grafikWidget();
            if (w->seciliTur() != tur)
                w->turDugmeleri()[tur]->click();
            // Waits until the first chart itself carries the new kind and look; the button's state
            // alone could change before the chart is redrawn.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                auto* v = sayfa->grafikWidget();
                return v && !v->grafikler().isEmpty() && v->grafikler()[0]->grup().grafikTuru == tur
                       && v->grafikler()[0]->grup().isKoyu == (gorunum == 0);
            }));
            kuyrukBosalana();
            Grafik* gr = sayfa->grafikWidget()->grafikler()[0];
            resim(QStringLiteral("grafik_%1_%2").arg(gorunum).arg(tur));
            const QRectF alan = gr->cizimAlani();
            const GrafikRenkleri renk = gr->renkler();
            int etiket = 0;
            for (const Parca& p : parcalar(gr)) {
                // isDigit() accepts the digits of every script, so Latin digits are picked up here
                // too and can then fail the check below. A label with any other sign in it is
                // passed over.
                const bool sayi = std::all_of(p.metin.begin(), p.metin.end(), [](QChar c) { return c.isDigit(); });
                // The category labels stand under the plot; the value labels beside it.
                if (!sayi || p.kutu.center().y() > alan.bottom() + 1)
                    continue;
                ++etiket;
                SCOPED_TRACE(p.metin.toStdString());
                EXPECT_GT(p.kutu.left(), alan.right()) << "a value label is not at the start edge";
                // Every ASCII character lies below 128, so one Latin digit within a label is
                // enough to fail.
                EXPECT_TRUE(std::none_of(p.metin.begin(), p.metin.end(), [](QChar c) { return c.unicode() < 128; }))
                    << "a value label in Latin digits";
                // Readable on the chart's ground, at both ends of its gradient (three to one, as
                // the accessibility guidelines ask of bold labels and controls).
                for (uint32_t zemin : {renk.arkaplanAlt, renk.arkaplanUst})
                    EXPECT_GE(karsitlik(p.renk.rgb(), QColor::fromRgba(zemin).rgb()), 3.0);
            }
            // Without at least two value labels the loop has not shown that an axis was drawn at
            // all.
            EXPECT_GE(etiket, 2);
            // The first position at the start edge.
            EXPECT_GT(gr->konumX(0), gr->konumX(1));
        }
    }
    // The panel's buttons read in every state, the chosen look among them.
    EXPECT_EQ(okunmazlar(sayfa->grafikWidget()).join('\n').toStdString(), "");
}

// Steps through an exam's action sheet with the Tab key in three languages and collects each stop
// whose accessible name has no letter or digit.
TEST_F(SagdanSolaTest, ExamSheetsFocusStopsAreNamedInEveryLanguage)
{
    for (const char* kod : {"ar", "tr", "en"}) {
        SCOPED_TRACE(kod);
        // The language comes first and the redraw after it, since the screens take their texts
        // while they are built.
        dilYukle(kod);
        kok->yenidenCiz();
        // The screens are built anew in the new language first.
        kuyrukBosalana();
        ekran.bosEkranAc();
        auto* sinavlar = ac<SinavListeEkran>(SinavListeController::rota);
        ASSERT_TRUE(sinavlar);
        // The list must have finished loading, as front() below is undefined on an empty one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sinavlar->c()->mesgul() && !sinavlar->c()->mevcutSinavlar.empty(); }, 30000));
        auto t = sinavlar->c()->itemDialog(sinavlar->c()->mevcutSinavlar.front());
        QDialog* d = dialogBekle();
        ASSERT_TRUE(d);
        auto* kapat = d->findChild<QToolButton*>(QStringLiteral("sayfaKapat"));
        ASSERT_TRUE(kapat);
        // Key presses and focus changes need an active window, so the activation is waited for
        // before the focus is set.
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        kapat->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == kapat; }, 30000));
        QStringList isimsiz;
        QWidget* once = kapat;
        // The cross counts as stop 1, so the first Tab reaches stop 2, which is why the report
        // adds 2 to the index. Six steps bound the walk on a long sheet.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            // Ends the walk when nothing has the focus, when it has come round to the cross, or
            // when Tab no longer moves it.
            if (!f || f == kapat || f == once)
                break;
            const QString ad = okunanAd(f);
            // none_of is true for an empty text, so a missing name is reported just like one made
            // of signs only.
            if (std::none_of(ad.begin(), ad.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                isimsiz << QStringLiteral("stop %1: %2 '%3'").arg(i + 2).arg(QString::fromLatin1(f->metaObject()->className()), f->objectName());
            once = f;
        }
        EXPECT_EQ(isimsiz.join('\n').toStdString(), "");
        d->reject();
        // The sheet's task must end before the next language rebuilds the screens from which it
        // was started.
        EXPECT_TRUE(QTest::qWaitFor([&] { return t.isReady(); }, 30000));
    }
}


// The exam list and the exam picker behind the Answers and Papers tiles, two exams in each: the
// exam's name at the start edge, its paper count beside its noun at the end edge in the
// language's digits; the form at the start and the date at the end below; every text inside its
// row. Under Turkish the same rows keep left to right.
TEST_F(SagdanSolaTest, ExamRowsLieByTheStartAndEndEdgesInTheLanguagesDigits)
{
    // Not read again below; it is built for the second exam it brings, which with the one from
    // SetUp() makes the two rows waited for.
    const SinavFixture kalabalik = SinavFixture::ucDersliKalabalik();
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "ar" : "tr");
        dilYukle(rtl ? "ar" : "tr");
        kok->yenidenCiz();
        kuyrukBosalana();
        for (const QString& rota : {SinavListeController::rota, SinavSecController::rota}) {
            SCOPED_TRACE(rota.toStdString());
            ekran.bosEkranAc();
            std::any arguman;
            // The picker is opened with an argument; the plain list gets an empty one.
            if (rota == SinavSecController::rota)
                arguman = SinavListeControllerArgument{true, std::nullopt, 2, std::nullopt};
            auto* e = ac<SinavListeEkran>(rota, arguman);
            ASSERT_TRUE(e);
            AnimasyonluListeState* st = e->liste()->state();
            // Rows grow in and are drawn clipped until their scale reaches 1, so both must be
            // whole before any text is measured.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !e->c()->mesgul() && st->rowCount() == 2 && st->olcek(0) >= 1.0 && st->olcek(1) >= 1.0; }, 30000));
            QListView* g = e->liste()->gorunum();
            ASSERT_EQ(g->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
            resim(QStringLiteral("sinavlar_%1_%2").arg(QLatin1String(rtl ? "ar" : "tr"), rota));
            const std::vector<Parca> l = parcalar(g->viewport());
            for (int i = 0; i < 2; ++i) {
                // The cast is unchecked and holds because the rows of both screens carry exam
                // items.
                const SinavPtr sinav = std::static_pointer_cast<SinavItem>(st->ogeAt(i))->sinav;
                ASSERT_TRUE(sinav);
                SCOPED_TRACE(sinav->c.toStdString());
                const QRect r = g->visualRect(g->model()->index(i, 0));
                const std::vector<Parca> satir = satirdakiler(l, r);
                EXPECT_EQ(disaridakiler(satir, r).join('\n').toStdString(), "") << "a text leaves its row";
                // Points into `satir`, which is constant and lives as long as the checks that use
                // it.
                const Parca* ad = bul(satir, sinav->c);
                ASSERT_TRUE(ad);
                if (rtl)
                    EXPECT_GT(ad->kutu.right(), r.right() - 40) << "the name is not at the start edge";
                else
                    EXPECT_LT(ad->kutu.left(), r.left() + 40);
                // The count and its noun, side by side at the end edge of the first line.
                const QString sayi = SayiExtension::toStringDil(int64_t(sinav->kagitSayisi));
                ASSERT_GT(sinav->kagitSayisi, 0);
                // One check for both directions: the count must have no Latin digits under Arabic
                // and must have them under Turkish.
                EXPECT_EQ(latinRakamVar(sayi), !rtl);
                const QString ad2 = DilIngilizce::adetliItem(sinav->kagitSayisi, Dil::inst().kagit());
                std::vector<Parca> ilkSatir;
                // Keeps what stands on the name's line apart from the name itself. The name is
                // left out by address and by text, so another run with the same characters is not
                // taken for part of the count.
                for (const Parca& p : cizilen_metinler::satiri(satir, *ad))
                    if (&p != ad && gorunen(p.metin) != gorunen(ad->metin))
                        ilkSatir.push_back(p);
                ASSERT_FALSE(ilkSatir.empty()) << "no paper count";
                const Parca* rakam = bul(ilkSatir, sayi);
                const Parca* isim = bul(ilkSatir, ad2);
                ASSERT_TRUE(rakam && isim) << cizilen_metinler::soldanSaga(ilkSatir).toStdString();
                const QRectF sayac = cizilen_metinler::kapsayan(ilkSatir);
                // The count and noun together may be at most 12 pixels wider than the same words
                // set in one piece, which leaves no room for a gap between them.
                EXPECT_LT(sayac.width(), QFontMetrics(g->font()).horizontalAdvance(sayi + QLatin1Char(' ') + ad2) + 12) << "the count stands apart from its noun";
                if (rtl) {
                    EXPECT_LT(sayac.left(), r.left() + 40) << "the count is not at the end edge";
                    // Leaves more than 8 pixels between the two texts, so they do not merely avoid
                    // overlapping.
                    EXPECT_LT(sayac.right() + 8, ad->kutu.left()) << "the count runs into the name";
                } else {
                    EXPECT_GT(sayac.right(), r.right() - 40);
                    EXPECT_GT(sayac.left(), ad->kutu.right() + 8);
                }
                // The second line: the form at the start edge, the date at the end, apart.
                std::vector<Parca> ikinci;
                // Whatever has its middle below the bottom of the name counts as the second line.
                for (const Parca& p : satir)
                    if (p.kutu.center().y() > ad->kutu.bottom())
                        ikinci.push_back(p);
                ASSERT_GE(ikinci.size(), 2u);
                // Sorted by left edge, so the ends of the list are the outermost runs: the date is
                // first under Arabic and last under Turkish, with the form at the other end.
                std::sort(ikinci.begin(), ikinci.end(), [](const Parca& a, const Parca& b) { return a.kutu.left() < b.kutu.left(); });
                const Parca& tarih = rtl ? ikinci.front() : ikinci.back();
                const Parca& form = rtl ? ikinci.back() : ikinci.front();
                EXPECT_EQ(latinRakamVar(gorunen(tarih.metin)), !rtl) << tarih.metin.toStdString();
                if (rtl) {
                    EXPECT_GT(form.kutu.right(), r.right() - 40);
                    EXPECT_LT(tarih.kutu.left(), r.left() + 40);
                } else {
                    EXPECT_LT(form.kutu.left(), r.left() + 40);
                    EXPECT_GT(tarih.kutu.right(), r.right() - 40);
                }
                // In a row 900 pixels wide the two middles must lie more than 300 apart.
                EXPECT_GT(std::abs(form.kutu.center().x() - tarih.kutu.center().x()), r.width() / 3.0) << "the date runs into the form";
            }
        }
    }
}

// Both report menus, the Reports tile's "Select report" and the exam's: each entry's icon at the
// start edge and its text right beside it; left to right under Turkish.
TEST_F(SagdanSolaTest, ReportMenuEntriesStandBesideTheirIcons)
{
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "ar" : "tr");
        dilYukle(rtl ? "ar" : "tr");
        // The root redraws after the language change, and the queue is drained so that the old
        // screens are gone before a new one opens.
        kok->yenidenCiz();
        kuyrukBosalana();
        for (const int menu : {0, 1}) {
            SCOPED_TRACE(menu);
            ekran.bosEkranAc();
            // Both screens are asked for as plain widgets, since the checks need only their
            // direction and their entry buttons.
            QWidget* e = menu == 0 ? ac<QWidget>(RaporListeEkran::rota)
                                   : ac<QWidget>(SinavRaporEkran::rota, SinavRaporControllerArgument{fixture.sinav});
            ASSERT_TRUE(e);
            ASSERT_EQ(e->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
            resim(QStringLiteral("rapor_menu_%1_%2").arg(QLatin1String(rtl ? "ar" : "tr")).arg(menu));
            int bakilan = 0;
            for (MenuSatirDugmesi* d : e->findChildren<MenuSatirDugmesi*>()) {
                // Other buttons of the same class are passed over: only visible ones whose object
                // name marks them as a report entry are measured.
                if (!d->isVisible() || !d->objectName().startsWith(QLatin1String("giris_")))
                    continue;
                ++bakilan;
                SCOPED_TRACE(d->objectName().toStdString());
                const std::vector<Parca> l = parcalar(d);
                ASSERT_FALSE(l.empty());
                EXPECT_EQ(disaridakiler(l, d->rect()).join('\n').toStdString(), "");
                const QRect ikon = d->ikonEtiketi()->geometry();
                const QRectF yazi = cizilen_metinler::kapsayan(l);
                if (rtl) {
                    EXPECT_GT(ikon.left(), d->width() / 2) << "the icon is not at the start edge";
                    EXPECT_LE(yazi.right(), ikon.left());
                    // The text ends at or before the icon and less than 40 pixels from it; the
                    // other branch is the mirror image of these three checks.
                    EXPECT_GT(yazi.right(), ikon.left() - 40) << "the text is away from its icon";
                } else {
                    EXPECT_LT(ikon.right(), d->width() / 2);
                    EXPECT_GE(yazi.left(), ikon.right());
                    EXPECT_LT(yazi.left(), ikon.right() + 40);
                }
            }
            // Keeps a menu without entries from passing unnoticed.
            EXPECT_GE(bakilan, 3);
        }
    }
}

// The pattern list's "label : N" rows keep the number after its label (at the end edge) whatever
// digit block the language's table takes it from; no row's text leaves its row.
TEST_F(SagdanSolaTest, PatternLengthRowsKeepTheNumberAfterItsLabel)
{
    // Creates the standard patterns and waits for them before the screen opens, so the list has
    // rows to show.
    QCoro::waitFor(DesenStandart::standartOlustur());
    auto* e = ac<DesenListeEkran>(DesenListeController::rota);
    ASSERT_TRUE(e);
    AnimasyonluListeState* st = e->liste()->state();
    // The last row's scale is watched as well as the number of rows, since a row still growing in
    // is drawn clipped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return st->rowCount() >= 3 && st->olcek(st->rowCount() - 1) >= 1.0; }, 30000));
    QListView* g = e->liste()->gorunum();
    resim(QStringLiteral("desenler"));
    const std::vector<Parca> l = parcalar(g->viewport());
    int bakilan = 0;
    for (int i = 0; i < st->rowCount(); ++i) {
        const QRect r = g->visualRect(g->model()->index(i, 0));
        if (!g->viewport()->rect().contains(r))
            continue;
        const SatirGorunum sg = st->satir(i);
        SCOPED_TRACE(sg.altBaslik.toStdString());
        const std::vector<Parca> satir = satirdakiler(l, r);
        EXPECT_EQ(disaridakiler(satir, r).join('\n').toStdString(), "");
        // Takes the last separator, because the label could hold one itself. For "Label : 5" it is
        // found at 5, so the label is left(5) and the number starts at 5 + 3.
        const qsizetype iki = sg.altBaslik.lastIndexOf(QStringLiteral(" : "));
        ASSERT_GT(iki, 0);
        const QString etiket = sg.altBaslik.left(iki);
        const QString sayi = sg.altBaslik.mid(iki + 3);
        EXPECT_FALSE(latinRakamVar(sayi));
        const Parca* e1 = bul(satir, etiket);
        const Parca* e2 = nullptr;
        // The whole run must equal the number once marks and spaces are gone; a search for
        // contained text would also hit a digit inside the pattern's name.
        for (const Parca& p : satir)
            if (gorunen(p.metin).trimmed() == sayi)
                e2 = &p;
        ASSERT_TRUE(e1 && e2) << cizilen_metinler::soldanSaga(satir).toStdString();
        // After the label as the label reads: at its left when it is written right to left.
        const double ara = QFontMetrics(g->font()).horizontalAdvance(QStringLiteral(" : ")) + 8;
        // The side depends on the label's own script, not on the screen: a label in Latin letters
        // keeps its number on the right even under Arabic.
        if (etiket.isRightToLeft()) {
            EXPECT_LE(e2->kutu.right(), e1->kutu.left() + 0.5) << "the number stands before its label";
            // The gap may be no wider than the separator plus 8 pixels, so the number stands
            // beside its label and not merely on the correct side.
            EXPECT_GT(e2->kutu.right(), e1->kutu.left() - ara);
        } else {
            EXPECT_GE(e2->kutu.left(), e1->kutu.right() - 0.5) << "the number stands before its label";
            EXPECT_LT(e2->kutu.left(), e1->kutu.right() + ara);
        }
        ++bakilan;
    }
    EXPECT_GE(bakilan, 3);
    // Draws each row again in both directions to find lines cut at the bottom, which the run
    // rectangles above do not show.
    EXPECT_GE(satirlarTamCizilir(g, st, false), 3);
}

// The message template rows are as tall as what they draw: the name and the whole text, every
// line inside the row.
TEST_F(SagdanSolaTest, MessageTemplateRowsDrawTheirWholeText)
{
    auto* e = ac<MesajSablonListeEkran>(MesajSablonListeController::rota);
    ASSERT_TRUE(e);
    AnimasyonluListeState* st = e->liste()->state();
    // Only the first two rows are waited for here; satirlarTamCizilir() waits for each row itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return st->rowCount() >= 2 && st->olcek(0) >= 1.0 && st->olcek(1) >= 1.0; }, 30000));
    QListView* g = e->liste()->gorunum();
    resim(QStringLiteral("mesaj_sablonlari"));
    const std::vector<Parca> l = parcalar(g->viewport());
    int bakilan = 0;
    for (int i = 0; i < st->rowCount(); ++i) {
        const QRect r = g->visualRect(g->model()->index(i, 0));
        if (!g->viewport()->rect().contains(r))
            continue;
        ++bakilan;
        const SatirGorunum sg = st->satir(i);
        SCOPED_TRACE(sg.baslik.toStdString());
        const std::vector<Parca> satir = satirdakiler(l, r);
        EXPECT_EQ(disaridakiler(satir, r).join('\n').toStdString(), "") << "a line is cut at the row's edge";
        // Starts at 1 for the name. Blank lines draw nothing and do not count: "A", an empty line
        // and "B" give 3 in all.
        int dolu = 1;
        for (const QString& s : sg.altBaslik.split(QLatin1Char('\n')))
            dolu += s.trimmed().isEmpty() ? 0 : 1;
        // Expects one drawn line for each written one, so a line dropped and a line wrapped in two
        // both fail.
        EXPECT_EQ(cizilen_metinler::satirlar(satir).size(), dolu);
        const Parca* ad = bul(satir, sg.baslik);
        ASSERT_TRUE(ad);
        EXPECT_GT(ad->kutu.right(), r.right() - 120) << "the name is not at the start edge";
    }
    EXPECT_GE(bakilan, 2);
    // Each line keeps its lowest pixels: the placeholders' underscores and the descenders.
    EXPECT_GE(satirlarTamCizilir(g, st, true), 2);
    // The underscore check above runs only for rows that have one; this proves that it was applied
    // at least once.
    bool altCizgili = false;
    for (int i = 0; i < st->rowCount(); ++i)
        altCizgili = altCizgili || st->satir(i).altBaslik.contains(QLatin1Char('_'));
    EXPECT_TRUE(altCizgili) << "no template shows a placeholder";
}

// The paper row: the name at the start edge, the open/close arrow at the end.
TEST_F(SagdanSolaTest, PaperRowsKeepTheirArrowAtTheEndEdge)
{
    auto* liste = ac<KagitListeEkran>(KagitListeController::rota, KagitListeControllerArgument{fixture.sinav, std::nullopt});
    ASSERT_TRUE(liste);
    AnimasyonluListeState* st = liste->liste()->state();
    // Only the first row is measured, so its scale is the only one waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return st->rowCount() == 6 && st->olcek(0) >= 1.0; }, 30000));
    QListView* g = liste->liste()->gorunum();
    const std::vector<Parca> l = parcalar(g->viewport());
    const QRect r = g->visualRect(g->model()->index(0, 0));
    const std::vector<Parca> satir = satirdakiler(l, r);
    EXPECT_EQ(disaridakiler(satir, r).join('\n').toStdString(), "");
    // The arrow is drawn as a text character, so it is found among the runs like any other text.
    const Parca* ok = bul(satir, QStringLiteral("▾"));
    ASSERT_TRUE(ok);
    EXPECT_LT(ok->kutu.right(), r.left() + 60) << "the arrow is not at the end edge";
    // The cast is unchecked and relies on the first entry of this list being a paper.
    const Parca* ad = bul(satir, std::static_pointer_cast<KagitEntity>(st->ogeAt(0))->d);
    ASSERT_TRUE(ad);
    EXPECT_GT(ad->kutu.right(), r.right() - 60);
}

// With no deployment address the Follow Us row and its sheet say that the entries are not
// available here, in every language, the text at the start edge of the sheet.
TEST_F(SagdanSolaTest, FollowUsSaysItsEntriesAreNotAvailableHere)
{
    // The rest of the test holds only in a setup where following is not possible; with an address
    // configured it would stop here.
    ASSERT_FALSE(BiziTakipEdinWidget::takipEdilebilir());
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "ar" : "tr");
        dilYukle(rtl ? "ar" : "tr");
        kok->yenidenCiz();
        kuyrukBosalana();
        ekran.nav.hepsiniDegistir(AnaRotalari::ana);
        auto* ana = qobject_cast<AnaEkran*>(ekran.nav.mevcut());
        ASSERT_TRUE(ana);
        ana->cerceve()->cekmeceyiAc();
        auto* menu = ana->cerceve()->findChild<SolMenu*>();
        ASSERT_TRUE(menu);
        // The row may lie in a closed section, where it would not be laid out to be read.
        for (SolMenuBolum* b : menu->findChildren<SolMenuBolum*>())
            b->setAcik(true);
        kuyrukBosalana();
        auto* satir = menu->findChild<BiziTakipEdinWidget*>();
        ASSERT_TRUE(satir);
        const QStringList satirlar = cizilen_metinler::satirlar(parcalar(satir));
        // The message may wrap, so the lines after the first are joined again before they are
        // compared.
        ASSERT_GE(satirlar.size(), 2);
        EXPECT_EQ(satirlar.first(), DilGenel::inst().biziTakipEdin());
        EXPECT_EQ(satirlar.mid(1).join(' '), DilGenel::inst().buKurulumdaKullanilamiyor());
        ana->cerceve()->cekmeceyiKapat();
        // Kept without waiting, since the task ends only when the sheet is closed further down.
        auto t = BiziTakipEdinWidget::dialog();
        QDialog* d = dialogBekle();
        ASSERT_TRUE(d);
        resim(QStringLiteral("takip_%1").arg(QLatin1String(rtl ? "ar" : "tr")), d);
        auto* yok = d->findChild<QLabel*>(QStringLiteral("kullanilamiyor"));
        ASSERT_TRUE(yok && yok->isVisible());
        EXPECT_EQ(yok->text(), DilGenel::inst().buKurulumdaKullanilamiyor());
        // The label must give assistive technology the same message that it shows.
        EXPECT_EQ(okunanAd(yok), DilGenel::inst().buKurulumdaKullanilamiyor());
        const std::vector<Parca> l = parcalar(yok);
        ASSERT_FALSE(l.empty());
        const QRectF yazi = cizilen_metinler::kapsayan(l);
        if (rtl)
            EXPECT_GT(yazi.right(), yok->width() - 40);
        else
            EXPECT_LT(yazi.left(), 40);
        d->reject();
        // Waiting for the task keeps this sheet from still being open when the next language looks
        // for its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return t.isReady(); }, 30000));
    }
}

}
