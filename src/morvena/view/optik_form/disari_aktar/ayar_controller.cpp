/*
 * Supplies the print-settings screen with its rows and decides whether it may close. yuklendi
 * reads the argument once and raises ayarlar, upon which the screen asks for the rows of the three
 * sections. Each row starts from a value in ayar and writes back through its own callback. Two of
 * the rows also call ayarlariYenile, because other rows or texts depend on their value. The
 * callbacks capture this, so the controller has to outlive the rows it hands out.
 */
#include "morvena/view/optik_form/disari_aktar/ayar_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/font/font_ayar_widget.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/disari_aktar/form_ayar_widgetlari.h"

#include <QFrame>

#include <cmath>

namespace optik_form {

// A QCoro task starts at once, and yuklendi has no point where it waits, so it has finished by the
// time t is dropped.
void AyarController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> AyarController::yuklendi()
{
    // Without an argument both switches keep their default of false.
    if (const auto* a = argumentAs<AyarControllerArgument>()) {
        isOgrenciAyarlariniGoster.set(a->isOgrenciAyarlariniGoster.value_or(false));
        isDosyaTurleriniGoster.set(a->isDosyaTurleriniGoster);
    }
    // Raised even when the argument is absent or changes nothing, since the screen does not build
    // its sections in its constructor and waits for this signal.
    ayarlariYenile();
    co_return;
}

bool AyarController::isDosyaSecildi() const
{
    // ZIP alone makes no file; single images count even while their switch is hidden.
    return !isDosyaTurleriniGoster() || ayar.isPdf() || ayar.isResim() || ayar.isTekilResim();
}

QCoro::Task<void> AyarController::onKapat()
{
    if (!isDosyaSecildi()) {
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(DilGenel::inst().dosya()));
        co_return;
    }
    // The true result is what sets this exit apart from kapat, which pops without a value.
    Navigasyon::instance().pop(true);
}

void AyarController::kapat() { Navigasyon::instance().pop(); }

// The rows are created without a parent; whoever asks for them must put them into a layout or
// delete them.
QList<QWidget*> AyarController::dosyaSatirlari()
{
    QList<QWidget*> l;
    if (!isDosyaTurleriniGoster())
        return l;
    // A tap here needs no refresh, as no other row depends on these switches.
    l << new PdfWidget(ayar.isPdf(), [this](bool b) { ayar.setIsPdf(b); });
    l << new ResimWidget(ayar.isResim(), [this](bool b) { ayar.setIsResim(b); });
    if (isOgrenciAyarlariniGoster()) {
        SwitchAyarWidget::Secenek s;
        s.icon = QIcon(VarlikPaketi::kok() + QStringLiteral("/_standart/svg/resim.svg"));
        auto* w = new SwitchAyarWidget(ayar.isTekilResim(), Dil::inst().tekilResim(),
                                       [this](bool b) { ayar.setIsTekilResim(b); }, s);
        w->setObjectName(QStringLiteral("tekilResim"));
        l << w;
    }
    l << new ZipWidget(ayar.isZip(), [this](bool b) { ayar.setIsZip(b); });
    return l;
}

QList<QWidget*> AyarController::gorunumSatirlari()
{
    QList<QWidget*> l;
    l << new RenkWidget(ayar.renk(), [this](QColor r) { ayar.setRenk(r); });
    l << new ZebraDeseniWidget(static_cast<int>(ayar.zebraDeseni()), [this](int d) { ayar.setZebraDeseni(d); });
    l << new KoyulukWidget(static_cast<int>(ayar.koyulukType()), [this](int d) { ayar.setKoyulukType(d); });
    l << new UyariWidget(static_cast<int>(ayar.uyariGoster()), [this](int d) { ayar.setUyariGoster(d); });
    l << new GoruntuKaliteWidget(static_cast<int>(ayar.goruntuKaliteType()),
                                 [this](int d) { ayar.setGoruntuKaliteType(d); });
    l << new OkumaPerformansiWidget(static_cast<int>(ayar.okumaPerformansi()),
                                    [this](int d) { ayar.setOkumaPerformansi(d); });
    l << new FontAyarWidget;
    return l;
}

// Builds the merge section, whose rows differ with isBirlestir and isOgrenciAyarlariniGoster.
QList<QWidget*> AyarController::birlestirmeSatirlari()
{
    const Dil& d = Dil::inst();
    QList<QWidget*> l;
    SwitchAyarWidget::Secenek s;
    // The subtitle is fixed when the row is made, so it can follow the switch only through a
    // rebuild.
    s.altBaslik = ayar.isBirlestir() ? d.formlariBirlestirAciklama() : d.sayfadaBirtaneFormOlur();
    auto* birlestir = new SwitchAyarWidget(ayar.isBirlestir(), d.formlariBirlestir(), [this](bool b) {
        ayar.setIsBirlestir(b);
        // Store first, then refresh: the rebuild reads ayar, and in the other order it would show
        // the old state.
        ayarlariYenile();
    }, s);
    birlestir->setObjectName(QStringLiteral("birlestir"));
    l << birlestir;
    // Position and reverse-side placement are used only for pages that carry a single form, so
    // merging hides both rows along with the line below them.
    if (!ayar.isBirlestir()) {
        l << new FormKonumWidget(static_cast<int>(ayar.formKonum()), [this](int v) { ayar.setFormKonum(v); });
        l << new YerlesimWidget(static_cast<int>(ayar.kagitArkasiYerlesimType()),
                                [this](int v) { ayar.setKagitArkasiYerlesimType(v); });
        auto* cizgi = new QFrame;
        cizgi->setFrameShape(QFrame::HLine);
        l << cizgi;
    }
    l << new GruplandirmaTypeWidget(static_cast<int>(ayar.ogrencileriFormaYazarkenGruplandir()), [this](int v) {
        ayar.setOgrencileriFormaYazarkenGruplandir(v);
        ayarlariYenile();
    });
    l << new FormDisBoslukWidget(static_cast<int>(ayar.formDisBoslukType()),
                                 [this](int v) { ayar.setFormDisBoslukType(v); });
    l << new BoyutWidget(static_cast<int>(ayar.boyutType()), [this](int v) { ayar.setBoyutType(v); });
    if (isOgrenciAyarlariniGoster()) {
        l << new OgrenciSiralamaWidget(static_cast<int>(ayar.ogrenciSiralamaType()),
                                       [this](int v) { ayar.setOgrenciSiralamaType(v); });
        // The widget works with double while the setting is a whole number; trunc cuts the
        // fraction, so 2.9 would be stored as 2.
        auto* kopya = new AdetWidget(static_cast<double>(ayar.kopyaSayisi()), DilGenel::inst().kopyaSayisi(), QString(),
                                     [this](double v) { ayar.setKopyaSayisi(static_cast<int64_t>(std::trunc(v))); },
                                     1, 8, 7);
        kopya->setObjectName(QStringLiteral("kopyaSayisi"));
        l << kopya;
    }
    return l;
}

}
