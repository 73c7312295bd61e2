#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Records of the usage-guide page.
struct NasilKullanilirKontrolTalepDto {
    int64_t a = 0;  // modification time of the cached guide, UTC seconds; 0 without one
    int64_t b = 0;  // application number
    QString c;      // device language
    std::string toJson() const;
};

// "a": the whole guide as JSON text when the service has a newer one, else "" (also when missing).
struct NasilKullanilirKontrolCevapDto {
    QString a;
    // Throws json_alan::HataliKayit for a text that is not such a record; "" reads as empty.
    static NasilKullanilirKontrolCevapDto fromJson(const std::string& metin);
};
