/*
 * Implements the editor's two modes over one working record, kayit. yuklendi picks the mode from
 * the argument, the form changes kayit, and a save validates it, writes a trimmed copy and
 * announces the change. Adding then clears the form for the next record, while updating closes the
 * screen with its result. The saved name and colour are kept as a baseline, which must be
 * refreshed after each load or save for the unsaved-changes question to be right.
 */
#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

#include <QPointer>

#include <exception>

namespace renkli_kayit_edit {
inline const DilGenel& rkeDil() { return DilGenel::inst(); }

// The event is started and not waited for, so the caller goes on without knowing when or how it
// ends.
inline void rkeOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

inline QString rkeYer(const char* ad, const char* islem)
{
    return QString::fromUtf8(ad) + QStringLiteral("->") + QString::fromUtf8(islem);
}

// A write of the record's row; a database error is logged and reads as false.
template <class F>
bool rkeYaz(const QString& yer, F&& is)
{
    try {
        // A false returned by the write itself is passed on without a log entry; only an exception
        // is logged.
        return is();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer);
        return false;
    }
}
}

template <class Tr>
RenkliKayitEditController<Tr>::RenkliKayitEditController() : itemAd(Tr::itemAd())
{
}

template <class Tr>
void RenkliKayitEditController<Tr>::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

template <class Tr>
QCoro::Task<void> RenkliKayitEditController<Tr>::yuklendi()
{
    // Without an argument, or with one that carries no record, the editor stays in add mode.
    if (const auto* arg = argumentAs<typename Tr::Argument>(); arg && Tr::gelen(*arg)) {
        gelenKayit = Tr::gelen(*arg);
        // Editing works on a copy, so the caller's record stays untouched until a save succeeds.
        kayit.setKopya(*gelenKayit);
        isGuncelleme.set(true);
        degisim.set(degisim() + 1);
    }
    // Taken after the record is loaded; earlier, an untouched record would already count as
    // changed.
    girdileriSakla();
    co_return;
}

template <class Tr>
void RenkliKayitEditController<Tr>::onAdDegisti(const QString& metin)
{
    // The text is kept as typed and trimmed only for checks and saving, so an added trailing space
    // counts as an unsaved change.
    kayit.c = metin;
    degisim.set(degisim() + 1);
}

template <class Tr>
void RenkliKayitEditController<Tr>::setRenk(const std::optional<QColor>& renk)
{
    kayit.setRenk(renk);
    degisim.set(degisim() + 1);
}

template <class Tr>
QCoro::Task<void> RenkliKayitEditController<Tr>::renkSec()
{
    QPointer<RenkliKayitEditController> self(this);
    auto t = RenkDialog::getColor(kayit.getRenk());
    const std::optional<QColor> renk = co_await t;
    // Closing the picker without a colour leaves the current one, and nothing is stored if the
    // editor is gone by then.
    if (self && renk)
        setRenk(renk);
}

template <class Tr>
QString RenkliKayitEditController<Tr>::adHatasi(const QString& metin)
{
    // Outer spaces don't count: 100 characters between two spaces pass, 101 without spaces fail.
    // The size is in UTF-16 units, so an emoji outside the basic plane counts as two. An empty
    // result means the name is valid.
    const QString ad = metin.trimmed();
    if (ad.isEmpty())
        return renkli_kayit_edit::rkeDil().bosBirakmayiniz();
    if (ad.size() > adEnFazla)
        return renkli_kayit_edit::rkeDil().enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

template <class Tr>
QString RenkliKayitEditController<Tr>::baslik() const
{
    if (isGuncelleme())
        return kayit.c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(renkli_kayit_edit::rkeDil().yeniItem(itemAd));
}

template <class Tr>
bool RenkliKayitEditController<Tr>::_isGecerli()
{
    const DilGenel& dil = renkli_kayit_edit::rkeDil();
    if (!adHatasi(kayit.c).isEmpty()) {
        ServisBildirim::uyari(dil.gerekliAlanlariDoldurunuz());
        return false;
    }
    // The table keeps names trimmed, so the name is looked up as it will be stored.
    const QString aranan = kayit.c.trimmed();
    std::optional<Entity> mevcut;
    // A failed lookup refuses the save, since it cannot show whether the name is taken.
    try {
        mevcut = Tr::tablo().getirFromAd(aranan);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), renkli_kayit_edit::rkeYer(Tr::ad, "_isGecerli"));
        ServisBildirim::uyari(dil.islemGerceklestirilemedi());
        return false;
    }
    // A match with the same a as the working record is let through, so a record can be saved with
    // its name unchanged.
    if (mevcut && mevcut->a != kayit.a) {
        ServisBildirim::uyari(dil.itemZatenMevcut(yazilanAd(aranan)));
        return false;
    }
    return true;
}

