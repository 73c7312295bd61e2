/*
 * Makes the scheduled drive backup without user interaction. A timer calls `yedekle` repeatedly,
 * and each call decides afresh whether work is due: sign-in, settings and connection are checked
 * before an archive is made. A file-wide flag keeps runs from overlapping, and the time of the
 * last backup is stored only after a successful upload.
 */
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_servis.h"

#include "morvena/view/ana/data_islemleri/google_drive_morvena.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/yerel_bildirim_helper.h"
#include "arayuz/view/yardim/yedekleme/google_oturum.h"

#include <QTimer>

namespace {
// Shared by the timer and direct callers of `yedekle`; set before the first wait, so a second call
// during a run returns at once.
bool calisiyor = false;
}

bool GoogleDriveYedeklemeServis::isCalisiyor() { return calisiyor; }

void GoogleDriveYedeklemeServis::zamanla(QObject* sahip, std::chrono::milliseconds ilk, std::chrono::milliseconds aralik)
{
    // Child of `sahip`, so the schedule ends when the owner is destroyed.
    auto* sayac = new QTimer(sahip);
    sayac->setSingleShot(true);
    QObject::connect(sayac, &QTimer::timeout, sayac, [sayac, aralik] {
        // The first timeout turns the single shot into a repeating timer. With the default 2
        // minutes and 1 hour, attempts come at about 2, 62 and 122 minutes after the start.
        if (sayac->isSingleShot()) {
            sayac->setSingleShot(false);
            sayac->start(aralik);
        }
        if (!calisiyor)
            yedekle();
    });
    sayac->start(ilk);
}

QCoro::Task<void> GoogleDriveYedeklemeServis::yedekle()
{
    // Without a sign-in to start there is no drive to back up to: the schedule stays off.
    if (calisiyor || !GoogleOturum::aktif().isHazir())
        co_return;
    calisiyor = true;
    // Clears the flag on every way out, including the early returns and exceptions. One missed
    // reset would block all later runs until the program restarts.
    struct Bitir {
        ~Bitir() { calisiyor = false; }
    } bitir;
    try {
        GoogleDriveMorvena drive;
        auto init = drive.init(false);
        if (!co_await init)
            co_return;
        // With the drive file known the upload replaces it instead of adding a second one.
        auto kontrol = drive.yedekKontrol();
        co_await kontrol;
        GoogleDriveYedeklemeAyar ayar = GoogleDriveMorvena::getAyar();
        auto internet = InternetHelper::internetVar(false);
        const bool internetVar = co_await internet;
        // Stays false without a connection; the due check refuses that case before it looks at
        // Wi-Fi.
        bool wifi = false;
        if (internetVar) {
            auto w = InternetHelper::isWifiInternetVar();
            wifi = co_await w;
        }
        // Comes before the archive is made, so the many attempts that are not due cost no export.
        if (!ayar.isYedeklemeYapilmali(internetVar, wifi, ZamanHelper::getTimeStamp()))
            co_return;
        FileHelper::getGeciciKlasor(true);
        auto olustur = YedeklemeHelper::yedekOlustur(ayar.b);
        const std::optional<QString> arsiv = co_await olustur;
        if (!arsiv)
            co_return;
        GeciciArsivSilici silici{*arsiv};
        auto yukle = drive.yedekle(*arsiv);
        if (!co_await yukle)
            co_return;
        // Reached only after a successful upload. A failed run leaves `d` as it was, so the backup
        // is still due and the next timeout tries again.
        ayar.d = ZamanHelper::getTimeStamp();
        GoogleDriveMorvena::setAyar(ayar);
        if (ayar.e) {
            const DilGenel& dil = DilGenel::inst();
            auto bildir = YerelBildirimHelper::goster(dil.googleDriveYedekleme(), QStringLiteral("drive_yedekleme"),
                                                      dil.verilerGoogleDriveYedeklendi());
            co_await bildir;
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("ArkaplanIslemHelper->islemleriYurut"));
    }
}
