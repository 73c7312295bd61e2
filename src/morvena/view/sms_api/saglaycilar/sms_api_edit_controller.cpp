/*
 * Runs the account form shared by two SMS providers, whose subclasses create the provider object
 * and read their own argument. Opening with an account switches to update mode and fills the
 * fields from a copy; without one the form starts empty for adding. Typed text passes through
 * setAlan() into the account or provider object at once, and saving validates, packs the provider
 * data into smsApi.e and writes the table. A successful add empties the form for the next account,
 * while a successful update closes the screen with its result.
 */
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_metinleri.h"

#include <QPointer>

namespace metin = smsgonderici::metin;

namespace {
// A refused write is a false answer, whatever the table raised.
bool yaz(const std::function<bool()>& is, const char* konum)
{
    try {
        return is();
    } catch (const std::exception& e) {
        // The exception text goes to the log under the caller's name; the caller sees only false
        // and shows its own warning.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QString::fromLatin1(konum));
        return false;
    }
}

void smsApiEditOlay(EsitlemeOlayType tur)
{
    // The returned task is dropped, so saving goes on without waiting for the event handler.
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}
}

SmsApiEditController::SmsApiEditController(SmsApiEditSaglayici b) : bilgi(std::move(b))
{
    // This title is for add mode; yuklendi() replaces it when an account was passed. It reads
    // bilgi because b has already been moved from.
    baslik.set(DilGenel::inst().yeniItem(bilgi.item));
}

QString SmsApiEditController::alanEtiketi(Alan alan)
{
    switch (alan) {
    case aciklama: return metin::aciklama;
    case gondericiAd: return metin::gondericiAd;
    case kullaniciAd: return metin::kullaniciAd;
    case kullaniciSifre: return metin::kullaniciSifre;
    case kullaniciNo: return metin::kullaniciNo;
    default: return {};
    }
}

// Keeps the shown value and the stored value in step. The pairing of fields and members must match
// the one in yuklendi(), or a loaded account would be saved with its values swapped. alanSayisi is
// a count, not a field, and must not be passed.
void SmsApiEditController::setAlan(Alan alan, const QString& deger)
{
    alanlar[alan].set(deger);
    switch (alan) {
    case aciklama: smsApi.c = deger; break;
    case gondericiAd: saglayici->d = deger; break;
    case kullaniciAd: saglayici->b = deger; break;
    case kullaniciSifre: saglayici->c = deger; break;
    case kullaniciNo: saglayici->a = deger; break;
    default: break;
    }
}

QString SmsApiEditController::alanHatasi(Alan alan) const
{
    const QString& deger = alanlar[alan]();
    if (deger.isEmpty())
        return DilGenel::inst().bosBirakmayiniz();
    if (alan == aciklama)
        return deger.size() > aciklamaEnFazla ? DilGenel::inst().enFazlaAdetKarakterOlabilir(aciklamaEnFazla) : QString();
    // The provider's request carries these texts unescaped.
    if (smsgonderici::SaglayiciBase::isGecersizMetin(deger))
        return metin::gecersizKarakter;
    return {};
}

void SmsApiEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> SmsApiEditController::yuklendi()
{
    if (auto hesap = argumandakiHesap()) {
        gecilen = hesap;
        // Working on a copy leaves the caller's account untouched until onGuncelle() has written
        // the table.
        smsApi.setKopya(*hesap);
        // Set before the provider data is unpacked, so an account whose data cannot be read is
        // still updated rather than added a second time.
        guncellemeModu.set(true);
        baslik.set(smsApi.c);
        try {
            saglayici->setSifreliJson(smsApi.e);
        } catch (const std::exception& e) {
            // The fields stay empty; saving writes new provider data.
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), metaObject()->className() + QStringLiteral("->yuklendi"));
            alanlariSakla();
            co_return;
        }
        alanlar[aciklama].set(smsApi.c);
        alanlar[kullaniciAd].set(saglayici->b);
        alanlar[kullaniciSifre].set(saglayici->c);
        alanlar[kullaniciNo].set(saglayici->a);
        alanlar[gondericiAd].set(saglayici->d);
    }
    // Taken before the dialog is awaited, so text typed from now on counts as a change against the
    // loaded values.
    alanlariSakla();
    auto t = apiBilgilendirmeDialog();
    co_await t;
}

