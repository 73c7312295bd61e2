/*
 * Fills the translation editor and saves its edits. yuklendi takes the entry and the service from
 * the screen's argument; init then loads the reference texts before the edited ones, because
 * _diliYukle pairs the two by key. A search changes only which of the shared items are shown, so
 * onKaydet also saves edits in rows that are filtered out. The screen may close during a wait, so
 * the coroutines that go on using the controller afterwards hold a QPointer to it and test that
 * first.
 */
#include "arayuz/ayar/dil/dil_duzenle_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace {
// A picker installed on the service goes first; otherwise the picker screen is pushed and its
// result awaited. A result of another type, an empty std::any included, makes any_cast return null
// and so gives a null entry.
QCoro::Task<std::shared_ptr<DilData>> dilSec(DilDuzenlemeServis& servis)
{
    if (servis.dilSecici) {
        auto gorev = servis.dilSecici();
        co_return co_await gorev;
    }
    auto gorev = Navigasyon::instance().pushBekle(QStringLiteral("DilSecimEkran"));
    const std::any sonuc = co_await gorev;
    if (const auto* dil = std::any_cast<std::shared_ptr<DilData>>(&sonuc))
        co_return *dil;
    co_return std::shared_ptr<DilData>();
}

// The texts of a map, leaving out keys that hold "__" and values that are not texts.
QHash<QString, QString> metinler(const std::optional<DilHaritasi>& harita)
{
    QHash<QString, QString> sonuc;
    if (!harita || !harita->is_object())
        return sonuc;
    for (const auto& [anahtar, deger] : harita->items()) {
        if (anahtar.find("__") != std::string::npos || !deger.is_string())
            continue;
        sonuc.insert(QString::fromStdString(anahtar), QString::fromStdString(deger.get<std::string>()));
    }
    return sonuc;
}
}

DilDuzenleController::DilDuzenleController(QObject* ebeveyn) : ControllerBase(ebeveyn), baslik(DilGenel::inst().duzenle())
{
}

void DilDuzenleController::onReady()
{
    // The task starts at once and is not awaited: onReady returns at its first real wait, while
    // loading goes on.
    yuklendi();
}

QCoro::Task<void> DilDuzenleController::yuklendi()
{
    const auto* arguman = argumentAs<DilDuzenleControllerArgument>();
    // Without an entry and a service nothing is loaded, and the title keeps the general text set
    // in the constructor.
    if (!arguman || !arguman->dilData || !arguman->dilDuzenlemeServis)
        co_return;
    dilData = arguman->dilData;
    // The caller's own entry: the flag stays on it after the editor closes.
    dilData->isDuzenlenmis = true;
    dilDuzenlemeServis = arguman->dilDuzenlemeServis;
    baslik.set(dilData->ad);
    auto gorev = init();
    co_await gorev;
}

QCoro::Task<void> DilDuzenleController::init(bool isSectir)
{
    QPointer<DilDuzenleController> bu(this);
    mesgul.set(true);
    tumItemlar.clear();
    gosterilenItemlar.clear();
    auto referans = referansDiliYukle(isSectir);
    co_await referans;
    // The early returns do not reset mesgul because they are taken only when the controller no
    // longer exists.
    if (!bu)
        co_return;
    // Both calls append to the same lists, so awaiting one before starting the other keeps the
    // general texts first.
    auto genel = _diliYukle(true);
    co_await genel;
    if (!bu)
        co_return;
    auto uygulama = _diliYukle(false);
    co_await uygulama;
    if (!bu)
        co_return;
    emit yenilendi();
    mesgul.set(false);
}

QCoro::Task<void> DilDuzenleController::referansDiliYukle(bool isSectir)
{
    QPointer<DilDuzenleController> bu(this);
    if (isSectir) {
        const DilGenel& g = DilGenel::inst();
        Dialoglar::Secenek s;
        s.baslik = g.uyari();
        s.mesaj = g.kaynakDiliSecin();
        s.olumsuzYazi = g.iptal();
        s.olumluYazi = g.tamam();
        auto soru = Dialoglar::goster(s);
        co_await soru;   // whatever the answer, the picker follows
        if (!bu)
            co_return;
        auto secim = dilSec(*dilDuzenlemeServis);
        auto secilen = co_await secim;
        if (!bu)
            co_return;
        if (secilen)
            referansDil = secilen;
    }
    // Reached with no reference only before one was set: a cancelled picker keeps the previous
    // language. Interface code "tr" gives Turkish; "de", or no locale at all, gives English.
    if (!referansDil) {
        const auto locale = GenelAyar::inst().locale();
        const QString kod = locale ? locale->languageCode().toLower() : QString();
        referansDil = kod.contains(QLatin1String("tr"))
            ? std::make_shared<DilData>(QStringLiteral("tr"), std::nullopt, std::nullopt, QString::fromUtf8("Türkçe"), QString())
            : std::make_shared<DilData>(QStringLiteral("en"), std::nullopt, std::nullopt, QStringLiteral("English"), QString());
    }
    referansGenel.clear();
    referansUygulama.clear();
    auto genel = dilDuzenlemeServis->getDilMap(referansDil, true);
    const auto genelHarita = co_await genel;
    if (!bu)
        co_return;
    auto uygulama = dilDuzenlemeServis->getDilMap(referansDil, false);
    const auto uygulamaHarita = co_await uygulama;
    if (!bu)
        co_return;
    // A map that could not be loaded becomes an empty table here, so its rows show a blank
    // reference and not the texts of the previous language.
    referansGenel = metinler(genelHarita);
    referansUygulama = metinler(uygulamaHarita);
}

