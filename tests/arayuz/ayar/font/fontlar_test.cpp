/*
 * Tests the font catalogue: the script groups with their sample sentence and suggested family, the
 * families listed for each script key, and the table of families with their file paths. Groups and
 * families are tied together by script keys, and a lookup collects the families that carry the
 * key, in screen order. The tests read one shared catalogue, apart from the last, which builds a
 * second. Download addresses join the path of a family to the font server set in UzakHostAyar.
 */
#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/io/servis/uzak_host_ayar.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdlib>
#include <iterator>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the list, so comparing the result checks the screen order as well as the
// members.
QStringList adlar(const std::vector<Fontlar::Aile>& l)
{
    QStringList s;
    for (const auto& a : l)
        s << a->ad;
    return s;
}

// Built on the first call and kept until the program ends, so references to its lists stay valid
// across tests and the large table is built once for them.
const Fontlar& katalog()
{
    static const Fontlar f;
    return f;
}

// Looks for the exact name, case included, and gives nullptr if there is none. Callers use the
// result without a check, so they must pass a name that is in the table.
Fontlar::Aile aile(const QString& ad)
{
    for (const auto& a : katalog().aileListe())
        if (a->ad == ad)
            return a;
    return nullptr;
}

}

TEST(FontlarTest, GruplarSirasiylaOrnekVeOnerilenAileyle)
{
    const auto& g = katalog().grupListe();
    // Must stop the test on a mismatch, because the table below indexes groups up to 26.
    ASSERT_EQ(g.size(), 27u);
    QStringList anahtarlar;
    for (const auto& x : g) {
        anahtarlar << x->subset;
        EXPECT_FALSE(x->ornek.isEmpty()) << x->subset.toStdString();
        EXPECT_FALSE(x->varsayilanAile.isEmpty()) << x->subset.toStdString();
    }
    EXPECT_EQ(anahtarlar.first(), "arabic");
    EXPECT_EQ(anahtarlar.last(), "vietnamese");
    // Sorting a copy and comparing it shows that the groups stand in alphabetical order of their
    // keys, with "greek" before "greek-ext".
    QStringList sirali = anahtarlar;
    sirali.sort();
    EXPECT_EQ(anahtarlar, sirali);

    struct Beklenen {
        int sira;
        const char* subset;
        const char* ornek;
        const char* aile;
    };
    // sira is the zero-based place in the group list. The suggested family is not always the name
    // of a member: "chinese-hongkong" suggests "Noto Sans" but lists "Noto Sans HK", so it cannot
    // be used as a key into the family table. The two sentences in traditional characters differ
    // only in the closing full stop.
    const Beklenen tablo[] = {
        {0, "arabic", "الحب سماء لا تمطر غير الأحلام", "Cairo"},
        {2, "chinese-hongkong", "他們所有的設備和儀器彷彿都是有生命的", "Noto Sans"},
        {4, "chinese-traditional", "他們所有的設備和儀器彷彿都是有生命的。", "Noto Sans"},
        {14, "kannada", "ಇದು ಕೇವಲ ಸಮಯದ ಪ್ರಶ್ನೆಯಾಗಿದೆ.", "Baloo Tamma"},
        {16, "latin", "Almost before we knew it, we had left the ground.", "Roboto"},
        {17, "latin-ext", "Almost before we knew it, we had left the ground.", "Roboto"},
        {25, "tibetan", "ཁོ་ཚོའི་སྒྲིག་ཆས་དང་ལག་ཆ་ཡོད་ཚད་གསོན་པོ་རེད།", "Jomolhari"},
        {26, "vietnamese", "Bầu trời trong xanh thăm thẳm, không một gợn mây.", "Roboto"},
    };
    for (const Beklenen& b : tablo) {
        // Adds the key to every failure in the block, since the three comparisons do not name the
        // group themselves.
        SCOPED_TRACE(b.subset);
        EXPECT_EQ(g[b.sira]->subset, QString::fromUtf8(b.subset));
        EXPECT_EQ(g[b.sira]->ornek, QString::fromUtf8(b.ornek));
        EXPECT_EQ(g[b.sira]->varsayilanAile, QString::fromUtf8(b.aile));
    }
    EXPECT_EQ(g[8]->ornek, g[9]->ornek) << "greek and greek-ext share a sentence";
}

