#include "arayuz/widget/ikonlar.h"

#include "arayuz/ayar/font/program_fontlari.h"
#include "destek/font_kapsami.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Opaque pixels of an icon drawn at 48 pixels.
int murekkep(const QIcon& ikon)
{
    const QImage r = ikon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            n += qAlpha(r.pixel(x, y)) > 128;
    return n;
}

// Every symbol character that the program's sources hold (the blocks of arrows, technical and
// geometric signs, dingbats and pictographs) is either in the program's own face, in both weights
// the screens draw it with, or drawn from the program's own SVG file: no control shows an empty box
// on a desktop without those symbols, and none takes its glyph from another face than its text.
TEST(Ikonlar, EverySymbolOfTheSourcesIsShippedOrDrawn)
{
    std::vector<QRawFont> yuzler;
    for (const char* ad : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        yuzler.emplace_back(QDir(ProgramFontlari::klasor()).filePath(QString::fromLatin1(ad)), 16);
        ASSERT_TRUE(yuzler.back().isValid()) << ad;
    }
    const auto yuzde = [&](const QString& s) {
        const char32_t c = s.toUcs4().value(0);
        return std::all_of(yuzler.begin(), yuzler.end(), [c](const QRawFont& f) { return f.supportsCharacter(c); });
    };
    const QRegularExpression sembol(QStringLiteral(
        "[\\x{2190}-\\x{2BFF}\\x{1F000}-\\x{1FAFF}]"));
    std::map<QString, QString> eksik;  // symbol, first file
    int bakilan = 0;
    QDirIterator it(QStringLiteral(MORVENA_KAYNAK_KLASORU "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << yol.toStdString();
        const QString metin = QString::fromUtf8(f.readAll());
        for (auto m = sembol.globalMatch(metin); m.hasNext();) {
            const QString s = m.next().captured();
            ++bakilan;
            if (Ikonlar::cizimAdi(s).isEmpty() && !yuzde(s) && !eksik.count(s))
                eksik.emplace(s, yol);
        }
    }
    EXPECT_GT(bakilan, 100);
    for (const auto& [s, yol] : eksik)
        ADD_FAILURE() << s.toStdString() << " U+" << QString::number(s.toUcs4().value(0), 16).toStdString() << " in "
                      << yol.toStdString();
}

TEST(Ikonlar, EveryDrawingLoadsAndAMissingOneIsEmpty)
{
    const char* const semboller[] = {"⌕", "⎋", "⎙", "⏲", "ⓘ", "⚿", "⤓", "⤢", "⤴", "⤾", "⧉", "🌐", "💾", "📎", "📷", "🕘", "🗑"};
    for (const char* s : semboller) {
        const QString ad = Ikonlar::cizimAdi(QString::fromUtf8(s));
        ASSERT_FALSE(ad.isEmpty()) << s;
        EXPECT_GT(murekkep(Ikonlar::sembol(QString::fromUtf8(s))), 60) << s << " " << ad.toStdString();
    }
    EXPECT_GT(murekkep(Ikonlar::grafik()), 60);
    EXPECT_EQ(murekkep(Ikonlar::cizim(QStringLiteral("yok"))), 0);
    // A symbol of the shipped typeface is its glyph.
    EXPECT_TRUE(Ikonlar::cizimAdi(QStringLiteral("⋮")).isEmpty());
    EXPECT_GT(murekkep(Ikonlar::sembol(QStringLiteral("⋮"))), 20);
}

// The road tests' scan: a shown text with a character of no shipped font is reported, a drawn
// icon is not, whatever text the button keeps.
TEST(Ikonlar, TheScanReportsOnlyCharactersNoShippedFontHolds)
{
    QWidget kok;
    auto* d = new QVBoxLayout(&kok);
    auto* atac = new QLabel(QStringLiteral("📎 Dosya"), &kok);
    atac->setObjectName(QStringLiteral("atac"));
    d->addWidget(atac);
    d->addWidget(new QLabel(QStringLiteral("<b>Ağ ⋮ ✕ العربية 한국어</b>"), &kok));
    auto* ikonlu = new QToolButton(&kok);
    ikonlu->setIcon(Ikonlar::sembol(QStringLiteral("🗑")));
    ikonlu->setText(QStringLiteral("🗑"));
    d->addWidget(ikonlu);
    kok.show();
    EXPECT_EQ(font_kapsami::eksikGosterenler(&kok), QStringList{QStringLiteral("QLabel 'atac': 📎 Dosya [📎]")});
}

}
