/*
 * Turns the opener's flat student list into sorted class groups, records the ticks and hands the
 * ticked students back. Once the argument is read, the groups are built and degisti announces
 * them. Ticks are written into the student objects themselves, so they remain even when the screen
 * closes without confirming.
 */
#include "eokul/view/otomatik/ogrenci_secim_controller.h"

#include "arayuz/motor/navigasyon.h"

#include <algorithm>

namespace eokul {

OgrenciSecimController::OgrenciSecimController(QObject* ebeveyn) : ControllerBase(ebeveyn)
{
    kapatici = [](std::any sonuc) {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop(std::move(sonuc));
    };
}

void OgrenciSecimController::onReady()
{
    const auto* arg = argumentAs<OgrenciSecimControllerArgument>();
    // A missing argument closes the screen at once with an empty std::any.
    if (!arg) {
        if (kapatici)
            kapatici(std::any());
        return;
    }
    ogrenciler = arg->ogrenciler;
    setSiniflar();
}

SinifData& OgrenciSecimController::getSinifData(const QString& ad)
{
    for (const SinifPtr& s : siniflar)
        if (s->ad == ad)
            return *s;
    // Groups are held by shared pointer, so a returned reference survives growth of the vector,
    // until setSiniflar clears it.
    siniflar.push_back(std::make_shared<SinifData>(SinifData{false, ad, {}}));
    return *siniflar.back();
}

void OgrenciSecimController::setSiniflar()
{
    siniflar.clear();
    for (const OgrenciPtr& o : ogrenciler)
        if (o)
            getSinifData(o->sinifSube()).ogrenciler.push_back(o);
    // QString's order is that of the UTF-16 code units.
    std::stable_sort(siniflar.begin(), siniflar.end(), [](const SinifPtr& a, const SinifPtr& b) { return a->ad < b->ad; });
    for (const SinifPtr& s : siniflar)
        std::stable_sort(s->ogrenciler.begin(), s->ogrenciler.end(), [](const OgrenciPtr& a, const OgrenciPtr& b) {
            // Students without a number come first; equal numbers keep their incoming order.
            return a->numara.value_or(0) < b->numara.value_or(0);
        });
    emit degisti(true);
}

void OgrenciSecimController::sinifSec(SinifData& sinif, std::optional<bool> deger)
{
    sinif.isTumuSecili = deger.value_or(false);
    for (const OgrenciPtr& o : sinif.ogrenciler)
        o->isSecildi = sinif.isTumuSecili;
}

void OgrenciSecimController::ogrenciSec(OgrenciData& ogrenci, std::optional<bool> deger)
{
    ogrenci.isSecildi = deger.value_or(false);
}

std::vector<OgrenciPtr> OgrenciSecimController::seciliOgrenciler() const
{
    std::vector<OgrenciPtr> secilenler;
    // The result follows group order, not the opener's order.
    for (const SinifPtr& s : siniflar)
        for (const OgrenciPtr& o : s->ogrenciler)
            if (o->isSecildi)
                secilenler.push_back(o);
    return secilenler;
}

void OgrenciSecimController::onTamam()
{
    if (kapatici)
        kapatici(std::any(seciliOgrenciler()));
}

} // namespace eokul