// The listed groups: exact members in screen order, and the counts of all 27 groups.
TEST(FontlarTest, GrupUyeleri)
{
    struct Grup {
        const char* subset;
        QStringList uyeler;
    };
    // QStringList equality covers order and length, so an added, missing or moved family fails.
    // The order is not alphabetical.
    const Grup tablo[] = {
        {"bengali", {"Hind Siliguri", "Baloo Da 2", "Atma", "Galada", "Mina"}},
        {"chinese-hongkong", {"Noto Sans HK"}},
        {"chinese-simplified",
         {"Noto Sans SC", "Noto Serif SC", "ZCOOL QingKe HuangYou", "ZCOOL XiaoWei", "Ma Shan Zheng", "ZCOOL KuaiLe",
          "Long Cang", "Liu Jian Mao Cao", "Zhi Mang Xing"}},
        {"chinese-traditional", {"Noto Sans TC", "Noto Serif TC"}},
        {"gurmukhi", {"Mukta Mahee", "Baloo Paaji 2", "Langar"}},
        {"kannada", {"Baloo Tamma 2", "Akaya Kanadaka", "Benne"}},
        {"malayalam", {"Manjari", "Baloo Chettan 2", "Gayathri", "Chilanka"}},
        {"myanmar", {"Padauk"}},
        {"oriya", {"Baloo Bhaina 2"}},
        {"sinhala", {"Abhaya Libre"}},
        {"tamil",
         {"Hind Madurai", "Catamaran", "Arima Madurai", "Mukta Malar", "Baloo Thambi 2", "Meera Inimai", "Coiny",
          "Pavanam", "Kavivanar"}},
        {"tibetan", {"Jomolhari", "Uchen"}},
        {"gujarati",
         {"Hind Vadodara", "Mukta Vaani", "Shrikhand", "Rasa", "Mogra", "Baloo Bhai 2", "Farsan", "Kumar One",
          "Kumar One Outline"}},
    };
    for (const Grup& g : tablo)
        EXPECT_EQ(adlar(katalog().getListeFromSubset(QString::fromLatin1(g.subset))), g.uyeler) << g.subset;

    // For these larger groups an exact count stands in for the full list, and the checks after it
    // fix the first or last family of some of them.
    const std::pair<const char*, int> adetler[] = {
        {"arabic", 23},   {"devanagari", 46}, {"greek", 54}, {"greek-ext", 34}, {"hebrew", 20},
        {"japanese", 31}, {"korean", 30},     {"telugu", 20}, {"thai", 28},      {"latin", 1066},
    };
    for (const auto& [subset, adet] : adetler)
        EXPECT_EQ(int(katalog().getListeFromSubset(QString::fromLatin1(subset)).size()), adet) << subset;

    const QStringList arabic = adlar(katalog().getListeFromSubset("arabic"));
    EXPECT_EQ(arabic.first(), "Cairo");
    EXPECT_EQ(arabic.last(), "Qahiri");
    const QStringList greekExt = adlar(katalog().getListeFromSubset("greek-ext"));
    EXPECT_EQ(greekExt.last(), "Klee One");
    const QStringList thai = adlar(katalog().getListeFromSubset("thai"));
    EXPECT_EQ(thai.last(), "IBM Plex Sans Thai Looped");
}

TEST(FontlarTest, LatinVeKhmerVeBilinmeyenAnahtar)
{
    const QStringList latin = adlar(katalog().getListeFromSubset("latin"));
    // Of the 1093 families, 1066 carry "latin". The other 27 are the 23 whose only key is "khmer"
    // and four more.
    ASSERT_EQ(latin.size(), 1066);
    // The parentheses around the list are needed: the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ(latin.mid(0, 3), (QStringList{"Roboto", "Open Sans", "Noto Sans JP"}));
    for (const char* disarida : {"Almarai", "GFS Didot", "GFS Neohellenic", "Single Day", "Hanuman", "Suwannaphum"})
        EXPECT_FALSE(latin.contains(QString::fromLatin1(disarida))) << disarida;

    // "khmer" is a key of families but not one of the 27 groups, so the lookup has to go by the
    // keys of the families and not by the group list.
    const QStringList khmer = adlar(katalog().getListeFromSubset("khmer"));
    ASSERT_EQ(khmer.size(), 23);
    EXPECT_EQ(khmer.first(), "Hanuman");
    EXPECT_EQ(khmer.last(), "Suwannaphum");
    for (const QString& ad : khmer)
        EXPECT_EQ(aile(ad)->subsetler, QStringList{"khmer"}) << ad.toStdString();

    // Keys match whole and by case.
    for (const char* anahtar : {"Latin", "LATIN", "lat", "latin-", "", "klingon"})
        EXPECT_TRUE(katalog().getListeFromSubset(QString::fromLatin1(anahtar)).empty()) << anahtar;
    // Klee One is in "greek-ext", as checked above, so its absence here shows that "greek" does
    // not match as a prefix.
    EXPECT_FALSE(adlar(katalog().getListeFromSubset("greek")).contains("Klee One"));
}

