#pragma once

// What crosses between the runner (which hosts the engine) and the application library.
// Plain C so that nothing but copied bytes and this table passes the boundary.

#include <cstddef>
#include <cstdint>

extern "C" {

// Answer to one channel message; the bytes are copied by the receiver before it returns.
typedef void (*LumenoCevapFn)(void* cevapBaglam, const char* veri, size_t uzunluk);

// Sends one message (UTF-8 JSON) on a named platform channel; the answer comes later,
// on the UI thread, exactly once.
typedef void (*LumenoKanalGonderFn)(void* motor, const char* kanal, const char* veri, size_t uzunluk,
                                    LumenoCevapFn cevap, void* cevapBaglam);

struct LumenoMotorArayuz {
    uint32_t surum;
    void* motor;               // the engine, opaque to the application
    void* gorunum;             // the engine view (a QWidget) the application draws into
    const char* varlikKlasoru; // asset folder, UTF-8
    const char* icuVeri;       // ICU data file, UTF-8
    int argSayisi;
    const char* const* argumanlar; // entry-point arguments, UTF-8
    LumenoKanalGonderFn kanalGonder;
};

typedef int (*LumenoGirisFn)(const LumenoMotorArayuz* arayuz);
}

inline constexpr uint32_t LUMENO_ABI_SURUM = 1;
inline constexpr const char* LUMENO_GIRIS_SEMBOLU = "lumeno_uygulama_giris";
