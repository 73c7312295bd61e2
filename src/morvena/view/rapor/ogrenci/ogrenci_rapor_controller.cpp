/*
 * Lists the reports offered for a student and collects what they are computed from. `yuklendi`
 * settles the student first, from the argument or the chooser, then the exams, and hands both to
 * `_yukle` with the score calculation. Choosers and calculation come from `baglantilar`, whose
 * members can be replaced without touching this flow.
 */
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller.h"

#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/ogrenci/kazanim_analiz/kazanim_analiz_rapor.h"
#include "morvena/view/rapor/ogrenci/ortalama/ortalama_rapor.h"

#include <QPointer>

namespace ogrenci {

OgrenciRaporController::Baglantilar& OgrenciRaporController::baglantilar()
{
    // One object shared by all callers. Its first two members start empty, which is why a chooser
    // is tested before it is called.
    static Baglantilar b{{}, {}, &OnlineSinavHelper::sinavPuanlariniHesapla};
    return b;
}

const std::vector<OgrenciRaporGiris>& OgrenciRaporController::girisler()
{
    const auto ortalamaCerceve = [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().ortalama()); };
    const auto diger = [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().diger()); };
    // Built once, so titles are functions that read the language when called, and a report is made
    // when its factory runs.
    static const std::vector<OgrenciRaporGiris> liste = {
        {1, ortalamaCerceve, [] { return DilGenel::inst().basit(); }, QStringLiteral("▤"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<ortalama::BasitRapor>(std::move(k)); }},
        {2, ortalamaCerceve, [] { return DilGenel::inst().detayli(); }, QStringLiteral("✦"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<ortalama::DetayliRapor>(std::move(k)); }},
        {3, diger, [] { return Dil::inst().kazanimAnaliz(); }, QStringLiteral("✎"),
         [](std::shared_ptr<const KarsilastirmaServis> k) {
             return std::make_shared<kazanim_analiz::KazanimAnalizRapor>(std::move(k));
         }},
    };
    return liste;
}

QCoro::Task<void> OgrenciRaporController::yuklendi()
{
    // The controller may be destroyed during a wait. The pointer then turns null, and no member
    // may be touched before it is checked.
    QPointer<OgrenciRaporController> ben(this);
    yukleniyor.set(true);
    std::shared_ptr<OgrenciEntity> ogrenci;
    if (const auto* a = argumentAs<OgrenciRaporControllerArgument>())
        if (a->ogrenci.a != 0 || !a->ogrenci.d.isEmpty())
            ogrenci = std::make_shared<OgrenciEntity>(a->ogrenci);
    if (!ogrenci && baglantilar().ogrenciSec) {
        auto t = baglantilar().ogrenciSec();
        ogrenci = co_await t;
        if (!ben)
            co_return;
    }
    if (!ogrenci) {
        _kapat();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(DilGenel::inst().ogrenci()));
        co_return;
    }
    std::optional<SinavListe> sinavlar;
    if (baglantilar().sinavlarSec) {
        auto t = baglantilar().sinavlarSec(1, ogrenci);
        sinavlar = co_await t;
        if (!ben)
            co_return;
    }
    // `ogrenci` is copied, not moved, since `ogrenci->d` is read in the same call and the order of
    // evaluating arguments is not fixed.
    auto t = _yukle(std::move(sinavlar), baglantilar().sinavPuanlariniHesapla, ogrenci->d, ogrenci,
                    QStringLiteral("OgrenciRaporController->yuklendi"));
    co_await t;
}

}
