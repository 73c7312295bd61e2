#pragma once

#include <QString>

#include <functional>

// Deployment settings of the maker's service: the host, the web-interface address, an extra
// trusted certificate and the time-outs. Read once from the deployment (DagitimAyar), empty when
// it gives none, changeable by the setters; production is HTTPS with the system's trust store, and
// the extra certificate only adds trust, it never relaxes checks.
class ServisAyar {
public:
    static QString host();            // host[:port] without a scheme; empty: no service in this installation
    static QString webArayuzAdres();  // bare host name of the web interface
    static QString ekSertifikaYolu(); // PEM file of one more trusted certificate, or empty
    // host[:port] of the product's web site (MORVENA_SITE_HOST); the service host when not set.
    static QString siteHost();

    static void setHost(const QString& host);
    static void setWebArayuzAdres(const QString& adres);
    static void setEkSertifikaYolu(const QString& yol);
    // An empty host goes back to following the service host.
    static void setSiteHost(const QString& host);

    // The application kind (1 for this application), sent by several requests.
    static int uygulamaTuru();
    static void setUygulamaTuru(int tur);

    // The product name, filler of "_uygulama" templates.
    static QString uygulamaAdi();
    // Where both come from once the program runs (the app-wide settings object); a source that
    // gives 0 or "" leaves the built-in value.
    static void setUygulamaKaynagi(std::function<int()> tur, std::function<QString()> ad);

    // Milliseconds. A call that passes its time-out counts as no reply.
    static int zamanAsimiMs();        // ordinary calls
    static int uzunZamanAsimiMs();    // the long wait of the QR sign-in
    static int dosyaZamanAsimiMs();   // uploads and downloads
    static void setZamanAsimlari(int normalMs, int uzunMs, int dosyaMs);

private:
    struct Degerler;
    static Degerler& d();
};
