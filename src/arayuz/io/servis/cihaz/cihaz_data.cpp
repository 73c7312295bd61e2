/*
 * Derives the texts that identify and describe this machine, from Qt's system information and from
 * the fields of the single CihazData instance. The fields have to be filled first: getCihazId
 * reads uygulamaId and getSurumSayi reads surum.
 */
#include "arayuz/io/servis/cihaz/cihaz_data.h"

#include <QLocale>
#include <QSysInfo>

CihazData& CihazData::inst()
{
    static CihazData tek;
    return tek;
}

QString CihazData::getCihazId() const
{
    const QByteArray makine = QSysInfo::machineUniqueId();
    if (makine.isEmpty())
        return QStringLiteral("yok");
    // With uygulamaId 2 and a machine id "ab12" the result is "2ab12", so two application kinds on
    // one machine get different ids.
    return QString::number(uygulamaId) + QString::fromLatin1(makine);
}

int64_t CihazData::getSurumSayi() const
{
    QString rakamlar;
    for (QChar c : surum)
        if (c >= u'0' && c <= u'9')
            rakamlar += c;
    // tamam stays false for a version without digits and for a number too large for 64 bits; both
    // give 0.
    bool tamam = false;
    const qlonglong v = rakamlar.toLongLong(&tamam);
    return tamam ? v : 0;
}

QString CihazData::getCihazDil() { return QLocale::system().name(); }

QString CihazData::getCihazSistemLanguageCode()
{
    // "tr_TR" gives "tr"; a name without "_", such as "C", is returned whole.
    const QString ad = getCihazDil();
    const qsizetype alt = ad.indexOf(u'_');
    return alt < 0 ? ad : ad.left(alt);
}

QString CihazData::cihazDetayYaz(const QString& urunAdi, int spAna, int spAlt, int64_t bellekMb)
{
    // The padding to three digits keeps the zeros after the point: 8050 MB gives "050", then "05",
    // so the text is "8.05" and not "8.5". The loop stops at one digit, which turns "000" into
    // "0".
    QString kesir = QStringLiteral("%1").arg(bellekMb % 1000, 3, 10, QLatin1Char('0'));
    while (kesir.size() > 1 && kesir.endsWith(u'0'))
        kesir.chop(1);
    return QStringLiteral("OS:%1 SP:%2.%3 MEM:%4.%5").arg(urunAdi).arg(spAna).arg(spAlt).arg(bellekMb / 1000).arg(kesir);
}

QString CihazType::ad(int tur)
{
    switch (tur) {
    case android: return QStringLiteral("android");
    case ios: return QStringLiteral("ios");
    case huawei: return QStringLiteral("huawei");
    case web: return QStringLiteral("web");
    case windows: return QStringLiteral("windows");
    case macos: return QStringLiteral("macos");
    case linux_: return QStringLiteral("linux");
    default: return QStringLiteral("bilinmiyor");
    }
}

QString CihazType::getCihazType() { return ad(CihazData::inst().cihazType); }
