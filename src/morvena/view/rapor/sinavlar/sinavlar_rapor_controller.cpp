/*
 * Supplies the menu's entries and obtains the exams to compare. The exams come from the screen's
 * argument or, without one, from the picker in baglantilar(); _yukle then receives them together
 * with the scoring function. Each entry holds a factory that builds its report over the comparison
 * service it is given, so the reports can share one loaded comparison.
 */
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller.h"

#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/rapor/sinavlar/gelisim/gelisim_rapor_base.h"
#include "morvena/view/rapor/sinavlar/net/basit_rapor.h"
#include "morvena/view/rapor/sinavlar/net/detayli_rapor.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_ortalama_rapor.h"
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_sonuc_rapor_base.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>

namespace sinavlar {

// One instance serves the whole program and is returned by reference so that it can be filled in
// from outside. The scoring function is preset, while sinavlarSec starts empty and must be
// assigned before the menu can ask for exams.
SinavRaporController::Baglantilar& SinavRaporController::baglantilar()
{
    static Baglantilar b{{}, &OnlineSinavHelper::sinavPuanlariniHesapla};
    return b;
}

const std::vector<SinavlarRaporGiris>& SinavRaporController::girisler()
{
    const auto gelisim = [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().gelisim()); };
    const auto sinav = [] { return DilGenel::inst().itemRaporlari(Dil::inst().sinav()); };
    const auto ogrenci = [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().ogrenci()); };
    // The list is built once, on the first call. Section and entry names are functions rather than
    // strings, so the text is looked up when it is needed and not fixed at that first call.
    static const std::vector<SinavlarRaporGiris> liste = {
        {1, gelisim, [] { return Dil::inst().sinifGelisim(); }, QStringLiteral("≋"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<gelisim::SinifGelisimRapor>(std::move(k)); }},
        {2, gelisim, [] { return Dil::inst().ogrenciGelisim(); }, QStringLiteral("↗"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<gelisim::OgrenciGelisimRapor>(std::move(k)); }},
        {3, sinav, [] { return DilGenel::inst().basit(); }, QStringLiteral("▤"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<net::BasitRapor>(std::move(k)); }},
        {4, sinav, [] { return DilGenel::inst().detayli(); }, QStringLiteral("✦"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<net::DetayliRapor>(std::move(k)); }},
        {5, ogrenci, [] { return DilGenel::inst().basit(); }, QStringLiteral("▤"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<ogrenci::OgrenciBasitRapor>(std::move(k)); }},
        {6, ogrenci, [] { return DilGenel::inst().detayli(); }, QStringLiteral("✦"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<ogrenci::OgrenciDetayliRapor>(std::move(k)); }},
        {7, ogrenci, [] { return DilGenel::inst().ortalamalar(); }, QStringLiteral("▦"),
         [](std::shared_ptr<const KarsilastirmaServis> k) { return std::make_shared<ogrenci::OgrenciOrtalamaRapor>(std::move(k)); }},
    };
    return liste;
}

QCoro::Task<void> SinavRaporController::yuklendi()
{
    // The picker can stay open for long, and this controller may be destroyed meanwhile. The
    // QPointer then reads null and the coroutine ends before touching any member.
    QPointer<SinavRaporController> ben(this);
    yukleniyor.set(true);
    std::optional<SinavListe> sinavlar;
    if (const auto* a = argumentAs<SinavlarRaporControllerArgument>()) {
        // A group's list is used as it is, a single exam too.
        sinavlar = a->sinavlar;
    } else if (baglantilar().sinavlarSec) {
        // No least count and no student: the picker falls back to its minimum of 2 exams and is
        // not restricted to one student.
        auto t = baglantilar().sinavlarSec(std::nullopt, nullptr);
        sinavlar = co_await t;
        if (!ben)
            co_return;
    }
    // Reached without a choice as well: when the picker was left or none is assigned, the optional
    // is empty and _yukle has to deal with that case.
    auto t = _yukle(std::move(sinavlar), baglantilar().sinavPuanlariniHesapla,
                    DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()), nullptr,
                    QStringLiteral("SinavRaporController->yuklendi"));
    co_await t;
}

}
