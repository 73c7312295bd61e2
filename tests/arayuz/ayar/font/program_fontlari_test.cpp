#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/ayar/font/program_fontlari.h"

#include "destek/font_kapsami.h"

#include <QFileInfo>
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

// Every shipped file, the collection of Chinese, Japanese and Korean faces too, renamed for documents:
// each face keeps its outlines and takes the prefix before its family and PostScript names.
TEST(ProgramFontlari, DocumentsRegisterTheShippedFacesUnderFamiliesOfTheirOwn)
{
    const QString onek = QString::fromLatin1(ProgramFontlari::belgeOneki);
    for (const QString& yol : ProgramFontlari::dosyalar()) {
        const QString ad = QFileInfo(yol).fileName();
        SCOPED_TRACE(ad.toStdString());
        const auto bayt = ProgramFontlari::bayt(ad);
        ASSERT_TRUE(bayt);
        const auto adli = ProgramFontlari::belgeAdiyla(*bayt);
        ASSERT_TRUE(adli);
        const QRawFont asil(*bayt, 16), yeni(*adli, 16);
        ASSERT_TRUE(asil.isValid());
        ASSERT_TRUE(yeni.isValid());
        EXPECT_EQ(yeni.familyName(), onek + asil.familyName());
        for (const char* tablo : {"head", "cmap", "glyf", "hmtx"})
            EXPECT_EQ(yeni.fontTable(tablo), asil.fontTable(tablo)) << tablo;
        EXPECT_NE(yeni.fontTable("name"), asil.fontTable("name"));
    }
    // Both faces of the collection, each under its own renamed family.
    QStringList cjk;
    for (const QString& a : ProgramFontlari::belgeYedekAileleri())
        if (a.contains(QLatin1String("WenQuanYi")))
            cjk << a;
    EXPECT_EQ(cjk, (QStringList{onek + "WenQuanYi Micro Hei", onek + "WenQuanYi Micro Hei Mono"}));
    EXPECT_FALSE(ProgramFontlari::belgeAdiyla(QByteArray("not a font")));
    EXPECT_FALSE(ProgramFontlari::belgeAdiyla(QByteArray()));
    // A table directory pointing past the end of the file.
    QByteArray kesik = ProgramFontlari::bayt(QStringLiteral("NotoSansHebrew-Regular.ttf")).value_or(QByteArray()).left(200);
    EXPECT_FALSE(ProgramFontlari::belgeAdiyla(kesik));
}

// A document's family resolves to the shipped face in every weight it asks for, whatever faces of
// the same family the machine holds (a bold Noto Sans Arabic where the program ships a regular one).
TEST(ProgramFontlari, ADocumentFamilyIsTheShippedFaceInEveryWeight)
{
    const QStringList aileler = ProgramFontlari::belgeYedekAileleri();
    ASSERT_FALSE(aileler.isEmpty());
    for (const QString& a : aileler)
        EXPECT_TRUE(a.startsWith(QString::fromLatin1(ProgramFontlari::belgeOneki))) << a.toStdString();
    const struct {
        const char* dosya;
        bool kalin;
    } durumlar[] = {
        {"NotoSansArabic-Regular.ttf", false}, {"NotoSansArabic-Regular.ttf", true},
        {"NotoSansHebrew-Regular.ttf", false}, {"NotoSansHebrew-Regular.ttf", true},
        {"Roboto-Regular.ttf", false},         {"Roboto-Bold.ttf", true},
        {"wqy-microhei.ttc", false},           {"wqy-microhei.ttc", true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.dosya) + (d.kalin ? " bold" : ""));
        const QString aile = ProgramFontlari::belgeAilesi(QString::fromLatin1(d.dosya));
        ASSERT_TRUE(aileler.contains(aile)) << aile.toStdString();
        QFont f;
        f.setFamilies({aile});
        f.setPixelSize(16);
        f.setBold(d.kalin);
        const QRawFont cizilen = QRawFont::fromFont(f);
        ASSERT_TRUE(cizilen.isValid());
        EXPECT_EQ(cizilen.familyName(), aile);
        EXPECT_EQ(cizilen.fontTable("head"), dosyadan(QString::fromLatin1(d.dosya)).fontTable("head"));
    }
    EXPECT_TRUE(ProgramFontlari::belgeAilesi(QStringLiteral("Yok.ttf")).isEmpty());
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
