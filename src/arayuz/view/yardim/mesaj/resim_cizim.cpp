/*
 * Lets the user draw over an image and returns the result as PNG. The controller decodes the bytes
 * it is opened with and keeps strokes as one flat list of points in unscaled surface coordinates.
 * The surface turns mouse positions into those coordinates, adds points through the controller and
 * repaints on yenidenCiz. The editor only points at the controller's list, so new points show at
 * the next paint. Sending renders image and strokes afresh, independent of pan and zoom, and pops
 * the screen with the bytes.
 */
#include "arayuz/view/yardim/mesaj/resim_cizim.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QWheelEvent>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

// --- painter ---

QRectF ImageEditor::resimAlani(QSizeF resim, QSizeF yuzey)
{
    // The height is held at 1 or more, so a surface shorter than the band still gives a rectangle
    // that can be divided by.
    const QRectF alan(0, ustBant, yuzey.width(), std::max(1.0, yuzey.height() - ustBant));
    if (resim.isEmpty())
        return alan;
    // An 800x800 image on a 400x884 surface has 400x800 left below the band, is scaled to 400x400
    // and starts at y = 84 + (800 - 400) / 2 = 284.
    const QSizeF boyut = resim.scaled(alan.size(), Qt::KeepAspectRatio);
    return QRectF(alan.left() + (alan.width() - boyut.width()) / 2, alan.top() + (alan.height() - boyut.height()) / 2,
                  boyut.width(), boyut.height());
}

// Walks the list in neighbouring pairs, so the newest point shows only as the end of the line from
// the one before it. A segment takes the colour of its first point, which lets strokes of
// different colours share the list.
template <class F>
void ImageEditor::cizgileriCiz(QPainter& p, const std::vector<CizimData>& liste, Qt::PenCapStyle uc, F donustur)
{
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i + 1 < liste.size(); ++i) {
        const CizimData& a = liste[i];
        // An end entry starts no line; this keeps the next stroke from being joined to the one
        // before.
        if (a.isSon)
            continue;
        const CizimData& b = liste[i + 1];
        p.setPen(QPen(a.renk, cizgiKalinligi, Qt::SolidLine, uc, Qt::RoundJoin));
        const QPointF pa = donustur(a.konum);
        // The position of an end entry is never read: the dot is a line of 0.1 from the last real
        // point, long enough to have a direction.
        if (!b.isSon)
            p.drawLine(pa, donustur(b.konum));
        else
            p.drawLine(pa, pa + QPointF(0.1, 0.1));
    }
}

void ImageEditor::paint(QPainter& p, QSizeF boyut)
{
    // Kept for getUint8List, which needs the size the strokes were drawn against to map them onto
    // the output.
    sonBoyut = boyut;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(resimAlani(resim.size(), boyut), resim);
    if (cizimler)
        cizgileriCiz(p, *cizimler, Qt::RoundCap, [](QPointF k) { return k; });
}

// --- controller ---

void ResimCizimController::onReady()
{
    // The coroutine starts at once and runs on after its task handle is dropped, which is why it
    // checks for itself whether the controller still exists.
    auto t = yuklendi();
    Q_UNUSED(t);
}

// Accepts either the argument struct or a plain QByteArray. If neither came or the bytes are no
// image, isHazir stays false: the surface remains black and sending does nothing.
QCoro::Task<void> ResimCizimController::yuklendi()
{
    // The message service hands over the bare bytes.
    const auto* a = argumentAs<ResimCizimControllerArgument>();
    const auto* bayt = argumentAs<QByteArray>();
    if (!a && !bayt)
        co_return;
    // The screen opens in move mode, so a drag pans until a visit to the colour dialog switches to
    // drawing.
    isKaydirmaModu.set(true);
    resim = a ? a->resim : *bayt;
    QPointer<ResimCizimController> self(this);
    // Decoded after this turn of the loop, so the screen shows first.
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await bekle;
    if (!self)
        co_return;
    QImage cozulen = QImage::fromData(resim);
    if (cozulen.isNull())
        co_return;
    // The editor must exist before isHazir turns true, because that change repaints the surface,
    // which draws through the editor.
    editor = std::make_unique<ImageEditor>(std::move(cozulen), &cizimler);
    isHazir.set(true);
    emit yenidenCiz();
}

