/*
 * Converts the settings that need more than a plain read or write: the colour to and from its
 * text, and the quality to a scale.
 */
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"

#include <QStringList>

namespace optik_form {

QColor Ayar::renk() const
{
    const QStringList parcalar = getAyarString(8, QStringLiteral("0-0-0")).split(QLatin1Char('-'));
    int r = 255, g = 0, b = 0;
    if (parcalar.size() == 3) {
        bool ok = false;
        const int64_t kr = parcalar[0].toLongLong(&ok);
        // Only the low 8 bits count, so 300 reads as 44. A part that is no number falls back
        // alone: "x-10-20" gives 255, 10, 20.
        r = ok ? int(kr & 0xFF) : 255;
        const int64_t kg = parcalar[1].toLongLong(&ok);
        g = ok ? int(kg & 0xFF) : 0;
        const int64_t kb = parcalar[2].toLongLong(&ok);
        b = ok ? int(kb & 0xFF) : 0;
    }
    return QColor(r, g, b);
}

bool Ayar::setRenk(const QColor& renk)
{
    return setAyarString(8, QStringLiteral("%1-%2-%3").arg(renk.red()).arg(renk.green()).arg(renk.blue()));
}

int Ayar::formBuyutmeKatsayi() const
{
    const int64_t kalite = goruntuKaliteType();
    if (kalite < 1 || kalite > 7)
        return 30;
    // The default quality 5 gives 40.
    return int(15 + 5 * kalite);
}

}
