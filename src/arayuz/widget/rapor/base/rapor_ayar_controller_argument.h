#pragma once

class RaporBase;

// The argument of the report file settings screen; the report outlives the screen.
struct RaporAyarControllerArgument {
    bool isYazdir = false;
    RaporBase* rapor = nullptr;
};

// The route of that screen.
namespace RaporAyarRota {
inline constexpr const char* ad = "RaporAyarEkran";
}
