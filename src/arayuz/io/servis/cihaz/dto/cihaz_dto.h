#pragma once

#include <QString>

#include <cstdint>
#include <string>

class CihazData;

// The device record sent on registration ("a" 0) and with a language file ("a" the number).
struct CihazDto {
    int64_t a = 0;
    int64_t b = 0;
    QString c;
    int64_t d = 0;
    QString e, f, g, h;
    int64_t j = 0, k = 0, m = 0;
    QString n, o;

    static CihazDto getLocalCihazDto(const CihazData& cihaz);
    std::string getJson() const;
};

// The device check request.
struct CihazKontrolTalepDto {
    int64_t a = 0;   // signed-in user's id
    int64_t b = 0;   // device number
    int64_t c = 0;   // platform kind
    int64_t d = 0;   // application kind
    QString e;       // version
    QString g;       // push token
    QString h;       // language tag

    static CihazKontrolTalepDto getCihazKontrolDto(const CihazData& cihaz, int64_t kullaniciId);
    // The tag: `dil`, and when it holds no "_", the parts of the system locale after its first.
    static QString dilEtiketi(const QString& dil, const QString& sistemDil);
    std::string getJson() const;
};

// Data of a registration reply; throws json_alan::HataliKayit (or a parse error) when unreadable.
struct CihazKontrolCevapDto {
    int64_t a = 0;
    int64_t c = 0;
    static CihazKontrolCevapDto fromJson(const std::string& metin);
};
