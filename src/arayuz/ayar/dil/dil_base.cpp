/*
 * Chooses a language tag, loads the JSON catalogue for it and builds display texts from templates.
 * diliYukle gets the tag from etiketSec and passes it to diliYukleEtiket, which tries _diliYukle
 * and then falls back to English. _diliYukle combines an edited map with the shipped file found by
 * getDosyaIcerik and hands the result to setDilFromJson. The number writer and the locale,
 * edited-text and system-language sources are shared by all catalogues, so they should be set
 * before the first load.
 */
#include "arayuz/ayar/dil/dil_base.h"

#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "arayuz/motor/varlik_paketi.h"

#include <QDebug>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
// This and the next three accessors keep their function in a local static, built on first use, so
// a setter may run before other globals are initialised.
std::function<QString(qint64)>& sayiYaziciRef()
{
    static std::function<QString(qint64)> yazici;
    return yazici;
}

std::function<std::optional<Locale>()>& arayuzLocaleRef()
{
    static std::function<std::optional<Locale>()> kaynak;
    return kaynak;
}

DilBase::DuzenlenmisKaynak& duzenlenmisKaynakRef()
{
    static DilBase::DuzenlenmisKaynak kaynak;
    return kaynak;
}

std::function<QString()>& sistemDilKoduRef()
{
    static std::function<QString()> kaynak;
    return kaynak;
}

// Length of the first character in UTF-16 units (a surrogate pair counts as one character).
qsizetype ilkKarakterUzunlugu(const QString& metin)
{
    // Gives 1 for an empty text as well, which is why cumle returns early in that case.
    return (metin.size() > 1 && metin[0].isHighSurrogate() && metin[1].isLowSurrogate()) ? 2 : 1;
}
}

QString dilTypeMetin(DilType tur)
{
    switch (tur) {
    case DilType::genel: return QStringLiteral("DilType.genel");
    case DilType::uygulama: return QStringLiteral("DilType.uygulama");
    case DilType::tanitim: return QStringLiteral("DilType.tanitim");
    }
    return {};
}

// The folders end in a slash because getDosyaIcerik appends the file name directly.
QString dilTypeKlasor(DilType tur)
{
    switch (tur) {
    case DilType::genel: return QStringLiteral("_standart/dil/");
    case DilType::uygulama: return QStringLiteral("dil/");
    case DilType::tanitim: return QStringLiteral("_tanitim/dil/");
    }
    return {};
}

DilDegerHatasi::DilDegerHatasi(const QString& a)
    : std::runtime_error(("the value of '" + a + "' is not a text").toStdString()), anahtar(a)
{
}

// Setting an empty function brings back the plain digits of QString::number.
void DilBase::setSayiYazici(std::function<QString(qint64)> yazici)
{
    sayiYaziciRef() = std::move(yazici);
}

QString DilBase::sayiYaz(qint64 sayi)
{
    const auto& yazici = sayiYaziciRef();
    return yazici ? yazici(sayi) : QString::number(sayi);
}

void DilBase::setArayuzLocaleKaynagi(std::function<std::optional<Locale>()> kaynak)
{
    arayuzLocaleRef() = std::move(kaynak);
}

void DilBase::setDuzenlenmisKaynak(DuzenlenmisKaynak kaynak)
{
    duzenlenmisKaynakRef() = std::move(kaynak);
}

void DilBase::setSistemDilKoduKaynagi(std::function<QString()> kaynak)
{
    sistemDilKoduRef() = std::move(kaynak);
}

// The order is the record's full tag, the interface language, the system code, then "en". An unset
// source or an empty answer passes on to the next. An interface locale of pt-BR gives just "pt".
QString DilBase::etiketSec(const DilAyar* kayit)
{
    if (kayit)
        return kayit->getLocale().toLanguageTag();
    // Without a record only the language of the interface locale counts.
    QString etiket;
    if (const auto& arayuz = arayuzLocaleRef())
        if (const auto locale = arayuz())
            etiket = locale->languageCode();
    if (etiket.isEmpty())
        if (const auto& sistem = sistemDilKoduRef())
            etiket = sistem();
    return etiket.isEmpty() ? QStringLiteral("en") : etiket;
}

