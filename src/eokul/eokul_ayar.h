#pragma once

#include <QString>
#include <QUrl>

#include <QtGlobal>

namespace eokul {

// Deployment settings of the e-Okul integration: the hosts (host[:port], no scheme: every site is
// reached over HTTPS) of the e-Okul site, its second address, the MEBBIS site and the MEBBIS
// verification site, the time-out of one request and the cap on a reply body. Read once from the
// environment (MORVENA_EOKUL_HOST, MORVENA_EOKUL_IKINCI_HOST, MORVENA_MEBBIS_HOST,
// MORVENA_MEBBIS_DOGRULAMA_HOST); the setters serve tests. Trust: the system's store plus
// ServisAyar::ekSertifikaYolu.
class EokulAyar {
public:
    enum class Site { eokul, eokulIkinci, mebbis, mebbisDogrulama };

    static QString host(Site site);
    static void setHost(Site site, const QString& host);

    // https:// + the site's host + the path.
    static QUrl adres(Site site, const QString& yol = {});
    // The site's root with the scheme, as an Origin header takes it.
    static QString kok(Site site);
    // Whether the address is https on this site's host and port.
    static bool isSite(const QUrl& adres, Site site);
    // The two addresses of the e-Okul site: the only ones that see the session cookie.
    static bool isEokul(const QUrl& adres) { return isSite(adres, Site::eokul) || isSite(adres, Site::eokulIkinci); }

    // One request may take this long (30 s) before it fails.
    static int zamanAsimiMs();
    static void setZamanAsimiMs(int ms);
    // Bodies above this (32 MB) are refused.
    static qint64 enBuyukGovde();
    static void setEnBuyukGovde(qint64 bayt);

    // Back to the environment's values (tests).
    static void sifirla();
};

} // namespace eokul
