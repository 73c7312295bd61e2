// A Turkish teacher's desktop off the main road, in the real program, by keyboard: the system
// language is Turkish from the first start. Settings choosers left with Escape, the last settings
// row, the data operations, a long imported student list, the floating message button, the
// exam's sheet, a form designed on the grid, outcomes tied to questions, a message template
// previewed for a paper, and comparison reports over two exams: from their folder and picked
// from the list. Every screen on the way is scanned for controls without a name in words and for
// buttons whose text does not stand out from their background in some state.
#include "ana_yol_surucu.h"

#include "arayuz/io/helper/extension.h"

#include "destek/kosul_bekle.h"

#include <QAccessibleTableInterface>
#include <QRegularExpression>
#include <QScrollArea>

#include <array>

using namespace gercek_program;
using namespace ana_yol;

namespace {

// A picture of the window and of the dialog over it, for a person to look at (when asked).
void resim(Program& p, const QString& ad)
{
    // Pictures are taken when the variable names a folder; unset or empty, the function returns
    // before the wait, so an ordinary run loses no time here. The result of save is not looked at:
    // a folder that does not exist gives no picture and no failure.
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_GORUNTUSU");
    if (klasor.isEmpty())
        return;
    // The picture is for the eye only and nothing checks it: a moment for the animations.
    QTest::qWait(100);
    // A dialog is a window of its own and is not part of the main window's grab, so it goes into a
    // second file with _dialog in its name.
    p.w()->window()->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
    if (QDialog* d = acikDialog())
        d->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral("_dialog.png"));
}

// The control assistive technology finds under the window by its name (from the start).
QAccessibleInterface* erisimde(QWidget* kok, const QString& ad)
{
    // A depth-first walk of the accessibility tree that returns the first match, parents before
    // their children. It is a std::function because the lambda calls itself. The root counts as
    // depth 0 and nodes down to depth 40 are looked at, so a very deep or circular tree still ends
    // the search with null.
    std::function<QAccessibleInterface*(QAccessibleInterface*, int)> ara = [&](QAccessibleInterface* i, int d) -> QAccessibleInterface* {
        if (!i || d > 40)
            return nullptr;
        // An invisible node cannot be the answer itself, but the walk still goes into its
        // children. The name is compared from its start, so text that follows the wanted words
        // does not spoil the match.
        if (!i->state().invisible && i->text(QAccessible::Name).startsWith(ad))
            return i;
        for (int c = 0; c < i->childCount(); ++c)
            if (QAccessibleInterface* b = ara(i->child(c), d + 1))
                return b;
        return nullptr;
    };
    return ara(QAccessible::queryAccessibleInterface(kok), 0);
}

// The share of the widget's area, as the window draws it, that stands apart from its ground.
double cizilen(QWidget* w)
{
    // The window is grabbed, cut to the widget's rectangle, rather than the widget alone: the
    // ground behind it and whatever lies over it are then in the picture as the user sees them.
    // The conversion gives the pixels one known layout for the mask below.
    const QImage r = w->window()->grab(QRect(w->mapTo(w->window(), QPoint()), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> sayim;
    // Every second pixel in both directions is enough for a share and costs a quarter of the work.
    // The mask drops the low four bits of each channel, so near shades count as one colour: 0xF1
    // and 0xFE both become 0xF0, and a faint gradient is not taken for something drawn.
    for (int y = 0; y < r.height(); y += 2)
        for (int x = 0; x < r.width(); x += 2)
            ++sayim[r.pixel(x, y) & 0xF0F0F0];
    int enCok = 0, hepsi = 0;
    for (const auto& [renk, n] : sayim) {
        enCok = std::max(enCok, n);
        hepsi += n;
    }
    // The commonest colour is taken as the ground and the rest as drawn. With 1000 samples, 950 of
    // them of one colour, the result is 0.05; a widget in a single colour gives 0. A widget
    // without area has no samples and gives 0 too, without a division by zero.
    return hepsi ? 1.0 - double(enCok) / hepsi : 0;
}

} // namespace

// After the first-run tour, skipped or followed to its end: the assistant panel draws its topics,
// its note over it.
void asistanPaneliCizilir(bool turuBitir)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("AnaYolTurkceAdim")));
    // The program is made on the heap and not deleted here, so it is still alive after this
    // function returns, also when a failed ASSERT leaves it early.
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    // The checks run inside the callback, which is handed the widget that holds the panel. A
    // failed ASSERT in it leaves the lambda alone, not this function.
    hesapAc(p, qEnvironmentVariable("ANA_YOL_EPOSTA"), [&p, turuBitir](QWidget* perde) {
        resim(p, turuBitir ? QStringLiteral("00_asistan_tur_bitti") : QStringLiteral("00_asistan"));
        QWidget* panel = nullptr;
        // The loop does not stop at the first hit, so the last visible direct child is kept. Qt
        // keeps children in stacking order, which makes it the topmost one.
        for (QWidget* c : perde->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                panel = c;
        ASSERT_TRUE(panel);
        // More than two percent of the samples must differ from the commonest colour. A panel
        // painted as one flat area measures 0 and fails; a few lines of text are enough to pass.
        EXPECT_GT(cizilen(panel), 0.02) << "the assistant panel is drawn empty";
        EXPECT_TRUE(bekle([] { return gorunuyor(metin("asistanAramaVeMesajAciklama")); }, 30000));
    }, turuBitir);
}

// The DISABLED_ prefix keeps an ordinary run from starting this step by itself; the driver at the
// end asks for it by the rest of its name. It has to run before Yol in the same home, since Yol
// opens no account and expects the main screen at once.
TEST(AnaYolTurkceAdim, DISABLED_Hazirlik)
{
    asistanPaneliCizilir(false);
}

// The same checks with the tour followed to its end. The driver gives this step a home of its own,
// so what it leaves behind does not reach the Yol step.
TEST(AnaYolTurkceAdim, DISABLED_TurBitince)
{
    asistanPaneliCizilir(true);
}

