/*
 * Paints the image of one paper with a painter built over this working set, which lives in the
 * coroutine until the image arrives.
 */
#include "morvena/view/kagit/kagit_servis.h"

#include "morvena/view/kagit/kagit_form_boyama_servis.h"

QCoro::Task<std::optional<QByteArray>> KagitServis::getKagitResim(bool isFotograf, KagitEntity kagit, QSize kutu) const
{
    KagitFormBoyamaServis boyama(*this);
    auto t = boyama.getImage(isFotograf, std::move(kagit), false, kutu);
    co_return co_await t;
}
