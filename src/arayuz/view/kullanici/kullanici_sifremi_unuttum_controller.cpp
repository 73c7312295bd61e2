/*
 * Runs the two steps of a forgotten password. sifirlamaKoduGonder asks for a code for the typed
 * address; sifreSifirla later submits the address, the code and the new password together, so the
 * fields carry the data from one step to the next. Neither step uses formuDogrula, so a refused
 * step gives a notice and leaves the touched flags alone.
 */
#include "arayuz/view/kullanici/kullanici_sifremi_unuttum_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"

#include <QPointer>

namespace {
const DilGenel& sifremiUnuttumDil() { return DilGenel::inst(); }
}

QCoro::Task<bool> KullaniciSifremiUnuttumController::sifirlamaKoduGonder()
{
    // The code and the passwords may still be empty at this step, so only the address is checked.
    if (!InternetHelper::isEmailGecerli(email.metin())) {
        ServisBildirim::uyari(sifremiUnuttumDil().itemGecersiz(sifremiUnuttumDil().email()));
        co_return false;
    }
    ServisBildirim::KullaniciBekliyor bekliyor;
    QPointer<KullaniciSifremiUnuttumController> ben(this);
    isBusy.set(true);
    auto t = KullaniciServis::inst().sifreSifirlamaKoduGonder(email.metin());
    const bool tamam = co_await t;
    if (ben)
        isBusy.set(false);
    co_return tamam;
}

QCoro::Task<bool> KullaniciSifremiUnuttumController::sifreSifirla()
{
    QString uyari;
    // The first problem wins: with a bad address and an empty code, the user is told of the
    // address only.
    if (!InternetHelper::isEmailGecerli(email.metin()))
        uyari = sifremiUnuttumDil().itemGecersiz(sifremiUnuttumDil().email());
    else if (kod.metin().isEmpty())
        uyari = sifremiUnuttumDil().itemGecersiz(sifremiUnuttumDil().sifirlamaKodu());
    else if (sifre.metin().isEmpty())
        uyari = sifremiUnuttumDil().itemGecersiz(sifremiUnuttumDil().sifre());
    else if (sifre.metin() != sifreTekrar.metin())
        uyari = sifremiUnuttumDil().sifrelerAyniDegil();
    if (!uyari.isEmpty()) {
        ServisBildirim::uyari(uyari);
        co_return false;
    }
    ServisBildirim::KullaniciBekliyor bekliyor;
    QPointer<KullaniciSifremiUnuttumController> ben(this);
    isBusy.set(true);
    auto t = KullaniciServis::inst().sifreSifirla(email.metin(), kod.metin(), sifre.metin());
    const bool tamam = co_await t;
    // If the screen has closed meanwhile, yerineAc would replace some other screen.
    if (!ben)
        co_return tamam;
    isBusy.set(false);
    if (tamam) {
        KullaniciRotalari::yerineAc(KullaniciRotalari::giris);
        // Comes after yerineAc, which closes the open notifications and would take this one with
        // them.
        ServisBildirim::olumlu(StringExtension::cumleninIlkHarfiniBuyut(sifremiUnuttumDil().itemGuncellendi(sifremiUnuttumDil().sifre())));
    }
    co_return tamam;
}

void KullaniciSifremiUnuttumController::onClose()
{
    for (FormAlani* a : {&email, &kod, &sifre, &sifreTekrar})
        a->birak();
}
