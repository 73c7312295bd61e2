#pragma once

#include <QString>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

// Usage events and error reports. No analytics service is started on the desktop: every event
// ends as one log record with the place "FirebaseHelper->" and the operation, and nothing leaves
// the machine.
class FirebaseAnalytics {
public:
    void setUserProperty(const QString& ad, const QString& deger);
    void logEvent(const QString& ad, const nlohmann::ordered_json& parametreler);
};

class FirebaseHelper {
public:
    // The analytics object of the default application. Throws std::runtime_error on the desktop,
    // where no default application exists.
    static FirebaseAnalytics& analytics();
    // Installs nothing on the desktop.
    static void hatalariDinlemeyeBasla();

    static void uygulamayiPaylasSoruldu(bool isPaylasildi);
    static void degerlendirmeIstendi(bool isDegerlendirildi);
    static void dusukPuanVerildi(int puan);
    static void tamPuanVerildi();
    static void raporGoruntulendi(const QString& rapor);

    // "id", "dil", "cihazType", "cihazDetay" from the device record, in this order.
    static nlohmann::ordered_json ortakParametreler();
};

// A push message's data, kept under "bildirim_data_json" in the preferences.
struct BildirimData {
    int64_t a = 0;
    int64_t b = 0;
    QString c;

    static inline const QString tercihAnahtari = QStringLiteral("bildirim_data_json");

    nlohmann::ordered_json toJson() const;
    // Missing or mistyped keys take their defaults.
    static BildirimData fromJson(const nlohmann::ordered_json& harita);
    // Stores the record's JSON text, or "" for none.
    static void setSonKayit(const std::optional<BildirimData>& kayit);
    static void setFirebaseRemoteMesaj(const QVariantMap& veri);
};
