/*
 * Keeps one process-wide set of settings that the static accessors read and change. It is filled
 * from the environment at the first access, and a later change of the environment is seen only
 * after sifirla. Addresses and the site test are both built from the stored host, so a host that
 * is set anew takes effect at the next call.
 */
#include "eokul/eokul_ayar.h"

#include <array>

namespace eokul {

namespace {

struct Degerler {
    std::array<QString, 4> hostlar;
    int zamanAsimiMs = 30000;
    qint64 enBuyukGovde = 32LL * 1024 * 1024;
};

Degerler ortamdan()
{
    Degerler d;
    // The order must follow EokulAyar::Site, whose numeric value is the index: mebbis is 2 and
    // takes the third entry.
    d.hostlar = {qEnvironmentVariable("MORVENA_EOKUL_HOST", QStringLiteral("e-okul.meb.gov.tr")),
                 qEnvironmentVariable("MORVENA_EOKUL_IKINCI_HOST", QStringLiteral("e-okul.meb.gov.tr")),
                 qEnvironmentVariable("MORVENA_MEBBIS_HOST", QStringLiteral("mebbis.meb.gov.tr")),
                 qEnvironmentVariable("MORVENA_MEBBIS_DOGRULAMA_HOST", QStringLiteral("mebbisyd.meb.gov.tr"))};
    return d;
}

Degerler& d()
{
    static Degerler deger = ortamdan();
    return deger;
}

} // namespace

QString EokulAyar::host(Site site) { return d().hostlar[size_t(site)]; }
void EokulAyar::setHost(Site site, const QString& host) { d().hostlar[size_t(site)] = host; }

QUrl EokulAyar::adres(Site site, const QString& yol)
{
    return QUrl(QStringLiteral("https://") + host(site) + yol);
}

QString EokulAyar::kok(Site site) { return QStringLiteral("https://") + host(site); }

bool EokulAyar::isSite(const QUrl& adres, Site site)
{
    const QUrl kokAdres(kok(site));
    // Host and port are compared apart, and a missing port counts as 443, so an address with an
    // explicit 443 matches a host stored without a port.
    return adres.isValid() && adres.scheme() == QLatin1String("https") && kokAdres.isValid() &&
           adres.host().compare(kokAdres.host(), Qt::CaseInsensitive) == 0 && adres.port(443) == kokAdres.port(443) &&
           adres.userInfo().isEmpty();
}

int EokulAyar::zamanAsimiMs() { return d().zamanAsimiMs; }
void EokulAyar::setZamanAsimiMs(int ms) { d().zamanAsimiMs = ms; }
qint64 EokulAyar::enBuyukGovde() { return d().enBuyukGovde; }
void EokulAyar::setEnBuyukGovde(qint64 bayt) { d().enBuyukGovde = bayt; }
void EokulAyar::sifirla() { d() = ortamdan(); }

} // namespace eokul
