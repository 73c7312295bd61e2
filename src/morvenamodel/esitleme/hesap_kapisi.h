#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// What the synchronisation bookkeeping needs of the account services: the connection state, the
// signed-in user's token and the service's wipe request. By default the account services of the
// maker's general service answer; tests install their own.
class HesapKapisi {
public:
    virtual ~HesapKapisi() = default;

    // Whether a network connection exists; with isUyariGoster the user is warned when not.
    virtual QCoro::Task<bool> internetVar(bool isUyariGoster) = 0;
    // The signed-in user's sign-in token; empty when nobody is signed in.
    virtual QCoro::Task<QString> oturumAnahtari() = 0;
    // Posts operation 2 of the application's page with the token; the reply's result code, or none.
    virtual QCoro::Task<std::optional<int>> verileriSilTalebi(const QString& oturumAnahtari) = 0;
    // Starts the remote sign-out of the web interface (not waited for).
    virtual void webUzaktanCikis() = 0;
    // Signs the user out.
    virtual QCoro::Task<> cikisYap() = 0;

    static HesapKapisi& aktif();
    // Replaces the gateway (tests).
    static void setAktif(std::unique_ptr<HesapKapisi> kapi);
};
