#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

struct OgreticiKontrolCevapDto;

// The maker's tutorial catalogue (page 13 of the general service): its changes go into the
// system database, step pictures are fetched on demand per language into the box "ogr", and the
// count of tutorials new in the running version lasts until the what's-new screen was seen.
class OgreticiKontrolServis {
public:
    static constexpr int sayfa = 13;
    static inline const QString yenilikGorulenSurumAnahtari = QStringLiteral("yenilik_gorulen_surum");

    static OgreticiKontrolServis& inst();

    Gozlenebilir<int> yeniOgeSayisi{0};

    // True when the system database took the changes over; only then does the since-time move on.
    // `isArkaPlan`: nobody asked for it (the start-up check), so its failure is said once per
    // cause while the program runs and never in front of what the user asked for.
    QCoro::Task<bool> kontrolEt(bool isTumunuGetir = false, bool isArkaPlan = false);
    QCoro::Task<void> gorulmeUyarilariniKontrolEt();
    QCoro::Task<void> yeniliklerGoruldu();
    // The picture in the device language, from the box or else from the service; nothing when it
    // cannot be had.
    QCoro::Task<std::optional<QByteArray>> getOgreticiResim(int64_t resimId);

    // Applies a decoded reply to the system database.
    static bool katalogUygula(const OgreticiKontrolCevapDto& cevap);

private:
    OgreticiKontrolServis() = default;
};
