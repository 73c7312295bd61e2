// The counters under an SMS text and the two fields that show them.
#include "smsgonderici/view/mesaj_editor_widget.h"
#include "smsgonderici/view/mesaj_sayac.h"

#include "destek/qt_yazdir.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the remaining-character and credit labels of an SMS text, first through the plain
// function mesajSayaci and then through two widgets that show its kind of result. One widget
// shares an observable text with its owner in both directions, the other starts from a given text
// and reports edits through a callback. Both keep empty or fresh labels until the point the tests
// pin down.
TEST(MesajSayacTest, RemainingCharactersAndCreditsByTheProvidersCount)
{
    struct Durum {
        QString metin;
        const char* kalan;
        const char* kontor;
    } const durumlar[] = {
        {QString(), "Kalan : 155/155", "Kontör : 1/6"},
        {QString(155, QLatin1Char('a')), "Kalan : 0/155", "Kontör : 1/6"},
        {QString(156, QLatin1Char('a')), "Kalan : 146/147", "Kontör : 2/6"},
        {QString(302, QLatin1Char('a')), "Kalan : 0/147", "Kontör : 2/6"},
        {QString(303, QLatin1Char('a')), "Kalan : 146/147", "Kontör : 3/6"},
        // "ç" counts twice: 154 + 2 characters.
        {QString(154, QLatin1Char('a')) + QStringLiteral("ç"), "Kalan : 146/147", "Kontör : 2/6"},
        // Above the limit the credits are shown as they are.
        {QString(891, QLatin1Char('a')), "Kalan : 146/147", "Kontör : 7/6"},
    };
    // The second value of Kalan is the size of the current credit: 155 for the first, 147
    // afterwards. So 156 characters leave 155 + 147 - 156 = 146 of 147.
    for (const Durum& d : durumlar) {
        const smsgonderici::MesajSayac s = smsgonderici::mesajSayaci(d.metin, 6);
        EXPECT_EQ(s.kalan, QString::fromUtf8(d.kalan)) << d.metin.size();
        EXPECT_EQ(s.kontor, QString::fromUtf8(d.kontor)) << d.metin.size();
    }
}

TEST(MesajSayacTest, TheEditorCountsFromItsFirstChangeAndFollowsTheOwnersText)
{
    // Declared before the editor so that it outlives it, as the editor follows later changes of
    // this text.
    Gozlenebilir<QString> metin;
    smsgonderici::MesajEditorWidget e(metin, nullptr);
    EXPECT_TRUE(e.kalanYazisi()->text().isEmpty());
    EXPECT_TRUE(e.kontorYazisi()->text().isEmpty());
    // A text set by the owner, as a chosen template is.
    metin.set(QString(156, QLatin1Char('a')));
    EXPECT_EQ(e.alan()->toPlainText(), metin());
    EXPECT_EQ(e.kalanYazisi()->text(), QStringLiteral("Kalan : 146/147"));
    EXPECT_EQ(e.kontorYazisi()->text(), QStringLiteral("Kontör : 2/6"));
    // Typing goes to the owner's text.
    e.alan()->clear();
    // Ten characters with "#" counted once, hence 155 - 10 = 145.
    QTest::keyClicks(e.alan(), QStringLiteral("ab #Numara"));
    EXPECT_EQ(metin(), QStringLiteral("ab #Numara"));
    EXPECT_EQ(e.kalanYazisi()->text(), QStringLiteral("Kalan : 145/155"));
}

TEST(MesajSayacTest, TheMessageFieldCountsAtOnceAndHandsEveryEditOn)
{
    // The callback writes here by reference, so it must outlive the widget.
    QString son;
    smsgonderici::MesajTextWidget w(QStringLiteral("5551234567 (12 Ali Annesi)"), QStringLiteral("abc"),
                                    [&son](QString m) { son = std::move(m); });
    EXPECT_EQ(w.etiket()->text(), QStringLiteral("5551234567 (12 Ali Annesi)"));
    EXPECT_EQ(w.kalanYazisi()->text(), QStringLiteral("Kalan : 152/155"));
    EXPECT_EQ(w.kontorYazisi()->text(), QStringLiteral("Kontör : 1/6"));
    w.alan()->setPlainText(QString(156, QLatin1Char('b')));
    EXPECT_EQ(son, QString(156, QLatin1Char('b')));
    EXPECT_EQ(w.kontorYazisi()->text(), QStringLiteral("Kontör : 2/6"));
}

}
