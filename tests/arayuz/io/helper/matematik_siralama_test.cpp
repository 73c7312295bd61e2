/*
 * Checks number statistics, rounding, number and interval reading, the judging of typed answers
 * and the natural ordering of texts, mostly through tables of inputs with their expected results.
 * Two tests go further with generated data from fixed seeds: one holds getSayi against muParser
 * called directly, the other tests the ordering rules of compareTo on random names before the
 * names go to std::sort. The tests on SayisalCevapTest run with an open log store in a temporary
 * folder, because they also require that reading an answer, however malformed, leaves no log
 * record.
 */
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include "destek/qt_yazdir.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <muParser.h>

#include <cstring>

#include <algorithm>
#include <cmath>

using Liste = std::vector<double>;

TEST(MatematikHelper, Istatistikler)
{
    // The sample formula is expected, dividing by n - 1: the mean is 5, the squared deviations add
    // up to 32, and 32 is divided by 7 rather than 8. One value would make that divisor zero, so
    // the next lines fix the result at 0 for one value and for none.
    EXPECT_NEAR(MatematikHelper::standartSapma({2, 4, 4, 4, 5, 5, 7, 9}), std::sqrt(32.0 / 7), 1e-12);
    EXPECT_EQ(MatematikHelper::standartSapma({7}), 0);
    EXPECT_EQ(MatematikHelper::standartSapma({}), 0);
    EXPECT_EQ(MatematikHelper::aritmetikOrtalama({}), 0);
    EXPECT_EQ(MatematikHelper::aritmetikOrtalama({1, 2, 6}), 3);
    EXPECT_EQ(MatematikHelper::ortalama(7, 0), 0);
    EXPECT_EQ(MatematikHelper::ortalama(7, 2), 3.5);
    EXPECT_EQ(MatematikHelper::yuzde(5, 0), 0);
    EXPECT_EQ(MatematikHelper::yuzde(1, 4), 25);
    EXPECT_EQ(MatematikHelper::getMinItem({4, 2, 9}), 2);
    EXPECT_EQ(MatematikHelper::getMinItem({}), 0);
    // The maximum does not go below 0: a list of negative numbers gives 0, not -1. Code that needs
    // the true maximum of negative values cannot use this result.
    EXPECT_EQ(MatematikHelper::getMaxItem({-3, -1}), 0);
    EXPECT_EQ(MatematikHelper::getMaxItem({3, 8, 1}), 8);
}

TEST(MatematikHelper, MedyanVeCeyreklerListeyiBuyuktenKucugeSiralar)
{
    // Both functions reorder the caller's list, so sirali is part of the contract. Quartiles come
    // lower first: for 4, 3, 2, 1 the median is 2.5, the lower half {1, 2} gives 1.5 and the upper
    // half {3, 4} gives 3.5. With nine values the median 5 belongs to neither half, giving 2.5 and
    // 7.5. Four equal values give {0, 0}, which fits halves made of values strictly below and
    // above the median, not halves cut by position.
    struct Durum { Liste girdi; double medyan; Liste ceyrek; Liste sirali; };
    const std::vector<Durum> durumlar = {
        {{3, 1, 2}, 2, {1, 3}, {3, 2, 1}},
        {{4, 1, 3, 2}, 2.5, {1.5, 3.5}, {4, 3, 2, 1}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, {2.5, 7.5}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{5, 5, 5, 5}, 5, {0, 0}, {5, 5, 5, 5}},
        {{}, 0, {0, 0}, {}},
    };
    for (const auto& d : durumlar) {
        Liste m = d.girdi;
        EXPECT_EQ(MatematikHelper::getMedyan(m), d.medyan);
        EXPECT_EQ(m, d.sirali);
        // A fresh copy is taken because m is already sorted by now; reusing it would hide a
        // getCeyrekler that fails to sort for itself.
        Liste c = d.girdi;
        EXPECT_EQ(MatematikHelper::getCeyrekler(c), d.ceyrek);
        EXPECT_EQ(c, d.sirali);
    }
}

TEST(MatematikHelper, ModIlkGorulmeSirasinda)
{
    EXPECT_EQ(MatematikHelper::getMod({1, 2, 2, 3, 3}), (Liste{2, 3}));
    // When no value repeats, each one is a mode, so the whole list comes back. The order is that
    // of first appearance, not of size: 3 stays before 1.
    EXPECT_EQ(MatematikHelper::getMod({3, 1}), (Liste{3, 1}));
    EXPECT_EQ(MatematikHelper::getMod({3, 2, 3}), (Liste{3}));
    EXPECT_TRUE(MatematikHelper::getMod({}).empty());
}

