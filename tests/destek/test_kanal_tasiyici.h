#pragma once

#include "arayuz/motor/platform_kanal.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Platform channels in tests: answers by channel and method, and records every message.
class TestKanalTasiyici : public KanalTasiyici {
public:
    struct Mesaj {
        std::string kanal;
        std::string metot;
        nlohmann::ordered_json argumanlar;
    };
    using Isleyici = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& argumanlar)>;

    // The answer of kanal/metot; without one a message is answered as failed.
    void cevapla(const std::string& kanal, const std::string& metot, Isleyici isleyici);
    // Answers later, on the loop, instead of inside gonder.
    void setGecikmeli(bool gecikmeli) { _gecikmeli = gecikmeli; }

    const std::vector<Mesaj>& mesajlar() const { return _mesajlar; }

    // Web addresses: every one can be opened and opens.
    void adresAcmayiKabulEt();
    // The addresses asked to open, in order.
    std::vector<std::string> acilanAdresler() const;

    void gonder(const std::string& kanal, const std::string& mesaj, CevapFn cevap) override;

    // Installs a fresh double as the carrier and hands it back.
    static std::shared_ptr<TestKanalTasiyici> kur();

private:
    std::map<std::string, Isleyici> _isleyiciler;
    std::vector<Mesaj> _mesajlar;
    bool _gecikmeli = false;
};
