/*
 * Picks a camera from a list the caller keeps, lets go of a connection while it is still closing,
 * and sends error texts to a hook or a notification.
 */
#include "morvena/view/kamera/kamera_baglanti_helper.h"

#include "arayuz/io/helper/bildirim.h"

namespace kamera {

void KameraBaglantiHelper::birak(std::unique_ptr<KameraBaglantisi>& baglanti)
{
    if (!baglanti)
        return;
    std::shared_ptr<KameraBaglantisi> b(std::move(baglanti));
    // Passed as a parameter because parameters live in the coroutine frame until kapat ends, while
    // captures would die with the temporary lambda.
    [](std::shared_ptr<KameraBaglantisi> c) -> QCoro::Task<void> { co_await c->kapat(); }(b);
}

QCoro::Task<std::optional<KameraTanim>> KameraBaglantiHelper::sec(std::shared_ptr<KameraPlatform> platform,
                                                                   std::vector<KameraTanim>& liste)
{
    if (liste.empty() && platform)
        liste = co_await platform->kameralar();
    if (liste.empty() || !platform)
        co_return std::nullopt;
    for (const auto& k : liste)
        if (k.yon == KameraYon::arka)
            co_return k;
    co_return liste.front();
}

void KameraBaglantiHelper::hataGoster(const std::function<void(QString)>& kanca, const QString& metin)
{
    if (kanca)
        kanca(metin);
    else
        Bildirim::hata(metin);
}

}
