/*
 * Drives the shared GenelAyar object and checks what it derives from the saved language, the
 * numbered settings and the system locale: digit style, text direction, theme, loaded texts and
 * start-up order. Some tests take their surroundings from a TestAyarOrtami member and write
 * records straight away; the others point the boxes at a temporary folder and let init() open
 * them. GenelAyar, the boxes and the hooks in servisler() belong to the whole process, so what one
 * test leaves there reaches the next. The digit flag and the loaded texts are held results: a new
 * record shows in them only after the call that applies it.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

namespace {

// Members initialise in declaration order, so ortam is set up before g is bound. ortam is new for
// each test, while g refers to the one object that all of them share.
class GenelAyarTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    GenelAyar& g = GenelAyar::inst();
    AyarServis& ayar() { return g.ayarServis(); }
    // Adds a record without replacing one already saved, and the first record is the one that
    // counts; clear the box before saving a different language. It does not refresh the digit flag
    // either, which is left to the caller.
    void dilKaydet(DilAyar d) { GenelHiveServis::_dilAyar().add(std::move(d)); }
};

}

// --- digit style ---

struct RakamDurumu {
    const char* ad;
    // In the rows below, 0 follows the language, 1 keeps Latin digits, 2, 3 and 4 pick the Arabic,
    // Persian and Tamil tables, and a number outside that range, such as 7 or -1, reads as Latin.
    int sayiSistemi;
    const char* dil;  // the saved language; nullptr: none, the system locale is "en"
    QString girdi;
    QString beklenen;
};

class RakamStili : public GenelAyarTest, public ::testing::WithParamInterface<RakamDurumu> {};

TEST_P(RakamStili, DilVeAyaraGoreCevrilir)
{
    const auto& d = GetParam();
    // Fixed here so that a row without a saved language still resolves to a known one.
    g.sistemLocale = Locale("en");
    if (d.dil)
        dilKaydet(DilAyar(d.dil));
    ayar().setSayiSistemi(d.sayiSistemi);
    // toStringDil goes by a stored flag, so it must be worked out again after both the record and
    // the setting are in place.
    g.isLatinRakamGuncelle();
    EXPECT_EQ(g.toStringDil(d.girdi), d.beklenen);
}

// The Arabic table takes only 4, 5 and 6 from the U+0660 block and the other digits from the
// U+06F0 block, so "1,234" becomes U+06F1, a comma, U+06F2, U+06F3, U+0664. Conversion goes by
// grapheme: a digit joined to a combining mark stays as it is, while the lone digit after it is
// converted. The first field of a row becomes part of the test name, so it must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tablo, RakamStili,
    ::testing::Values(
        RakamDurumu{"FarsDiliOtomatik", 0, "fa", "12.5", QString::fromUtf16(u"\u06F1\u06F2.\u06F5")},
        RakamDurumu{"FarsDiliLatinAyari", 1, "fa", "12.5", "12.5"},
        RakamDurumu{"ArapRakamlariVirgulKorunur", 2, "en", "1,234",
                    QString::fromUtf16(u"\u06F1,\u06F2\u06F3\u0664")},
        RakamDurumu{"ArapTablosunun4_5_6Bicimi", 2, "tr", "0123456789",
                    QString::fromUtf16(u"\u06F0\u06F1\u06F2\u06F3\u0664\u0665\u0666\u06F7\u06F8\u06F9")},
        RakamDurumu{"FarsTablosu", 3, nullptr, "0123456789",
                    QString::fromUtf16(u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9")},
        RakamDurumu{"TamilTablosu", 4, "tr", "%90", QString::fromUtf16(u"%\u0BEF\u0BE6")},
        RakamDurumu{"TamilDiliOtomatik", 0, "ta", "7", QString::fromUtf16(u"\u0BED")},
        RakamDurumu{"ArapcaDiliOtomatik", 0, "ar", "4", QString::fromUtf16(u"\u0664")},
        RakamDurumu{"TurkceLatinKalir", 0, "tr", "42", "42"},
        RakamDurumu{"TanimsizAyarLatin", 7, "fa", "42", "42"},
        RakamDurumu{"EksiAyarLatin", -1, "fa", "42", "42"},
        RakamDurumu{"BosMetin", 3, "fa", "", ""},
        // A keycap is one grapheme of three code points: it keeps its ASCII digit.
        RakamDurumu{"TusBaslikliRakamKorunur", 3, "fa", QString::fromUtf16(u"1\uFE0F\u20E3 1"),
                    QString::fromUtf16(u"1\uFE0F\u20E3 \u06F1")},
        RakamDurumu{"BirlesikIsaretliRakamKorunur", 3, "fa", QString::fromUtf16(u"2\u0301-2"),
                    QString::fromUtf16(u"2\u0301-\u06F2")},
        RakamDurumu{"TamGenislikRakamDegismez", 3, "fa", QString::fromUtf16(u"\uFF11"), QString::fromUtf16(u"\uFF11")}),
    [](const auto& info) { return std::string(info.param.ad); });

// Saving a Persian record alone leaves the flag true and "5" unchanged; _dilAyarlariniUygula() is
// the step that turns the flag over.
TEST_F(GenelAyarTest, RakamBayragiDilAyarlariUygulanincaDegisir)
{
    dilKaydet(DilAyar("fa"));
    EXPECT_TRUE(g.isLatinRakam);
    EXPECT_EQ(g.toStringDil("5"), "5") << "until the language settings are applied";
    g.sistemLocale = Locale("en");
    QCoro::waitFor(g._dilAyarlariniUygula());
    EXPECT_FALSE(g.isLatinRakam);
    EXPECT_EQ(g.toStringDil("5"), QString::fromUtf16(u"\u06F5"));
}

TEST_F(GenelAyarTest, RakamlariDileGoreCevir)
{
    // No record is saved in this test, so the resolved language is Persian and comes from here.
    g.sistemLocale = Locale("fa");
    struct {
        std::optional<QString> dil;
        int tur;
        QString beklenen;
    } const durumlar[] = {
        {QStringLiteral("ar"), 0, QString::fromUtf16(u"\u06F1\u0664")},
        {QStringLiteral("de"), 0, "14"},
        {QStringLiteral("de"), 4, QString::fromUtf16(u"\u0BE7\u0BEA")},
        {std::nullopt, 0, "14"},                                   // 0 and 1 use only the given language
        {std::nullopt, 5, QString::fromUtf16(u"\u06F1\u06F4")},    // other values the resolved one
        {QString(), 3, "14"},                                      // an empty language stops it
    };
    // "14" with "ar" and 0 gives U+06F1 U+0664, the mixed Arabic table again. A table number such
    // as 4 overrules the given language, which is why "de" yields Tamil digits. With no language
    // given, 5 falls through to the resolved Persian.
    for (const auto& d : durumlar)
        EXPECT_EQ(g.rakamlariDileGoreCevir(d.dil, "14", d.tur), d.beklenen)
            << d.dil.value_or("<yok>").toStdString() << " " << d.tur;
}

// --- text direction and locale ---

TEST_F(GenelAyarTest, MetinYonu)
{
    // 0 derives the direction from the language, and both "he" and the older code "iw" count as
    // Hebrew. 1 and 2 overrule it: 1 keeps "he" left to right and 2 turns "tr" round.
    struct {
        int ayar;
        const char* dil;  // nullptr: no saved language and no system locale
        Qt::LayoutDirection beklenen;
    } const durumlar[] = {
        {0, "he", Qt::RightToLeft}, {0, "iw", Qt::RightToLeft}, {0, "ar", Qt::RightToLeft},
        {0, "fa", Qt::RightToLeft}, {0, "ps", Qt::RightToLeft}, {0, "ur", Qt::RightToLeft},
        {0, "tr", Qt::LeftToRight}, {0, nullptr, Qt::LeftToRight}, {1, "he", Qt::LeftToRight},
        {2, "tr", Qt::RightToLeft}, {3, "ar", Qt::RightToLeft},
    };
    for (const auto& d : durumlar) {
        // Without this the "he" record of the first row would stay first in the box and decide the
        // later rows.
        GenelHiveServis::_dilAyar().clear();
        if (d.dil)
            dilKaydet(DilAyar(d.dil));
        ayar().setMetinYonu(d.ayar);
        EXPECT_EQ(g.textDirection(), d.beklenen) << d.ayar << " " << (d.dil ? d.dil : "<yok>");
    }
    // Left and right here mean the start and end of a line, so a right-to-left setting swaps the
    // two alignments.
    ayar().setMetinYonu(2);
    EXPECT_EQ(g.alignmentLeft(), Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(g.alignmentRight(), Qt::AlignVCenter | Qt::AlignLeft);
}

// Walks down the order of resolution: nothing known, then the system locale, then a saved record.
// A record wins even when its language code is empty: it reads "en" and does not fall back to the
// Turkish system locale.
TEST_F(GenelAyarTest, LocaleKayitliDilOnceGelir)
{
    EXPECT_FALSE(g.locale().has_value());
    EXPECT_FALSE(g.isTurkce());
    EXPECT_EQ(g.getKayitliDilAyar(), nullptr);
    g.sistemLocale = Locale("tr", "", "TR");
    EXPECT_TRUE(g.isTurkce());
    dilKaydet(DilAyar(""));
    EXPECT_EQ(g.locale()->toString(), "en") << "an empty language code reads en";
    EXPECT_FALSE(g.isTurkce());
    GenelHiveServis::_dilAyar().clear();
    dilKaydet(DilAyar("sr", QStringLiteral("Latn"), QStringLiteral("RS")));
    dilKaydet(DilAyar("tr"));
    EXPECT_EQ(g.locale()->toString(), "sr_Latn_RS") << "the first record counts";
    EXPECT_EQ(DilAyar::getFromLocale().languageCode, "sr");
}

// Both switches are on while their settings are unwritten, and 1 is the value that turns them off.
TEST_F(GenelAyarTest, SesVeEkranAlintisiAnahtarlari)
{
    EXPECT_TRUE(g.isSesAcik());
    EXPECT_TRUE(g.isEkranAlintisi());
    ayar().setSesliBildirim(1);
    ayar().setEkranAlintisi(1);
    EXPECT_FALSE(g.isSesAcik());
    EXPECT_FALSE(g.isEkranAlintisi());
}

// --- start-up, language loading and look ---

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/sistem_helper.h"

#include <QTemporaryDir>

namespace {

class GenelAyarBaslangicTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    GenelAyar& g = GenelAyar::inst();
    // The folder has to be set before init() opens the boxes, otherwise they would not be read
    // from the temporary one.
    void SetUp() override { GenelHiveServis::setKlasor(klasor.path()); }
    void TearDown() override
    {
        // The hooks go first because they hold references to locals of a finished test body. The
        // boxes are closed before their folder is changed, and all of it happens before klasor is
        // destroyed, which deletes the directory.
        GenelAyar::servisler() = {};
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
        g.sifirla();
    }
};

}

TEST_F(GenelAyarBaslangicTest, InitKutulariAcarKimlikVeGeriCagrilariKurar)
{
    QStringList sira;
    // Has to be in place before init(), which runs it. The hook looks at the state at the moment
    // it is called, so "erken" in the list would mean that init() reached it too soon.
    GenelAyar::servisler().yuzenDugmeInit = [&]() -> QCoro::Task<void> {
        // The floating buttons start last, with the boxes and the store already there.
        sira << (GenelHiveServis::isAcik() && g.hasAyarServis() ? "yuzenDugme" : "erken");
        co_return;
    };
    int karsilama = 0;
    int sil = 0;
    // Before init() there is no theme to hand out, and asking for one throws instead of giving a
    // default.
    EXPECT_THROW(g.tema(), std::logic_error);
    QCoro::waitFor(g.init(
        TemaData::acik(), [&]() -> QCoro::Task<bool> { ++sil; co_return true; },
        [&]() -> QCoro::Task<void> { ++karsilama; co_return; }, TemaData::koyu(), nullptr, &DilGenel::inst()));
    EXPECT_EQ(sira, QStringList({"yuzenDugme"}));
    EXPECT_EQ(g.uygulamaId, 1);
    EXPECT_EQ(g.uygulamaAdi, "Morvena");
    EXPECT_EQ(g.ikonYolu, QStringLiteral("assets/icon/icon.png"));
    EXPECT_EQ(g.androidPaketAdi, g.paketAdi);
    EXPECT_EQ(g.dil, &DilGenel::inst());
    EXPECT_FALSE(g.esitlemeFonksiyonu);
    EXPECT_EQ(g.getMagazaUrl(), std::nullopt) << "no store page on Windows";

    QCoro::waitFor(g.karsilamaEkraninaGit());
    QCoro::waitFor(g.tumVerileriSilFonksiyonu());
    EXPECT_EQ(karsilama, 1);
    EXPECT_EQ(sil, 1);
    // With no callback set, going to the welcome screen does nothing; calling an empty
    // std::function directly would throw.
    g.karsilamaEkraniFonksiyonu = {};
    EXPECT_NO_THROW(QCoro::waitFor(g.karsilamaEkraninaGit()));
}

TEST_F(GenelAyarBaslangicTest, ServislerSirayla)
{
    QCoro::waitFor(g.init(TemaData::acik(), {}, {}, TemaData::koyu(), nullptr, nullptr));
    QStringList sira;
    // Stands in for the system bars and writes into the same list as the hooks, so the order
    // across all three services can be compared.
    struct Arayuz : SistemArayuzu {
        QStringList* sira;
        QCoro::Task<void> immersiveMod() override { *sira << "gizle"; co_return; }
        QCoro::Task<void> manuelMod(bool, bool) override { *sira << "goster"; co_return; }
    };
    auto a = std::make_shared<Arayuz>();
    a->sira = &sira;
    SistemHelper::setArayuz(a);
    GenelAyar::servisler().cihazServisInit = [&](int id) -> QCoro::Task<void> {
        sira << QStringLiteral("cihaz %1").arg(id);
        co_return;
    };
    GenelAyar::servisler().kullanimKontrolEt = [&]() -> QCoro::Task<bool> {
        sira << "kullanim";
        co_return true;
    };
    QCoro::waitFor(g.servisleriBaslat());
    // The device service receives the application id 1 that init() set. The bars are shown, not
    // hidden, because the full screen setting is unwritten and so counts as off.
    EXPECT_EQ(sira, QStringList({"cihaz 1", "goster", "kullanim"}));
    SistemHelper::setArayuz(nullptr);
}

TEST_F(GenelAyarBaslangicTest, SistemLocaleIlkKezSaklanirSonraDilAyarlariUygulanir)
{
    QCoro::waitFor(g.init(TemaData::acik(), {}, {}, TemaData::koyu(), nullptr, nullptr));
    int yenidenCizim = 0;
    GenelAyar::servisler().arayuzuYenidenCiz = [&] { ++yenidenCizim; };
    QCoro::waitFor(g.setSistemLocale(Locale("fa")));
    EXPECT_TRUE(g.isLatinRakam) << "the first resolution only records the locale";
    // The second call does not replace the stored locale: "tr" is ignored and the settings are
    // applied for "fa". Dates have Persian data and use it, while the texts fall back to English
    // on their own.
    QCoro::waitFor(g.setSistemLocale(Locale("tr")));
    EXPECT_EQ(g.sistemLocale->toString(), "fa");
    EXPECT_FALSE(g.isLatinRakam);
    EXPECT_EQ(g.tarihLocale(), "fa");
    EXPECT_EQ(DilGenel::inst().tamam(), "OK") << "reloaded for fa, which falls back to English";
    EXPECT_EQ(yenidenCizim, 0) << "re-applying the settings does not redraw";
}

TEST_F(GenelAyarBaslangicTest, DilYuklemesiTarihLocaleAyarlar)
{
    QCoro::waitFor(g.init(TemaData::acik(), {}, {}, TemaData::koyu(), nullptr, nullptr));
    int yenidenCizim = 0;
    GenelAyar::servisler().arayuzuYenidenCiz = [&] { ++yenidenCizim; };
    struct {
        const char* kayit;  // nullptr: no record and no system locale
        const char* tarih;
        const char* tamam;
    } const durumlar[] = {
        {"kmr", "en", "OK"}, {"hy", "en", "OK"}, {"tr", "tr", "Tamam"}, {nullptr, "en", "OK"},
    };
    for (const auto& d : durumlar) {
        GenelHiveServis::_dilAyar().clear();
        if (d.kayit)
            GenelHiveServis::_dilAyar().add(DilAyar(d.kayit));
        QCoro::waitFor(g.dilCevirileriniYukle());
        EXPECT_EQ(g.tarihLocale(), d.tarih) << (d.kayit ? d.kayit : "<yok>");
        EXPECT_EQ(DilGenel::inst().tamam(), QString::fromUtf8(d.tamam)) << (d.kayit ? d.kayit : "<yok>");
    }
    // One redraw for each of the four rows. The call below passes false as its second argument and
    // leaves the count at 4.
    EXPECT_EQ(yenidenCizim, 4);
    // A record given to the call wins over the saved one.
    QCoro::waitFor(g.dilCevirileriniYukle(DilAyar("tr"), false));
    // The last row left the box empty, so "Tamam" can only come from the record passed in.
    EXPECT_EQ(DilGenel::inst().tamam(), "Tamam");
    EXPECT_EQ(yenidenCizim, 4);
}

TEST_F(GenelAyarBaslangicTest, TemaVeParlaklik)
{
    QCoro::waitFor(g.init(TemaData::acik(), {}, {}, TemaData::koyu(), nullptr, nullptr));
    Brightness platform = Brightness::dark;
    GenelAyar::servisler().platformBrightness = [&] { return platform; };
    // The platform reports dark throughout, so a light result comes from the setting. The value 3
    // is none of the three choices: the mode falls back to system, yet brightness and colours are
    // light. The fill colour shows which theme was handed out; as 0xAARRGGBB, 0x1F000000 is black
    // at 31/255 opacity.
    struct {
        int ayar;
        Brightness brightness;
        ThemeMode mode;
        QRgb dolgu;
    } const durumlar[] = {
        {0, Brightness::dark, ThemeMode::system, 0x1F000000},
        {1, Brightness::light, ThemeMode::light, 0xFFF6F6F6},
        {2, Brightness::dark, ThemeMode::dark, 0x1F000000},
        {3, Brightness::light, ThemeMode::system, 0xFFF6F6F6},
    };
    for (const auto& d : durumlar) {
        g.ayarServis().setTema(d.ayar);
        EXPECT_EQ(g.brightness(), d.brightness) << d.ayar;
        EXPECT_EQ(g.themeMode(), d.mode) << d.ayar;
        EXPECT_EQ(g.tema().dolguRenk.rgba(), d.dolgu) << d.ayar;
    }
}
