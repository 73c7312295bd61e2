#include "arayuz/motor/lumeno_abi.h"
#include "arayuz/motor/motor_baglantisi.h"
#include "morvena/uygulama.h"

// The engine's entry symbol: the only name this library exports.
extern "C" __attribute__((visibility("default"))) int lumeno_uygulama_giris(const LumenoMotorArayuz* arayuz)
{
    if (!arayuz || arayuz->surum != LUMENO_ABI_SURUM || !arayuz->gorunum)
        return 1;
    MotorBaglantisi::kur(arayuz);
    return morvenaMain(MotorBaglantisi::gorunum());
}
