#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

DilDuzenlemeServis& DilDuzenlemeServis::inst()
{
    static DilDuzenlemeServis _inst;
    return _inst;
}

QStringList DilDuzenlemeServis::duzenlenmisAdaylari(const QString& etiket)
{
    const QString tag = QString(etiket).replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parcalar = tag.split(QLatin1Char('_'));
    QStringList adaylar;
    if (parcalar.size() == 3) {
        const QString& s = parcalar[1];
        adaylar << parcalar[0].toLower() + QLatin1Char('_') + s.left(1).toUpper() + s.mid(1).toLower();
        adaylar << parcalar[0].toLower();
    } else if (parcalar.size() == 2) {
        adaylar << parcalar[0].toLower();
    }
    adaylar << tag;
    return adaylar;
}

QCoro::Task<QString> DilDuzenlemeServis::_getDuzenlenmisKlasorYol(bool isGenel)
{
    const QString ad = isGenel ? QStringLiteral("ozel_dil/genel") : QStringLiteral("ozel_dil");
    const QString yol = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + ad + QLatin1Char('/');
    QDir().mkpath(yol);
    co_return yol;
}

QCoro::Task<QString> DilDuzenlemeServis::_getDuzenlenmisDildosyaYol(QString localeMetin, bool isGenel)
{
    auto klasorGorev = _getDuzenlenmisKlasorYol(isGenel);
    const QString klasor = co_await klasorGorev;
    co_return (klasor.endsWith(QLatin1Char('/')) ? klasor : klasor + QLatin1Char('/')) + localeMetin + QStringLiteral(".json");
}

QCoro::Task<std::optional<DilHaritasi>> DilDuzenlemeServis::getDilMapDuzenlenmisFromDilKod(QString etiket, bool isGenel)
{
    try {
        for (const QString& aday : duzenlenmisAdaylari(etiket)) {
            auto yolGorev = _getDuzenlenmisDildosyaYol(aday, isGenel);
            const QString yol = co_await yolGorev;
            QFile dosya(yol);
            if (!dosya.open(QIODevice::ReadOnly)) {
                qDebug().noquote() << "DilDuzenlemeServis->_getDilMap " << yol << dosya.errorString();
                continue;
            }
            const QByteArray bayt = dosya.readAll();
            try {
                auto harita = DilHaritasi::parse(bayt.constData(), bayt.constData() + bayt.size());
                if (harita.is_object())
                    co_return harita;
                qDebug().noquote() << "DilDuzenlemeServis->_getDilMap " << yol << "is not a JSON object";
            } catch (const std::exception& e) {
                qDebug().noquote() << "DilDuzenlemeServis->_getDilMap " << e.what();
            }
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << "DilDuzenlemeServis->_getDilMap" << e.what();
    }
    co_return std::nullopt;
}