QCoro::Task<void> SmsApiEditController::apiBilgilendirmeDialog()
{
    if (bilgi.yardimVideosuVar) {
        auto t = Dialoglar::gosterWebYonlendirme(metin::topluSms, metin::bilgilendirme, DilGenel::inst().tamam(),
                                                 smsgonderici::SmsAyar::yardimVideosu(),
                                                 DilGenel::inst().yardimVideosunuIzleyin());
        co_await t;
        co_return;
    }
    DialogSecenek s;
    s.baslik = metin::topluSms;
    s.mesaj = metin::bilgilendirme;
    s.olumluYazi = DilGenel::inst().tamam();
    auto t = Dialoglar::goster(s);
    co_await t;
}

// Checks the fields first, then the name against the table, and stops at the first failure. A
// failed lookup also refuses the save, since a duplicate could not be ruled out. Only when all
// checks pass are the trimmed name, provider type and packed data put into smsApi, so call this
// right before writing.
bool SmsApiEditController::_isGecerli()
{
    for (int i = 0; i < alanSayisi; ++i) {
        if (!alanHatasi(Alan(i)).isEmpty()) {
            hatalariGoster.set(true);
            Bildirim::uyari(DilGenel::inst().gerekliAlanlariDoldurunuz());
            return false;
        }
    }
    const QString ad = smsApi.c.trimmed();
    std::optional<SmsApiEntity> mevcut;
    try {
        mevcut = Veritabani::inst().smsApi().getirFromAd(ad);
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("SmsApiEditController->_isGecerli"));
        Bildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        return false;
    }
    // An account found under this name blocks the save only if its `a` differs from the form's;
    // this lets an update keep its own name.
    if (mevcut && mevcut->a != smsApi.a) {
        Bildirim::uyari(DilGenel::inst().itemZatenMevcut(yazilanAd(ad)));
        return false;
    }
    smsApi.c = ad;
    smsApi.d = bilgi.saglayiciType;
    smsApi.e = saglayici->getSifreliJson();
    return true;
}

void SmsApiEditController::formuSifirla()
{
    smsApi = SmsApiEntity();
    saglayici = yeniSaglayici();
    for (auto& a : alanlar)
        a.set(QString());
    hatalariGoster.set(false);
    alanlariSakla();
    // Raised last: the screen answers by clearing its touched marks and redrawing the messages,
    // and by then the fields are empty and hatalariGoster is off, so the new form shows no errors.
    formNesli.set(formNesli() + 1);
}

void SmsApiEditController::alanlariSakla()
{
    for (int i = 0; i < alanSayisi; ++i)
        _saklananlar[i] = alanlar[i]();
}

// Compares values rather than keystrokes: changing "abc" to "abcd" and back leaves nothing to ask
// about.
bool SmsApiEditController::degisiklikVar() const
{
    for (int i = 0; i < alanSayisi; ++i)
        if (alanlar[i]() != _saklananlar[i])
            return true;
    return false;
}

void SmsApiEditController::onEkle()
{
    if (!_isGecerli())
        return;
    if (!yaz([this] { return Veritabani::inst().smsApi().ekle(smsApi); }, "SmsApiEditController->onEkle")) {
        Bildirim::uyari(DilGenel::inst().itemEklenemedi(bilgi.item));
        return;
    }
    kaydedildi = true;
    smsApiEditOlay(EsitlemeOlayType::veriDegisti);
    Bildirim::olumlu(DilGenel::inst().itemEklendi(bilgi.item));
    // The copy must be taken before formuSifirla() replaces smsApi with an empty account.
    eklenenler.push_back(smsApi.getKopya());
    formuSifirla();
}

