/*
 * Runs tables of inputs through the runner's rectangle scaling, its UTF-16 to UTF-8 conversion,
 * its UTF-8 check and its reading of the command line. The tests share no state and can run in any
 * order. For text they hold one rule: malformed input gives an empty string or false, not a partly
 * converted result.
 */
#include "runner/metin_donusum.h"
#include "runner/olcek.h"
#include "runner/platform/sistem.h"

#include <gtest/gtest.h>

// The factor is dpi / 96, applied to position and size alike: at 168 it is 1.75, so 10 becomes
// 17.5 and then 17.
TEST(DpiOlcek, IlkPencereTablosu)
{
    struct Durum { double dpi; PencereDikdortgen beklenen; };
    const Durum durumlar[] = {
        {96, {10, 10, 1280, 720}},
        {120, {12, 12, 1600, 900}},
        {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}},
        {192, {20, 20, 2560, 1440}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(dpiIleOlcekle({10, 10, 1280, 720}, d.dpi), d.beklenen) << d.dpi;
    // Truncated toward zero, never rounded.
    EXPECT_EQ(dpiIleOlcekle({1, 3, 5, 7}, 120), (PencereDikdortgen{1, 3, 6, 8}));
    // Flooring would give -13 for -12.5, so it takes a negative origin to tell it from truncation.
    EXPECT_EQ(dpiIleOlcekle({-10, -10, 0, 0}, 120), (PencereDikdortgen{-12, -12, 0, 0}));
}

TEST(MetinDonusum, Utf16Tablosu)
{
    struct Durum { std::u16string girdi; std::string beklenen; };
    // One unpaired surrogate empties the whole result, including the valid letters around it.
    const Durum durumlar[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"öğrenci ŞİŞLİ", "öğrenci ŞİŞLİ"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xD83D)), ""},           // lone high surrogate
        {std::u16string(1, char16_t(0xDE00)) + u"a", ""},    // lone low surrogate
        {u"a" + std::u16string(1, char16_t(0xD83D)) + u"b", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(utf16yiUtf8e(d.girdi.c_str()), d.beklenen);
    EXPECT_EQ(utf16yiUtf8e(nullptr), "");
}

TEST(MetinDonusum, Utf8Denetimi)
{
    struct Durum { std::string girdi; bool gecerli; };
    const Durum durumlar[] = {
        {"", true},
        {"düz metin", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},               // cut short
        {"\xC0\xAF", false},           // overlong
        {"\xE0\x80\xAF", false},       // overlong
        {"\xED\xA0\x80", false},       // surrogate
        {"\xF4\x90\x80\x80", false},   // past U+10FFFF
        {"\xFF", false},
        {"a\x80", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(gecerliUtf8(d.girdi), d.gecerli) << d.girdi;
}

TEST(Argumanlar, ProgramYoluAtlanirGecersizBosOlur)
{
    const char* yalniz[] = {"/opt/morvena"};
    EXPECT_TRUE(sistem::argumanlar(1, yalniz).empty());
    EXPECT_TRUE(sistem::argumanlar(0, nullptr).empty());
    // C3 opens a two-byte sequence that 28 cannot continue. The bad argument becomes an empty
    // string instead of being dropped, so the arguments after it keep their positions.
    const char* argv[] = {"/opt/morvena", "--dosya", "sınav.mvca", "\xC3\x28", ""};
    EXPECT_EQ(sistem::argumanlar(5, argv), (std::vector<std::string>{"--dosya", "sınav.mvca", "", ""}));
}
