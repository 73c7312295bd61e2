/*
 * Drives the panel that follows a read paper, and the list of papers. A true okundu opens the
 * panel, which requests the photo and starts the timer; tik counts up to the set duration and
 * calls kapat, which resumes reading through onOkumayaDevamEt. Deleting and editing close the
 * panel before they act. The list works directly on the paper service's vector, so sorting changes
 * the order for everyone who uses it.
 */
#include "morvena/view/kamera/kagit_panel_controller.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "arayuz/io/helper/matematik_helper.h"

#include <algorithm>

namespace kamera {

KagitPanelController::ResimIstegi& KagitPanelController::resimIstegi()
{
    // The read photo painted by the paper service; tests put a fake in its place.
    static ResimIstegi istek = [](std::shared_ptr<KagitServis> servis,
                                  KagitEntity kagit) -> QCoro::Task<std::optional<QByteArray>> {
        if (!servis)
            co_return std::nullopt;
        co_return co_await servis->getKagitResim(true, std::move(kagit));
    };
    return istek;
}

KagitPanelController::KagitPanelController(KameraController* kamera, QObject* ebeveyn)
    : QObject(ebeveyn), _kamera(kamera)
{
    _sayac.setInterval(tikMs);
    connect(&_sayac, &QTimer::timeout, this, &KagitPanelController::tik);
    if (_kamera)
        connect(_kamera, &KameraController::okundu, this, [this](bool v) {
            if (v)
                ac();
            else
                kapat();
        });
}

KagitPanelController::~KagitPanelController()
{
    *_yasiyor = false;
    // Gone while open: reading must not stay paused.
    if (_gorunur)
        kapat();
}

void KagitPanelController::ac()
{
    if (!_kamera)
        return;
    _gorunur = true;
    emit gorunurDegisti(true);
    const kagit::Ayar ayar;
    if (ayar.isOkunanKagitResminiGoster())
        kagitResminiGoster(_kamera->sonOkunanKagit());
    _gecenMs = 0;
    // A setting of 4 seconds gives 4000 ms. A negative one counts as 0, and the panel then closes
    // on the first tick.
    _sureMs = static_cast<int>(std::max<int64_t>(0, ayar.kagitEkrandaKalmaSaniye()) * 1000);
    _sayac.start();
}

QCoro::Task<void> KagitPanelController::kagitResminiGoster(KagitPtr kagit)
{
    if (!kagit || !resimIstegi())
        co_return;
    auto yasiyor = _yasiyor;
    const std::optional<QByteArray> png = co_await resimIstegi()(_kamera->kagitServis(), *kagit);
    // The flag is a shared copy that outlives the controller, so it can be tested even if the
    // controller was destroyed during the wait.
    if (*yasiyor)
        emit resimHazir(png);
}

void KagitPanelController::tik()
{
    if (!_gorunur)
        return;
    _gecenMs += tikMs;
    // Reports the share of time left: 1000 of 4000 ms gives 0.75. A duration of 0 reports 0
    // instead of dividing by it.
    emit ilerleme(_sureMs > 0 ? 1.0 - static_cast<double>(_gecenMs) / _sureMs : 0.0);
    if (_gecenMs >= _sureMs)
        kapat();
}

// Also does its work when the panel is already hidden, as after a false okundu: the temporary
// photo path is cleared and reading resumes. Only the signal depends on a real change.
void KagitPanelController::kapat()
{
    if (_kamera && _kamera->sonOkunanKagit())
        _kamera->sonOkunanKagit()->geciciResimYol.reset();
    _sayac.stop();
    const bool oncekiGorunur = _gorunur;
    _gorunur = false;
    // The destructor clears the flag before it calls this, so closing from there resumes reading
    // without emitting a signal.
    if (oncekiGorunur && *_yasiyor)
        emit gorunurDegisti(false);
    if (_kamera)
        _kamera->onOkumayaDevamEt();
}

void KagitPanelController::onSil()
{
    // Closing first stops the timer, so the countdown cannot run out while the paper is being
    // deleted.
    kapat();
    if (_kamera)
        _kamera->onSil();
}

void KagitPanelController::onDuzenle()
{
    kapat();
    if (_kamera)
        _kamera->onDuzenle();
}

std::vector<KagitKartDeger> KagitPanelController::kartSatirlari(const KagitEntity& kagit, const OptikFormEntity& form,
                                                               bool isDetayli)
{
    std::vector<KagitKartDeger> r;
    r.push_back({KagitKartSatir::ad, kagit.d});
    r.push_back({KagitKartSatir::ogrenciNumara, kagit.f});
    r.push_back({KagitKartSatir::sinif, kagit.e.value_or(QString())});
    // The points row is left out only when f is 2 and g is not 0, so callers must find rows by
    // their satir value, not by position.
    if (!(form.f == 2 && form.g != 0))
        r.push_back({KagitKartSatir::puan, SayiExtension::toStringDil(MatematikHelper::yuvarla(kagit.getToplamPuan(), 2))});
    if (isDetayli) {
        r.push_back({KagitKartSatir::dogru, SayiExtension::toStringDil(kagit.getToplamDogru())});
        r.push_back({KagitKartSatir::yanlis, SayiExtension::toStringDil(kagit.getToplamYanlis())});
        r.push_back({KagitKartSatir::bos, SayiExtension::toStringDil(kagit.getToplamBos())});
    }
    r.push_back({KagitKartSatir::net, SayiExtension::toStringDil(MatematikHelper::yuvarla(kagit.getToplamNet(), 2))});
    return r;
}

KagitlarModalController::KagitlarModalController(KameraController* kamera) : _kamera(kamera)
{
    if (_kamera && _kamera->kagitServis())
        sirala(_kamera->kagitServis()->kagitlar);
}

void KagitlarModalController::sirala(std::vector<KagitPtr>& kagitlar)
{
    // The stable sort keeps papers with equal numbers, including those without one, in their
    // previous order.
    std::stable_sort(kagitlar.begin(), kagitlar.end(), [](const KagitPtr& a, const KagitPtr& b) {
        return a->getNumara().value_or(0) < b->getNumara().value_or(0);
    });
}

QString KagitlarModalController::baslik(const QString& kagitlarMetni, size_t adet)
{
    return kagitlarMetni + QStringLiteral(" (") + QString::number(adet) + QLatin1Char(')');
}

QString KagitlarModalController::satirMetni(const KagitEntity& kagit) { return kagit.f + QLatin1Char(' ') + kagit.d; }

QString KagitlarModalController::puanMetni(const KagitEntity& kagit)
{
    // The fixed format keeps one decimal even for whole points: 85 becomes 85.0.
    return QString::number(MatematikHelper::yuvarla(kagit.getToplamPuan(), 1), 'f', 1);
}

const std::vector<KagitPtr>& KagitlarModalController::kagitlar() const
{
    // The function returns a reference, so the empty fallback must outlive the call.
    static const std::vector<KagitPtr> bos;
    return _kamera && _kamera->kagitServis() ? _kamera->kagitServis()->kagitlar : bos;
}

QCoro::Task<void> KagitlarModalController::sec(KagitPtr kagit)
{
    if (_kamera)
        co_await _kamera->onDuzenle(std::move(kagit));
}

}
