/*
 * Converts the schedule settings to and from JSON and decides whether a scheduled backup is due.
 * Reading is strict about types but lenient about missing keys.
 */
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_ayar.h"

#include "arayuz/core/zaman_helper.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using nlohmann::ordered_json;

QVariantMap GoogleDriveYedeklemeAyar::getMap() const
{
    return {{QStringLiteral("a"), qlonglong(a)}, {QStringLiteral("b"), b}, {QStringLiteral("c"), c},
            {QStringLiteral("d"), qlonglong(d)}, {QStringLiteral("e"), e}};
}

QString GoogleDriveYedeklemeAyar::getJson() const
{
    const ordered_json j = {{"a", a}, {"b", b}, {"c", c}, {"d", d}, {"e", e}};
    return QString::fromStdString(j.dump());
}

std::optional<GoogleDriveYedeklemeAyar> GoogleDriveYedeklemeAyar::getFromJson(const QString& metin)
{
    if (metin.isEmpty())
        return std::nullopt;
    // Malformed text throws here, so callers need a handler for parse errors as well as for the
    // type errors below.
    const ordered_json j = ordered_json::parse(metin.toStdString());
    if (!j.is_object())
        throw std::runtime_error("the drive backup settings are no JSON object");
    GoogleDriveYedeklemeAyar ayar;
    // Set before the keys are read, so a stored record without "e" yields true. The text `{}`
    // therefore gives e = true, while a default-constructed record has e = false.
    ayar.e = true;
    auto tamsayi = [&](const char* ad, int64_t& hedef) {
        if (!j.contains(ad))
            return;
        // The JSON type counts, not the value: 2 is accepted, 2.0 is a float and throws.
        if (!j[ad].is_number_integer())
            throw std::runtime_error(std::string("the drive backup setting ") + ad + " is no integer");
        hedef = j[ad].get<int64_t>();
    };
    auto mantiksal = [&](const char* ad, bool& hedef) {
        if (!j.contains(ad))
            return;
        if (!j[ad].is_boolean())
            throw std::runtime_error(std::string("the drive backup setting ") + ad + " is no bool");
        hedef = j[ad].get<bool>();
    };
    tamsayi("a", ayar.a);
    mantiksal("b", ayar.b);
    mantiksal("c", ayar.c);
    tamsayi("d", ayar.d);
    mantiksal("e", ayar.e);
    return ayar;
}

int64_t GoogleDriveYedeklemeAyar::peryotSaniye(int64_t peryot)
{
    switch (peryot) {
    case 1: return 86400;
    case 2: return 604800;
    case 3: return ZamanHelper::getBirAy();
    default: return 0;
    }
}

bool GoogleDriveYedeklemeAyar::isYedeklemeYapilmali(bool internetVar, bool wifi, int64_t simdiUtc) const
{
    if (!internetVar)
        return false;
    if (!wifi && !c)
        return false;
    // Manual mode must leave before the comparison, since its period of 0 would make almost every
    // moment due.
    if (a == 0)
        return false;
    // The comparison is strict. With a = 1 and d = 1000, the time 87400 gives 86400 and is not yet
    // due; 87401 is. With d = 0 the current time exceeds any of the periods, so the first backup
    // is due at once.
    return simdiUtc - d > peryotSaniye(a);
}
