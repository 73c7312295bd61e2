/*
 * Draws a text as a QR code: setMetin encodes it once through modulResmi and keeps the image, and
 * paintEvent only scales that image.
 */
#include "arayuz/view/kullanici/qr_kod_widget.h"

#include <QPainter>

#include <qrencode.h>

QrKodWidget::QrKodWidget(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setFixedSize(300, 300);
}

QImage QrKodWidget::modulResmi(const QString& metin, int bosluk)
{
    const QByteArray bayt = metin.toUtf8();
    QRcode* kod = QRcode_encodeString8bit(bayt.constData(), 0, QR_ECLEVEL_L);
    if (!kod)
        return {};
    const int n = kod->width;
    // 21 modules with a `bosluk` of 2 give 25 by 25 pixels.
    QImage resim(n + 2 * bosluk, n + 2 * bosluk, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    // The encoder gives one byte per module, row by row; the lowest bit is set for black.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (kod->data[y * n + x] & 1)
                resim.setPixel(x + bosluk, y + bosluk, qRgb(0, 0, 0));
    QRcode_free(kod);
    return resim;
}

void QrKodWidget::setMetin(const QString& metin)
{
    _metin = metin;
    // Empty text skips the encoder and leaves a null image, which paints nothing.
    _resim = metin.isEmpty() ? QImage() : modulResmi(metin);
    update();
}

void QrKodWidget::paintEvent(QPaintEvent*)
{
    if (_resim.isNull())
        return;
    QPainter p(this);
    // A padding of 10 round the modules, scaled without smoothing so the modules stay square.
    const QRect alan = rect().adjusted(10, 10, -10, -10);
    p.drawImage(alan, _resim);
}
