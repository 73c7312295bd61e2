/*
 * Runs the list of SMS accounts against the database. Loading, searching and changes of the sort
 * order all end in sirala, which orders the accounts and passes them to the list base for showing.
 * Adding and editing open the edit screen that belongs to the account's provider type. A deletion
 * is announced to the sync side at once and also raises silindi, which makes closing the screen
 * send a further event.
 */
#include "morvena/view/sms_api/sms_api_liste_controller.h"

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
#include "morvena/view/okul/liste_islemleri.h"
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "smsgonderici/data/saglayici_type.h"
#include "smsgonderici/sms_helper.h"
#include "smsgonderici/sms_metinleri.h"

#include <QPointer>

#include <algorithm>

namespace metin = smsgonderici::metin;
namespace SaglayiciType = smsgonderici::SaglayiciType;

namespace {
// The event's task is started but not awaited, so the callers do not wait for it to end.
void smsApiListeOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}
}

SmsApiListeController::SmsApiListeController() : item(metin::hesapItem), baslik(metin::hesaplarBaslik) {}

QCoro::Task<void> SmsApiListeController::yuklendi()
{
    auto t = sirala(Veritabani::inst().smsApi().listele());
    co_await t;
}

QCoro::Task<void> SmsApiListeController::sirala(std::optional<std::vector<SmsApiEntity>> liste)
{
    // A given but empty list counts as given: a search without hits shows nothing, and only a
    // missing list reads all accounts from the database.
    std::vector<SmsApiEntity> hesaplar = liste ? std::move(*liste) : Veritabani::inst().smsApi().listele();
    const int anahtar = ayar.siralamaType();
    const bool artan = ayar.isArtan();
    const auto kucuk = [anahtar](const SmsApiEntity& x, const SmsApiEntity& y) {
        return anahtar == 0 ? x.c < y.c : x.a < y.a;
    };
    // Descending order swaps the arguments instead of negating the result, since equal accounts
    // must compare false both ways for the sort to be valid. With 1, 2 and 3 in a, key 1 gives 1,
    // 2, 3 or, descending, 3, 2, 1. Other keys keep the order of the listing.
    if (anahtar == 0 || anahtar == 1)
        std::stable_sort(hesaplar.begin(), hesaplar.end(), [&](const SmsApiEntity& x, const SmsApiEntity& y) {
            return artan ? kucuk(x, y) : kucuk(y, x);
        });
    std::vector<Oge> ogeler;
    ogeler.reserve(hesaplar.size());
    // The accounts are moved out here, so hesaplar must not be read after this loop.
    for (SmsApiEntity& h : hesaplar)
        ogeler.push_back(std::make_shared<SmsApiEntity>(std::move(h)));
    QPointer<SmsApiListeController> self(this);
    auto y = tur();
    co_await y;
    if (!self)
        co_return;
    auto f = filtrele(std::move(ogeler));
    co_await f;
}

QCoro::Task<void> SmsApiListeController::onTextDegisti(QString aranan)
{
    // Both sides are upper-cased, so "ban" finds "Urban". Each search starts from the database and
    // not from the rows on show, which brings accounts back when the text gets shorter; an empty
    // text matches them all.
    const QString buyuk = aranan.toUpper();
    std::vector<SmsApiEntity> kalan;
    for (SmsApiEntity& h : Veritabani::inst().smsApi().listele())
        if (h.c.toUpper().contains(buyuk))
            kalan.push_back(std::move(h));
    auto t = sirala(std::move(kalan));
    co_await t;
}

QCoro::Task<std::vector<SmsApiEntity>> SmsApiListeController::onSmsApiEkle()
{
    auto st = smsgonderici::SmsHelper::getSaglayiciType();
    const int tur = co_await st;
    QString rota;
    // The type decides which edit screen opens; for any other value no screen opens and the result
    // is empty.
    if (tur == SaglayiciType::guvenSms)
        rota = GuvenSmsEditController::rota;
    else if (tur == SaglayiciType::vatanSms)
        rota = VatanSmsEditController::rota;
    else
        co_return {};
    auto pt = Navigasyon::instance().pushBekle(rota);
    const std::any sonuc = co_await pt;
    // The pointer form of any_cast yields null instead of throwing, so a screen that returned
    // nothing, or something else, counts as no account added.
    if (const auto* eklenenler = std::any_cast<std::vector<SmsApiEntity>>(&sonuc))
        co_return *eklenenler;
    co_return {};
}

QCoro::Task<void> SmsApiListeController::onEkleEkrani()
{
    QPointer<SmsApiListeController> self(this);
    auto t = onSmsApiEkle();
    std::vector<SmsApiEntity> eklenenler = co_await t;
    if (!self || eklenenler.empty())
        co_return;
    std::vector<Oge> ogeler;
    for (SmsApiEntity& h : eklenenler)
        ogeler.push_back(std::make_shared<SmsApiEntity>(std::move(h)));
    auto e = ekleToplu(std::move(ogeler));
    co_await e;
}

QCoro::Task<void> SmsApiListeController::onItemTiklandi(Oge hesap)
{
    // In selection mode a tap only flips the row; the menu with edit and delete opens outside that
    // mode.
    if (secimModu()) {
        secimiCevir(hesap);
        co_return;
    }
    auto t = itemDialog(std::move(hesap));
    co_await t;
}

