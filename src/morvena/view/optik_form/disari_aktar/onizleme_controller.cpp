/*
 * Draws one blank form as a picture, draws it again when a setting changes, and exports the same
 * form to files. resmiOlustur makes the picture, stores it in resim and announces it through
 * resimSurum and resimGeldi. The rows from ayarSatirlari write a pick into ayar and then call
 * ayarDegisti, which starts the next drawing; a colour first passes through renkDegisti and its
 * notice. Save, share and print have the files made by _dosyalariHazirla and differ in what they
 * do with them.
 */
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/disari_aktar/ayar_controller.h"
#include "morvena/view/optik_form/disari_aktar/form_ayar_widgetlari.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QPointer>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace optik_form {

OnizlemeController::OnizlemeController() { baslik.set(DilGenel::inst().onizleme()); }

void OnizlemeController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

void OnizlemeController::onClose()
{
    // A drawing may still be running when the screen closes. The flag lets resmiOlustur drop its
    // result while the object still exists, a case the QPointer there does not cover.
    _kapandi = true;
    BaseController::onClose();
}

QCoro::Task<void> OnizlemeController::yuklendi()
{
    const auto* a = argumentAs<OnizlemeControllerArgument>();
    if (!a) {
        Navigasyon::instance().pop();
        co_return;
    }
    optikForm = a->optikForm;
    baslik.set(a->optikForm.c);
    // The drawing is started and not awaited, so yuklendi ends before the picture is there.
    auto t = resmiOlustur();
    Q_UNUSED(t);
}

QCoro::Task<void> OnizlemeController::resmiOlustur()
{
    if (!optikForm) {
        Navigasyon::instance().pop();
        ServisBildirim::hata(DilGenel::inst().itemSecmediniz(Dil::inst().optikForm()));
        yukleniyor.set(false);
        co_return;
    }
    // The error text is carried out of the catch block, so the one test of bu below covers success
    // and failure before a member is touched.
    QString hata;
    std::optional<QByteArray> yeni;
    QPointer<OnizlemeController> bu(this);
    try {
        // The preview's scale is fixed; quality and margin are for the exported files.
        auto form = KoordinatForm::getInstance(*optikForm, katsayi, 0);
        // form stays in the coroutine's frame until the awaited drawing is finished.
        auto t = ResimOlusturucu::getFormImageTekil(*form, static_cast<double>(ayar.koyulukType()),
                                                    ayar.isZebraDeseniAktif(), ayar.renk(), ayar.isUyariGoster());
        yeni = co_await t;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!bu)
        co_return;
    if (!hata.isEmpty()) {
        ServisBildirim::hata(hata);
        LogHelper::ekleStatik(hata, QStringLiteral("OnizlemeController->resmiOlustur"));
    } else if (yeni && !_kapandi) {
        // The picture is stored before the counter is raised, so whoever reacts to resimSurum
        // finds the new bytes. Without a result the earlier picture stays.
        resim = yeni;
        resimSurum.set(resimSurum() + 1);
        emit resimGeldi(*yeni);
    }
    // Runs after a failed drawing as well, so the loading state does not remain.
    yukleniyor.set(false);
}

// The setting must already be in ayar, because the new drawing reads its values from there.
// yukleniyor is not raised for it.
void OnizlemeController::ayarDegisti()
{
    auto t = resmiOlustur();
    Q_UNUSED(t);
}

QCoro::Task<void> OnizlemeController::renkDegisti(QColor renk)
{
    QPointer<OnizlemeController> bu(this);
    if (!renkUyarisiGosterildi) {
        // Set before the await, so a second colour change while the notice is open does not open
        // another. The flag is static and holds for later previews too.
        renkUyarisiGosterildi = true;
        const DilGenel& g = DilGenel::inst();
        try {
            auto t = Dialoglar::gosterWebYonlendirme(g.uyari(), Dil::inst().formRengiOkumadaEtkiliDegil(), g.tamam(),
                                                     kagitOkumaYardimAdresi(), g.nelereDikkatEdilmeli());
            co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OnizlemeController->renkDegisti"));
        }
    }
    if (!bu)
        co_return;
    // The colour is stored only once the notice is closed; a notice that failed to show is logged
    // and does not hold the change back.
    ayar.setRenk(renk);
    ayarDegisti();
}

