#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

#include <memory>

class KullanimData;

// The usage-guide screen: the downloaded guide when one is cached for the device language,
// else the application's own steps; the basic-usage video while the application gives one.
class KullanimController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isBusy{true};
    GozlenebilirListe<std::shared_ptr<KullanimData>> liste;

    // True while the application has registered the basic-usage video.
    bool isTemelVideo() const;
    QCoro::Task<void> yukle();
    QCoro::Task<void> temelVideoyuAc();
    // A tapped step: with alternatives the user picks one first; then the method, video or tutorial.
    QCoro::Task<void> adimSecildi(std::shared_ptr<KullanimData> adim);
    // Opens the tutorial of the system database with that id and waits until it closes; false,
    // silently, when it is not stored.
    static QCoro::Task<bool> ogreticiAc(int64_t ogreticiId);

protected:
    void onReady() override;

private:
    int _yukleme = 0;
};
