/*
 * Runs the screen of a single tutorial group. The group comes in as the navigation argument and is
 * copied, after which the list and the search work from that copy. While the screen is open, a
 * flag in YuzenDugmeServis says so; opening and closing each change it and then call durumDegisti.
 */
#include "arayuz/view/yardim/ogretici/grup_ogreticileri_controller.h"

#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/ogretici/ogretici_rotalari.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

void GrupOgreticileriController::onReady()
{
    yuklendi();
    auto& s = YuzenDugmeServis::inst();
    s.ogreticiGrup = true;
    auto t = s.durumDegisti();
    Q_UNUSED(t);
}

void GrupOgreticileriController::onClose()
{
    auto& s = YuzenDugmeServis::inst();
    s.ogreticiGrup = false;
    auto t = s.durumDegisti();
    Q_UNUSED(t);
}

void GrupOgreticileriController::yuklendi()
{
    const auto* arg = argumentAs<GrupOgreticileriControllerArgument>();
    if (!arg) {
        Navigasyon::instance().pop();
        ServisBildirim::hata(QStringLiteral("GrupOgreticileriControllerArgument null"));
        return;
    }
    // The group must be set before listele, since oku selects the tutorials by its key.
    _grup = arg->grup;
    grupAd.set(_grup.c);
    listele();
    aramayiDinle();
}

OgreticiListesi GrupOgreticileriController::oku(const QString& s)
{
    // No groups are passed in and any in the result are cleared, as this screen shows tutorials
    // only, in their order within the group.
    OgreticiListesi l = OgreticiListeleme::listele(VeritabaniSistem::inst().ogretici().listeleFromGrup(_grup.a), {}, s,
                                                   CihazData::inst().surum, OgreticiListeleme::GrupSirasi::siraNo);
    l.gruplar.clear();
    return l;
}

QCoro::Task<void> GrupOgreticileriController::ogreticiEkrani(OgreticiPtr ogretici)
{
    auto t = Navigasyon::instance().pushBekle(YardimRota::ogreticiDetay, OgreticiDetayControllerArgument{ogretici, 0});
    co_await t;
}
