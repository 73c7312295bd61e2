/*
 * Shows a tutorial step by step and opens tutorials named by a small JSON file. Loading takes the
 * tutorial from the argument, may first offer an app update, then reads the steps with their
 * images and finally reports yuklendiMi and yuklemeBitti. Since the screen can be closed during
 * any wait, the loading coroutines hold a QPointer to the controller and stop once it is gone.
 */
#include "arayuz/view/yardim/ogretici/ogretici_detay_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/sistem_helper.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/json_alan.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <QPointer>

#include <algorithm>
#include <exception>

std::optional<OgreticiDosya> OgreticiDosya::fromBytes(const QByteArray& bayt)
{
    // The size is checked before parsing, so a large file that is no tutorial costs nothing.
    if (bayt.isEmpty() || bayt.size() > enBuyukBoyut)
        return std::nullopt;
    try {
        const auto j = json_alan::nesne(QString::fromLatin1(bayt).toStdString());
        OgreticiDosya d;
        d.ogreticiId = json_alan::tam(j, "a");
        // The value is dropped; the call is there so that an exception from it rejects the file,
        // as with the field before.
        json_alan::tam(j, "b");
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<OgreticiDosya>> OgreticiDosya::getFromDosyaData(DosyaData dosya)
{
    const auto bayt = dosya.getUint8List();
    co_return bayt ? fromBytes(*bayt) : std::nullopt;
}

// The flag and the hidden overlays set here are both undone in onClose; the two methods must stay
// a pair.
void OgreticiDetayController::onReady()
{
    auto& s = YuzenDugmeServis::inst();
    s.ogreticiEkran = true;
    auto d = s.durumDegisti();
    Q_UNUSED(d);
    auto g = SistemHelper::kaplamalariGizle();
    Q_UNUSED(g);
    auto t = yuklendi();
    Q_UNUSED(t);
}

void OgreticiDetayController::onClose()
{
    auto& s = YuzenDugmeServis::inst();
    s.ogreticiEkran = false;
    auto d = s.durumDegisti();
    Q_UNUSED(d);
    auto g = SistemHelper::kaplamalariSifirla();
    Q_UNUSED(g);
}

QCoro::Task<void> OgreticiDetayController::yuklendi()
{
    const auto* arg = argumentAs<OgreticiDetayControllerArgument>();
    if (!arg || !arg->ogretici) {
        Navigasyon::instance().pop();
        ServisBildirim::hata(QStringLiteral("OgreticiDetayControllerArgument null"));
        co_return;
    }
    QPointer<OgreticiDetayController> ben(this);
    ogretici = arg->ogretici;
    // A negative step counts as 0. The upper limit can't be applied until listele knows how many
    // steps there are.
    _baslangic = std::max(0, arg->adim);
    adim.set(_baslangic);
    // A tutorial for a newer app version asks about updating first. Agreeing, where a store page
    // exists, opens it and closes the tutorial without loading any steps; declining goes on to
    // them.
    if (OgreticiListeleme::isUygulamadanYeni(CihazData::inst().surum, ogretici->f)) {
        const DilGenel& dil = DilGenel::inst();
        Dialoglar::Secenek soru;
        soru.baslik = dil.guncellemeBulunuyor();
        soru.mesaj = StringExtension::cumleEkle(dil.buOzellikIcinUygulamaGuncellenmeli(), dil.uygulamayiGuncellemekIstermisiniz());
        soru.olumluYazi = dil.guncelle();
        soru.olumsuzYazi = dil.iptal();
        auto t = Dialoglar::goster(std::move(soru));
        const bool guncelle = co_await t;
        if (!ben)
            co_return;
        // Without a store page (the desktop) both answers go on to the steps.
        const auto magaza = GenelAyar::inst().getMagazaUrl();
        if (guncelle && magaza) {
            auto w = InternetHelper::webSayfasiniAc(*magaza);
            co_await w;
            if (ben)
                Navigasyon::instance().pop();
            co_return;
        }
    }
    auto l = listele();
    co_await l;
}

// Fills adimlar and resimler in parallel: the same index means the same step in both. The image
// bytes are fetched one after another and kept by image id, even when there are none. An exception
// is logged, and the steps loaded until then are still shown.
QCoro::Task<void> OgreticiDetayController::listele()
{
    QPointer<OgreticiDetayController> ben(this);
    adimlar.clear();
    resimler.clear();
    try {
        auto& vs = VeritabaniSistem::inst();
        std::vector<OgreticiAdimEntity> okunan = vs.ogreticiAdim().listeleFromOgretici(ogretici->a);
        std::stable_sort(okunan.begin(), okunan.end(),
                         [](const OgreticiAdimEntity& x, const OgreticiAdimEntity& y) { return x.e < y.e; });
        for (auto& a : okunan) {
            auto resim = vs.ogreticiResim().getirFromUid(a.d, false);
            // A step without an image record is left out of both lists, which keeps their indexes
            // matched.
            if (!resim)
                continue;
            // The id is read before the record is moved away, as it is needed after the wait.
            const int64_t id = resim->a;
            resimler.push_back(std::move(*resim));
            adimlar.push_back(std::move(a));
            auto t = OgreticiKontrolServis::inst().getOgreticiResim(id);
            std::optional<QByteArray> bayt = co_await t;
            if (!ben)
                co_return;
            resimBaytlari[id] = std::move(bayt);
        }
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("OgreticiDetayController->listele"));
    }
    // Checked again because an exception during a wait also leads here, possibly after the screen
    // has closed.
    if (!ben)
        co_return;
    // A kept step beyond the steps now loaded opens the last one.
    const int son = std::max(0, int(adimlar.size()) - 1);
    // With 5 steps loaded, a start at 7 becomes 4; with none, the step is 0. The size is cast to
    // int before subtracting, so an empty list gives -1 and not a huge unsigned number.
    adim.set(std::min(_baslangic, son));
    yuklendiMi.set(true);
    emit yuklemeBitti();
}

QCoro::Task<void> OgreticiDetayController::kapat(bool kucult)
{
    // Tutorial and step are copied before the pop, since the controller may go with its screen;
    // nothing of it is used afterwards.
    const OgreticiPtr o = ogretici;
    const int a = adim();
    Navigasyon::instance().pop();
    if (!kucult || !o)
        co_return;
    // When minimised, the service keeps the tutorial and the step reached before its button is
    // shown.
    auto& s = YuzenDugmeServis::inst();
    s.sonOgretici = o;
    s.sonOgreticiAdim = a;
    auto t = s.ogreticiDugmeGoster();
    co_await t;
}

QCoro::Task<void> OgreticiDetayController::aciklamaGoster()
{
    if (!ogretici)
        co_return;
    Dialoglar::Secenek s;
    s.baslik = ogretici->d;
    s.mesaj = ogretici->e;
    s.olumluYazi = DilGenel::inst().tamam();
    auto t = Dialoglar::goster(std::move(s));
    co_await t;
}

QCoro::Task<void> OgreticiDetayController::videoIzle()
{
    if (!ogretici || ogretici->g.isEmpty())
        co_return;
    auto t = InternetHelper::webSayfasiniAc(ogretici->g);
    co_await t;
}

// Looks the tutorial up locally and, if it is unknown, runs one check through
// OgreticiKontrolServis and looks again. If it is still missing, the user gets a notice. The file
// is taken by value, so the lambda's reference to it holds across the waits.
QCoro::Task<void> OgreticiDetayController::ogreticiyiAc(OgreticiDosya dosya)
{
    try {
        auto oku = [&] { return VeritabaniSistem::inst().ogretici().getirFromUid(dosya.ogreticiId, false); };
        std::optional<OgreticiEntity> o = oku();
        if (!o) {
            auto t = OgreticiKontrolServis::inst().kontrolEt(true);
            co_await t;
            o = oku();
        }
        if (!o) {
            const DilGenel& dil = DilGenel::inst();
            ServisBildirim::uyari(dil.itemBulunamadi(dil.ogretici()));
            co_return;
        }
        auto t = Navigasyon::instance().pushBekle(
            YardimRota::ogreticiDetay, OgreticiDetayControllerArgument{std::make_shared<OgreticiEntity>(std::move(*o)), 0});
        // Awaited inside the try block, so an exception from the push is logged too.
        co_await t;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("OgreticiDetayController->ogreticiyiAc"));
    }
}
