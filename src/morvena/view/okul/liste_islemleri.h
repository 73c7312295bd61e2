#pragma once

// Steps the record list controllers share: the delete question and its outcome, the rows of a
// record's sheet, waiting on the editor, the records an add screen hands back and the renewal of
// the list's settings.

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace liste_islemleri {

// "One <item> will be deleted" or "<n> <items> will be deleted".
inline QString silinecekMetni(const QString& itemAd, size_t adet)
{
    const DilGenel& dil = DilGenel::inst();
    return adet == 1 ? dil.itemSilinecek(itemAd) : dil.adetItemSilinecek(qint64(adet), itemAd);
}

// Asks the delete question after `metin`; true when the user confirms.
inline QCoro::Task<bool> silmeOnayi(QString metin)
{
    const DilGenel& dil = DilGenel::inst();
    DialogSecenek ds;
    ds.baslik = dil.uyari();
    ds.mesaj = metin + QStringLiteral(". ") + dil.devamEtmekIstediginizdenEminMisiniz();
    ds.olumsuzYazi = dil.iptal();
    ds.olumluYazi = dil.sil();
    ds.yikici = true;
    auto onay = Dialoglar::goster(ds);
    co_return co_await onay;
}

// Asks whether a built-in record, which cannot be edited, should be cloned instead.
inline QCoro::Task<bool> klonlamaOnayi()
{
    const DilGenel& dil = DilGenel::inst();
    DialogSecenek ds;
    ds.baslik = dil.uyari();
    ds.mesaj = dil.sistemKaydiGuncellenemez() + QStringLiteral(". ") + dil.klonlamakIstermisiniz();
    ds.olumsuzYazi = dil.iptal();
    ds.olumluYazi = dil.klonla();
    auto onay = Dialoglar::goster(ds);
    co_return co_await onay;
}

// Tells how a delete ended: deleted with its sound, or the failure when `kalan` records stayed.
inline void silmeSonucu(int kalan)
{
    const DilGenel& dil = DilGenel::inst();
    if (kalan == 0) {
        Bildirim::olumlu(dil.silindi(), false);
        SesHelper::silindi();
    } else {
        ServisBildirim::uyari(dil.silinemedi());
    }
}

struct SilmeSayisi {
    int silinen = 0;
    int kalan = 0;
};

// Removes each record in order with `kaldir` (a task, true when the stored data let it go), then
// its row, after `silindi` saw it; a failed one stays. Nothing when the controller went meanwhile.
template <class C, class K, class S>
QCoro::Task<std::optional<SilmeSayisi>> siraylaKaldir(C* c, std::vector<typename C::Oge> liste, K kaldir, S silindi)
{
    QPointer<C> self(c);
    SilmeSayisi n;
    for (const auto& o : liste) {
        auto k = kaldir(o);
        const bool tamam = co_await k;
        if (!self)
            co_return std::nullopt;
        if (!tamam) {
            ++n.kalan;
            continue;
        }
        ++n.silinen;
        silindi(o);
        auto st = c->sil(o);
        co_await st;
        if (!self)
            co_return std::nullopt;
    }
    co_return n;
}

// The same with a table's delete: an error it throws is logged at `yer` and keeps the record.
template <class C, class T, class S>
QCoro::Task<std::optional<SilmeSayisi>> tablodanKaldir(C* c, std::vector<typename C::Oge> liste, T tabloSil, QString yer,
                                                       S silindi)
{
    using Oge = typename C::Oge;
    auto t = siraylaKaldir(
        c, std::move(liste),
        [&tabloSil, &yer](Oge o) -> QCoro::Task<bool> {
            bool tamam = false;
            try {
                tamam = tabloSil(*o);
            } catch (const std::exception& e) {
                LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer);
            }
            co_return tamam;
        },
        std::move(silindi));
    co_return co_await t;
}

// A row of a sheet with a symbol for its icon.
inline BottomDialogItem sayfaSatiri(const QString& sembol, const QString& baslik, std::function<void()> eylem)
{
    BottomDialogItem b;
    b.icon = Ikonlar::sembol(sembol);
    b.baslik = baslik;
    b.eylem = std::move(eylem);
    return b;
}

