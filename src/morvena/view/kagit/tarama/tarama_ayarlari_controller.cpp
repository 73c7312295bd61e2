/*
 * Carries out the changes made on the scanning settings screen. A change is written through a
 * fresh Ayar, and where the opener has to react it also sets a flag in degisim and notifies the
 * watchers of ayar. Some changes first wait for a one-time notice. Closing through onKapat hands
 * the collected flags to whoever awaits the screen.
 */
#include "morvena/view/kagit/tarama/tarama_ayarlari_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"

#include <cmath>

namespace kagit {

void TaramaAyarlariController::bildirimleriSifirla()
{
    kameraCozunurlukBildirildi = false;
    parlamaBildirildi = false;
    doluKabulBildirildi = false;
}

// Host and path are joined with nothing between them, so yol brings its own leading slash, as the
// two path constants do.
QString TaramaAyarlariController::yardimAdresi(const char* yol)
{
    return QStringLiteral("https://") + ServisAyar::siteHost() + QLatin1String(yol);
}

void TaramaAyarlariController::yuklendi()
{
    const auto* arg = argumentAs<TaramaAyarlariControllerArguments>();
    if (!arg) {
        // Without its argument the screen closes with no change record, which the opener reads as
        // nothing changed.
        ServisBildirim::log(QString::fromUtf8(argumanHatasi), QStringLiteral("TaramaAyarlariController->yuklendi"));
        Navigasyon::instance().pop();
        return;
    }
    ayar.set(arg->ayar);
    // The screen waits for this notice to build its rows, so the settings must be set first.
    ayar.yenile();
}

void TaramaAyarlariController::onKapat() { Navigasyon::instance().pop(degisim); }

QCoro::Task<void> TaramaAyarlariController::kameraCozunurlukDegistir(int deger)
{
    if (!kameraCozunurlukBildirildi) {
        // Set before the wait, so another change made while the notice is open doesn't open a
        // second one.
        kameraCozunurlukBildirildi = true;
        const DilGenel& g = DilGenel::inst();
        auto t = Dialoglar::gosterWebYonlendirme(g.uyari(), Dil::inst().kameraCozunurlukOkumadaEtkiliDegil(), g.tamam(),
                                                 yardimAdresi(kagitOkutmaYardimYolu), g.nelereDikkatEdilmeli());
        // The notice only informs: its answer is dropped, and the value is stored whichever way it
        // was closed.
        co_await t;
    }
    Ayar().kameraCozunurlukType(deger);
    degisim.isKameraDegisti = true;
    ayar.yenile();
}

QCoro::Task<void> TaramaAyarlariController::parlamaTespitDegistir(bool deger)
{
    // Only turning the detection off brings the notice; turning it on is stored straight away.
    if (!deger && !parlamaBildirildi) {
        parlamaBildirildi = true;
        const DilGenel& g = DilGenel::inst();
        auto t = Dialoglar::gosterWebYonlendirme(g.uyari(), Dil::inst().parlamaAciklama(), g.tamam(),
                                                 yardimAdresi(isikAltindaYardimYolu), g.ayrintilarIcinTiklayin());
        co_await t;
    }
    Ayar().isParlamaTespitEt(deger);
    degisim.isOkuyucuDegisti = true;
    ayar.yenile();
}

void TaramaAyarlariController::odaklamaDegistir(int deger)
{
    Ayar().goruntuOdaklamaType(deger);
    degisim.isOkuyucuDegisti = true;
    ayar.yenile();
}

QCoro::Task<void> TaramaAyarlariController::doluKabulDegistir(int deger)
{
    if (!doluKabulBildirildi) {
        doluKabulBildirildi = true;
        const DilGenel& g = DilGenel::inst();
        Dialoglar::Secenek s;
        s.baslik = g.uyari();
        s.mesaj = Dil::inst().doluKabulEdilmeSiniriUyari();
        s.olumluYazi = g.tamam();
        auto t = Dialoglar::goster(s);
        co_await t;
    }
    Ayar().doluKabulEdilmeSiniri(deger);
    degisim.isOkuyucuDegisti = true;
    ayar.yenile();
}

void TaramaAyarlariController::sinavBilgiDegistir(int deger)
{
    Ayar().sinavBilgiType(deger);
    // Only the camera view shows this, so neither the camera nor the reader has to be renewed.
    degisim.isGorunumDegisti = true;
    ayar.yenile();
}

void TaramaAyarlariController::kagitlarDugmesiDegistir(int deger)
{
    Ayar().kagitlarDugmesi(deger);
    degisim.isGorunumDegisti = true;
    ayar.yenile();
}

void TaramaAyarlariController::beklemeSuresiDegistir(double deger)
{
    // A value of 2.9 is stored as 2. Here and in the two setters below no flag is set and no
    // watcher is notified.
    Ayar().kagitEkrandaKalmaSaniye(int64_t(std::trunc(deger)));
}

// Stored as a number with 0 for on and 1 for off, the reverse of the usual reading of a bool.
void TaramaAyarlariController::kitapcikKontroluDegistir(bool acik) { Ayar().kitapcikTuruBosUyari(acik ? 0 : 1); }

void TaramaAyarlariController::eslemeKontroluDegistir(bool acik) { Ayar().otomatikEslemeDevredisiUyari(acik ? 0 : 1); }

// Gives only the answer; the switch's own callback does the storing.
QCoro::Task<bool> TaramaAyarlariController::yonlendirmeOnayla(bool yeni)
{
    if (yeni)
        co_return true;
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = g.buAyariDegistimenizOnerilmez() + QStringLiteral("\n\n") + g.devamEtmekIstediginizdenEminMisiniz();
    s.olumsuzYazi = g.iptal();
    s.olumluYazi = g.devamEt();
    s.ekOnaySayisi = 10;
    auto t = Dialoglar::goster(s);
    co_return co_await t;
}

}