TEST(FontlarTest, AileTablosuTamSatirlarVeAdresler)
{
    const auto& a = katalog().aileListe();
    ASSERT_EQ(a.size(), 1093u);
    EXPECT_EQ(a.front()->ad, "Roboto");
    EXPECT_EQ(a.back()->ad, "Uchen");
    EXPECT_EQ(a.back()->subsetler, (QStringList{"latin", "tibetan"}));

    // no counts rows from 1, so the index into the family list is no - 1: row 1093 is a[1092], the
    // last one.
    struct Satir {
        int no;
        const char* ad;
        QStringList subsetler;
        const char* yol;
    };
    const QStringList genis{"cyrillic", "cyrillic-ext", "greek", "greek-ext", "latin", "latin-ext", "vietnamese"};
    QStringList mplus{"cyrillic", "cyrillic-ext", "greek", "greek-ext", "hebrew", "japanese", "latin", "latin-ext", "vietnamese"};
    const Satir tablo[] = {
        {1, "Roboto", genis, "/s/roboto/v27/KFOmCnqEu92Fr1Me5WZLCzYlKw.ttf"},
        {2, "Open Sans", genis, "/s/opensans/v23/mem8YaGs126MiZpBA-U1UpcaXcl0Aw.ttf"},
        {3, "Noto Sans JP", {"japanese", "latin"}, "/s/notosansjp/v28/-F62fjtqLzI2JPCgQBnw7HFowAIO2lZ9hg.otf"},
        {10, "Noto Sans",
         {"cyrillic", "cyrillic-ext", "devanagari", "greek", "greek-ext", "latin", "latin-ext", "vietnamese"},
         "/s/notosans/v14/o-0IIpQlx3QUlC5A4PNb4j5Ba_2c7A.ttf"},
        {22, "Noto Sans KR", {"korean", "latin"}, "/s/notosanskr/v13/PbykFmXiEBPT4ITbgNA5Cgm20HTs4JMMuA.otf"},
        {28, "Noto Sans TC", {"chinese-traditional", "latin"}, "/s/notosanstc/v11/-nF7OG829Oofr2wohFbTp9iFOSsLA_ZJ1g.otf"},
        {62, "Noto Sans SC", {"chinese-simplified", "latin"}, "/s/notosanssc/v12/k3kXo84MPvpLmixcA63oeALhL4iJ-Q7m8w.otf"},
        {86, "Noto Sans HK", {"chinese-hongkong", "latin"}, "/s/notosanshk/v6/nKKQ-GM_FYFRJvXzVXaAPe9hMnB3Eu7mOQ.otf"},
        {94, "Noto Serif JP", {"japanese", "latin"}, "/s/notoserifjp/v8/xn7mYHs72GKoTvER4Gn3b5eMXNikYkY0T84.otf"},
        {116, "M PLUS Rounded 1c", mplus, "/s/mplusrounded1c/v10/VdGEAYIAV6gnpUpoWwNkYvrugw9RuPWGzr8C7vav.ttf"},
        {127, "M PLUS 1p", mplus, "/s/mplus1p/v19/e3tjeuShHdiFyPFzBRro-D4Ec2jKqw.ttf"},
        {176, "Noto Serif TC", {"chinese-traditional", "latin"}, "/s/notoseriftc/v8/XLYgIZb5bJNDGYxLBibeHZ0BhnEESXFtUsM.otf"},
        {269, "Noto Serif KR", {"korean", "latin"}, "/s/notoserifkr/v7/3Jn7SDn90Gmq2mr3blnHaTZXduZp1ONyKHQ.otf"},
        {274, "Noto Serif SC", {"chinese-simplified", "latin"}, "/s/notoserifsc/v8/H4chBXePl9DZ0Xe7gG9cyOj7oqCcbzhqDtg.otf"},
        {503, "Hanuman", {"khmer"}, "/s/hanuman/v14/VuJxdNvD15HhpJJBeKbXOIFneRo.ttf"},
        {1093, "Uchen", {"latin", "tibetan"}, "/s/uchen/v1/nKKZ-GokGZ1baIaSEQGodLxA.ttf"},
    };
    // The catalogue already exists at this point and url() still gives the new server, so the
    // address is put together at the call and not stored with the family.
    UzakHostAyar::setFontSunucu("yazi.ornek:8443");
    int otf = 0;
    for (const Satir& s : tablo) {
        SCOPED_TRACE(s.ad);
        const auto& x = a[size_t(s.no - 1)];
        EXPECT_EQ(x->ad, QString::fromLatin1(s.ad));
        EXPECT_EQ(x->subsetler, s.subsetler);
        EXPECT_EQ(x->yol, QString::fromLatin1(s.yol));
        EXPECT_EQ(x->url(), "https://yazi.ornek:8443" + QString::fromLatin1(s.yol));
        // Adds 1 for a true result. The table names all nine otf families, so the total also
        // guards against a row being lost from it.
        otf += x->yol.endsWith(".otf");
    }
    EXPECT_EQ(otf, 9);

    // The other rows name a file of their family too, but the two the metadata lacks: those hold
    // only their folder and cannot be downloaded.
    QStringList dimmed;
    for (const auto& x : a)
        if (!x->isIndirilebilir())
            dimmed << x->ad;
    // A size of two plus both names found below fixes the set without depending on its order.
    EXPECT_EQ(dimmed.size(), 2);
    for (const char* ad : {"Otomanopee One", "Palette Mosaic"}) {
        EXPECT_TRUE(dimmed.contains(QString::fromLatin1(ad))) << ad;
        // The path ends at the folder and its slash: "Otomanopee One" gives "/s/otomanopeeone/".
        EXPECT_EQ(aile(QString::fromLatin1(ad))->yol, "/s/" + FontAileData::klasorAdi(QString::fromLatin1(ad)) + '/') << ad;
    }
    for (const char* ad : {"Lato", "Montserrat", "Cairo", "Oswald", "Open Sans Condensed", "Hind", "Khmer", "Anton", "Oi"}) {
        SCOPED_TRACE(ad);
        const auto x = aile(QString::fromLatin1(ad));
        EXPECT_TRUE(x->isIndirilebilir());
        EXPECT_EQ(x->url(), "https://yazi.ornek:8443" + x->yol);
    }
}

