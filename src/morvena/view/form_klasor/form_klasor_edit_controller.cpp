#include "morvena/view/form_klasor/form_klasor_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "morvena/core/dil.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <exception>

namespace {
const DilGenel& fkeDil() { return DilGenel::inst(); }

void fkeOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

// A write of the folder row; a database error is logged and reads as false.
template <class F>
bool fkeYaz(const char* yer, F&& is)
{
    try {
        return is();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
        return false;
    }
}
}

FormKlasorEditController::FormKlasorEditController() : itemAd(Dil::inst().formKlasor()) {}

void FormKlasorEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> FormKlasorEditController::yuklendi()
{
    if (const auto* arg = argumentAs<FormKlasorEditControllerArgument>(); arg && arg->klasor) {
        gelenKlasor = arg->klasor;
        klasor.setKopya(*gelenKlasor);
        isGuncelleme.set(true);
        degisim.set(degisim() + 1);
    }
    co_return;
}

void FormKlasorEditController::onAdDegisti(const QString& metin)
{
    klasor.c = metin;
    degisim.set(degisim() + 1);
}

void FormKlasorEditController::setRenk(const std::optional<QColor>& renk)
{
    klasor.setRenk(renk);
    degisim.set(degisim() + 1);
}

QCoro::Task<void> FormKlasorEditController::renkSec()
{
    QPointer<FormKlasorEditController> self(this);
    auto t = RenkDialog::getColor(klasor.getRenk());
    const std::optional<QColor> renk = co_await t;
    if (self && renk)
        setRenk(renk);
}

QString FormKlasorEditController::adHatasi(const QString& metin)
{
    const QString ad = metin.trimmed();
    if (ad.isEmpty())
        return fkeDil().bosBirakmayiniz();
    if (ad.size() > adEnFazla)
        return fkeDil().enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

QString FormKlasorEditController::baslik() const
{
    if (isGuncelleme())
        return klasor.c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(fkeDil().yeniItem(itemAd));
}

bool FormKlasorEditController::_isGecerli()
{
    if (!adHatasi(klasor.c).isEmpty()) {
        ServisBildirim::uyari(fkeDil().gerekliAlanlariDoldurunuz());
        return false;
    }
    // The table keeps names trimmed, so the name is looked up as it will be stored.
    const QString aranan = klasor.c.trimmed();
    std::optional<FormKlasorEntity> mevcut;
    try {
        mevcut = Veritabani::inst().formKlasor().getirFromAd(aranan);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("FormKlasorEditController->_isGecerli"));
        ServisBildirim::uyari(fkeDil().islemGerceklestirilemedi());
        return false;
    }
    if (mevcut && mevcut->a != klasor.a) {
        ServisBildirim::uyari(fkeDil().itemZatenMevcut(aranan));
        return false;
    }
    return true;
}

QCoro::Task<void> FormKlasorEditController::onEkle()
{
    if (!_isGecerli())
        co_return;
    FormKlasorEntity yeni;
    yeni.setKopya(klasor);
    yeni.c = klasor.c.trimmed();
    if (!fkeYaz("FormKlasorEditController->onEkle", [&] { return Veritabani::inst().formKlasor().ekle(yeni); })) {
        ServisBildirim::uyari(fkeDil().itemEklenemedi(itemAd));
        co_return;
    }
    kaydedildi = true;
    fkeOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(fkeDil().itemEklendi(itemAd));
    eklenenler.push_back(yeni.getKopya());
    klasor = FormKlasorEntity();
    formSifirlama.set(formSifirlama() + 1);
    degisim.set(degisim() + 1);
}

QCoro::Task<void> FormKlasorEditController::onGuncelle()
{
    if (!_isGecerli())
        co_return;
    FormKlasorEntity kopya;
    kopya.setKopya(klasor);
    kopya.c = klasor.c.trimmed();
    if (!fkeYaz("FormKlasorEditController->onGuncelle", [&] { return Veritabani::inst().formKlasor().guncelle(kopya); })) {
        ServisBildirim::uyari(fkeDil().itemGuncellenemedi(itemAd));
        co_return;
    }
    klasor.setKopya(kopya);
    kaydedildi = true;
    fkeOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(fkeDil().itemGuncellendi(itemAd));
    if (gelenKlasor)
        gelenKlasor->setKopya(kopya);
    guncellendi = true;
    onKapat();
}

QCoro::Task<void> FormKlasorEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

std::any FormKlasorEditController::sonuc() const
{
    if (isGuncelleme())
        return guncellendi;
    return eklenenler;
}

void FormKlasorEditController::onKapat()
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

void FormKlasorEditController::onClose()
{
    if (kaydedildi)
        fkeOlay(EsitlemeOlayType::ekranKapatildi);
}
