/*
 * Turns usage events into log records and keeps the last push message's data in the preferences.
 * The public event methods go through olay(), which asks for the analytics object first; that
 * request throws here, and the catch writes the record. Push data takes a separate path: the map
 * becomes JSON, fromJson() checks its types, and setSonKayit() stores the text.
 */
#include "arayuz/io/helper/firebase_helper.h"

#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"


#include <nlohmann/json.hpp>

#include <stdexcept>

using nlohmann::ordered_json;

namespace {
// Common parameters go in first and the event's own follow, replacing a common one of the same
// name. Exceptions end here as a log record, so a usage event cannot disturb the action that
// caused it.
void olay(const char* ad, const ordered_json& ek)
{
    try {
        FirebaseAnalytics& a = FirebaseHelper::analytics();
        ordered_json p = FirebaseHelper::ortakParametreler();
        for (const auto& [k, v] : ek.items())
            p[k] = v;
        a.logEvent(QString::fromLatin1(ad), p);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromStdString(e.what()), QStringLiteral("FirebaseHelper->") + QLatin1String(ad));
    }
}
}

FirebaseAnalytics& FirebaseHelper::analytics()
{
    // No analytics kit is linked into the desktop program: there is never a default application.
    throw std::runtime_error("No Firebase App '[DEFAULT]' has been created");
}

void FirebaseAnalytics::setUserProperty(const QString&, const QString&) {}

void FirebaseAnalytics::logEvent(const QString&, const ordered_json&) {}

void FirebaseHelper::hatalariDinlemeyeBasla()
{
    if (Applikasyon::isMasaustu())
        return;
}

// Callers get a fresh object each time, so olay() can add to it freely.
ordered_json FirebaseHelper::ortakParametreler()
{
    const CihazData& c = CihazData::inst();
    return {{"id", c.id},
            {"dil", c.dil.toStdString()},
            {"cihazType", CihazType::ad(c.cihazType).toStdString()},
            {"cihazDetay", c.cihazDetay.toStdString()}};
}

void FirebaseHelper::uygulamayiPaylasSoruldu(bool isPaylasildi)
{
    olay("uygulamayiPaylasSoruldu", {{"isPaylasildi", isPaylasildi}});
}

void FirebaseHelper::degerlendirmeIstendi(bool isDegerlendirildi)
{
    olay("degerlendirmeIstendi", {{"isDegerlendirildi", isDegerlendirildi}});
}

void FirebaseHelper::dusukPuanVerildi(int puan)
{
    olay("dusukPuanVerildi", {{"puan", puan}});
}

void FirebaseHelper::tamPuanVerildi()
{
    olay("tamPuanVerildi", ordered_json::object());
}

void FirebaseHelper::raporGoruntulendi(const QString& rapor)
{
    olay("raporGoruntulendi", {{"rapor", rapor.toStdString()}});
}

ordered_json BildirimData::toJson() const
{
    return {{"a", a}, {"b", b}, {"c", c.toStdString()}};
}

// Each key is tested for presence before it is read, because operator[] on a const object must not
// be given a missing key. A number written as text does not pass the integer test: {"a": "5"}
// leaves a at 0.
BildirimData BildirimData::fromJson(const ordered_json& h)
{
    BildirimData d;
    if (!h.is_object())
        return d;
    if (h.contains("a") && h["a"].is_number_integer())
        d.a = h["a"].get<int64_t>();
    if (h.contains("b") && h["b"].is_number_integer())
        d.b = h["b"].get<int64_t>();
    if (h.contains("c") && h["c"].is_string())
        d.c = QString::fromStdString(h["c"].get<std::string>());
    return d;
}

// Passing nothing clears the record by storing empty text under the same key.
void BildirimData::setSonKayit(const std::optional<BildirimData>& kayit)
{
    TercihBaglantisi::yaz(tercihAnahtari, kayit ? QString::fromStdString(kayit->toJson().dump()) : QString());
}

void BildirimData::setFirebaseRemoteMesaj(const QVariantMap& veri)
{
    // Push data maps carry texts; a number sent as text counts as that number.
    ordered_json h = ordered_json::object();
    // Only "a" and "b" are converted, since fromJson() accepts nothing but integers for them: "12"
    // is stored as 12, while "x" stays text and later falls back to 0. Another key stays text even
    // if it looks like a number, so a "c" of "12" is kept.
    for (auto it = veri.cbegin(); it != veri.cend(); ++it) {
        const QVariant& v = it.value();
        bool sayi = false;
        const qlonglong n = v.toLongLong(&sayi);
        if ((it.key() == "a" || it.key() == "b") && sayi)
            h[it.key().toStdString()] = int64_t(n);
        else
            h[it.key().toStdString()] = v.toString().toStdString();
    }
    setSonKayit(fromJson(h));
}
