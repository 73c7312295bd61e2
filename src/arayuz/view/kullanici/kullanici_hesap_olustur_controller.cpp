#include "arayuz/view/kullanici/kullanici_hesap_olustur_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"

#include <QPointer>

QCoro::Task<bool> KullaniciHesapOlusturController::olustur()
{
    const DilGenel& dil = DilGenel::inst();
    if (!formuDogrula({&adSoyad, &telefon, &email, &sifre, &sifreTekrar})) {
        ServisBildirim::uyari(dil.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    // Compared as typed: the service trims, the user must have typed the same thing twice.
    if (sifre.metin() != sifreTekrar.metin()) {
        ServisBildirim::uyari(dil.sifrelerAyniDegil());
        co_return false;
    }
    ServisBildirim::KullaniciBekliyor bekliyor;
    QPointer<KullaniciHesapOlusturController> ben(this);
    isBusy.set(true);
    auto e = KullaniciServis::inst().ekle(adSoyad.metin(), email.metin(), sifre.metin(), telefon.metin());
    const bool tamam = co_await e;
    if (!ben)
        co_return tamam;
    isBusy.set(false);
    if (!tamam)
        co_return false;
    // The new user is stored with its token: signed in. The screen closes, and the start-up steps
    // run again so that the sign-in gate under it goes as well.
    Navigasyon::instance().pop();
    auto git = GenelAyar::inst().karsilamaEkraninaGit();
    co_await git;
    co_return true;
}

void KullaniciHesapOlusturController::onClose()
{
    for (FormAlani* a : {&adSoyad, &telefon, &email, &sifre, &sifreTekrar})
        a->birak();
}
