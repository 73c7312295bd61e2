/*
 * Runs the two backup actions as coroutines that hold the busy flag while they work and show a
 * success or warning notice from the helper's answer. The flag guard lives in the coroutine's
 * frame, so it spans each co_await.
 */
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_controller.h"

#include "morvena/view/ana/data_islemleri/mesgul_bayragi.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"

#include <QPointer>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {

void sonucuBildir(bool tamam)
{
    if (tamam)
        Bildirim::olumlu(DilGenel::inst().islemTamamlandi());
    else
        Bildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
}

}  // namespace

QCoro::Task<void> ManuelYedeklemeController::yedekle()
{
    MesgulBayragi mesgul(this, isBusy);
    QPointer<ManuelYedeklemeController> self(this);
    // Lets the overlay show before the work starts.
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await bekle;
    // The controller may be destroyed during the wait, and isResimlerDahil() below would then read
    // a dead object.
    if (!self)
        co_return;
    auto olustur = YedeklemeHelper::yedekOlusturDialog(isResimlerDahil());
    sonucuBildir(co_await olustur);
}

QCoro::Task<void> ManuelYedeklemeController::yedegiGeriYukle()
{
    MesgulBayragi mesgul(this, isBusy);
    auto geriYukle = YedeklemeHelper::yedekGeriYukleDialog();
    sonucuBildir(co_await geriYukle);
}
