#include "morvena/view/kamera/cevap_kamera_controller.h"

#include "arayuz/io/helper/bildirim.h"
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
    if (!_baglanti)
        return;
    std::shared_ptr<KameraBaglantisi> b(std::move(_baglanti));
    [](std::shared_ptr<KameraBaglantisi> c) -> QCoro::Task<void> { co_await c->kapat(); }(b);
}

QCoro::Task<void> CevapKameraController::kamerayiBaslat()
{
    auto yasiyor = _yasiyor;
    kameraHazir.set(false);
    kameraBaglantisiniBirak();
    auto platform = baglantilar().platform ? baglantilar().platform() : nullptr;
    auto& liste = cevapKameraListesi();
    if (liste.empty() && platform) {
        liste = co_await platform->kameralar();
        if (!*yasiyor)
            co_return;
    }
    if (liste.empty() || !platform)
        co_return;
    KameraTanim secilen = liste.front();
    for (const auto& k : liste) {
        if (k.yon == KameraYon::arka) {
            secilen = k;
            break;
        }
    }
    try {
        _baglanti = platform->baglan(secilen, KameraCozunurluk::maksimum);
        if (!_baglanti)
            co_return;
        KameraBaglantisi* b = _baglanti.get();
        co_await b->baslat();
        if (!*yasiyor || asama() == Asama::kapandi || _baglanti.get() != b)
            co_return;
        b->yonuKilitle();
        kameraHazir.set(true);
    } catch (const KameraHatasi& e) {
        kameraHazir.set(false);
        const QString metin = QStringLiteral("Camera error ") + QString::fromUtf8(e.what());
        if (baglantilar().hataGoster)
            baglantilar().hataGoster(metin);
        else
            Bildirim::hata(metin);
    }
}

QCoro::Task<void> CevapKameraController::uygulamaDurumuDegisti(bool isAktif)
{
    // Resuming after a pause that released the camera starts it again.
    if (isAktif && _uykudaBirakildi) {
        _uykudaBirakildi = false;
        co_await kamerayiBaslat();
        co_return;
    }
    if (!_baglanti || !_baglanti->isBaslatildi()) {
        kameraHazir.set(false);
        co_return;
    }
    if (!isAktif) {
        kameraHazir.set(false);
        _uykudaBirakildi = true;
        kameraBaglantisiniBirak();
        co_return;
    }
    co_await kamerayiBaslat();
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