template <class Tr>
QCoro::Task<void> RenkliKayitEditController<Tr>::onEkle()
{
    if (!_isGecerli())
        co_return;
    const DilGenel& dil = renkli_kayit_edit::rkeDil();
    // The trimmed name goes into a copy, so a failed insert leaves the typed text in the form for
    // another try.
    Entity yeni;
    yeni.setKopya(kayit);
    yeni.c = kayit.c.trimmed();
    if (!renkli_kayit_edit::rkeYaz(renkli_kayit_edit::rkeYer(Tr::ad, "onEkle"),
                                   [&] { return Tr::tablo().ekle(yeni); })) {
        ServisBildirim::uyari(dil.itemEklenemedi(itemAd));
        co_return;
    }
    kaydedildi = true;
    renkli_kayit_edit::rkeOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(dil.itemEklendi(itemAd));
    eklenenler.push_back(yeni.getKopya());
    // The record is emptied before the baseline is taken, so the blank form counts as unchanged,
    // and listeners are notified last, when both are in place.
    kayit = Entity();
    girdileriSakla();
    formSifirlama.set(formSifirlama() + 1);
    degisim.set(degisim() + 1);
}

template <class Tr>
QCoro::Task<void> RenkliKayitEditController<Tr>::onGuncelle()
{
    if (!_isGecerli())
        co_return;
    const DilGenel& dil = renkli_kayit_edit::rkeDil();
    Entity kopya;
    kopya.setKopya(kayit);
    kopya.c = kayit.c.trimmed();
    if (!renkli_kayit_edit::rkeYaz(renkli_kayit_edit::rkeYer(Tr::ad, "onGuncelle"),
                                   [&] { return Tr::tablo().guncelle(kopya); })) {
        ServisBildirim::uyari(dil.itemGuncellenemedi(itemAd));
        co_return;
    }
    kayit.setKopya(kopya);
    kaydedildi = true;
    renkli_kayit_edit::rkeOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(dil.itemGuncellendi(itemAd));
    // The caller shares this object and sees the new values from here on, which is why it is
    // updated only after the row was written.
    if (gelenKayit)
        gelenKayit->setKopya(kopya);
    // Must be set before ekrandanCik, which reads it through sonuc() for the value handed back.
    guncellendi = true;
    girdileriSakla();
    ekrandanCik();
}

template <class Tr>
QCoro::Task<void> RenkliKayitEditController<Tr>::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

// The std::any holds a bool in edit mode and a std::vector<Entity> in add mode, empty if nothing
// was added. The receiver must cast to exactly that type.
template <class Tr>
std::any RenkliKayitEditController<Tr>::sonuc() const
{
    if (isGuncelleme())
        return guncellendi;
    return eklenenler;
}

template <class Tr>
void RenkliKayitEditController<Tr>::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

template <class Tr>
void RenkliKayitEditController<Tr>::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    // Pops only while this editor's screen is the current one; otherwise the pop would close a
    // different screen and give it this result.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

template <class Tr>
void RenkliKayitEditController<Tr>::onClose()
{
    // Sent once on closing, however many records were added, and not at all if nothing was saved.
    if (kaydedildi)
        renkli_kayit_edit::rkeOlay(EsitlemeOlayType::ekranKapatildi);
}
