/*
 * Loads, searches, sorts and deletes the records and decides what a tap or the back button means
 * in the current mode. `yuklendi` and `onTextDegisti` both end in the `sirala` coroutine, which
 * orders the rows by the stored settings and passes them to the base's `filtrele`. `isSecim` takes
 * precedence over `secimModu` in taps and in the title. A delete raises `veriDegisti`, which
 * `onClose` reads to announce the closing. Coroutines that use members after a wait hold a
 * QPointer to themselves, because the screen may be gone by then.
 */
#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/view/okul/liste_islemleri.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <functional>

namespace renkli_kayit_liste {
inline const DilGenel& rklDil() { return DilGenel::inst(); }

inline QString rklYer(const char* ad, const char* islem)
{
    return QString::fromUtf8(ad) + QStringLiteral("->") + QString::fromUtf8(islem);
}
}

template <class Tr>
RenkliKayitListeController<Tr>::RenkliKayitListeController() : itemAd(Tr::itemAd()), itemlerAd(Tr::itemlerAd())
{
}

// A `std::exception` is logged and what was gathered so far is returned, so callers cannot tell a
// failed read from an empty table.
template <class Tr>
auto RenkliKayitListeController<Tr>::tumKayitlar() -> std::vector<Oge>
{
    std::vector<Oge> sonuc;
    try {
        for (Entity& g : Tr::tablo().listele())
            sonuc.push_back(std::make_shared<Entity>(std::move(g)));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), renkli_kayit_liste::rklYer(Tr::ad, Tr::tumAd));
    }
    return sonuc;
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::yuklendi()
{
    // The presence of the argument is enough to turn pick mode on; its content is not read. This
    // runs before the rows are loaded, so they arrive with the mode already set.
    if (this->template argumentAs<typename Tr::Argument>())
        isSecim.set(true);
    auto t = sirala();
    co_await t;
}

