/*
 * Reads QR text out of images and passes the first non-empty text to the closing callback. The
 * decoder is static and keeps no state; the busy flag and the result flag belong to the scan
 * handler.
 */
#include "eokul/view/qr/qr_kod_controller.h"

#include "arayuz/motor/navigasyon.h"

#include <ZXing/ReadBarcode.h>

#include <any>

namespace eokul {

QrKodController::QrKodController(QObject* ebeveyn) : ControllerBase(ebeveyn)
{
    kapatici = [](const QString& metin) { Navigasyon::instance().pop(std::any(metin)); };
}

void QrKodController::qrOkundu(std::optional<QString> metin)
{
    // A scan arriving while another is being handled is dropped.
    if (isYukleniyor())
        return;
    isYukleniyor.set(true);
    const QString okunan = metin.value_or(QString());
    if (okunan.isEmpty()) {
        isYukleniyor.set(false);
        return;
    }
    // The camera may still deliver scans while the screen closes: only the first goes back.
    if (!isSonucVerildi) {
        // Set before the callback, so a scan delivered during closing finds it already true.
        isSonucVerildi = true;
        if (kapatici)
            kapatici(okunan);
    }
    isYukleniyor.set(false);
}

std::optional<QString> QrKodController::coz(const QImage& resim)
{
    if (resim.isNull())
        return std::nullopt;
    const QImage gri = resim.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints ipuclari;
    ipuclari.setFormats(ZXing::BarcodeFormat::QRCode);
    ipuclari.setTryHarder(true);
    // The view does not copy pixels, so gri must outlive the read. QImage pads rows to 4 bytes: a
    // 5-pixel row takes 8, hence the explicit stride.
    const ZXing::ImageView goruntu(gri.constBits(), gri.width(), gri.height(), ZXing::ImageFormat::Lum,
                                   int(gri.bytesPerLine()));
    const ZXing::Result sonuc = ZXing::ReadBarcode(goruntu, ipuclari);
    if (!sonuc.isValid())
        return std::nullopt;
    const QString metin = QString::fromStdWString(sonuc.text());
    if (metin.isEmpty())
        return std::nullopt;
    return metin;
}

} // namespace eokul