const QList<QColor>& ResimCizimController::colors()
{
    static const QList<QColor> liste = {
        QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7), QColor(0x3F51B5),
        QColor(0x2196F3), QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688), QColor(0x4CAF50),
        QColor(0x8BC34A), QColor(0xCDDC39), QColor(0xFFEB3B), QColor(0xFFC107), QColor(0xFF9800),
        QColor(0xFF5722), QColor(0x795548), QColor(0x9E9E9E), QColor(0x607D8B), QColor(Qt::black),
    };
    return liste;
}

// Dismissing the dialog keeps the old colour but still switches to drawing, so the pen button is
// also the way out of move mode.
QCoro::Task<void> ResimCizimController::renkSec()
{
    QPointer<ResimCizimController> self(this);
    auto t = RenkDialog::getColor(renk, colors());
    const std::optional<QColor> secilen = co_await t;
    if (!self)
        co_return;
    if (secilen)
        renk = *secilen;
    isKaydirmaModu.set(false);
}

void ResimCizimController::cizimleriTemizle()
{
    cizimler.clear();
    emit yenidenCiz();
}

void ResimCizimController::noktaEkle(QPointF konum)
{
    cizimler.push_back({konum, 5.0, renk, false});
    emit yenidenCiz();
}

void ResimCizimController::cizgiBitir()
{
    // The point (0, 0) is a filler; cizgileriCiz goes by the end flag and never draws to it.
    cizimler.push_back({QPointF(0, 0), 5.0, renk, true});
    emit yenidenCiz();
}

// Renders at the height of the surface and the width the image's own aspect ratio gives, leaving
// out the band and the black margins. A 1000x500 image on a 400x884 surface gives 1768x884. Empty
// until the image is decoded.
QByteArray ResimCizimController::getUint8List() const
{
    if (!editor)
        return {};
    const QImage& kaynak = editor->resim;
    const double w = kaynak.width();
    const double h = kaynak.height();
    QSizeF s = editor->sonBoyut;
    // Without a painted size yet, a surface is assumed on which the image lies unscaled just below
    // the band.
    if (s.isEmpty())
        s = QSizeF(w, h + ImageEditor::ustBant);
    const double yukseklik = s.height();
    const double genislik = yukseklik * w / h;
    const int W = std::max(1, int(genislik));
    const int H = std::max(1, int(yukseklik));
    QImage cikti(W, H, QImage::Format_ARGB32_Premultiplied);
    cikti.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&cikti);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, genislik, yukseklik), kaynak);
        // Strokes go through the same rectangle the image was shown in.
        const QRectF alan = ImageEditor::resimAlani(kaynak.size(), s);
        // In the 1000x500 example the image was shown as 400x200 at y = 384, so both factors are
        // 4.42 and the surface point (200, 484) lands at (884, 442), the middle of the output.
        const double sx = genislik / alan.width();
        const double sy = yukseklik / alan.height();
        const Qt::PenCapStyle uc = Applikasyon::isAndroid() ? Qt::FlatCap : Qt::RoundCap;
        ImageEditor::cizgileriCiz(p, cizimler, uc, [&](QPointF k) {
            return QPointF((k.x() - alan.left()) * sx, (k.y() - alan.top()) * sy);
        });
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    cikti.save(&b, "PNG");
    // Narrower images go out as rendered; from 410 on the reduced version is used, and if reducing
    // fails the full PNG is sent instead.
    if (w >= 410) {
        if (auto kucuk = kucult(png))
            return *kucuk;
    }
    return png;
}

std::optional<QByteArray> ResimCizimController::kucult(const QByteArray& bayt)
{
    return ResimHelper::boyutlandir(bayt, 400);
}

// Does nothing before the image is decoded. The PNG is finished before the wait, so after it only
// the controller's existence and the bytes need checking before the screen is popped.
QCoro::Task<void> ResimCizimController::tamam()
{
    if (!editor)
        co_return;
    const QByteArray png = getUint8List();
    QPointer<ResimCizimController> self(this);
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await bekle;
    if (!self || png.isEmpty())
        co_return;
    Navigasyon::instance().pop(png);
}

