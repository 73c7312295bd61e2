/*
 * Holds the state behind the language settings screen and carries out its actions. yuklendi fills
 * the two lists, setDil stores a choice and starts the catalogue reload, and the coroutines add,
 * edit or delete edited translations through the shared service. Screens follow the observable
 * members, so each action ends by setting those and not by touching widgets.
 */
#include "arayuz/ayar/dil/dil_ayar_controller.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_duzenle_controller.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/navigasyon.h"

#include <QPointer>

DilAyarController::DilAyarController(QObject* ebeveyn)
    : ControllerBase(ebeveyn), servis(std::make_shared<DilDuzenlemeServis>()), mevcut(std::make_shared<DilData>())
{
}

void DilAyarController::onReady()
{
    yuklendi();
}

QCoro::Task<void> DilAyarController::yuklendi()
{
    // The controller can be destroyed while the list is awaited; the QPointer then reads null and
    // the coroutine ends before it touches a member.
    QPointer<DilAyarController> bu(this);
    if (auto kullanilan = GenelAyar::inst().getKullanimdakiDilData())
        mevcut.set(kullanilan);
    auto gorev = servis->getListe();
    auto liste = co_await gorev;
    if (!bu)
        co_return;
    duzenlenenler.ata(std::move(liste));
    // Filled after the wait as well, so the shipped languages appear together with the edited
    // ones.
    gosterilenler.ata(dilDataListe());
}

void DilAyarController::setDil(std::shared_ptr<DilData> dil, bool isDuzenlenmis)
{
    if (!dil)
        return;
    mevcut.set(dil);
    std::optional<DilAyar> kayit;
    try {
        auto& kutu = GenelHiveServis::_dilAyar();
        // The choice lives in one record at index 0: the first choice adds it, later ones
        // overwrite its fields.
        if (kutu.isEmpty()) {
            kayit = *kutu.add(DilAyar(dil->languageCode, dil->scriptCode, dil->countryCode, isDuzenlenmis));
        } else {
            auto ilk = kutu.getAt(0);
            ilk->languageCode = dil->languageCode;
            ilk->scriptCode = dil->scriptCode;
            ilk->countryCode = dil->countryCode;
            ilk->isDuzenlenmis = isDuzenlenmis;
            ilk->save();
            GenelAyar::inst().ayarServis().setOgreticiSonKontrolUtc(0);
            kayit = *ilk;
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DilAyarController->setDil"));
        DilBildirim::hata(DilGenel::inst().islemGerceklestirilemedi());
        // Leaving here skips the reload, so the loaded catalogues stay as they are when the record
        // could not be written.
        return;
    }
    // Not waited for: the catalogues reload and the interface redraws on their own.
    GenelAyar::inst().dilCevirileriniYukle(kayit);
    DilBildirim::olumlu(DilGenel::inst().basarili());
}

QCoro::Task<void> DilAyarController::onDuzenlenecekDilEkle()
{
    QPointer<DilAyarController> bu(this);
    auto gorev = servis->dilEkle();
    auto dil = co_await gorev;
    // An empty result means no language was added, so the choice and the list stay unchanged.
    if (!bu || !dil)
        co_return;
    mevcut.set(dil);
    setDil(dil, true);
    duzenlenenler.ekle(dil);
}

QCoro::Task<void> DilAyarController::onDuzenle(std::shared_ptr<DilData> dil)
{
    // The editor receives the same language object and service, not copies.
    auto gorev = Navigasyon::instance().pushBekle(QStringLiteral("DilDuzenleEkran"), DilDuzenleControllerArgument{dil, servis});
    co_await gorev;
}

QCoro::Task<void> DilAyarController::onSil(std::shared_ptr<DilData> dil)
{
    QPointer<DilAyarController> bu(this);
    auto gorev = servis->dilSil(dil);
    const bool silindi = co_await gorev;
    if (!bu || !silindi)
        co_return;
    auto liste = duzenlenenler.liste();
    // Compares the shared pointers, so the very object passed in is removed; an equal language
    // held by another object would stay.
    std::erase(liste, dil);
    duzenlenenler.ata(std::move(liste));
}

void DilAyarController::onAra(const QString& metin)
{
    gosterilenler.ata(dilDataAra(metin));
}

// Pairs with isStandartIsaretli: both need the same language, and the edited flag of the one in
// use decides which card shows the mark, so the two are never true together.
bool DilAyarController::isDuzenlenenIsaretli(const DilData& dil) const
{
    const auto& m = mevcut();
    return m && m->isEsit(dil) && m->duzenlenmis();
}

bool DilAyarController::isStandartIsaretli(const DilData& dil) const
{
    const auto& m = mevcut();
    return m && m->isEsit(dil) && !m->duzenlenmis();
}
