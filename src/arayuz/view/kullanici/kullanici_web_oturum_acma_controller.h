#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The desktop gate: shows a one-time code as a QR code for a signed-in phone to grant, and
// waits on the service for that grant.
class KullaniciWebOturumAcmaController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{false};
    // While false the cover hides the QR code.
    Gozlenebilir<bool> isKodGoster{false};
    // The enciphered code the QR code shows; the plain code never reaches the screen.
    Gozlenebilir<QString> kod;

    QCoro::Task<void> yuklendi();
    // A tap on the cover: a new code and one wait for its grant.
    QCoro::Task<void> kodAl();
    // Needs no screen: a wait that ends after its screen closed still signs in.
    static QCoro::Task<void> oturumAcildi(QString data);
    // A new random code; the QR text becomes its cipher text. Answers the plain code.
    QCoro::Task<QString> _kodOlustur();

protected:
    void onReady() override;
};
