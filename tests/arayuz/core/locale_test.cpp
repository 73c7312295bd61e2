/*
 * Parses language tags written with either underscores or hyphens and checks each part on its own.
 * Retired codes come back as their current ones, so "en-BU" yields country "MM" and prints as
 * "en_MM". A table drives the parsing, and the direct calls after it cover the hyphenated form,
 * equality and the country lookup.
 */
#include "arayuz/core/locale.h"

#include <gtest/gtest.h>

TEST(Locale, EskiKodlarGuncelHalleriyleOkunur)
{
    struct {
        const char* metin;
        const char* dil;
        const char* yazi;
        const char* ulke;
        const char* yazim;
    } const durumlar[] = {
        {"iw", "he", "", "", "he"},
        {"in_ID", "id", "", "ID", "id_ID"},
        {"de_DD", "de", "", "DE", "de_DE"},
        {"en-BU", "en", "", "MM", "en_MM"},
        {"sr_Cyrl", "sr", "Cyrl", "", "sr_Cyrl"},
        {"zh_Hant_TW", "zh", "Hant", "TW", "zh_Hant_TW"},
        {"es_419", "es", "", "419", "es_419"},
        // Macrolanguage and legacy aliases are not deprecations: the interface keeps them apart.
        {"kmr", "kmr", "", "", "kmr"},
        {"tl", "tl", "", "", "tl"},
        {"ckb", "ckb", "", "", "ckb"},
        {"", "", "", "", ""},
    };
    for (const auto& d : durumlar) {
        const Locale l = Locale::parse(d.metin);
        EXPECT_EQ(l.languageCode(), d.dil) << d.metin;
        EXPECT_EQ(l.scriptCode(), d.yazi) << d.metin;
        EXPECT_EQ(l.countryCode(), d.ulke) << d.metin;
        EXPECT_EQ(l.toString(), d.yazim) << d.metin;
    }
    EXPECT_EQ(Locale("fr", "", "CA").toLanguageTag(), "fr-CA");
    EXPECT_EQ(Locale("iw"), Locale("he"));
    // The code as it was passed in survives here, although the line above finds the two objects
    // equal.
    EXPECT_EQ(Locale("iw").hamDilKodu(), "iw");
    EXPECT_EQ(Locale::guncelUlkeKodu("ZR"), "CD");
    EXPECT_EQ(Locale::guncelUlkeKodu("TP"), "TL");
}
