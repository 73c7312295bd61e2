#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"
#include "morvena/view/cevap/cevap_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/net/basit_rapor.h"
#include "morvena/view/rapor/sinav/net/detayli_rapor.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>

SinavRaporController::Baglantilar& SinavRaporController::baglantilar()
{
    static Baglantilar b;
    return b;
}

const std::vector<SinavRaporGiris>& SinavRaporController::girisler()
{
    // Numbered in the menu's full order; later report families take their places among these.
    static const std::vector<SinavRaporGiris> liste = {
        {1, [] { return DilGenel::inst().genelRaporlar(); }, [] { return DilGenel::inst().basit(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::BasitRapor>(std::move(k)); }},
        {2, [] { return DilGenel::inst().genelRaporlar(); }, [] { return DilGenel::inst().detayli(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::DetayliRapor>(std::move(k)); }},
        {3, [] { return DilGenel::inst().genelRaporlar(); }, [] { return Dil::inst().siniflariKarsilastir(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::net::SiniflariKarsilastirRapor>(std::move(k));
         }},
        {4, [] { return DilGenel::inst().ayrintiliRaporlar(); }, [] { return DilGenel::inst().basit(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ders_sonuclari::DersSonuclariBasitRapor>(std::move(k));
         }},
        {5, [] { return DilGenel::inst().ayrintiliRaporlar(); }, [] { return DilGenel::inst().detayli(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ders_sonuclari::DersSonuclariDetayliRapor>(std::move(k));
         }},
        {6, [] { return DilGenel::inst().ayrintiliRaporlar(); }, [] { return Dil::inst().dersSonuclari(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ders_sonuclari::DersSonuclariRapor>(std::move(k));
         }},
        {13, [] { return DilGenel::inst().analizRaporlari(); }, [] { return Dil::inst().tPuani(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::TPuanRapor>(std::move(k)); }},
        {14, [] { return DilGenel::inst().analizRaporlari(); }, [] { return Dil::inst().zPuani(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::ZPuanRapor>(std::move(k)); }},
    };
    return liste;
}

SinavRaporController::SinavRaporController()
{
    baslik.set(DilGenel::inst().itemSec(DilGenel::inst().rapor()));
}

void SinavRaporController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<SinavPtr> SinavRaporController::_sinavSec()
{
    SinavPtr secilen;
    if (baglantilar().sinavSec) {
        auto t = baglantilar().sinavSec();
        secilen = co_await t;
    }
    co_return secilen;
}

QCoro::Task<void> SinavRaporController::_onlinePuanlariHesapla(SinavPtr sinav)
{
    if (!sinav || sinav->m == 0)
        co_return;
    const std::vector<KagitEntity> kagitlar = Veritabani::inst().kagit().listeleFromSinav(sinav->a);
    const bool sayisiz = std::any_of(kagitlar.begin(), kagitlar.end(), [](const KagitEntity& k) {
        return k.getToplamDogru() + k.getToplamYanlis() + k.getToplamBos() < 1;
    });
    if (!sayisiz)
        co_return;
    auto cevap = std::make_shared<CevapServis>();
    auto yukle = cevap->setSinav(sinav, true);
    if (!co_await yukle)
        co_return;
    auto puanla = cevap->kagitlariDegerlendir(false);
    co_await puanla;
}

QCoro::Task<void> SinavRaporController::yuklendi()
{
    QPointer<SinavRaporController> ben(this);
    SinavPtr sinav;
    if (const auto* a = argumentAs<SinavRaporControllerArgument>())
        sinav = a->sinav;
    if (!sinav) {
        auto t = _sinavSec();
        sinav = co_await t;
        if (!ben)
            co_return;
    }
    if (!sinav) {
        Navigasyon::instance().pop();
        Bildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    // The working set outlives this screen while a step runs.
    const std::shared_ptr<KagitServis> servis = kagitServis;
    try {
        auto online = _onlinePuanlariHesapla(sinav);
        co_await online;
        if (!ben)
            co_return;
        baslik.set(sinav->c);
        yukleniyor.set(true);
        auto yukle = servis->setSinav(sinav);
        co_await yukle;
    } catch (const std::exception& e) {
        // The overlay stays until its cancel button: the working set is not what was asked.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("SinavRaporController->yuklendi"));
        Bildirim::hata(QString::fromUtf8(e.what()));
        co_return;
    }
    if (!ben)
        co_return;
    // The working set's papers already hold their answer lists.
    yukleniyor.set(false);
}

QCoro::Task<void> SinavRaporController::sinaviDegistir()
{
    QPointer<SinavRaporController> ben(this);
    auto t = _sinavSec();
    SinavPtr sinav = co_await t;
    if (!ben)
        co_return;
    yukleniyor.set(true);
    if (sinav) {
        baslik.set(sinav->c);
        const std::shared_ptr<KagitServis> servis = kagitServis;
        try {
            auto yukle = servis->setSinav(sinav);
            co_await yukle;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("SinavRaporController->sinaviDegistir"));
            Bildirim::hata(QString::fromUtf8(e.what()));
            co_return;
        }
        if (!ben)
            co_return;
    }
    yukleniyor.set(false);
}

void SinavRaporController::ac(const SinavRaporGiris& giris)
{
    if (!giris.olustur)
        return;
    Navigasyon::instance().push(RaporEkran::rota, RaporControllerArgument{giris.olustur(kagitServis)});
}
