/*
 * Runs the user's side of the drive backup: sign-in, backup, restore, sign-out and settings
 * changes. Each action is a coroutine that may outlive the screen, so a `QPointer` to the
 * controller is checked after a wait before members are used again. Backup and restore both start
 * by preparing the temporary folder, pass an archive path between `YedeklemeHelper` and the drive
 * object, and end in a success or failure notice.
 */
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_controller.h"

#include "morvena/view/ana/data_islemleri/google_drive_morvena.h"
#include "morvena/view/ana/data_islemleri/mesgul_bayragi.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/view/yardim/yedekleme/google_oturum.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"

#include <QPointer>

namespace {

// Turns an exception from the temporary folder into `false`. The callers then leave their archive
// path unset and end in the ordinary failure warning, instead of letting the exception escape the
// coroutine.
bool geciciyiBosalt()
{
    try {
        FileHelper::getGeciciKlasor(true);
        return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("GoogleDriveYedeklemeController->geciciyiBosalt"));
        return false;
    }
}

}  // namespace

GoogleDriveYedeklemeController::GoogleDriveYedeklemeController(QObject* ebeveyn)
    : ControllerBase(ebeveyn), _drive(new GoogleDriveMorvena(this))
{
}

GoogleDriveYedeklemeController::~GoogleDriveYedeklemeController() = default;

void GoogleDriveYedeklemeController::onReady() { QCoro::connect(yuklendi(), this, [] {}); }

// Publishes the stored settings before the first wait, so they do not depend on the network. The
// sign-in is tried with `false`, unlike the interactive `true` of `girisYap`.
QCoro::Task<void> GoogleDriveYedeklemeController::yuklendi()
{
    QPointer<GoogleDriveYedeklemeController> self(this);
    ayar.set(GoogleDriveMorvena::getAyar());
    auto init = _drive->init(false);
    co_await init;
    if (!self)
        co_return;
    auto kontrol = _drive->yedekKontrol();
    co_await kontrol;
}

bool GoogleDriveYedeklemeController::isGirisHazir() { return GoogleOturum::aktif().isHazir(); }

QCoro::Task<void> GoogleDriveYedeklemeController::girisYap()
{
    if (!isGirisHazir()) {
        Bildirim::uyari(Dil::inst().googleGirisiAyarlanmamis());
        co_return;
    }
    QPointer<GoogleDriveYedeklemeController> self(this);
    auto init = _drive->init(true);
    co_await init;
    if (!self)
        co_return;
    // Started without waiting, so the sign-in task completes while the backup information is still
    // being fetched.
    QCoro::connect(_drive->yedekKontrol(), this, [](bool) {});
}

QCoro::Task<void> GoogleDriveYedeklemeController::yedekle()
{
    QPointer<GoogleDriveYedeklemeController> self(this);
    // Lives in the coroutine frame, so it spans every wait below and ends on whichever return is
    // taken.
    MesgulBayragi mesgul(this, isBusy);
    const DilGenel& dil = DilGenel::inst();
    std::optional<QString> arsiv;
    if (geciciyiBosalt()) {
        // A backup made now always carries the paper images; the switch rules the scheduled run only.
        auto olustur = YedeklemeHelper::yedekOlustur(true);
        arsiv = co_await olustur;
    }
    // The controller may have been destroyed during the wait; `_drive` is its child and would be
    // gone too.
    if (!self)
        co_return;
    if (!arsiv) {
        Bildirim::uyari(dil.islemGerceklestirilemedi());
        co_return;
    }
    // Must stay in scope until the upload has finished, because the upload reads the file at this
    // path.
    GeciciArsivSilici silici{*arsiv};
    auto yukle = _drive->yedekle(*arsiv);
    const bool tamam = co_await yukle;
    if (tamam)
        Bildirim::olumlu(dil.islemTamamlandi());
    else
        Bildirim::uyari(dil.islemGerceklestirilemedi());
}

QCoro::Task<void> GoogleDriveYedeklemeController::yedegiGeriYukle()
{
    QPointer<GoogleDriveYedeklemeController> self(this);
    const DilGenel& dil = DilGenel::inst();
    auto onay = YedeklemeHelper::yedekGeriYukleOnay();
    // The wait is evaluated first and `self` after it, so the pointer is tested as it stands once
    // the confirmations have closed.
    if (!co_await onay || !self)
        co_return;
    // Created after the confirmations, so this guard does not cover the time the user spends
    // answering them.
    MesgulBayragi mesgul(this, isBusy);
    std::optional<QString> dosya;
    if (geciciyiBosalt()) {
        auto indir = _drive->yedekIndir();
        dosya = co_await indir;
    }
    if (!self)
        co_return;
    if (!dosya) {
        Bildirim::uyari(dil.islemGerceklestirilemedi());
        co_return;
    }
    // Holds the downloaded file's path until the restore below has returned.
    GeciciArsivSilici silici{*dosya};
    auto geriYukle = YedeklemeHelper::yedekGeriYukle(*dosya);
    const bool tamam = co_await geriYukle;
    if (tamam)
        Bildirim::olumlu(dil.islemTamamlandi());
    else
        Bildirim::uyari(dil.islemGerceklestirilemedi());
}

QCoro::Task<void> GoogleDriveYedeklemeController::cikisYap()
{
    QPointer<GoogleDriveYedeklemeController> self(this);
    const DilGenel& dil = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = dil.uyari();
    s.mesaj = dil.cikisYapmakIstediginizdenEminMisiniz();
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.cikisYap();
    // Starts as a refusal: if the dialog throws, the error is logged and no sign-out takes place.
    bool onay = false;
    try {
        auto d = Dialoglar::goster(std::move(s));
        onay = co_await d;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("GoogleDriveYedeklemeController->cikisYap"));
    }
    if (!onay || !self)
        co_return;
    auto cikis = _drive->cikisYap();
    co_await cikis;
}

// Edits a copy, then publishes and stores the whole record, so a callback that changes one field
// carries the others along unchanged. The result of the store is not used; a failure shows only in
// the log.
void GoogleDriveYedeklemeController::ayarDegistir(const std::function<void(GoogleDriveYedeklemeAyar&)>& degisiklik)
{
    GoogleDriveYedeklemeAyar yeni = ayar();
    degisiklik(yeni);
    ayar.set(yeni);
    GoogleDriveMorvena::setAyar(yeni);
}
