/*
 * Drives the list of message templates: it loads, sorts and searches them and routes taps to
 * picking, marking or an action sheet. Loading, searching and changes of sort order run through
 * sirala, which orders the entries and passes them to filtrele. Adding, editing and deleting wait
 * for another screen or a question and then update the list. A pick started by tekilSec ends when
 * a tap or the close icon pops the screen. Much of this runs in coroutines, so the controller may
 * be gone when one resumes.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_controller.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_controller.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvena/view/okul/liste_islemleri.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <algorithm>

namespace {
// Raises a sync event and drops what the call returns, so callers such as onClose, which is no
// coroutine, go on without waiting for it.
void mesajSablonListeOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}
}

MesajSablonListeController::MesajSablonListeController()
    : item(Dil::inst().mesajSablon()), baslik(Dil::inst().mesajSablonlari())
{
}

QCoro::Task<std::shared_ptr<MesajSablonEntity>> MesajSablonListeController::tekilSec()
{
    auto t = Navigasyon::instance().pushBekle(rota, MesajSablonListeControllerArgument{});
    const std::any sonuc = co_await t;
    // The pointer form of any_cast gives null for an empty result or another type instead of
    // throwing, so a screen closed without a pick ends in the empty pointer below.
    if (const auto* s = std::any_cast<std::shared_ptr<MesajSablonEntity>>(&sonuc))
        co_return *s;
    co_return std::shared_ptr<MesajSablonEntity>();
}

QCoro::Task<void> MesajSablonListeController::yuklendi()
{
    // Turns null if the controller is destroyed while a call below is suspended. It is tested
    // after each co_await, before a member is used.
    QPointer<MesajSablonListeController> self(this);
    mesgul.set(true);
    auto t = StandartDataServis::tumMesajSablonlar();
    std::vector<Oge> hepsi = co_await t;
    if (!self)
        co_return;
    // With nothing to show, the built-in templates are installed and the list is read again.
    if (hepsi.empty()) {
        auto v = MesajSablonStandart::standartOlustur();
        co_await v;
        if (!self)
            co_return;
        auto t2 = StandartDataServis::tumMesajSablonlar();
        hepsi = co_await t2;
        if (!self)
            co_return;
    }
    auto s = sirala(std::move(hepsi));
    co_await s;
    if (!self)
        co_return;
    if (argumentAs<MesajSablonListeControllerArgument>())
        secimIcin.set(true);
    mesgul.set(false);
}

// Sorts the given entries, or all templates read anew when none are given. An empty vector counts
// as given, so a search without hits stays empty.
QCoro::Task<void> MesajSablonListeController::sirala(std::optional<std::vector<Oge>> liste)
{
    QPointer<MesajSablonListeController> self(this);
    std::vector<Oge> sablonlar;
    if (liste) {
        sablonlar = std::move(*liste);
    } else {
        auto t = StandartDataServis::tumMesajSablonlar();
        sablonlar = co_await t;
        if (!self)
            co_return;
    }
    const int anahtar = ayar.siralamaType();
    const bool artan = ayar.isArtan();
    // Names compare by code unit, not by collation.
    const auto kucuk = [anahtar](const Oge& x, const Oge& y) { return anahtar == 0 ? x->c < y->c : x->a < y->a; };
    // Other keys leave the order as it was. Descending order swaps the arguments, because negating
    // the result would call equal names smaller than each other and break the sort's contract.
    // Equal names keep their order both ways: B1, A, B2 with equal B names gives B1, B2, A.
    if (anahtar == 0 || anahtar == 1)
        std::stable_sort(sablonlar.begin(), sablonlar.end(),
                         [&](const Oge& x, const Oge& y) { return artan ? kucuk(x, y) : kucuk(y, x); });
    auto y = tur();
    co_await y;
    if (!self)
        co_return;
    auto f = filtrele(std::move(sablonlar));
    co_await f;
}

QCoro::Task<void> MesajSablonListeController::onTextDegisti(QString aranan)
{
    QPointer<MesajSablonListeController> self(this);
    const QString buyuk = aranan.toUpper();
    auto t = StandartDataServis::tumMesajSablonlar();
    std::vector<Oge> hepsi = co_await t;
    if (!self)
        co_return;
    std::vector<Oge> kalan;
    for (Oge& s : hepsi)
        if (buyuk.isEmpty() || s->c.toUpper().contains(buyuk))
            kalan.push_back(std::move(s));
    auto s = sirala(std::move(kalan));
    co_await s;
}

QCoro::Task<void> MesajSablonListeController::onItemTiklandi(Oge sablon)
{
    // Pick mode is tested before selection mode: a tap then returns the template to the waiting
    // tekilSec at once and marks nothing.
    if (secimIcin()) {
        Navigasyon::instance().pop(std::any(sablon));
        co_return;
    }
    if (secimModu()) {
        secimiCevir(sablon);
        co_return;
    }
    auto t = itemDialog(std::move(sablon));
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onItemUzunTiklandi(Oge sablon)
{
    if (secimIcin()) {
        Navigasyon::instance().pop(std::any(sablon));
        co_return;
    }
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(sablon);
    co_return;
}

QCoro::Task<void> MesajSablonListeController::itemDialog(Oge sablon)
{
    const DilGenel& dil = DilGenel::inst();
    using C = MesajSablonListeController;
    BottomDialogSecenek s;
    s.itemListe = {
        liste_islemleri::sayfaSatiri(QStringLiteral("✎"), dil.guncelle(), this, [sablon](C& c) { return c.onDuzenle(sablon); }),
        liste_islemleri::sayfaSatiri(QStringLiteral("🗑"), dil.sil(), this, [sablon](C& c) { return c.onSil(sablon); }),
        liste_islemleri::sayfaSatiri(QStringLiteral("⧉"), dil.klonla(), this,
                                     [sablon](C& c) { return c.onEkleEkrani(sablon->d); }),
    };
    auto t = BottomDialog::goster(sablon->c, s);
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onDuzenle(Oge sablon)
{
    // The value 1 is what MesajSablonStandart::_sistem puts on a built-in template. Such a
    // template is not opened for editing; after a yes its text goes to the editor as a new entry.
    if (sablon->e != 1) {
        auto t = onGuncelleEkrani(std::move(sablon));
        co_await t;
        co_return;
    }
    QPointer<MesajSablonListeController> self(this);
    auto d = liste_islemleri::klonlamaOnayi();
    const bool evet = co_await d;
    if (!self || !evet)
        co_return;
    auto t = onEkleEkrani(sablon->d);
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onEkleEkrani(std::optional<QString> klonMesaj)
{
    QPointer<MesajSablonListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(MesajSablonEditController::rota,
                                              MesajSablonEditControllerArgument{std::move(klonMesaj), nullptr});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // The editor's new entries are copied into shared objects and added, and an empty vector
    // changes nothing. Any other result, also none at all, leads to a full reload.
    if (const auto* eklenenler = std::any_cast<std::vector<MesajSablonEntity>>(&sonuc)) {
        std::vector<Oge> ogeler;
        for (const MesajSablonEntity& s : *eklenenler)
            ogeler.push_back(std::make_shared<MesajSablonEntity>(s));
        if (!ogeler.empty()) {
            auto e = ekleToplu(std::move(ogeler));
            co_await e;
        }
        co_return;
    }
    auto y = yuklendi();
    co_await y;
}

QCoro::Task<void> MesajSablonListeController::onGuncelleEkrani(Oge sablon)
{
    auto t = liste_islemleri::duzenlemeyiBekle(this, MesajSablonEditController::rota,
                                               MesajSablonEditControllerArgument{std::nullopt, sablon});
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onSil(Oge sablon)
{
    auto t = onSilToplu({std::move(sablon)});
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onSilToplu(std::vector<Oge> sablonlar)
{
    if (sablonlar.empty())
        co_return;
    QPointer<MesajSablonListeController> self(this);
    auto d = liste_islemleri::silmeOnayi(liste_islemleri::silinecekMetni(item, sablonlar.size()));
    const bool evet = co_await d;
    if (!self || !evet)
        co_return;
    std::vector<Oge> silinenler;
    bool hataVar = false;
    for (const Oge& x : sablonlar) {
        bool tamam = false;
        try {
            // Ids from 1000 up are deleted straight from the table, lower ones through the
            // service; the built-in ids 1 to 5 take the second way.
            if (x->a >= 1000) {
                tamam = Veritabani::inst().mesajSablon().sil(*x);
            } else {
                auto t = StandartDataServis::mesajSablonSil(x);
                tamam = co_await t;
            }
        } catch (const std::exception& e) {
            // One failure is logged and leaves tamam false, so the loop goes on with the remaining
            // templates.
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("MesajSablonListeController->onSilToplu"));
        }
        if (!self)
            co_return;
        if (tamam)
            silinenler.push_back(x);
        else
            hataVar = true;
    }
    if (!silinenler.empty()) {
        degisti = true;
        mesajSablonListeOlay(EsitlemeOlayType::veriDegisti);
    }
    auto t = liste_islemleri::silinenleriKaldir(this, std::move(silinenler), hataVar);
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::varsayilanSablonlariOlustur()
{
    QPointer<MesajSablonListeController> self(this);
    auto v = MesajSablonStandart::standartOlustur();
    co_await v;
    if (!self)
        co_return;
    auto s = sirala();
    co_await s;
}

void MesajSablonListeController::onKayitSayisiDegisti(int deger)
{
    ayar.setKayitSayisiniGoster(deger);
    // The number itself has no meaning; raising it makes the bound screen rewrite its title from
    // the changed setting.
    ayarNesli.set(ayarNesli() + 1);
}

QCoro::Task<void> MesajSablonListeController::onSiralamaDegisti(int deger)
{
    ayar.setSiralamaType(deger);
    ayarNesli.set(ayarNesli() + 1);
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::onSiralamaYonDegisti(int deger)
{
    ayar.setSiralamaYonType(deger);
    ayarNesli.set(ayarNesli() + 1);
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> MesajSablonListeController::ayarDialog()
{
    auto t = liste_islemleri::ayarSayfasi<mesaj_sablon::SiralamaWidget>(this, ayar.kayitSayisiniGoster(),
                                                                        ayar.siralamaType(), ayar.siralamaYonType());
    co_await t;
}

void MesajSablonListeController::onKapatIkonu()
{
    // Popping without a value is what tekilSec turns into an empty pointer.
    if (secimIcin()) {
        Navigasyon::instance().pop();
        return;
    }
    secimModunuDegistir();
}

QString MesajSablonListeController::ekranBasligi() const
{
    // Pick mode outranks selection mode here as well, then comes the count of marked entries, then
    // the plain title. With counts shown, 12 entries give the title followed by (12).
    if (secimIcin())
        return DilGenel::inst().itemSec(item);
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    if (!ayar.isKayitSayisiniGoster())
        return baslik;
    return baslik + QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
}

void MesajSablonListeController::onClose()
{
    if (degisti)
        mesajSablonListeOlay(EsitlemeOlayType::ekranKapatildi);
}
