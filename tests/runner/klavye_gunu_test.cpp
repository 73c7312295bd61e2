// A teacher's day by the keyboard alone, in the real program on a real X server with a window
// manager, as a desktop has: sign-up, a school, three students typed, twenty imported from a
// sheet, an exam on a built-in form, its twenty-question key typed by letters, three papers with
// their students picked by number, the exam's net report saved as PDF, a backup and its
// restore. Every key goes through the server's keyboard to the window that has it; a mouse event
// that reaches the program fails the day. In English and in Turkish.
#include "klavye_sinama.h"

using namespace gercek_program;
using namespace ana_yol;
using namespace klavye_sinama;

namespace {

// The rows of the screen's list named `ad`.
QListView* liste(QWidget* kok, const QString& ad = {})
{
    // With the default empty name the first test is already true, so any list that bul finds will
    // do. That suits a screen with one list; where the caller must be sure which list it gets,
    // such as the exams or the papers, it passes the accessible name.
    return bul<QListView>(kok, [&](QListView* v) { return ad.isEmpty() || v->accessibleName() == ad; });
}

// Each paper's row as a screen reader reads it holds its student and counts: right, wrong, blank.
void sonuclarTutar(Surucu& s, QListView* kagitlar, const QList<std::tuple<QString, int, int, int>>& beklenen)
{
    // Each row opened with Right, as the counts show in an opened row.
    ASSERT_TRUE(s.odakla(kagitlar)) << qPrintable(dokum(kagitlar->window()));
    // Home puts the current row at the top whatever was current before, so the Right and Down
    // pairs that follow start at row 0 and cover the rowCount rows in order. Without it, rows
    // above the old position would stay closed and their counts might be missing from what is
    // read.
    s.tus(kagitlar, Qt::Key_Home);
    for (int r = 0; r < kagitlar->model()->rowCount(); ++r) {
        s.tus(kagitlar, Qt::Key_Right);
        s.tus(kagitlar, Qt::Key_Down);
    }
    // A list view is exposed to assistive technology as a table, so rows are read through the
    // table interface with column 0. The check comes first because the lambda below uses the
    // interface without testing it again.
    QAccessibleInterface* okunan = QAccessible::queryAccessibleInterface(kagitlar);
    ASSERT_TRUE(okunan && okunan->tableInterface());
    // Reads the rows afresh at each call, so a caller that polls sees counts that arrive late.
    // Name and description are joined into one string, which lets the match succeed whichever of
    // the two carries the student or a count. A row without an accessible cell is left out.
    const auto satirlar = [&] {
        QStringList l;
        for (int r = 0; r < kagitlar->model()->rowCount(); ++r)
            if (QAccessibleInterface* h = okunan->tableInterface()->cellAt(r, 0))
                l << h->text(QAccessible::Name) + QStringLiteral(" / ") + h->text(QAccessible::Description);
        return l;
    };
    // A row fits when it holds the name and all three labelled counts. For {name, 10, 5, 5} it
    // must contain the name, the text for dogru followed by " 10", the one for yanlis followed by
    // " 5" and the one for bos followed by " 5".
    const auto tutar = [&](const QString& satir, const std::tuple<QString, int, int, int>& b) {
        const auto& [ad, dogru, yanlis, bos] = b;
        return satir.contains(ad) && satir.contains(metin("dogru", "/dil/en.json") + QStringLiteral(" %1").arg(dogru)) &&
               satir.contains(metin("yanlis", "/dil/en.json") + QStringLiteral(" %1").arg(yanlis)) &&
               satir.contains(metin("bos", "/dil/en.json") + QStringLiteral(" %1").arg(bos));
    };
    // Each expected student may be in any row, so the check does not depend on how the list is
    // sorted. EXPECT lets the remaining students be checked after one is missing, and the message
    // shows the rows as read at that moment.
    for (const auto& b : beklenen)
        EXPECT_TRUE(bekle([&] {
            const QStringList l = satirlar();
            return std::any_of(l.begin(), l.end(), [&](const QString& satir) { return tutar(satir, b); });
        }, 10000)) << qPrintable(std::get<0>(b)) << " " << std::get<1>(b) << "/" << std::get<2>(b) << "/" << std::get<3>(b)
                   << " not in:\n" << qPrintable(satirlar().join(QLatin1Char('\n')));
}

// The name a screen reader hears for the current cell of a table.
QString okunanHucre(QAbstractItemView* tablo)
{
    // Any missing link gives an empty string: no accessible interface, no table interface, no
    // valid current index or no cell there. Callers collect the results in a list, so an empty
    // entry shows up in the failure message as a gap.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(tablo);
    const QModelIndex i = tablo->currentIndex();
    QAccessibleInterface* h = a && a->tableInterface() && i.isValid() ? a->tableInterface()->cellAt(i.row(), i.column()) : nullptr;
    return h ? h->text(QAccessible::Name) : QString();
}

// The object names of the controls Tab (Shift+Tab with `m` Shift) goes through from the one with
// the keys, until it comes back to it (at most `en` presses); empty last entry when it never came
// back.
QStringList sekmeTuru(Surucu& s, Qt::KeyboardModifiers m, int en = 40)
{
    // The round is closed when focus returns to this very widget, compared by pointer. Two
    // controls that share an object name therefore cannot end it early. On success the last entry
    // is the start's own name, so a round from mesaj over a and b gives a, b, mesaj.
    QWidget* bas = QApplication::focusWidget();
    QStringList l;
    for (int i = 0; i < en; ++i) {
        s.tus(nullptr, Qt::Key_Tab, m);
        // A fatal assertion in a helper returns from that helper alone and the caller runs on.
        // Without this check a failed key press would be repeated up to `en` times. The same
        // reason stands behind the HasFatalFailure checks after helper calls in the tests below.
        if (::testing::Test::HasFatalFailure())
            return l;
        QWidget* f = QApplication::focusWidget();
        // A dash marks a press that left no widget with focus. It keeps that case apart from the
        // empty string, which is what a control without an object name gives.
        l << (f ? f->objectName() : QStringLiteral("-"));
        if (f == bas)
            return l;
    }
    // Reached after `en` presses without coming back, so the list then has en + 1 entries, 41 with
    // the default. The caller compares the last entry with the start's name and so sees that the
    // round stayed open.
    l << QString();
    return l;
}


} // namespace

