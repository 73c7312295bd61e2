/*
 * Signs the user in from the form and offers sign-in from elsewhere. girisYap checks the fields,
 * waits for the account service and, after a success, resets a stored setting, goes through
 * karsilamaEkraninaGit and gives a notice. oturumAcmakIstermisiniz asks first and opens the
 * sign-in route only on yes.
 */
#include "arayuz/view/kullanici/kullanici_giris_controller.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QPointer>

namespace {
const DilGenel& kullaniciGirisDil() { return DilGenel::inst(); }
}

QCoro::Task<void> KullaniciGirisController::girisYap()
{
    if (!formuDogrula({&email, &sifre})) {
        ServisBildirim::uyari(kullaniciGirisDil().gerekliAlanlariDoldurunuz());
        co_return;
    }
    // The answer is the notice on screen: nothing the user did not ask for comes before it.
    ServisBildirim::KullaniciBekliyor bekliyor;
    // The controller can be destroyed while the service answers, so members are touched after the
    // wait only when this pointer is still set. The remaining steps use singletons and go on
    // without it.
    QPointer<KullaniciGirisController> ben(this);
    isBusy.set(true);
    auto g = KullaniciServis::inst().girisYap(email.metin(), sifre.metin());
    const bool tamam = co_await g;
    if (ben)
        isBusy.set(false);
    if (!tamam)
        co_return;
    GenelAyar::inst().ayarServis().setDeger(8, int64_t(0), AyarServis::genelGrup);
    auto git = GenelAyar::inst().karsilamaEkraninaGit();
    co_await git;
    ServisBildirim::olumlu(kullaniciGirisDil().girisYapildi());
}

QCoro::Task<void> KullaniciGirisController::oturumAcmakIstermisiniz()
{
    Dialoglar::Secenek s;
    s.baslik = kullaniciGirisDil().uyari();
    s.mesaj = StringExtension::cumleEkle(kullaniciGirisDil().oturumAcmanizGerekiyor(), kullaniciGirisDil().simdiOturumAcmakIstermisiniz());
    s.olumsuzYazi = kullaniciGirisDil().iptal();
    s.olumluYazi = kullaniciGirisDil().evet();
    auto d = Dialoglar::goster(s);
    const bool evet = co_await d;
    if (!evet)
        co_return;
    auto p = Navigasyon::instance().pushBekle(KullaniciRotalari::giris);
    co_await p;
}
