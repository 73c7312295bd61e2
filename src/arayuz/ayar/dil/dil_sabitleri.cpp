/*
 * Holds the fixed table of languages and answers two kinds of question about it. getDilData
 * resolves a stored choice to the closest entry, giving up country first and script second, and
 * returns a copy with the choice's edited flag. dilDataAra filters the table by typed text and
 * returns the shared entries themselves. Both read the one list that dilDataListe builds, and its
 * order matters: where several entries have the same language code, the earlier one is the
 * fallback.
 */
#include "arayuz/ayar/dil/dil_sabitleri.h"

#include "arayuz/io/kutu/kutu_kayitlari.h"

namespace {
// Makes one table entry. The order is language code, script, country, the language's own name, its
// English name. Script and country have the same type, as do the three plain strings, so the
// compiler does not notice swapped arguments.
std::shared_ptr<DilData> d(QString dil, std::optional<QString> yazi, std::optional<QString> ulke, QString ad, QString ingilizce)
{
    return std::make_shared<DilData>(std::move(dil), std::move(yazi), std::move(ulke), std::move(ad), std::move(ingilizce));
}
}

// The list is built on the first call and lives until the process ends, and each call returns a
// reference to the same vector. The vector is const but the entries behind its pointers are not: a
// field changed through one pointer changes for everybody who reads the list. Keep the general
// entry of a language above its variants, as with "fr" before "fr" with "CA", because getDilData
// falls back to the first one it meets.
const std::vector<std::shared_ptr<DilData>>& dilDataListe()
{
    // Entry 71's own name is written with combining marks, not precomposed letters.
    static const std::vector<std::shared_ptr<DilData>> liste = {
        d(QStringLiteral("af"), std::nullopt, std::nullopt, QString::fromUtf8("Afrikaans"), QStringLiteral("African")),
        d(QStringLiteral("am"), std::nullopt, std::nullopt, QString::fromUtf8("አማርኛ"), QStringLiteral("Amharic")),
        d(QStringLiteral("ar"), std::nullopt, std::nullopt, QString::fromUtf8("العربية"), QStringLiteral("Arabic")),
        d(QStringLiteral("as"), std::nullopt, std::nullopt, QString::fromUtf8("Assamese"), QStringLiteral("Assamese")),
        d(QStringLiteral("az"), std::nullopt, std::nullopt, QString::fromUtf8("Azərbaycan"), QStringLiteral("Azerbaijani")),
        d(QStringLiteral("bg"), std::nullopt, std::nullopt, QString::fromUtf8("Български"), QStringLiteral("Bulgarian")),
        d(QStringLiteral("bn"), std::nullopt, std::nullopt, QString::fromUtf8("বাংলা"), QStringLiteral("Bangla")),
        d(QStringLiteral("bs"), std::nullopt, std::nullopt, QString::fromUtf8("Bosanski (latinica)"), QStringLiteral("Bosnian")),
        d(QStringLiteral("ca"), std::nullopt, std::nullopt, QString::fromUtf8("Català"), QStringLiteral("Catalan")),
        d(QStringLiteral("cs"), std::nullopt, std::nullopt, QString::fromUtf8("Čeština"), QStringLiteral("Czech")),
        d(QStringLiteral("da"), std::nullopt, std::nullopt, QString::fromUtf8("Dansk"), QStringLiteral("Danish")),
        d(QStringLiteral("de"), std::nullopt, std::nullopt, QString::fromUtf8("Deutsch"), QStringLiteral("German")),
        d(QStringLiteral("el"), std::nullopt, std::nullopt, QString::fromUtf8("Ελληνικά"), QStringLiteral("Greek")),
        d(QStringLiteral("en"), std::nullopt, std::nullopt, QString::fromUtf8("English"), QStringLiteral("English")),
        d(QStringLiteral("es"), std::nullopt, std::nullopt, QString::fromUtf8("Español"), QStringLiteral("Spanish")),
        d(QStringLiteral("et"), std::nullopt, std::nullopt, QString::fromUtf8("Eesti"), QStringLiteral("Estonia")),
        d(QStringLiteral("fa"), std::nullopt, std::nullopt, QString::fromUtf8("فارسی"), QStringLiteral("Persian")),
        d(QStringLiteral("fi"), std::nullopt, std::nullopt, QString::fromUtf8("Suomi"), QStringLiteral("Finland")),
        d(QStringLiteral("fil"), std::nullopt, std::nullopt, QString::fromUtf8("Filipino"), QStringLiteral("Filipino")),
        d(QStringLiteral("fr"), std::nullopt, std::nullopt, QString::fromUtf8("Français"), QStringLiteral("French")),
        d(QStringLiteral("fr"), std::nullopt, QString(QStringLiteral("CA")), QString::fromUtf8("French (Canada)"), QStringLiteral("French")),
        d(QStringLiteral("gu"), std::nullopt, std::nullopt, QString::fromUtf8("ગુજરાતી"), QStringLiteral("Gujarati")),
        d(QStringLiteral("iw"), std::nullopt, std::nullopt, QString::fromUtf8("עברית"), QStringLiteral("Hebrew(iw)")),
        d(QStringLiteral("he"), std::nullopt, std::nullopt, QString::fromUtf8("עברית"), QStringLiteral("Hebrew(he)")),
        d(QStringLiteral("hi"), std::nullopt, std::nullopt, QString::fromUtf8("हिंदी"), QStringLiteral("Hindi")),
        d(QStringLiteral("hr"), std::nullopt, std::nullopt, QString::fromUtf8("Hrvatski"), QStringLiteral("Croatian")),
        d(QStringLiteral("hu"), std::nullopt, std::nullopt, QString::fromUtf8("Magyar"), QStringLiteral("Hungarian")),
        d(QStringLiteral("hy"), std::nullopt, std::nullopt, QString::fromUtf8("հայերեն"), QStringLiteral("Armenian")),
        d(QStringLiteral("id"), std::nullopt, std::nullopt, QString::fromUtf8("Indonesia"), QStringLiteral("Indonesia")),
        d(QStringLiteral("is"), std::nullopt, std::nullopt, QString::fromUtf8("Íslenska"), QStringLiteral("Icelandic")),
        d(QStringLiteral("it"), std::nullopt, std::nullopt, QString::fromUtf8("Italiano"), QStringLiteral("Italian")),
        d(QStringLiteral("ja"), std::nullopt, std::nullopt, QString::fromUtf8("日本語"), QStringLiteral("Japanese")),
        d(QStringLiteral("kk"), std::nullopt, std::nullopt, QString::fromUtf8("Kazakh"), QStringLiteral("Kazakh")),
        d(QStringLiteral("kmr"), std::nullopt, std::nullopt, QString::fromUtf8("Kurdî"), QStringLiteral("Kurdish")),
        d(QStringLiteral("km"), std::nullopt, std::nullopt, QString::fromUtf8("ខ្មែរ"), QStringLiteral("Khmer")),
        d(QStringLiteral("kn"), std::nullopt, std::nullopt, QString::fromUtf8("ಕನ್ನಡ"), QStringLiteral("Kannada")),
        d(QStringLiteral("ko"), std::nullopt, std::nullopt, QString::fromUtf8("한국어"), QStringLiteral("Korean")),
        d(QStringLiteral("lo"), std::nullopt, std::nullopt, QString::fromUtf8("ລາວ"), QStringLiteral("Lao")),
        d(QStringLiteral("lt"), std::nullopt, std::nullopt, QString::fromUtf8("Lietuvių"), QStringLiteral("Lithuanian")),
        d(QStringLiteral("lv"), std::nullopt, std::nullopt, QString::fromUtf8("Latviešu"), QStringLiteral("Latvian")),
        d(QStringLiteral("ml"), std::nullopt, std::nullopt, QString::fromUtf8("മലയാളം"), QStringLiteral("Malayalam")),
        d(QStringLiteral("mr"), std::nullopt, std::nullopt, QString::fromUtf8("मराठी"), QStringLiteral("Marathi")),
        d(QStringLiteral("ms"), std::nullopt, std::nullopt, QString::fromUtf8("Melayu"), QStringLiteral("Malay")),
        d(QStringLiteral("my"), std::nullopt, std::nullopt, QString::fromUtf8("မြန်မာ"), QStringLiteral("Myanmar")),
        d(QStringLiteral("nb"), std::nullopt, std::nullopt, QString::fromUtf8("Norsk"), QStringLiteral("Norwegian")),
        d(QStringLiteral("ne"), std::nullopt, std::nullopt, QString::fromUtf8("नेपाली"), QStringLiteral("Nepali")),
        d(QStringLiteral("nl"), std::nullopt, std::nullopt, QString::fromUtf8("Nederlands"), QStringLiteral("Dutch")),
        d(QStringLiteral("or"), std::nullopt, std::nullopt, QString::fromUtf8("Odia"), QStringLiteral("Odia")),
        d(QStringLiteral("pa"), std::nullopt, std::nullopt, QString::fromUtf8("ਪੰਜਾਬੀ"), QStringLiteral("Punjabi")),
        d(QStringLiteral("pl"), std::nullopt, std::nullopt, QString::fromUtf8("Polski"), QStringLiteral("Polish")),
        d(QStringLiteral("ps"), std::nullopt, std::nullopt, QString::fromUtf8("Pashto"), QStringLiteral("Pashto")),
        d(QStringLiteral("pt"), std::nullopt, std::nullopt, QString::fromUtf8("Português (Brasil)"), QStringLiteral("Portuguese")),
        d(QStringLiteral("pt"), std::nullopt, QString(QStringLiteral("PT")), QString::fromUtf8("Português (Portugal)"), QStringLiteral("Portuguese")),
        d(QStringLiteral("ro"), std::nullopt, std::nullopt, QString::fromUtf8("Română"), QStringLiteral("Romanian")),
        d(QStringLiteral("ru"), std::nullopt, std::nullopt, QString::fromUtf8("Русский"), QStringLiteral("Russian")),
        d(QStringLiteral("sk"), std::nullopt, std::nullopt, QString::fromUtf8("Slovenčina"), QStringLiteral("Slovak")),
        d(QStringLiteral("sl"), std::nullopt, std::nullopt, QString::fromUtf8("Slovenščina"), QStringLiteral("Slovene")),
        d(QStringLiteral("sq"), std::nullopt, std::nullopt, QString::fromUtf8("Shqip"), QStringLiteral("Albanian")),
        d(QStringLiteral("sr"), QString(QStringLiteral("Cyrl")), std::nullopt, QString::fromUtf8("Srpski (ćirilica)"), QStringLiteral("Serbian")),
        d(QStringLiteral("sr"), QString(QStringLiteral("Latn")), std::nullopt, QString::fromUtf8("Srpski (latinica)"), QStringLiteral("Serbian")),
        d(QStringLiteral("sv"), std::nullopt, std::nullopt, QString::fromUtf8("Svenska"), QStringLiteral("Swedish")),
        d(QStringLiteral("sw"), std::nullopt, std::nullopt, QString::fromUtf8("Kiswahili"), QStringLiteral("Kiswahili")),
        d(QStringLiteral("ta"), std::nullopt, std::nullopt, QString::fromUtf8("தமிழ்"), QStringLiteral("Tamil")),
        d(QStringLiteral("te"), std::nullopt, std::nullopt, QString::fromUtf8("తెలుగు"), QStringLiteral("Telugu")),
        d(QStringLiteral("th"), std::nullopt, std::nullopt, QString::fromUtf8("ไทย"), QStringLiteral("Thai")),
        d(QStringLiteral("to"), std::nullopt, std::nullopt, QString::fromUtf8("Lea fakatonga"), QStringLiteral("Lea faka tonga")),
        d(QStringLiteral("tr"), std::nullopt, std::nullopt, QString::fromUtf8("Türkçe"), QStringLiteral("Turkish")),
        d(QStringLiteral("uk"), std::nullopt, std::nullopt, QString::fromUtf8("Українська"), QStringLiteral("Ukrainian")),
        d(QStringLiteral("ur"), std::nullopt, std::nullopt, QString::fromUtf8("اردو"), QStringLiteral("Urdu")),
        d(QStringLiteral("uz"), std::nullopt, std::nullopt, QString::fromUtf8("o'zbek"), QStringLiteral("Uzbek")),
        d(QStringLiteral("vi"), std::nullopt, std::nullopt, QString::fromUtf8("Ti\u00EA\u0301ng Vi\u00EA\u0323t"), QStringLiteral("Vietnamese")),
        d(QStringLiteral("zh"), QString(QStringLiteral("Hans")), std::nullopt, QString::fromUtf8("简体中文"), QStringLiteral("Simplified Chinese")),
        d(QStringLiteral("zh"), QString(QStringLiteral("Hant")), std::nullopt, QString::fromUtf8("繁體中文"), QStringLiteral("Traditional Chinese")),
    };
    return liste;
}