// Descending order swaps the operands instead of negating the result, which keeps the comparison
// strict as `stable_sort` requires and leaves equal keys in their incoming order both ways. With
// B, A1, A2, where both A's have the same name, ascending gives A1, A2, B and descending B, A1,
// A2. An unknown kind returns before the empty `kucuk` could be called, which would throw.
template <class Tr>
void RenkliKayitListeController<Tr>::sirala(std::vector<Oge>& liste, int tur, bool isArtan)
{
    std::function<bool(const Entity&, const Entity&)> kucuk;
    switch (tur) {
    case 0: kucuk = [](const Entity& x, const Entity& y) { return x.c < y.c; }; break;
    case 1: kucuk = [](const Entity& x, const Entity& y) { return x.a < y.a; }; break;
    default: return;
    }
    std::stable_sort(liste.begin(), liste.end(), [&](const Oge& x, const Oge& y) {
        return isArtan ? kucuk(*x, *y) : kucuk(*y, *x);
    });
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::sirala(std::optional<std::vector<Oge>> liste)
{
    // No list means the whole table, while an empty list stays empty, as after a search without
    // hits.
    std::vector<Oge> kayitlar = liste ? std::move(*liste) : tumKayitlar();
    const typename Tr::Ayar a;
    sirala(kayitlar, a.siralamaType(), a.isArtan());
    // The controller can be destroyed during the wait, so `self` is tested before `this` is used
    // again. `kayitlar` lives in the coroutine frame and survives the suspension.
    QPointer<RenkliKayitListeController> self(this);
    co_await Base::tur();
    if (!self)
        co_return;
    auto t = this->filtrele(std::move(kayitlar));
    co_await t;
}

// Both sides are upper-cased, so "ali" finds "Kalite". The table is read again on each call, so
// widening or clearing the text brings back rows an earlier search left out.
template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onTextDegisti(QString metin)
{
    std::vector<Oge> sonuc;
    const QString aranan = metin.toUpper();
    for (Oge& g : tumKayitlar())
        if (aranan.isEmpty() || g->c.toUpper().contains(aranan))
            sonuc.push_back(std::move(g));
    auto t = sirala(std::move(sonuc));
    co_await t;
}

// Closes only when this controller's screen is the current one; otherwise a late tap would pop
// some other screen. The result is a copy, apart from the list's own object, and its type must be
// exactly `std::shared_ptr<Entity>` because `kayitSec` looks for that type.
template <class Tr>
void RenkliKayitListeController<Tr>::secVeKapat(const Oge& kayit)
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(std::make_shared<Entity>(kayit->getKopya()));
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onItemTiklandi(Oge kayit)
{
    if (isSecim()) {
        secVeKapat(kayit);
        co_return;
    }
    if (secimModu()) {
        this->secimiCevir(kayit);
        co_return;
    }
    auto t = itemDialog(kayit);
    co_await t;
}

// Outside pick mode a long press turns selection on if needed and then toggles the pressed row, so
// one gesture both starts the mode and marks the first record.
template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onItemUzunTiklandi(Oge kayit)
{
    if (isSecim()) {
        secVeKapat(kayit);
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    this->secimiCevir(kayit);
    co_return;
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::itemDialog(Oge kayit)
{
    BottomDialogSecenek s;
    s.itemListe = liste_islemleri::guncelleSilSatirlari(this, kayit);
    auto t = BottomDialog::goster(kayit->c, s);
    co_await t;
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onSil(Oge kayit)
{
    auto t = onSilToplu({std::move(kayit)});
    co_await t;
}

// Asks, deletes, then reports. If 3 of 5 records go and 2 fail, `silinen` is 3 and the change is
// announced. The trait `hataliSatirlarSeciliKalir` then decides: when true, a warning appears and
// the selection stays for another try; when false, `silmeSonucu` gets the 2 and the mode is
// switched.
template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onSilToplu(std::vector<Oge> kayitlar)
{
    if (kayitlar.empty())
        co_return;
    const DilGenel& dil = renkli_kayit_liste::rklDil();
    QPointer<RenkliKayitListeController> self(this);
    // The count is taken here, before `kayitlar` is moved into the delete call below.
    auto onay = liste_islemleri::silmeOnayi(liste_islemleri::silinecekMetni(itemAd, kayitlar.size()));
    if (!co_await onay || !self)
        co_return;
    // Set after the confirmation, so a declined question does not leave the screen marked as busy.
    mesgul.set(true);
    // What a deleted record leaves behind is the table's business.
    auto st = liste_islemleri::tablodanKaldir(
        this, std::move(kayitlar), [](const Entity& g) { return Tr::tablo().sil(g); },
        renkli_kayit_liste::rklYer(Tr::ad, "onSilToplu"), [](const Oge&) {});
    const auto n = co_await st;
    if (!n)
        co_return;
    const int kalan = n->kalan;
    if (n->silinen > 0) {
        veriDegisti = true;
        auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(ot);
    }
    if (kalan > 0 && Tr::hataliSatirlarSeciliKalir) {
        // A failed row stays, selected, and spoils the whole run's notice.
        Bildirim::uyari(dil.silinemedi());
    } else {
        liste_islemleri::silmeSonucu(kalan);
    }
    if (kalan == 0 || !Tr::hataliSatirlarSeciliKalir)
        secimModunuDegistir();
    mesgul.set(false);
}

// The base switches the mode first, then the count returns to zero, so the next selection's title
// does not start from the old number.
template <class Tr>
void RenkliKayitListeController<Tr>::secimModunuDegistir()
{
    Base::secimModunuDegistir();
    secilenSayisi.set(0);
}

// Undoes one layer per call: search, then pick mode, then selection, then the screen. With the
// search open in pick mode, the first call closes the search and the second closes the screen
// without a value, which `kayitSec` turns into a null pointer.
template <class Tr>
void RenkliKayitListeController<Tr>::geri()
{
    if (aramaModu()) {
        aramaModu.set(false);
        return;
    }
    if (isSecim()) {
        Navigasyon& nav = Navigasyon::instance();
        if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
            nav.pop();
        return;
    }
    if (secimModu()) {
        secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onGuncelleEkrani(Oge kayit)
{
    auto t = liste_islemleri::duzenlemeyiBekle(this, Tr::editRota(), Tr::editArgumenti(kayit));
    co_await t;
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::onEkleEkrani()
{
    QPointer<RenkliKayitListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(Tr::editRota());
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // There are three outcomes: no list of additions reloads everything, an empty list changes
    // nothing, and a filled one adds just those records without reading the table again.
    auto yeni = liste_islemleri::eklenenler<Entity>(sonuc);
    if (!yeni) {
        auto y = yuklendi();
        co_await y;
        co_return;
    }
    if (yeni->empty())
        co_return;
    auto e = this->ekleToplu(std::move(*yeni));
    co_await e;
}

template <class Tr>
QCoro::Task<void> RenkliKayitListeController<Tr>::ayarDialog()
{
    using AyarT = typename Tr::Ayar;
    const DilGenel& dil = renkli_kayit_liste::rklDil();
    const AyarT a;
    // Each callback below stores its value before calling `yenile`, which is given a factory for
    // fresh settings; `a` supplies just the starting values. The flag is true for the two settings
    // that affect the order and false for the count. The sort choices 0 and 1 must match the cases
    // in the static `sirala`.
    auto yenile = liste_islemleri::ayarYenileyici(this, [] { return AyarT(); });
    RadioListAyarSecenek siralamaSecenek;
    siralamaSecenek.icon = Ikonlar::harfSiralama();
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(dil.kayitSayisi(), a.kayitSayisi(),
                                 [yenile](int d) {
                                     AyarT().setKayitSayisi(d);
                                     yenile(false);
                                 }),
        new RadioListAyarWidget(a.siralamaType(), dil.siralamaTuru(),
                                menuSecenekleri({{0, dil.ad()}, {1, dil.tarih()}}),
                                [yenile](int d) {
                                    AyarT().setSiralamaType(d);
                                    yenile(true);
                                },
                                siralamaSecenek),
        new SiralamaYonTypeWidget(a.siralamaYonType(),
                                  [yenile](int d) {
                                      AyarT().setSiralamaYonType(d);
                                      yenile(true);
                                  }),
    };
    auto t = BottomDialog::goster(dil.ayarlar(), s);
    co_await t;
}

// Pick mode wins over selection mode, whose title is the bare number of selected rows. Otherwise
// the plural name is shown, followed by " (12)" for twelve records if the setting asks for the
// count.
template <class Tr>
QString RenkliKayitListeController<Tr>::ekranBasligi() const
{
    if (isSecim())
        return StringExtension::kelimelerinIlkHarfiniBuyut(renkli_kayit_liste::rklDil().itemSec(itemAd));
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    QString b = itemlerAd;
    if (ayar().isKayitSayisiniGoster())
        b += QStringLiteral(" (") + DilBase::sayiYaz(this->kayitSayisi()) + QStringLiteral(")");
    return b;
}

template <class Tr>
QCoro::Task<std::shared_ptr<typename Tr::Entity>> RenkliKayitListeController<Tr>::kayitSec()
{
    auto t = Navigasyon::instance().pushBekle(Tr::rota(), typename Tr::Argument{true});
    const std::any sonuc = co_await t;
    // The pointer form of `any_cast` gives null instead of throwing when the screen closed without
    // a record, so callers must check the returned pointer.
    if (const auto* g = std::any_cast<std::shared_ptr<Entity>>(&sonuc))
        co_return *g;
    co_return std::shared_ptr<Entity>();
}

template <class Tr>
void RenkliKayitListeController<Tr>::onClose()
{
    if (veriDegisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}
