#pragma once

#include <QString>

// Deployment settings of the remote peers other than the maker's service: host[:port] without a
// scheme, each read once from its environment variable and changeable by its setter (tests point
// them at local stand-ins). Addresses built from them are always https; the extra certificate of
// ServisAyar is trusted in addition to the system's store.
class UzakHostAyar {
public:
    // The static server of the public web-font service (MORVENA_FONT_HOST).
    static QString fontSunucu();
    static void setFontSunucu(const QString& host);
    // The public catalogue site of that service (MORVENA_FONT_SITE).
    static QString fontKatalogSitesi();
    static void setFontKatalogSitesi(const QString& host);

    // The web join endpoint of the sibling online-exam app (the deployment's, empty when none).
    static QString quiloraKatilim();
    static void setQuiloraKatilim(const QString& host);

    // "https://" + host + path.
    static QString httpsAdres(const QString& host, const QString& yol);

private:
    struct Degerler;
    static Degerler& d();
};
