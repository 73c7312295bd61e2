#pragma once

#include <QString>

#include <cstdint>

// Base of every settings class bound to one group: a subclass names its group and exposes its
// settings as named getters and setters over these six operations. Each call reads ayarGrupId
// afresh and goes to the app-wide settings store.
class AyarBase {
public:
    virtual ~AyarBase() = default;
    virtual int64_t ayarGrupId() const = 0;

    int64_t getAyarInt(int64_t id, int64_t varsayilan) const;
    bool getAyarBool(int64_t id, bool varsayilan) const;
    QString getAyarString(int64_t id, const QString& varsayilan) const;
    bool setAyarInt(int64_t id, int64_t deger);
    bool setAyarBool(int64_t id, bool deger);
    bool setAyarString(int64_t id, const QString& deger);
};
