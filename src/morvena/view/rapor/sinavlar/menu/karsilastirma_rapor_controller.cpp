/*
 * Loads one comparison for a report menu and opens reports over it. onReady starts the subclass's
 * yuklendi, and _yukle does the loading: it checks the exams, runs the optional scoring, then
 * fills the shared service. isYuklendi turns true only at the successful end, and ac refuses to
 * open a report before that.
 */
#include "morvena/view/rapor/sinavlar/menu/karsilastirma_rapor_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"

#include <QPointer>

#include <exception>

KarsilastirmaRaporController::KarsilastirmaRaporController()
    : karsilastirmaServis(std::make_shared<KarsilastirmaServis>())
{
    baslik.set(DilGenel::inst().itemSec(DilGenel::inst().rapor()));
}

void KarsilastirmaRaporController::onReady()
{
    // Started and not awaited: a QCoro coroutine runs on after its task object is destroyed.
    auto t = yuklendi();
    Q_UNUSED(t);
}

void KarsilastirmaRaporController::_kapat()
{
    yukleniyor.set(false);
    Navigasyon::instance().pop();
}

QCoro::Task<void> KarsilastirmaRaporController::_yukle(std::optional<SinavListe> sinavlar,
                                                       std::function<QCoro::Task<void>(SinavListe)> sinavPuanlariniHesapla,
                                                       QString yeniBaslik, std::shared_ptr<OgrenciEntity> ogrenci,
                                                       QString konum)
{
    // Turns null when the controller is destroyed during a suspension, so it is checked after a
    // co_await before members are touched. The parameters are taken by value and live in the
    // coroutine's frame until it ends.
    QPointer<KarsilastirmaRaporController> ben(this);
    // The comparison outlives this screen while a step runs.
    const std::shared_ptr<KarsilastirmaServis> servis = karsilastirmaServis;
    // Null entries go first, so a list of nothing but nulls counts as no choice and takes the
    // warning path.
    if (sinavlar)
        std::erase(*sinavlar, nullptr);
    if (!sinavlar || sinavlar->empty()) {
        _kapat();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    try {
        if (sinavPuanlariniHesapla) {
            auto online = sinavPuanlariniHesapla(*sinavlar);
            co_await online;
            if (!ben)
                co_return;
        }
        baslik.set(yeniBaslik);
        auto yukle = servis->init(*sinavlar, std::move(ogrenci));
        co_await yukle;
    } catch (const std::exception& e) {
        // Uses only the exception and the coroutine's own copy of konum, so the failure is logged
        // even when the controller is gone.
        ServisBildirim::log(QString::fromUtf8(e.what()), konum);
        if (!ben)
            co_return;
        _kapat();
        ServisBildirim::hata(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    if (!ben)
        co_return;
    yukleniyor.set(false);
    isYuklendi.set(true);
}

void KarsilastirmaRaporController::ac(const KarsilastirmaRaporGiris& giris)
{
    if (!giris.olustur || !isYuklendi())
        return;
    Navigasyon::instance().push(RaporEkran::rota, RaporControllerArgument{giris.olustur(karsilastirmaServis)});
}