QCoro::Task<bool> DilBase::diliYukle(std::optional<DilAyar> kayit)
{
    const QString etiket = etiketSec(kayit ? &*kayit : nullptr);
    // A record without the edited flag counts as not edited.
    const bool isDuzenlenmis = kayit && kayit->isDuzenlenmis.value_or(false);
    auto gorev = diliYukleEtiket(etiket, isDuzenlenmis);
    co_return co_await gorev;
}

QString DilBase::alanDegeri(const DilHaritasi& harita, const char* anahtar)
{
    // Checked first because find on a JSON value that is not an object returns end(), which would
    // pass for a missing key. A missing or null key gives the placeholder text, while a wrong type
    // throws; thrown within setDilFromJson, that makes _diliYukle report failure.
    if (!harita.is_object())
        throw DilDegerHatasi(QString::fromLatin1(anahtar));
    const auto it = harita.find(anahtar);
    if (it == harita.end() || it->is_null())
        return QString::fromLatin1(tanimsizMetin);
    if (!it->is_string())
        throw DilDegerHatasi(QString::fromLatin1(anahtar));
    return QString::fromStdString(it->get_ref<const std::string&>());
}

// Returns the index just past the first sentence: 3 for "Hi. You", or the full length when no
// sentence ends. A line break ends it too, but is itself left out.
qsizetype DilBase::ilkCumleSonu(const QString& metin)
{
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (c == QLatin1Char('\n'))
            return i;
        const bool bitis = c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
                           c == QChar(0x2026) || c == QChar(0x061F) || c == QChar(0x3002);
        // A mark counts at the end of the text or before a space. "v1.2" therefore does not end at
        // its point, and of the three points in "Dur... Bak" the last one counts, giving 6.
        if (!bitis || (i + 1 < metin.size() && !metin[i + 1].isSpace()))
            continue;
        // A point after a digit is an ordinal ("3. soru"), not a sentence's end.
        if (c == QLatin1Char('.') && i > 0 && metin[i - 1].isDigit())
            continue;
        return i + 1;
    }
    return metin.size();
}

// Changes the first sentence and leaves the rest alone: "merhaba DÜNYA. Ali" becomes "Merhaba
// dünya. Ali".
QString DilBase::cumle(const QString& metin)
{
    if (metin.isEmpty())
        return metin;
    const qsizetype n = ilkKarakterUzunlugu(metin);
    // A text starting with a line break has its sentence end at 0, before n. Without the maximum,
    // son - n would be -1, which mid reads as "to the end", and the text would come out twice.
    const qsizetype son = std::max(ilkCumleSonu(metin), n);
    return metin.left(n).toUpper() + metin.mid(n, son - n).toLower() + metin.mid(son);
}

// Applies cumle to each word after joining runs of spaces: "ana  SAYFA" becomes "Ana Sayfa". A
// leading space yields an empty word, which cumle passes through, so one space remains.
QString DilBase::kelimeler(const QString& metin)
{
    static const QRegularExpression bosluklar(QStringLiteral(" +"));
    QString tek = metin;
    tek.replace(bosluklar, QStringLiteral(" "));
    QStringList sozcukler = tek.split(QLatin1Char(' '));
    for (QString& s : sozcukler)
        s = cumle(s);
    return sozcukler.join(QLatin1Char(' '));
}

namespace {
// The isolate marks around a typed name (U+2068, U+2069), and the private-use marks that stand in
// for such names while the case rules run.
constexpr char16_t kAdBas = 0x2068;
constexpr char16_t kAdSon = 0x2069;
constexpr char16_t kAdYeri = 0xE000;
}

QString yazilanAd(const QString& metin) { return QChar(kAdBas) + metin + QChar(kAdSon); }

