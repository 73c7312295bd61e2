/*
 * Checks the language table and the entries taken from it: the fixed list, the lookup that turns a
 * stored DilAyar record into an entry, the matching rule between two entries, the locale text and
 * the search. An absent script or country (nullopt) and an empty one are kept apart as different
 * inputs. The list is shared by the whole process, so a test that changes an entry has to put it
 * back before it ends.
 */
#include "arayuz/ayar/dil/dil_data.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "dil_test_destek.h"

#include <gtest/gtest.h>

namespace {
std::optional<QString> yok() { return std::nullopt; }
std::optional<QString> v(const char* s) { return QString::fromUtf8(s); }
}

TEST(DilDataListe, YetmisUcDilSiraVeAdlar)
{
    const auto& liste = dilDataListe();
    ASSERT_EQ(liste.size(), 73u);
    EXPECT_EQ(liste.front()->languageCode, "af");
    EXPECT_EQ(liste.back()->ad, QString::fromUtf8("繁體中文"));
    EXPECT_EQ(liste[66]->ad, QString::fromUtf8("Türkçe"));
    // Vietnamese is written with combining marks: twelve code points.
    const QString vi = liste[70]->ad;
    // QString counts UTF-16 units, so the name is turned into code points first. The acute at 3
    // and the dot below at 10 must stand alone; a composed spelling would have fewer code points
    // and fail.
    EXPECT_EQ(vi.toUcs4().size(), 12);
    EXPECT_EQ(vi.toUcs4()[3], 0x0301u);
    EXPECT_EQ(vi.toUcs4()[10], 0x0323u);
    for (const auto& e : liste) {
        EXPECT_FALSE(e->isSecildi);
        EXPECT_FALSE(e->isSistem.has_value());
        EXPECT_FALSE(e->isDuzenlenmis.has_value());
    }
    // Built once: the same entries every time.
    EXPECT_EQ(dilDataListe()[0].get(), liste[0].get());
}

TEST(DilDataListe, KayittanGirdi)
{
    const struct {
        const char* dil;
        std::optional<QString> yazi;
        std::optional<QString> ulke;
        const char* beklenen;   // nullptr: nothing
    } durumlar[] = {
        {"fr", yok(), v("CA"), "French (Canada)"},
        {"fr", yok(), yok(), "Français"},
        {"pt", yok(), v("BR"), "Português (Brasil)"},
        {"pt", yok(), v("PT"), "Português (Portugal)"},
        {"sr", yok(), yok(), "Srpski (ćirilica)"},
        {"sr", v("Latn"), yok(), "Srpski (latinica)"},
        {"sr", v(""), yok(), "Srpski (ćirilica)"},   // an empty script matches no entry
        {"zh", v("Hant"), v("TW"), "繁體中文"},
        {"ga", yok(), yok(), nullptr},
    };
    for (const auto& d : durumlar) {
        // The last argument is the record's edited flag, which has to reach the returned entry.
        const DilAyar kayit(d.dil, d.yazi, d.ulke, true);
        const auto e = getDilData(&kayit);
        if (!d.beklenen) {
            EXPECT_FALSE(e) << d.dil;
            continue;
        }
        ASSERT_TRUE(e) << d.dil;
        EXPECT_EQ(e->ad, QString::fromUtf8(d.beklenen)) << d.dil;
        EXPECT_TRUE(e->duzenlenmis());
    }
    EXPECT_FALSE(getDilData(nullptr));

    // Each Hebrew code keeps an entry of its own here; iw becomes he only when the locale text is
    // built.
    const DilAyar iw("iw"), he("he");
    EXPECT_EQ(getDilData(&iw)->ingilizceAd, "Hebrew(iw)");
    EXPECT_EQ(getDilData(&he)->ingilizceAd, "Hebrew(he)");

    // A copy: the record's flag, the list entry untouched.
    const auto& de = *std::find_if(dilDataListe().begin(), dilDataListe().end(), [](auto& e) { return e->languageCode == "de"; });
    // The shared entry says edited and the record says not edited, so a lookup that kept the
    // entry's flag would be caught.
    de->isDuzenlenmis = true;
    const DilAyar deKayit("de", std::nullopt, std::nullopt, false);
    const auto kopya = getDilData(&deKayit);
    EXPECT_NE(kopya.get(), de.get());
    EXPECT_FALSE(kopya->duzenlenmis());
    EXPECT_TRUE(de->duzenlenmis());
    // Later readers of the shared list expect this flag to have no value.
    de->isDuzenlenmis.reset();
}

