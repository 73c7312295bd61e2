/*
 * Ties the account screen names to the screens. kaydet gives the navigator one factory per name
 * and has to run before these names are opened; yerineAc swaps one account screen for another.
 */
#include "arayuz/view/kullanici/kullanici_rotalari.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_ayar_ekran.h"
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_ekran.h"
#include "arayuz/view/kullanici/kullanici_giris_ekran.h"
#include "arayuz/view/kullanici/kullanici_guncelle_ekran.h"
#include "arayuz/view/kullanici/kullanici_hesap_olustur_ekran.h"
#include "arayuz/view/kullanici/kullanici_sifre_guncelle_ekran.h"
#include "arayuz/view/kullanici/kullanici_sifremi_unuttum_ekran.h"
#include "arayuz/view/kullanici/kullanici_web_arayuzu_acildi_ekran.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_ekran.h"

namespace KullaniciRotalari {

void kaydet()
{
    auto& n = Navigasyon::instance();
    // The factories run when the navigator calls them, so registering builds no widgets. Each
    // returns a new screen without a parent.
    n.kaydet(webOturumAcma, [] { return new KullaniciWebOturumAcmaEkran; });
    n.kaydet(giris, [] { return new KullaniciGirisEkran; });
    n.kaydet(cihazBagla, [] { return new KullaniciCihazBaglaEkran; });
    n.kaydet(webArayuzuAcildi, [] { return new KullaniciWebArayuzuAcildiEkran; });
    n.kaydet(ayar, [] { return new KullaniciAyarEkran; });
    n.kaydet(hesapOlustur, [] { return new KullaniciHesapOlusturEkran; });
    n.kaydet(sifremiUnuttum, [] { return new KullaniciSifremiUnuttumEkran; });
    n.kaydet(sifreGuncelle, [] { return new KullaniciSifreGuncelleEkran; });
    n.kaydet(guncelle, [] { return new KullaniciGuncelleEkran; });
}

void yerineAc(const QString& ad)
{
    auto& n = Navigasyon::instance();
    // Open notices are closed here, so a caller's own notice has to come after yerineAc or it goes
    // too.
    n.overlaylariKapat();
    n.degistir(ad);
}

} // namespace KullaniciRotalari