// Every row: its folder follows the family name, its keys are sorted, known and 1 to 9, and no
// two rows share a name or a path.
TEST(FontlarTest, HerSatirinKlasoruVeAnahtarlari)
{
    // Letters become lower case, blanks are dropped and digits stay, so "M PLUS Rounded 1c" turns
    // into "mplusrounded1c".
    EXPECT_EQ(FontAileData::klasorAdi("Noto Sans JP"), "notosansjp");
    EXPECT_EQ(FontAileData::klasorAdi("M PLUS Rounded 1c"), "mplusrounded1c");
    EXPECT_EQ(FontAileData::klasorAdi("Brygada 1918"), "brygada1918");

    // Starts with "khmer", which families use but no group has. The expected 28 is that key plus
    // 27 distinct group keys, so a repeated group key would fail here too.
    QSet<QString> gecerli{"khmer"};
    for (const auto& g : katalog().grupListe())
        gecerli << g->subset;
    ASSERT_EQ(gecerli.size(), 28);

    // Matches the whole rest of the path: a version folder, one file name and its extension.
    // "v27/KFOmCnqEu92Fr1Me5WZLCzYlKw.ttf" captures "27" and "ttf". The name may not hold a slash,
    // so a deeper folder is refused.
    const QRegularExpression dosya(QStringLiteral("^v([0-9]+)/[A-Za-z0-9_=~-]{1,116}\\.(ttf|otf)$"));
    // Within this test adlar is a set and hides the helper function of the same name.
    QSet<QString> adlar, yollar;
    QStringList otf;
    for (const auto& x : katalog().aileListe()) {
        SCOPED_TRACE(x->ad.toStdString());
        const QString klasor = QStringLiteral("/s/") + FontAileData::klasorAdi(x->ad) + QLatin1Char('/');
        EXPECT_TRUE(x->yol.startsWith(klasor)) << x->yol.toStdString();
        // Cuts by length alone, so the remainder means something only if the prefix check before
        // it held.
        const QString kalan = x->yol.mid(klasor.size());
        // A row names its file in full, or (dimmed) only its folder.
        EXPECT_EQ(x->isIndirilebilir(), !kalan.isEmpty());
        if (!kalan.isEmpty()) {
            const auto m = dosya.match(kalan);
            EXPECT_TRUE(m.hasMatch()) << kalan.toStdString();
            // Without a match the capture is empty and toInt gives 0, so this check fails along
            // with the one above it.
            EXPECT_GE(m.captured(1).toInt(), 1);
            EXPECT_LE(m.captured(1).toInt(), 40);
            if (m.captured(2) == QLatin1String("otf"))
                otf << x->ad;
        }
        EXPECT_GE(x->subsetler.size(), 1);
        EXPECT_LE(x->subsetler.size(), 9);
        QStringList sirali = x->subsetler;
        sirali.sort();
        EXPECT_EQ(x->subsetler, sirali);
        for (const QString& s : x->subsetler)
            EXPECT_TRUE(gecerli.contains(s)) << s.toStdString();
        // Both lookups must come before the inserts below, or every row would find itself.
        EXPECT_FALSE(adlar.contains(x->ad));
        EXPECT_FALSE(yollar.contains(x->yol));
        adlar << x->ad;
        yollar << x->yol;
    }
    // Only the Chinese, Japanese and Korean Noto families come as otf.
    EXPECT_EQ(otf, (QStringList{"Noto Sans JP", "Noto Sans KR", "Noto Sans TC", "Noto Sans SC", "Noto Sans HK",
                                "Noto Serif JP", "Noto Serif TC", "Noto Serif KR", "Noto Serif SC"}));
}

