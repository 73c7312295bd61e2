/*
 * Shows the image passed as the navigation argument and lets the user zoom, pan and share it. The
 * bytes go from the controller through the resimYayini signal to setResim, which keeps them
 * encoded and decodes them for the view's box. Painting fits that picture into the view under the
 * zoom factor and offset, which the wheel and dragging change. A resize or a show decodes the kept
 * bytes again when the box calls for another size.
 */
#include "arayuz/widget/resim_gosterici.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

ResimGostericiController::ResimGostericiController() : baslik(DilGenel::inst().resim())
{
    // The function is static, so one set before the first controller is made stays in use for the
    // later ones too.
    if (!paylasici)
        paylasici = [](QList<DosyaData> l) { return FileHelper::paylasVeyaIndir(std::move(l)); };
}

void ResimGostericiController::yuklendi()
{
    const auto* arg = argumentAs<ResimGostericiControllerArgument>();
    if (!arg) {
        Navigasyon::instance().pop();
        Bildirim::uyari(DilGenel::inst().itemSecmediniz(DilGenel::inst().resim()));
        return;
    }
    baslik.set(arg->baslik);
    resim = arg->resim;
    // Once onClose has run, the title and bytes are still set but nothing is published.
    if (_kanalAcik)
        emit resimYayini(resim);
    mesgul.set(false);
}

void ResimGostericiController::onClose()
{
    _kanalAcik = false;
}

QCoro::Task<void> ResimGostericiController::paylas()
{
    // The bytes as they came, without re-encoding.
    QList<DosyaData> l{DosyaData::fromByteArray(baslik(), resim, QStringLiteral("png"))};
    if (paylasici) {
        auto t = paylasici(l);
        co_await t;
    }
}

// --- view ---

ResimGorunum::ResimGorunum(QWidget* ebeveyn) : QWidget(ebeveyn) {}

void ResimGorunum::setResim(const QByteArray& bayt)
{
    _bayt = bayt;
    coz();
}

QSize ResimGorunum::kutu() const
{
    // A hidden view, or one under 2 pixels, has no usable size yet, so the window's is taken. A
    // 400 x 300 view at a pixel ratio of 1.5 gives 600 x 450.
    QSize s = size();
    if (!isVisible() || s.width() < 2 || s.height() < 2)
        s = window()->size();
    return (QSizeF(s) * devicePixelRatioF()).toSize();
}

void ResimGorunum::coz()
{
    // Reset first, so that empty bytes, which skip the decoder, leave no old mark that a larger
    // decode is possible.
    _kuculdu = false;
    _resim = _bayt.isEmpty() ? QImage() : ResimHelper::getUiImageFromUint8List(_bayt, kutu(), &_kuculdu);
    update();
}

void ResimGorunum::resizeEvent(QResizeEvent*)
{
    kutuyaUydur();
}

// A widget laid out while hidden gets its resize before it counts as visible, so the box it was
// decoded for is checked once more when it shows.
void ResimGorunum::showEvent(QShowEvent*)
{
    kutuyaUydur();
}

void ResimGorunum::kutuyaUydur()
{
    // Bytes that gave no picture are not decoded again at every resize.
    if (_resim.isNull())
        return;
    // Decoded again for a box it no longer fits, or one grown past it while it has more pixels.
    const QSize k = kutu();
    const bool sigmiyor = _resim.width() > k.width() || _resim.height() > k.height();
    // A reduced 800 x 600 picture in a 1000 x 900 box would fit at 1000 x 750, and 1000 is over
    // 801, so it is decoded again. The spare pixel keeps rounding from causing a decode.
    const bool buyuyebilir = _kuculdu && _resim.size().scaled(k, Qt::KeepAspectRatio).width() > _resim.width() + 1;
    if (sigmiyor || buyuyebilir)
        coz();
}

