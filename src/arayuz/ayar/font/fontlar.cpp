/*
 * Builds the font catalogue in memory and picks families from it by script key. The constructor
 * fills two lists, the script groups from a table written out in its body and the families from a
 * generated table compiled in through an include; nothing here changes them afterwards. Groups and
 * families are tied only by the key text: a group's subset is what getListeFromSubset looks for in
 * the key lists of the families.
 */
#include "arayuz/ayar/font/fontlar.h"

#include <QStringList>

#include <iterator>

namespace {

// Plain pointers keep a row a literal type, so that the table can be constexpr; the keys of a
// family stay one comma-separated string until the constructor splits them.
struct AileSatiri {
    const char* ad;
    const char* subsetler;
    const char* yol;
};

// Generated from the catalogue's data file.
constexpr AileSatiri aileTablosu[] = {
#include "arayuz/ayar/font/fontlar_tablo.inc"
};

// Samples such as the Arabic one lie outside Latin-1, so these rows hold QString and not the char
// pointers of AileSatiri.
struct GrupSatiri {
    QString subset, ornek, varsayilan;
};

}

Fontlar::Fontlar()
{
    // Nothing sorts the groups later, so a new row belongs at its place in key order. Its key must
    // be spelt as in the family table, or the group finds no families.
    const GrupSatiri gruplar[] = {
        {QStringLiteral("arabic"), QStringLiteral("الحب سماء لا تمطر غير الأحلام"), QStringLiteral("Cairo")},
        {QStringLiteral("bengali"), QStringLiteral("আগুনের শিখা নিভে গিয়েছিল, আর তিনি জানলা দিয়ে তারাদের দিকে তাকালেন৷"), QStringLiteral("Hind Siliguri")},
        {QStringLiteral("chinese-hongkong"), QStringLiteral("他們所有的設備和儀器彷彿都是有生命的"), QStringLiteral("Noto Sans")},
        {QStringLiteral("chinese-simplified"), QStringLiteral("他们所有的设备和仪器彷佛都是有生命的。"), QStringLiteral("ZCOOL KuaiLe")},
        {QStringLiteral("chinese-traditional"), QStringLiteral("他們所有的設備和儀器彷彿都是有生命的。"), QStringLiteral("Noto Sans")},
        {QStringLiteral("cyrillic"), QStringLiteral("Алая вспышка осветила силуэт зазубренного крыла."), QStringLiteral("Roboto")},
        {QStringLiteral("cyrillic-ext"), QStringLiteral("Видовище перед нашими очима справді вражало."), QStringLiteral("Roboto")},
        {QStringLiteral("devanagari"), QStringLiteral("अंतरिक्ष यान से दूर नीचे पृथ्वी शानदार ढंग से जगमगा रही थी ।"), QStringLiteral("Poppins")},
        {QStringLiteral("greek"), QStringLiteral("Ήταν απλώς θέμα χρόνου."), QStringLiteral("Roboto")},
        {QStringLiteral("greek-ext"), QStringLiteral("Ήταν απλώς θέμα χρόνου."), QStringLiteral("Roboto")},
        {QStringLiteral("gujarati"), QStringLiteral("અમને તેની જાણ થાય તે પહેલાં જ, અમે જમીન છોડી દીધી હતી."), QStringLiteral("Hind Vadodara")},
        {QStringLiteral("gurmukhi"), QStringLiteral("ਸਵਾਲ ਸਿਰਫ਼ ਸਮੇਂ ਦਾ ਸੀ।"), QStringLiteral("Mukta Mahee")},
        {QStringLiteral("hebrew"), QStringLiteral("אז הגיע הלילה של כוכב השביט הראשון"), QStringLiteral("Rubik")},
        {QStringLiteral("japanese"), QStringLiteral("彼らの機器や装置はすべて生命体だ。"), QStringLiteral("Noto Sans")},
        {QStringLiteral("kannada"), QStringLiteral("ಇದು ಕೇವಲ ಸಮಯದ ಪ್ರಶ್ನೆಯಾಗಿದೆ."), QStringLiteral("Baloo Tamma")},
        {QStringLiteral("korean"), QStringLiteral("그들의 장비와 기구는 모두 살아 있다."), QStringLiteral("Noto Sans")},
        {QStringLiteral("latin"), QStringLiteral("Almost before we knew it, we had left the ground."), QStringLiteral("Roboto")},
        {QStringLiteral("latin-ext"), QStringLiteral("Almost before we knew it, we had left the ground."), QStringLiteral("Roboto")},
        {QStringLiteral("malayalam"), QStringLiteral("അവരുടെ എല്ലാ ഉപകരണങ്ങളും യന്ത്രങ്ങളും ഏതെങ്കിലും രൂപത്തിൽ സജീവമാണ്."), QStringLiteral("Manjari")},
        {QStringLiteral("myanmar"), QStringLiteral("သူတို့ရဲ့ စက်ပစ္စည်းတွေ၊ ကိရိယာတွေ အားလုံး အသက်ရှင်ကြတယ်။"), QStringLiteral("Padauk")},
        {QStringLiteral("oriya"), QStringLiteral("ଏହା କେବଳ ଏକ ସମୟ କଥା ହିଁ ଥିଲା."), QStringLiteral("Baloo Bhaina")},
        {QStringLiteral("sinhala"), QStringLiteral("එය කාලය පිළිබඳ ප්රශ්නයක් පමණක් විය."), QStringLiteral("Abhaya Libre")},
        {QStringLiteral("tamil"), QStringLiteral("அந்திமாலையில், அலைகள் வேகமாக வீசத் தொடங்கின."), QStringLiteral("Hind Madurai")},
        {QStringLiteral("telugu"), QStringLiteral("ఆ రాత్రి మొదటిసారిగా ఒక నక్షత్రం నేలరాలింది."), QStringLiteral("Ramabhadra")},
        {QStringLiteral("thai"), QStringLiteral("การเดินทางขากลับคงจะเหงา"), QStringLiteral("Prompt")},
        {QStringLiteral("tibetan"), QStringLiteral("ཁོ་ཚོའི་སྒྲིག་ཆས་དང་ལག་ཆ་ཡོད་ཚད་གསོན་པོ་རེད།"), QStringLiteral("Jomolhari")},
        {QStringLiteral("vietnamese"), QStringLiteral("Bầu trời trong xanh thăm thẳm, không một gợn mây."), QStringLiteral("Roboto")},
    };
    _grupListe.reserve(std::size(gruplar));
    for (const GrupSatiri& g : gruplar)
        _grupListe.push_back(std::make_shared<const FontGrupData>(g.subset, g.ornek, g.varsayilan));

    _aileListe.reserve(std::size(aileTablosu));
    // The keys are split at bare commas and not trimmed: "latin,latin-ext" gives "latin" and
    // "latin-ext", but a blank after the comma would become part of the second key and a lookup of
    // "latin-ext" would miss it. fromLatin1 reads one byte as one character, so UTF-8 text beyond
    // ASCII would come out garbled.
    for (const AileSatiri& a : aileTablosu)
        _aileListe.push_back(std::make_shared<const FontAileData>(
            QString::fromLatin1(a.ad), QString::fromLatin1(a.subsetler).split(u','), QString::fromLatin1(a.yol)));
}

// Scans the whole catalogue on each call; an unknown key gives an empty list. The records are
// shared, so the result stays valid after the catalogue is gone.
std::vector<Fontlar::Aile> Fontlar::getListeFromSubset(const QString& subset) const
{
    std::vector<Aile> liste;
    for (const Aile& a : _aileListe)
        if (a->subsetler.contains(subset, Qt::CaseSensitive))
            liste.push_back(a);
    return liste;
}
