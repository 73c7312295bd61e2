/*
 * Fills a report's settings list and confirms the choice made in it. Once an argument with a
 * report arrives, the sections are appended in a fixed order and the loaded flag is raised.
 * Confirming checks the number of chosen file types, waits for the font check, then closes the
 * screen with true as its result.
 */
#include "arayuz/widget/rapor/ayar/rapor_ayar_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/font/font_servis.h"

#include <QFrame>

RaporAyarController::~RaporAyarController()
{
    // Widgets that have a parent are left to it; the guarded pointers read null for those already
    // destroyed.
    for (const QPointer<QWidget>& w : ayarListesi)
        if (w && !w->parent())
            delete w.data();
}

void RaporAyarController::onReady()
{
    if (const auto* arg = argumentAs<RaporAyarControllerArgument>(); arg && arg->rapor) {
        isYazdir = arg->isYazdir;
        rapor = arg->rapor;
        setIcerik();
    }
}

QWidget* RaporAyarController::ayiriciYap()
{
    auto* f = new QFrame;
    f->setObjectName(ayiriciAdi);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

void RaporAyarController::bolumEkle(const QString& baslik, std::vector<QWidget*> satirlar)
{
    ayarListesi.emplace_back(new BaslikWidget(baslik));
    for (QWidget* w : satirlar)
        ayarListesi.emplace_back(w);
    ayarListesi.emplace_back(ayiriciYap());
}

void RaporAyarController::setIcerik()
{
    // A second fill would append every section again.
    if (!rapor || isYuklendi())
        return;
    const DilGenel& dil = DilGenel::inst();
    bolumEkle(dil.itemAyarlari(dil.dokumanTuru()), rapor->getDokumanAyarlari(isYazdir));
    bolumEkle(dil.itemAyarlari(dil.gorunum()), rapor->getGorunumAyarlari());
    // Skipped when the report has no rows of its own, which would leave a title directly above a
    // separator.
    if (AyarWidgetListe ozel = rapor->getOzelAyarlar(); !ozel.empty())
        bolumEkle(dil.itemAyarlari(dil.ozel()), std::move(ozel));
    // Without live refresh: the file run recomputes the report once confirmed.
    bolumEkle(dil.itemAyarlari(dil.data()), rapor->getDataAyarlari(false));
    // Raised last, so the list is complete when the flag turns true.
    isYuklendi.set(true);
}

int RaporAyarController::secilenDosyaTuruSayisi() const
{
    if (!rapor)
        return 0;
    if (!isYazdir)
        return rapor->secilenDosyaTuruSayisi();
    // When printing, only PDF and a supported chart count: both chosen gives 2, which onTamam
    // refuses, while a chart flag on a report without chart support adds 0.
    return (rapor->isPdf() ? 1 : 0) + (rapor->isGrafikDestekli() && rapor->isGrafik() ? 1 : 0);
}

QCoro::Task<void> RaporAyarController::onTamam()
{
    if (!rapor)
        co_return;
    const DilGenel& dil = DilGenel::inst();
    const int adet = secilenDosyaTuruSayisi();
    if (adet == 0) {
        Bildirim::uyari(dil.itemSecmediniz(dil.dokumanTuru()));
        co_return;
    }
    if (isYazdir && adet > 1) {
        Bildirim::uyari(dil.yazdirmakIcinBirtaneDosyaSecin());
        co_return;
    }
    // The controller can be destroyed during the wait, so this pointer is tested before any member
    // is used.
    QPointer<RaporAyarController> ben(this);
    auto uyari = FontServis::isFontSecilmediyseUyar();
    co_await uyari;
    if (!ben || asama() == Asama::kapandi)
        co_return;
    Navigasyon& nav = Navigasyon::instance();
    EkranBase* ust = nav.mevcut();
    // Another screen may have come on top during the wait, and pop would then close that one.
    if (ust && ust->controller() == this) {
        // An earlier warning would otherwise stay over the report behind.
        BildirimKuyrugu::inst().temizle();
        nav.pop(true);
    }
}
