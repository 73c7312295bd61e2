/*
 * Scales the four values independently: at 144 DPI, 101 becomes 151 and -101 becomes -151.
 */
#include "runner/olcek.h"

PencereDikdortgen dpiIleOlcekle(const PencereDikdortgen& m, double dpi)
{
    const double olcek = dpi / 96.0;
    auto kes = [olcek](int v) { return static_cast<int>(v * olcek); };
    return {kes(m.x), kes(m.y), kes(m.genislik), kes(m.yukseklik)};
}
