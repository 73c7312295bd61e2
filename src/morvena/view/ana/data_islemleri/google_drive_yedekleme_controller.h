#pragma once

#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_ayar.h"

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <qcoro/qcorotask.h>

#include <functional>

class GoogleDriveMorvena;

// The drive backup screen: sign-in, backing up now, restoring from the drive, sign-out and the
// three settings of the scheduled backup.
class GoogleDriveYedeklemeController : public ControllerBase {
    Q_OBJECT
public:
    explicit GoogleDriveYedeklemeController(QObject* ebeveyn = nullptr);
    ~GoogleDriveYedeklemeController() override;

    Gozlenebilir<GoogleDriveYedeklemeAyar> ayar;
    Gozlenebilir<bool> isBusy{false};
    GoogleDriveMorvena& drive() { return *_drive; }

    QCoro::Task<void> yuklendi();
    // The interactive sign-in, then the backup info refreshed (not awaited). Where no sign-in can
    // start, the warning `googleGirisiAyarlanmamis` instead.
    QCoro::Task<void> girisYap();
    static bool isGirisHazir();
    QCoro::Task<void> yedekle();
    QCoro::Task<void> yedegiGeriYukle();
    QCoro::Task<void> cikisYap();
    // Changes the record and stores it (not waited for).
    void ayarDegistir(const std::function<void(GoogleDriveYedeklemeAyar&)>& degisiklik);

protected:
    void onReady() override;

private:
    GoogleDriveMorvena* _drive;
};
