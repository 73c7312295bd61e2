#pragma once

#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

#include <qcoro/qcorotask.h>

#include <cstdint>

// The status document the maker publishes for the desktop program: "a" the latest version,
// "b" the download page. Missing keys read empty; other keys are ignored.
class MasaustuGuncellemeDurumDto {
public:
    QString a;
    QString b;

    // Throws std::invalid_argument when "a" or "b" is present but not a text.
    static MasaustuGuncellemeDurumDto fromJson(const nlohmann::ordered_json& j);
};

// Looks, at most once a day, for a newer published desktop version and offers its download
// page. Nothing is downloaded or installed here; only an https page is ever opened.
class MasaustuGuncelleme {
public:
    static constexpr const char* durumYolu = "/assets/app/5/durum.json";
    static constexpr int64_t beklemeSaniye = 86400;

    // Never throws; failures go to the log and nothing is shown.
    static QCoro::Task<void> kontrolEt();

    // The status document on the product's site (the site host setting).
    static QUrl durumAdresi();
    // The running program's version without its build part ("6.1.8" for "6.1.8+188").
    static QString mevcutSurum();
    // Only an absolute https address with a host counts as a download page.
    static bool isIndirmeAdresi(const QString& adres);
};