// Each call makes new rows from the current settings, without a parent, so the caller has to place
// them. Their callbacks hold a plain this, so the rows must not outlive the controller.
QList<QWidget*> OnizlemeController::ayarSatirlari()
{
    QList<QWidget*> l;
    l << new RenkWidget(ayar.renk(), [this](QColor r) {
        auto t = renkDegisti(r);
        Q_UNUSED(t);
    });
    l << new ZebraDeseniWidget(static_cast<int>(ayar.zebraDeseni()), [this](int d) {
        ayar.setZebraDeseni(d);
        ayarDegisti();
    });
    l << new KoyulukWidget(static_cast<int>(ayar.koyulukType()), [this](int d) {
        ayar.setKoyulukType(d);
        ayarDegisti();
    });
    l << new OkumaPerformansiWidget(static_cast<int>(ayar.okumaPerformansi()), [this](int d) {
        ayar.setOkumaPerformansi(d);
        ayarDegisti();
    });
    l << new UyariWidget(static_cast<int>(ayar.uyariGoster()), [this](int d) {
        ayar.setUyariGoster(d);
        ayarDegisti();
    });
    return l;
}

// Each pick takes effect through its row's callback while the sheet is open, so closing it returns
// nothing that has to be applied.
QCoro::Task<void> OnizlemeController::ayarDialog()
{
    BottomDialog::Secenek s;
    s.icerik = ayarSatirlari();
    try {
        auto t = BottomDialog::goster(DilGenel::inst().ayarlar(), s);
        co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OnizlemeController->ayarDialog"));
    }
}

QCoro::Task<bool> OnizlemeController::_setAyar(bool isDosyaTurleriniGoster)
{
    QPointer<OnizlemeController> bu(this);
    auto t = Navigasyon::instance().pushBekle(AyarController::rota,
                                              AyarControllerArgument{std::nullopt, isDosyaTurleriniGoster});
    const std::any sonuc = co_await t;
    const bool* onay = std::any_cast<bool>(&sonuc);
    // True only for a confirmed page and a living controller. A page that returned no bool gives a
    // null onay and counts as not confirmed.
    co_return bu && onay && *onay;
}

QCoro::Task<std::optional<QList<DosyaData>>> OnizlemeController::_dosyalariHazirla(bool isYazdir)
{
    QPointer<OnizlemeController> bu(this);
    auto d = dikkatEdileceklerDialog();
    co_await d;
    if (!bu)
        co_return std::nullopt;
    // The tests below run from left to right: the answer is awaited, then bu is tested, and only
    // then is the member optikForm read.
    auto a = _setAyar(!isYazdir);
    // Saving and sharing name their files after the form.
    if (!co_await a || !bu || (!isYazdir && !optikForm))
        co_return std::nullopt;
    auto w = webdeIslemUzunSurebilirUyari();
    co_await w;
    islemBaslatiliyor();
    auto k = dosyalariKaydet(isYazdir);
    QList<DosyaData> dosyalar = co_await k;
    // An empty list becomes nullopt, so the callers may use the files, first() included, without a
    // test of their own.
    if (!bu || dosyalar.isEmpty())
        co_return std::nullopt;
    co_return dosyalar;
}

QCoro::Task<void> OnizlemeController::kaydet()
{
    auto t = _dosyalariHazirla(false);
    std::optional<QList<DosyaData>> dosyalar = co_await t;
    if (!dosyalar)
        co_return;
    // optikForm is set here, since _dosyalariHazirla(false) gives no files without it.
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{std::move(*dosyalar), optikForm->c});
}

QCoro::Task<void> OnizlemeController::paylas()
{
    auto t = _dosyalariHazirla(false);
    std::optional<QList<DosyaData>> dosyalar = co_await t;
    if (!dosyalar)
        co_return;
    auto p = paylasVeyaIndir(std::move(*dosyalar));
    co_await p;
}

QCoro::Task<void> OnizlemeController::yazdir()
{
    // Printing passes true: the settings page is asked to leave out the file types, and no form
    // name is needed.
    auto t = _dosyalariHazirla(true);
    std::optional<QList<DosyaData>> dosyalar = co_await t;
    if (!dosyalar)
        co_return;
    auto y = yazdirDosya(dosyalar->first());
    co_await y;
}

}
