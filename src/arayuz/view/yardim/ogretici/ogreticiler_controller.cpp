/*
 * Feeds the tutorial list screen from the local database and opens the screens reached from it.
 * onReady() does the first listing, starts listening to the search text and raises a flag in the
 * floating button service, which onClose() lowers again. A full fetch ends in the same listele()
 * as a typed search.
 */
#include "arayuz/view/yardim/ogretici/ogreticiler_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/ogretici/ogretici_rotalari.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <QPointer>

void OgreticilerController::onReady()
{
    yuklendi();
    auto& s = YuzenDugmeServis::inst();
    // The flag is set first, so durumDegisti() already runs with the new value; its result is not
    // waited for.
    s.ogreticiListe = true;
    auto t = s.durumDegisti();
    Q_UNUSED(t);
}

void OgreticilerController::onClose()
{
    auto& s = YuzenDugmeServis::inst();
    s.ogreticiListe = false;
    auto t = s.durumDegisti();
    Q_UNUSED(t);
}

void OgreticilerController::yuklendi()
{
    listele();
    aramayiDinle();
}

OgreticiListesi OgreticilerController::oku(const QString& s)
{
    auto& vs = VeritabaniSistem::inst();
    return OgreticiListeleme::listele(vs.ogretici().listele(false), vs.ogreticiGrup().listele(false), s,
                                      CihazData::inst().surum, OgreticiListeleme::GrupSirasi::siraNo);
}

QCoro::Task<void> OgreticilerController::tumOgreticileriGetir()
{
    // The controller can be destroyed while the coroutine waits. The pointer then turns null, and
    // the check after the waits ends the coroutine before it touches a member.
    QPointer<OgreticilerController> ben(this);
    auto baglanti = ServisYerel::aktif().internetVar(false);
    const bool cevrimici = co_await baglanti;
    bool getirildi = false;
    if (!cevrimici) {
        ServisBildirim::uyari(DilGenel::inst().internetBaglantisiYok());
    } else {
        // A refusal shows the service's own error.
        auto t = OgreticiKontrolServis::inst().kontrolEt(true);
        getirildi = co_await t;
    }
    if (!ben)
        co_return;
    // Runs after an offline warning or a refusal too; only the success message depends on
    // getirildi.
    listele();
    if (getirildi)
        ServisBildirim::olumlu(DilGenel::inst().islemTamamlandi());
}

QCoro::Task<void> OgreticilerController::grupEkrani(OgreticiGrupEntity grup)
{
    auto t = Navigasyon::instance().pushBekle(YardimRota::grupOgreticileri, GrupOgreticileriControllerArgument{grup});
    co_await t;
}

QCoro::Task<void> OgreticilerController::ogreticiEkrani(OgreticiPtr ogretici)
{
    // The step viewer shares the tutorial object with the list and is given step 0.
    auto t = Navigasyon::instance().pushBekle(YardimRota::ogreticiDetay, OgreticiDetayControllerArgument{ogretici, 0});
    co_await t;
}

QCoro::Task<void> OgreticilerController::mesajEkrani()
{
    auto t = Navigasyon::instance().pushBekle(YardimRota::mesaj);
    co_await t;
}
