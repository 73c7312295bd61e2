/*
 * Drives the building blocks of the list screens (headers, rows, check lists, overlay, buttons,
 * menus) through clicks, keys and observables, and reads the outcome back from their accessors,
 * the bound records or the accessibility interface. Callbacks append to locals or count in them,
 * so a missing, doubled or misordered report shows. The widgets also depend on state outside
 * themselves: the settings reached through GenelAyar and the application's palette. Tests that
 * need the Return key on buttons or the arrow keys in menus install that handling before they send
 * a key.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "destek/test_ayar_ortami.h"

#include "widget_test_destek.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// The fixture is built anew for each test, so its settings environment exists before the body
// makes a widget and goes only after the body's locals.
class ParcaTest : public EkranliTest {
protected:
    TestAyarOrtami ortam;
};

// ---- search bar

TEST_F(ParcaTest, AramaCubuguHerDegisikligiBirKezBildirir)
{
    // The observable and the list are declared before the window, so they outlive the bar that
    // holds references to them.
    Gozlenebilir<bool> aramaModu(false);
    QStringList bildirilen;
    QWidget pencere;
    auto* bar = new AppBarArama([&](QString t) { bildirilen << t; }, new QLabel("Öğrenciler"), aramaModu, {}, &pencere);
    pencere.show();
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents;
    // isVisible would also depend on the window.
    EXPECT_FALSE(bar->normalBar()->isHidden());
    EXPECT_EQ(bar->aramaAlani()->placeholderText(), "Ara");

    aramaModu.set(true);
    EXPECT_TRUE(bar->normalBar()->isHidden());
    // Entering search mode is not a change of the text, so nothing may be reported yet.
    EXPECT_TRUE(bildirilen.isEmpty());
    // One key goes in per letter, so two letters give two reports, each with the whole text so
    // far.
    QTest::keyClicks(bar->aramaAlani(), "al");
    EXPECT_EQ(bildirilen, (QStringList{"a", "al"}));
    // Cursor moves change nothing and report nothing.
    QTest::keyClick(bar->aramaAlani(), Qt::Key_Left);
    QTest::keyClick(bar->aramaAlani(), Qt::Key_Home);
    EXPECT_EQ(bildirilen.size(), 2);

    // The back arrow reports the empty text once and leaves search mode.
    bar->geriDugmesi()->click();
    EXPECT_EQ(bildirilen, (QStringList{"a", "al", ""}));
    EXPECT_FALSE(aramaModu());
    EXPECT_FALSE(bar->normalBar()->isHidden());

    // Opened again: the first typed letter is reported; the clear button empties the text.
    aramaModu.set(true);
    // The back arrow emptied the field, so the report is "x" and not "alx".
    QTest::keyClicks(bar->aramaAlani(), "x");
    bar->temizleDugmesi()->click();
    EXPECT_EQ(bildirilen, (QStringList{"a", "al", "", "x", ""}));
    // Clearing empties the text as the back arrow does, but the search stays open.
    EXPECT_TRUE(aramaModu());
}

TEST_F(ParcaTest, AppBarYuksekligiVeKoseleri)
{
    AppBarOzel duz(new QLabel("Başlık"));
    EXPECT_EQ(AppBarOzel::tolbarHeightKatsayi(false), 56);
    // With a tab bar the height is 56 * 1.4 = 78.4; the widget's height is a whole number, hence
    // 78 below.
    EXPECT_DOUBLE_EQ(AppBarOzel::tolbarHeightKatsayi(true), 78.4);
    EXPECT_EQ(duz.height(), 56);
    AppBarOzel sekmeli(new QLabel("Başlık"), {.tabBar = new QTabBar});
    EXPECT_EQ(sekmeli.height(), 78);
    EXPECT_EQ(duz.koseYaricapi(), 20);
    // The bar already exists when the setting changes: its radius goes from 20 to 0 without
    // building it again, so it follows the current setting.
    GenelAyar::inst().ayarServis().setTemaGorunum(0);
    EXPECT_EQ(duz.koseYaricapi(), 0);
}

// ---- list rows

struct ItemDurumu {
    const char* ad;
    bool secili;
    // Passed to the row as gorunum: true makes it classic, false modern, and empty leaves the
    // choice to the setting, which is modern here.
    std::optional<bool> klasik;
    std::optional<bool> renkli;
    int tema;  // global setting 4: 1 light, 2 dark
    // Compared with getRenk for a classic row and with arkaplanRengi for a modern one.
    QColor arkaplan;
    bool onayIkonu;
};

class ItemGorunumu : public ParcaTest, public ::testing::WithParamInterface<ItemDurumu> {};

TEST_P(ItemGorunumu, SecimArkaplanVeIkonlaGosterilir)
{
    const ItemDurumu& d = GetParam();
    // Set before the row is made, so the row is built under the theme of its case.
    GenelAyar::inst().ayarServis().setTema(d.tema);
    Item item(new QLabel("Ali"), d.secili, {.renkli = d.renkli, .gorunum = d.klasik});
    item.resize(300, 60);
    EXPECT_EQ(item.isModern(), !d.klasik.value_or(false));
    // The two looks keep their colour behind different getters. Comparing rgba values checks 8-bit
    // channels and alpha, not the way each QColor was specified.
    if (!item.isModern())
        EXPECT_EQ(item.getRenk().rgba(), d.arkaplan.rgba());
    else
        EXPECT_EQ(item.arkaplanRengi().rgba(), d.arkaplan.rgba());
    // A null rectangle stands for no check icon; in this table only the selected modern row has
    // one.
    EXPECT_EQ(!item.onayIkonuAlani().isNull(), d.onayIkonu);
}

// QColor made from a single number ignores the alpha bits and is opaque, while the four-argument
// form keeps its alpha, so the dark rows expect a translucent black. Both dark classic cases
// expect that same colour, selected or not.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, ItemGorunumu,
    ::testing::Values(ItemDurumu{"klasikSeciliAcik", true, true, {}, 1, QColor(0xFFC8E6C9), false},
                      ItemDurumu{"klasikSeciliKoyu", true, true, {}, 2, QColor(0, 0, 0, 0xDE), false},
                      ItemDurumu{"klasikRenksizAcik", false, true, false, 1, QColor(Qt::white), false},
                      ItemDurumu{"klasikRenksizKoyu", false, true, false, 2, QColor(0, 0, 0, 0xDE), false},
                      ItemDurumu{"modernSecili", true, false, {}, 1, QColor(0xDBE2F9), true},
                      ItemDurumu{"modernSecilmemis", false, {}, {}, 1, QColor(Qt::white), false}),
    [](const auto& i) { return std::string(i.param.ad); });

TEST_F(ParcaTest, ModernOnayIkonuOkumaYonununSonundadir)
{
    for (Qt::LayoutDirection yon : {Qt::LeftToRight, Qt::RightToLeft}) {
        Item item(new QLabel("Ali"), true, {.gorunum = false});
        item.setLayoutDirection(yon);
        item.resize(300, 60);
        const QRect ikon = item.onayIkonuAlani();
        ASSERT_FALSE(ikon.isNull());
        // The row is 300 wide, so the icon must lie in the last 60 pixels on the right, or in the
        // first 60 when the layout is right to left.
        if (yon == Qt::LeftToRight)
            EXPECT_GT(ikon.left(), 240);
        else
            EXPECT_LT(ikon.right(), 60);
        EXPECT_LT(ikon.top(), 15);
    }
    // The setting decides when the row does not.
    GenelAyar::inst().ayarServis().setTemaGorunum(0);
    // No gorunum is given here, unlike in the loop, where false forced the modern look.
    Item klasik(new QLabel("Ali"), true);
    EXPECT_FALSE(klasik.isModern());
    EXPECT_TRUE(klasik.onayIkonuAlani().isNull());
}

TEST_F(ParcaTest, KaydirmaEylemleriYanlaraGoreAcilir)
{
    Item sabit(new QLabel("Ali"), false);
    EXPECT_FALSE(sabit.kaydirilabilir());
    // A row without actions ignores the request and stays at offset 0.
    sabit.kaydir(1);
    EXPECT_EQ(sabit.kayma(), 0);

    int silindi = 0;
    for (Qt::LayoutDirection yon : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The action is on the end side, which is the right edge in the first pass and the left
        // edge in the second.
        Item item(new QLabel("Ali"), false, {.sonEylemler = {{.etiket = "Sil", .eylem = [&] { ++silindi; }}}});
        item.setLayoutDirection(yon);
        item.resize(300, 60);
        // Only the end side has actions; it opens to half of the card.
        item.kaydir(1);
        EXPECT_EQ(item.kayma(), 0);
        item.kaydir(-1);
        // (300 - 20) / 2 = 140 pixels; the sign is checked apart, as it depends on the direction.
        EXPECT_EQ(std::abs(item.kayma()), (300 - 20) / 2);
        // kaydir takes its side in reading order, but kayma is a screen offset: the same
        // kaydir(-1) moves the card left (-140) in a left-to-right layout and right (+140) in a
        // right-to-left one.
        EXPECT_EQ(item.kayma() < 0, yon == Qt::LeftToRight);
        auto dugmeler = item.findChildren<QPushButton*>();
        ASSERT_EQ(dugmeler.size(), 1);
        // Pressing the action runs it and also closes the row again.
        dugmeler[0]->click();
        EXPECT_EQ(item.kayma(), 0);
    }
    // One press in each of the two directions.
    EXPECT_EQ(silindi, 2);
}

// ---- check lists

TEST_F(ParcaTest, SecimGrupSayimlari)
{
    // An empty group does not count as fully selected, although none of its items is unselected;
    // otherwise its box would show a check with nothing chosen.
    SecimGrup bos{.baslik = "Boş"};
    EXPECT_EQ(bos.secilenAded(), 0);
    EXPECT_FALSE(bos.isHepsiSecili());
    SecimGrup uc{.items = {{true, "a", 1}, {true, "b", 2}, {true, "c", 3}}};
    EXPECT_TRUE(uc.isHepsiSecili());
    uc.items[1].secili = false;
    EXPECT_EQ(uc.secilenAded(), 2);
    EXPECT_FALSE(uc.isHepsiSecili());

    SecimGrup2 iki;
    EXPECT_FALSE(iki.isHepsiSecili());
    // Three groups: 2 of 3 items selected, 1 of 1 selected, and an empty one. Only the second is
    // complete, so the count is 1: a partly selected group adds nothing.
    iki.gruplar = {std::make_shared<SecimGrup>(uc), std::make_shared<SecimGrup>(SecimGrup{.items = {{true, "d", 4}}}),
                   std::make_shared<SecimGrup>(bos)};
    EXPECT_EQ(iki.secilenGrupAded(), 1);
    EXPECT_FALSE(iki.isHepsiSecili());
}

TEST_F(ParcaTest, SecimGrupWidgetDegisiklikleriKayitlaraYazar)
{
    // The record is shared with the widget, so the test reads the selection from the same items
    // the boxes write to.
    auto grup = std::make_shared<SecimGrup>(SecimGrup{.baslik = "9-A", .items = {{false, "Ali", 1}, {false, "Veli", 2}}});
    QStringList sira;
    // Both callbacks append to one list, which fixes their order: the record's own onChanged
    // first, then the widget's.
    grup->onChanged = [&] { sira << "grup"; };
    SecimGrupWidget w(grup, [&] { sira << "widget"; });
    EXPECT_EQ(w.sayimMetni(), "2 Adet");
    EXPECT_FALSE(w.acik());
    EXPECT_FALSE(w.grupKutusu()->isChecked());

    w.satirKutulari()[0]->click();
    EXPECT_TRUE(grup->items[0].secili);
    EXPECT_EQ(sira, (QStringList{"grup", "widget"}));
    // One of two items is selected, so the group box is still unchecked and this click selects the
    // rest; the next click finds it checked and clears both.
    w.grupKutusu()->click();
    EXPECT_TRUE(grup->isHepsiSecili());
    EXPECT_TRUE(w.satirKutulari()[1]->isChecked());
    EXPECT_TRUE(w.grupKutusu()->isChecked());
    w.grupKutusu()->click();
    EXPECT_EQ(grup->secilenAded(), 0);

    // The two-level group holds the same record, now with nothing selected, so the top box starts
    // unchecked and its click selects everything.
    auto ust = std::make_shared<SecimGrup2>(SecimGrup2{.baslik = "Sınıflar", .gruplar = {grup}});
    int ustDegisti = 0;
    ust->onChanged = [&] { ++ustDegisti; };
    SecimGrup2Widget w2(ust);
    EXPECT_EQ(w2.sayimMetni(), "1 Adet");
    w2.ustKutu()->click();
    EXPECT_TRUE(grup->isHepsiSecili());
    EXPECT_TRUE(w2.grupWidgetlari()[0]->grupKutusu()->isChecked());
    // The click changed two items but is told once.
    EXPECT_EQ(ustDegisti, 1);
    // A change inside a group redraws the top box and tells the two-level group.
    w2.grupWidgetlari()[0]->satirKutulari()[0]->click();
    // With Ali cleared the group stands at 1 of 2, so it is no longer complete and neither is the
    // level above.
    EXPECT_FALSE(w2.ustKutu()->isChecked());
    EXPECT_EQ(ustDegisti, 2);
}

// ---- busy overlay and drag-aside

TEST_F(ParcaTest, LoaderParcalari)
{
    QWidget ekran;
    // The screen is never shown, which is why the overlay's state is read with isHidden. Its size
    // is set first because the overlay must cover it exactly.
    ekran.resize(400, 300);
    Loader loader(&ekran);
    EXPECT_TRUE(loader.isHidden());
    loader.ayarla({.gorunur = true});
    EXPECT_FALSE(loader.isHidden());
    EXPECT_EQ(loader.geometry(), ekran.rect());
    EXPECT_EQ(loader.bekleyinizYazisi()->text(), "Lütfen bekleyiniz...");
    EXPECT_TRUE(loader.mesajYazisi()->isHidden());
    EXPECT_TRUE(loader.iptalDugmesi()->isHidden());

    bool iptal = false;
    loader.ayarla({.gorunur = true, .mesaj = "3/10", .iptalGoster = true, .iptalEylem = [&] { iptal = true; }});
    EXPECT_EQ(loader.mesajYazisi()->text(), "3/10");
    EXPECT_EQ(static_cast<QPushButton*>(loader.iptalDugmesi())->text(), "İptal Et");
    static_cast<QPushButton*>(loader.iptalDugmesi())->click();
    EXPECT_TRUE(iptal);
    // The given label is tidied before use: the run of spaces becomes one and each word gets a
    // capital.
    loader.ayarla({.gorunur = true, .iptalGoster = true, .iptalYazi = "aktarımı   durdur"});
    EXPECT_EQ(static_cast<QPushButton*>(loader.iptalDugmesi())->text(), "Aktarımı Durdur");

    // The observables are declared before the bound overlay, so they are still alive when it is
    // destroyed.
    Gozlenebilir<bool> mesgul(false);
    Gozlenebilir<QString> mesaj;
    Loader bagli(&ekran);
    bagli.bagla(mesgul, &mesaj);
    EXPECT_TRUE(bagli.isHidden());
    // Both changes reach the overlay inside set, as no event is processed before the checks.
    mesgul.set(true);
    mesaj.set("1/2");
    EXPECT_FALSE(bagli.isHidden());
    EXPECT_EQ(bagli.mesajYazisi()->text(), "1/2");
}

TEST_F(ParcaTest, GizlenebilirIkiSaniyeSonraGeriGelir)
{
    QWidget ekran;
    auto* g = new GizlenebilirWidget(new QLabel("●"), true, 1, &ekran);
    ekran.show();
    g->kaydirildi();
    EXPECT_TRUE(g->isHidden());
    // Waiting runs the event loop, without which a timer could not bring the widget back. 3000 ms
    // is only the upper limit; the wait ends as soon as the widget is unhidden.
    QTRY_VERIFY_WITH_TIMEOUT(!g->isHidden(), 3000);
    EXPECT_TRUE(g->gorunur());
}

// ---- small controls

TEST_F(ParcaTest, KucukKontroller)
{
    Cerceve yalin({}, new QLabel("içerik"));
    EXPECT_FALSE(yalin.baslikVar());
    // The separator is found by its object name and exists only together with a title.
    EXPECT_EQ(yalin.findChildren<QFrame*>("cerceveAyrac").size(), 0);
    Cerceve baslikli("Hesap", new QLabel("içerik"));
    EXPECT_TRUE(baslikli.baslikVar());
    EXPECT_EQ(baslikli.findChildren<QFrame*>("cerceveAyrac").size(), 1);

    DaireselResim bos({}, 55, 21);
    EXPECT_TRUE(bos.bosResimGosteriliyor());
    // The placeholder must also be in the asset package; the flag above alone would not show a
    // missing picture.
    EXPECT_TRUE(VarlikPaketi::var(DaireselResim::bosResimYolu()));

    int tik = 0;
    DekoratifDugme d(new QLabel("Sınav"), [&] { ++tik; }, {KoseBorder::solUst}, 12);
    auto k = d.ekrandakiKoseler();
    EXPECT_TRUE(k.solUst);
    EXPECT_FALSE(k.sagUst || k.solAlt || k.sagAlt);
    // Corners are named for the left-to-right layout and mirrored for the screen, so solUst is
    // drawn at the top right here. The same widget is asked again, so the mirroring follows a
    // later change of direction.
    d.setLayoutDirection(Qt::RightToLeft);
    k = d.ekrandakiKoseler();
    EXPECT_TRUE(k.sagUst);
    EXPECT_FALSE(k.solUst || k.solAlt || k.sagAlt);
    d.tikla();
    EXPECT_EQ(tik, 1);
    EXPECT_EQ(koseBorderMetin(KoseBorder::sagAlt), "KoseBorder.sagAlt");

    // The letter i becomes a plain I, not the dotted İ of Turkish casing.
    EXPECT_EQ(TabbarWidget::buyukHarf("bilgi tablo"), "BILGI TABLO");
    TabbarWidget sekme({"tablo", "grafik"}, {new QLabel("1"), new QLabel("2")}, new QLabel("Rapor"));
    EXPECT_EQ(sekme.sekmeCubugu()->tabText(0), "TABLO");
    EXPECT_EQ(sekme.seciliSekme(), 0);
}

TEST_F(ParcaTest, TiklanabilirAlanYalnizIcindeBirakilanBasistaCalisir)
{
    int tik = 0;
    TiklanabilirAlan alan([&] { ++tik; });
    alan.resize(40, 20);
    EXPECT_EQ(alan.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&alan, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tik, 1);
    // Dragged off before the release: nothing runs.
    QTest::mousePress(&alan, Qt::LeftButton, {}, QPoint(10, 10));
    // x = 60 lies outside the 40 pixel width, so the press is abandoned.
    QTest::mouseRelease(&alan, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(tik, 1);
    // With an empty action there is nothing to count: the check is that the click passes without
    // calling it.
    TiklanabilirAlan bos({});
    bos.resize(40, 20);
    QTest::mouseClick(&bos, Qt::LeftButton, {}, QPoint(10, 10));
}

// ---- keyboard and assistive technology

TEST_F(ParcaTest, ElleCizilenDugmelerKlavyeVeErisimIcinDugmedir)
{
    QWidget pencere;
    auto* sutun = new QVBoxLayout(&pencere);
    int alan = 0, dekor = 0;
    auto* a = new TiklanabilirAlan([&] { ++alan; }, &pencere);
    auto* yazi = new QLabel(QStringLiteral("Öğrenciler"), a);
    (new QVBoxLayout(a))->addWidget(yazi);
    // Its label is only a symbol, so the name expected below has to come from the tooltip.
    auto* d = new DekoratifDugme(new QLabel(QStringLiteral("▦")), [&] { ++dekor; }, {}, 8, {}, {}, &pencere);
    d->setToolTip(QStringLiteral("Sınavlar"));
    sutun->addWidget(a);
    sutun->addWidget(d);
    pencere.show();

    EXPECT_TRUE(a->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(d->focusPolicy() & Qt::TabFocus);
    for (int tus : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(a, Qt::Key(tus));
    // One run for each of the three keys; a key handled on both press and release would give more.
    EXPECT_EQ(alan, 3);
    // A modifier makes it another key.
    QTest::keyClick(a, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(alan, 3);

    // Named by its label or its tooltip (a symbol says nothing), pressed later in the loop.
    QAccessibleInterface* ia = QAccessible::queryAccessibleInterface(a);
    QAccessibleInterface* id = QAccessible::queryAccessibleInterface(d);
    ASSERT_TRUE(ia && id);
    EXPECT_EQ(ia->role(), QAccessible::Button);
    EXPECT_EQ(ia->text(QAccessible::Name), QStringLiteral("Öğrenciler"));
    EXPECT_EQ(id->text(QAccessible::Name), QStringLiteral("Sınavlar"));
    ASSERT_TRUE(id->actionInterface());
    EXPECT_TRUE(id->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press asked for through accessibility is queued: the count is still 0 when doAction
    // returns and becomes 1 once the event loop runs.
    id->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dekor, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dekor > 0; }));
    EXPECT_EQ(dekor, 1);
}

// Enter and Return press the focused push or tool button as Space does, once per key; a control
// that handles its keys itself is pressed once, not twice.
TEST_F(ParcaTest, ReturnPressesTheFocusedButton)
{
    // Takes no widget and comes before the buttons exist, so it must also work for buttons made
    // later.
    Erisim::donusTusuDugmeleriBasar();
    QWidget pencere;
    auto* sutun = new QVBoxLayout(&pencere);
    auto* duz = new QPushButton(QStringLiteral("Rapor"), &pencere);
    auto* ikon = new QToolButton(&pencere);
    auto* kendi = new QToolButton(&pencere);
    int d = 0, i = 0, k = 0;
    QObject::connect(duz, &QPushButton::clicked, [&] { ++d; });
    QObject::connect(ikon, &QToolButton::clicked, [&] { ++i; });
    // This button gets its action and its key handling from Erisim::dugme, so Return could reach
    // it by two ways; k shows that only one of them acts.
    Erisim::dugme(kendi, [&] { ++k; }, QStringLiteral("Kendi"));
    for (QWidget* w : {static_cast<QWidget*>(duz), static_cast<QWidget*>(ikon), static_cast<QWidget*>(kendi)}) {
        w->setFocusPolicy(Qt::StrongFocus);
        sutun->addWidget(w);
    }
    pencere.show();
    pencere.activateWindow();
    // Keyboard focus is given only inside the active window, so the focus steps below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    duz->setFocus();
    QTest::keyClick(duz, Qt::Key_Return);
    // Enter on the number pad carries the keypad modifier, which must not be taken for a real
    // modifier such as Control.
    QTest::keyClick(duz, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(duz, Qt::Key_Space);
    // A modifier makes it another key.
    QTest::keyClick(duz, Qt::Key_Return, Qt::ControlModifier);
    // Return, Enter and Space count, Control+Return does not: 3.
    EXPECT_EQ(d, 3);
    ikon->setFocus();
    QTest::keyClick(ikon, Qt::Key_Return);
    EXPECT_EQ(i, 1);
    kendi->setFocus();
    QTest::keyClick(kendi, Qt::Key_Return);
    EXPECT_EQ(k, 1);
    // A disabled button stays unpressed.
    duz->setFocus();
    // Disabled after taking the focus, because a disabled widget cannot receive it.
    duz->setEnabled(false);
    QTest::keyClick(duz, Qt::Key_Return);
    EXPECT_EQ(d, 3);
}

// The header's actions read in every state, on the light and on the dark theme's primary colour.
TEST(AppBarOzelTest, HeaderActionsReadInEveryStateInBothThemes)
{
    TestAyarOrtami ayar;
    // The palette belongs to the whole application, so it is kept here and put back after the last
    // theme.
    const QPalette once = QApplication::palette();
    struct Tema {
        const char* ad;
        QColor pencere, dugme, birincil;
    } const temalar[] = {
        {"light", QColor(0xF5F4FB), QColor(0xE3E1EC), QColor(0x2A5BD7)},
        {"dark", QColor(0x121212), QColor(0x2A2A2A), QColor(0xB1C5FF)},
    };
    for (const Tema& t : temalar) {
        SCOPED_TRACE(t.ad);
        QPalette p = once;
        p.setColor(QPalette::Window, t.pencere);
        p.setColor(QPalette::Button, t.dugme);
        // The primary colour travels in the Highlight role. The palette is set before the widgets
        // are made, so they are built with it.
        p.setColor(QPalette::Highlight, t.birincil);
        QApplication::setPalette(p);
        QWidget pencere;
        pencere.resize(600, 320);
        auto* sutun = new QVBoxLayout(&pencere);
        // The four header buttons differ in how they are drawn: auto-raised, flat with its own
        // style sheet, plain, and auto-raised with a menu.
        auto* kapat = new QToolButton;
        kapat->setAutoRaise(true);
        kapat->setText(QStringLiteral("✕"));
        auto* kaydet = new QPushButton(QStringLiteral("Kaydet"));
        kaydet->setFlat(true);
        kaydet->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        auto* tamam = new QToolButton;
        tamam->setText(QStringLiteral("Tamam"));
        auto* menu = new QToolButton;
        menu->setAutoRaise(true);
        menu->setText(QStringLiteral("⋮"));
        menu->setPopupMode(QToolButton::InstantPopup);
        menu->setMenu(new QMenu(menu));
        sutun->addWidget(new AppBarOzel(new QLabel(QStringLiteral("Başlık")), {.leading = kapat, .actions = {tamam, kaydet, menu}}));
        // The other white-on-primary controls: a tab bar's header and the round button.
        auto* eylem = new QToolButton;
        eylem->setAutoRaise(true);
        eylem->setText(QStringLiteral("Paylaş"));
        auto* sekmeBasligi = new QLabel(QStringLiteral("Sonuçlar"));
        sutun->addWidget(new TabbarWidget({QStringLiteral("Öğrenciler"), QStringLiteral("Sınavlar")}, {new QWidget, new QWidget},
                                          sekmeBasligi, {eylem}));
        sutun->addWidget(new OvalButon(QStringLiteral("Devam Et"), [] {}));
        sutun->addStretch();
        pencere.show();
        pencere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        // Compared as text and not as a count, so a failure prints the controls that cannot be
        // read.
        EXPECT_EQ(okunmazlar(&pencere).join(QLatin1Char('\n')).toStdString(), "");
        // The tab bar's title reads on its ground too.
        const QImage baslik = pencere.grab(QRect(sekmeBasligi->mapTo(&pencere, QPoint()), sekmeBasligi->size())).toImage().convertToFormat(QImage::Format_RGB32);
        // 1 is the lowest contrast ratio there is. The corner pixel is taken as the ground and the
        // best contrast against it is kept, since the smoothed edges of letters are paler than
        // their strokes.
        double enIyi = 1;
        for (int y = 0; y < baslik.height(); ++y)
            for (int x = 0; x < baslik.width(); ++x)
                enIyi = std::max(enIyi, karsitlik(baslik.pixel(x, y), baslik.pixel(0, 0)));
        EXPECT_GE(enIyi, 3.0);
    }
    QApplication::setPalette(once);
}

// The list screens' menus by keys, as desktop menus go: Right on an entry that leads to a
// sub-menu opens it on its first entry, Left closes it and brings its menu back on that entry.
// The entry the keys are on is the menu's focused child for assistive technology, by its name, and
// the sub-menu is named.
TEST_F(ParcaTest, AltMenuSagOklaAcilirSolOklaKapanirGirislerDuyulur)
{
    liste_ekrani::menuTuslariniKur();
    // Gives the name of the first child reported as focused, or an empty string when there is
    // none, so the comparisons below also fail if no entry has the focus.
    const auto odaktaki = [](QMenu* m) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(m);
        for (int c = 0; i && c < i->childCount(); ++c)
            if (QAccessibleInterface* g = i->child(c); g && g->state().focused)
                return g->text(QAccessible::Name);
        return QString();
    };
    QWidget ekran;
    ekran.resize(600, 400);
    ekran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ekran));
    // The sub-menu deletes itself on closing; the guarded pointer then turns null instead of
    // dangling.
    QPointer<QMenu> alt;
    // Declared after its parent, so it is destroyed first and the parent does not delete it a
    // second time.
    QMenu menu(&ekran);
    menu.addAction(QStringLiteral("Ayarlar"));
    QAction* giris = liste_ekrani::altMenuGirisiYap(menu.addAction(QStringLiteral("Excel işlemleri")));
    // The sub-menu is not attached to the entry but made when the entry is triggered, so Right has
    // to trigger the entry for alt to be set at all.
    QObject::connect(giris, &QAction::triggered, &ekran, [&] {
        alt = new QMenu(&ekran);
        alt->setAttribute(Qt::WA_DeleteOnClose);
        alt->addAction(QStringLiteral("Excel'e aktar"));
        alt->addAction(QStringLiteral("Excel'den al"));
        liste_ekrani::altMenuAc(&ekran, alt);
    });
    menu.popup(ekran.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // Right acts on the active entry, so the entry is made active first; the first entry leads
    // nowhere.
    menu.setActiveAction(giris);
    QTest::keyClick(&menu, Qt::Key_Right);
    ASSERT_TRUE(kosulGerceklesene([&] { return alt && alt->isVisible(); }, 3000));
    // The two menus are not open side by side: the first is hidden while its sub-menu is up.
    EXPECT_FALSE(menu.isVisible());
    ASSERT_TRUE(alt->activeAction());
    EXPECT_EQ(alt->activeAction()->text(), QStringLiteral("Excel'e aktar"));
    EXPECT_EQ(odaktaki(alt), QStringLiteral("Excel'e aktar"));
    // A sub-menu without a title is named after the entry it came from.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(alt)->text(QAccessible::Name), QStringLiteral("Excel işlemleri"));
    QTest::keyClick(alt, Qt::Key_Down);
    EXPECT_EQ(alt->activeAction()->text(), QStringLiteral("Excel'den al"));
    EXPECT_EQ(odaktaki(alt), QStringLiteral("Excel'den al"));

    QTest::keyClick(alt, Qt::Key_Left);
    // Closed may mean hidden or already deleted, so both are accepted.
    EXPECT_TRUE(kosulGerceklesene([&] { return !alt || !alt->isVisible(); }, 3000));
    EXPECT_TRUE(menu.isVisible());
    // The same action is active again, so the user goes on from the entry they left.
    EXPECT_EQ(menu.activeAction(), giris);
    EXPECT_EQ(odaktaki(&menu), giris->text());
    // The menu and its entries are named for assistive technology.
    QAccessibleInterface* m = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->role(), QAccessible::PopupMenu);
    // Required before the children are read by index.
    ASSERT_EQ(m->childCount(), 2);
    EXPECT_EQ(m->child(0)->text(QAccessible::Name), QStringLiteral("Ayarlar"));
    menu.close();
}