QCoro::Task<void> SmsApiListeController::onItemUzunTiklandi(Oge hesap)
{
    // The mode is switched on before the row is flipped, and a long press while it is already on
    // just flips the row.
    if (!secimModu())
        secimModu.set(true);
    secimiCevir(hesap);
    co_return;
}

QCoro::Task<void> SmsApiListeController::itemDialog(Oge hesap)
{
    BottomDialogSecenek s;
    s.itemListe = liste_islemleri::guncelleSilSatirlari(this, hesap, QStringLiteral("🗑"));
    auto t = BottomDialog::goster(hesap->c, s);
    co_await t;
}

QCoro::Task<void> SmsApiListeController::onGuncelleEkrani(Oge hesap)
{
    std::any arguman;
    QString rota;
    // Route and argument type are chosen together because each edit screen has its own argument
    // type. An account of another provider opens nothing.
    if (hesap->d == SaglayiciType::guvenSms) {
        rota = GuvenSmsEditController::rota;
        arguman = GuvenSmsEditControllerArgument{hesap};
    } else if (hesap->d == SaglayiciType::vatanSms) {
        rota = VatanSmsEditController::rota;
        arguman = VatanSmsEditControllerArgument{hesap};
    } else {
        co_return;
    }
    auto t = liste_islemleri::duzenlemeyiBekle(this, rota, std::move(arguman));
    co_await t;
}

QCoro::Task<void> SmsApiListeController::onSil(Oge hesap)
{
    // A single deletion takes the batch path, so it gets the same confirmation, logging and
    // events.
    auto t = onSilToplu({std::move(hesap)});
    co_await t;
}

QCoro::Task<void> SmsApiListeController::onSilToplu(std::vector<Oge> hesaplar)
{
    if (hesaplar.empty())
        co_return;
    QPointer<SmsApiListeController> self(this);
    auto d = liste_islemleri::silmeOnayi(liste_islemleri::silinecekMetni(item, hesaplar.size()));
    const bool evet = co_await d;
    if (!self || !evet)
        co_return;
    std::vector<Oge> silinenler;
    bool hataVar = false;
    for (const Oge& h : hesaplar) {
        bool silindiMi = false;
        // The try sits inside the loop so that one failure does not stop the rest: of three
        // accounts with the second failing, two end up in silinenler and hataVar is true.
        try {
            silindiMi = Veritabani::inst().smsApi().sil(*h);
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("SmsApiListeController->onSilToplu"));
        }
        if (silindiMi)
            silinenler.push_back(h);
        else
            hataVar = true;
    }
    // One change event covers the whole batch, and none is sent when nothing was deleted. silindi
    // stays raised for onClose.
    if (!silinenler.empty()) {
        silindi = true;
        smsApiListeOlay(EsitlemeOlayType::veriDegisti);
    }
    // Called even with an empty silinenler, so that hataVar is passed on when every deletion
    // failed.
    auto t = liste_islemleri::silinenleriKaldir(this, std::move(silinenler), hataVar);
    co_await t;
}

void SmsApiListeController::onKayitSayisiDegisti(int deger)
{
    // Stored before the counter moves, because the listeners of ayarNesli build the title from
    // ayar. The order of the rows does not depend on this setting, so nothing is sorted again.
    ayar.setKayitSayisiType(deger);
    ayarNesli.set(ayarNesli() + 1);
}

QCoro::Task<void> SmsApiListeController::onSiralamaDegisti(int deger)
{
    ayar.setSiralamaType(deger);
    ayarNesli.set(ayarNesli() + 1);
    // Waits for the newly stored setting, since sirala takes its key and direction from ayar and
    // not from a parameter.
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> SmsApiListeController::onSiralamaYonDegisti(int deger)
{
    ayar.setSiralamaYonType(deger);
    ayarNesli.set(ayarNesli() + 1);
    auto t = sirala();
    co_await t;
}

QCoro::Task<void> SmsApiListeController::ayarDialog()
{
    auto t = liste_islemleri::ayarSayfasi<SmsApiSiralamaWidget>(this, ayar.kayitSayisiType(), ayar.siralamaType(),
                                                                ayar.siralamaYonType());
    co_await t;
}

QString SmsApiListeController::ekranBasligi() const
{
    // Selection mode comes first, so the selected count shows even when the setting hides the
    // record count.
    if (secimModu())
        return DilBase::sayiYaz(secilenSayisi());
    if (!ayar.isKayitSayisiniGoster())
        return baslik;
    return baslik + QStringLiteral(" (") + DilBase::sayiYaz(kayitSayisi()) + QStringLiteral(")");
}

QString SmsApiListeController::saglayiciAdi(int64_t saglayiciType)
{
    if (saglayiciType == SaglayiciType::guvenSms)
        return metin::guvenSms;
    if (saglayiciType == SaglayiciType::vatanSms)
        return metin::vatanSms;
    // A type without a known provider still gets a text, so its row is not left without a second
    // line.
    return DilGenel::inst().secilmedi();
}

void SmsApiListeController::onClose()
{
    // A visit in which nothing was deleted sends no closing event from here.
    if (silindi)
        smsApiListeOlay(EsitlemeOlayType::ekranKapatildi);
}
