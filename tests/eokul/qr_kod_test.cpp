/*
 * Checks the QR screen without a camera: decoding a drawn image, handing back a single scan
 * result, and sizing the scan opening. Decoding is tested as a round trip, with qrResmi drawing
 * the code that QrKodController::coz must read.
 */
#include "eokul/view/qr/qr_kod_controller.h"
#include "eokul/view/qr/qr_kod_ekran.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <qrencode.h>

namespace eokul {

namespace {

// A QR code of the text as libqrencode draws it: 6 pixels a module, a quiet zone of 4.
QImage qrResmi(const QByteArray& metin)
{
    QRcode* kod = QRcode_encodeString8bit(metin.constData(), 0, QR_ECLEVEL_M);
    if (!kod)
        return {};
    // For a 21-module code the side is (21 + 8) * 6 = 174 pixels, the 8 being the quiet zone on
    // both sides. In the drawing loop, bit 0 of a module's byte marks it as black.
    const int n = kod->width;
    const int olcek = 6;
    QImage resim((n + 8) * olcek, (n + 8) * olcek, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter p(&resim);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (kod->data[y * n + x] & 1)
                p.fillRect((x + 4) * olcek, (y + 4) * olcek, olcek, olcek, Qt::black);
    QRcode_free(kod);
    return resim;
}

} // namespace

TEST(QrKodTest, AnEncodedImageDecodesToItsText)
{
    const struct {
        QByteArray metin;
    } durumlar[] = {{"abcdEFGH1234oturum"}, {"x"}, {QByteArray(128, 'k')}};
    for (const auto& d : durumlar) {
        const QImage resim = qrResmi(d.metin);
        ASSERT_FALSE(resim.isNull());
        EXPECT_EQ(QrKodController::coz(resim), QString::fromLatin1(d.metin));
    }
    QImage bos(200, 200, QImage::Format_RGB32);
    bos.fill(Qt::white);
    // A blank image and a null image both give nullopt, not an empty text.
    EXPECT_EQ(QrKodController::coz(bos), std::nullopt);
    EXPECT_EQ(QrKodController::coz(QImage()), std::nullopt);
}

TEST(QrKodTest, TheFirstNonEmptyScanGoesBackOnce)
{
    QrKodController c;
    QStringList verilen;
    // The callback scans again from inside itself. The controller therefore has to mark the result
    // as given before it calls kapatici; otherwise the two would call each other without end.
    c.kapatici = [&](const QString& m) {
        verilen << m;
        // The camera keeps delivering while the screen closes.
        c.qrOkundu(QStringLiteral("ikinci"));
    };
    c.baslat();
    c.hazirla();
    c.qrOkundu(std::nullopt);
    c.qrOkundu(QString());
    EXPECT_TRUE(verilen.isEmpty());
    EXPECT_FALSE(c.isYukleniyor());
    c.qrOkundu(QStringLiteral("birinci"));
    c.qrOkundu(QStringLiteral("ucuncu"));
    EXPECT_EQ(verilen, QStringList{QStringLiteral("birinci")});
    EXPECT_TRUE(c.isSonucVerildi);
    EXPECT_FALSE(c.isYukleniyor());
}

TEST(QrKodTest, TheOpeningFollowsTheWindow)
{
    // Both sides must reach 400 for the large opening: 399 on either side gives 150, and 400 by
    // 400 already gives 300.
    const struct {
        QSize pencere;
        int aciklik;
    } durumlar[] = {{{399, 800}, 150}, {{400, 400}, 300}, {{800, 399}, 150}, {{1280, 720}, 300}};
    for (const auto& d : durumlar)
        EXPECT_EQ(QrKodEkran::aciklik(d.pencere), d.aciklik) << d.pencere.width() << "x" << d.pencere.height();
}

} // namespace eokul
