/*
 * Parses a signed decimal or 0x hexadecimal text into a 64-bit integer and returns nothing when it
 * is malformed or out of range. The magnitude is gathered unsigned and the sign applied last.
 */
#include "morvenamodel/model/satir_oku.h"

namespace satirOku {

namespace {

int satirOkuRakam(QChar c, int taban)
{
    const char16_t u = c.unicode();
    // 99 lies above both bases, so other characters give -1, as does `a` in base 10.
    int d = 99;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < taban ? d : -1;
}

}  // namespace

std::optional<int64_t> tamsayiAyristir(const QString& metin)
{
    // Only the blanks around the number are ignored: "+ 1", "0x 2" and "0x0x2" are no numbers.
    const QString t = metin.trimmed();
    qsizetype i = 0;
    bool eksi = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        eksi = t[i] == QLatin1Char('-');
        ++i;
    }
    int taban = 10;
    if (i + 1 < t.size() && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        taban = 16;
        i += 2;
    }
    if (i >= t.size())
        return std::nullopt;
    constexpr quint64 sinir = quint64(INT64_MAX) + 1;
    quint64 deger = 0;
    for (; i < t.size(); ++i) {
        const int d = satirOkuRakam(t[i], taban);
        // Tested before multiplying, so deger can't overflow: after 922337203685477580 a digit 8
        // still fits, a 9 does not.
        if (d < 0 || deger > (sinir - quint64(d)) / quint64(taban))
            return std::nullopt;
        deger = deger * quint64(taban) + quint64(d);
    }
    // The magnitude of INT64_MIN has no positive int64_t to negate, hence the separate case.
    if (eksi)
        return deger == sinir ? INT64_MIN : -int64_t(deger);
    if (deger == sinir)
        return std::nullopt;
    return int64_t(deger);
}

}  // namespace satirOku
