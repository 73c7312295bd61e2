#pragma once

// The application's platform channels answered by the runner's own plugins, through the engine's
// message handling, in the test's process: all that lies between the application and the
// system's dialogs, as the program has it.

#include "arayuz/motor/platform_kanal.h"
#include "runner/eklenti/eklentiler.h"
#include "runner/lumeno/lumeno_motor.h"

#include <memory>

class EklentiKanali : public KanalTasiyici {
public:
    EklentiKanali() { eklentileriKaydet(_motor); }
    void gonder(const std::string& kanal, const std::string& mesaj, CevapFn cevap) override
    {
        _motor.mesajIsle(kanal, mesaj, std::move(cevap));
    }

    // Installs one as the application's carrier until the returned guard goes.
    class Kurulum {
    public:
        Kurulum() : _eski(PlatformKanal::tasiyici()) { PlatformKanal::setTasiyici(std::make_shared<EklentiKanali>()); }
        ~Kurulum() { PlatformKanal::setTasiyici(_eski); }
        Kurulum(const Kurulum&) = delete;
        Kurulum& operator=(const Kurulum&) = delete;

    private:
        std::shared_ptr<KanalTasiyici> _eski;
    };

private:
    // No application library: only the plugins' side of the engine is used.
    LumenoMotor _motor{LumenoProje{QStringLiteral("/yok"), {}}};
};
