#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "morvena/core/dil.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <exception>

namespace {
const DilGenel& sgeDil() { return DilGenel::inst(); }

void sgeOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

// A write of the group row; a database error is logged and reads as false.
template <class F>
bool sgeYaz(const char* yer, F&& is)
{
    try {
        return is();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
        return false;
    }
}
}

SinavGrupEditController::SinavGrupEditController() : itemAd(Dil::inst().sinavGrup()) {}

void SinavGrupEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> SinavGrupEditController::yuklendi()
{
    if (const auto* arg = argumentAs<SinavGrupEditControllerArgument>(); arg && arg->grup) {
        gelenGrup = arg->grup;
        grup.setKopya(*gelenGrup);
        isGuncelleme.set(true);
        degisim.set(degisim() + 1);
    }
    co_return;
}

void SinavGrupEditController::onAdDegisti(const QString& metin)
{
    grup.c = metin;
    degisim.set(degisim() + 1);
}

void SinavGrupEditController::setRenk(const std::optional<QColor>& renk)
{
    grup.setRenk(renk);
    degisim.set(degisim() + 1);
}

QCoro::Task<void> SinavGrupEditController::renkSec()
{
    QPointer<SinavGrupEditController> self(this);
    auto t = RenkDialog::getColor(grup.getRenk());
    const std::optional<QColor> renk = co_await t;
    if (self && renk)
        setRenk(renk);
}

QString SinavGrupEditController::adHatasi(const QString& metin)
{
    const QString ad = metin.trimmed();
    if (ad.isEmpty())
        return sgeDil().bosBirakmayiniz();
    if (ad.size() > adEnFazla)
        return sgeDil().enFazlaAdetKarakterOlabilir(adEnFazla);
    return {};
}

QString SinavGrupEditController::baslik() const
{
    if (isGuncelleme())
        return grup.c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(sgeDil().yeniItem(itemAd));
}

bool SinavGrupEditController::_isGecerli()
{
    if (!adHatasi(grup.c).isEmpty()) {
        ServisBildirim::uyari(sgeDil().gerekliAlanlariDoldurunuz());
        return false;
    }
    // The table keeps names trimmed, so the name is looked up as it will be stored.
    const QString aranan = grup.c.trimmed();
    std::optional<SinavGrupEntity> mevcut;
    try {
        mevcut = Veritabani::inst().sinavGrup().getirFromAd(aranan);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SinavGrupEditController->_isGecerli"));
        ServisBildirim::uyari(sgeDil().islemGerceklestirilemedi());
        return false;
    }
    if (mevcut && mevcut->a != grup.a) {
        ServisBildirim::uyari(sgeDil().itemZatenMevcut(aranan));
        return false;
    }
    return true;
}

QCoro::Task<void> SinavGrupEditController::onEkle()
{
    if (!_isGecerli())
        co_return;
    SinavGrupEntity yeni;
    yeni.setKopya(grup);
    yeni.c = grup.c.trimmed();
    if (!sgeYaz("SinavGrupEditController->onEkle", [&] { return Veritabani::inst().sinavGrup().ekle(yeni); })) {
        ServisBildirim::uyari(sgeDil().itemEklenemedi(itemAd));
        co_return;
    }
    kaydedildi = true;
    sgeOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(sgeDil().itemEklendi(itemAd));
    eklenenler.push_back(yeni.getKopya());
    grup = SinavGrupEntity();
    formSifirlama.set(formSifirlama() + 1);
    degisim.set(degisim() + 1);
}

QCoro::Task<void> SinavGrupEditController::onGuncelle()
{
    if (!_isGecerli())
        co_return;
    SinavGrupEntity kopya;
    kopya.setKopya(grup);
    kopya.c = grup.c.trimmed();
    if (!sgeYaz("SinavGrupEditController->onGuncelle", [&] { return Veritabani::inst().sinavGrup().guncelle(kopya); })) {
        ServisBildirim::uyari(sgeDil().itemGuncellenemedi(itemAd));
        co_return;
    }
    grup.setKopya(kopya);
    kaydedildi = true;
    sgeOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(sgeDil().itemGuncellendi(itemAd));
    if (gelenGrup)
        gelenGrup->setKopya(kopya);
    guncellendi = true;
    onKapat();
}

QCoro::Task<void> SinavGrupEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

std::any SinavGrupEditController::sonuc() const
{
    if (isGuncelleme())
        return guncellendi;
    return eklenenler;
}

void SinavGrupEditController::onKapat()
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

void SinavGrupEditController::onClose()
{
    if (kaydedildi)
        sgeOlay(EsitlemeOlayType::ekranKapatildi);
}
