#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/alan/alan_edit_controller.h"
#include "morvena/view/optik_form/alan/uyari_edit_controller.h"
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

void gelismisEditOlay(EsitlemeOlayType tur)
{
    auto t = EsitlemeOlayIsleyici::olay(tur);
    Q_UNUSED(t);
}

bool gelismisEditListede(int64_t deger, const DataSabitleri::Liste& liste)
{
    return DataSabitleri::getVal(deger, liste).has_value();
}

}

GelismisEditController::GelismisEditController() : itemAd(Dil::inst().optikForm()) {}

void GelismisEditController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> GelismisEditController::yuklendi()
{
    if (const auto* arg = argumentAs<GelismisEditControllerArgument>(); arg && arg->optikForm) {
        gelenForm = arg->optikForm;
        *form = gelenForm->getKopya();
        if (arg->isKopya) {
            try {
                form->a = UniqIdHelper::getUniqueInt();
                for (auto& a : form->alanlar)
                    a.a = UniqIdHelper::getUniqueInt();
                // Pictures are stored under the ids of their notices.
                for (auto& u : form->uyarilar)
                    if (u.k != 3)
                        u.a = UniqIdHelper::getUniqueInt();
            } catch (const UniqIdHatasi& e) {
                // A clone without fresh ids would overwrite the original: nothing to edit.
                LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("GelismisEditController->yuklendi"));
                onKapat();
                co_return;
            }
        }
        isGuncelleme.set(!arg->isKopya);
        ad.set(form->c);
        bildir();
        gonder();
    }
    QPointer<GelismisEditController> bu(this);
    QTimer::singleShot(100, this, [bu] {
        if (!bu)
            return;
        auto t = bu->ogretici.goster();
        Q_UNUSED(t);
    });
    co_return;
}

void GelismisEditController::onSinavTuruSecildi(int64_t deger)
{
    form->f = deger;
    bildir();
}

void GelismisEditController::onDenemeTuruSecildi(int64_t deger)
{
    form->g = deger;
    bildir();
}

void GelismisEditController::onKagitSecildi(int64_t deger)
{
    form->d = deger;
    bildir();
    gonder();
}

void GelismisEditController::onYonSecildi(int64_t deger)
{
    form->e = deger;
    bildir();
    gonder();
}

bool GelismisEditController::isDenemeTuruSatiri() const { return GenelAyar::inst().isTurkce() && form->f == 2; }

QString GelismisEditController::adHatasi() const { return HizliEditController::adHatasi(ad()); }

QString GelismisEditController::sinavTuruHatasi() const
{
    if (gelismisEditListede(form->f, DataSabitleri::sinavTypeListe()))
        return {};
    const DilGenel& g = DilGenel::inst();
    return g.itemSecmediniz(g.itemTuru(Dil::inst().sinav()));
}

QString GelismisEditController::denemeTuruHatasi() const
{
    if (!isDenemeTuruSatiri() || gelismisEditListede(form->g, DataSabitleri::denemeTypeListe()))
        return {};
    return DilGenel::inst().itemSecmediniz(denemeTuruEtiketi);
}

QString GelismisEditController::kagitHatasi() const
{
    if (gelismisEditListede(form->d, DataSabitleri::kagitTypeListe()))
        return {};
    const DilGenel& g = DilGenel::inst();
    return g.itemSecmediniz(g.itemTuru(Dil::inst().kagit()));
}

QString GelismisEditController::yonHatasi() const
{
    if (gelismisEditListede(form->e, DataSabitleri::yonTypeListe()))
        return {};
    return DilGenel::inst().itemSecmediniz(DilGenel::inst().yon());
}

bool GelismisEditController::girdilerGecerli() const
{
    return adHatasi().isEmpty() && sinavTuruHatasi().isEmpty() && denemeTuruHatasi().isEmpty() &&
           kagitHatasi().isEmpty() && yonHatasi().isEmpty();
}

