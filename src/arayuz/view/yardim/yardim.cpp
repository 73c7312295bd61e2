/*
 * Detects two pointers moving down together. kontrol() files each move event by the parity of its
 * pointer id and compares the latest of both lists, which live for the whole run until sifirla().
 */
#include "arayuz/view/yardim/yardim.h"

#include <cmath>
#include <vector>

namespace {
// The move events of the current whole second, by the parity of their pointer id.
std::vector<IsaretciOlayi>& liste(int parite)
{
    static std::vector<IsaretciOlayi> l[2];
    return l[parite];
}
// The whole second of an event's time stamp.
int64_t ikiParmakSaniye(const IsaretciOlayi& o)
{
    // Rounds down below zero too: -1 gives second -1, while plain division would put it in second
    // 0.
    return o.zamanMs >= 0 ? o.zamanMs / 1000 : (o.zamanMs - 999) / 1000;
}
}

void IkiParmakListener::sifirla()
{
    liste(0).clear();
    liste(1).clear();
    aktif = true;
}

bool IkiParmakListener::kontrol(const IsaretciOlayi& olay)
{
    if (!aktif)
        return false;
    for (int p = 0; p < 2; ++p)
        std::erase_if(liste(p), [&](const IsaretciOlayi& o) { return ikiParmakSaniye(o) != ikiParmakSaniye(olay); });
    liste(std::abs(olay.isaretci) % 2).push_back(olay);
    if (liste(0).empty() || liste(1).empty())
        return false;
    const IsaretciOlayi& a = liste(0).back();
    const IsaretciOlayi& b = liste(1).back();
    const auto asagi = [](const IsaretciOlayi& o) { return o.delta.y() > 8 && o.delta.y() <= 20; };
    // Both events need the same time stamp, heights at most 200 apart and a downward step above 8
    // and up to 20.
    return a.zamanMs == b.zamanMs && std::abs(a.konum.y() - b.konum.y()) <= 200 && asagi(a) && asagi(b);
}

QCoro::Task<bool> IkiParmakListener::isIkiParmakKaydirildi(IsaretciOlayi olay)
{
    const bool sonuc = kontrol(olay);
    co_return sonuc;
}
