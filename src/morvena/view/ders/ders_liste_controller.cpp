/*
 * Supplies the course side of the shared name list: loading, finding, saving and removing courses,
 * and two extra menu entries. DersTuru's static functions go to the standard-data service or
 * straight to the course table, and the controller adds what needs a selection or a dialog. The
 * largest job is the merge, which takes the selection, asks for a name, renames the course that
 * stays, then moves the records of the others to it and removes them one at a time. The merge and
 * the menu entries hold a QPointer, because the controller can be destroyed before they resume or
 * are chosen.
 */
#include "morvena/view/ders/ders_liste_controller.h"

#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

namespace {
void dersListeLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}
}

QString DersTuru::itemAd() { return Dil::inst().ders(); }
QString DersTuru::itemlerAd() { return Dil::inst().dersler(); }

// An exception is logged and yields an empty list, the same result as having no courses.
QCoro::Task<std::vector<std::shared_ptr<DersEntity>>> DersTuru::tumu()
{
    try {
        auto t = StandartDataServis::tumDersler();
        co_return co_await t;
    } catch (const std::exception& e) {
        dersListeLog(e, "DersListeController->tumDersler");
    }
    co_return {};
}

// Gives the id of the course the service finds under this name, or nullopt when there is none.
// There is no catch here, so an exception reaches the awaiting caller.
QCoro::Task<std::optional<int64_t>> DersTuru::ayniAdliId(QString ad)
{
    auto t = StandartDataServis::getDers(ad);
    const std::shared_ptr<DersEntity> d = co_await t;
    if (!d)
        co_return std::nullopt;
    co_return d->a;
}

QCoro::Task<bool> DersTuru::kaldir(std::shared_ptr<DersEntity> ders)
{
    // Built-in courses go through the service and the user's own through the table. An exception
    // on either route is logged and turned into false, so callers handle one kind of failure.
    try {
        if (ders->yeniTipSistem()) {
            auto t = StandartDataServis::dersSil(ders);
            co_return co_await t;
        }
        co_return Veritabani::inst().ders().sil(*ders);
    } catch (const std::exception& e) {
        dersListeLog(e, "DersListeController->onSilToplu");
    }
    co_return false;
}

bool DersTuru::ekle(DersEntity& d) { return Veritabani::inst().ders().ekle(d); }
bool DersTuru::guncelle(DersEntity& d) { return Veritabani::inst().ders().guncelle(d); }

std::vector<AdListeMenuGirdisi> DersListeController::menuGirdileri()
{
    auto l = AdListeController::menuGirdileri();
    // The menu actions keep this lambda, so it holds a QPointer instead of this: once the
    // controller is gone, the entry does nothing.
    QPointer<DersListeController> self(this);
    const DilGenel& dil = DilGenel::inst();
    l.push_back({StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemOlustur(dil.standartItem(itemlerAd))), [self] {
                     if (self) {
                         // A QCoro task starts at once and runs on after its Task object is
                         // dropped, so the click handler need not wait for it.
                         auto t = self->varsayilanDersleriOlustur();
                         Q_UNUSED(t);
                     }
                 }});
    l.push_back({Dil::inst().dersleriBirlestir(), [self] {
                     if (self) {
                         auto t = self->kopyaDersIsimleriniDuzelt();
                         Q_UNUSED(t);
                     }
                 }});
    return l;
}

QCoro::Task<void> DersListeController::varsayilanDersleriOlustur()
{
    auto t = standartlariOlustur([] { return DersStandart::standartOlustur(true); });
    co_await t;
}

QCoro::Task<QString> DersListeController::silmeMesaji(const std::vector<Oge>& liste)
{
    QPointer<DersListeController> self(this);
    StandartDataServis::Liste<OptikFormEntity> formlar;
    // If the forms cannot be loaded, the list stays empty and the shared delete message is used
    // below.
    try {
        auto t = StandartDataServis::tumFormlar();
        formlar = co_await t;
    } catch (const std::exception& e) {
        dersListeLog(e, "DersListeController->onSilToplu");
    }
    QStringList adlar;
    for (const Oge& d : liste)
        for (const auto& f : formlar)
            if (std::any_of(f->alanlar.begin(), f->alanlar.end(), [&](const OptikFormAlanEntity& a) { return a.d == d->a; })
                && !adlar.contains(f->c))
                adlar << f->c;
    if (!adlar.isEmpty())
        co_return Dil::inst().dersListedekiFormlardaKullaniliyor(adlar);
    auto t = AdListeController::silmeMesaji(liste);
    co_return co_await t;
}

