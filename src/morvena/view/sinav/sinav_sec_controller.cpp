/*
 * Lets other screens ask for exams as awaitable calls. Each call pushes a picker or editor, waits
 * for it to close and turns its std::any result into a typed answer, with a cancelled screen
 * giving an empty one.
 */
#include "morvena/view/sinav/sinav_sec_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/sinav/sinav_edit_controller.h"

#include <set>

// Returns a null SinavPtr when the picker closes without a choice, so callers must test it.
QCoro::Task<SinavPtr> SinavSecController::sinavSec()
{
    SinavListeControllerArgument arg;
    arg.isTekliSecim = true;
    arg.modalCokluSecimMin = 2;
    auto t = Navigasyon::instance().pushBekle(rota, arg);
    const std::any sonuc = co_await t;
    if (const auto* s = std::any_cast<SinavPtr>(&sonuc))
        co_return *s;
    co_return SinavPtr();
}

// Here nullopt means the picker was left without a result, which differs from an empty vector.
QCoro::Task<std::optional<std::vector<SinavPtr>>> SinavSecController::sinavlarSec(std::optional<int> modalCokluSecimMin,
                                                                                 std::shared_ptr<OgrenciEntity> ogrenciEntity)
{
    SinavListeControllerArgument arg;
    arg.isCokluSecim = true;
    arg.modalCokluSecimMin = modalCokluSecimMin;
    if (ogrenciEntity) {
        auto t = KagitServis::getOgrenciSinavlari(QString::number(ogrenciEntity->e), ogrenciEntity->c);
        std::vector<SinavPtr> sinavlar = co_await t;
        // The service gives one entry per paper; two papers in one exam offer it once.
        std::set<int64_t> gorulen;
        std::vector<SinavPtr> tekil;
        // The first entry of each exam wins and the order is kept: ids 4, 4, 9 become 4, 9. A
        // student without exams still sets an empty list, not an absent one.
        for (SinavPtr& s : sinavlar)
            if (s && gorulen.insert(s->a).second)
                tekil.push_back(std::move(s));
        arg.secilebilirSinavlar = std::move(tekil);
    }
    auto t = Navigasyon::instance().pushBekle(rota, arg);
    const std::any sonuc = co_await t;
    if (const auto* s = std::any_cast<std::vector<SinavPtr>>(&sonuc))
        co_return *s;
    co_return std::nullopt;
}

// Returns true once the editor closes with a result, whatever its guncellendi says. A null exam
// still shows the message, then gives false.
QCoro::Task<bool> SinavSecController::sinaviGuncelleyin(QString neden, SinavPtr sinav)
{
    DialogSecenek ds;
    ds.baslik = DilGenel::inst().uyari();
    ds.mesaj = neden + QStringLiteral("\n\n") + Dil::inst().sinavinGuncellenmesiGerekiyor();
    ds.olumsuzYazi = DilGenel::inst().iptal();
    ds.olumluYazi = DilGenel::inst().guncelle();
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !sinav)
        co_return false;
    SinavEditControllerArgument arg;
    arg.sinav = sinav;
    auto t = Navigasyon::instance().pushBekle(SinavEditController::rota, arg);
    const std::any sonuc = co_await t;
    co_return std::any_cast<SinavEditSonuc>(&sonuc) != nullptr;
}