void ResimGorunum::yakinlastir(double carpan, QPointF merkez)
{
    const double yeni = std::clamp(_olcek * carpan, enAzOlcek, enFazlaOlcek);
    // The factor really applied after the limits: at 3.8 a step of 1.15 asks for 4.37 and gets 4,
    // a factor of about 1.05. Using carpan for the offset would make the picture slide at the
    // limits.
    const double gercek = yeni / _olcek;
    // Keeps the content under merkez in place. From offset 0, doubling about x = 100 gives 100 -
    // 100 * 2 = -100, and content point 100 is drawn at 200 - 100 = 100 again.
    _kayma = merkez - (merkez - _kayma) * gercek;
    _olcek = yeni;
    kaymaSinirla();
    update();
}

void ResimGorunum::kaydir(QPointF fark)
{
    _kayma += fark;
    kaymaSinirla();
    update();
}

void ResimGorunum::kaymaSinirla()
{
    // The content box (the whole view) scaled; its edges may leave the view by the margin.
    const double w = width() * _olcek, h = height() * _olcek;
    // For a view 400 wide, zoom 2 gives content of 800 and offsets from -600 to 200; zoom 0.5
    // gives 200 and offsets from -200 to 400. The lower bound stays below the upper one, as
    // std::clamp requires.
    const auto sinir = [](double v, double icerik, double gorunum) {
        const double enAz = std::min(0.0, gorunum - icerik) - kenarPayi;
        const double enCok = std::max(0.0, gorunum - icerik) + kenarPayi;
        return std::clamp(v, enAz, enCok);
    };
    _kayma = QPointF(sinir(_kayma.x(), w, width()), sinir(_kayma.y(), h, height()));
}

void ResimGorunum::paintEvent(QPaintEvent*)
{
    if (_resim.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating before scaling keeps the offset in view pixels, as yakinlastir and kaydir reckon
    // it; the other order would multiply it by the zoom.
    p.translate(_kayma);
    p.scale(_olcek, _olcek);
    // The picture was decoded in device pixels, so it is fitted anew in the view's logical pixels
    // and centred.
    const QSize boy = _resim.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect hedef(QPoint((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy);
    p.drawImage(hedef, _resim);
}

void ResimGorunum::wheelEvent(QWheelEvent* olay)
{
    yakinlastir(olay->angleDelta().y() > 0 ? 1.15 : 1 / 1.15, olay->position());
}

void ResimGorunum::mousePressEvent(QMouseEvent* olay)
{
    _sonNokta = olay->position();
}

void ResimGorunum::mouseMoveEvent(QMouseEvent* olay)
{
    // Without mouse tracking Qt sends moves only while a button is held, so the press has already
    // set the starting point.
    kaydir(olay->position() - _sonNokta);
    _sonNokta = olay->position();
}

ResimGostericiEkran::ResimGostericiEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<ResimGostericiController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* baslik = new QLabel(this);
    _c->baslik.bagla(baslik, [baslik](const QString& m) {
        baslik->setText(baslik->fontMetrics().elidedText(m, Qt::ElideRight, std::max(80, baslik->width())));
        baslik->setToolTip(m);
    });
    auto* kapat = liste_ekrani::barDugmesi(Ikonlar::kapat(), DilGenel::inst().kapat(), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QToolButton::clicked, this, [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    });
    auto* paylas = liste_ekrani::barDugmesi(Ikonlar::sembol(QStringLiteral("⤴")), DilGenel::inst().paylas(), this);
    paylas->setObjectName(QStringLiteral("paylas"));
    connect(paylas, &QToolButton::clicked, this, [this] { auto t = _c->paylas(); Q_UNUSED(t); });
    sutun->addWidget(new AppBarOzel(baslik, {.leading = kapat, .actions = {paylas}}, this));
    _gorunum = new ResimGorunum(this);
    sutun->addWidget(_gorunum, 1);
    // The view gets its image by this signal alone, so the connection must stand before yuklendi
    // publishes.
    connect(_c, &ResimGostericiController::resimYayini, _gorunum, &ResimGorunum::setResim);
    auto* yukleyici = new Loader(this);
    yukleyici->bagla(_c->mesgul);
}
