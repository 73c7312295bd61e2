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
const DilGenel& dil() { return DilGenel::inst(); }
}

void KullaniciAyarController::onReady()
{
    QCoro::connect(yuklendi(), this, [] {});
}

QString KullaniciAyarController::sonEsitlemeMetni()
{
    const int64_t utc = GenelAyar::inst().ayarServis().esitlemeSonKontrolUtc();
    return ListeExtension::toDizDil(
        std::vector<QString>{dil().sonEsitleme(), QStringLiteral(":"), ZamanHelper::getTarihUzunFromTimeSpan(utc)});
}

QCoro::Task<void> KullaniciAyarController::yuklendi()
{
    QPointer<KullaniciAyarController> ben(this);
    sonEsitleme.set(sonEsitlemeMetni());
    auto g = KullaniciServis::inst().getKullaniciData();
    const KullaniciData k = co_await g;
    if (ben)
        email.set(k.d);
}

QCoro::Task<void> KullaniciAyarController::esitle()
{
    const MenuElemanListe turler{MenuEleman::yeni(1, dil().esitleGuncelVeriler()),
                                 MenuEleman::yeni(2, dil().esitleTumVeriler()),
                                 MenuEleman::yeni(3, dil().esitleTumVerilieriSilipSunucudanIndir())};
    ListeDialog::RadioSecenek rs;
    rs.secilmis = turler[0];
    rs.iptalText = dil().iptal();
    rs.tamamText = dil().tamam();
    auto d = ListeDialog::radioDialog(dil().esitlemeTuru(), turler, rs);
    const MenuElemanPtr secilen = co_await d;
    // A cancelled choice starts nothing.
    if (!secilen)
        co_return;
    const int tur = secilen->deger.toInt();
    if (tur == 3) {
        Dialoglar::Secenek s;
        s.baslik = dil().uyari();
        s.mesaj = StringExtension::cumleEkle(dil().sunucudanIndirYerelSilUyari(), dil().devamEtmekIstediginizdenEminMisiniz());
        s.olumsuzYazi = dil().iptal();
        s.olumluYazi = dil().devamEt();
        s.ekOnaySayisi = 10;
        auto o = Dialoglar::goster(s);
        const bool onay = co_await o;
        if (!onay)
            co_return;
    }
    const auto esitleme = GenelAyar::inst().esitlemeFonksiyonu;
    if (!esitleme)
        co_return;
    QPointer<KullaniciAyarController> ben(this);
    isBusy.set(true);
    auto t = esitleme(tur, true);
    co_await t;
    if (!ben)
        co_return;
    sonEsitleme.set(sonEsitlemeMetni());
    isBusy.set(false);
}

QCoro::Task<void> KullaniciAyarController::hesabimiSil()
{
    Dialoglar::Secenek s;
    s.baslik = dil().uyari();
    s.mesaj = dil().hesabimiSilAciklama();
    s.olumsuzYazi = dil().iptal();
    s.olumluYazi = dil().sil();
    s.ekOnaySayisi = 10;
    auto o = Dialoglar::goster(s);
    const bool onay = co_await o;
    if (!onay) {
        ServisBildirim::bilgi(dil().iptalEdildi());
        co_return;
    }
    auto sil = KullaniciServis::inst().hesabimiSil();
    const bool silindi = co_await sil;
    if (!silindi)
        co_return;
    auto git = GenelAyar::inst().karsilamaEkraninaGit();
    co_await git;
}
