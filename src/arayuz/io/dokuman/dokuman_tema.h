#pragma once

#include <cstdint>

// The nine colours of generated documents (0xAARRGGBB). Pages stay white in every theme; the
// highlight, page-header, page-footer and table-title colours are the same in both themes.
struct DokumanTema {
    uint32_t baslikSatiriArkaPlan;
    uint32_t kutuArkaPlan;
    uint32_t baslikSatiriYazi;
    uint32_t satirArkaPlan;
    uint32_t vurguArkaPlan;
    uint32_t tekSatirArkaPlan;
    uint32_t ustBilgiYazi;
    uint32_t altBilgiYazi;
    uint32_t tabloBaslikYazi;

    bool operator==(const DokumanTema&) const = default;

    static DokumanTema koyu()
    {
        return {0xFF4E38B0, 0xFF30335C, 0xFFFFFFFF, 0xFFD8E6F9, 0xFFA8E6C7, 0xFFF4F4F4, 0xFF303D5C, 0xFF303D5C, 0xFF0B1B40};
    }
    static DokumanTema acik()
    {
        return {0xFFE4DEFF, 0xFFEEEDF2, 0xFF303D5C, 0xFFF7F5FF, 0xFFA8E6C7, 0xFFEEEDF2, 0xFF303D5C, 0xFF303D5C, 0xFF0B1B40};
    }
};
