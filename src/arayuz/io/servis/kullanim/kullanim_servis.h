#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KullanimData;

// The maker's usage guide (page 15 of the general service), cached as one JSON file per device
// language in the documents folder "Kullanim"; the file's modification time says how current it is.
class KullanimServis {
public:
    static constexpr int sayfa = 15;

    static KullanimServis& inst();

    // True when the service answered with code 1; a non-empty guide in the reply replaces the cache.
    QCoro::Task<bool> kontrolEt();
    // The cached guide of the device language, each top-level step with the state of the
    // application's step of the same id (unknown when it has none); empty without a usable cache.
    QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> getKullanimListe();

    QCoro::Task<void> _setLocal(QString dil, QString metin);
    QCoro::Task<std::optional<QString>> _getDosyaYol(QString dil);
    QCoro::Task<int64_t> _getDosyaSonGuncellenmeUtc(QString dil);

private:
    KullanimServis() = default;
};
