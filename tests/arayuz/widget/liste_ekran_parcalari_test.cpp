/*
 * Sends single key presses to a list view and checks which of them satirTuslari turns into a call
 * carrying the row and a long-press flag. One table of keys drives both tests: the first presses
 * with the middle one of three rows current and compares the call, the second presses with no
 * current row and expects silence. The callback writes into a local, and what that local holds
 * after the press is the result.
 */
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "destek/test_ayar_ortami.h"

#include "widget_test_destek.h"

#include <QListView>
#include <QStringListModel>
#include <QTest>

#include <optional>
#include <utility>

namespace {

struct SatirTusuDurumu {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* ad;
    Qt::Key tus;
    Qt::KeyboardModifiers degistirici;
    bool shiftBosluk;
    // The row action expected (long press or not); none when the key is not the list's.
    std::optional<bool> uzun;
};

class SatirTuslariTest : public EkranliTest, public ::testing::WithParamInterface<SatirTusuDurumu> {
protected:
    TestAyarOrtami ortam;
};

TEST_P(SatirTuslariTest, KeyOnTheCurrentRow)
{
    const SatirTusuDurumu& d = GetParam();
    QStringListModel model(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QListView liste;
    liste.setModel(&model);
    liste.setCurrentIndex(model.index(1));
    // Empty until the callback runs, so no call at all differs from a call with false.
    std::optional<std::pair<int, bool>> cagri;
    liste_ekrani::satirTuslari(&liste, [&](int satir, bool uzun) { cagri = {satir, uzun}; }, d.shiftBosluk);
    QTest::keyClick(&liste, d.tus, d.degistirici);
    if (!d.uzun) {
        EXPECT_FALSE(cagri);
        return;
    }
    ASSERT_TRUE(cagri);
    EXPECT_EQ(cagri->first, 1);
    EXPECT_EQ(cagri->second, *d.uzun);
}

TEST_P(SatirTuslariTest, NothingWithoutACurrentRow)
{
    const SatirTusuDurumu& d = GetParam();
    // The model has a row but none is made current, so even the keys that act in the test above
    // must do nothing.
    QStringListModel model(QStringList{QStringLiteral("a")});
    QListView liste;
    liste.setModel(&model);
    bool cagrildi = false;
    liste_ekrani::satirTuslari(&liste, [&](int, bool) { cagrildi = true; }, d.shiftBosluk);
    QTest::keyClick(&liste, d.tus, d.degistirici);
    EXPECT_FALSE(cagrildi);
}

INSTANTIATE_TEST_SUITE_P(
    Tuslar, SatirTuslariTest,
    ::testing::Values(SatirTusuDurumu{"Enter", Qt::Key_Enter, Qt::NoModifier, true, false},
                      SatirTusuDurumu{"Return", Qt::Key_Return, Qt::NoModifier, true, false},
                      SatirTusuDurumu{"Space", Qt::Key_Space, Qt::NoModifier, true, false},
                      SatirTusuDurumu{"MenuKey", Qt::Key_Menu, Qt::NoModifier, true, true},
                      SatirTusuDurumu{"ShiftSpace", Qt::Key_Space, Qt::ShiftModifier, true, true},
                      // Without the Shift+Space long press it taps like Space.
                      SatirTusuDurumu{"ShiftSpaceTapsWhenOff", Qt::Key_Space, Qt::ShiftModifier, false, false},
                      SatirTusuDurumu{"MenuKeyWhenOff", Qt::Key_Menu, Qt::NoModifier, false, true},
                      SatirTusuDurumu{"OtherKey", Qt::Key_A, Qt::NoModifier, true, std::nullopt}),
    [](const ::testing::TestParamInfo<SatirTusuDurumu>& i) { return std::string(i.param.ad); });

}
