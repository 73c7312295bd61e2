#pragma once

// The print dialog's part, scripted: the choices it makes (nothing: the user cancels), answered
// from the event loop as the real dialog does, and the requests it was shown for.

#include "runner/eklenti/yazdirma/yazdirma_dialogu.h"

#include <QTimer>

#include <vector>

class BetikYazdirmaDialogu : public YazdirmaDialogu {
public:
    std::optional<YazdirmaData> secim;
    std::vector<YazdirmaIstegi> istekler;

    void ac(const YazdirmaIstegi& istek, std::function<void(std::optional<YazdirmaData>)> secildi) override
    {
        istekler.push_back(istek);
        auto s = secim;
        if (s)
            s->belgeAdi = istek.belgeAdi;
        QTimer::singleShot(0, [s, secildi] { secildi(s); });
    }
};