QCoro::Task<void> DilDuzenleController::_diliYukle(bool isGenel)
{
    QPointer<DilDuzenleController> bu(this);
    auto gorev = dilDuzenlemeServis->getDilMap(dilData, isGenel);
    const auto harita = co_await gorev;
    if (!bu || !harita || !harita->is_object())
        co_return;
    const QHash<QString, QString>& referans = isGenel ? referansGenel : referansUygulama;
    for (const auto& [anahtarStd, deger] : harita->items()) {
        const QString anahtar = QString::fromStdString(anahtarStd);
        if (anahtar.contains(QLatin1String("__")) || !deger.is_string())
            continue;
        const auto ref = referans.constFind(anahtar);
        // A key whose reference text exists but is empty is left out; a key the reference lacks is
        // still shown. With the reference {a: "", b: "Save"}, the edited key a is skipped, b is
        // paired with "Save", and c appears with a blank reference.
        if (ref != referans.constEnd() && ref->isEmpty())
            continue;
        auto item = std::make_shared<DilEditData>();
        item->anahtar = anahtar;
        item->referansMetin = ref != referans.constEnd() ? *ref : QString();
        item->kayitliMetin = QString::fromStdString(deger.get<std::string>());
        item->metin = item->kayitliMetin;
        item->isGenel = isGenel;
        tumItemlar.push_back(item);
        gosterilenItemlar.push_back(item);
    }
}

void DilDuzenleController::onAra(const QString& metin)
{
    gosterilenItemlar.clear();
    if (metin.isEmpty()) {
        gosterilenItemlar = tumItemlar;
    } else {
        const QString aranan = metin.toLower();
        for (const auto& item : tumItemlar) {
            // Compares the reference and the loaded text, not the current edit, so typing in a row
            // does not change whether it matches.
            if (item->referansMetin.toLower().contains(aranan) || item->kayitliMetin.toLower().contains(aranan))
                gosterilenItemlar.push_back(item);
        }
    }
    emit yenilendi();
}

QCoro::Task<void> DilDuzenleController::onKaydet()
{
    QPointer<DilDuzenleController> bu(this);
    mesgul.set(true);
    // No text is saved empty, and a text whose loaded form has a placeholder cannot lose every "_".
    for (const auto& item : tumItemlar) {
        // Example: "_adet files" edited to "files" goes back to "_adet files", since the loaded
        // form has a "_" and the edit has none.
        if (item->metin.isEmpty() || (item->kayitliMetin.contains(QLatin1Char('_')) && !item->metin.contains(QLatin1Char('_'))))
            item->metin = item->kayitliMetin;
    }
    auto gorev = dilDuzenlemeServis->onKaydet(dilData, tumItemlar);
    const bool kaydedildi = co_await gorev;
    // Until the check of bu, only locals and shared instances are used, so the notice and the
    // reload still happen if the editor was closed during the save.
    const DilGenel& g = DilGenel::inst();
    if (kaydedildi) {
        DilBildirim::olumlu(g.itemKaydedildi(g.dil()));
        GenelAyar::inst().dilCevirileriniYukle();
    } else {
        DilBildirim::uyari(g.islemGerceklestirilemedi());
    }
    if (bu)
        mesgul.set(false);
}

QCoro::Task<void> DilDuzenleController::kaydetVeReferansSec()
{
    QPointer<DilDuzenleController> bu(this);
    // Saving has to come first: init clears the item lists, and the edits with them.
    auto kaydet = onKaydet();
    co_await kaydet;
    if (!bu)
        co_return;
    auto yukle = init(true);
    co_await yukle;
}
