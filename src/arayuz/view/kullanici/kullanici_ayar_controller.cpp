/*
 * Runs the account screen's work as coroutines: loading the shown values, synchronising by hand
 * and deleting the account. The two user actions first wait for a dialog and go on only with an
 * answer that allows it. Results reach the screen through the observables email, sonEsitleme and
 * isBusy, which it binds to. The synchronisation itself is a function held in GenelAyar, and may
 * be absent.
 */
#include "arayuz/view/kullanici/kullanici_ayar_controller.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"

#include <QPointer>

namespace {
const DilGenel& kullaniciAyarDil() { return DilGenel::inst(); }
}

void KullaniciAyarController::onReady()
{
    // Starts the load without holding up onReady; the empty callback is there because nothing
    // follows it.
    QCoro::connect(yuklendi(), this, [] {});
}

QString KullaniciAyarController::sonEsitlemeMetni()
{
    const int64_t utc = GenelAyar::inst().ayarServis().esitlemeSonKontrolUtc();
    return ListeExtension::toDizDil(
        std::vector<QString>{kullaniciAyarDil().sonEsitleme(), QStringLiteral(":"), ZamanHelper::getTarihUzunFromTimeSpan(utc)});
}

QCoro::Task<void> KullaniciAyarController::yuklendi()
{
    QPointer<KullaniciAyarController> ben(this);
    // Set before the wait, so the last synchronisation time does not depend on the account data
    // arriving.
    sonEsitleme.set(sonEsitlemeMetni());
    auto g = KullaniciServis::inst().getKullaniciData();
    const KullaniciData k = co_await g;
    // The controller may have gone while the data was on its way, so the member is touched only if
    // it is still there.
    if (ben)
        email.set(k.d);
}

QCoro::Task<void> KullaniciAyarController::esitle()
{
    // These numbers are what esitlemeFonksiyonu receives as tur, and 3 also selects the extra
    // warning below. Renumbering an entry means changing both.
    const MenuElemanListe turler{MenuEleman::yeni(1, kullaniciAyarDil().esitleGuncelVeriler()),
                                 MenuEleman::yeni(2, kullaniciAyarDil().esitleTumVeriler()),
                                 MenuEleman::yeni(3, kullaniciAyarDil().esitleTumVerilieriSilipSunucudanIndir())};
    ListeDialog::RadioSecenek rs;
    rs.secilmis = turler[0];
    rs.iptalText = kullaniciAyarDil().iptal();
    rs.tamamText = kullaniciAyarDil().tamam();
    auto d = ListeDialog::radioDialog(kullaniciAyarDil().esitlemeTuru(), turler, rs);
    const MenuElemanPtr secilen = co_await d;
    // A cancelled choice starts nothing.
    if (!secilen)
        co_return;
    const int tur = secilen->deger.toInt();
    // Choice 3 deletes the local data before downloading, so it needs a second consent; 1 and 2 go
    // straight on.
    if (tur == 3) {
        Dialoglar::Secenek s;
        s.baslik = kullaniciAyarDil().uyari();
        s.mesaj = StringExtension::cumleEkle(kullaniciAyarDil().sunucudanIndirYerelSilUyari(), kullaniciAyarDil().devamEtmekIstediginizdenEminMisiniz());
        s.olumsuzYazi = kullaniciAyarDil().iptal();
        s.olumluYazi = kullaniciAyarDil().devamEt();
        s.ekOnaySayisi = 10;
        auto o = Dialoglar::goster(s);
        const bool onay = co_await o;
        if (!onay)
            co_return;
    }
    // An empty function ends the action before isBusy is raised, so the screen is not left busy.
    const auto esitleme = GenelAyar::inst().esitlemeFonksiyonu;
    if (!esitleme)
        co_return;
    QPointer<KullaniciAyarController> ben(this);
    isBusy.set(true);
    auto t = esitleme(tur, true);
    co_await t;
    if (!ben)
        co_return;
    // The text is built again from the settings, to pick up the check time as it stands after the
    // run.
    sonEsitleme.set(sonEsitlemeMetni());
    isBusy.set(false);
}

QCoro::Task<void> KullaniciAyarController::hesabimiSil()
{
    Dialoglar::Secenek s;
    s.baslik = kullaniciAyarDil().uyari();
    s.mesaj = kullaniciAyarDil().hesabimiSilAciklama();
    s.olumsuzYazi = kullaniciAyarDil().iptal();
    s.olumluYazi = kullaniciAyarDil().sil();
    s.yikici = true;
    s.ekOnaySayisi = 10;
    auto o = Dialoglar::goster(s);
    const bool onay = co_await o;
    // A refusal is confirmed with a notice, while a deletion that fails further down ends without
    // one from here.
    if (!onay) {
        ServisBildirim::bilgi(kullaniciAyarDil().iptalEdildi());
        co_return;
    }
    auto sil = KullaniciServis::inst().hesabimiSil();
    const bool silindi = co_await sil;
    if (!silindi)
        co_return;
    // Reached only once the service reports the deletion done; until then the user stays on this
    // screen.
    auto git = GenelAyar::inst().karsilamaEkraninaGit();
    co_await git;
}
