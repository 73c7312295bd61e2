/*
 * Loads the usage guide and answers taps on it. yukle asks KullanimServis first, falls back to the
 * application's registered list when that gives nothing or throws, then fills `liste` and clears
 * isBusy. adimSecildi narrows a step to one alternative through a dialog, asks for video or
 * tutorial in a second one and opens the choice, a tutorial through ogreticiAc. Exceptions while
 * loading or handling a tapped step are caught and logged by hataYaz.
 */
#include "arayuz/view/yardim/kullanim/kullanim_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/kullanim/kullanim_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <QPointer>

namespace {

// The numbers go into the menu entries as values and are compared again when the pick comes back.
enum class Eylem { video = 1, ogretici = 2 };

void hataYaz(const std::exception& e, const char* yer)
{
    LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KullanimController->") + QLatin1String(yer));
}

}

bool KullanimController::isTemelVideo() const
{
    // The card shows only when there is a video to open.
    const auto& f = GenelAyar::inst().temelKullanimVideoFonksiyonu;
    // Calling an empty std::function would throw, so it is tested first.
    if (!f)
        return false;
    const std::optional<QString> adres = f();
    return adres && !adres->isEmpty();
}

void KullanimController::onReady()
{
    // The coroutine runs on after its handle is dropped; nobody awaits it here, so yukle has to
    // deal with load errors itself.
    auto t = yukle();
    Q_UNUSED(t);
}

QCoro::Task<void> KullanimController::yukle()
{
    QPointer<KullanimController> ben(this);
    // Only the latest load fills the list.
    const int yukleme = ++_yukleme;
    std::vector<std::shared_ptr<KullanimData>> adimlar;
    try {
        auto t = KullanimServis::inst().getKullanimListe();
        adimlar = co_await t;
    } catch (const std::exception& e) {
        // Any failure of the downloaded guide gives the built-in one.
        hataYaz(e, "yukle");
        adimlar.clear();
    }
    if (!ben)
        co_return;
    // An empty guide is treated like a failed one.
    if (adimlar.empty() && GenelAyar::inst().kullanimListesiFonksiyonu) {
        try {
            auto u = GenelAyar::inst().kullanimListesiFonksiyonu();
            adimlar = co_await u;
        } catch (const std::exception& e) {
            // The screen then lists no steps.
            hataYaz(e, "yukle");
            adimlar.clear();
        }
    }
    // If load 2 starts while load 1 waits, load 1 later finds 1 != 2 and leaves both the list and
    // isBusy to load 2.
    if (!ben || yukleme != _yukleme)
        co_return;
    // The list goes in before isBusy clears, so the loader does not lift from an unfilled list. A
    // reload does not set isBusy again: the old steps stay until the new ones arrive.
    liste.ata(std::move(adimlar));
    isBusy.set(false);
}

QCoro::Task<void> KullanimController::temelVideoyuAc()
{
    // The address is asked for again at the tap, not remembered from when the card was drawn.
    const auto f = GenelAyar::inst().temelKullanimVideoFonksiyonu;
    if (!f)
        co_return;
    const std::optional<QString> adres = f();
    if (!adres || adres->isEmpty())
        co_return;
    auto t = InternetHelper::webSayfasiniAc(*adres);
    co_await t;
}

// The step is held by value, so it stays alive through the dialogs even if a reload replaces the
// list. No member is used after a wait.
QCoro::Task<void> KullanimController::adimSecildi(std::shared_ptr<KullanimData> adim)
{
    if (!adim)
        co_return;
    const DilGenel& dil = DilGenel::inst();
    try {
        if (!adim->altGruplar.empty()) {
            MenuElemanListe secenekler;
            // The index is the entry's value: picking the second alternative returns 1 and selects
            // altGruplar[1].
            for (size_t i = 0; i < adim->altGruplar.size(); ++i)
                secenekler.push_back(MenuEleman::yeni(static_cast<qulonglong>(i), adim->altGruplar[i]->ad));
            auto t = ListeDialog::radioDialog(dil.alternatifler(), secenekler, {dil.iptal(), true, {}, {}});
            const MenuElemanPtr secilen = co_await t;
            if (!secilen)
                co_return;
            // From here the alternative stands in for the step, with its own video and tutorial;
            // any alternatives nested below it are not asked about.
            adim = adim->altGruplar[secilen->deger.toULongLong()];
        }
        // Both methods are always offered: a video the deployment does not give says so (and warns
        // on opening), a tutorial that is not stored opens nothing.
        MenuElemanListe eylemler;
        eylemler.push_back(MenuEleman::yeni(static_cast<int>(Eylem::video), dil.videosunuIzle(),
                                            InternetHelper::isKurulumdaVar(adim->videoUrl)
                                                ? QString()
                                                : dil.buKurulumdaKullanilamiyor()));
        eylemler.push_back(MenuEleman::yeni(static_cast<int>(Eylem::ogretici), dil.resimliOgreticiIle()));
        auto t = ListeDialog::radioDialog(dil.yontemSecin(), eylemler, {dil.iptal(), true, {}, {}});
        const MenuElemanPtr eylem = co_await t;
        if (!eylem)
            co_return;
        if (eylem->deger.toInt() == static_cast<int>(Eylem::video)) {
            auto w = InternetHelper::webSayfasiniAc(adim->videoUrl);
            co_await w;
        } else {
            auto o = ogreticiAc(adim->ogreticiId);
            co_await o;
        }
    } catch (const std::exception& e) {
        hataYaz(e, "adimSecildi");
    }
}

QCoro::Task<bool> KullanimController::ogreticiAc(int64_t ogreticiId)
{
    std::optional<OgreticiEntity> ogretici;
    try {
        // An id of 0, the default for a step, skips the database. A read that throws is logged and
        // then counts as not found.
        if (ogreticiId > 0)
            ogretici = VeritabaniSistem::inst().ogretici().getirFromPrimaryKey(ogreticiId, false);
    } catch (const std::exception& e) {
        hataYaz(e, "ogreticiAc");
    }
    Navigasyon& nav = Navigasyon::instance();
    // The route is tested before the push, so an unregistered one also answers false.
    if (!ogretici || !nav.kayitli(YardimRota::ogreticiDetay))
        co_return false;
    auto t = nav.pushBekle(YardimRota::ogreticiDetay,
                           OgreticiDetayControllerArgument{std::make_shared<OgreticiEntity>(*ogretici), 0});
    co_await t;
    co_return true;
}
