#include "yerel_servis.h"

#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include <stdexcept>

YerelServis::YerelServis()
{
    _servis = std::make_unique<MorvenaServis>(_klasor.filePath(QStringLiteral("servis.db")));
    // Port 0 lets the system pick a free port, so host() can name the real one once this call has
    // succeeded.
    if (!_servis->baslat(QHostAddress::LocalHost, 0, QStringLiteral(MORVENA_SERVIS_SERTIFIKA),
                         QStringLiteral(MORVENA_SERVIS_ANAHTAR)))
        throw std::runtime_error(_servis->hata().toStdString());
    ServisAyar::setHost(host());
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    HttpIstemci::inst().sifirla();
}

YerelServis::~YerelServis()
{
    _servis.reset();
    HttpIstemci::inst().sifirla();
}

QString YerelServis::host() const { return QStringLiteral("127.0.0.1:%1").arg(_servis->port()); }