// Fills a template in a fixed order: typed names are put away behind marks, placeholders are
// replaced, the case rule runs, and the names come back. The case rule would otherwise change the
// letters of a name, and a name that contains a placeholder's text would be replaced itself.
QString DilBase::sablon(QString metin, std::initializer_list<Yer> yerler, Harf harf)
{
    QStringList adlar;
    // Each marked name of a value, wherever it stands in it (a value may be another template's
    // text), waits behind a private-use mark; a name marked twice keeps one mark for the next template.
    auto deger = [&](const QString& d) {
        QString sonuc;
        qsizetype i = 0;
        // At most 256 names are put away, so the marks stay within U+E000 to U+E0FF; further names
        // remain in the text with their isolate marks.
        for (qsizetype bas = d.indexOf(QChar(kAdBas)); bas >= 0 && adlar.size() < 256; bas = d.indexOf(QChar(kAdBas), i)) {
            qsizetype son = bas + 1;
            // Depth counting finds the closing mark that belongs to this opening one. For a name
            // marked twice the outer pair is dropped and the inner pair is stored with the name.
            for (int derinlik = 1; son < d.size(); ++son) {
                derinlik += d[son] == QChar(kAdBas) ? 1 : d[son] == QChar(kAdSon) ? -1 : 0;
                if (derinlik == 0)
                    break;
            }
            // Without a matching closing mark the rest of the value is copied unchanged.
            if (son >= d.size())
                break;
            adlar << d.mid(bas + 1, son - bas - 1);
            sonuc += d.mid(i, bas - i) + QChar(char16_t(kAdYeri + adlar.size() - 1));
            i = son + 1;
        }
        return sonuc + d.mid(i);
    };
    // A right-to-left name keeps its isolate, so it does not turn the sentence around it.
    auto adlariKoy = [&](QString s) {
        // Runs while the names are still single marks, so it cannot touch their letters.
        s = DilIngilizce::tanimlik(s);
        if (adlar.isEmpty())
            return s;
        // One pass, so a name holding a private-use letter is not taken for another's mark.
        QString sonuc;
        sonuc.reserve(s.size());
        for (const QChar c : s) {
            // Signed arithmetic makes ordinary letters negative, and they are copied as they are;
            // U+E001 gives 1, the second name.
            const qsizetype i = qsizetype(c.unicode()) - kAdYeri;
            if (i < 0 || i >= adlar.size()) {
                sonuc += c;
                continue;
            }
            const QString& ad = adlar[i];
            // A name that kept an inner pair is not wrapped again. The length check also keeps
            // front() and back() away from an empty name.
            const bool isaretli = ad.size() >= 2 && ad.front() == QChar(kAdBas) && ad.back() == QChar(kAdSon);
            const bool sagdanSola = std::any_of(ad.begin(), ad.end(), [](QChar h) {
                return h.direction() == QChar::DirR || h.direction() == QChar::DirAL;
            });
            sonuc += sagdanSola && !isaretli ? yazilanAd(ad) : ad;
        }
        return sonuc;
    };
    // English reads as English: a sentence keeps the letters of its stored text, a heading's words
    // go to lower case, an inserted item word too (acronyms kept), and each sentence starts with a capital.
    if (DilIngilizce::isIngilizce() && harf != Harf::oldugu) {
        // Done before the values go in, so this lowers the template's own words; of the values,
        // just "_item" is lowered below.
        if (harf == Harf::kelimeler)
            metin = DilIngilizce::kucuk(metin);
        for (const Yer& y : yerler) {
            const bool item = qstrcmp(y.yerTutucu, "_item") == 0;
            const QString d = deger(y.deger);
            metin.replace(QLatin1String(y.yerTutucu), item ? DilIngilizce::kucuk(d) : d);
        }
        return adlariKoy(DilIngilizce::cumle(metin));
    }
    for (const Yer& y : yerler)
        metin.replace(QLatin1String(y.yerTutucu), deger(y.deger));
    // In other languages the rule covers inserted values too, apart from the marked names. A mark
    // counts as a character, so a text that begins with a name spends its capital on the mark and
    // the name keeps its own letters.
    switch (harf) {
    case Harf::cumle: return adlariKoy(cumle(metin));
    case Harf::kelimeler: return adlariKoy(kelimeler(metin));
    case Harf::oldugu: return adlariKoy(metin);
    }
    return adlariKoy(metin);
}