TEST(MatematikHelper, YuvarlamaVeSayiOkuma)
{
    EXPECT_EQ(MatematikHelper::yuvarla(1.2345), 1.23);
    EXPECT_EQ(MatematikHelper::yuvarla(std::nullopt), 0);
    EXPECT_EQ(MatematikHelper::yuvarla(NAN), 0);
    // Halves round away from zero, on both sides: 2.5 becomes 3 and -2.5 becomes -3. Rounding to
    // even would give 2 and -2.
    EXPECT_EQ(MatematikHelper::yuvarla(2.5, 0), 3);
    EXPECT_EQ(MatematikHelper::yuvarla(-2.5, 0), -3);
    EXPECT_EQ(MatematikHelper::toDouble(" 1,5 "), 1.5);
    EXPECT_EQ(MatematikHelper::toDouble("-2.25"), -2.25);
    EXPECT_FALSE(MatematikHelper::toDouble(""));
    EXPECT_FALSE(MatematikHelper::toDouble("12a"));
    // Digits are gathered from the whole text and joined, so 9 and 12 become 912 and not two
    // numbers. The twenty nines below exceed a 64-bit integer and must give nothing instead of a
    // wrapped value.
    EXPECT_EQ(MatematikHelper::getMetinIcindekiSayi("9-A sınıfı 12"), 912);
    EXPECT_FALSE(MatematikHelper::getMetinIcindekiSayi("yok"));
    EXPECT_FALSE(MatematikHelper::getMetinIcindekiSayi("99999999999999999999"));
    EXPECT_EQ(MatematikHelper::basinaSifirKoyarakBasamagaTamamla(5), "05");
    EXPECT_EQ(MatematikHelper::basinaSifirKoyarakBasamagaTamamla(12), "12");
    EXPECT_EQ(MatematikHelper::basinaSifirKoyarakBasamagaTamamla(123), "123");
}

TEST(MatematikIfadesi, SayilarEsit)
{
    EXPECT_TRUE(MatematikIfadesi::isSayilarEsit(0.1 + 0.2, 0.3));
    // A single fixed tolerance cannot satisfy this line and the next one: here the numbers are
    // 0.000002 apart and count as different, there they are 0.000009 apart and count as equal.
    // Replacing the comparison with a plain epsilon breaks one of the two.
    EXPECT_FALSE(MatematikIfadesi::isSayilarEsit(-0.000001, 0.000001));
    EXPECT_TRUE(MatematikIfadesi::isSayilarEsit(0, -0.000009));
    EXPECT_FALSE(MatematikIfadesi::isSayilarEsit(1, 1.0001));
    EXPECT_FALSE(MatematikIfadesi::isSayilarEsit(std::nullopt, 1));
}

TEST(AralikData, AralikOkuma)
{
    struct Durum {
        const char* metin = nullptr;
        bool var = false;
        double alt = 0, ust = 0;
        bool altAcik = false, ustAcik = false, altSonsuz = false, ustSonsuz = false;
    };
    // The comma is both separator and decimal mark, so the number of pieces decides. Four pieces
    // pair up, "[1,5,2,5]" being 1.5 to 2.5; with three, the last two belong together, "[1,2,5]"
    // being 1 to 2.5; five are refused. An infinite end keeps the number 0 and sets its flag, so
    // the flag has to be looked at before alt or ust.
    const Durum durumlar[] = {
        {"[1,5]", true, 1, 5, false, false, false, false},
        {" (0,∞) ", true, 0, 0, true, true, false, true},
        {"(-∞,3]", true, 0, 3, true, false, true, false},
        {"[1,5,2,5]", true, 1.5, 2.5, false, false, false, false},
        {"[1,2,5]", true, 1, 2.5, false, false, false, false},
        {"[1, 5)", true, 1, 5, false, true, false, false},
        {"[1;5]", false}, {"1,5", false}, {"[1,]", false}, {"[a,5]", false}, {"[1,5,2,5,3]", false}, {"[1,5", false},
    };
    for (const auto& d : durumlar) {
        const auto a = AralikData::getAralik(QString::fromUtf8(d.metin));
        ASSERT_EQ(a.has_value(), d.var) << d.metin;
        // Presence already matched the table, so an empty result here is an expected refusal with
        // no fields to compare.
        if (!a)
            continue;
        EXPECT_EQ(a->alt, d.alt) << d.metin;
        EXPECT_EQ(a->ust, d.ust) << d.metin;
        EXPECT_EQ(a->altAcik, d.altAcik) << d.metin;
        EXPECT_EQ(a->ustAcik, d.ustAcik) << d.metin;
        EXPECT_EQ(a->altSonsuz, d.altSonsuz) << d.metin;
        EXPECT_EQ(a->ustSonsuz, d.ustSonsuz) << d.metin;
    }
}

