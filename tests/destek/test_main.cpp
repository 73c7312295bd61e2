#include "arayuz/ayar/font/program_fontlari.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs inside one application object, on the offscreen platform, and draws
// with the program's own fonts as the program does (the build lays them out beside its assets).
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication uygulama(argc, argv);
    const QString veri = qEnvironmentVariable("MORVENA_DATA_DIR");
    if (!veri.isEmpty())
        ProgramFontlari::setKlasor(QDir(veri).filePath(QStringLiteral("lumeno_assets/font")));
    ProgramFontlari::kaydet();
    return RUN_ALL_TESTS();
}
