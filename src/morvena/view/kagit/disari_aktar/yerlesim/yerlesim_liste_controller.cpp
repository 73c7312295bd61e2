/*
 * Runs the list of stored export layouts: loading, search, selection, and the ways to add, change
 * and delete. yerlesimler is the full set, while the rows on show are a sorted and possibly
 * filtered copy that passes through sirala to filtrele. Adding and deleting must therefore update
 * both the full set and the shown rows. Most of the work is done in coroutines, which check a
 * QPointer after a wait before they touch members again, because the screen may have closed
 * meanwhile.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_controller.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/okul/liste_islemleri.h"

#include <QPointer>

#include <algorithm>

namespace {
const DilGenel& ylcDil() { return DilGenel::inst(); }
}

YerlesimListeController::YerlesimListeController()
    : itemAd(DilGenel::inst().yerlesim()), baslik(DilGenel::inst().yerlesim()),
      kagitServis(std::make_shared<KagitServis>())
{
}

QCoro::Task<void> YerlesimListeController::yuklendi()
{
    if (const auto* arg = argumentAs<YerlesimListeControllerArgument>(); arg && arg->kagitServis)
        kagitServis = arg->kagitServis;
    QPointer<YerlesimListeController> self(this);
    auto l = YerlesimServis::inst().listele();
    co_await l;
    if (!self)
        co_return;
    // The service's list is read only after listele has finished, so the full set reflects that
    // load.
    yerlesimler = YerlesimServis::inst().liste();
    auto t = sirala(yerlesimler);
    co_await t;
}

// Takes the list by value: sorting and moving it on leaves the order of yerlesimler as it was.
QCoro::Task<void> YerlesimListeController::sirala(std::vector<Oge> liste)
{
    YerlesimServis::adaGoreSirala(liste);
    QPointer<YerlesimListeController> self(this);
    co_await tur();
    if (!self)
        co_return;
    auto t = filtrele(std::move(liste));
    co_await t;
}

QCoro::Task<void> YerlesimListeController::onTextDegisti(QString metin)
{
    // Upper case by Unicode's default rules, never by the interface language.
    const QString aranan = metin.toUpper();
    std::vector<Oge> sonuc;
    // Each search starts from the full set and not from the last result, so shortening the text
    // brings rows back. Both sides are upper-cased: "sinif" becomes "SINIF" and finds "Sınıf",
    // since dotless ı also becomes I. Empty text matches everything.
    for (const Oge& y : yerlesimler)
        if (aranan.isEmpty() || y->b.toUpper().contains(aranan))
            sonuc.push_back(y);
    auto t = sirala(std::move(sonuc));
    co_await t;
}

QCoro::Task<void> YerlesimListeController::onItemTiklandi(Oge yerlesim)
{
    // In selection mode a click only toggles the row; otherwise it opens the row's actions.
    if (secimModu()) {
        secimiCevir(yerlesim);
        co_return;
    }
    auto t = itemDialog(std::move(yerlesim));
    co_await t;
}

QCoro::Task<void> YerlesimListeController::onItemUzunTiklandi(Oge yerlesim)
{
    // The mode is switched on only if it is off, so a long press on a further row adds to or takes
    // from the selection already made.
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(yerlesim);
    co_return;
}

QCoro::Task<void> YerlesimListeController::itemDialog(Oge yerlesim)
{
    BottomDialogSecenek s;
    s.itemListe = liste_islemleri::guncelleSilSatirlari(this, yerlesim);
    auto t = BottomDialog::goster(yerlesim->b, s);
    co_await t;
}

QCoro::Task<void> YerlesimListeController::onEkleEkrani()
{
    QPointer<YerlesimListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(YerlesimEditController::rota,
                                              YerlesimEditControllerArgument{kagitServis, nullptr});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // The editor's own exit carries a value, even when nothing was added. No value means the
    // screen closed some other way, so what was saved is unknown and the list is loaded again.
    if (!sonuc.has_value()) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    auto eklenenler = liste_islemleri::eklenenler<YerlesimData>(sonuc);
    if (!eklenenler || eklenenler->empty())
        co_return;
    std::vector<Oge> yeni = std::move(*eklenenler);
    // The new layouts go into the full set before the vector is moved to ekleToplu; after the move
    // it could no longer be relied on. With 3 layouts and 2 added, the search then covers 5.
    yerlesimler.insert(yerlesimler.end(), yeni.begin(), yeni.end());
    auto e = ekleToplu(std::move(yeni));
    co_await e;
}

QCoro::Task<void> YerlesimListeController::onGuncelleEkrani(Oge yerlesim)
{
    // The editor gets the row's own object and copies a saved change back into it, so yerlesimler
    // needs no replacement.
    auto t = liste_islemleri::duzenlemeyiBekle(this, YerlesimEditController::rota,
                                               YerlesimEditControllerArgument{kagitServis, yerlesim});
    co_await t;
}

QCoro::Task<void> YerlesimListeController::onSil(Oge yerlesim)
{
    auto t = onSilToplu({std::move(yerlesim)});
    co_await t;
}

QCoro::Task<void> YerlesimListeController::onSilToplu(std::vector<Oge> silinecekler)
{
    if (silinecekler.empty())
        co_return;
    QPointer<YerlesimListeController> self(this);
    auto onay = liste_islemleri::silmeOnayi(liste_islemleri::silinecekMetni(itemAd, silinecekler.size()));
    // The answer is awaited first and self is checked after it, since the screen can close while
    // the question is open.
    if (!co_await onay || !self)
        co_return;
    int silinen = 0;
    int basarisiz = 0;
    for (const Oge& y : silinecekler) {
        auto s = YerlesimServis::inst().silSonucu(y);
        const YerlesimSilSonuc sonuc = co_await s;
        if (!self)
            co_return;
        // A refused layout counts neither as deleted nor as failed, and the loop goes on with the
        // rest.
        if (sonuc == YerlesimSilSonuc::reddedildi)
            continue;
        if (sonuc == YerlesimSilSonuc::yazilamadi) {
            ++basarisiz;
            continue;
        }
        ++silinen;
        // Removed from the full set as well as from the shown rows, or the next search would bring
        // the deleted layout back.
        std::erase(yerlesimler, y);
        auto st = sil(y);
        co_await st;
        if (!self)
            co_return;
    }
    // Every layout refused in its own dialog: nothing was asked to go, nothing to tell.
    if (basarisiz > 0) {
        // One failure outweighs any number of successes: with 2 deleted and 1 failed, only this
        // warning appears.
        ServisBildirim::uyari(ylcDil().silinemedi());
    } else if (silinen > 0) {
        Bildirim::olumlu(ylcDil().silindi(), false);
        SesHelper::silindi();
    }
    secimModunuDegistir();
}

void YerlesimListeController::secimModunuDegistir()
{
    ListeControllerBase::secimModunuDegistir();
    // The count is zeroed along with the mode change, so the next selection's title does not start
    // from an old number.
    secilenSayisi.set(0);
}

void YerlesimListeController::geri()
{
    // One step for each call: with search and selection both on, the first call ends the search,
    // the second the selection, and the third leaves the screen.
    if (aramaModu()) {
        aramaModu.set(false);
        return;
    }
    if (secimModu()) {
        secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}

QString YerlesimListeController::ekranBasligi() const
{
    // While selecting, the title is just the number of chosen rows; otherwise the record count
    // follows the name in brackets, as in "name (12)".
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    return baslik + QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
}