// --- surface ---

CizimYuzeyi::CizimYuzeyi(ResimCizimController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("cizimYuzeyi"));
    setMouseTracking(false);
    connect(c, &ResimCizimController::yenidenCiz, this, [this] { update(); });
}

void CizimYuzeyi::setOlcek(double olcek)
{
    _olcek = std::clamp(olcek, enKucukOlcek, enBuyukOlcek);
    sinirla();
    update();
}

// Limits the pan so the content can't be lost from view. At width 400 and scale 2, x may run from
// -600 to 200; at scale 0.5 from -200 to 200. The min with 0 keeps the lower bound below the
// upper, which std::clamp requires.
void CizimYuzeyi::sinirla()
{
    const double enAzX = std::min(0.0, width() - width() * _olcek) - kenarPayi;
    const double enAzY = std::min(0.0, height() - height() * _olcek) - kenarPayi;
    _kaydirma.setX(std::clamp(_kaydirma.x(), enAzX, kenarPayi));
    _kaydirma.setY(std::clamp(_kaydirma.y(), enAzY, kenarPayi));
}

// The inverse of the transform in paintEvent; the two must change together. With a pan of (100, 0)
// and scale 2, the window point (300, 200) is the surface point (100, 100).
QPointF CizimYuzeyi::yuzeyKonumu(QPointF pencere) const
{
    return (pencere - _kaydirma) / _olcek;
}

void CizimYuzeyi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!_c->isHazir() || !_c->editor)
        return;
    // Translating before scaling keeps the pan in window pixels, whatever the zoom.
    p.translate(_kaydirma);
    p.scale(_olcek, _olcek);
    _c->editor->paint(p, QSizeF(size()));
}

void CizimYuzeyi::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    _basili = true;
    _surukleniyor = false;
    _basilan = e->position();
    _baslangicKaydirma = _kaydirma;
    // The stroke's first point is laid at the press itself, so the line starts there and not where
    // the drag is recognised.
    if (!_c->isKaydirmaModu() && _c->isHazir())
        _c->noktaEkle(yuzeyKonumu(e->position()));
}

void CizimYuzeyi::mouseMoveEvent(QMouseEvent* e)
{
    if (!_basili)
        return;
    // Movement below the platform's drag distance is ignored; once passed, the flag lets even the
    // smallest move through until release.
    if (!_surukleniyor && (e->position() - _basilan).manhattanLength() < QApplication::startDragDistance())
        return;
    _surukleniyor = true;
    if (_c->isKaydirmaModu()) {
        // Counted from the press and not added up move by move, so the limits in sinirla leave no
        // error behind when the pointer comes back.
        _kaydirma = _baslangicKaydirma + (e->position() - _basilan);
        sinirla();
        update();
    } else if (_c->isHazir()) {
        _c->noktaEkle(yuzeyKonumu(e->position()));
    }
}

void CizimYuzeyi::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !_basili)
        return;
    _basili = false;
    if (_surukleniyor && !_c->isKaydirmaModu() && _c->isHazir())
        _c->cizgiBitir();
    _surukleniyor = false;
}

// Zooms by a factor of 1.1 per event in either mode, within the scale limits.
void CizimYuzeyi::wheelEvent(QWheelEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier)) {
        // Without Ctrl the event is left to the parent widget.
        e->ignore();
        return;
    }
    const QPointF merkez = e->position();
    // Taken with the old scale, before it changes. From scale 1 and no pan, zooming in at (200,
    // 100) gives scale 1.1 and a pan of (-20, -10). The limits applied afterwards may still shift
    // the view.
    const QPointF oncesi = yuzeyKonumu(merkez);
    const double yeni = std::clamp(_olcek * (e->angleDelta().y() > 0 ? 1.1 : 1 / 1.1), enKucukOlcek, enBuyukOlcek);
    _olcek = yeni;
    // The point under the pointer stays where it is.
    _kaydirma = merkez - oncesi * _olcek;
    sinirla();
    update();
}

