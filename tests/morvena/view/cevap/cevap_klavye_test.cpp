// The answer key typed with the keyboard alone in a real window: letters mark and move on, the
// arrows walk the rows and options, Space toggles, Delete clears, and the focus never leaves the
// question just marked.
#include "cevap_test_ortami.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"

#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/cevap/cevap_widget.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

class CevapKlavyeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pencereyeAl(o.ekranlar, kok, QSize(900, 700)));
        o.ekranlar.bosEkranAc();
        e = o.ac();
        ASSERT_TRUE(e);
        ASSERT_TRUE(kosulGerceklesene([this] { return satirlar().size() == 20; }, 5000));
        // The coach mark of the screen shows once; it is skipped.
        CevapController* c = e->c();
        if (kosulGerceklesene([c] { return c->ogretici.calisan() != nullptr; }, 2000))
            c->ogretici.calisan()->atla();
        QCoreApplication::processEvents();
    }
    void TearDown() override { penceredenCik(o.ekranlar); }

    std::vector<CevapWidget*> satirlar() const { return e->liste()->satirlar(); }
    // The row and the control of the row that hold the focus; -1 when the focus is elsewhere.
    std::pair<int, int> odak() const
    {
        const std::vector<CevapWidget*> l = satirlar();
        for (size_t i = 0; i < l.size(); ++i)
            if (const int p = l[i]->odakParca(); p >= 0)
                return {int(i), p};
        return {-1, -1};
    }
    // One key to the focused control, as the keyboard sends it; counted.
    void bas(int tus, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        ++basilan;
        QTest::keyClick(f, Qt::Key(tus), m);
        QCoreApplication::processEvents();
    }
    void harf(QChar h)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        ++basilan;
        QTest::keyClick(f, h.toLatin1());
        QCoreApplication::processEvents();
    }
    int64_t kelime(int64_t soru) const
    {
        const auto x = o.kayit(o.fizikId, 0, soru);
        return x ? x->h : 0;
    }
    static int64_t b(int secenek) { return int64_t(1) << (secenek + 1); }

    CevapEkranOrtami o{20, QStringLiteral("ABCD"), QStringLiteral("ABCDE"), 0, 2};
    UygulamaKoku kok;
    CevapEkran* e = nullptr;
    int basilan = 0;
};

TEST_F(CevapKlavyeTest, TwentyQuestionsTypedByTheirLettersOneKeyEach)
{
    satirlar()[0]->odakla(0);
    ASSERT_EQ(odak(), std::make_pair(0, 0));
    const QString cevaplar = QStringLiteral("ABCDEabcdeEDCBAedcba");
    for (int s = 0; s < 20; ++s) {
        harf(cevaplar[s]);
        // The next question has the focus; the last keeps it.
        ASSERT_TRUE(kosulGerceklesene([&] { return odak().first == std::min(s + 1, 19); }, 3000)) << s;
    }
    for (int s = 1; s <= 20; ++s)
        ASSERT_TRUE(kosulGerceklesene([&] { return kelime(s) == b(cevaplar[s - 1].toUpper().unicode() - 'A'); }, 3000))
            << s << " " << kelime(s);
    EXPECT_LE(basilan, 3 * 19 + 1) << "at most 3 keys a question after the first";
    EXPECT_EQ(basilan, 20);
    // Typing a letter again replaces the mark; a letter that is no option changes nothing.
    satirlar()[0]->odakla(0);
    harf(QLatin1Char('c'));
    ASSERT_TRUE(kosulGerceklesene([&] { return kelime(1) == b(2); }, 3000));
    EXPECT_EQ(odak().first, 1);
    harf(QLatin1Char('z'));
    EXPECT_EQ(kelime(2), b(1));
    EXPECT_EQ(odak().first, 1);
}

// Each step: a key on the focused control, then where the focus is and the answer of the row.
struct CevapKlavyeAdim {
    const char* ad;
    int tus;
    Qt::KeyboardModifiers m;
    int satir, parca;
    int64_t soru, kelime;
};

