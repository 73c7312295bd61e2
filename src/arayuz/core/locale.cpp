/*
 * Reads language tags into a language, script and country, and maps deprecated language and
 * country codes to their preferred ones through ICU's alias data. Parsing and construction store
 * the codes untouched; the mapping happens when a code is read, so comparison and joining both see
 * the preferred values. Each lookup goes through a table that lives for the whole process, so ICU
 * is asked only once per distinct code. A code that cannot be mapped comes back as it was.
 */
#include "arayuz/core/locale.h"

#include <QHash>
#include <QStringList>

#include <unicode/ures.h>
#include <unicode/utypes.h>

#include <memory>

namespace {

struct UresKapat {
    void operator()(UResourceBundle* b) const { if (b) ures_close(b); }
};
using Ures = std::unique_ptr<UResourceBundle, UresKapat>;

QString ustr(const UChar* s, int32_t n) { return QString::fromUtf16(reinterpret_cast<const char16_t*>(s), n); }

// Only the entries CLDR marks "deprecated" are applied: macrolanguage and legacy aliases
// ("kmr" -> "ku", "tl" -> "fil") name languages the interface keeps apart.
QString aliasBul(const char* tur, const QString& kod)
{
    if (kod.isEmpty())
        return kod;
    UErrorCode e = U_ZERO_ERROR;
    // ICU calls return at once when the status they are given already holds a failure, so the four
    // lookups can be chained and one check after the last covers them all. A code without an alias
    // entry also ends there, as a failed lookup.
    Ures meta(ures_openDirect(nullptr, "metadata", &e));
    Ures alias(ures_getByKey(meta.get(), "alias", nullptr, &e));
    Ures grup(ures_getByKey(alias.get(), tur, nullptr, &e));
    const QByteArray anahtar = kod.toLatin1();
    Ures kayit(ures_getByKey(grup.get(), anahtar.constData(), nullptr, &e));
    if (U_FAILURE(e))
        return kod;
    int32_t n = 0;
    UErrorCode e2 = U_ZERO_ERROR;
    const UChar* neden = ures_getStringByKey(kayit.get(), "reason", &n, &e2);
    if (U_FAILURE(e2) || ustr(neden, n) != QLatin1String("deprecated"))
        return kod;
    UErrorCode e3 = U_ZERO_ERROR;
    const UChar* yeni = ures_getStringByKey(kayit.get(), "replacement", &n, &e3);
    if (U_FAILURE(e3))
        return kod;
    // A region may split into several ("SU" -> "RU AM ..."): the first is the preferred one.
    // A language replacement may carry a script or region: only its language is taken.
    QString sonuc = ustr(yeni, n).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('_'), 0, 0);
    return sonuc.isEmpty() ? kod : sonuc;
}

// The key is the code alone, without `tur`, so languages and territories must keep separate
// tables. Codes that map to themselves are stored too, which spares them the repeated ICU lookup.
QString onbellekli(QHash<QString, QString>& tablo, const char* tur, const QString& kod)
{
    auto it = tablo.constFind(kod);
    if (it != tablo.constEnd())
        return *it;
    const QString sonuc = aliasBul(tur, kod);
    tablo.insert(kod, sonuc);
    return sonuc;
}

bool harfli(const QString& s, int enaz, int encok)
{
    if (s.size() < enaz || s.size() > encok)
        return false;
    for (QChar c : s)
        if (!(c.isLetter() && c.unicode() < 128))
            return false;
    return true;
}

// Accepts two ASCII letters ("TR") or three digits ("419").
bool ulkeKodu(const QString& s)
{
    if (s.size() == 2)
        return harfli(s, 2, 2);
    if (s.size() == 3) {
        for (QChar c : s)
            if (!c.isDigit())
                return false;
        return true;
    }
    return false;
}

}

Locale::Locale(QString dilKodu, QString yaziKodu, QString ulkeKodu)
    : _dil(std::move(dilKodu)), _yazi(std::move(yaziKodu)), _ulke(std::move(ulkeKodu))
{
}

Locale Locale::parse(const QString& metin)
{
    QString s = metin.trimmed();
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parcalar = s.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    Locale l;
    if (parcalar.isEmpty())
        return l;
    // The first part becomes the language whatever its shape; only the later parts are checked.
    l._dil = parcalar[0];
    for (int i = 1; i < parcalar.size(); ++i) {
        const QString& p = parcalar[i];
        // A script counts only before the country: "zh-Hant-TW" gives zh, Hant, TW, while in
        // "zh_TW_Hant" the last part is dropped.
        if (l._yazi.isEmpty() && l._ulke.isEmpty() && harfli(p, 4, 4))
            l._yazi = p;
        else if (l._ulke.isEmpty() && ulkeKodu(p))
            l._ulke = p;
    }
    return l;
}

QString Locale::languageCode() const
{
    static QHash<QString, QString> tablo;
    return onbellekli(tablo, "language", _dil);
}

QString Locale::countryCode() const
{
    static QHash<QString, QString> tablo;
    return onbellekli(tablo, "territory", _ulke);
}

QString Locale::guncelDilKodu(const QString& kod) { return Locale(kod).languageCode(); }

QString Locale::guncelUlkeKodu(const QString& kod) { return Locale({}, {}, kod).countryCode(); }

// "iw" equals "he" here because the mapped codes are compared; the script must match exactly,
// letter case included.
bool Locale::operator==(const Locale& o) const
{
    return languageCode() == o.languageCode() && _yazi == o._yazi && countryCode() == o.countryCode();
}

QString Locale::birlestir(const QString& ayirac) const
{
    QString s = languageCode();
    if (!_yazi.isEmpty())
        s += ayirac + _yazi;
    if (!_ulke.isEmpty())
        s += ayirac + countryCode();
    return s;
}
