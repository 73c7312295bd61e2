#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "eokul/eokul_base_controller.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace eokul {

// Takes over an e-Okul session signed in elsewhere by its session id, typed or scanned.
class BilgisayardanController : public ControllerBase {
    Q_OBJECT
public:
    explicit BilgisayardanController(QObject* ebeveyn = nullptr);

    Gozlenebilir<bool> isYukleniyor{false};
    EokulBaseController eokul;

    QCoro::Task<void> oturumuManuelKaydet();
    QCoro::Task<void> oturumuQrDanKaydet();

    // Closes the screen with true; tests replace it.
    std::function<void()> kapatici;

    static constexpr const char* qrRotasi = "QrKodEkran";

private:
    // Stores the id and tests the session; closes with true when it is signed in.
    QCoro::Task<void> kaydetVeDene(QString id);
};

} // namespace eokul