// Finds the best entry in a single pass by remembering the first hit at three levels of precision,
// then copies the most precise one. For "fr" with "CA" it gives French (Canada); for "fr" with a
// country the table does not have, it gives plain French. The result is null for a null argument
// or a language code that is not in the table.
std::shared_ptr<DilData> getDilData(const DilAyar* kayit)
{
    if (!kayit)
        return nullptr;
    // The first entry with the same language, the first that also has the same script, and the
    // first that agrees in country as well.
    std::shared_ptr<DilData> a, b, c;
    for (const auto& e : dilDataListe()) {
        // The comparison is exact and case-sensitive, so "EN" finds nothing. Hebrew is listed
        // under both "iw" and "he", so either code reaches an entry.
        if (e->languageCode != kayit->languageCode)
            continue;
        // Taken before the script is compared, so a language is still found when its script does
        // not fit: "zh" without a script matches neither "Hans" nor "Hant" and ends at Simplified
        // Chinese, the first "zh" entry.
        if (!a)
            a = e;
        // A missing script equals only another missing script; it does not stand for any script.
        if (e->scriptCode != kayit->scriptCode)
            continue;
        // Country is not looked at yet. "pt" with "BR" stops at this level and gets Português
        // (Brasil), whose entry carries no country code.
        if (!b)
            b = e;
        // The loop does not stop here, but the test for an empty c keeps the first full match. For
        // "sr" with "Latn" and no country, a is the Cyrillic entry while b and c are both the
        // Latin one.
        if (e->countryCode == kayit->countryCode && !c)
            c = e;
    }
    // All three are empty only if no entry had the language code, which the next test turns into
    // null.
    const auto& secilen = c ? c : (b ? b : a);
    if (!secilen)
        return nullptr;
    // The edited flag belongs to this one choice. Setting it on the list entry would show it to
    // every later reader of the table.
    auto kopya = secilen->getKopya();
    kopya->isDuzenlenmis = kayit->isDuzenlenmis;
    return kopya;
}

// Returns the entries whose own name, language code or English name contains the text, in table
// order. Unlike getDilData it hands out the shared entries, so a caller that wants to set a flag
// needs a copy first. No hit gives an empty vector.
std::vector<std::shared_ptr<DilData>> dilDataAra(const QString& metin)
{
    const auto& liste = dilDataListe();
    // Empty text means no filter. A lone blank is not empty: it searches for names with a blank in
    // them.
    if (metin.isEmpty())
        return liste;
    // Lowered once here, and each field is lowered in the loop, so case does not matter. Accents
    // do: "turk" finds Turkish through its English name, not through "Türkçe".
    const QString aranan = metin.toLower();
    std::vector<std::shared_ptr<DilData>> sonuc;
    for (const auto& e : liste) {
        // A hit anywhere in a field counts, so "tr" brings Turkish by its code and also
        // Traditional Chinese by its English name. Script and country codes are not searched;
        // "latn" finds nothing.
        if (e->ad.toLower().contains(aranan) || e->languageCode.toLower().contains(aranan)
            || (!e->ingilizceAd.isEmpty() && e->ingilizceAd.toLower().contains(aranan)))
            sonuc.push_back(e);
    }
    return sonuc;
}
