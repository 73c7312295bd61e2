#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/ayar/font/program_fontlari.h"

#include "destek/font_kapsami.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shipped file that holds this face, read on its own.
QRawFont dosyadan(const QString& ad)
{
    for (const QString& yol : ProgramFontlari::dosyalar())
        if (yol.endsWith(QLatin1Char('/') + ad))
            return QRawFont(yol, 16);
    return {};
}

TEST(ProgramFontlari, TheProgramDrawsWithItsOwnDefaultTypeface)
{
    ASSERT_FALSE(ProgramFontlari::dosyalar().isEmpty()) << ProgramFontlari::klasor().toStdString();
    ASSERT_TRUE(ProgramFontlari::kaydet());
    EXPECT_EQ(QGuiApplication::font().family(), ProgramFontlari::varsayilanAile);
    EXPECT_EQ(QFontInfo(QFont()).family(), ProgramFontlari::varsayilanAile);
}

// Every weight the forms are drawn in resolves to the shipped face of that weight: the same
// outlines as the file (its header table, which holds the face's checksum, is the file's).
TEST(ProgramFontlari, EveryWeightOfTheFormsIsAShippedFace)
{
    struct Satir {
        QFont::Weight agirlik;
        bool italik;
        const char* dosya;
    };
    const Satir tablo[] = {
        {QFont::ExtraLight, false, "DejaVuSans-ExtraLight.ttf"},
        {QFont::Normal, false, "DejaVuSans.ttf"},
        {QFont::Bold, false, "DejaVuSans-Bold.ttf"},
        {QFont::Normal, true, "DejaVuSans-Oblique.ttf"},
        {QFont::Bold, true, "DejaVuSans-BoldOblique.ttf"},
    };
    for (const Satir& s : tablo) {
        SCOPED_TRACE(s.dosya);
        QFont f;
        f.setPixelSize(16);
        f.setWeight(s.agirlik);
        f.setItalic(s.italik);
        const QRawFont cizilen = QRawFont::fromFont(f);
        const QRawFont sevk = dosyadan(QString::fromLatin1(s.dosya));
        ASSERT_TRUE(sevk.isValid());
        ASSERT_TRUE(cizilen.isValid());
        EXPECT_EQ(cizilen.fontTable("head"), sevk.fontTable("head"));
    }
}

TEST(ProgramFontlari, TheBuiltInDocumentFontShips)
{
    for (const char* ad : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
        const auto b = ProgramFontlari::bayt(QString::fromLatin1(ad));
        ASSERT_TRUE(b) << ad;
        EXPECT_GE(QFontDatabase::addApplicationFontFromData(*b), 0) << ad;
    }
}

// The name of every language in its own script, and the sample of every script group of the
// report font catalogue, can be drawn with the shipped fonts alone.
TEST(ProgramFontlari, TheShippedFontsHoldEveryScriptOfTheLanguages)
{
    for (const auto& d : dilDataListe()) {
        EXPECT_EQ(font_kapsami::eksikler(d->ad), QString()) << d->languageCode.toStdString();
        EXPECT_EQ(font_kapsami::eksikler(d->ingilizceAd), QString()) << d->languageCode.toStdString();
    }
    const Fontlar katalog;
    for (const auto& g : katalog.grupListe())
        EXPECT_EQ(font_kapsami::eksikler(g->ornek), QString()) << g->subset.toStdString();
}

TEST(ProgramFontlari, AFolderWithoutTheFontsLeavesTheMachinesFontsAndReadsNothing)
{
    const QString eski = ProgramFontlari::klasor();
    QTemporaryDir bos;
    ProgramFontlari::setKlasor(bos.path());
    EXPECT_TRUE(ProgramFontlari::dosyalar().isEmpty());
    EXPECT_FALSE(ProgramFontlari::bayt(QStringLiteral("Roboto-Regular.ttf")));
    ProgramFontlari::setKlasor(eski);
    // Only file names of the folder are read.
    for (const char* ad : {"../font/Roboto-Regular.ttf", "/etc/passwd", "", ".."})
        EXPECT_FALSE(ProgramFontlari::bayt(QString::fromLatin1(ad))) << ad;
    EXPECT_TRUE(ProgramFontlari::bayt(QStringLiteral("Roboto-Regular.ttf")));
}

}
