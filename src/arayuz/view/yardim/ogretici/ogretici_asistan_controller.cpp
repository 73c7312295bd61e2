/*
 * Feeds the assistant panel's search and opens screens from it. Tutorials, groups and messages go
 * through kapatipAc, which closes the panel first, while ekranAc leaves the panel in place and
 * only suspends it. The navigation methods are static, so they need no controller that might
 * vanish with the panel.
 */
#include "arayuz/view/yardim/ogretici/ogretici_asistan_controller.h"

#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/ogretici/ogretici_rotalari.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

void OgreticiAsistanController::yuklendi()
{
    listele();
    aramayiDinle();
}

OgreticiListesi OgreticiAsistanController::oku(const QString& s)
{
    auto& vs = VeritabaniSistem::inst();
    // Groups are searched along with the tutorials here and sorted by name.
    return OgreticiListeleme::listele(vs.ogretici().listele(false), vs.ogreticiGrup().listele(false), s,
                                      CihazData::inst().surum, OgreticiListeleme::GrupSirasi::ad);
}

// Both parameters are taken by value and so live in the coroutine's own frame, where they outlast
// the panel that started it.
QCoro::Task<void> OgreticiAsistanController::kapatipAc(QString rota, std::any argument)
{
    // Nothing of the panel is touched after it closes: its controller goes with it.
    auto k = onKapat();
    Q_UNUSED(k);
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await bekle;
    auto t = Navigasyon::instance().pushBekle(rota, std::move(argument));
    co_await t;
}

QCoro::Task<void> OgreticiAsistanController::ogreticiEkrani(OgreticiPtr ogretici)
{
    auto t = kapatipAc(YardimRota::ogreticiDetay, OgreticiDetayControllerArgument{ogretici, 0});
    co_await t;
}

QCoro::Task<void> OgreticiAsistanController::ogreticiGrupEkrani(OgreticiGrupEntity grup)
{
    auto t = kapatipAc(YardimRota::grupOgreticileri, GrupOgreticileriControllerArgument{grup});
    co_await t;
}

QCoro::Task<void> OgreticiAsistanController::mesajEkrani()
{
    auto t = kapatipAc(YardimRota::mesaj, {});
    co_await t;
}

QCoro::Task<void> OgreticiAsistanController::ekranAc(QString rota)
{
    auto& s = YuzenDugmeServis::inst();
    // Suspended before the push and released only once the awaited push has finished, so the panel
    // stays back while the screen is open.
    s.asistanPaneliniBeklet(true);
    auto t = Navigasyon::instance().pushBekle(rota);
    co_await t;
    YuzenDugmeServis::inst().asistanPaneliniBeklet(false);
}

QCoro::Task<void> OgreticiAsistanController::asistanAyar()
{
    auto t = AsistanAyarWidget::ayarDialog();
    co_await t;
}

QCoro::Task<void> OgreticiAsistanController::onKapat()
{
    auto t = YuzenDugmeServis::inst().ogreticiAsistanKapat();
    co_await t;
}