// A row of a record's sheet: closes the sheet, then runs `is` on the controller while it lives.
template <class C, class F>
BottomDialogItem sayfaSatiri(const QString& sembol, const QString& baslik, C* c, F is)
{
    QPointer<C> self(c);
    return sayfaSatiri(sembol, baslik, [self, is] {
        Navigasyon::instance().overlaylariKapat();
        if (self) {
            auto t = is(*self);
            Q_UNUSED(t);
        }
    });
}

// The edit and delete rows of a record's sheet.
template <class C, class O>
QList<BottomDialogItem> guncelleSilSatirlari(C* c, O oge, const QString& silSembol = QStringLiteral("⌫"))
{
    const DilGenel& dil = DilGenel::inst();
    return {sayfaSatiri(QStringLiteral("✎"), dil.guncelle(), c, [oge](C& x) { return x.onGuncelleEkrani(oge); }),
            sayfaSatiri(silSembol, dil.sil(), c, [oge](C& x) { return x.onSil(oge); })};
}

// Opens the editor of a record and waits; a saved edit redraws the rows, the edited object
// already carrying the change.
template <class C>
QCoro::Task<void> duzenlemeyiBekle(C* c, QString rota, std::any argument)
{
    QPointer<C> self(c);
    auto t = Navigasyon::instance().pushBekle(rota, std::move(argument));
    const std::any sonuc = co_await t;
    if (self && std::any_cast<bool>(&sonuc)) {
        auto g = self->guncelle();
        co_await g;
    }
}

// What an add screen handed back, as fresh copies of the records; nothing when it was left by
// other means.
template <class E>
std::optional<std::vector<std::shared_ptr<E>>> eklenenler(const std::any& sonuc)
{
    const auto* liste = std::any_cast<std::vector<E>>(&sonuc);
    if (!liste)
        return std::nullopt;
    std::vector<std::shared_ptr<E>> yeni;
    for (const E& e : *liste)
        yeni.push_back(std::make_shared<E>(e.getKopya()));
    return yeni;
}

// Renews the controller's settings from `oku` after a change; a change of the order sorts again.
template <class C, class F>
std::function<void(bool)> ayarYenileyici(C* c, F oku)
{
    QPointer<C> self(c);
    return [self, oku](bool yenidenSirala) {
        if (!self)
            return;
        self->ayar.set(oku());
        if (yenidenSirala) {
            auto t = self->sirala();
            Q_UNUSED(t);
        }
    };
}

// The end of a delete that tells a failure by a plain notice: the notice, leaving selection mode,
// then the deleted rows go.
template <class C>
QCoro::Task<void> silinenleriKaldir(C* c, std::vector<typename C::Oge> silinenler, bool hataVar)
{
    const DilGenel& dil = DilGenel::inst();
    // A failure is named, not hidden behind the deleted notice.
    if (hataVar) {
        Bildirim::uyari(dil.silinemedi());
    } else {
        Bildirim::olumlu(dil.silindi(), false);
        auto ses = SesHelper::cal(SesHelper::silindiSesi);
        Q_UNUSED(ses);
    }
    QPointer<C> self(c);
    c->secimModunuDegistir();
    if (!silinenler.empty()) {
        auto t = c->silToplu(std::move(silinenler));
        co_await t;
    }
    if (self)
        self->secilenSayisi.set(0);
}

// The settings sheet of a list whose controller takes each change itself: record count, the
// list's own sort control `SiralamaW` and the direction.
template <class SiralamaW, class C>
QCoro::Task<void> ayarSayfasi(C* c, int kayitSayisi, int siralama, int yon)
{
    QPointer<C> self(c);
    // A change of the order sorts again, on the controller while it lives.
    const auto siralamaIsi = [self](QCoro::Task<void> (C::*is)(int)) {
        return [self, is](int v) {
            if (!self)
                return;
            auto t = (self.data()->*is)(v);
            Q_UNUSED(t);
        };
    };
    const DilGenel& dil = DilGenel::inst();
    BottomDialogSecenek s;
    s.icerik = {
        new GorunurlukTypeWidget(dil.kayitSayisi(), kayitSayisi,
                                 [self](int v) {
                                     if (self)
                                         self->onKayitSayisiDegisti(v);
                                 }),
        new SiralamaW(siralama, siralamaIsi(&C::onSiralamaDegisti)),
        new SiralamaYonTypeWidget(yon, siralamaIsi(&C::onSiralamaYonDegisti)),
    };
    auto t = BottomDialog::goster(dil.ayarlar(), s);
    co_await t;
}

}