// Every group lists about as many families as the catalogue says it holds (within 5 %); the
// four groups whose members are not fixed hold the families that carry every Latin script.
TEST(FontlarTest, HerGrubunAileSayisi)
{
    const std::pair<const char*, int> tablo[] = {
        {"arabic", 23},      {"bengali", 5},         {"chinese-hongkong", 1}, {"chinese-simplified", 9},
        {"chinese-traditional", 2}, {"cyrillic", 140}, {"cyrillic-ext", 100}, {"devanagari", 46},
        {"greek", 54},       {"greek-ext", 34},      {"gujarati", 9},         {"gurmukhi", 3},
        {"hebrew", 20},      {"japanese", 31},       {"kannada", 3},          {"korean", 30},
        {"latin", 1066},     {"latin-ext", 708},     {"malayalam", 4},        {"myanmar", 1},
        {"oriya", 1},        {"sinhala", 1},         {"tamil", 9},            {"telugu", 20},
        {"thai", 28},        {"tibetan", 2},         {"vietnamese", 261},
    };
    // As many rows as the catalogue has groups, so a new group cannot be added without giving its
    // count here.
    ASSERT_EQ(std::size(tablo), katalog().grupListe().size());
    for (const auto& [subset, adet] : tablo) {
        const int n = int(katalog().getListeFromSubset(QString::fromLatin1(subset)).size());
        // Stays in whole numbers: the difference times 100 may not exceed five times the expected
        // count. For 140 a difference of 7 passes (700 <= 700) and 8 fails. Below 20 even a
        // difference of 1 is too much, so the small groups must match exactly.
        EXPECT_LE(std::abs(n - adet) * 100, adet * 5) << subset << ": " << n << " of " << adet;
    }
    // These four groups have no exact list or count in the other tests. What holds them is the
    // tolerance above, their first two families and a few names that must be present.
    for (const char* subset : {"cyrillic", "cyrillic-ext", "latin-ext", "vietnamese"}) {
        const QStringList l = adlar(katalog().getListeFromSubset(QString::fromLatin1(subset)));
        EXPECT_EQ(l.mid(0, 2), (QStringList{"Roboto", "Open Sans"})) << subset;
        for (const char* ad : {"Noto Sans", "M PLUS Rounded 1c", "M PLUS 1p"})
            EXPECT_TRUE(l.contains(QString::fromLatin1(ad))) << subset << " " << ad;
    }
    // Turkish reads ğ, ş, ı and İ in latin-ext: the families most often chosen are there.
    const QStringList latinExt = adlar(katalog().getListeFromSubset("latin-ext"));
    for (const char* ad : {"Lato", "Montserrat", "Poppins", "Source Sans Pro", "Oswald", "Raleway"})
        EXPECT_TRUE(latinExt.contains(QString::fromLatin1(ad))) << ad;
    // A family with one script alone stays out of them.
    for (const char* ad : {"Hanuman", "Almarai", "GFS Didot", "Single Day"})
        EXPECT_FALSE(latinExt.contains(QString::fromLatin1(ad))) << ad;
}

// A second catalogue holds as many families as the shared one, and its lookup returns pointers to
// its own records, not copies.
TEST(FontlarTest, HerKatalogAyniKayitlari)
{
    const Fontlar ikinci;
    ASSERT_EQ(ikinci.aileListe().size(), katalog().aileListe().size());
    // A family handed on is the same record the list holds.
    const auto hk = ikinci.getListeFromSubset("chinese-hongkong");
    ASSERT_EQ(hk.size(), 1u);
    // Compares addresses, not contents. Index 85 is row 86, "Noto Sans HK", the single member of
    // that group.
    EXPECT_EQ(hk.front().get(), ikinci.aileListe()[85].get());
}