// --- screen ---

namespace {
QToolButton* resimCizimDugme(const QIcon& ikon, const QString& ad, QWidget* ebeveyn)
{
    auto* b = new QToolButton(ebeveyn);
    b->setIcon(ikon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setToolTip(ad);
    b->setAccessibleName(ad);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; }"));
    return b;
}
}

ResimCizimEkran::ResimCizimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("ResimCizimEkran"));
    // The unique_ptr is handed over, so _c is only a borrowed pointer.
    _c = controllerAta(std::make_unique<ResimCizimController>());
    const DilGenel& dil = DilGenel::inst();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    _yuzey = new CizimYuzeyi(_c, this);

    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("resimCizimBar"));
    auto* satir = new QHBoxLayout(_bar);
    satir->setContentsMargins(8, 8, 8, 8);
    auto* kapat = resimCizimDugme(Ikonlar::kapat(), dil.kapat(), _bar);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* temizle = resimCizimDugme(Ikonlar::sembol(QStringLiteral("↶")), dil.temizle(), _bar);
    temizle->setObjectName(QStringLiteral("temizle"));
    auto* kalem = resimCizimDugme(Ikonlar::sembol(QStringLiteral("✎")), dil.renk(), _bar);
    kalem->setObjectName(QStringLiteral("kalem"));
    auto* tasi = resimCizimDugme(Ikonlar::sembol(QStringLiteral("✥")), dil.tasi(), _bar);
    tasi->setObjectName(QStringLiteral("tasi"));
    tasi->setCheckable(true);
    // The share icon does nothing for now.
    auto* paylas = resimCizimDugme(Ikonlar::sembol(QStringLiteral("⇪")), dil.paylas(), _bar);
    paylas->setObjectName(QStringLiteral("paylas"));
    satir->addWidget(kapat);
    satir->addSpacing(16);
    satir->addWidget(temizle);
    satir->addWidget(kalem);
    satir->addWidget(tasi);
    satir->addStretch(1);
    satir->addWidget(paylas);

    auto* gonder = resimCizimDugme(Ikonlar::sembol(QStringLiteral("➤")), dil.gonder(), this);
    gonder->setObjectName(QStringLiteral("gonder"));
    gonder->setAutoRaise(false);
    gonder->setFixedSize(56, 56);
    gonder->setStyleSheet(QStringLiteral("QToolButton { background: #03DAC6; color: black; border-radius: 28px; }"));
    _gonder = gonder;

    QPointer<ResimCizimEkran> self(this);
    connect(kapat, &QToolButton::clicked, this, [self] {
        // Pops only while this screen is the current one, so a late click can't close another.
        if (self && Navigasyon::instance().mevcut() == self)
            Navigasyon::instance().pop();
    });
    connect(temizle, &QToolButton::clicked, _c, &ResimCizimController::cizimleriTemizle);
    connect(kalem, &QToolButton::clicked, _c, [c = _c] {
        auto t = c->renkSec();
        Q_UNUSED(t);
    });
    connect(tasi, &QToolButton::clicked, _c, [c = _c] { c->isKaydirmaModu.set(true); });
    connect(gonder, &QToolButton::clicked, _c, [c = _c] {
        auto t = c->tamam();
        Q_UNUSED(t);
    });
    // The button follows the mode, so it also comes up when choosing a colour ends move mode.
    _c->isKaydirmaModu.bagla(tasi, [tasi](bool k) { tasi->setChecked(k); });
    _c->isHazir.bagla(_yuzey, [y = _yuzey](bool) { y->update(); });
}

// The parts are placed by hand because they overlap: the surface fills the whole screen, with the
// bar and the send button raised above it. The bar's 56 pixels must stay within
// ImageEditor::ustBant, or it would cover the unzoomed image.
void ResimCizimEkran::resizeEvent(QResizeEvent*)
{
    _yuzey->setGeometry(rect());
    _bar->setGeometry(0, 0, width(), 56);
    _bar->raise();
    _gonder->move(width() - _gonder->width() - 16, height() - _gonder->height() - 16);
    _gonder->raise();
}
