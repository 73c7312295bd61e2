/*
 * Darkens a background step by step until white text stays readable on it.
 */
#include "arayuz/motor/zemin_rengi.h"

#include <cmath>

QColor beyazOkunanZemin(QColor renk)
{
    const auto isik = [](const QColor& c) {
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    // White has luminance 1, so the contrast is 1.05 / (0.30 + 0.05) = 3. Pure white gets there in
    // five steps.
    for (int i = 0; i < 16 && isik(renk) > 0.30; ++i)
        renk = renk.darker(112);
    return renk;
}