TEST_F(CevapKlavyeTest, ArrowsSpaceAndDeleteOnASingleAnswerKey)
{
    satirlar()[0]->odakla(0);
    const CevapKlavyeAdim adimlar[] = {
        {"Space marks A", Qt::Key_Space, Qt::NoModifier, 0, 0, 1, b(0)},
        {"Right to B", Qt::Key_Right, Qt::NoModifier, 0, 1, 1, b(0)},
        {"Space on B replaces A", Qt::Key_Space, Qt::NoModifier, 0, 1, 1, b(1)},
        {"Space on B again clears it", Qt::Key_Space, Qt::NoModifier, 0, 1, 1, 0},
        {"Space marks B", Qt::Key_Space, Qt::NoModifier, 0, 1, 1, b(1)},
        {"Left stops at A", Qt::Key_Left, Qt::NoModifier, 0, 0, 1, b(1)},
        {"Left at the first option stays", Qt::Key_Left, Qt::NoModifier, 0, 0, 1, b(1)},
        {"Shift+Space adds A", Qt::Key_Space, Qt::ShiftModifier, 0, 0, 1, b(0) | b(1)},
        {"Down keeps the column", Qt::Key_Down, Qt::NoModifier, 1, 0, 2, 0},
        {"Space marks A of question 2", Qt::Key_Space, Qt::NoModifier, 1, 0, 2, b(0)},
        {"Right to B of question 2", Qt::Key_Right, Qt::NoModifier, 1, 1, 2, b(0)},
        // Question 1 holds two answers now: the key takes several, Space adds.
        {"Space adds B", Qt::Key_Space, Qt::NoModifier, 1, 1, 2, b(0) | b(1)},
        {"Delete clears question 2", Qt::Key_Delete, Qt::NoModifier, 1, 1, 2, 0},
        {"Up back to question 1", Qt::Key_Up, Qt::NoModifier, 0, 1, 1, b(0) | b(1)},
        {"Backspace clears question 1", Qt::Key_Backspace, Qt::NoModifier, 0, 1, 1, 0},
        {"Tab to question 2", Qt::Key_Tab, Qt::NoModifier, 1, 1, 2, 0},
        {"Shift+Tab to question 1", Qt::Key_Backtab, Qt::ShiftModifier, 0, 1, 1, 0},
        {"Up at the first question stays", Qt::Key_Up, Qt::NoModifier, 0, 1, 1, 0},
    };
    for (const CevapKlavyeAdim& a : adimlar) {
        SCOPED_TRACE(a.ad);
        bas(a.tus, a.m);
        ASSERT_TRUE(kosulGerceklesene([&] { return kelime(a.soru) == a.kelime; }, 3000)) << kelime(a.soru);
        QCoreApplication::processEvents();
        EXPECT_EQ(odak(), std::make_pair(a.satir, a.parca));
    }
    // After the last question Tab leaves the list for the next control.
    satirlar()[19]->odakla(0);
    bas(Qt::Key_Tab);
    EXPECT_EQ(odak().first, -1);
}

TEST_F(CevapKlavyeTest, RightMovesToThePreviousOptionUnderARightToLeftLanguage)
{
    // The direction an Arabic setting gives the root.
    kok.setLayoutDirection(Qt::RightToLeft);
    kuyrukBosalana();
    satirlar()[3]->odakla(2);
    ASSERT_EQ(odak(), std::make_pair(3, 2));
    bas(Qt::Key_Right);
    EXPECT_EQ(odak(), std::make_pair(3, 1));
    bas(Qt::Key_Left);
    bas(Qt::Key_Left);
    EXPECT_EQ(odak(), std::make_pair(3, 3));
    // The option to the left on screen is the later one.
    auto* c = satirlar()[3]->findChild<QAbstractButton*>(QStringLiteral("secenek_2"));
    auto* d = satirlar()[3]->findChild<QAbstractButton*>(QStringLiteral("secenek_3"));
    ASSERT_TRUE(c && d);
    EXPECT_LT(d->mapTo(&kok, QPoint()).x(), c->mapTo(&kok, QPoint()).x());
    bas(Qt::Key_Space);
    EXPECT_TRUE(kosulGerceklesene([&] { return kelime(4) == b(3); }, 3000));
}

}  // namespace

namespace {

// Tab from the control above the rows enters the first question, and Shift+Tab from the first
// question leaves the rows there again, however the rows came in (the last first) and after one
// of them is drawn again for a mark.
TEST_F(CevapKlavyeTest, TabEntersTheRowsAtTheFirstQuestion)
{
    auto* referans = e->findChild<QWidget*>(QStringLiteral("referans"));
    ASSERT_TRUE(referans && referans->isVisible());
    for (int tur = 0; tur < 2; ++tur) {
        referans->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(referans->hasFocus());
        // Past the list's own scroll area, if it takes a stop, to the first question.
        for (int i = 0; i < 3 && odak().first < 0; ++i)
            bas(Qt::Key_Tab);
        EXPECT_EQ(odak(), std::make_pair(0, 0)) << tur;
        // A mark on the last question draws its row again.
        satirlar()[19]->odakla(0);
        harf(QLatin1Char('b'));
        ASSERT_TRUE(kosulGerceklesene([&] { return kelime(20) == b(1); }, 3000));
    }
}

}

namespace {

// A row is one Tab stop, as a radio group is: Tab takes only its first option, the arrows the
// others; so Shift+Tab back into the rows from the control after them lands where Tab left.
TEST_F(CevapKlavyeTest, EachRowIsOneTabStop)
{
    for (CevapWidget* w : satirlar()) {
        const std::vector<QWidget*> parcalar = w->odakParcalari();
        ASSERT_GT(parcalar.size(), 1u);
        EXPECT_TRUE(parcalar.front()->focusPolicy() & Qt::TabFocus);
        for (size_t i = 1; i < parcalar.size(); ++i)
            EXPECT_FALSE(parcalar[i]->focusPolicy() & Qt::TabFocus) << qPrintable(parcalar[i]->objectName());
    }
    satirlar()[19]->odakla(0);
    bas(Qt::Key_Tab);
    ASSERT_EQ(odak().first, -1);
    bas(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(odak(), std::make_pair(19, 0));
    // The arrows still reach every option of the row.
    bas(Qt::Key_Right);
    EXPECT_EQ(odak(), std::make_pair(19, 1));
}

}  // namespace
