#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

// How a plugin answers its channel: the method, its arguments and the one-shot reply.
using KanalYanit = std::function<void(bool basarili, const nlohmann::ordered_json& veri, const std::string& hata)>;
using KanalIsleyici = std::function<void(const std::string& metot, const nlohmann::ordered_json& argumanlar, KanalYanit yanit)>;

// The registrar the engine hands out per plugin name: the plugin puts its channel handlers here.
class KanalKaydedici {
public:
    virtual ~KanalKaydedici() = default;
    virtual void kanalEkle(const std::string& kanal, KanalIsleyici isleyici) = 0;
};

// Hands out registrars by plugin name (the engine; a recorder in tests).
class EklentiKayitci {
public:
    virtual ~EklentiKayitci() = default;
    virtual KanalKaydedici& registrar(const std::string& eklentiAdi) = 0;
};
