/*
 * Loads the stored user into the profile form and sends the edited values back. onReady starts the
 * load, guncelle validates and saves, and onClose empties the fields. Both coroutines check a
 * QPointer after waiting, since the controller may be gone by then.
 */
#include "arayuz/view/kullanici/kullanici_guncelle_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <QPointer>

void KullaniciGuncelleController::onReady()
{
    QCoro::connect(yuklendi(), this, [] {});
}

QCoro::Task<void> KullaniciGuncelleController::yuklendi()
{
    QPointer<KullaniciGuncelleController> ben(this);
    auto g = KullaniciServis::inst().getKullaniciData();
    const KullaniciData k = co_await g;
    if (!ben)
        co_return;
    kullanici = k;
    // Set directly and not with yaz, so loading does not mark the fields touched and no message
    // appears.
    adSoyad.metin.set(k.e);
    telefon.metin.set(k.c);
    email.metin.set(k.d);
}

QCoro::Task<bool> KullaniciGuncelleController::guncelle()
{
    const DilGenel& dil = DilGenel::inst();
    if (!formuDogrula({&adSoyad, &telefon, &email})) {
        ServisBildirim::uyari(dil.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    QPointer<KullaniciGuncelleController> ben(this);
    isBusy.set(true);
    auto t = KullaniciServis::inst().bilgiGuncelle(adSoyad.metin(), email.metin(), telefon.metin());
    const bool tamam = co_await t;
    if (ben)
        isBusy.set(false);
    // Told even if the screen has closed, as nothing here needs the controller.
    if (tamam)
        ServisBildirim::olumlu(dil.itemGuncellendi(dil.itemBilgileri(dil.kullanici())));
    co_return tamam;
}

void KullaniciGuncelleController::onClose()
{
    adSoyad.birak();
    telefon.birak();
    email.birak();
}
