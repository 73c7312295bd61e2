#include "destek/sahte_eokul.h"

#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

#include <stdexcept>

namespace {

QByteArray dosya(const char* yol)
{
    QFile f(QString::fromUtf8(yol));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + yol);
    return f.readAll();
}

} // namespace

SahteEokul::SahteEokul()
{
    const QSslCertificate sertifika(dosya(MORVENA_SERVIS_SERTIFIKA), QSsl::Pem);
    const QSslKey anahtar(dosya(MORVENA_SERVIS_ANAHTAR), QSsl::Rsa, QSsl::Pem);
    for (size_t i = 0; i < _siteler.size(); ++i) {
        _siteler[i] = std::make_unique<SenaryoSunucu>();
        if (!_siteler[i]->dinle(QHostAddress::LocalHost, sertifika, anahtar))
            throw std::runtime_error(_siteler[i]->hata().toStdString());
        eokul::EokulAyar::setHost(Site(i), host(Site(i)));
    }
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
}

SahteEokul::~SahteEokul()
{
    eokul::EokulAyar::sifirla();
    HttpIstemci::inst().sifirla();
}

QString SahteEokul::host(Site s) const { return QStringLiteral("127.0.0.1:%1").arg(_siteler[size_t(s)]->port()); }

void SahteEokul::sayfa(const QByteArray& yol, const QByteArray& html, int durum)
{
    SenaryoYanit y;
    y.durum = durum;
    y.govde = html;
    eokul().ayarla("GET", yol, y);
}

QList<QPair<QString, QString>> SahteEokul::formAlanlari(const QByteArray& govde)
{
    QList<QPair<QString, QString>> alanlar;
    if (govde.isEmpty())
        return alanlar;
    for (const QByteArray& parca : govde.split('&')) {
        const qsizetype esit = parca.indexOf('=');
        const QByteArray ad = esit < 0 ? parca : parca.left(esit);
        const QByteArray deger = esit < 0 ? QByteArray() : parca.mid(esit + 1);
        // "+" is a blank in this encoding; the client writes a real "+" as %2B.
        auto coz = [](QByteArray b) { return QString::fromUtf8(QByteArray::fromPercentEncoding(b.replace('+', ' '))); };
        alanlar.append({coz(ad), coz(deger)});
    }
    return alanlar;
}
