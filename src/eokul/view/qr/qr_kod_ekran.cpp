/*
 * Shows the live camera picture with a scanning frame and closes with the text of the first QR
 * code found. Showing the screen creates and starts the camera, and hiding it stops the camera.
 * Each frame from the video sink goes to the preview, and some of them also go to the decoder,
 * whose text is handed to the controller. The controller's result flag then ends decoding.
 */
#include "eokul/view/qr/qr_kod_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace eokul {

namespace {
// A frame is decoded at most this often, so the camera never floods the loop.
constexpr qint64 qrKodCozumAraligiMs = 200;
} // namespace

QrAciklama::QrAciklama(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    auto* ad = new QLabel(QStringLiteral("Teskavo"), this);
    ad->setTextFormat(Qt::PlainText);
    ad->setStyleSheet(QStringLiteral("color: blue; font-size: 20px; font-weight: 600; text-decoration: underline;"));
    auto* yazi = new QLabel(DilGenel::inst().qrKoduTarayin(), this);
    yazi->setTextFormat(Qt::PlainText);
    yazi->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 138); font-size: 20px;"));
    // Equal stretches on both sides keep the two labels centred as a pair.
    satir->addStretch(1);
    satir->addWidget(ad);
    satir->addSpacing(6);
    satir->addWidget(yazi);
    satir->addStretch(1);
}

QrTaramaAlani::QrTaramaAlani(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("qrTaramaAlani"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QrTaramaAlani::setResim(QImage resim)
{
    _resim = std::move(resim);
    // Qt merges pending updates, so frames arriving faster than painting do not queue up repaints.
    update();
}

void QrTaramaAlani::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::black);
    if (!_resim.isNull()) {
        // The picture fills the area and its excess is cut off evenly. A 640x480 frame in a
        // 400x600 area grows to 800x600 and is drawn from x = -200, losing 200 pixels on each
        // side.
        const QSize boy = _resim.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect hedef(QPoint((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy);
        p.drawImage(hedef, _resim);
    }
    // The opening is sized by the whole window but centred in this widget.
    const int kenar = QrKodEkran::aciklik(window() ? window()->size() : size());
    const QRectF acik(QPointF((width() - kenar) / 2.0, (height() - kenar) / 2.0), QSizeF(kenar, kenar));
    // The veil outside the opening, then the frame's corners (radius 10, length 30).
    QPainterPath disi;
    disi.addRect(rect());
    QPainterPath ic;
    ic.addRoundedRect(acik, 10, 10);
    p.fillPath(disi.subtracted(ic), QColor(0, 0, 0, 128));
    QPen kalem(WidgetTema::birincil(), 8);
    kalem.setCapStyle(Qt::RoundCap);
    p.setPen(kalem);
    const qreal u = 30;
    const qreal r = 10;
    // dx and dy point from the corner into the opening. For a corner at (50, 50) with 1, 1 the
    // line runs from (80, 50) to (60, 50), bends to (50, 60) and ends at (50, 80).
    auto kose = [&](QPointF k, qreal dx, qreal dy) {
        QPainterPath yol;
        yol.moveTo(k.x() + dx * u, k.y());
        yol.lineTo(k.x() + dx * r, k.y());
        yol.quadTo(k, QPointF(k.x(), k.y() + dy * r));
        yol.lineTo(k.x(), k.y() + dy * u);
        p.drawPath(yol);
    };
    kose(acik.topLeft(), 1, 1);
    kose(acik.topRight(), -1, 1);
    kose(acik.bottomLeft(), 1, -1);
    kose(acik.bottomRight(), -1, -1);
}

void QrKodEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(rota), [] { return new QrKodEkran; });
}

int QrKodEkran::aciklik(const QSize& pencere)
{
    // Both sides must reach 400: a 399x800 window gets the small opening.
    return pencere.width() >= 400 && pencere.height() >= 400 ? 300 : 150;
}

QrKodEkran::QrKodEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<QrKodController>());
    auto kapat = [] { Navigasyon::instance().pop(); };

    auto* kapatDugme = kapatDugmesiOlustur(this, kapat);
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugme;
    auto* sutun = eokulBarliSutun(this, eokulBarBasligi(QStringLiteral("Oturum Kodunu Tara")), secenek);
    sutun->setSpacing(0);

    auto* govde = new QWidget(this);
    auto* govdeSutun = new QVBoxLayout(govde);
    govdeSutun->setContentsMargins(0, 0, 0, 0);
    govdeSutun->setSpacing(0);
    auto* panel = new QWidget(govde);
    panel->setObjectName(QStringLiteral("qrAciklamaPaneli"));
    panel->setAutoFillBackground(true);
    QPalette renk = panel->palette();
    renk.setColor(QPalette::Window, QColor(255, 255, 255, 0xC8));
    panel->setPalette(renk);
    auto* panelSutun = new QVBoxLayout(panel);
    panelSutun->setContentsMargins(16, 16, 16, 16);
    panelSutun->addWidget(new QrAciklama(panel));
    govdeSutun->addWidget(panel);
    _alan = new QrTaramaAlani(govde);
    govdeSutun->addWidget(_alan, 1);
    sutun->addWidget(govde, 1);

    // The overlay covers the body only: the app bar stays usable.
    auto* yukleniyor = new Loader(govde);
    yukleniyor->bagla(_c->isYukleniyor);
}

QrKodEkran::~QrKodEkran()
{
    // The pointer is null if no camera was found or the screen was not shown. The camera and sink
    // are children of the screen, so the base class deletes them after this body has run.
    if (_kamera)
        _kamera->stop();
}

void QrKodEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    // The session is built on the first show and reused later. With no camera it stays empty, so
    // the next show looks for a device again.
    if (!_oturum) {
        const QCameraDevice aygit = QMediaDevices::defaultVideoInput();
        if (aygit.isNull())
            return;
        _oturum = std::make_unique<QMediaCaptureSession>();
        _kamera = new QCamera(aygit, this);
        _alici = new QVideoSink(this);
        _oturum->setCamera(_kamera);
        _oturum->setVideoSink(_alici);
        connect(_alici, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& kare) { kareGeldi(kare); });
    }
    if (_kamera)
        _kamera->start();
}

void QrKodEkran::hideEvent(QHideEvent* olay)
{
    // The camera runs only while the screen is shown.
    if (_kamera)
        _kamera->stop();
    EkranBase::hideEvent(olay);
}

void QrKodEkran::kareGeldi(const QVideoFrame& kare)
{
    const QImage resim = kare.toImage();
    // The preview takes every frame, ahead of the decoding limit, so it stays smooth. A frame that
    // cannot be converted gives a null image, which paints black and decodes to nothing.
    _alan->setResim(resim);
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    // After a decode at 1000 ms, a frame at 1100 is skipped and one at 1200 is decoded.
    if (simdi - _sonCozum < qrKodCozumAraligiMs || _c->isSonucVerildi)
        return;
    // Taken before decoding, so the interval runs from start to start and a failed attempt counts
    // too.
    _sonCozum = simdi;
    if (const auto metin = QrKodController::coz(resim))
        _c->qrOkundu(*metin);
}

} // namespace eokul
