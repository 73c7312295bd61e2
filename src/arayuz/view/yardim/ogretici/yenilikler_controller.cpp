/*
 * Builds the what's-new sections from the tutorial records: one per version text, without versions
 * newer than the running application. Opening the screen reports the news as seen and then lists;
 * listelendi follows each listing, whether the read worked or not.
 */
#include "arayuz/view/yardim/ogretici/yenilikler_controller.h"

#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/surum_data.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <algorithm>
#include <exception>

void YeniliklerController::onReady()
{
    // QCoro tasks start at once and yuklendi() has no wait inside, so the listing is finished when
    // this call returns.
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> YeniliklerController::yuklendi()
{
    auto g = OgreticiKontrolServis::inst().yeniliklerGoruldu();
    Q_UNUSED(g);
    listele();
    co_return;
}

SurumOgreticiData& YeniliklerController::getSurum(std::vector<SurumOgreticiData>& surumler, const QString& surum)
{
    // Compares the exact text, so "6.1" and "6.1.0" get separate sections. The returned reference
    // holds only until the next section is appended, as the vector may then move.
    for (auto& s : surumler)
        if (s.surum == surum)
            return s;
    surumler.push_back({surum, {}});
    return surumler.back();
}

std::vector<SurumOgreticiData> YeniliklerController::grupla(std::vector<OgreticiEntity> ogreticiler,
                                                            const QString& uygulamaSurum)
{
    std::vector<SurumOgreticiData> surumler;
    for (auto& o : ogreticiler) {
        if (OgreticiListeleme::isUygulamadanYeni(uygulamaSurum, o.f))
            continue;
        // getSurum() reads o.f before the argument moves o away; C++17 fixes that order.
        getSurum(surumler, o.f).ogreticiler.push_back(std::make_shared<OgreticiEntity>(std::move(o)));
    }
    // A positive result means x is newer, which puts it first.
    std::stable_sort(surumler.begin(), surumler.end(), [](const SurumOgreticiData& x, const SurumOgreticiData& y) {
        return SurumData::karsilastir(x.surum, y.surum) > 0;
    });
    for (auto& s : surumler)
        std::stable_sort(s.ogreticiler.begin(), s.ogreticiler.end(),
                         [](const OgreticiPtr& x, const OgreticiPtr& y) { return y->d < x->d; });
    return surumler;
}

void YeniliklerController::listele()
{
    // Cleared before the read, so a failure shows no sections rather than old ones.
    surumler.clear();
    try {
        surumler = grupla(VeritabaniSistem::inst().ogretici().listele(false), CihazData::inst().surum);
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("YeniliklerController->listele"));
    }
    emit listelendi();
}

QCoro::Task<void> YeniliklerController::ogreticiEkrani(OgreticiPtr ogretici)
{
    auto t = Navigasyon::instance().pushBekle(YardimRota::ogreticiDetay, OgreticiDetayControllerArgument{ogretici, 0});
    co_await t;
}