QCoro::Task<std::optional<QString>> DersListeController::birlesikAdDialog()
{
    const DilGenel& dil = DilGenel::inst();
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = itemAd;
    istek.ipucu = StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemAd(itemAd));
    istek.onayMetni = dil.tamam();
    istek.iptalMetni = dil.iptal();
    istek.sadeceVerilenDugmeler = true;
    // A blank name keeps the dialog open with the warning.
    istek.onayla = [uyari = dil.itemGecersiz(dil.itemAd(itemAd))](const QString& t) {
        if (!t.trimmed().isEmpty())
            return true;
        ServisBildirim::uyari(uyari);
        return false;
    };
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await gorev;
    // Cancelling and a blank answer both end as nullopt, so the caller has one case to test.
    if (!cevap.kabul || cevap.metin.trimmed().isEmpty())
        co_return std::nullopt;
    co_return cevap.metin.trimmed();
}

QCoro::Task<void> DersListeController::kopyaDersIsimleriniDuzelt()
{
    const DilGenel& dil = DilGenel::inst();
    // The coroutine's own copy of the selection: later steps work on the courses chosen at the
    // start, whatever happens while the dialog is open.
    const std::vector<Oge> secili = secilenler();
    if (secili.size() < 2) {
        ServisBildirim::uyari(dil.enAzAdetItemSecmelisiniz(2, itemAd));
        co_return;
    }
    // A built-in course has no row to rename: the first selected user course stays.
    const auto it = std::find_if(secili.begin(), secili.end(), [](const Oge& d) { return !d->yeniTipSistem(); });
    if (it == secili.end()) {
        ServisBildirim::uyari(dil.sistemKaydiGuncellenemez());
        co_return;
    }
    // With built-in course 3 and user courses 1001 and 1002 selected in that order, 1001 stays and
    // the records of 3 and 1002 move to it.
    const Oge kalan = *it;
    QPointer<DersListeController> self(this);
    auto at = birlesikAdDialog();
    const std::optional<QString> ad = co_await at;
    // The controller may have been destroyed while the dialog was open, so self is tested before
    // any member is used.
    if (!ad || !self)
        co_return;
    for (const Oge& d : tumListe) {
        // Only a course outside the selection blocks the name. The name of a selected course may
        // be reused, since the merge leaves just one of them.
        if (d->c == *ad && std::find(secili.begin(), secili.end(), d) == secili.end()) {
            ServisBildirim::uyari(dil.itemZatenMevcut(yazilanAd(*ad)));
            co_return;
        }
    }
    mesgul.set(true);
    bool hata = false;
    bool yazildi = false;
    // The rename is tried on a copy, so the course shown in the list keeps its old name if the
    // table refuses the update.
    DersEntity yeni = kalan->getKopya();
    yeni.c = *ad;
    try {
        hata = !Veritabani::inst().ders().guncelle(yeni);
    } catch (const std::exception& e) {
        dersListeLog(e, "DersListeController->kopyaDersIsimleriniDuzelt");
        hata = true;
    }
    if (!hata) {
        kalan->setKopya(yeni);
        yazildi = true;
        for (const Oge& d : secili) {
            // The comparison by id also catches a second object for the course that stays; without
            // it that course would be deleted.
            if (d == kalan || d->a == kalan->a)
                continue;
            // The moves and the course's removal stand or fall together.
            bool tamam = false;
            try {
                // One transaction per course: if 1002 fails, 1003 is still tried and finished
                // merges stay, while the final message reports the failure.
                SqliteIslem islem(Veritabani::inst().baglanti());
                if (Veritabani::inst().ders().dersleIlgiliKayitlariGuncelle(d->a, kalan->a)) {
                    if (d->yeniTipSistem()) {
                        auto t = StandartDataServis::dersSil(d);
                        tamam = co_await t;
                    } else {
                        tamam = Veritabani::inst().ders().sil(*d);
                    }
                }
                if (tamam)
                    islem.commit();
            } catch (const std::exception& e) {
                dersListeLog(e, "DersListeController->kopyaDersIsimleriniDuzelt");
                // An exception can come after tamam was set, for example from the commit, so it is
                // reset here.
                tamam = false;
            }
            if (!tamam)
                hata = true;
        }
    }
    if (!self)
        co_return;
    mesgul.set(false);
    // The rename alone already changed the data, so the change is announced even when a later
    // course failed.
    if (yazildi) {
        degisti = true;
        auto ot = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        Q_UNUSED(ot);
    }
    if (hata)
        ServisBildirim::uyari(dil.islemGerceklestirilemedi());
    else
        ServisBildirim::olumlu(dil.islemTamamlandi());
    secimModunuDegistir();
    auto y = yuklendi();
    co_await y;
}
