#pragma once

#include "destek/ekran_test_ortami.h"

#include <QSize>
#include <QTest>

// Moves a screen test's navigation into a root window of the program (its `kap()` holds the
// screens), shown at that size and active; false when the window never became active.
template <class Kok>
bool pencereyeAl(EkranTestOrtami& ekran, Kok& kok, QSize boyut)
{
    ekran.nav.setKap(kok.kap());
    kok.resize(boyut);
    kok.show();
    kok.activateWindow();
    return QTest::qWaitForWindowActive(&kok);
}

// Closes the screens and brings the navigation back to the test's own stack.
inline void penceredenCik(EkranTestOrtami& ekran)
{
    ekran.nav.temizle();
    ekran.nav.setKap(&ekran.kap);
}
