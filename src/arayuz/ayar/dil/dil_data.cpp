/*
 * Copies, compares and names language entries; the system entry has no locale, so its text form is
 * empty and its title gets a prefix.
 */
#include "arayuz/ayar/dil/dil_data.h"

#include "arayuz/ayar/dil/dil_genel.h"

std::shared_ptr<DilData> DilData::getKopya() const
{
    // The constructor does not take the two flags, so they are carried over separately.
    auto k = std::make_shared<DilData>(languageCode, scriptCode, countryCode, ad, ingilizceAd);
    k->isSistem = isSistem;
    k->isDuzenlenmis = isDuzenlenmis;
    return k;
}

bool DilData::isEsit(const DilData& other) const
{
    if (languageCode != other.languageCode)
        return false;
    // An empty code is still compared: "" here does not match an absent code there, because an
    // empty optional differs from an empty string.
    if (scriptCode && scriptCode != other.scriptCode)
        return false;
    if (countryCode && countryCode != other.countryCode)
        return false;
    return true;
}

std::optional<Locale> DilData::getLocale() const
{
    if (sistem())
        return std::nullopt;
    return Locale(languageCode, scriptCode.value_or(QString()), countryCode.value_or(QString()));
}

QString DilData::localeMetin() const
{
    const auto l = getLocale();
    if (!l)
        return {};
    QString metin = l->languageCode();
    if (!l->scriptCode().isEmpty())
        metin += QLatin1Char('_') + l->scriptCode();
    if (!l->countryCode().isEmpty())
        metin += QLatin1Char('_') + l->countryCode();
    return metin;
}

QString DilData::gosterimAd() const
{
    if (sistem())
        return DilGenel::inst().sistem() + QLatin1Char('-') + ad;
    return ad;
}
