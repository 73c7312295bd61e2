/*
 * Turns the inputs into a stored form and keeps track of what has not been saved. Loading fills
 * the pattern list, then the inputs, then takes a snapshot in _saklananlar; comparing the live
 * inputs with it tells whether closing must ask. Both save actions go through _getForm(), which
 * checks the inputs, the name and the layout and gives nothing when one fails. Adding then clears
 * the inputs for the next form, while updating asks for confirmation, copies the result into
 * gelenForm and closes the screen with sonuc().
 */
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/alan/optik_edit_helper.h"
#include "morvena/view/optik_form/edit/optik_form_kayit_helper.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvenamodel/model/ders/ders_entity.h"

#include <algorithm>
#include <exception>

namespace {
const DilGenel& hizliEditDilGenel() { return DilGenel::inst(); }

// Trims and reads a whole number of zero or more: " 12 " gives 12 and "0" gives 0, while "-3",
// "12a", blank text and a value too large for 64 bits give nothing.
std::optional<int64_t> hizliEditSayi(const QString& metin)
{
    bool ok = false;
    const qlonglong n = metin.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return int64_t(n);
}
}

HizliEditController::HizliEditController() : itemAd(Dil::inst().optikForm()) {}

void HizliEditController::onReady()
{
    // The task is dropped, not cancelled: a QCoro task runs on without its handle, so onReady()
    // need not wait for the loading to end.
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> HizliEditController::yuklendi()
{
    auto t = _setDesenler();
    co_await t;
    if (const auto* arg = argumentAs<HizliEditControllerArgument>(); arg && arg->optikForm) {
        gelenForm = arg->optikForm;
        _acilisAdi = gelenForm->c;
        _setKontroller(gelenForm.get());
        // Set after _acilisAdi, because the screen's listener answers this change by reading
        // baslik(), which returns that name in edit mode.
        isGuncelleme.set(true);
    }
    _saklananlar = girdiler();
}

QStringList HizliEditController::girdiler() const
{
    return {ad(), isKitapcik() ? QStringLiteral("1") : QStringLiteral("0"), kitapcikDesen(), numaraUzunluk(),
            numaraDesen(), soruSayisi(), cevapDesen()};
}

QCoro::Task<void> HizliEditController::_setDesenler()
{
    auto t = OptikEditHelper::desenMetinleri(QStringLiteral("HizliEditController->_setDesenler"));
    desenler.ata(co_await t);
}

void HizliEditController::_setKontroller(const OptikFormEntity* form)
{
    const OptikFormAlanEntity* kitapcik = form ? form->getAlan(FormSabitleri::alanKitapcik) : nullptr;
    const OptikFormAlanEntity* numara = form ? form->getAlan(FormSabitleri::alanNumara) : nullptr;
    const OptikFormAlanEntity* cevap = form ? form->getAlan(FormSabitleri::alanCevap) : nullptr;
    ad.set(form ? form->c : QString());
    isKitapcik.set(kitapcik != nullptr);
    kitapcikDesen.set(kitapcik ? kitapcik->h : QString());
    numaraDesen.set(numara ? numara->h : QString());
    numaraUzunluk.set(numara ? QString::number(numara->f) : QString());
    cevapDesen.set(cevap ? cevap->h : QString());
    // An f of 30 and an e of 4 show 120. This is what the answer field holds and can exceed the
    // count once typed, because setOptikFormAlanlari() fills the paper with blocks.
    soruSayisi.set(cevap ? QString::number(cevap->f * cevap->e) : QString());
}

QCoro::Task<void> HizliEditController::onDesenEkle()
{
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(desenEditRota))
        co_return;
    auto t = nav.pushBekle(desenEditRota);
    const std::any sonuc = co_await t;
    bool yeni = false;
    // The pointer form of any_cast gives null on another type instead of throwing, so both list
    // shapes can be tried and a result of neither kind counts as nothing new.
    if (const auto* l = std::any_cast<std::vector<DesenEntity>>(&sonuc))
        yeni = !l->empty();
    else if (const auto* l2 = std::any_cast<std::vector<std::shared_ptr<DesenEntity>>>(&sonuc))
        yeni = !l2->empty();
    if (yeni) {
        auto y = _setDesenler();
        Q_UNUSED(y);
    }
}

