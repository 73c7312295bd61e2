#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller.h"

#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/ogrenci/kazanim_analiz/kazanim_analiz_rapor.h"
#include "morvena/view/rapor/ogrenci/ortalama/ortalama_rapor.h"
#include "morvena/view/rapor/sinavlar/sinavlar_rapor_controller.h"

#include <QPointer>

#include <exception>

namespace ogrenci {

OgrenciRaporController::Baglantilar& OgrenciRaporController::baglantilar()
{
    static Baglantilar b{{}, {}, &OnlineSinavHelper::sinavPuanlariniHesapla};
    return b;
}

const std::vector<OgrenciRaporGiris>& OgrenciRaporController::girisler()
{
    const auto ortalamaCerceve = [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().ortalama()); };
    const auto diger = [] { return DilGenel::inst().itemRaporlari(DilGenel::inst().diger()); };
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

OgrenciRaporController::OgrenciRaporController() : karsilastirmaServis(std::make_shared<KarsilastirmaServis>())
{
    baslik.set(DilGenel::inst().itemSec(DilGenel::inst().rapor()));
}

void OgrenciRaporController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> OgrenciRaporController::yuklendi()
{
    QPointer<OgrenciRaporController> ben(this);
    // The comparison outlives this screen while a step runs.
    const std::shared_ptr<KarsilastirmaServis> servis = karsilastirmaServis;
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
        yukleniyor.set(false);
        Navigasyon::instance().pop();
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
    if (sinavlar)
        std::erase(*sinavlar, nullptr);
    if (!sinavlar || sinavlar->empty()) {
        yukleniyor.set(false);
        Navigasyon::instance().pop();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    try {
        if (baglantilar().sinavPuanlariniHesapla) {
            auto online = baglantilar().sinavPuanlariniHesapla(*sinavlar);
            co_await online;
            if (!ben)
                co_return;
        }
        baslik.set(ogrenci->d);
        auto yukle = servis->init(*sinavlar, ogrenci);
        co_await yukle;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("OgrenciRaporController->yuklendi"));
        if (!ben)
            co_return;
        yukleniyor.set(false);
        Navigasyon::instance().pop();
        ServisBildirim::hata(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    if (!ben)
        co_return;
    yukleniyor.set(false);
    isYuklendi.set(true);
}

void OgrenciRaporController::ac(const OgrenciRaporGiris& giris)
{
    if (!giris.olustur || !isYuklendi())
        return;
    Navigasyon::instance().push(RaporEkran::rota, RaporControllerArgument{giris.olustur(karsilastirmaServis)});
}

}
