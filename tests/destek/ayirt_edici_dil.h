#pragma once

#include "arayuz/ayar/dil/dil_genel.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

// While it lives, each named key of the general catalogue reads as the key itself, so that texts
// that would all read "UNDEFINED" tell apart; every other key reads "UNDEFINED". Afterwards all
// read "UNDEFINED" again, as before any load.
class AyirtEdiciDil {
public:
    AyirtEdiciDil(std::initializer_list<const char*> anahtarlar)
    {
        DilHaritasi h = DilHaritasi::object();
        for (const char* a : anahtarlar)
            h[a] = a;
        DilGenel::inst().setDilFromJson(h);
    }
    ~AyirtEdiciDil() { DilGenel::inst().setDilFromJson(DilHaritasi::object()); }
    AyirtEdiciDil(const AyirtEdiciDil&) = delete;
    AyirtEdiciDil& operator=(const AyirtEdiciDil&) = delete;
};
