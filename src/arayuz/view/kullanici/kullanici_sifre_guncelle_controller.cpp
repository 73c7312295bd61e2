/*
 * Changes the signed-in user's password: validate, compare the two entries, wait for the service,
 * then close the screen and give a notice.
 */
#include "arayuz/view/kullanici/kullanici_sifre_guncelle_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"

#include <QPointer>

QCoro::Task<bool> KullaniciSifreGuncelleController::guncelle()
{
    const DilGenel& dil = DilGenel::inst();
    if (!formuDogrula({&sifre, &sifreTekrar})) {
        ServisBildirim::uyari(dil.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    // Compared exactly as typed, so "abc" and "abc " are refused.
    if (sifre.metin() != sifreTekrar.metin()) {
        ServisBildirim::uyari(dil.sifrelerAyniDegil());
        co_return false;
    }
    QPointer<KullaniciSifreGuncelleController> ben(this);
    isBusy.set(true);
    auto t = KullaniciServis::inst().sifreGuncelle(sifre.metin());
    const bool tamam = co_await t;
    // With the screen already gone, pop would act on whichever screen is now on top.
    if (!ben)
        co_return tamam;
    isBusy.set(false);
    if (tamam) {
        Navigasyon::instance().pop();
        // pop may destroy the controller, so no member is used from here on.
        ServisBildirim::olumlu(StringExtension::cumleninIlkHarfiniBuyut(dil.itemGuncellendi(dil.sifre())));
    }
    co_return tamam;
}

void KullaniciSifreGuncelleController::onClose()
{
    sifre.birak();
    sifreTekrar.birak();
}