void SmsApiEditController::onGuncelle()
{
    if (!_isGecerli())
        return;
    if (!yaz([this] { return Veritabani::inst().smsApi().guncelle(smsApi); }, "SmsApiEditController->onGuncelle")) {
        Bildirim::uyari(DilGenel::inst().itemGuncellenemedi(bilgi.item));
        return;
    }
    kaydedildi = true;
    smsApiEditOlay(EsitlemeOlayType::veriDegisti);
    Bildirim::olumlu(DilGenel::inst().itemGuncellendi(bilgi.item));
    // Carries the saved values into the caller's own object, after the table has accepted them.
    if (gecilen)
        gecilen->setKopya(smsApi);
    // Must be set before ekrandanCik(), which reads it through sonuc(); otherwise the opener would
    // be told nothing was updated.
    guncellendi = true;
    alanlariSakla();
    ekrandanCik();
}

void SmsApiEditController::onKaydet()
{
    if (guncellemeModu())
        onGuncelle();
    else
        onEkle();
}

// The two modes hold different types, bool and std::vector<SmsApiEntity>, so the receiver must
// cast to the one for the mode it opened. Closing add mode without saving gives an empty list.
std::any SmsApiEditController::sonuc() const
{
    if (guncellemeModu())
        return std::any(guncellendi);
    return std::any(eklenenler);
}

void SmsApiEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void SmsApiEditController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    // Only this editor's own screen is closed.
    if (nav.mevcut() && nav.mevcut()->controller() == this)
        nav.pop(sonuc());
}

bool SmsApiEditController::isGonderebilir() const { return smsgonderici::SmsAyar::isKullanilabilir(bilgi.saglayiciType); }

bool SmsApiEditController::isWebSayfasiVar() const
{
    return !smsgonderici::SmsAyar::webSitesi(bilgi.saglayiciType).isEmpty();
}

QCoro::Task<void> SmsApiEditController::webSayfasiniAc()
{
    auto t = InternetHelper::webSayfasiniAc(smsgonderici::SmsAyar::webSitesi(bilgi.saglayiciType));
    co_await t;
}

void SmsApiEditController::onClose()
{
    // The closing event follows only if at least one save succeeded during this editor's life.
    if (kaydedildi)
        smsApiEditOlay(EsitlemeOlayType::ekranKapatildi);
}

// ---- the two providers ----

GuvenSmsEditController::GuvenSmsEditController()
    : SmsApiEditController({1, metin::guvenHesapItem, metin::guvenWebSayfasi, true})
{
    // Created here and not in the base constructor, where the pure virtual yeniSaglayici() could
    // not yet reach this class.
    saglayici = yeniSaglayici();
}

std::shared_ptr<SmsApiEntity> GuvenSmsEditController::argumandakiHesap() const
{
    const auto* a = argumentAs<GuvenSmsEditControllerArgument>();
    // Both a missing argument and one holding a null account give nullptr, which leaves the editor
    // in add mode.
    return a ? a->smsApi : nullptr;
}

std::unique_ptr<smsgonderici::SaglayiciBase> GuvenSmsEditController::yeniSaglayici() const
{
    return std::make_unique<smsgonderici::GuvenSmsSaglayici>();
}

// Passes type 2, which _isGecerli() stamps on saved accounts, and no help video, so the opening
// notice is the plain dialog.
VatanSmsEditController::VatanSmsEditController()
    : SmsApiEditController({2, metin::vatanHesapItem, metin::vatanWebSayfasi, false})
{
    saglayici = yeniSaglayici();
}

std::shared_ptr<SmsApiEntity> VatanSmsEditController::argumandakiHesap() const
{
    const auto* a = argumentAs<VatanSmsEditControllerArgument>();
    return a ? a->smsApi : nullptr;
}

std::unique_ptr<smsgonderici::SaglayiciBase> VatanSmsEditController::yeniSaglayici() const
{
    return std::make_unique<smsgonderici::VatanSmsSaglayici>();
}
