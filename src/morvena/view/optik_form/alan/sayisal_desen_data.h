#pragma once

#include <QString>

#include <array>

// The symbols a numeric answer may hold besides the digits, each on or off.
class SayisalDesenData {
public:
    enum Sembol { eksi, bolu, parantez, koseliParantez, virgul, sonsuz, karekok, kupkok, sembolSayisi };

    std::array<bool, sembolSayisi> secili{true, true, false, false, false, false, false, false};

    bool operator==(const SayisalDesenData&) const = default;

    // Turns on every symbol the pattern holds; never turns one off.
    void secilenleriBelirle(const QString& desen);
    // The symbols that are on, in their fixed order, then "0123456789".
    QString getDesen() const;

    // The shown text of a symbol: a pair shows both characters with a blank between, reversed
    // under a right-to-left text direction.
    static QString sembolMetni(Sembol s, bool isRtl);
};
