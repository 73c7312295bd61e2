/*
 * Converts between second time stamps and date-times, and builds short local-time texts. Whatever
 * needs the present time gets it from one replaceable clock, so setting that clock moves them all
 * together.
 */
#include "arayuz/core/zaman_helper.h"

#include <stdexcept>

namespace {
// 100,000,000 days of 86,400 seconds; within this bound the later multiplication by 1000 stays far
// inside int64_t.
constexpr int64_t enBuyukSaniye = 8640000000000LL;

QString ikiHane(int sayi)
{
    return sayi < 10 ? QStringLiteral("0") + QString::number(sayi) : QString::number(sayi);
}
}

ZamanHelper::Saat& ZamanHelper::saatRef()
{
    static Saat saat;
    return saat;
}

void ZamanHelper::setSaat(Saat saat)
{
    saatRef() = std::move(saat);
}

QDateTime ZamanHelper::simdi()
{
    const Saat& saat = saatRef();
    return saat ? saat() : QDateTime::currentDateTimeUtc();
}

QDateTime ZamanHelper::getDateTime(std::optional<int64_t> timestamp)
{
    // A replaced clock may answer in another time zone, hence the conversion to UTC.
    if (!timestamp)
        return simdi().toUTC();
    if (*timestamp > enBuyukSaniye || *timestamp < -enBuyukSaniye)
        throw std::out_of_range("ZamanHelper->getDateTime: time stamp out of range");
    return QDateTime::fromMSecsSinceEpoch(*timestamp * 1000, Qt::UTC);
}

int64_t ZamanHelper::getTimeStamp(std::optional<QDateTime> time)
{
    const QDateTime t = time ? *time : simdi();
    // Before 1970 the count is negative: -1500 ms gives -1, not -2.
    const int64_t ms = t.toMSecsSinceEpoch();
    // Truncate toward zero, as a division of microseconds would.
    return ms / 1000;
}

// Two units of `ay` give 2 * 2592000 = 5184000. `saniye` and unknown units fall to the default and
// return the amount unchanged.
int64_t ZamanHelper::getSaniyeFromSure(int64_t miktar, int birim)
{
    switch (birim) {
    case dakika: return miktar * 60;
    case saat: return miktar * 3600;
    case gun: return miktar * 86400;
    case ay: return miktar * getBirAy();
    case yil: return miktar * getBirYil();
    default: return miktar;
    }
}

QString ZamanHelper::getTarihAdlandirma()
{
    // The clock is read once, so date and time cannot come from different sides of midnight.
    const QDateTime yerel = simdi().toLocalTime();
    const QDate d = yerel.date();
    const QTime t = yerel.time();
    return ikiHane(d.day()) + "_" + ikiHane(d.month()) + "_" + QString::number(d.year()) + "_"
        + ikiHane(t.hour()) + "_" + ikiHane(t.minute());
}

QString ZamanHelper::getSaatDakika(int64_t timestamp)
{
    const QTime t = getDateTime(timestamp).toLocalTime().time();
    return QString::number(t.hour()) + ":" + QString::number(t.minute());
}
