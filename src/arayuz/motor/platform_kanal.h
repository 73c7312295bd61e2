#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <string>

// The named platform channels the runner's plugins answer (names in kanal_adlari.h).
// A message is {"m": method, "a": arguments}; the answer is {"ok": bool, "d": data, "h": error text}.

struct KanalCevap {
    bool basarili = false;
    std::string veri;   // the "d" member as JSON text ("null" when absent)
    QString hata;

    // "d" parsed; null on a failed answer.
    nlohmann::ordered_json json() const;
};

// Carries message bytes to the plugins and their answer back. The program's carrier goes through
// the engine; tests put a double in its place.
class KanalTasiyici {
public:
    using CevapFn = std::function<void(std::string cevap)>;
    virtual ~KanalTasiyici() = default;
    // Answers exactly once, on the UI thread.
    virtual void gonder(const std::string& kanal, const std::string& mesaj, CevapFn cevap) = 0;
};

class PlatformKanal {
public:
    static void setTasiyici(std::shared_ptr<KanalTasiyici> tasiyici);
    static std::shared_ptr<KanalTasiyici> tasiyici();

    static QCoro::Task<KanalCevap> cagir(std::string kanal, std::string metot, nlohmann::ordered_json argumanlar);
    static QCoro::Task<KanalCevap> cagir(std::string kanal, std::string metot);

    // The wire form of one message and one answer, shared with the plugin side.
    static std::string mesajYaz(const std::string& metot, const nlohmann::ordered_json& argumanlar);
    static KanalCevap cevapOku(const std::string& cevap);
    static std::string cevapYaz(bool basarili, const nlohmann::ordered_json& veri, const std::string& hata = {});
};
