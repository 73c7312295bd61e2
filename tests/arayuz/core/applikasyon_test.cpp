#include "arayuz/core/applikasyon.h"

#include <gtest/gtest.h>

// One process, one first read: the order of these checks is the point of the test.
TEST(Applikasyon, IlkOkumaHepsiniSabitler)
{
    EXPECT_FALSE(Applikasyon::isWeb());
    EXPECT_FALSE(Applikasyon::isIos());
    EXPECT_TRUE(Applikasyon::isWindows());
    EXPECT_TRUE(Applikasyon::isMasaustu());
    EXPECT_FALSE(Applikasyon::isMacos());
    EXPECT_FALSE(Applikasyon::isMobil());
    EXPECT_FALSE(Applikasyon::isAndroid());
    EXPECT_FALSE(Applikasyon::isWeb());
}
