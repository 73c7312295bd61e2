#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs inside one application object, on the offscreen platform.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication uygulama(argc, argv);
    return RUN_ALL_TESTS();
}