QString HizliEditController::soruSayisiEtiketi()
{
    const DilGenel& d = hizliEditDilGenel();
    return d.minimumItem(d.itemSayisi(Dil::inst().soru()));
}

QString HizliEditController::yardimVideosu() { return DagitimAyar::deger(dagitim::hizliFormVideosu); }

QCoro::Task<void> HizliEditController::enAzSoruSayisiAciklama()
{
    const DilGenel& d = hizliEditDilGenel();
    auto t = Dialoglar::gosterWebYonlendirme(soruSayisiEtiketi(),
                                             Dil::inst().minimumSoruSayisiAciklama() + QStringLiteral("\n\n"),
                                             d.tamam(), yardimVideosu(), d.yardimVideosunuIzleyin());
    co_await t;
}

QString HizliEditController::adHatasi(const QString& metin)
{
    const DilGenel& d = hizliEditDilGenel();
    const QString ad = metin.trimmed();
    if (ad.isEmpty())
        return d.bosBirakmayiniz();
    if (ad.contains(QLatin1Char('/')))
        return d.itemKullanmayin(QStringLiteral("\" / \""));
    if (ad.contains(QLatin1Char('\\')))
        return d.itemKullanmayin(QStringLiteral("\" \\ \""));
    if (ad.size() > adEnFazla)
        return d.enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

QString HizliEditController::sayiHatasi(const QString& metin)
{
    if (metin.trimmed().isEmpty())
        return hizliEditDilGenel().bosBirakmayiniz();
    if (!hizliEditSayi(metin))
        return hizliEditDilGenel().sayisalDegerGiriniz();
    return {};
}

QString HizliEditController::desenHatasi(const QString& metin)
{
    if (metin.isEmpty())
        return hizliEditDilGenel().itemSecmediniz(Dil::inst().desen());
    return {};
}

// Gates _getForm(). The booklet pattern counts only while its switch is on, so a hidden, empty
// selector cannot block saving.
bool HizliEditController::girdilerGecerli() const
{
    if (!adHatasi(ad()).isEmpty() || !sayiHatasi(numaraUzunluk()).isEmpty() || !sayiHatasi(soruSayisi()).isEmpty())
        return false;
    if (isKitapcik() && !desenHatasi(kitapcikDesen()).isEmpty())
        return false;
    return desenHatasi(numaraDesen()).isEmpty() && desenHatasi(cevapDesen()).isEmpty();
}

// Works on a form of its own, so gelenForm stays as it was when a check here fails, the user
// declines or the write is refused. An empty result means nothing may be stored.
QCoro::Task<std::optional<OptikFormEntity>> HizliEditController::_getForm()
{
    const DilGenel& d = hizliEditDilGenel();
    OptikFormEntity form;
    if (gelenForm)
        form.setKopya(*gelenForm);
    if (!girdilerGecerli()) {
        // A counter rather than a flag: each failed try gives the listeners a new value.
        dogrulama.set(dogrulama() + 1);
        ServisBildirim::uyari(d.gerekliAlanlariDoldurunuz());
        co_return std::nullopt;
    }
    form.c = ad().trimmed();
    std::shared_ptr<OptikFormEntity> mevcut;
    try {
        auto t = StandartDataServis::getForm(form.c);
        mevcut = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("HizliEditController->_getForm"));
        ServisBildirim::uyari(d.islemGerceklestirilemedi());
        co_return std::nullopt;
    }
    // A hit whose a equals form.a is let through, so a form being changed can keep its name.
    if (mevcut && mevcut->a != form.a) {
        ServisBildirim::uyari(d.itemZatenMevcut(yazilanAd(form.c)));
        co_return std::nullopt;
    }
    std::optional<QString> kitapcik;
    if (isKitapcik())
        kitapcik = kitapcikDesen();
    FormSabitleri::setOptikFormAlanlari(cevapDesen(), form, kitapcik, numaraDesen(), *hizliEditSayi(numaraUzunluk()),
                                        *hizliEditSayi(soruSayisi()));
    form.f = 1;
    const auto koordinat = KoordinatForm::getInstance(form);
    if (!koordinat->isAlanlarFormaSigiyor())
        co_return std::nullopt;
    // No paper up to A4 holds the count: the A4 layout would silently hold fewer questions.
    if (form.d == 0) {
        // Paper 0 takes the A4 edge lengths in setOptikFormAlanlari(), so this answer field shows
        // what does fit: an e of 8 and an f of 27 put 216 in the message.
        const OptikFormAlanEntity* cevap = form.getAlan(FormSabitleri::alanCevap);
        const int64_t sigan = cevap ? cevap->e * cevap->f : 0;
        ServisBildirim::uyari(d.itemEnFazlaMiktarOlabilir(soruSayisiEtiketi(), SayiExtension::toStringDil(sigan)));
        co_return std::nullopt;
    }
    co_return form;
}

