#pragma once

#include <QString>

namespace smsgonderici {

// Deployment settings of the two SMS providers: the full address of each provider's endpoint, its
// web site and the time-out of a send. Read once from the deployment (DagitimAyar), empty when it
// gives none, changeable by the setters. An address given without a path gets the providers'
// path. Only https addresses are used; the extra trusted certificate of ServisAyar applies as for
// every request. A provider without an endpoint cannot send in this installation.
class SmsAyar {
public:
    static inline const QString yol = QStringLiteral("/panel/smsgonderNNpost.php");

    // The endpoint of provider kind 1 or 2; empty for any other kind.
    static QString adres(int saglayiciType);
    static void setAdres(int saglayiciType, const QString& adres);
    static QString webSitesi(int saglayiciType);
    static void setWebSitesi(int saglayiciType, const QString& adres);
    // The page the Güven SMS information dialog's help line opens; empty when none is given.
    static QString yardimVideosu();
    // Whether the deployment gives the provider's endpoint.
    static bool isKullanilabilir(int saglayiciType);

    static int zamanAsimiMs();
    static void setZamanAsimiMs(int ms);

    // Defaults again, as the environment gives them.
    static void sifirla();

private:
    struct Degerler;
    static Degerler& d();
    static void ortamdanOku(Degerler& x);
};

}
