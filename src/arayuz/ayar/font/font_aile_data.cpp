/*
 * Builds a download address only from a path that matches the complete file pattern; a bare folder
 * path gives an empty address.
 */
#include "arayuz/ayar/font/font_aile_data.h"

#include "arayuz/io/servis/uzak_host_ayar.h"

#include <QRegularExpression>

QString FontAileData::url() const
{
    static const QRegularExpression dosyaYolu(
        QStringLiteral("^/s/[a-z0-9]+/v[0-9]+/[A-Za-z0-9_=~-]+\\.(ttf|otf)$"));
    if (!dosyaYolu.match(yol).hasMatch())
        return {};
    return UzakHostAyar::httpsAdres(UzakHostAyar::fontSunucu(), yol);
}

QString FontAileData::klasorAdi(const QString& ad)
{
    QString s;
    // "Noto Sans JP" becomes "notosansjp".
    for (const QChar c : ad.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            s += c;
    return s;
}