QCoro::Task<void> HizliEditController::onEkle()
{
    const DilGenel& d = hizliEditDilGenel();
    auto t = _getForm();
    std::optional<OptikFormEntity> form = co_await t;
    if (!form)
        co_return;
    if (!OptikFormKayitHelper::yaz(*form, false, itemAd, QStringLiteral("HizliEditController->onEkle")))
        co_return;
    degisti = true;
    OptikFormKayitHelper::olay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(d.itemEklendi(itemAd));
    eklenenler.push_back(form->getKopya());
    // Clearing fires the listeners, which may still be showing every message. The snapshot then
    // makes the blank inputs count as unchanged, and formSifirlama comes last so that it wipes the
    // messages raised by the clearing.
    _setKontroller(nullptr);
    _saklananlar = girdiler();
    formSifirlama.set(formSifirlama() + 1);
}

QCoro::Task<void> HizliEditController::onGuncelle()
{
    if (gelenForm && gelenForm->h == 1) {
        ServisBildirim::uyari(Dil::inst().sistemItemDegistirilemez(itemAd));
        co_return;
    }
    auto t = _getForm();
    std::optional<OptikFormEntity> form = co_await t;
    if (!form)
        co_return;
    auto onay = OptikFormKayitHelper::degisiklikOnayi();
    if (!co_await onay)
        co_return;
    if (!OptikFormKayitHelper::yaz(*form, true, itemAd, QStringLiteral("HizliEditController->onGuncelle")))
        co_return;
    degisti = true;
    OptikFormKayitHelper::olay(EsitlemeOlayType::veriDegisti);
    if (gelenForm)
        gelenForm->setKopya(*form);
    // ekrandanCik() hands over sonuc(), which reads guncellendi, so the flag has to be set before
    // it.
    guncellendi = true;
    _saklananlar = girdiler();
    ekrandanCik();
    ServisBildirim::olumlu(hizliEditDilGenel().itemGuncellendi(itemAd));
}

QCoro::Task<void> HizliEditController::kaydet()
{
    auto t = isGuncelleme() ? onGuncelle() : onEkle();
    co_await t;
}

// The caller must ask for the exact type held: a bool in edit mode, a vector of OptikFormEntity
// otherwise.
std::any HizliEditController::sonuc() const
{
    return isGuncelleme() ? std::any(guncellendi) : std::any(eklenenler);
}

// Edit mode keeps the name the form was opened with, even after a save has copied a new name into
// gelenForm.
QString HizliEditController::baslik() const
{
    if (isGuncelleme())
        return _acilisAdi;
    return StringExtension::kelimelerinIlkHarfiniBuyut(hizliEditDilGenel().yeniItem(itemAd));
}

void HizliEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void HizliEditController::ekrandanCik()
{
    OptikEditHelper::kapat(this, sonuc());
}

// Saves raise their own event at once; this one marks the closing, and only if something was
// stored.
void HizliEditController::onClose()
{
    if (degisti)
        OptikFormKayitHelper::olay(EsitlemeOlayType::ekranKapatildi);
}