namespace {
// The log box is open, so that a record written would be seen.
class SayisalCevapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before init so that the store opens inside the temporary directory.
        GenelHiveServis::setKlasor(klasor.path());
        GenelHiveServis::init();
    }
    void TearDown() override
    {
        // The store is closed while its folder still exists: klasor is a member, and its
        // destructor removes the directory after TearDown. Clearing the path afterwards keeps
        // later tests from using a deleted folder.
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
    }
    QTemporaryDir klasor;
};
}

TEST_F(SayisalCevapTest, CevapAnahtaraUyar)
{
    // isAralik chooses how the answer is read. When false, the answer is a value that must lie in
    // the key's interval or equal its number: "2*2" is 4 and lies in [1,5]. When true, the answer
    // must itself be the same interval, brackets included, so "3" is wrong for [1,5] although it
    // lies inside. Texts that are no number are compared as text without their spaces.
    struct Durum { const char* anahtar; const char* cevap; bool isAralik; bool dogru; };
    const Durum durumlar[] = {
        {"[1,5]", "5", false, true},   {"[1,5]", "6", false, false}, {"[1,5)", "5", false, false},
        {"[1,5]", "1", false, true},   {"(1,5]", "1", false, false}, {"[1,5]", "2*2", false, true},
        {"[1,5]", "[1, 5]", true, true}, {"[1,5]", "(1,5]", true, false}, {"[1,5]", "3", true, false},
        {"(0,∞)", "1000000", false, true}, {"(0,∞)", "0", false, false}, {"(-∞,0)", "-7", false, true},
        {"1/2", "0,5", false, true},   {"1/2", "0.5001", false, false}, {"2*(3+1)", "8", false, true},
        {"-∞", "-∞", false, true},     {"-∞", "-1000", false, false}, {"3", "abc", false, false},
        {"3", "", false, false},        {"3", "-3", false, false},     {" 1 , 5 ", "1,5", false, true},
        {"12", "012", false, true},     {"12", "+12", false, true},    {"abc", " a b c ", false, true},
        {"abc", "abd", false, false},   {"3", "çç", false, false},      {"0", "-0", false, true},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(MatematikHelper::isDogru(QString::fromUtf8(d.anahtar), QString::fromUtf8(d.cevap), d.isAralik), d.dogru)
            << d.anahtar << " / " << d.cevap << " / " << d.isAralik;
    EXPECT_TRUE(GenelHiveServis::_log().values().empty()) << "judging typed answers writes no log record";
}

// Plain numbers are read without the expression parser and give what it gives; a text that is no
// number is an ordinary answer: nothing, and no log record.
TEST_F(SayisalCevapTest, SayiOkuma)
{
    // An empty sayi means that the text must give no number. "1,5,2" is such a case, having two
    // decimal marks once commas are read as points, and so is "0/0", whose value is not a number.
    struct Durum { const char* metin; std::optional<double> sayi; };
    const Durum durumlar[] = {
        {"1,5", 1.5},      {"1/4", 0.25},   {"007", 7.0},     {"-3,25", -3.25}, {"+2", 2.0},  {" 12 ", 12.0},
        {"12.", 12.0},     {".5", 0.5},     {"2*(3+1)", 8.0}, {"-(2)", -2.0},   {"1e3", 1000.0},
        {"0.1", 0.1},      {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"2+", {}},        {"x*2", {}},     {"abc", {}},      {"", {}},         {"1,5,2", {}}, {"ç", {}},
        {"1..2", {}},      {"--", {}},      {"0/0", {}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(MatematikIfadesi::getSayi(QString::fromUtf8(d.metin)), d.sayi) << d.metin;
    EXPECT_TRUE(GenelHiveServis::_log().values().empty());
}

// Arithmetic texts are worked out without the expression parser: the value must be the parser's
// own, to the last bit, and a text it refuses gives nothing; texts with names still reach it.
TEST_F(SayisalCevapTest, IfadelerAyristiriciylaAyniSonucuVerir)
{
    // The reference result comes from muParser itself. Commas are turned into points on a copy,
    // since replace edits in place; "min(3,4)" therefore reaches the parser as min(3.4), with one
    // argument. Refusals arrive as exceptions and NaN is mapped to nothing, so both kinds of
    // failure look the same to the comparison.
    auto ayristirici = [](const QString& metin) -> std::optional<double> {
        try {
            mu::Parser p;
            p.SetExpr(QString(metin).replace(',', '.').toStdString());
            const double d = p.Eval();
            return std::isnan(d) ? std::nullopt : std::optional<double>(d);
        } catch (const mu::Parser::exception_type&) {
            return std::nullopt;
        }
    };
    // These cover shapes the generator below does not build, such as empty parentheses, names and
    // missing operands. "0.1+0.2-0.3" is sensitive to the order of work: from left to right it
    // leaves about 5.6e-17, while taking 0.2-0.3 first leaves about 2.8e-17.
    QStringList metinler = {"3/4",      "-(2+1)*2", "2--3",  "2*-3*4", "+-+2",     "1/0",       "0/0",   "(1",
                            "1)",       "()",       "2(3)",  "1 2",    " ( 7 ) ",  "0.1+0.2-0.3", "1..2", "1.2.3",
                            ".",        "-",        "5/",    "*5",     "10/3*3",   "1,5*2",     "sqrt(16)", "_pi",
                            "2*_e",     "1e3",      "2x",    "min(3,4)", "abc+1",  "x",         "2^3",   "1<2"};
    QRandomGenerator r(808);
    const QStringList parcalar = {"1", "2", "0", "7", "0.5", "3.25", "12", ".5", "4."};
    const QStringList islecler = {"+", "-", "*", "/", " - ", "*-", "/-"};
    for (int i = 0; i < 3000; ++i) {
        QString m;
        const int n = 1 + int(r.bounded(5));
        // acik counts the parentheses still open. What is left after the last operand is closed by
        // a tail that may be one short or one over: with 2 open, 1 to 3 are added. The max keeps
        // the repeat count from falling below zero when none are open.
        int acik = 0;
        for (int k = 0; k < n; ++k) {
            if (r.bounded(4) == 0) {
                m += r.bounded(2) ? "(" : "-(";
                ++acik;
            }
            m += parcalar[int(r.bounded(qsizetype(parcalar.size())))];
            if (acik > 0 && r.bounded(3) == 0) {
                m += ")";
                --acik;
            }
            if (k + 1 < n)
                m += islecler[int(r.bounded(qsizetype(islecler.size())))];
        }
        // Now and then a parenthesis left open, or one too many.
        m += QString(")").repeated(std::max(0, acik - int(r.bounded(2)) + int(r.bounded(5) == 0)));
        metinler << m;
    }
    for (const QString& m : metinler) {
        const std::optional<double> beklenen = ayristirici(m);
        const std::optional<double> bulunan = MatematikIfadesi::getSayi(m);
        // Presence has to agree before either value is read, and the assertion stops at the first
        // differing text, which it prints.
        ASSERT_EQ(bulunan.has_value(), beklenen.has_value()) << m.toStdString();
        if (beklenen) {
            // Bytes are compared because == would accept 0.0 for -0.0, and a sign lost in an
            // expression such as "0*-2" would go unnoticed.
            ASSERT_EQ(std::memcmp(&*bulunan, &*beklenen, sizeof(double)), 0) << m.toStdString() << " " << *bulunan;
        }
    }
    EXPECT_TRUE(GenelHiveServis::_log().values().empty());
}

TEST(SiralamaHelper, DogalSira)
{
    // Each row is in ascending order.
    const std::vector<std::vector<std::optional<QString>>> siralar = {
        {QStringLiteral("Sınıf 2"), QStringLiteral("Sınıf 9"), QStringLiteral("Sınıf 10")},
        {QStringLiteral("5A"), QStringLiteral("5B")},
        {QStringLiteral("A-2"), QStringLiteral("A-1")},
        {QStringLiteral("9-A"), QStringLiteral("10-A")},
        {QStringLiteral("abc"), QStringLiteral("abcd")},
        {QStringLiteral("b1"), QStringLiteral("b")},  // with a number before without one
        {QStringLiteral("x"), std::nullopt},
        {QStringLiteral("a99999999999999999999"), QStringLiteral("a100000000000000000000")},
        {QStringLiteral("a007"), QStringLiteral("a7")},  // equal numbers: the whole text decides
    };
    // Neighbours are compared in both directions, so a comparison that answers "less" both ways
    // fails. In the rows, a minus directly before a digit belongs to the number, hence "A-2" (-2)
    // before "A-1" (-1), while in "9-A" it is plain text. The 20 and 21 digit numbers would
    // overflow 64 bits and must still sort by size.
    for (const auto& sira : siralar)
        for (size_t i = 0; i + 1 < sira.size(); ++i) {
            EXPECT_LT(SiralamaHelper::compareTo(sira[i], sira[i + 1]), 0) << sira[i].value_or("yok").toStdString();
            EXPECT_GT(SiralamaHelper::compareTo(sira[i + 1], sira[i]), 0) << sira[i].value_or("yok").toStdString();
        }
    EXPECT_EQ(SiralamaHelper::compareTo(std::nullopt, std::nullopt), 0);
    EXPECT_EQ(SiralamaHelper::compareTo(QStringLiteral("Sınıf 2"), QStringLiteral("Sınıf 2")), 0);
}

// std::sort relies on a strict weak ordering; a broken one can run past the range. This checks the
// properties over names built to hit the tricky parts (shared prefixes, minus signs, long numbers).
TEST(SiralamaHelper, OnBinIsimdeKatiZayifSira)
{
    const QStringList parcalar = {"", "A", "a", "Sınıf ", "Sınıf", "5", "10", "-", "-3", "007", "B-", "ab", " ",
                                  "99999999999999999999", "ç", "1A", "x1y2"};
    QRandomGenerator r(20240101);
    QStringList adlar;
    for (int i = 0; i < 10000; ++i) {
        QString ad;
        // n is 0 to 3 and the loop below includes it, so a name has one to four parts. Joined
        // parts form new cases: "-" and "5" make a negative number, "5" and "10" make 510.
        const int n = int(r.bounded(4));
        for (int k = 0; k <= n; ++k)
            ad += parcalar[int(r.bounded(qsizetype(parcalar.size())))];
        adlar << ad;
    }
    auto kiyas = [](const QString& x, const QString& y) { return SiralamaHelper::compareTo(x, y); };
    // Triples are sampled because 10,000 names have 10^12 of them.
    for (int i = 0; i < 200000; ++i) {
        const QString& a = adlar[int(r.bounded(10000))];
        const QString& b = adlar[int(r.bounded(10000))];
        const QString& c = adlar[int(r.bounded(10000))];
        ASSERT_EQ(kiyas(a, a), 0) << a.toStdString();
        ASSERT_EQ(kiyas(a, b) < 0, kiyas(b, a) > 0) << a.toStdString() << " | " << b.toStdString();
        // Ties count too: if a equals b and b equals c, then a may not come after c. Testing
        // strict "less" alone would miss orderings whose ties are inconsistent.
        if (kiyas(a, b) <= 0 && kiyas(b, c) <= 0) {
            ASSERT_LE(kiyas(a, c), 0) << a.toStdString() << " | " << b.toStdString() << " | " << c.toStdString();
        }
    }
    // This has to come after the loop above: a failed ASSERT leaves the test, so std::sort is not
    // run with an ordering already found broken. The pass over neighbours then shows that kucuktur
    // agrees with compareTo.
    std::sort(adlar.begin(), adlar.end(), SiralamaHelper::kucuktur);
    for (qsizetype i = 0; i + 1 < adlar.size(); ++i)
        ASSERT_LE(kiyas(adlar[i], adlar[i + 1]), 0) << i;
    // Sorted once more, the order stays: equal names are the same text.
    QStringList tekrar = adlar;
    // std::sort may swap tied elements, so the equality below relies on ties being identical
    // texts.
    std::sort(tekrar.begin(), tekrar.end(), SiralamaHelper::kucuktur);
    EXPECT_EQ(tekrar, adlar);
}

TEST(SiralamaHelper, ListedeVar)
{
    EXPECT_TRUE(SiralamaHelper::isListedeVar("1,2,12", "2"));
    // Pieces are compared whole and untrimmed: the second piece here is " 2" with its space. In
    // the next line "12" contains a 2 but is a different piece.
    EXPECT_FALSE(SiralamaHelper::isListedeVar("1, 2", "2"));
    EXPECT_FALSE(SiralamaHelper::isListedeVar("1,12", "2"));
    EXPECT_TRUE(SiralamaHelper::isListedeVar("", ""));
}