// One long test, because its stages build on each other: the students are needed for the papers,
// the papers for the report, and all of them for the backup. ASSERT guards what later steps stand
// on, EXPECT the results that can be wrong without stopping the day. The DISABLED_ prefix keeps
// gtest from running it unless disabled tests are asked for.
TEST(KlavyeGunuAdim, DISABLED_Gun)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("KlavyeGunuAdim")));
    // Created on the heap and not deleted in this test. An ASSERT that returns early from the test
    // body therefore does not run the program's destructor halfway through a step.
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, Yol::xKlavye);
    ASSERT_TRUE(s.x->hazir()) << "no X server with the test extension";
    const Gun g = gunu();
    // The imported sheet and the folders for reports, forms and backups are all placed here, below
    // the home directory of the running process. Later waits count files in those folders, so
    // files left there from an earlier run would satisfy them too soon.
    const QString belgeler = QDir::home().filePath(QStringLiteral("Documents"));

    hesapAc(s, qEnvironmentVariable("KLAVYE_GUNU_EPOSTA"), g);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);

    // A school, from the student editor, and three students typed into it.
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
    s.yaz(satirAlani(okul, QStringLiteral("ad")), g.okul);
    s.tus(nullptr, Qt::Key_S, Qt::ControlModifier);
    // The emptied name field is the sign that the save went through: the editor clears itself for
    // a next entry. Going back before that could meet unsaved input.
    ASSERT_TRUE(bekle([&] { return bosMu(okul, QStringLiteral("ad")); })) << qPrintable(dokum(p.w()));
    s.geri(QStringLiteral("OkulEditEkran"));
    auto* okulSecici = qobject_cast<QComboBox*>(adli(edit, QStringLiteral("okul")));
    ASSERT_TRUE(okulSecici);
    // The student editor was open before the school existed, so its chooser has to take the new
    // school in first. Selecting before the name is listed would find nothing to select.
    ASSERT_TRUE(bekle([&] { return okulSecici->findText(g.okul) >= 0; }, 30000));
    s.sec(okulSecici, g.okul);
    // The editor stays open between students. Each turn types the class, the number and the name,
    // saves with Ctrl+S and waits for the name field to empty before the next turn, so that one
    // student's keys cannot run into the form of the one before.
    for (const auto& [no, ad] : g.elle) {
        s.yaz(alan(edit, metin("sinif", "/dil/en.json")), g.sinif);
        s.yaz(alan(edit, metin("ogrenciKimligi")), no);
        s.yaz(alan(edit, metin("adSoyad")), ad);
        // Checked before saving, since a lost or changed key would otherwise store a wrong name
        // and come to light much later, when the name is looked for in the papers or the report.
        ASSERT_EQ(alan(edit, metin("adSoyad"))->text(), ad);
        s.tus(nullptr, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(bekle([&] { return alan(edit, metin("adSoyad"))->text().isEmpty(); }))
            << qPrintable(ad) << "\n" << qPrintable(yazilar(p.w()));
    }
    s.geri(QStringLiteral("OgrenciEditEkran"));
    QListView* satirlar = liste(ogrenciler);
    ASSERT_TRUE(satirlar);
    EXPECT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 3; }, 30000)) << satirlar->model()->rowCount();

    // Twenty from a sheet; the three typed by hand are not on it, and Return on the question
    // keeps them.
    const QString sayfa = QDir(belgeler).filePath(QStringLiteral("ogrenciler.xlsx"));
    {
        // The rows carry the numbers 201 to 220, and g.sayfadan gives the name for a number. Later
        // steps can therefore work out a name from its number alone, as is done for 205, the fifth
        // row (i = 4).
        QList<std::tuple<QString, QString, QString>> l;
        for (int i = 0; i < 20; ++i)
            l << std::tuple{g.sinif, QString::number(201 + i), g.sayfadan(201 + i)};
        // The file object lives in this block so that it is closed, and its data written out, when
        // the block ends. The program opens the sheet only after that; with the object still open
        // it could read a file that is not complete.
        QFile f(sayfa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ogrenciSayfasi(l));
    }
    // The menu's text has the placeholder _item, which is filled in here so that it equals the
    // entry as shown. The second text is the entry chosen after it.
    s.menuIle(adli(ogrenciler, QStringLiteral("menu")),
              {metin("itemIslemleri").replace(QLatin1String("_item"), QStringLiteral("Excel")), metin("exceldenAl")});
    s.dialogda(metin("tamam"), metin("uygulamaExcelSablonunuSecin"));
    dosyaDialogundaSec(s, sayfa);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Waiting for a dialog that has the hayir button makes sure the question itself is up. An
    // earlier dialog still on its way out would not have that button, and Return would go to the
    // wrong window.
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && dugme(acikDialog(), metin("hayir")); }, 30000))
        << qPrintable(yazilar(p.w()));
    s.tus(nullptr, Qt::Key_Return);
    // 23 is the 3 typed by hand plus the 20 from the sheet. A count of 20 would mean the typed
    // ones were dropped, a count of 3 that the import did not arrive.
    EXPECT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 23; }, 30000)) << satirlar->model()->rowCount();
    anaEkranaDon(s, {"OgrenciListeEkran"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // An exam of twenty questions on the built-in form with the fewest.
    s.bas(adli(ana, QStringLiteral("SinavListeEkran")));
    QWidget* sinavlar = s.bekleEkran(QStringLiteral("SinavListeEkran"));
    ASSERT_TRUE(sinavlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(sinavlar, QStringLiteral("ekle")));
    QWidget* sinavEdit = s.bekleEkran(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(sinavEdit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.yaz(satirAlani(sinavEdit, QStringLiteral("ad")), g.sinav);
    s.bas(adli(sinavEdit, QStringLiteral("form")));
    QWidget* formlar = s.bekleEkran(QStringLiteral("OptikFormListeEkran"));
    ASSERT_TRUE(formlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    QWidget* klasor = nullptr;
    ASSERT_TRUE(bekle([&] {
        klasor = bul<QWidget>(formlar, [](QWidget* w) {
            return w->objectName() == QLatin1String("klasorSatiri") && w->accessibleName() == metin("standart");
        });
        return klasor != nullptr;
    })) << qPrintable(yazilar(formlar));
    s.bas(adli(klasor, QStringLiteral("ac")));
    // The result is not checked here, since the search below ends in an ASSERT on the form itself.
    // The wait gives the opened folder time to show its rows; without it the loop could run over
    // an empty list.
    bekle([&] {
        for (QWidget* w : formlar->findChildren<QWidget*>(QStringLiteral("formSatiri")))
            if (w->isVisible())
                return true;
        return false;
    });
    QWidget* form = nullptr;
    // Larger than any real question count, so the first form that fits replaces it. The comparison
    // below is strict, which means the first of several forms with the same count is kept.
    int enAz = 1 << 30;
    for (QWidget* w : formlar->findChildren<QWidget*>(QStringLiteral("formSatiri")))
        if (w->isVisible()) {
            // Takes the first word after the first colon of the row's description as the number: a
            // description like "x: 40 y" gives 40. Where there is no colon or no number, toInt
            // gives 0, and the limit of 20 below rules that row out.
            const int soru = w->accessibleDescription().section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
            if (soru >= 20 && soru < enAz) {
                enAz = soru;
                form = w;
            }
        }
    ASSERT_TRUE(form) << qPrintable(dokum(formlar));
    // Copied before the row is pressed, because choosing a form closes this screen and its rows
    // may go with it. The copy is then compared with what the exam editor shows in its form field.
    const QString formAdi = form->accessibleName();
    s.bas(form);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("OptikFormListeEkran")) == nullptr; })) << qPrintable(dokum(p.w()));
    auto* formAlani = satirAlani(sinavEdit, QStringLiteral("form"));
    ASSERT_TRUE(bekle([&] { return formAlani->text() == formAdi; }, 30000)) << qPrintable(formAlani->text());
    // The field is optional: if the editor has none, nothing is typed. The chosen form has room
    // for at least 20 questions, so 20 fits it and matches the length of the answer key typed
    // later.
    if (QLineEdit* soru = satirAlani(sinavEdit, QStringLiteral("soru")))
        s.yaz(soru, QStringLiteral("20"));
    auto* sinavOkulu = qobject_cast<QComboBox*>(adli(sinavEdit, QStringLiteral("okul")));
    // The chooser is touched only when it exists and shows another school, so an editor that
    // already stands on the right one costs no keys and keeps its selection.
    if (sinavOkulu && sinavOkulu->currentText() != g.okul)
        s.sec(sinavOkulu, g.okul);
    s.tus(nullptr, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(bekle([&] { return bosMu(sinavEdit, QStringLiteral("ad")); })) << qPrintable(yazilar(p.w()));
    s.geri(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));

    // The key, from the exam's sheet, one letter a question: A B C D E, four times.
    std::vector<int> anahtar;
    // Answers are stored as indexes, 0 for A up to 4 for E. Question index 7, for example, gives 7
    // % 5 = 2, which is C.
    for (int i = 0; i < 20; ++i)
        anahtar.push_back(i % 5);
    QListView* sinavSatirlari = liste(sinavlar, metin("sinavlar", "/dil/en.json"));
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("cevaplar", "/dil/en.json"));
    QWidget* cevap = s.bekleEkran(QStringLiteral("CevapEkran"));
    ASSERT_TRUE(cevap) << qPrintable(dokum(p.w()));
    s.turuAtla();
    // basilan is a running count of key presses, so the cost of a step is the difference between
    // two readings. This one is taken just before the marking starts.
    int once = s.x->basilan;
    s.isaretle(cevap, anahtar);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int anahtarTuslari = s.isaretlemeTuslari;
    // The presses since the reading, less those spent on the questions themselves, leave the ones
    // needed to reach the first question. If 75 keys were pressed in all and 40 of them marked
    // answers, 35 remain.
    const int anahtaraKadar = s.x->basilan - once - anahtarTuslari;
    // Allows three keys a question, so 60 for the whole key. Needing more means that marking has
    // become slower by keyboard, even if the answers still come out right.
    EXPECT_LE(anahtarTuslari, 3 * 20);
    s.geri(QStringLiteral("CevapEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));

    // Three papers typed by hand, each student picked by number from the suggestions.
    std::vector<std::pair<QString, std::vector<int>>> kagitlar;
    kagitlar.emplace_back(g.elle[0].first, anahtar);                 // 20 right
    // Starts from the key and changes two stretches. At index 10 the key is 0 and becomes 1, which
    // is wrong; indexes 15 to 19 become -1, which stands for no answer. That leaves the first ten
    // right: 10 right, 5 wrong, 5 blank.
    std::vector<int> ikinci = anahtar;
    for (int i = 10; i < 15; ++i)
        ikinci[size_t(i)] = (anahtar[size_t(i)] + 1) % 5;              // 5 wrong
    for (int i = 15; i < 20; ++i)
        ikinci[size_t(i)] = -1;                                        // 5 blank
    kagitlar.emplace_back(g.elle[2].first, ikinci);
    // The even indexes 0, 2 up to 18 are moved on by two letters, so ten answers are wrong and the
    // ten odd ones stay right. The modulo keeps the index within the five letters: 4 becomes (4 +
    // 2) % 5 = 1.
    std::vector<int> ucuncu = anahtar;
    for (int i = 0; i < 20; i += 2)
        ucuncu[size_t(i)] = (anahtar[size_t(i)] + 2) % 5;              // 10 wrong
    kagitlar.emplace_back(QStringLiteral("205"), ucuncu);
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("kagitlar", "/dil/en.json"));
    QWidget* kagitListe = s.bekleEkran(QStringLiteral("KagitListeEkran"));
    ASSERT_TRUE(kagitListe) << qPrintable(dokum(p.w()));
    s.turuAtla();
    QList<int> kagitTuslari, kagitTumTuslari;
    for (const auto& [no, cevaplar] : kagitlar) {
        // After a save the paper editor may stay open, cleared for the next paper, or close. The
        // add button and the choice on the sheet are needed only when it is not there.
        if (!ekran(QStringLiteral("KagitEditEkran"))) {
            s.bas(adli(kagitListe, QStringLiteral("ekle")));
            s.sayfadaSec(metin("eldenOku", "/dil/en.json"));
        }
        QWidget* kagit = s.bekleEkran(QStringLiteral("KagitEditEkran"));
        ASSERT_TRUE(kagit) << qPrintable(dokum(p.w()));
        s.turuAtla();
        // Read once the editor is open, so a paper's total covers the number, the pick from the
        // suggestions, the answers and the save, but not the way to the editor.
        const int basta = s.x->basilan;
        QLineEdit* numara = satirAlani(kagit, QStringLiteral("numara"));
        ASSERT_TRUE(numara);
        // The editor opens on the student's number.
        EXPECT_TRUE(bekle([&] { return numara->hasFocus(); }, 5000)) << qPrintable(dokum(kagit));
        s.yaz(numara, no);
        auto* oneriler = bul<QListWidget>(kagit, [](QListWidget* l) { return l->isVisible() && l->count() > 0; });
        ASSERT_TRUE(bekle([&] {
            oneriler = bul<QListWidget>(kagit, [](QListWidget* l) { return l->isVisible() && l->count() > 0; });
            return oneriler != nullptr;
        }, 10000)) << "no suggestions for " << qPrintable(no);
        // Down moves from the number field into the suggestions and Return takes the one it lands
        // on. No widget is named for these keys, so they go wherever the focus is, as they would
        // for a person typing.
        s.tus(nullptr, Qt::Key_Down);
        s.tus(nullptr, Qt::Key_Return);
        QLineEdit* adSoyad = satirAlani(kagit, QStringLiteral("adSoyad"));
        ASSERT_TRUE(adSoyad);
        // The expected name comes from where the student was made: 205 from the sheet, the other
        // two from the list typed by hand. A new paper with another student needs its own case
        // here, as the last branch takes anything else for g.elle[2].
        const QString beklenen = no == QLatin1String("205") ? g.sayfadan(205)
                                 : no == g.elle[0].first    ? g.elle[0].second
                                                            : g.elle[2].second;
        ASSERT_TRUE(bekle([&] { return adSoyad->text() == beklenen; }, 10000)) << qPrintable(adSoyad->text());
        // The number must still be the one typed. If Down or Return had been taken by the field
        // instead of the suggestions, or another student picked, it could differ although a name
        // was filled in.
        EXPECT_EQ(numara->text(), no);
        s.isaretle(kagit, cevaplar);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        kagitTuslari << s.isaretlemeTuslari;
        EXPECT_LE(s.isaretlemeTuslari, 3 * 20) << qPrintable(no);
        s.tus(nullptr, Qt::Key_S, Qt::ControlModifier);
        // Two outcomes count as saved: the editor has closed, or it is still there with an emptied
        // number field. The order matters, because once the screen is gone the first test is true
        // and the field of kagit is not looked up any more.
        ASSERT_TRUE(bekle([&] { return ekran(QStringLiteral("KagitEditEkran")) == nullptr || bosMu(kagit, QStringLiteral("numara")); }))
            << qPrintable(yazilar(p.w()));
        kagitTumTuslari << s.x->basilan - basta;
    }
    if (ekran(QStringLiteral("KagitEditEkran")))
        s.geri(QStringLiteral("KagitEditEkran"));
    QListView* kagitSatirlari = liste(kagitListe, metin("kagitlar", "/dil/en.json"));
    ASSERT_TRUE(kagitSatirlari);
    EXPECT_TRUE(bekle([&] { return kagitSatirlari->model()->rowCount() == 3; }, 15000)) << kagitSatirlari->model()->rowCount();
    // The counts follow from the answers built above, and each line adds up to the 20 questions.
    // The same list is used again after the restore, so both checks hold the papers to identical
    // results.
    const QList<std::tuple<QString, int, int, int>> sonuclar = {
        {g.elle[0].second, 20, 0, 0}, {g.elle[2].second, 10, 5, 5}, {g.sayfadan(205), 10, 10, 0}};
    sonuclarTutar(s, kagitSatirlari, sonuclar);

    // The net report, saved as PDF into a folder typed into the folder dialog.
    s.menuIle(adli(kagitListe, QStringLiteral("menu")), {metin("raporlar")});
    QWidget* raporlar = s.bekleEkran(QStringLiteral("SinavRaporEkran"));
    ASSERT_TRUE(raporlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(raporlar, QStringLiteral("giris_1")));
    QWidget* rapor = s.bekleEkran(QStringLiteral("RaporEkran"), 30000);
    ASSERT_TRUE(rapor) << qPrintable(s.ekranlar());
    s.turuAtla();
    // The report screen can be up before its figures are. Waiting for a known student in the table
    // makes sure that the walk through the cells below reads filled rows.
    EXPECT_TRUE(bekle([&] { return tablodaVar(rapor, g.elle[0].second); }, 30000)) << qPrintable(yazilar(rapor));
    // The table entered by Tab, named as a table; its cells read one by one with the arrows.
    {
        QTableView* tablo = nullptr;
        ASSERT_TRUE(bekle([&] {
            return (tablo = bul<QTableView>(rapor, [](QTableView* v) {
                        return v->objectName() == QLatin1String("govde") && v->isVisible();
                    })) != nullptr;
        })) << qPrintable(dokum(rapor));
        ASSERT_TRUE(s.odakla(tablo)) << qPrintable(s.sonSekmeler.join(QStringLiteral(" > "))) << "\n" << qPrintable(dokum(rapor));
        EXPECT_TRUE(tablo->accessibleName().startsWith(metin("tablo"))) << qPrintable(tablo->accessibleName());
        // A table that has focus but no current cell would give okunanHucre nothing to read, and a
        // screen reader user would hear nothing. Entering by Tab must therefore set a current
        // cell.
        ASSERT_TRUE(bekle([&] { return tablo->currentIndex().isValid(); }, 5000)) << "no current cell on entering the table";
        // Reading starts at the cell the focus landed on and goes right one column at a time, then
        // down from where that ended, by two rows at most. From the first cell of a table with 5
        // columns and 10 rows that makes 1 + 4 + 2 = 7 readings.
        QStringList okunan{okunanHucre(tablo)};
        for (int c = 1; c < tablo->model()->columnCount(); ++c) {
            s.tus(nullptr, Qt::Key_Right);
            okunan << okunanHucre(tablo);
        }
        for (int r = 1; r < std::min(3, tablo->model()->rowCount()); ++r) {
            s.tus(nullptr, Qt::Key_Down);
            okunan << okunanHucre(tablo);
        }
        EXPECT_TRUE(std::any_of(okunan.begin(), okunan.end(), [&](const QString& h) { return h.contains(g.elle[0].second); }))
            << qPrintable(okunan.join(QStringLiteral(" | ")));
        // If the arrows did not move the current cell, all the readings would be the same and one
        // entry would remain. Three different texts are asked for, not one per reading, because
        // neighbouring cells may rightly hold equal values.
        QStringList farkli = okunan;
        farkli.removeDuplicates();
        EXPECT_GE(farkli.size(), 3) << "the arrows did not move: " << qPrintable(okunan.join(QStringLiteral(" | ")));
    }
    s.bas(adli(rapor, QStringLiteral("kaydet")));
    QWidget* ayar = s.bekleEkran(QStringLiteral("RaporAyarEkran"), 30000);
    ASSERT_TRUE(ayar) << qPrintable(s.ekranlar());
    s.bas(adli(ayar, QStringLiteral("tamam")));
    // The question whether to choose a report font first: the built-in one will do.
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DosyaEkran")) || acikDialog(); }, 60000)) << qPrintable(s.ekranlar());
    // The font question may or may not come, so the wait above accepts either the files screen or
    // a dialog. The first 20 characters of the text are enough to recognise the question. Cancel
    // goes on without choosing a font.
    if (acikDialog() && gorunuyor(metin("raporFontSecUyari").left(20)))
        s.dialogda(metin("iptal"));
    QWidget* dosyalar = s.bekleEkran(QStringLiteral("DosyaEkran"), 60000);
    ASSERT_TRUE(dosyalar) << qPrintable(s.ekranlar()) << "\n" << qPrintable(yazilar(p.w()));
    s.turuAtla();
    // Every file chosen from the menu, then shared into a folder.
    s.menuIle(adli(dosyalar, QStringLiteral("menu")), {metin("hepsiniSec")});
    s.bas(adli(dosyalar, QStringLiteral("paylas")));
    const QString raporKlasoru = QDir(belgeler).filePath(QStringLiteral("raporlar"));
    // The folder must exist before its path is typed into the dialog, since the dialog is used to
    // choose it and not to make it.
    ASSERT_TRUE(QDir().mkpath(raporKlasoru));
    dosyaDialogundaSec(s, raporKlasoru);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QString pdf;
    // Polls the folder until a PDF appears and keeps the path of the first one for the check of
    // its text. On a timeout the message lists what is in the folder, whatever its type.
    ASSERT_TRUE(bekle([&] {
        const QStringList l = QDir(raporKlasoru).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        pdf = l.isEmpty() ? QString() : QDir(raporKlasoru).filePath(l.front());
        return !pdf.isEmpty();
    }, 30000)) << qPrintable(QDir(raporKlasoru).entryList().join(QLatin1Char(' ')));
    {
        // Relies on the pdftotext program being on the PATH; the dash makes it write to standard
        // output. If it cannot be started, waitForFinished returns false and the test stops here
        // instead of searching an empty text.
        QProcess metni;
        metni.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(metni.waitForFinished(30000));
        const QString yazi = QString::fromUtf8(metni.readAllStandardOutput());
        for (const QString& ad : {g.elle[0].second, g.elle[2].second, g.sayfadan(205)})
            EXPECT_TRUE(yazi.contains(ad)) << qPrintable(ad) << " not in the PDF:\n" << qPrintable(yazi.left(2000));
    }
    // The folder is shown by the desktop's opener.
    EXPECT_TRUE(bekle([&] {
        // The file is opened anew at each poll, because the opener may create it or add to it at
        // any moment. Until it exists, open fails and the condition is simply not met yet.
        QFile f(QDir::home().filePath(QStringLiteral("acilanlar")));
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(raporKlasoru);
    }, 10000)) << "the report folder was not shown";
    // The screens are named from the innermost outwards, the order in which Escape leaves them.
    // Whoever adds a screen to the path above has to add it here at its place.
    anaEkranaDon(s, {"DosyaEkran", "RaporEkran", "SinavRaporEkran", "KagitListeEkran", "SinavListeEkran"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The blank form saved as PDF: its print settings taken with Return, the folder typed into the
    // folder dialog, and the keys go on in the program's window after it without its being raised.
    {
        s.bas(adli(ana, QStringLiteral("OptikFormListeEkran")));
        QWidget* formListe = s.bekleEkran(QStringLiteral("OptikFormListeEkran"));
        ASSERT_TRUE(formListe) << qPrintable(dokum(p.w()));
        s.turuAtla();
        // Gives the first form row that can be seen, or null. Rows in a closed folder may exist as
        // widgets without being visible, so finding them by name alone would return one that
        // cannot take focus.
        const auto formSatiri = [&]() -> QWidget* {
            for (QWidget* w : formListe->findChildren<QWidget*>(QStringLiteral("formSatiri")))
                if (w->isVisible())
                    return w;
            return nullptr;
        };
        // The built-in folder may still be open from the exam step. Pressing its button then would
        // close it, so it is pressed only when no form row is visible.
        if (!formSatiri()) {
            QWidget* standart = nullptr;
            ASSERT_TRUE(bekle([&] {
                standart = bul<QWidget>(formListe, [](QWidget* w) {
                    return w->objectName() == QLatin1String("klasorSatiri") && w->accessibleName() == metin("standart");
                });
                return standart != nullptr;
            })) << qPrintable(yazilar(formListe));
            s.bas(adli(standart, QStringLiteral("ac")));
        }
        QWidget* bosForm = nullptr;
        ASSERT_TRUE(bekle([&] { return (bosForm = formSatiri()) != nullptr; })) << qPrintable(dokum(formListe));
        s.bas(bosForm);
        s.sayfadaSec(metin("disariAktar"));
        QWidget* onizleme = s.bekleEkran(QStringLiteral("OnizlemeEkran"), 30000);
        ASSERT_TRUE(onizleme) << qPrintable(s.ekranlar());
        s.turuAtla();
        s.bas(adli(onizleme, QStringLiteral("kaydet")));
        // What to mind when printing, taken as read.
        ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AyarEkran")) || acikDialog(); }, 30000)) << qPrintable(s.ekranlar());
        if (acikDialog())
            s.dialogda(metin("tamam"));
        QWidget* yazdirmaAyari = s.bekleEkran(QStringLiteral("AyarEkran"), 30000);
        ASSERT_TRUE(yazdirmaAyari) << qPrintable(s.ekranlar());
        // A QPointer turns null when its widget is deleted. The wait below can therefore accept
        // both ways of closing, hidden or deleted, without touching a widget that is gone.
        QPointer<QWidget> ayarAcik(yazdirmaAyari);
        s.bas(adli(yazdirmaAyari, QStringLiteral("tamam")), Qt::Key_Return);
        ASSERT_TRUE(bekle([&] { return !ayarAcik || !ayarAcik->isVisible(); }, 30000)) << "Return did not take the print settings";
        QWidget* formDosyalari = s.bekleEkran(QStringLiteral("DosyaEkran"), 60000);
        ASSERT_TRUE(formDosyalari) << qPrintable(s.ekranlar()) << "\n" << qPrintable(yazilar(p.w()));
        s.turuAtla();
        s.menuIle(adli(formDosyalari, QStringLiteral("menu")), {metin("hepsiniSec")});
        s.bas(adli(formDosyalari, QStringLiteral("paylas")));
        const QString formKlasoru = QDir(belgeler).filePath(QStringLiteral("formlar"));
        ASSERT_TRUE(QDir().mkpath(formKlasoru));
        dosyaDialogundaSec(s, formKlasoru);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(bekle([&] { return !QDir(formKlasoru).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty(); }, 30000))
            << qPrintable(QDir(formKlasoru).entryList().join(QLatin1Char(' ')));
        // The window has the keys again by itself: Escape back to the main screen, then a name typed
        // into the student editor reaches its field.
        anaEkranaDon(s, {"DosyaEkran", "OnizlemeEkran", "OptikFormListeEkran"});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
        QWidget* ogr = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
        ASSERT_TRUE(ogr);
        s.bas(adli(ogr, QStringLiteral("ekle")));
        QWidget* yeni = s.bekleEkran(QStringLiteral("OgrenciEditEkran"));
        ASSERT_TRUE(yeni);
        QLineEdit* adAlani = alan(yeni, metin("adSoyad"));
        ASSERT_TRUE(adAlani);
        // The name stands for no stored student; it only has to arrive in the field letter by
        // letter. It is compared with EXPECT, so the steps that leave the editor still run if it
        // did not.
        s.yaz(adAlani, g.sayfadan(777));
        EXPECT_EQ(adAlani->text(), g.sayfadan(777));
        // Left unsaved: Escape asks, and its safe answer keeps editing; the second answer leaves.
        s.tus(nullptr, Qt::Key_Escape);
        ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << qPrintable(yazilar(p.w()));
        // The first button has the focus when the question opens. One Tab moves to the second,
        // which leaves without saving, and Return presses it; Return alone would stay in the
        // editor.
        s.tus(nullptr, Qt::Key_Tab);
        s.tus(nullptr, Qt::Key_Return);
        ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("OgrenciEditEkran")) == nullptr; }, 30000)) << qPrintable(s.ekranlar());
        anaEkranaDon(s, {"OgrenciListeEkran"});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }

    // A backup into a folder, from the settings' data operations.
    QWidget* manuel = nullptr;
    // Goes from the main screen through the side menu and the settings to the backup screen and
    // sets manuel. It is called twice, and the second call must replace the pointer, as the first
    // screen has been left by then. Its assertions end only the lambda, so each call is followed
    // by a check.
    const auto yedeklemeyeGit = [&] {
        s.bas(adli(ana, QStringLiteral("menuDugmesi")));
        QWidget* ayarlarSatiri = nullptr;
        ASSERT_TRUE(bekle([&] { return (ayarlarSatiri = adli(ana, QStringLiteral("ayarlar"))) != nullptr; }));
        s.bas(ayarlarSatiri);
        QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
        ASSERT_TRUE(ayarlar) << qPrintable(dokum(p.w()));
        s.bas(adli(ayarlar, QStringLiteral("dataIslemleri")));
        QWidget* veri = s.bekleEkran(QStringLiteral("DataIslemleriEkran"));
        ASSERT_TRUE(veri) << qPrintable(dokum(p.w()));
        s.bas(adli(veri, QStringLiteral("manuelYedekleme")));
        manuel = s.bekleEkran(QStringLiteral("ManuelYedeklemeEkran"));
        ASSERT_TRUE(manuel) << qPrintable(s.ekranlar());
    };
    yedeklemeyeGit();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.bas(adli(manuel, QStringLiteral("yedekle")));
    const QString yedekKlasoru = QDir(belgeler).filePath(QStringLiteral("yedekler"));
    ASSERT_TRUE(QDir().mkpath(yedekKlasoru));
    dosyaDialogundaSec(s, yedekKlasoru);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QString yedek;
    ASSERT_TRUE(bekle([&] {
        const QStringList l = QDir(yedekKlasoru).entryList(QDir::Files);
        yedek = l.isEmpty() ? QString() : QDir(yedekKlasoru).filePath(l.front());
        // A file can appear in the folder before anything has been written to it, so a size above
        // zero is asked for as well. The path kept here is the one typed in at the restore.
        return !yedek.isEmpty() && QFileInfo(yedek).size() > 0;
    }, 60000)) << qPrintable(yazilar(p.w()));

    // A student typed after the backup, whom its restore takes away.
    anaEkranaDon(s, {"ManuelYedeklemeEkran", "DataIslemleriEkran", "AyarlarEkran"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    // The pointers from the first visit belong to a screen that has been left since. The list, the
    // editor, the school chooser and the rows are therefore all looked up again before use.
    ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler);
    s.bas(adli(ogrenciler, QStringLiteral("ekle")));
    edit = s.bekleEkran(QStringLiteral("OgrenciEditEkran"));
    ASSERT_TRUE(edit);
    okulSecici = qobject_cast<QComboBox*>(adli(edit, QStringLiteral("okul")));
    ASSERT_TRUE(okulSecici);
    ASSERT_TRUE(bekle([&] { return okulSecici->findText(g.okul) >= 0; }, 30000));
    if (okulSecici->currentText() != g.okul)
        s.sec(okulSecici, g.okul);
    s.yaz(alan(edit, metin("ogrenciKimligi")), QStringLiteral("999"));
    s.yaz(alan(edit, metin("adSoyad")), g.sayfadan(999));
    s.tus(nullptr, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(bekle([&] { return alan(edit, metin("adSoyad"))->text().isEmpty(); })) << qPrintable(yazilar(p.w()));
    s.geri(QStringLiteral("OgrenciEditEkran"));
    satirlar = liste(ogrenciler);
    ASSERT_TRUE(satirlar);
    // 23 plus the one just added. This check gives the later one its meaning: only if the count
    // was 24 before the restore does 23 after it show that the backup's state came back.
    EXPECT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 24; }, 30000)) << satirlar->model()->rowCount();
    anaEkranaDon(s, {"OgrenciListeEkran"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    yedeklemeyeGit();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // And its restore: the question and each extra confirmation open on Cancel, Continue is a
    // Tab away; the end is told in a dialog.
    s.bas(adli(manuel, QStringLiteral("yedegiGeriYukle")));
    // Counts the confirmations given. The loop ends when the file dialog appears, when nothing
    // comes within the time limit, or after 20 rounds, so a question that keeps coming back cannot
    // hold the test forever.
    int onay = 0;
    while (!dosyaDialogu() && onay < 20) {
        QDialog* d = nullptr;
        // Waits for whichever comes first, the file dialog or a dialog with a Continue button. d
        // is set inside the condition and is used only after the check below has ruled out the
        // file dialog.
        if (!bekle([&] { return dosyaDialogu() || ((d = acikDialog()) && dugme(d, metin("devamEt"))); }, 15000))
            break;
        if (dosyaDialogu())
            break;
        EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == dugme(d, metin("iptal")); }, 5000))
            << "confirmation " << onay << " opens on "
            << (QApplication::focusWidget() ? qPrintable(adi(QApplication::focusWidget())) : "nothing");
        // Remembers this dialog so that the wait below can see it go. Without that, the next round
        // could find the same dialog still closing, press its button again and count it twice.
        QPointer<QDialog> acik(d);
        s.dialogda(metin("devamEt"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        bekle([&] { return !acik || !acik->isVisible(); }, 10000);
        ++onay;
    }
    // The opening question and ten further confirmations. Fewer would mean that the restore, which
    // replaces all data, is guarded less than intended; more would also show, as the loop allows
    // up to 20.
    EXPECT_EQ(onay, 11);
    dosyaDialogundaSec(s, yedek);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && gorunuyor(metin("islemTamamlandi")); }, 60000))
        << qPrintable(yazilar(p.w()));
    s.dialogda(metin("tamam"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    anaEkranaDon(s, {"ManuelYedeklemeEkran", "DataIslemleriEkran", "AyarlarEkran"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // What the restore handed back: the 23 students of the backup, the exam and its three papers
    // with their counts.
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler);
    satirlar = liste(ogrenciler);
    ASSERT_TRUE(satirlar);
    // Student 999 was added after the backup, so the count falls from 24 to 23. If the restore had
    // merged the data instead of replacing it, 24 would remain.
    EXPECT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 23; }, 30000)) << satirlar->model()->rowCount();
    anaEkranaDon(s, {"OgrenciListeEkran"});
    s.bas(adli(ana, QStringLiteral("SinavListeEkran")));
    sinavlar = s.bekleEkran(QStringLiteral("SinavListeEkran"));
    ASSERT_TRUE(sinavlar);
    sinavSatirlari = liste(sinavlar, metin("sinavlar", "/dil/en.json"));
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("kagitlar", "/dil/en.json"));
    kagitListe = s.bekleEkran(QStringLiteral("KagitListeEkran"));
    ASSERT_TRUE(kagitListe);
    kagitSatirlari = liste(kagitListe, metin("kagitlar", "/dil/en.json"));
    ASSERT_TRUE(kagitSatirlari);
    EXPECT_TRUE(bekle([&] { return kagitSatirlari->model()->rowCount() == 3; }, 15000)) << kagitSatirlari->model()->rowCount();
    sonuclarTutar(s, kagitSatirlari, sonuclar);
    s.geri(QStringLiteral("KagitListeEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The bulk SMS screen (offered in Turkish): from its message Tab goes round every control of
    // the screen and back to the message, and Shift+Tab the same way back.
    if (sistemDili() == QLatin1String("tr")) {
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
        s.satiraBas(sinavSatirlari, 0);
        s.sayfadaSec(metin("sonuclariVelilereGonder", "/dil/en.json"));
        s.sayfadaSec(QStringLiteral("Toplu Sms Gönder"));
        QWidget* sablonlar = s.bekleEkran(QStringLiteral("MesajSablonListeEkran"), 30000);
        ASSERT_TRUE(sablonlar) << qPrintable(s.ekranlar());
        s.turuAtla();
        QListView* sablonSatirlari = liste(sablonlar);
        ASSERT_TRUE(sablonSatirlari);
        s.satiraBas(sablonSatirlari, 0);
        QWidget* sms = nullptr;
        // Both parts are needed: the message editor must be up and the list of templates gone.
        // While the two overlap, keys could still go to the list.
        ASSERT_TRUE(bekle([&] { return (sms = ekran(QStringLiteral("SmsApiEditorEkran"))) && !ekran(QStringLiteral("MesajSablonListeEkran")); }, 30000))
            << qPrintable(s.ekranlar());
        s.turuAtla();
        auto* mesaj = bul<QPlainTextEdit>(sms, [](QPlainTextEdit* e) { return e->objectName() == QLatin1String("mesaj"); });
        ASSERT_TRUE(mesaj);
        ASSERT_TRUE(s.odakla(mesaj)) << qPrintable(s.sonSekmeler.join(QStringLiteral(" > ")));
        const QStringList ileri = sekmeTuru(s, Qt::NoModifier);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The last entry is mesaj when the round closed and empty when it did not. The names
        // checked below then show that the round also passed the controls that matter and did not
        // just skip from one to the message.
        EXPECT_EQ(ileri.back(), QStringLiteral("mesaj")) << "Tab never came back: " << qPrintable(ileri.join(QStringLiteral(" > ")));
        for (const char* ad : {"geri", "ileri", "hesap", "hesapEkle", "alici", "sablonSec", "ozelAlanEkle"})
            EXPECT_TRUE(ileri.contains(QLatin1String(ad))) << ad << " not reached: " << qPrintable(ileri.join(QStringLiteral(" > ")));
        // Starts from the message again, because the forward round ended there. Had that round
        // stayed open, this one would begin somewhere else and the comparison below would fail as
        // well.
        const QStringList geri = sekmeTuru(s, Qt::ShiftModifier);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Both lists end with the start itself, so that entry is cut off before they are compared.
        // Forward a, b, c, mesaj and backward c, b, a, mesaj give a, b, c on both sides once the
        // backward one is reversed.
        QStringList tersi = geri.mid(0, geri.size() - 1);
        std::reverse(tersi.begin(), tersi.end());
        EXPECT_EQ(tersi, ileri.mid(0, ileri.size() - 1)) << qPrintable(geri.join(QStringLiteral(" > ")));
        s.geri(QStringLiteral("SmsApiEditorEkran"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    anaEkranaDon(s, {"SinavListeEkran"});

    // Checked at the end because the list gathers events over the whole run. A single mouse event
    // would mean that some step did not get by on the keyboard alone.
    EXPECT_TRUE(s.x->fare.isEmpty()) << "mouse events reached the program: " << qPrintable(s.x->fare.join(QStringLiteral(", ")));
    std::printf("keys: %d to reach the key's first question, %d for its 20 questions; papers (questions / whole paper): ",
                anahtaraKadar, anahtarTuslari);
    for (qsizetype i = 0; i < kagitTuslari.size(); ++i)
        std::printf("%d / %d  ", kagitTuslari[i], kagitTumTuslari[i]);
    std::printf("; %d keys in all\n", s.x->basilan);
}

// Every screen the main screen, its side menu and the settings open, by keys on a fresh account,
// each checked as a keyboard user meets it; in Turkish in the dark theme.
TEST(KlavyeEkranAdim, DISABLED_Ekranlar)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("KlavyeEkranAdim")));
    // Like the day's program, it is not deleted in this test, so a failed ASSERT does not tear it
    // down on the way out.
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, Yol::xKlavye);
    ASSERT_TRUE(s.x->hazir()) << "no X server with the test extension";
    const Gun g = gunu();
    hesapAc(s, qEnvironmentVariable("KLAVYE_GUNU_EPOSTA"), g);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);

    // In Turkish the dark theme, chosen by keys from the settings: the theme's chooser, its last
    // option.
    if (sistemDili() == QLatin1String("tr")) {
        s.bas(adli(ana, QStringLiteral("menuDugmesi")));
        QWidget* ayarlarSatiri = nullptr;
        ASSERT_TRUE(bekle([&] { return (ayarlarSatiri = adli(ana, QStringLiteral("ayarlar"))) != nullptr; }));
        s.bas(ayarlarSatiri);
        QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
        ASSERT_TRUE(ayarlar) << qPrintable(s.ekranlar());
        // The class is matched by its name through Qt's meta-object system, so the test needs no
        // header of that widget. Renaming the class would leave this search without a match, and
        // the compiler would not notice.
        s.bas(bul<QWidget>(ayarlar, [](QWidget* w) { return w->inherits("TemaAyarWidget"); }));
        QDialog* d = nullptr;
        ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000));
        QList<QWidget*> secenekler = sekmeyeAcik(d);
        ASSERT_FALSE(secenekler.isEmpty());
        const QString koyu = QStringLiteral("Koyu");
        // Steps down until the focused option's name contains the wanted word, with six presses at
        // most. The loop also ends without a match, so the ASSERT after it decides whether Return
        // may be pressed.
        for (int i = 0; i < 6 && !adi(QApplication::focusWidget()).contains(koyu); ++i)
            s.tus(nullptr, Qt::Key_Down);
        ASSERT_TRUE(adi(QApplication::focusWidget()).contains(koyu)) << qPrintable(tanim(QApplication::focusWidget()));
        s.tus(nullptr, Qt::Key_Return);
        ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000));
        // Judges the theme by what is drawn and not by the stored setting: lightness runs from 0
        // to 255, and a window colour below the middle counts as dark.
        EXPECT_TRUE(bekle([&] { return p.w()->window()->palette().color(QPalette::Window).lightness() < 128; }, 10000))
            << "the dark theme did not come";
        // The change of theme may build the main screen anew, so the old pointer is dropped and
        // fetched again once the settings are closed. Everything below works with the new one.
        ana = nullptr;
        s.geri(QStringLiteral("AyarlarEkran"));
        ASSERT_TRUE(bekle([&] { return (ana = ekran(QStringLiteral("AnaEkran"))) != nullptr; }));
    }

    // The main screen: the root, which Escape does not leave.
    sekmeleriSina(s, ana, QStringLiteral("AnaEkran"), false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // Each tile's screen.
    for (const char* rota : {"OptikFormListeEkran", "OgrenciListeEkran", "SinavListeEkran", "CevapEkran", "KagitListeEkran",
                             "RaporListeEkran"}) {
        // A tile has the same object name as the screen it opens, so one string serves to find the
        // tile, to check the screen and to recognise the tile again when the keys come back. A
        // missing tile is reported and the others are still tried.
        QWidget* tile = adli(ana, QLatin1String(rota));
        EXPECT_TRUE(tile) << rota << " has no tile";
        if (!tile)
            continue;
        s.bas(tile);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ekraniSina(s, QLatin1String(rota));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran"))) << qPrintable(s.ekranlar());
        // Back on the tile that opened it (or its namesake, if the screen was built anew).
        EXPECT_TRUE(bekle([&] {
            QWidget* f = QApplication::focusWidget();
            return f && ana->isAncestorOf(f) && f->objectName() == QLatin1String(rota);
        }, 5000))
            << "back from " << rota << " the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
    }

    // The side menu: a panel that holds Tab, closed by Escape.
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    QWidget* menu = nullptr;
    ASSERT_TRUE(bekle([&] { return (menu = adli(p.w(), QStringLiteral("solMenu"))) != nullptr && !menuSatirlari(ana).isEmpty(); }))
        << qPrintable(dokum(p.w()));
    sekmeleriSina(s, menu, QStringLiteral("the side menu"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return !adli(p.w(), QStringLiteral("solMenu")); }, 10000)) << "Escape did not close the side menu";

    // Each of its pages' screens: the pages' heading opens their rows.
    const auto menuyuAc = [&] {
        // Can be called with the menu open or closed. The button is pressed only when the menu is
        // not there, and the heading only when it is the single row, since pressing it with the
        // pages showing might fold them again.
        if (!adli(p.w(), QStringLiteral("solMenu")))
            s.bas(adli(ana, QStringLiteral("menuDugmesi")));
        ASSERT_TRUE(bekle([&] { return !menuSatirlari(ana).isEmpty(); })) << qPrintable(dokum(p.w()));
        if (menuSatirlari(ana).size() == 1) {
            s.bas(menuSatirlari(ana).front());
            ASSERT_TRUE(bekle([&] { return menuSatirlari(ana).size() > 1; })) << "the pages' heading opened no rows";
        }
    };
    menuyuAc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const qsizetype sayfa = menuSatirlari(ana).size();
    // Row 0 is the heading, so the pages start at 1. With five rows in all, rows 1 to 4 are
    // visited.
    for (qsizetype i = 1; i < sayfa; ++i) {
        menuyuAc();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The rows are fetched again in each round and picked by index, because the menu may have
        // been rebuilt since. An unchanged number of rows is what lets index i still stand for the
        // next page.
        ASSERT_EQ(menuSatirlari(ana).size(), sayfa);
        QWidget* satir = menuSatirlari(ana).at(i);
        // The name is taken before the row is pressed, as the row may disappear with the menu and
        // the failure message below still needs it.
        const QString ad = adi(satir);
        s.bas(satir);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        QString rota;
        // Which screen a row leads to is not known here, so the topmost screen's name is read
        // until there is one. That name then tells ekraniSina what to check. A row that opens
        // nothing is a failure, but the remaining rows are still visited.
        if (!bekle([&] { return !(rota = ustteki()).isEmpty(); }, 15000)) {
            ADD_FAILURE() << "the side menu's " << qPrintable(ad) << " opened no screen: " << qPrintable(s.ekranlar());
            continue;
        }
        ekraniSina(s, rota);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran"))) << qPrintable(s.ekranlar());
    }
    if (adli(p.w(), QStringLiteral("solMenu")))
        s.tus(nullptr, Qt::Key_Escape);

    // Settings, and from it Data Operations.
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    QWidget* ayarlarSatiri = nullptr;
    ASSERT_TRUE(bekle([&] { return (ayarlarSatiri = adli(ana, QStringLiteral("ayarlar"))) != nullptr; }));
    s.bas(ayarlarSatiri);
    QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
    ASSERT_TRUE(ayarlar) << qPrintable(s.ekranlar());
    s.turuAtla();
    sekmeleriSina(s, ayarlar, QStringLiteral("AyarlarEkran"), false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Each row's chooser: a dialog that holds Tab, closed by Escape with the keys back on its row.
    for (QWidget* satir : ayarlar->findChildren<QWidget*>()) {
        // Only rows that open a list of choices are tried, again matched by class name, and hidden
        // ones are passed over because they cannot take focus.
        if (!satir->inherits("RadioListAyarWidget") || !satir->isVisible())
            continue;
        const QString ad = adi(satir);
        s.bas(satir);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        QDialog* d = nullptr;
        if (!bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) {
            ADD_FAILURE() << "the row " << qPrintable(ad) << " opened no chooser";
            continue;
        }
        sekmeleriSina(s, d, ad + QStringLiteral("'s chooser"), true);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.tus(nullptr, Qt::Key_Escape);
        ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad) << "'s chooser";
        // The list of known exceptions is asked only when the focus did not come back to the row
        // in time. A row that behaves needs no entry there, and one that has an entry does not
        // fail the test.
        EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == satir; }, 2000) ||
                    bilinen(ad + QStringLiteral("'s chooser"), "back on its row"))
            << "after " << qPrintable(ad) << "'s chooser the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
    }
    s.bas(adli(ayarlar, QStringLiteral("dataIslemleri")));
    ekraniSina(s, QStringLiteral("DataIslemleriEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AyarlarEkran")));
    s.geri(QStringLiteral("AyarlarEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));
    // The side menu's row that opened the settings has gone with the menu: a named control of the
    // main screen (its first) has the keys.
    EXPECT_TRUE(bekle([&] {
        QWidget* f = QApplication::focusWidget();
        return f && ana->isAncestorOf(f) && f->isVisible() && !adi(f).trimmed().isEmpty();
    }, 5000)) << "back from the settings the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
    EXPECT_TRUE(s.x->fare.isEmpty()) << "mouse events reached the program: " << qPrintable(s.x->fare.join(QStringLiteral(", ")));
}

// The wrapper that runs by default. It passes the language and the account's mail address and
// leaves the step at gunuGecir's default; each wrapper uses an address of its own, so the accounts
// do not collide.
TEST(KlavyeGunu, Ingilizce)
{
    gunuGecir("en", "gun.en@okul.com");
}

TEST(KlavyeGunu, Turkce)
{
    gunuGecir("tr", "gun.tr@okul.com");
}

// Every screen reached by keys and checked, in English and in Turkish.
TEST(KlavyeEkranlari, Ingilizce)
{
    // The last two arguments name the step and its suite. They match DISABLED_Ekranlar without its
    // prefix and KlavyeEkranAdim, so renaming that test means changing these strings too.
    gunuGecir("en", "ekran.en@okul.com", "Ekranlar", "KlavyeEkranAdim");
}

TEST(KlavyeEkranlari, Turkce)
{
    gunuGecir("tr", "ekran.tr@okul.com", "Ekranlar", "KlavyeEkranAdim");
}