QCoro::Task<void> GelismisEditController::alanEkleDialog()
{
    QPointer<GelismisEditController> bu(this);
    const Dil& dil = Dil::inst();
    const auto satir = [bu](const QString& sembol, const QString& baslik, QCoro::Task<void> (GelismisEditController::*is)()) {
        BottomDialogItem b;
        b.icon = Ikonlar::sembol(sembol);
        b.baslik = baslik;
        b.eylem = [bu, is] {
            Navigasyon::instance().overlaylariKapat();
            if (bu) {
                auto t = ((*bu).*is)();
                Q_UNUSED(t);
            }
        };
        return b;
    };
    BottomDialogSecenek s;
    s.itemListe = {satir(QStringLiteral("▦"), dil.isaretlemeAlani(), &GelismisEditController::onAlanEkleEkrani),
                   satir(QStringLiteral("ℹ"), dil.bilgilendirmeAlani(), &GelismisEditController::onUyariEkleEkrani)};
    auto t = BottomDialog::goster(dil.optikFormAlan(), s);
    co_await t;
}

QCoro::Task<void> GelismisEditController::onAlanEkleEkrani()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    if (form->f == 0) {
        ServisBildirim::uyari(g.itemSecmediniz(g.itemTuru(d.sinav())));
        co_return;
    }
    if (form->d == 0) {
        ServisBildirim::uyari(g.itemSecmediniz(g.itemTuru(d.kagit())));
        co_return;
    }
    if (form->e == 0) {
        ServisBildirim::uyari(g.itemSecmediniz(g.yon()));
        co_return;
    }
    QPointer<GelismisEditController> bu(this);
    auto t = Navigasyon::instance().pushBekle(AlanEditController::rota, AlanEditControllerArgument{form, nullptr});
    const std::any sonuc = co_await t;
    if (!bu)
        co_return;
    if (const auto* l = std::any_cast<std::vector<OptikFormAlanEntity>>(&sonuc); l && !l->empty()) {
        for (const auto& a : *l)
            form->alanlar.push_back(a);
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::onUyariEkleEkrani()
{
    QPointer<GelismisEditController> bu(this);
    auto t = Navigasyon::instance().pushBekle(UyariEditController::rota, UyariEditControllerArgument{form, nullptr});
    const std::any sonuc = co_await t;
    if (!bu)
        co_return;
    if (const auto* l = std::any_cast<std::vector<OptikFormUyariEntity>>(&sonuc); l && !l->empty()) {
        for (const auto& u : *l)
            form->uyarilar.push_back(u);
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::alanItemDialog(OptikFormAlanEntity* alan)
{
    if (!alan)
        co_return;
    QPointer<GelismisEditController> bu(this);
    const DilGenel& g = DilGenel::inst();
    const auto satir = [bu, alan](const QString& sembol, const QString& baslik,
                                  QCoro::Task<void> (GelismisEditController::*is)(OptikFormAlanEntity*)) {
        BottomDialogItem b;
        b.icon = Ikonlar::sembol(sembol);
        b.baslik = baslik;
        b.eylem = [bu, alan, is] {
            Navigasyon::instance().overlaylariKapat();
            if (bu) {
                auto t = ((*bu).*is)(alan);
                Q_UNUSED(t);
            }
        };
        return b;
    };
    BottomDialogSecenek s;
    s.itemListe = {satir(QStringLiteral("✎"), g.guncelle(), &GelismisEditController::onAlanGuncelleEkrani),
                   satir(QStringLiteral("⌫"), g.kaldir(), &GelismisEditController::onAlanSil)};
    auto t = BottomDialog::goster(alan->k, s);
    co_await t;
}

QCoro::Task<void> GelismisEditController::onAlanGuncelleEkrani(OptikFormAlanEntity* alan)
{
    if (!alan)
        co_return;
    if (form->f == 0) {
        const DilGenel& g = DilGenel::inst();
        ServisBildirim::uyari(g.itemSecmediniz(g.itemTuru(Dil::inst().sinav())));
        co_return;
    }
    QPointer<GelismisEditController> bu(this);
    auto t = Navigasyon::instance().pushBekle(AlanEditController::rota, AlanEditControllerArgument{form, alan});
    const std::any sonuc = co_await t;
    if (!bu)
        co_return;
    if (const auto* a = std::any_cast<OptikFormAlanEntity*>(&sonuc); a && *a) {
        if (*a != alan)
            alan->setKopya(**a);
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::onAlanSil(OptikFormAlanEntity* alan)
{
    if (!alan)
        co_return;
    QPointer<GelismisEditController> bu(this);
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.mesaj = g.itemKaldirilacak(alan->k);
    s.olumluYazi = g.kaldir();
    s.olumsuzYazi = g.iptal();
    auto onay = Dialoglar::goster(s);
    if (!co_await onay || !bu)
        co_return;
    auto& l = form->alanlar;
    const auto it = std::find_if(l.begin(), l.end(), [alan](const OptikFormAlanEntity& x) { return &x == alan; });
    if (it == l.end())
        co_return;
    l.erase(it);
    bildir();
    gonder();
    auto ses = SesHelper::cal(SesHelper::silindiSesi);
    Q_UNUSED(ses);
}

QCoro::Task<void> GelismisEditController::uyariItemDialog(OptikFormUyariEntity* uyari)
{
    if (!uyari)
        co_return;
    QPointer<GelismisEditController> bu(this);
    const DilGenel& g = DilGenel::inst();
    const auto satir = [bu, uyari](const QString& sembol, const QString& baslik,
                                   QCoro::Task<void> (GelismisEditController::*is)(OptikFormUyariEntity*)) {
        BottomDialogItem b;
        b.icon = Ikonlar::sembol(sembol);
        b.baslik = baslik;
        b.eylem = [bu, uyari, is] {
            Navigasyon::instance().overlaylariKapat();
            if (bu) {
                auto t = ((*bu).*is)(uyari);
                Q_UNUSED(t);
            }
        };
        return b;
    };
    BottomDialogSecenek s;
    s.itemListe = {satir(QStringLiteral("✎"), g.guncelle(), &GelismisEditController::onUyariGuncelleEkrani),
                   satir(QStringLiteral("⌫"), g.kaldir(), &GelismisEditController::onUyariSil)};
    const QString baslik = uyari->k == 1 ? g.aciklama() : (uyari->k == 2 ? g.fotograf() : QString());
    auto t = BottomDialog::goster(baslik, s);
    co_await t;
}

QCoro::Task<void> GelismisEditController::onUyariGuncelleEkrani(OptikFormUyariEntity* uyari)
{
    if (!uyari)
        co_return;
    QPointer<GelismisEditController> bu(this);
    auto t = Navigasyon::instance().pushBekle(UyariEditController::rota, UyariEditControllerArgument{form, uyari});
    const std::any sonuc = co_await t;
    if (!bu)
        co_return;
    if (const auto* u = std::any_cast<OptikFormUyariEntity*>(&sonuc); u && *u) {
        if (*u != uyari)
            uyari->setKopya(**u);
        bildir();
        gonder();
    }
}

QCoro::Task<void> GelismisEditController::onUyariSil(OptikFormUyariEntity* uyari)
{
    if (!uyari)
        co_return;
    QPointer<GelismisEditController> bu(this);
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.mesaj = g.itemKaldirilacak(Dil::inst().optikFormAlan());
    s.olumluYazi = g.kaldir();
    s.olumsuzYazi = g.iptal();
    auto onay = Dialoglar::goster(s);
    if (!co_await onay || !bu)
        co_return;
    auto& l = form->uyarilar;
    const auto it = std::find_if(l.begin(), l.end(), [uyari](const OptikFormUyariEntity& x) { return &x == uyari; });
    if (it == l.end())
        co_return;
    l.erase(it);
    bildir();
    gonder();
    auto ses = SesHelper::cal(SesHelper::silindiSesi);
    Q_UNUSED(ses);
}

QCoro::Task<bool> GelismisEditController::_isGecerli()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    QPointer<GelismisEditController> bu(this);
    form->c = ad().trimmed();
    if (form->h == 1) {
        ServisBildirim::uyari(d.sistemItemDegistirilemez(itemAd));
        co_return false;
    }
    if (!girdilerGecerli()) {
        dogrulama.set(dogrulama() + 1);
        ServisBildirim::uyari(g.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    if (form->alanlar.empty()) {
        ServisBildirim::uyari(g.itemBulunmuyor(d.optikFormAlan()));
        co_return false;
    }
    const auto cevapSayisi = std::count_if(form->alanlar.begin(), form->alanlar.end(),
                                           [](const OptikFormAlanEntity& a) { return a.m == FormSabitleri::alanCevap; });
    if (cevapSayisi == 0) {
        ServisBildirim::uyari(g.itemBulunmuyor(d.itemAlani(d.cevaplar())));
        co_return false;
    }
    if (form->f == 1 && cevapSayisi > 1) {
        ServisBildirim::uyari(g.adetItemEklendi(cevapSayisi, d.itemAlani(d.cevaplar())));
        co_return false;
    }
    std::shared_ptr<OptikFormEntity> mevcut;
    try {
        auto t = StandartDataServis::getForm(form->c);
        mevcut = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("GelismisEditController->_isGecerli"));
        if (bu)
            ServisBildirim::uyari(g.islemGerceklestirilemedi());
        co_return false;
    }
    if (!bu)
        co_return false;
    if (mevcut && mevcut->a != form->a) {
        ServisBildirim::uyari(g.itemZatenMevcut(form->c));
        co_return false;
    }
    const auto koordinat = KoordinatForm::getInstance(*form);
    if (!koordinat->isAlanlarFormaSigiyor())
        co_return false;
    auto ust = koordinat->isAlanlarUstUsteGeldi();
    if (co_await ust || !bu)
        co_return false;
    if (form->f == 1) {
        for (auto& a : form->alanlar)
            if (a.m == FormSabitleri::alanCevap)
                a.d = 0;
        form->g = 0;
    }
    co_return true;
}

QCoro::Task<void> GelismisEditController::onEkle()
{
    const DilGenel& g = DilGenel::inst();
    QPointer<GelismisEditController> bu(this);
    auto t = _isGecerli();
    if (!co_await t || !bu)
        co_return;
    bool tamam = false;
    OptikFormEntity kayit = form->getKopya();
    try {
        tamam = Veritabani::inst().optikForm().ekle(kayit);
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("GelismisEditController->onEkle"));
    }
    if (!tamam) {
        ServisBildirim::uyari(g.itemEklenemedi(itemAd));
        co_return;
    }
    degisti = true;
    gelismisEditOlay(EsitlemeOlayType::veriDegisti);
    ServisBildirim::olumlu(g.itemEklendi(itemAd));
    eklenenler.push_back(kayit.getKopya());
    *form = OptikFormEntity{};
    ad.set(QString());
    bildir();
    formSifirlama.set(formSifirlama() + 1);
    gonder();
}

QCoro::Task<void> GelismisEditController::onGuncelle()
{
    const DilGenel& g = DilGenel::inst();
    QPointer<GelismisEditController> bu(this);
    auto t = _isGecerli();
    if (!co_await t || !bu)
        co_return;
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = Dil::inst().optikFormuDegistiriyorsunuz() + QStringLiteral(". ") + g.devamEtmekIstediginizdenEminMisiniz();
    s.olumluYazi = g.evet();
    s.olumsuzYazi = g.iptal();
    auto onay = Dialoglar::goster(s);
    if (!co_await onay || !bu)
        co_return;
    bool tamam = false;
    OptikFormEntity kayit = form->getKopya();
    try {
        tamam = Veritabani::inst().optikForm().guncelle(kayit);
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("GelismisEditController->onGuncelle"));
    }
    if (!tamam) {
        ServisBildirim::uyari(g.itemGuncellenemedi(itemAd));
        co_return;
    }
    degisti = true;
    gelismisEditOlay(EsitlemeOlayType::veriDegisti);
    *form = kayit;
    if (gelenForm)
        gelenForm->setKopya(kayit);
    guncellendi = true;
    onKapat();
    ServisBildirim::olumlu(g.itemGuncellendi(itemAd));
}

QCoro::Task<void> GelismisEditController::kaydet()
{
    if (isGuncelleme()) {
        auto t = onGuncelle();
        co_await t;
    } else {
        auto t = onEkle();
        co_await t;
    }
}

std::any GelismisEditController::sonuc() const
{
    if (isGuncelleme())
        return guncellendi;
    return eklenenler;
}

QString GelismisEditController::baslik() const
{
    if (isGuncelleme() && gelenForm)
        return gelenForm->c;
    return StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().yeniItem(itemAd));
}

void GelismisEditController::onKapat()
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(sonuc());
}

void GelismisEditController::onClose()
{
    if (degisti)
        gelismisEditOlay(EsitlemeOlayType::ekranKapatildi);
}
