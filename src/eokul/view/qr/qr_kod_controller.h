#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace eokul {

// Hands the first non-empty scanned text back to the opener, once.
class QrKodController : public ControllerBase {
    Q_OBJECT
public:
    explicit QrKodController(QObject* ebeveyn = nullptr);

    Gozlenebilir<bool> isYukleniyor{false};
    const QString qrKey = QStringLiteral("QR");
    bool isSonucVerildi = false;

    // One scan result; none counts as empty, which is ignored.
    void qrOkundu(std::optional<QString> metin);

    // The text of a QR code in the image; none when there is none.
    static std::optional<QString> coz(const QImage& resim);

    // Closes the screen with the text; tests replace it.
    std::function<void(const QString&)> kapatici;

protected:
    void onReady() override { isYukleniyor.set(false); }
};

} // namespace eokul
