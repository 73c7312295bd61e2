/*
 * These tests fix the results of the text, number, list and colour helpers. Helpers that don't
 * depend on the settings are tested plainly. Those that follow the reading direction or the digit
 * system use a fixture that changes the shared settings first, because the same call gives another
 * text after each switch. The last test compares the fixed-decimal rounding with a slower
 * reference built from the full decimal expansion of the double.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/sayi_metin.h"

#include "destek/qt_yazdir.h"
#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {
// The helpers read direction and digits from the shared settings and don't take them as arguments.
// A test therefore has to call yon or rakam before the checks that depend on them.
class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { GenelAyar::inst().sistemLocale = Locale("tr"); }
    // 1 left to right, 2 right to left.
    void yon(int y) { GenelAyar::inst().ayarServis().setMetinYonu(y); }
    // The digit system of the settings: 1 Latin, 2 the Arabic table.
    void rakam(int s)
    {
        // The setting is written before the refresh, so that the refresh works from the new digit
        // system.
        GenelAyar::inst().ayarServis().setSayiSistemi(s);
        GenelAyar::inst().isLatinRakamGuncelle();
    }
    TestAyarOrtami ortam;
};
}

TEST(StringExtension, BuyukKucukHarf)
{
    struct Durum { const char* girdi; const char* cumle; const char* kelimeler; };
    // The sentence form raises only the first letter and lowers the rest, leaving inner spaces
    // alone. The word form raises each word and joins them with single spaces, so the three spaces
    // in "ror   uvev" become one.
    const Durum durumlar[] = {
        {"ANKARA", "Ankara", "Ankara"},
        {"", "", ""},
        {"ror   uvev", "Ror   uvev", "Ror Uvev"},
        {"ışık İZMİR", "Işık izmir", "Işık İzmir"},  // language-neutral: ı->I, İ keeps its dot
        {"ılgaz", "Ilgaz", "Ilgaz"},
        {"şEKER çAY", "Şeker çay", "Şeker Çay"},
    };
    for (const auto& d : durumlar) {
        const QString g = QString::fromUtf8(d.girdi);
        // İ lower-cases to i and a combining dot; compare without it.
        EXPECT_EQ(StringExtension::cumleninIlkHarfiniBuyut(g).remove(QChar(0x0307)), QString::fromUtf8(d.cumle)) << d.girdi;
        EXPECT_EQ(StringExtension::kelimelerinIlkHarfiniBuyut(g).remove(QChar(0x0307)), QString::fromUtf8(d.kelimeler)) << d.girdi;
    }
    EXPECT_EQ(StringExtension::ilkHarf(QStringLiteral("Şule")), "Ş");
    EXPECT_EQ(StringExtension::ilkHarf(QString()), "");
}

TEST(StringExtension, KisaltGizleEsitle)
{
    // The limit applies to the part before the first dash, and the piece after that dash is kept
    // whole. "Türkçe-1-B" with 2 gives "Tü-1": the second dash and what follows it are dropped.
    EXPECT_EQ(StringExtension::kisalt("Matematik-A", 3), "Mat-A");
    EXPECT_EQ(StringExtension::kisalt("Matematik", 3), "Mat");
    EXPECT_EQ(StringExtension::kisalt("ab-c", 4), "ab-c");
    EXPECT_EQ(StringExtension::kisalt("Türkçe-1-B", 2), "Tü-1");
    // A negative limit leaves the text uncut.
    EXPECT_EQ(StringExtension::kisalt("abc", -1), "abc");
    // Only the piece between the first and second dash is returned, and a text without a dash
    // gives no value.
    EXPECT_EQ(StringExtension::getTireSonrasi("a-b-c"), QString("b"));
    EXPECT_FALSE(StringExtension::getTireSonrasi("abc"));

    struct Gizle { const char* girdi; int n; bool gizle; const char* beklenen; };
    // Each word keeps its first n letters and then gets three stars, whatever its length, so even
    // a fully kept "İpek" ends in stars. A negative n or a false flag returns the text unchanged,
    // and an empty text still gives "***".
    const Gizle gizleler[] = {
        {"Ayşe Yılmaz", 2, true, "Ay*** Yı***"}, {"Ayşe Yılmaz", 0, true, "*** ***"},
        {"Ayşe Yılmaz", -1, true, "Ayşe Yılmaz"}, {"Ayşe Yılmaz", 2, false, "Ayşe Yılmaz"},
        {"İpek Işık", 9, true, "İpek*** Işık***"}, {"", 2, true, "***"},
    };
    for (const auto& d : gizleler)
        EXPECT_EQ(StringExtension::toGizle(QString::fromUtf8(d.girdi), d.n, d.gizle), QString::fromUtf8(d.beklenen)) << d.girdi;

    // The result has exactly the asked number of characters: short texts are padded with spaces on
    // the right, long ones are cut.
    EXPECT_EQ(StringExtension::harfSayisinaEsitle("ab", 4), "ab  ");
    EXPECT_EQ(StringExtension::harfSayisinaEsitle("abcdef", 4), "abcd");
    EXPECT_EQ(StringExtension::harfSayisinaEsitle("abcdef", 0), "");
    EXPECT_EQ(StringExtension::harfSayisinaEsitle("ığ", 2), "ığ");
}

TEST(StringExtension, TurkceIngilizceAyni)
{
    EXPECT_TRUE(StringExtension::isTurkceIngilizceAyni("Çiğdem", QString("cigdem")));
    EXPECT_TRUE(StringExtension::isTurkceIngilizceAyni("IŞIK", QString("isik")));
    EXPECT_TRUE(StringExtension::isTurkceIngilizceAyni("İstanbul", QString("istanbul")));
    EXPECT_FALSE(StringExtension::isTurkceIngilizceAyni("Çiğdem", QString("cigdam")));
    // An empty text and a missing one count as equal.
    EXPECT_TRUE(StringExtension::isTurkceIngilizceAyni("", std::nullopt));
    EXPECT_TRUE(StringExtension::isListedeVar("1,2,12", "2"));
    // Entries are split at the comma and compared untrimmed, so here the second entry is " 2" with
    // its space.
    EXPECT_FALSE(StringExtension::isListedeVar("1, 2", "2"));
}

TEST_F(ExtensionTest, YuzdeVeSiraYonuIzler)
{
    yon(1);
    // Left to right, the percent sign stands in front, as Turkish writes it. The sign needs an
    // explicit true; false and no value both leave it out.
    EXPECT_EQ(StringExtension::toYuzdeDil("45", true), "%45");
    EXPECT_EQ(StringExtension::toYuzdeDil("45", false), "45");
    EXPECT_EQ(StringExtension::toYuzdeDil("45", std::nullopt), "45");
    EXPECT_EQ(SayiExtension::toInciDil(3, QStringLiteral("Sınıf")), "3. Sınıf");
    EXPECT_EQ(ListeExtension::toDizDil(std::vector<QString>{"a", "b", "c"}), "a b c");
    // The false drops the space between the items.
    EXPECT_EQ(ListeExtension::toDizDil(std::vector<QString>{"a", "b", "c"}, false), "abc");
    EXPECT_EQ(ListeExtension::toDizDil(std::vector<double>{1.0, 2.5}), "1.0 2.5");
    yon(2);
    EXPECT_EQ(StringExtension::toYuzdeDil("45", true), "45%");
    // Right to left, the parts swap and the dot stays next to the number, now on its left.
    EXPECT_EQ(SayiExtension::toInciDil(3, QStringLiteral("Sınıf")), "Sınıf .3");
    // The items are joined in reverse order, while the text inside each item is untouched.
    EXPECT_EQ(ListeExtension::toDizDil(std::vector<QString>{"a", "b", "c"}), "c b a");
    EXPECT_EQ(SayiExtension::toStringYuzdeDilFix(12.345, 1, true), "12.3%");
    EXPECT_EQ(SayiExtension::toStringYuzdeDilFix(12.345, 1), "12.3");
}

TEST_F(ExtensionTest, SayiMetinleriRakamStilinde)
{
    rakam(1);
    struct Durum { double deger; const char* dil; const char* fix1; };
    // The plain form keeps the value as it is, and the fixed form rounds to one decimal. -1.25 is
    // an exact half and goes away from zero to -1.3; 12.05 is stored slightly above its written
    // value and goes up to 12.1.
    const Durum durumlar[] = {{2.0, "2.0", "2.0"}, {0.5, "0.5", "0.5"}, {-1.25, "-1.25", "-1.3"}, {12.05, "12.05", "12.1"}};
    for (const auto& d : durumlar) {
        EXPECT_EQ(SayiExtension::toStringDil(d.deger), d.dil) << d.deger;
        EXPECT_EQ(SayiExtension::toStringDilFix(d.deger, 1), d.fix1) << d.deger;
    }
    // An integer argument gets no ".0", unlike the double 2.0 above.
    EXPECT_EQ(SayiExtension::toStringDil(42), "42");
    EXPECT_EQ(SayiExtension::toStringDil(std::optional<double>()), "");
    EXPECT_EQ(SayiExtension::toStringDilFix(2.5, 0), "3");
    EXPECT_EQ(SayiExtension::toStringYuzdeDil(int64_t(45), true), "%45");
    rakam(2);
    // Only the digits are replaced through the table. The decimal dot and the letters below stay
    // as they are.
    EXPECT_EQ(SayiExtension::toStringDil(int64_t(1234)), QString::fromUtf8("۱۲۳٤"));
    EXPECT_EQ(SayiExtension::toStringDilFix(2.5, 1), QString::fromUtf8("۲.٥"));
    EXPECT_EQ(StringExtension::toStringDil(QString("Sınıf 10")), QString::fromUtf8("Sınıf ۱۰"));
    EXPECT_EQ(StringExtension::toStringDil(std::nullopt), "");
}

TEST(ListeExtension, SiralaArtanAzalan)
{
    std::vector<int> v{3, 1, 2};
    // The comparer follows the negative, zero, positive convention, and the flag of sirala turns
    // its order round.
    auto kiyas = [](int a, int b) { return a - b; };
    ListeExtension::sirala(v, kiyas, true);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    ListeExtension::sirala(v, kiyas, false);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(DoubleExtension::toNegatifSifirla(-1.5, true), 0);
    EXPECT_EQ(DoubleExtension::toNegatifSifirla(-1.5, false), -1.5);
    // Alpha comes first, in lower case with two digits per channel. The second colour checks that
    // leading zeros survive.
    EXPECT_EQ(HexColor::toHex(QColor::fromRgba(0xFF295ACD)), "#ff295acd");
    EXPECT_EQ(HexColor::toHex(QColor::fromRgba(0x0000000A)), "#0000000a");
}

TEST(StringExtension, CumleEkleNoktayiIkilemez)
{
    struct Durum { const char* ilk; const char* ikinci; const char* beklenen; };
    // A full stop is added only when the first text has no closing mark; "?" and ":" count as one.
    // Trailing spaces are cut before that check, and an empty first text returns the second alone,
    // without a stop.
    const Durum durumlar[] = {
        {"Sign in with your password.", "Sign In", "Sign in with your password. Sign In"},
        {"Sign in with your password", "Sign In", "Sign in with your password. Sign In"},
        {"Sign in with your password.  ", "", "Sign in with your password."},
        {"Sign in with your password", "", "Sign in with your password."},
        {"Are you sure?", "Go on", "Are you sure? Go on"},
        {"Note:", "x", "Note: x"},
        {"", "Only", "Only"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(StringExtension::cumleEkle(QString::fromUtf8(d.ilk), QString::fromUtf8(d.ikinci)), QString::fromUtf8(d.beklenen))
            << d.ilk;
}

// Ties go away from zero only where the exact binary value lies halfway; the fast tie test must
// agree with the value's full decimal expansion.
TEST(ExtensionSayiMetin, SabitYuvarlamaTamDegereGore)
{
    struct Durum { double deger; int basamak; const char* metin; };
    // 2 to the power of -10 is exactly 0.0009765625. At nine decimals the dropped part is a lone
    // 5, a true half, so the last digit goes up; at ten decimals nothing is dropped.
    const Durum durumlar[] = {
        {0.125, 2, "0.13"},  {-0.375, 2, "-0.38"}, {1.005, 2, "1.00"}, {2.5, 0, "3"},      {-2.5, 0, "-3"},
        {0.5, 0, "1"},       {-0.5, 0, "-1"},      {0.25, 0, "0"},     {0.75, 1, "0.8"},   {-0.04, 1, "0.0"},
        {1e22, 0, "10000000000000000000000"},      {0.0, 3, "0.000"},  {-0.0, 1, "0.0"},   {123.45, 1, "123.5"},
        {std::ldexp(1.0, -10), 9, "0.000976563"}, {std::ldexp(1.0, -10), 10, "0.0009765625"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(SayiMetin::sabit(d.deger, d.basamak), QString::fromLatin1(d.metin)) << d.deger << " " << d.basamak;

    // Against the full expansion: a value halfway rounds away from zero, any other to nearest.
    auto beklenen = [](double d, int basamak) {
        // A double has at most 1074 decimals, so 1100 show its exact value. The inputs of the loop
        // below have at most seven digits before the dot, so the text fits the buffer.
        char tam[1200];
        std::snprintf(tam, sizeof tam, "%.1100f", d);
        const std::string s(tam);
        const size_t nokta = s.find('.');
        // This is the part that rounding would drop, starting at the first lost digit.
        const std::string kalan = s.substr(nokta + 1 + size_t(basamak));
        // It is a true half only if that part is a 5 followed by nothing but zeros. For 2.5 with
        // no decimals it is "5000...", so the value counts as a tie.
        const bool ortada = kalan[0] == '5' && kalan.find_first_not_of('0', 1) == std::string::npos;
        char c[512];
        // A tie is moved to the next double away from zero, so that rounding to nearest can only
        // go that way: 2.5 becomes slightly more than 2.5 and prints as 3.
        std::snprintf(c, sizeof c, "%.*f", basamak, ortada ? std::nextafter(d, d < 0 ? -INFINITY : INFINITY) : d);
        std::string r(c);
        // A result made only of zeros loses its minus sign, as in "-0.0".
        if (r[0] == '-' && r.find_first_not_of("-0.") == std::string::npos)
            r.erase(0, 1);
        return QString::fromStdString(r);
    };
    // The fixed seed gives the same sequence in each run, so a failure can be repeated. It must
    // not be zero, because the shifts and xors below would then give zero for ever.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 4000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int basamak = int(x % 5);
        // Quarters, eighths and sixteenths hit ties; the rest are plain values.
        const double d = i % 2 ? double(int64_t(x >> 40) - (1 << 23)) / double(1 << (x % 5)) : double(int64_t(x >> 20)) * 1e-6 - 8e6;
        ASSERT_EQ(SayiMetin::sabit(d, basamak), beklenen(d, basamak)) << d << " " << basamak;
    }
}
