#include "arayuz/io/helper/internet_helper.h"

#include <QRegularExpression>
#include <QUrl>

#ifndef MORVENA_WHATSAPP_HOST
#define MORVENA_WHATSAPP_HOST "wa.me"
#endif

namespace {
QString kodla(const QString& metin)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(metin));
}
}

QString InternetHelper::whatsappLinki(const QString& kod, const QString& numara, const QString& mesaj)
{
    return QStringLiteral("https://") + QStringLiteral(MORVENA_WHATSAPP_HOST) + '/' + kodla(kod + numara) +
           QStringLiteral("?text=") + kodla(mesaj);
}

QString InternetHelper::smsLinki(const QString& numara, const QString& mesaj)
{
    return QStringLiteral("sms:/") + kodla(numara) + QStringLiteral("?body=") + kodla(mesaj);
}

QString InternetHelper::telefonLinki(const QString& numara)
{
    return QStringLiteral("tel:") + kodla(numara);
}

QString InternetHelper::_encodeQueryParameters(const QList<QPair<QString, QString>>& parametreler)
{
    QStringList parcalar;
    for (const auto& [anahtar, deger] : parametreler)
        parcalar << kodla(anahtar) + '=' + kodla(deger);
    return parcalar.join('&');
}

bool InternetHelper::isEmailGecerli(const QString& metin)
{
    // "+-/" in the class is the range "+" to "/", which takes in "," "-" "." as well.
    static const QRegularExpression desen(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return desen.match(metin).hasMatch();
}

bool InternetHelper::isNumaraGecerli(const std::optional<QString>& numara, int uzunluk)
{
    return numara && !numara->isEmpty() && numara->size() == uzunluk;
}

bool InternetHelper::isWebAdresi(const QString& adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    return url.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) && !url.host().isEmpty();
}