// One long road on which each stage lives on what the earlier ones saved: the school is needed by
// the import, the students by the papers, the first exam by its clone, both exams by the folder
// and the reports. Stages cannot be reordered or dropped alone. Each one ends by going back to the
// screen it began from, because the pointers to the main screen and the exam list are used again
// much later.
TEST(AnaYolTurkceAdim, DISABLED_Yol)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("AnaYolTurkceAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, Yol::klavye);
    // Switched on before the first screen is awaited, so that the whole road runs under the same
    // scan setting. What it collects is judged once, at the end, through okunmayanlar.
    s.tarama.renkler = true;
    QWidget* ana = s.bekleEkran(QStringLiteral("AnaEkran"), 20000);
    ASSERT_TRUE(ana);
    // The first-run tour, or a question before it, comes in.
    bekle([&] { return adli(p.w(), QStringLiteral("atla")) != nullptr || acikDialog() != nullptr; }, 20000);
    s.turuAtla();
    // No dialog may be left over here. Later steps take acikDialog() being non-null as the sign
    // that their own dialog has come up, and a leftover one would satisfy them too early and
    // receive their keys.
    ASSERT_EQ(acikDialog(), nullptr);
    EXPECT_TRUE(gorunuyor(metin("nasilKullanilir"))) << "the main screen is not in Turkish: " << qPrintable(yazilar(ana));
    resim(p, QStringLiteral("01_ana"));

    // Settings, from the side menu: each chooser opened and left with Escape, the next opened at
    // once, nothing changed that was not chosen.
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    QWidget* satir = nullptr;
    ASSERT_TRUE(bekle([&] { return (satir = adli(ana, QStringLiteral("ayarlar"))) != nullptr; }));
    s.bas(satir);
    QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
    ASSERT_TRUE(ayarlar) << qPrintable(dokum(p.w()));
    // All the texts of the screen before any chooser is opened. They are compared as a whole after
    // the loop, so a value changed by any one of the choosers shows up without knowing what the
    // values are.
    const QString onceki = yazilar(ayarlar);
    for (const char* baslik : {"gorunum", "metinOlcekleme", "metinYonu", "asistan", "sayiSistemi"}) {
        // The row is recognised by its class and by the start of its name, so whatever comes after
        // the title in the name, such as a value, does not matter. The title is read from the
        // language file, which keeps the search valid in another system language.
        QWidget* r = bul<QWidget>(ayarlar, [&](QWidget* w) { return w->inherits("AyarSatiri") && adi(w).startsWith(metin(baslik)); });
        ASSERT_TRUE(r) << baslik << "\n" << qPrintable(dokum(ayarlar));
        s.bas(r, Qt::Key_Space);
        QDialog* d = nullptr;
        ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 30000)) << baslik;
        s.tarama.tara(QStringLiteral("chooser ") + metin(baslik), d);
        // The dialog may be deleted as it closes, and the plain pointer would then dangle while
        // the wait below still asks about it. QPointer turns null in that case; a dialog that is
        // merely hidden is accepted as closed too.
        QPointer<QDialog> secici(d);
        QTest::keyClick(odak(p), Qt::Key_Escape);
        EXPECT_TRUE(bekle([&] { return !secici || !secici->isVisible(); }, 30000)) << baslik;
        // The focus has to come back to the row that opened the chooser. Without that a keyboard
        // user would lose their place in the list after each Escape.
        EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == r; }, 30000))
            << baslik << ": the focus is on " << (QApplication::focusWidget() ? qPrintable(adi(QApplication::focusWidget())) : "nothing");
    }
    EXPECT_EQ(yazilar(ayarlar), onceki) << "a setting changed that was not chosen";
    // The last row, by Tab, shows whole in the scrolled list.
    QWidget* son = adli(ayarlar, QStringLiteral("dataIslemleri"));
    ASSERT_TRUE(s.odakla(son));
    auto* kaydirma = bul<QScrollArea>(ayarlar, [](QScrollArea*) { return true; });
    ASSERT_TRUE(kaydirma);
    // The row's rectangle is mapped into the viewport's coordinates and must lie inside it
    // entirely; a row cut off at the lower edge does not count as visible.
    const auto sonGorunur = [&] {
        return kaydirma->viewport()->rect().contains(QRect(son->mapTo(kaydirma->viewport(), QPoint()), son->size()));
    };
    // The wait gives the scrolling time and its result is dropped on purpose: the check after it
    // asks the same question again and records the failure.
    bekle(sonGorunur, 5000);
    EXPECT_TRUE(sonGorunur());
    resim(p, QStringLiteral("02_ayarlar_son"));
    s.tarama.tara(QStringLiteral("AyarlarEkran"));

    // The data operations screen.
    s.bas(son);
    QWidget* veri = s.bekleEkran(QStringLiteral("DataIslemleriEkran"));
    ASSERT_TRUE(veri) << qPrintable(dokum(p.w()));
    resim(p, QStringLiteral("03_veri"));
    s.geri(QStringLiteral("DataIslemleriEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AyarlarEkran")));
    s.geri(QStringLiteral("AyarlarEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));

    // Students: a school, then 200 students imported into it.
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    QWidget* ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(ogrenciler, QStringLiteral("ekle")));
    QWidget* edit = s.bekleEkran(QStringLiteral("OgrenciEditEkran"));
    ASSERT_TRUE(edit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(edit, QStringLiteral("okulEkle")));
    QWidget* okul = s.bekleEkran(QStringLiteral("OkulEditEkran"));
    ASSERT_TRUE(okul) << qPrintable(dokum(p.w()));
    s.yaz(satirAlani(okul, QStringLiteral("ad")), QString::fromUtf8("Çağlayan Lisesi"));
    s.bas(adli(okul, QStringLiteral("kaydet")));
    ASSERT_TRUE(bekle([&] { return bosMu(okul, QStringLiteral("ad")); })) << qPrintable(dokum(p.w()));
    s.geri(QStringLiteral("OkulEditEkran"));
    // findText compares the whole text exactly, so an index of 0 or more means that each letter
    // came back as typed. The combo box is looked up anew in each round, and one that is not there
    // yet counts as not ready instead of failing.
    EXPECT_TRUE(bekle([&] {
        auto* k = qobject_cast<QComboBox*>(adli(edit, QStringLiteral("okul")));
        return k && k->findText(QString::fromUtf8("Çağlayan Lisesi")) >= 0;
    }, 3000)) << "the school's Turkish letters are not kept";
    // The editor is left without a student being saved. That matters for the import: the list then
    // holds the sheet's rows and nothing else, and the count can be checked for exactly 200.
    s.geri(QStringLiteral("OgrenciEditEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("OgrenciListeEkran")));
    const QString sayfa = QDir::home().filePath(QStringLiteral("Documents/ogrenciler.xlsx"));
    {
        QList<std::tuple<QString, QString, QString>> liste;
        // The numbers run from 1001 to 1200 and the names end in three padded digits: i = 1 gives
        // 1001 and a name ending in 001. The papers typed further down use exactly this first
        // pair, so the two places have to change together.
        for (int i = 1; i <= 200; ++i)
            liste << std::tuple{QStringLiteral("9-A"), QString::number(1000 + i), QString::fromUtf8("Öğrenci Işık %1").arg(i, 3, 10, QLatin1Char('0'))};
        // The file lives in a block of its own so that it is flushed and closed by its destructor
        // before the program is told to read it.
        QFile f(sayfa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ogrenciSayfasi(liste));
    }
    // The menu label is a template: the placeholder _item in the language file's text is replaced
    // by the word Excel before the entry is looked for.
    s.menuIle(adli(ogrenciler, QStringLiteral("menu")),
              {metin("itemIslemleri").replace(QLatin1String("_item"), QStringLiteral("Excel")), metin("exceldenAl")});
    s.dialogda(metin("tamam"), metin("uygulamaExcelSablonunuSecin"));
    QFileDialog* secici = nullptr;
    ASSERT_TRUE(bekle([&] { return (secici = dosyaDialogu()) != nullptr; })) << qPrintable(dokum(p.w()));
    // fileNameEdit is the object name that Qt's own file dialog gives its name field. A native
    // dialog of the desktop has no such child, and the step would stop at the assertion below.
    auto* dosyaAdi = secici->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(dosyaAdi);
    s.yaz(dosyaAdi, sayfa);
    QTest::keyClick(dosyaAdi, Qt::Key_Return);
    auto* satirlar = bul<QListView>(ogrenciler, [](QListView*) { return true; });
    ASSERT_TRUE(satirlar);
    ASSERT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 200; }, 30000))
        << satirlar->model()->rowCount() << qPrintable(dokum(p.w()));
    // The model can hold all its rows before the list has been laid out. The keys and visualRect
    // below depend on the height of the viewport, so they have to wait until there is one.
    bekle([&] { return satirlar->isVisible() && satirlar->viewport()->height() > 0; }, 10000);
    kuyrukBosalana();
    // End reaches the last row; no floating button covers it; Home, Page Down and Page Up move.
    ASSERT_TRUE(s.odakla(satirlar));
    QTest::keyClick(satirlar, Qt::Key_End);
    // Both things must be true at once: the current row is the last one, 199 counted from zero,
    // and the list has finished scrolling it into full view. Reading the rectangle earlier would
    // compare the buttons with a row still on its way.
    kosulGerceklesene([&] {
        return satirlar->currentIndex().row() == 199 &&
               satirlar->viewport()->rect().contains(satirlar->visualRect(satirlar->model()->index(199, 0)));
    }, 10000);
    EXPECT_EQ(satirlar->currentIndex().row(), 199);
    const QRect sonSatir = satirlar->visualRect(satirlar->model()->index(199, 0));
    EXPECT_TRUE(satirlar->viewport()->rect().contains(sonSatir)) << sonSatir.y() << " in " << satirlar->viewport()->height();
    // The rectangle is in the coordinates of the window, the same ones the buttons are mapped into
    // below, so that the two can be intersected.
    const QRect sonGlobal(satirlar->viewport()->mapTo(p.w()->window(), sonSatir.topLeft()), sonSatir.size());
    // The list itself and its containers are left out, since they overlap the row by nature. What
    // remains is narrowed by object name to the add button and the floating buttons, in the same
    // window as the list.
    for (QWidget* w : tumu())
        if (w->isVisible() && w->window() == p.w()->window() && w != satirlar && !w->isAncestorOf(satirlar) &&
            (w->objectName() == QLatin1String("ekle") || w->objectName().startsWith(QLatin1String("yuzenDugme")))) {
            EXPECT_FALSE(QRect(w->mapTo(w->window(), QPoint()), w->size()).intersects(sonGlobal))
                << qPrintable(w->objectName()) << " covers the last row";
        }
    resim(p, QStringLiteral("04_ogrenciler_son"));
    QTest::keyClick(satirlar, Qt::Key_Home);
    EXPECT_EQ(satirlar->currentIndex().row(), 0);
    QTest::keyClick(satirlar, Qt::Key_PageDown);
    // From row 0 a step past row 3 shows that Page Down moves by a screenful and not by single
    // rows. The page's length depends on the window's height, so the row reached is remembered and
    // Page Up has to end above it, with no fixed number expected.
    const int sayfaSonu = satirlar->currentIndex().row();
    EXPECT_GT(sayfaSonu, 3);
    QTest::keyClick(satirlar, Qt::Key_PageUp);
    EXPECT_LT(satirlar->currentIndex().row(), sayfaSonu);
    // The floating message button, when it shows, is on the bus by its name.
    if (adli(p.w(), QStringLiteral("yuzenDugmeMesaj"))) {
        // The button is looked for in the accessibility tree, not among the widgets: being drawn
        // on the screen does not prove that assistive technology can find it.
        EXPECT_TRUE(erisimde(p.w()->window(), metin("mesajYazin"))) << "no " << qPrintable(metin("mesajYazin")) << " on the bus";
    }
    s.tarama.tara(QStringLiteral("OgrenciListeEkran"));
    // The second scan starts from the window instead of the screen's own widget, so that controls
    // lying outside the screen, such as floating buttons, are looked at too.
    s.tarama.tara(QStringLiteral("OgrenciListeEkran (window)"), p.w()->window());
    s.geri(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));

    // An exam; its row's sheet read entry by entry as the focus moves.
    s.bas(adli(ana, QStringLiteral("SinavListeEkran")), Qt::Key_Space);
    QWidget* sinavlar = s.bekleEkran(QStringLiteral("SinavListeEkran"));
    ASSERT_TRUE(sinavlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(sinavlar, QStringLiteral("ekle")));
    QWidget* sinavEdit = s.bekleEkran(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(sinavEdit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    const QString sinavAdi = QString::fromUtf8("Deneme Şubat");
    s.yaz(satirAlani(sinavEdit, QStringLiteral("ad")), sinavAdi);
    s.bas(adli(sinavEdit, QStringLiteral("form")));
    QWidget* formlar = s.bekleEkran(QStringLiteral("OptikFormListeEkran"));
    ASSERT_TRUE(formlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    QWidget* klasor = nullptr;
    // The folder row may come after the screen itself, so the search is repeated until it
    // succeeds. The lambda stores what it finds in klasor, which is therefore set once the
    // assertion has passed.
    ASSERT_TRUE(bekle([&] {
        klasor = bul<QWidget>(formlar, [](QWidget* w) {
            return w->objectName() == QLatin1String("klasorSatiri") && w->accessibleName() == metin("standart");
        });
        return klasor != nullptr;
    })) << qPrintable(yazilar(formlar));
    s.bas(adli(klasor, QStringLiteral("ac")));
    ASSERT_TRUE(bekle([&] { return adli(formlar, QStringLiteral("formSatiri")) != nullptr; }));
    // The built-in form with the fewest questions.
    QWidget* form = nullptr;
    // The start value lies above any real count, so the first row with a readable count is taken.
    // The strict comparison below keeps the earlier of two rows with equal counts.
    int enAz = 1 << 30;
    for (QWidget* w : formlar->findChildren<QWidget*>(QStringLiteral("formSatiri")))
        if (w->isVisible()) {
            // The count is the first word after the first colon: from a description such as "x: 20
            // y" the steps give "20 y", then "20", then 20. Without a colon or a number the result
            // is 0, and the test for soru > 0 passes over that row.
            const int soru = w->accessibleDescription().section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
            if (soru > 0 && soru < enAz) {
                enAz = soru;
                form = w;
            }
        }
    ASSERT_TRUE(form) << qPrintable(dokum(formlar));
    s.bas(form);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("OptikFormListeEkran")) == nullptr; })) << qPrintable(dokum(p.w()));
    if (auto* sinavOkulu = qobject_cast<QComboBox*>(adli(sinavEdit, QStringLiteral("okul"))))
        s.sec(sinavOkulu, QString::fromUtf8("Çağlayan Lisesi"));
    QLineEdit* soruAlani = nullptr;
    // The field is looked up again and again after the form has been chosen, instead of once,
    // because it need not be there as soon as the form list has closed.
    ASSERT_TRUE(bekle([&] { return (soruAlani = satirAlani(sinavEdit, QStringLiteral("soru"))) != nullptr; }, 30000))
        << qPrintable(dokum(sinavEdit));
    // The five here fixes the length of the marks used later: the key and both papers are given as
    // lists of five.
    s.yaz(soruAlani, QStringLiteral("5"));
    resim(p, QStringLiteral("06_sinav_edit"));
    s.bas(adli(sinavEdit, QStringLiteral("kaydet")));
    ASSERT_TRUE(bekle([&] { return bosMu(sinavEdit, QStringLiteral("ad")); })) << qPrintable(yazilar(p.w()));
    s.geri(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    auto* sinavSatirlari = bul<QListView>(sinavlar, [](QListView* v) { return v->accessibleName() == metin("sinavlar", "/dil/en.json"); });
    s.satiraBas(sinavSatirlari, 0);
    QWidget* ilkGiris = nullptr;
    // An open dialog is not enough: the wait lasts until its first entry can be found, so that the
    // scan and the picture do not catch an empty sheet.
    ASSERT_TRUE(bekle([&] {
        QDialog* d = acikDialog();
        return d && (ilkGiris = bul<QWidget>(d, [](QWidget* w) { return w->objectName() == QLatin1String("menuSatiri"); }));
    }, 5000));
    QDialog* sayfaDialog = acikDialog();
    s.tarama.tara(QStringLiteral("the exam's sheet"), sayfaDialog);
    resim(p, QStringLiteral("05_sinav_sayfasi"));
    QStringList duyulan;
    // Tab is pressed a fixed 24 times and the name under the focus noted before each press. The
    // focus chain goes round, so a short sheet is passed more than once and contains() drops the
    // repeats. A sheet with more than 24 stops would need a larger number, or its last entries
    // would go unheard.
    for (int i = 0; i < 24; ++i) {
        QWidget* f = odak(p);
        if (f && f->objectName() == QLatin1String("menuSatiri") && !duyulan.contains(adi(f)))
            duyulan << adi(f);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    for (const char* giris : {"cevaplar", "kagitlar", "kazanimlar"})
        EXPECT_TRUE(duyulan.contains(metin(giris, "/dil/en.json"))) << giris << " not heard in: " << qPrintable(duyulan.join(QStringLiteral(" | ")));
    EXPECT_TRUE(duyulan.contains(metin("raporlar"))) << qPrintable(duyulan.join(QStringLiteral(" | ")));
    // The exam's name stands on the sheet as its title; it must not turn up as an entry that can
    // be chosen.
    EXPECT_FALSE(duyulan.contains(sinavAdi)) << qPrintable(duyulan.join(QStringLiteral(" | ")));
    QTest::keyClick(odak(p), Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 30000));
    // The Escape that closed the sheet closed nothing else.
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran"), 3000)) << qPrintable(s.ekranlar());

    // Outcomes, from the exam's sheet: two added from the picker, tied to the first two questions;
    // each question row then reads its outcome.
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("kazanimlar", "/dil/en.json"));
    QWidget* sinavKazanim = s.bekleEkran(QStringLiteral("SinavKazanimEkran"));
    ASSERT_TRUE(sinavKazanim) << qPrintable(s.ekranlar());
    s.turuAtla();
    auto* sorular = bul<QListView>(sinavKazanim, [](QListView*) { return true; });
    ASSERT_TRUE(sorular);
    const QString kazanimAdlari[] = {QString::fromUtf8("Üslü İfadeler"), QString::fromUtf8("Kareköklü Sayılar")};
    // The first round finds the picker empty, makes both outcomes and picks one; the second finds
    // them there and only picks. That is why the count is checked for 2 in the first round, before
    // anything is chosen.
    for (int soru = 0; soru < 2; ++soru) {
        s.satiraBas(sorular, soru);
        QWidget* secici = s.bekleEkran(QStringLiteral("KazanimSecEkran"));
        ASSERT_TRUE(secici) << qPrintable(s.ekranlar());
        s.turuAtla();
        auto* secenekler = bul<QListView>(secici, [](QListView*) { return true; });
        ASSERT_TRUE(secenekler);
        if (soru == 0) {
            s.bas(adli(secici, QStringLiteral("ekle")));
            QWidget* kazanimEdit = s.bekleEkran(QStringLiteral("KazanimEditEkran"));
            ASSERT_TRUE(kazanimEdit) << qPrintable(s.ekranlar());
            s.turuAtla();
            // After saving, the outcome editor stays open with an empty name, so the second
            // outcome is typed into the same screen. The empty field is also the sign that the
            // first one has been stored and the next may begin.
            for (const QString& ad : kazanimAdlari) {
                s.yaz(satirAlani(kazanimEdit, QStringLiteral("ad")), ad);
                s.bas(adli(kazanimEdit, QStringLiteral("kaydet")));
                ASSERT_TRUE(bekle([&] { return bosMu(kazanimEdit, QStringLiteral("ad")); })) << qPrintable(yazilar(p.w()));
            }
            s.geri(QStringLiteral("KazanimEditEkran"));
            ASSERT_TRUE(bekle([&] { return secenekler->model()->rowCount() == 2; }, 30000)) << secenekler->model()->rowCount();
        }
        // The order of the picker's rows is not assumed: the row is found by its text, in the
        // accessible text or the displayed one, whichever holds the name. Without a match satir
        // stays -1 and the assertion stops the road before a wrong row is pressed.
        int satir = -1;
        for (int i = 0; i < secenekler->model()->rowCount(); ++i)
            if (secenekler->model()->index(i, 0).data(Qt::AccessibleTextRole).toString().contains(kazanimAdlari[soru]) ||
                secenekler->model()->index(i, 0).data().toString().contains(kazanimAdlari[soru]))
                satir = i;
        ASSERT_GE(satir, 0) << qPrintable(kazanimAdlari[soru]);
        s.tarama.tara(QStringLiteral("KazanimSecEkran"));
        s.satiraBas(secenekler, satir);
        ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KazanimSecEkran")) == nullptr; }, 30000)) << qPrintable(s.ekranlar());
    }
    // What assistive technology reads of a question row.
    QAccessibleInterface* soruErisim = QAccessible::queryAccessibleInterface(sorular);
    ASSERT_TRUE(soruErisim);
    // A list may present itself as a table or as a plain run of children, so both ways are tried.
    // A row that does not exist reads as an empty string, which lets the waits below simply go on
    // asking.
    const auto okunan = [&](int satir) {
        QAccessibleInterface* h = soruErisim->tableInterface() ? soruErisim->tableInterface()->cellAt(satir, 0) : soruErisim->child(satir);
        return h ? h->text(QAccessible::Name) : QString();
    };
    for (int soru = 0; soru < 2; ++soru)
        EXPECT_TRUE(bekle([&] { return okunan(soru).contains(kazanimAdlari[soru]); }, 30000))
            << soru << ": " << qPrintable(okunan(soru));
    // The third question was tied to nothing. The check catches a list that would show the
    // outcomes at every question and so pass the two checks above.
    EXPECT_FALSE(okunan(2).contains(kazanimAdlari[0]) || okunan(2).contains(kazanimAdlari[1])) << qPrintable(okunan(2));
    resim(p, QStringLiteral("09_kazanimlar"));
    s.tarama.tara(QStringLiteral("SinavKazanimEkran"));
    s.geri(QStringLiteral("SinavKazanimEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran"), 5000)) << qPrintable(s.ekranlar());

    // A message template previewed for the exam's one paper: the key, a paper typed by hand for
    // the first student, then the results sent as a message with a template picked from the list.
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("cevaplar", "/dil/en.json"));
    QWidget* anahtar = s.bekleEkran(QStringLiteral("CevapEkran"));
    ASSERT_TRUE(anahtar) << qPrintable(s.ekranlar());
    s.turuAtla();
    // The key the papers are measured against. The first paper, {0, 1, 2, 0, -1}, agrees in three
    // places, differs in the fourth (0 against 3) and leaves the fifth blank; the second exam's
    // paper repeats the key and has all five right.
    s.isaretle(anahtar, {0, 1, 2, 3, 0});
    s.geri(QStringLiteral("CevapEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    // A paper typed by hand for the first student, from the row's sheet, back to the list.
    const QString ogrenciAdi = QString::fromUtf8("Öğrenci Işık 001");
    const auto kagitYaz = [&](int satir, const std::vector<int>& isaretler) {
        // The lambda starts and ends on the exam list, which lets it be called for any row. An
        // ASSERT that fails in here ends the lambda and not the test, so each call is followed by
        // a look at HasFatalFailure.
        s.satiraBas(sinavSatirlari, satir);
        s.sayfadaSec(metin("kagitlar", "/dil/en.json"), Qt::Key_Space);
        QWidget* kagitlar = s.bekleEkran(QStringLiteral("KagitListeEkran"));
        ASSERT_TRUE(kagitlar) << qPrintable(s.ekranlar());
        s.turuAtla();
        s.bas(adli(kagitlar, QStringLiteral("ekle")));
        s.sayfadaSec(metin("eldenOku", "/dil/en.json"));
        QWidget* kagit = s.bekleEkran(QStringLiteral("KagitEditEkran"));
        ASSERT_TRUE(kagit) << qPrintable(s.ekranlar());
        s.turuAtla();
        s.yaz(satirAlani(kagit, QStringLiteral("numara")), QStringLiteral("1001"));
        s.yaz(satirAlani(kagit, QStringLiteral("adSoyad")), ogrenciAdi);
        s.isaretle(kagit, isaretler);
        s.bas(adli(kagit, QStringLiteral("kaydet")));
        // Saving may close the editor or leave it open and empty for the next paper. Both count as
        // saved, and the editor is closed below if it is still there, so that the way back starts
        // from the paper list in either case.
        ASSERT_TRUE(bekle([&] { return ekran(QStringLiteral("KagitEditEkran")) == nullptr || bosMu(kagit, QStringLiteral("numara")); }))
            << qPrintable(yazilar(p.w()));
        if (ekran(QStringLiteral("KagitEditEkran")))
            s.geri(QStringLiteral("KagitEditEkran"));
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("KagitListeEkran")));
        s.geri(QStringLiteral("KagitListeEkran"));
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    };
    kagitYaz(0, {0, 1, 2, 0, -1});
    if (::testing::Test::HasFatalFailure())
        return;
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("sonuclariVelilereGonder", "/dil/en.json"));
    s.sayfadaSec(metin("mesajOlarakGonder", "/dil/en.json"));
    QWidget* sablonlar = s.bekleEkran(QStringLiteral("MesajSablonListeEkran"));
    ASSERT_TRUE(sablonlar) << qPrintable(s.ekranlar());
    s.turuAtla();
    auto* sablonSatirlari = bul<QListView>(sablonlar, [](QListView*) { return true; });
    ASSERT_TRUE(sablonSatirlari);
    s.satiraBas(sablonSatirlari, 0);
    QWidget* mesajlar = s.bekleEkran(QStringLiteral("MesajGonderEkran"));
    ASSERT_TRUE(mesajlar) << qPrintable(s.ekranlar());
    s.turuAtla();
    EXPECT_TRUE(bekle([&] { return tablodaVar(mesajlar, ogrenciAdi); }, 10000)) << qPrintable(yazilar(mesajlar));
    resim(p, QStringLiteral("10_mesaj"));
    s.tarama.tara(QStringLiteral("MesajGonderEkran"));
    // One step back leads straight to the exam list: the template list that was passed on the way
    // in does not come up again.
    s.geri(QStringLiteral("MesajGonderEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran"), 5000)) << qPrintable(s.ekranlar());

    // A second exam: the first cloned with its key, and a paper of the same student typed for it.
    const auto sinavSatiri = [&](const QString& ad) {
        // The first row whose text contains the name is returned, or -1. Neither exam's name
        // contains the other, so a match is unambiguous. Rows are looked up each time they are
        // needed, since cloning and moving exams into a folder change their positions.
        QAbstractItemModel* m = sinavSatirlari->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 0).data(Qt::AccessibleTextRole).toString().contains(ad) || m->index(i, 0).data().toString().contains(ad))
                return i;
        return -1;
    };
    s.satiraBas(sinavSatirlari, sinavSatiri(sinavAdi));
    s.sayfadaSec(metin("klonla"));
    QWidget* klon = s.bekleEkran(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(klon) << qPrintable(s.ekranlar());
    const QString ikinciAdi = QString::fromUtf8("Deneme Mart Çağrı");
    s.yaz(satirAlani(klon, QStringLiteral("ad")), ikinciAdi);
    // Saving a clone goes another way than saving a new exam: a dialog has to be confirmed first,
    // and then the editor closes instead of staying open with an empty name.
    s.bas(adli(klon, QStringLiteral("kaydet")));
    s.dialogda(metin("tamam"));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("SinavEditEkran")) == nullptr; }, 30000)) << qPrintable(yazilar(p.w()));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    ASSERT_TRUE(bekle([&] { return sinavSatiri(ikinciAdi) >= 0; }, 30000));
    kagitYaz(sinavSatiri(ikinciAdi), {0, 1, 2, 3, 0});
    if (::testing::Test::HasFatalFailure())
        return;

    // The multi-exam report menu over both exams: the simple exam report, one row per class and
    // exam, back to the screen under the menu.
    const auto basitRapor = [&](const QString& resimAdi) {
        // The caller has already asked for the report menu; the lambda takes over from there and
        // leaves the menu again at its end. Which screen then lies underneath differs between the
        // two calls, so the caller waits for it.
        QWidget* menu = s.bekleEkran(QStringLiteral("SinavlarRaporEkran"));
        ASSERT_TRUE(menu) << qPrintable(s.ekranlar());
        s.turuAtla();
        QWidget* basit = nullptr;
        // The entry can be there before it can be used, so the wait asks for both. Pressing it
        // while it is still disabled would do nothing, and the report would be missed only much
        // later.
        ASSERT_TRUE(bekle([&] { return (basit = adli(menu, QStringLiteral("giris_3"))) && basit->isEnabled(); }, 15000))
            << qPrintable(dokum(menu));
        s.tarama.tara(QStringLiteral("SinavlarRaporEkran"));
        s.bas(basit);
        QWidget* rapor = s.bekleEkran(QStringLiteral("RaporEkran"), 30000);
        ASSERT_TRUE(rapor) << qPrintable(s.ekranlar());
        s.turuAtla();
        for (const QString& ad : {sinavAdi, ikinciAdi})
            EXPECT_TRUE(bekle([&] { return tablodaVar(rapor, ad); }, 15000)) << qPrintable(ad) << "\n" << qPrintable(yazilar(rapor));
        resim(p, resimAdi);
        s.tarama.tara(QStringLiteral("RaporEkran"));
        s.geri(QStringLiteral("RaporEkran"));
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavlarRaporEkran")));
        s.geri(QStringLiteral("SinavlarRaporEkran"));
    };

    // Both exams moved into a folder made on the way; the folder row's menu (the menu key) gives
    // the comparison reports over its exams.
    const QString klasorAdi = QString::fromUtf8("9. Sınıf Denemeleri");
    for (const QString& ad : {sinavAdi, ikinciAdi}) {
        // The second round comes right after the first exam has gone into the folder, while the
        // list may still be filling again; the row is awaited before its position is used.
        ASSERT_TRUE(bekle([&] { return sinavSatiri(ad) >= 0; }, 30000)) << qPrintable(ad);
        s.satiraBas(sinavSatirlari, sinavSatiri(ad));
        s.sayfadaSec(metin("klasoreAktar"));
        QWidget* klasorler = s.bekleEkran(QStringLiteral("SinavGrupListeEkran"));
        ASSERT_TRUE(klasorler) << qPrintable(s.ekranlar());
        s.turuAtla();
        auto* klasorSatirlari = bul<QListView>(klasorler, [](QListView*) { return true; });
        ASSERT_TRUE(klasorSatirlari) << qPrintable(dokum(klasorler));
        // The folder is made in the first round alone. The second finds it there, and the count of
        // 1 checked below holds in both rounds: one more would mean that the folder had been made
        // twice.
        if (ad == sinavAdi) {
            s.bas(adli(klasorler, QStringLiteral("ekle")));
            QWidget* klasorEdit = s.bekleEkran(QStringLiteral("SinavGrupEditEkran"));
            ASSERT_TRUE(klasorEdit) << qPrintable(s.ekranlar());
            s.turuAtla();
            s.yaz(satirAlani(klasorEdit, QStringLiteral("ad")), klasorAdi);
            s.bas(adli(klasorEdit, QStringLiteral("kaydet")));
            ASSERT_TRUE(bekle([&] { return !ekran(QStringLiteral("SinavGrupEditEkran")) || bosMu(klasorEdit, QStringLiteral("ad")); }))
                << qPrintable(yazilar(p.w()));
            if (ekran(QStringLiteral("SinavGrupEditEkran")))
                s.geri(QStringLiteral("SinavGrupEditEkran"));
            ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavGrupListeEkran")));
        }
        ASSERT_TRUE(bekle([&] { return klasorSatirlari->model()->rowCount() == 1; }, 30000)) << klasorSatirlari->model()->rowCount();
        s.satiraBas(klasorSatirlari, 0);
        ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("SinavGrupListeEkran")) == nullptr; }, 30000)) << qPrintable(s.ekranlar());
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    }
    // Two exams have become one row, the folder. This has to be settled before the Home and Menu
    // keys, or they could act on an exam's row instead.
    ASSERT_TRUE(bekle([&] { return sinavSatirlari->model()->rowCount() == 1; }, 30000)) << sinavSatirlari->model()->rowCount();
    ASSERT_TRUE(s.odakla(sinavSatirlari));
    QTest::keyClick(sinavSatirlari, Qt::Key_Home);
    QTest::keyClick(sinavSatirlari, Qt::Key_Menu);
    // The label is put together: the placeholder _item is replaced by the word for comparison, and
    // the result goes through the program's own string helper before it is looked for in the menu.
    s.sayfadaSec(StringExtension::kelimelerinIlkHarfiniBuyut(
        metin("itemRaporlari").replace(QLatin1String("_item"), metin("karsilastirma"))));
    basitRapor(QStringLiteral("11_klasor_raporu"));
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    s.geri(QStringLiteral("SinavListeEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));

    // The comparison reports from the main screen's tile, over both exams ticked in the picker
    // inside their folder: the simple exam report.
    s.bas(adli(ana, QStringLiteral("RaporListeEkran")), Qt::Key_Space);
    QWidget* raporListe = s.bekleEkran(QStringLiteral("RaporListeEkran"));
    ASSERT_TRUE(raporListe) << qPrintable(s.ekranlar());
    s.turuAtla();
    s.bas(adli(raporListe, QStringLiteral("giris_2")));
    QWidget* secim = s.bekleEkran(QStringLiteral("SinavSecimEkran"));
    ASSERT_TRUE(secim) << qPrintable(s.ekranlar());
    s.turuAtla();
    auto* secimSatirlari = bul<QListView>(secim, [](QListView* v) { return v->accessibleName() == metin("sinavlar", "/dil/en.json"); });
    ASSERT_TRUE(secimSatirlari) << qPrintable(dokum(secim));
    // The folder's row, opened by Return; its two exams reached by Down and each ticked by Return.
    ASSERT_TRUE(bekle([&] { return secimSatirlari->model()->rowCount() == 1; }, 30000)) << secimSatirlari->model()->rowCount();
    s.satiraBas(secimSatirlari, 0);
    // This relies on the current row staying on the folder once it is open: the folder is row 0,
    // so Down reaches rows 1 and 2 in turn. A tick that went astray shows in the report, where
    // both exams' names are required.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(secimSatirlari, Qt::Key_Down);
        QTest::keyClick(secimSatirlari, Qt::Key_Return);
    }
    resim(p, QStringLiteral("11_sinav_secimi"));
    s.tarama.tara(QStringLiteral("SinavSecimEkran"));
    s.bas(adli(secim, QStringLiteral("tamam")));
    basitRapor(QStringLiteral("12_karsilastirma"));
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));

    // A form designed from scratch: one answers field added, moved and resized by keys, saved.
    s.bas(adli(ana, QStringLiteral("OptikFormListeEkran")), Qt::Key_Space);
    QWidget* formListe = s.bekleEkran(QStringLiteral("OptikFormListeEkran"));
    ASSERT_TRUE(formListe) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(formListe, QStringLiteral("ekle")));
    s.sayfadaSec(metin("gelismisEkle", "/dil/en.json"));
    QWidget* tasarim = s.bekleEkran(QStringLiteral("GelismisEditEkran"));
    ASSERT_TRUE(tasarim) << qPrintable(dokum(p.w()));
    s.turuAtla();
    const QString formAdi = QString::fromUtf8("Çoktan Seçmeli Öğe");
    s.yaz(satirAlani(tasarim, QStringLiteral("ad")), formAdi);
    s.sec(qobject_cast<QComboBox*>(adli(tasarim, QStringLiteral("sinavTuru"))), metin("tekDersSinavi", "/dil/en.json"));
    s.sec(qobject_cast<QComboBox*>(adli(tasarim, QStringLiteral("kagit"))), QStringLiteral("A5"));
    s.sec(qobject_cast<QComboBox*>(adli(tasarim, QStringLiteral("yon"))), metin("yatay"));
    s.bas(adli(tasarim, QStringLiteral("ekle")));
    s.sayfadaSec(metin("isaretlemeAlani", "/dil/en.json"));
    QWidget* alanEdit = s.bekleEkran(QStringLiteral("AlanEditEkran"));
    ASSERT_TRUE(alanEdit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.sec(qobject_cast<QComboBox*>(adli(alanEdit, QStringLiteral("tur"))), metin("cevaplar", "/dil/en.json"));
    s.sec(qobject_cast<QComboBox*>(adli(alanEdit, QStringLiteral("yon"))), metin("dikey"));
    auto* desen = qobject_cast<QComboBox*>(adli(alanEdit, QStringLiteral("desen")));
    ASSERT_TRUE(desen);
    // The patterns arrive after the screen does. The first one offered is taken by its own text,
    // so the step does not depend on which patterns exist.
    ASSERT_TRUE(bekle([&] { return desen->count() > 0; }, 30000));
    s.sec(desen, desen->itemText(0));
    s.yaz(satirAlani(alanEdit, QStringLiteral("blok")), QStringLiteral("1"));
    // Ten questions to begin with. One more is added by keys on the grid, and the saved form is
    // expected to report 11.
    s.yaz(satirAlani(alanEdit, QStringLiteral("veri")), QStringLiteral("10"));
    resim(p, QStringLiteral("07_alan_edit"));
    s.bas(adli(alanEdit, QStringLiteral("tamam")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AlanEditEkran")) == nullptr; }, 30000)) << qPrintable(yazilar(alanEdit));
    QWidget* gorsel = adli(tasarim, QStringLiteral("gorsel"));
    ASSERT_TRUE(gorsel);
    QAccessibleInterface* izgara = QAccessible::queryAccessibleInterface(gorsel);
    // The grid offers each piece on it as an accessible child, so a single child means that the
    // field just confirmed has arrived there.
    ASSERT_TRUE(bekle([&] { return izgara->childCount() == 1; }, 30000)) << qPrintable(dokum(tasarim));
    const QString parcaAdi = izgara->child(0)->text(QAccessible::Name);
    EXPECT_TRUE(parcaAdi.contains(metin("cevaplar", "/dil/en.json"))) << qPrintable(parcaAdi);
    // Tab onto the grid, Tab to its piece, arrows move it a cell, Shift and Down add a question.
    ASSERT_TRUE(s.odakla(gorsel)) << qPrintable(s.sonSekmeler.join(QStringLiteral(" > ")));
    QTest::keyClick(gorsel, Qt::Key_Tab);
    // The arrow keys act on the selected piece, so nothing is pressed until the grid reports it as
    // selected.
    ASSERT_TRUE(bekle([&] { return izgara->child(0)->state().selected; }, 30000));
    const auto yer = [&] {
        // The description is reduced to its numbers, whatever words stand between them. The first
        // two are the piece's place, and the last grows with its length. Any other count than four
        // gives zeros, which cannot pass the comparison below, since that expects the place to be
        // 1, 1.
        const QStringList l = izgara->child(0)->text(QAccessible::Description).split(QRegularExpression(QStringLiteral("[^0-9]+")),
                                                                                     Qt::SkipEmptyParts);
        return l.size() == 4 ? std::array<int, 4>{l[0].toInt(), l[1].toInt(), l[2].toInt(), l[3].toInt()} : std::array<int, 4>{};
    };
    const auto once = yer();
    EXPECT_EQ(once[0], 0);
    EXPECT_EQ(once[1], 0);
    QTest::keyClick(gorsel, Qt::Key_Right);
    QTest::keyClick(gorsel, Qt::Key_Down);
    QTest::keyClick(gorsel, Qt::Key_Down, Qt::ShiftModifier);
    const auto sonra = yer();
    // Right and Down move the piece from 0, 0 to 1, 1; Shift with Down adds one to the last number
    // and must leave the third alone. A key that moved and resized at once would show here.
    EXPECT_EQ(sonra, (std::array<int, 4>{1, 1, once[2], once[3] + 1})) << qPrintable(izgara->child(0)->text(QAccessible::Description));
    resim(p, QStringLiteral("08_tasarim"));
    s.tarama.tara(QStringLiteral("GelismisEditEkran"));
    s.bas(adli(tasarim, QStringLiteral("kaydet")));
    ASSERT_TRUE(bekle([&] { return bosMu(tasarim, QStringLiteral("ad")); }, 30000)) << qPrintable(yazilar(p.w()));
    s.geri(QStringLiteral("GelismisEditEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("OptikFormListeEkran")));
    // The saved form holds the question the keys added.
    QWidget* kayitli = nullptr;
    ASSERT_TRUE(bekle([&] {
        kayitli = bul<QWidget>(formListe, [&](QWidget* w) { return w->objectName() == QLatin1String("formSatiri") && adi(w).startsWith(formAdi); });
        return kayitli != nullptr;
    }, 5000)) << qPrintable(dokum(formListe));
    // Ten questions were entered and one was added on the grid, so 11 proves that the change made
    // by keys was saved and not merely drawn.
    EXPECT_EQ(kayitli->accessibleDescription().section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toInt(), 11)
        << qPrintable(kayitli->accessibleDescription());
    s.tarama.tara(QStringLiteral("OptikFormListeEkran"));
    s.geri(QStringLiteral("OptikFormListeEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));

    // The scans gather what they find along the road, and it is judged here at the end, so one
    // nameless control does not hide what later screens would show.
    EXPECT_TRUE(s.tarama.hepsi().isEmpty()) << qPrintable(s.tarama.hepsi().join(QLatin1Char('\n')));
    // Read from the font files: what the shipped fonts lack shows as an empty box on any desktop.
    ASSERT_FALSE(font_kapsami::sevkEdilenler().empty());
    EXPECT_TRUE(s.tarama.eksikler().isEmpty()) << qPrintable(s.tarama.eksikler().join(QLatin1Char('\n')));
    EXPECT_TRUE(s.tarama.okunmayanlar().isEmpty()) << qPrintable(s.tarama.okunmayanlar().join(QLatin1Char('\n')));
    // An empty list of findings proves nothing about a screen that was not scanned, so each screen
    // of the road has to be named among those that were. A new stage should add its screens to
    // this list.
    const QStringList taranan = s.tarama.taranan();
    for (const char* rota : {"AnaEkran", "AyarlarEkran", "DataIslemleriEkran", "OgrenciListeEkran", "OgrenciEditEkran",
                             "OkulEditEkran", "SinavListeEkran", "SinavEditEkran", "OptikFormListeEkran",
                             "GelismisEditEkran", "AlanEditEkran", "SinavKazanimEkran", "KazanimSecEkran", "KazanimEditEkran",
                             "CevapEkran", "KagitListeEkran", "KagitEditEkran", "MesajSablonListeEkran", "MesajGonderEkran",
                             "SinavGrupListeEkran", "SinavGrupEditEkran", "RaporListeEkran", "SinavSecimEkran",
                             "SinavlarRaporEkran", "RaporEkran"})
        EXPECT_TRUE(taranan.contains(QLatin1String(rota))) << rota << " not scanned: " << qPrintable(taranan.join(QStringLiteral(", ")));
}

// --- the driver ---

TEST(AnaYolTurkce, KlavyeIleYolDisinda)
{
    // Turkish; the same road in another system language when asked (MORVENA_YOL_DILI=en).
    sistemDili() = qEnvironmentVariableIsEmpty("MORVENA_YOL_DILI") ? QStringLiteral("tr") : qEnvironmentVariable("MORVENA_YOL_DILI");
    // The system language is set before the environment is made, so that the very first start
    // already runs in it.
    Ortam o(QStringLiteral("AnaYolTurkceAdim"));
    // On a real X server the accessibility bus is there too.
    ASSERT_TRUE(o.baslat(QGuiApplication::platformName() == QLatin1String("xcb")));
    QString cikti;
    qputenv("ANA_YOL_EPOSTA", "turkce@okul.com");
    // The address must be in the environment before the step starts, since the step reads it
    // there. This one is an ASSERT: without the account made here, the long road in the same home
    // could not begin.
    ASSERT_EQ(o.calistir("Hazirlik", QStringLiteral("ev"), &cikti), 0) << qPrintable(cikti);
    // Another teacher, on a computer of their own, follows the tour to its end.
    qputenv("ANA_YOL_EPOSTA", "turkce.tur@okul.com");
    // A failure here is recorded without ending the test, because the long road uses the other
    // home and does not depend on this step.
    EXPECT_EQ(o.calistir("TurBitince", QStringLiteral("ev2"), &cikti), 0) << qPrintable(cikti);
    // The address is set back to the first teacher's, to go with the home that the account was
    // made in.
    qputenv("ANA_YOL_EPOSTA", "turkce@okul.com");
    EXPECT_EQ(o.calistir("Yol", QStringLiteral("ev"), &cikti, 480000), 0) << qPrintable(cikti);
}
