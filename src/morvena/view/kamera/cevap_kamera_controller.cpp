/*
 * Runs one camera connection from its start to the photograph. kamerayiBaslat drops the old
 * connection, picks a camera, connects at maximum resolution and raises kameraHazir only once the
 * start has finished; onFotografCek then waits for a photograph and leaves the screen with its
 * path. Both can resume after the controller is gone, so they hold a copy of the shared _yasiyor
 * flag and test it after waiting. The camera list and the hooks in baglantilar are static, so all
 * controllers share them.
 */
#include "morvena/view/kamera/cevap_kamera_controller.h"

#include "morvena/view/kamera/kamera_baglanti_helper.h"

#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/motor/navigasyon.h"

namespace kamera {

namespace {

std::vector<KameraTanim>& cevapKameraListesi()
{
    static std::vector<KameraTanim> liste;
    return liste;
}

void cevapKameraGeriDon(std::any sonuc = {})
{
    auto& b = CevapKameraController::baglantilar();
    // An installed ekraniKapat takes over closing completely: no overlay is closed and nothing is
    // popped here.
    if (b.ekraniKapat) {
        b.ekraniKapat(std::move(sonuc));
        return;
    }
    Navigasyon::instance().overlaylariKapat();
    Navigasyon::instance().pop(std::move(sonuc));
}

}

CevapKameraController::Baglantilar& CevapKameraController::baglantilar()
{
    static Baglantilar b;
    return b;
}

void CevapKameraController::kameraListesiniSifirla() { cevapKameraListesi().clear(); }

CevapKameraController::~CevapKameraController()
{
    *_yasiyor = false;
    kameraBaglantisiniBirak();
}

void CevapKameraController::onClose() { kameraBaglantisiniBirak(); }

void CevapKameraController::kameraBaglantisiniBirak()
{
    KameraBaglantiHelper::birak(_baglanti);
}

QCoro::Task<void> CevapKameraController::kamerayiBaslat()
{
    auto yasiyor = _yasiyor;
    kameraHazir.set(false);
    kameraBaglantisiniBirak();
    auto platform = baglantilar().platform ? baglantilar().platform() : nullptr;
    const std::optional<KameraTanim> secilen = co_await KameraBaglantiHelper::sec(platform, cevapKameraListesi());
    if (!*yasiyor || !secilen)
        co_return;
    try {
        _baglanti = platform->baglan(*secilen, KameraCozunurluk::maksimum);
        if (!_baglanti)
            co_return;
        KameraBaglantisi* b = _baglanti.get();
        co_await b->baslat();
        // During the wait the controller may have died or closed, or this connection may have been
        // released or replaced. Comparing the pointers keeps a late start from marking a different
        // connection as ready.
        if (!*yasiyor || asama() == Asama::kapandi || _baglanti.get() != b)
            co_return;
        b->yonuKilitle();
        kameraHazir.set(true);
    } catch (const KameraHatasi& e) {
        kameraHazir.set(false);
        KameraBaglantiHelper::hataGoster(baglantilar().hataGoster, KameraBaglantiHelper::kameraHatasi(e));
    }
}

QCoro::Task<void> CevapKameraController::uygulamaDurumuDegisti(bool isAktif)
{
    co_await KameraBaglantiHelper::uygulamaDurumu(*this, kameraHazir, _uykudaBirakildi, isAktif);
}

QCoro::Task<void> CevapKameraController::onFotografCek()
{
    if (!baglantilar().isIos) {
        if (baglantilar().deklansorSesi)
            baglantilar().deklansorSesi();
        else
            SesHelper::cal(SesHelper::kameraSesi);
    }
    if (!_baglanti)
        co_return;
    auto yasiyor = _yasiyor;
    const std::optional<QString> dosya = co_await _baglanti->fotografCek();
    if (*yasiyor && dosya)
        cevapKameraGeriDon(*dosya);
}

void CevapKameraController::onKapat() { cevapKameraGeriDon(); }

}
