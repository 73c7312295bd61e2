#pragma once

#include <QString>
#include <QVariant>

#include <vector>

// A name and value pair: one entry of the drop-down and check lists of the editors.
struct AdDeger {
    QString ad;
    QVariant deger;
    bool isSecildi = false;

    AdDeger() = default;
    explicit AdDeger(QString ad, QVariant deger = {}, bool isSecildi = false)
        : ad(std::move(ad)), deger(std::move(deger)), isSecildi(isSecildi)
    {
    }

    // The first entry whose value equals `deger`, or nullptr.
    static AdDeger* getFromDeger(std::vector<AdDeger>& liste, qint64 deger);
    static const AdDeger* getFromDeger(const std::vector<AdDeger>& liste, qint64 deger);
};
