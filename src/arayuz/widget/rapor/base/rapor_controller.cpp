/*
 * Connects a report to its screen: takes it from the route argument, starts its content, and runs
 * the settings sheet and the share, save and print actions. Each of the three file actions gets
 * its files from _getDosyalar, which opens the file settings and runs a RaporServis on this
 * controller's workers and busy flag. An empty list means there is nothing to hand over, be it
 * through cancelling or failure, and the action ends quietly. The workers belong to the controller
 * and are stopped with it.
 */
#include "arayuz/widget/rapor/base/rapor_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"

#include <QFrame>

namespace {
// The content step holds the report, so a screen closed meanwhile cannot take it away mid-run.
QCoro::Task<void> icerikBaslat(std::shared_ptr<RaporBase> rapor)
{
    auto gorev = rapor->setIcerik();
    co_await gorev;
}
}

RaporController::RaporController() { baslik.set(DilGenel::inst().rapor()); }

// Repeats the stop made in onClose, which covers a controller destroyed without having been
// closed.
RaporController::~RaporController()
{
    pdfIsci.kill();
    excelIsci.kill();
}

void RaporController::onClose()
{
    pdfIsci.kill();
    excelIsci.kill();
}

void RaporController::yuklendi()
{
    // Without a report the general title and the view kind secilmedi stay, and the actions later
    // return at their own null checks.
    if (const auto* arguman = argumentAs<RaporControllerArgument>(); arguman && arguman->rapor) {
        rapor = arguman->rapor;
        gorunumType.set(rapor->gorunumType());
        baslik.set(rapor->raporAd());
        // The screen shows the lists as they are and follows them while the content fills in.
        auto gorev = icerikBaslat(rapor);
        Q_UNUSED(gorev);
    }
    // This does not wait for the content: false means the report has been taken, not that its
    // lists are full.
    yukleniyor.set(false);
}

AyarWidgetListe RaporController::ayarSatirlari()
{
    AyarWidgetListe satirlar;
    if (!rapor)
        return satirlar;
    // The argument true makes each data control rebuild the content after storing its value, so
    // the screen behind the sheet follows.
    satirlar = rapor->getDataAyarlari(true);
    AyarWidgetListe arayuz = rapor->getArayuzAyarlari();
    // The divider is made only when rows follow it, so a report without interface settings does
    // not end in a bare line.
    if (!arayuz.empty()) {
        auto* ayrac = new QFrame;
        ayrac->setObjectName(QStringLiteral("ayarAyrac"));
        ayrac->setFrameShape(QFrame::HLine);
        ayrac->setFrameShadow(QFrame::Plain);
        satirlar.push_back(ayrac);
        satirlar.insert(satirlar.end(), arayuz.begin(), arayuz.end());
    }
    return satirlar;
}

QCoro::Task<void> RaporController::ayarDialog()
{
    if (!rapor)
        co_return;
    const AyarWidgetListe satirlar = ayarSatirlari();
    BottomDialog::Secenek secenek;
    secenek.icerik = QList<QWidget*>(satirlar.begin(), satirlar.end());
    try {
        auto gorev = BottomDialog::goster(DilGenel::inst().ayarlar(), secenek);
        co_await gorev;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("RaporController->ayarDialog"));
    }
}

QCoro::Task<QList<DosyaData>> RaporController::_getDosyalar(bool isYazdir)
{
    QList<DosyaData> bos;
    if (!rapor)
        co_return bos;
    // The run holds the report and lives in this frame; the workers are this screen's.
    std::shared_ptr<RaporBase> r = rapor;
    // Given workers from outside, the service does not stop them in its destructor, so they remain
    // for the next run.
    RaporServis servis(yukleniyor, *r, pdfIsci, excelIsci);
    auto calisma = servis._getDosyalar(isYazdir);
    QList<DosyaData> dosyalar = co_await calisma;
    co_return dosyalar;
}

QCoro::Task<void> RaporController::paylas()
{
    auto gorev = _getDosyalar(false);
    const QList<DosyaData> dosyalar = co_await gorev;
    if (dosyalar.isEmpty())
        co_return;
    QString hata;
    QString neden;
    try {
        auto p = paylasici ? paylasici(dosyalar) : FileHelper::paylasVeyaIndir(dosyalar);
        co_await p;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
        // Two texts are kept: the raw message for the log and a readable reason for the user.
        neden = FileHelper::hataMetni(e, hata);
    }
    // A folder that cannot be written is told, as the file list tells it.
    if (!hata.isEmpty()) {
        Bildirim::hata(neden);
        LogHelper::ekleStatik(hata, QStringLiteral("RaporController->paylas"));
    }
}

QCoro::Task<void> RaporController::kaydet()
{
    auto gorev = _getDosyalar(false);
    const QList<DosyaData> dosyalar = co_await gorev;
    if (dosyalar.isEmpty())
        co_return;
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{dosyalar, std::nullopt});
}

QCoro::Task<void> RaporController::yazdir()
{
    auto gorev = _getDosyalar(true);
    const QList<DosyaData> dosyalar = co_await gorev;
    if (dosyalar.isEmpty())
        co_return;
    try {
        // Only the first file is printed. A print run makes neither separate files per group nor a
        // zip, and its settings screen refuses more than one kind.
        auto y = yazdirici ? yazdirici(dosyalar.first()) : FileHelper::yazdir(dosyalar.first());
        co_await y;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("RaporController->yazdir"));
    }
}
