/*
 * Each coroutine finishes without suspending, so a caller's co_await continues at once; the
 * settings and image paths passed in are ignored.
 */
#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"

QCoro::Task<void> IsolateOkuyucu::hazirla()
{
    co_return;
}

QCoro::Task<void> IsolateOkuyucu::ayarlariGuncelle(OkuyucuAyarlari)
{
    co_return;
}

QCoro::Task<std::optional<OptikOkumaSonuc>> IsolateOkuyucu::okuCameraImage()
{
    co_return std::nullopt;
}

QCoro::Task<std::vector<OptikOkumaSonuc>> IsolateOkuyucu::okuResimlerden(QStringList)
{
    co_return std::vector<OptikOkumaSonuc>{};
}
