#pragma once

#include <cstdint>
#include <vector>

// The record of question `soruNo` in a list made in question order from `ilkSoruNo`: found at
// its place, or by a walk once a sort has moved it; none without one.
template <class Cevap>
Cevap* sinavRaporSoru(std::vector<Cevap>& cevaplar, int64_t ilkSoruNo, int64_t soruNo)
{
    const int64_t i = soruNo - ilkSoruNo;
    if (i >= 0 && i < int64_t(cevaplar.size()) && cevaplar[size_t(i)].soruNo == soruNo)
        return &cevaplar[size_t(i)];
    for (Cevap& c : cevaplar)
        if (c.soruNo == soruNo)
            return &c;
    return nullptr;
}
