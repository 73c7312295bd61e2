#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

// Registers this installation with the maker's service and keeps its device number, which ends
// every new record id. Checks are serialised: a check asked for while one runs waits for it and
// shares its result.
class CihazServis {
public:
    static CihazServis& inst();

    // Fills CihazData (the stored number among it) and starts a check without waiting for it.
    // A check that fails is tried again after a pause, longer each time, until it succeeds:
    // without a number no record can get an id. While there is none the user is told why, once
    // for each cause while the program runs; the retries stay quiet.
    QCoro::Task<void> init(int uygulamaId);
    // The device number as shown; follows every registration.
    Gozlenebilir<int64_t>& numara() { return _numara; }
    // The first pause before a failed check is tried again (doubled up to 16 times that).
    static void setYenidenDenemeAraligi(std::chrono::milliseconds aralik);
    // Ends the registration's retries and leaves a check in flight unanswered: the window closes.
    void durdur();
    // True when the device is known to the service or was registered now.
    QCoro::Task<bool> kontrolEt();
    QCoro::Task<bool> dildosyasiGonder(QString dosyaAdi, QByteArray bayt);

    std::optional<QString> getLocaldeKayitliCihazUid();
    int64_t _getLocaldeKayitliCihazId();
    void _kaydetLocal();
    QCoro::Task<bool> _cihaziEkle();

    // The memory of this machine in megabytes, for the system summary.
    static int64_t bellekMb();

private:
    CihazServis();
    QCoro::Task<bool> _kontrolEt();
    QCoro::Task<void> kontrolVeYinele(int nesil);
    Gozlenebilir<int64_t> _numara{0};
    int _nesil = 0;
    std::chrono::milliseconds _bekleme{30000};
    struct Durum;
    std::shared_ptr<Durum> _durum;
};
