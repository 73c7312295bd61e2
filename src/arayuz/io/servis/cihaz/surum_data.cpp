/*
 * Compares dotted version texts as numbers, place by place from the left, and isYeniSurumVar asks
 * whether that puts the last version above the current one.
 */
#include "arayuz/io/servis/cihaz/surum_data.h"

#include <QStringList>

#include <algorithm>

int SurumData::karsilastir(const QString& a, const QString& b)
{
    const QStringList x = a.split(u'.');
    const QStringList y = b.split(u'.');
    const qsizetype n = std::max(x.size(), y.size());
    auto yer = [](const QStringList& l, qsizetype i) -> qlonglong {
        bool tamam = false;
        // "6.1-beta" has "1-beta" in its second place, which is no whole number, so it compares
        // equal to "6.0".
        const qlonglong v = i < l.size() ? l[i].trimmed().toLongLong(&tamam) : 0;
        return tamam ? v : 0;
    };
    // The first difference decides: for 6.10.0 and 6.2.0 the second place, 10 against 2, gives 1
    // and the third is not read.
    for (qsizetype i = 0; i < n; ++i) {
        const qlonglong p = yer(x, i), q = yer(y, i);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

bool SurumData::isYeniSurumVar(const QString& mevcutSurum, const QString& sonSurum)
{
    return karsilastir(sonSurum, mevcutSurum) > 0;
}
