/*
 * Builds record ids from a clock part and the device number, keeping the last clock part in
 * process-wide state. Call setSonZaman with the stored maximum before asking for ids, so that new
 * ones follow the stored ones even if the clock is behind.
 */
#include "arayuz/io/helper/uniq_id_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/motor/dialog_sunucu.h"

#include <algorithm>

namespace {
int64_t g_sonZaman = 0;
bool g_dialogGosterildi = false;

std::function<int64_t()>& kaynakRef()
{
    static std::function<int64_t()> kaynak;
    return kaynak;
}

int64_t cihazNo()
{
    const auto& k = kaynakRef();
    return k ? k() : CihazData::inst().id;
}

QCoro::Task<void> uyariGoster()
{
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::bilgi;
    istek.baslik = DilGenel::inst().uyari();
    istek.mesaj = DilGenel::inst().internetiAcipYenidenBaslatin();
    istek.onayMetni = DilGenel::inst().tamam();
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    co_await gorev;
}
}

int64_t UniqIdHelper::getUniqueInt()
{
    const int64_t d = cihazNo();
    // A number outside 1 .. 99,999,999 would spill into the time part and collide.
    if (d <= 0 || d >= cihazCarpani) {
        if (!g_dialogGosterildi) {
            // Raised before the dialog starts, so later failures only throw.
            g_dialogGosterildi = true;
            uyariGoster();  // not waited for
        }
        throw UniqIdHatasi(DilGenel::inst().internetiAcipYenidenBaslatin().toStdString());
    }
    const int64_t c = ZamanHelper::simdi().toMSecsSinceEpoch() / 10 - baslangicSaniyeYuzde;
    // Within the same hundredth, or after the clock went back, the count goes on by one: last 500
    // and clock 498 give 501.
    const int64_t t = c > g_sonZaman ? c : g_sonZaman + 1;
    // Checked before the state changes, so a refused call uses up no time part.
    if (t > enBuyukZaman)
        throw UniqIdHatasi("UniqIdHelper->getUniqueInt: time part out of range");
    g_sonZaman = t;
    // For t = 5 and d = 42 the id is 500000042.
    return t * cihazCarpani + d;
}

int64_t UniqIdHelper::sonZaman()
{
    return g_sonZaman;
}

void UniqIdHelper::setSonZaman(int64_t zaman)
{
    g_sonZaman = std::max(g_sonZaman, zaman);
}

void UniqIdHelper::setCihazNoKaynagi(std::function<int64_t()> kaynak)
{
    kaynakRef() = std::move(kaynak);
}

void UniqIdHelper::sifirla()
{
    g_sonZaman = 0;
    g_dialogGosterildi = false;
}
