#include "morvenamodel/model/satir_oku.h"

namespace satirOku {

std::optional<int64_t> tamsayiAyristir(const QString& metin)
{
    QString t = metin.trimmed();
    bool eksi = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        eksi = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    if (t.isEmpty() || t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))
        return std::nullopt;
    bool tamam = false;
    qulonglong deger = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString hex = t.mid(2);
        if (hex.isEmpty() || hex.front() == QLatin1Char('+') || hex.front() == QLatin1Char('-'))
            return std::nullopt;
        deger = hex.toULongLong(&tamam, 16);
    } else {
        deger = t.toULongLong(&tamam, 10);
    }
    if (!tamam)
        return std::nullopt;
    if (eksi) {
        if (deger > qulonglong(INT64_MAX) + 1)
            return std::nullopt;
        return deger == qulonglong(INT64_MAX) + 1 ? INT64_MIN : -int64_t(deger);
    }
    if (deger > qulonglong(INT64_MAX))
        return std::nullopt;
    return int64_t(deger);
}

}  // namespace satirOku