// Lists file names from the most exact to the language alone: "zh-hans-CN" gives zh_hans_CN,
// zh_Hans and zh; "pt-BR" gives pt_BR and pt. One part, or more than three, gives the whole tag
// alone.
QStringList DilBase::dosyaAdaylari(const QString& etiket)
{
    const QString tag = QString(etiket).replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList adaylar{tag};
    const QStringList parcalar = tag.split(QLatin1Char('_'));
    if (parcalar.size() == 2) {
        adaylar << parcalar[0].toLower();
    } else if (parcalar.size() == 3) {
        const QString& s = parcalar[1];
        adaylar << parcalar[0].toLower() + QLatin1Char('_') + cumle(s);
        adaylar << parcalar[0].toLower();
    }
    return adaylar;
}

// Returns the first candidate that exists, parses and is a JSON object. A failure on one is logged
// and the next is tried, so a broken pt_BR file still leaves pt.
QCoro::Task<std::optional<DilHaritasi>> DilBase::getDosyaIcerik(QString etiket, DilType tur)
{
    const QString klasor = dilTypeKlasor(tur);
    for (const QString& aday : dosyaAdaylari(etiket)) {
        // A file tag is a plain name: no separators, no way into another asset folder.
        if (aday.isEmpty() || aday.contains(QLatin1Char('/')) || aday.contains(QLatin1Char('\\')) || aday.contains(QLatin1String(".."))) {
            qDebug().noquote() << "DilBase->getDosyaIcerik: not a file tag" << aday;
            continue;
        }
        const QString yol = klasor + aday + QStringLiteral(".json");
        const auto bayt = VarlikPaketi::bayt(yol);
        if (!bayt) {
            qDebug().noquote() << "DilBase->getDosyaIcerik: no asset" << yol;
            continue;
        }
        try {
            auto harita = DilHaritasi::parse(bayt->constData(), bayt->constData() + bayt->size());
            if (!harita.is_object()) {
                qDebug().noquote() << "DilBase->getDosyaIcerik:" << yol << "is not a JSON object";
                continue;
            }
            co_return harita;
        } catch (const std::exception& e) {
            qDebug().noquote() << "DilBase->getDosyaIcerik:" << yol << e.what();
        }
    }
    co_return std::nullopt;
}

QCoro::Task<bool> DilBase::_diliYukle(QString etiket, bool isDuzenlenmis)
{
    try {
        std::optional<DilHaritasi> harita;
        if (isDuzenlenmis) {
            if (const auto& kaynak = duzenlenmisKaynakRef()) {
                auto duzenlenmisGorev = kaynak(etiket, dilType() == DilType::genel);
                harita = co_await duzenlenmisGorev;
            }
            // The shipped file is read even when an edited map was found, since it supplies the
            // missing entries.
            auto asilGorev = getDosyaIcerik(etiket, dilType());
            const std::optional<DilHaritasi> asil = co_await asilGorev;
            // Entries are filled in when the two counts differ, and edited texts are kept: edited
            // {a, b} with shipped {a, b, c} gains c.
            if (harita && asil && harita->size() != asil->size()) {
                for (const auto& [anahtar, deger] : asil->items()) {
                    if (!harita->contains(anahtar))
                        (*harita)[anahtar] = deger;
                }
            }
            // A missing edited file falls back to the shipped file of the same tag, not straight to English.
            if (!harita)
                harita = asil;
        } else {
            auto gorev = getDosyaIcerik(etiket, dilType());
            harita = co_await gorev;
        }
        if (!harita)
            co_return false;
        setDilFromJson(*harita);
        static const QRegularExpression ayirac(QStringLiteral("[-_]"));
        // Set after setDilFromJson, so a map that throws there leaves the applied language as it
        // was. The part before the first separator is used: "pt" for "pt-BR". sablon's choice of
        // the English rules goes through the same DilIngilizce.
        DilIngilizce::setUygulananDil(etiket.section(ayirac, 0, 0));
        co_return true;
    } catch (const std::exception& e) {
        qDebug().noquote() << "DilBase->_diliYukle:" << etiket << e.what();
        co_return false;
    }
}

// Returns false when the English catalogue cannot be loaded either.
QCoro::Task<bool> DilBase::diliYukleEtiket(QString etiket, bool isDuzenlenmis)
{
    auto gorev = _diliYukle(etiket, isDuzenlenmis);
    if (co_await gorev)
        co_return true;
    auto ingilizce = _diliYukle(QStringLiteral("en"));
    co_return co_await ingilizce;
}
