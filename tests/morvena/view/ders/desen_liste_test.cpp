/*
 * Tests the answer-pattern list and its editor against the installed built-in patterns. Unlike
 * course names, a pattern is kept and compared exactly as typed, including case and outer blanks.
 * The remaining tests delete and restore a built-in pattern, and check the row subtitle and the
 * search.
 */
#include "morvena/view/desen/desen_liste_controller.h"

#include "ad_liste_test_ortami.h"

namespace {

class DesenListeTest : public AdListeTestOrtami {
protected:
    void SetUp() override
    {
        AdListeTestOrtami::SetUp();
        // The catalogue must be in place before the patterns are installed, so this follows the
        // base set-up.
        auto k = DesenStandart::standartOlustur();
        QCoro::waitFor(k);
    }
};

TEST_F(DesenListeTest, CharactersAreUniqueExactlyAsTyped)
{
    struct Durum {
        QString karakterler;
        bool kabul;
    } const durumlar[] = {
        {QStringLiteral("ABCDE"), false},
        {QStringLiteral("EDCBA"), true},
        {QStringLiteral("abcde"), true},
        {QStringLiteral(" ABCDE"), true},
        {QString(60, QLatin1Char('A')), true},
        {QString(61, QLatin1Char('B')), false},
        {QString(), false},
    };
    // ABCDE is already taken by a built-in pattern, but a different order, case or leading blank
    // makes a new one. The length may run from 1 to 60 characters.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.karakterler.toStdString());
        auto e = editor<DesenEditController>();
        e->onAdDegisti(d.karakterler);
        auto t = e->kaydet();
        QCoro::waitFor(t);
        ASSERT_EQ(e->eklenenler.size(), d.kabul ? 1u : 0u);
        // A refused pattern leaves eklenenler empty, so its first element may be read only in the
        // accepted cases.
        if (d.kabul) {
            EXPECT_EQ(e->eklenenler[0].c, d.karakterler);
        }
    }
    // Stored as typed: the leading blank reads back.
    auto g = StandartDataServis::getDesen(QStringLiteral(" ABCDE"));
    EXPECT_TRUE(QCoro::waitFor(g));
}

TEST_F(DesenListeTest, BuiltInSevenGoesAndComesBackWithItsId)
{
    auto c = liste<DesenListeController>();
    const auto yedi = bul(*c, QStringLiteral("0123456789"));
    ASSERT_TRUE(yedi);
    dialog().kabulEt();
    auto t = c->onSil(yedi);
    QCoro::waitFor(t);
    bekle(durum.get());
    EXPECT_FALSE(bul(*c, QStringLiteral("0123456789")));
    EXPECT_EQ(kuyruk, QStringList{dil().silindi()});
    // Restoring brings the pattern back under its fixed id 7 instead of a new one.
    auto o = c->varsayilanDesenleriOlustur();
    QCoro::waitFor(o);
    bekle(durum.get());
    const auto geri = bul(*c, QStringLiteral("0123456789"));
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri->a, 7);
}

TEST_F(DesenListeTest, RowShowsTheLengthAndSearchFindsTheLetters)
{
    auto c = liste<DesenListeController>();
    const auto alfabe = bul(*c, DesenStandart::metinKarakterleri());
    ASSERT_TRUE(alfabe);
    EXPECT_EQ(c->altBaslik(*alfabe), dil().itemUzunluk(Dil::inst().desen()) + QStringLiteral(" : 29"));
    auto a = c->onTextDegisti(QStringLiteral("bc"));
    QCoro::waitFor(a);
    bekle(durum.get());
    // The expected rows come from the catalogue itself, and both sides are sorted because only the
    // matches matter here, not their order. The fixed count of 7 keeps the test from passing with
    // two empty lists.
    QStringList beklenen;
    for (const auto& d : DesenStandart::liste())
        if (d->c.contains(QStringLiteral("BC")))
            beklenen << d->c;
    QStringList l = adlar(*c);
    l.sort();
    beklenen.sort();
    EXPECT_EQ(l, beklenen);
    EXPECT_EQ(l.size(), 7);
}

}