// The rule has a direction: a field absent on the left accepts whatever the right holds, while a
// present one must be equal. So fr accepts fr with CA, but not the reverse. Names take no part.
TEST(DilDataEsit, YoklukHerDegereUyarBoslukSadeceBosluga)
{
    const DilData fr("fr", yok(), yok(), "Français", "French");
    const DilData frCa("fr", yok(), v("CA"), "French (Canada)", "French");
    const DilData frBos("fr", yok(), v(""), "x", "x");
    EXPECT_TRUE(fr.isEsit(frCa));
    EXPECT_FALSE(frCa.isEsit(fr));
    EXPECT_FALSE(frBos.isEsit(frCa));
    EXPECT_TRUE(frBos.isEsit(DilData("fr", v("Latn"), v(""), "", "")));
    EXPECT_FALSE(fr.isEsit(DilData("de", yok(), yok(), "", "")));
}

TEST(DilDataLocale, MetinBicimiVeSistemGirdisi)
{
    const struct {
        DilData dil;
        const char* metin;
        const char* etiket;
    } durumlar[] = {
        {DilData("en", yok(), yok(), "", ""), "en", "en"},
        {DilData("sr", v("Cyrl"), yok(), "", ""), "sr_Cyrl", "sr-Cyrl"},
        {DilData("fr", yok(), v("CA"), "", ""), "fr_CA", "fr-CA"},
        {DilData("zh", v("Hant"), v(""), "", ""), "zh_Hant", "zh-Hant"},
        {DilData("iw", yok(), yok(), "", ""), "he", "he"},
        {DilData("de", v(""), v(""), "", ""), "de", "de"},
    };
    for (const auto& d : durumlar) {
        // Present, non-empty parts are joined with an underscore: zh, Hant and an empty country
        // give zh_Hant.
        EXPECT_EQ(d.dil.localeMetin(), d.metin);
        ASSERT_TRUE(d.dil.getLocale());
    }
    DilData sistem("tr", yok(), yok(), QString::fromUtf8("Türkçe"), "Turkish");
    EXPECT_EQ(sistem.gosterimAd(), QString::fromUtf8("Türkçe"));
    // The flag alone takes the locale away, although the language code is still tr.
    sistem.isSistem = true;
    EXPECT_FALSE(sistem.getLocale());
    EXPECT_EQ(sistem.localeMetin(), "");
    EXPECT_TRUE(sistem.gosterimAd().endsWith(QString::fromUtf8("-Türkçe")));
}

TEST(DilDataAra, AdKodVeIngilizceAdIcinde)
{
    auto adlar = [](const QString& metin) {
        QStringList s;
        for (const auto& e : dilDataAra(metin))
            s << e->ad;
        return s;
    };
    EXPECT_EQ(adlar("pt"), (QStringList{QString::fromUtf8("Português (Brasil)"), QString::fromUtf8("Português (Portugal)")}));
    // Neither the code sr nor the native name contains this text, so the match comes from the
    // English name, whatever the case.
    EXPECT_EQ(adlar("SERB"), (QStringList{QString::fromUtf8("Srpski (ćirilica)"), QString::fromUtf8("Srpski (latinica)")}));
    EXPECT_EQ(dilDataAra("").size(), 73u);
    EXPECT_TRUE(dilDataAra("qqqq").empty());
}
