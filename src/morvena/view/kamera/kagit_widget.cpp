/*
 * Shows the panel that lies over the camera once a paper has been read, and follows the open or
 * closed state kept by its panel controller. A change of that state reaches gorunurDegisti, which
 * switches input and focus, rebuilds the rows and then calls yerlestir to move the card. The photo
 * comes by a signal of its own: resimGeldi decodes it and keeps the pixmap, and yerlestir rescales
 * that pixmap on later layouts. The rows have to be rebuilt before yerlestir runs, because the
 * card's target height is read from its size hint.
 */
#include "morvena/view/kamera/kagit_widget.h"

#include "arayuz/io/helper/resim_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kamera/satir_widget.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kamera {

namespace {

// The progress bar takes whole numbers, so the remaining share from 0 to 1 is spread over this
// many steps; 0.25 becomes 250.
constexpr int kagitWidgetIlerlemeAdim = 1000;

QString kagitWidgetEtiket(KagitKartSatir s)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    switch (s) {
    case KagitKartSatir::ad: return g.ad();
    case KagitKartSatir::ogrenciNumara: return g.ogrenciNumara();
    case KagitKartSatir::sinif: return d.sinif();
    case KagitKartSatir::puan: return g.puan();
    case KagitKartSatir::dogru: return d.dogru();
    case KagitKartSatir::yanlis: return d.yanlis();
    case KagitKartSatir::bos: return d.bos();
    case KagitKartSatir::net: return g.net();
    }
    // Reached by a value that no case lists; the row then gets an empty label.
    return {};
}

QPushButton* kagitWidgetDugme(const QString& ad, const QString& metin, const QString& renk, QWidget* ebeveyn)
{
    auto* b = new QPushButton(metin, ebeveyn);
    b->setObjectName(ad);
    b->setAccessibleName(metin);
    b->setFocusPolicy(Qt::StrongFocus);
    // With autoDefault, Return and Enter press the focused button too; outside a dialog a push
    // button answers just Space by default.
    b->setAutoDefault(true);
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border-radius: 6px; padding: 6px 12px; }"
                                    "QPushButton:focus { border: 2px solid white; }")
                         .arg(renk));
    return b;
}

}

KagitWidget::KagitWidget(KameraController* c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c), _panel(new KagitPanelController(c, this))
{
    setObjectName(QStringLiteral("kagitWidget"));
    // The panel starts closed, so presses must pass through to the view below; gorunurDegisti
    // flips this on opening.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    _resim = new QLabel(this);
    _resim->setObjectName(QStringLiteral("kagitResim"));
    _resim->setAlignment(Qt::AlignCenter);
    _resim->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* resimSaydam = new QGraphicsOpacityEffect(_resim);
    resimSaydam->setOpacity(0.85);
    _resim->setGraphicsEffect(resimSaydam);
    _resim->hide();

    _kart = new QFrame(this);
    _kart->setObjectName(QStringLiteral("kart"));
    _kart->setAutoFillBackground(false);
    _kart->setStyleSheet(QStringLiteral("#kart { background: rgba(33, 33, 33, 230); border-radius: 12px; }"));
    // This fades the whole card, buttons and text included, on top of the background's own alpha:
    // 230/255 is about 0.90, times 0.7 leaves about 0.63.
    auto* kartSaydam = new QGraphicsOpacityEffect(_kart);
    kartSaydam->setOpacity(0.7);
    _kart->setGraphicsEffect(kartSaydam);
    auto* kartDuzen = new QVBoxLayout(_kart);
    kartDuzen->setContentsMargins(16, 12, 16, 12);
    // The rows get a container of their own, so satirlariKur can replace them without touching the
    // bar and the buttons.
    _satirKutusu = new QWidget(_kart);
    _satirDuzen = new QVBoxLayout(_satirKutusu);
    _satirDuzen->setContentsMargins(0, 0, 0, 0);
    _satirDuzen->setSpacing(2);
    kartDuzen->addWidget(_satirKutusu);
    _ilerleme = new QProgressBar(_kart);
    _ilerleme->setObjectName(QStringLiteral("ilerleme"));
    _ilerleme->setRange(0, kagitWidgetIlerlemeAdim);
    _ilerleme->setTextVisible(false);
    _ilerleme->setFixedHeight(6);
    _ilerleme->reset();
    kartDuzen->addWidget(_ilerleme);
    auto* dugmeler = new QHBoxLayout;
    const DilGenel& g = DilGenel::inst();
    _sil = kagitWidgetDugme(QStringLiteral("sil"), g.sil(), QStringLiteral("#D32F2F"), _kart);
    _duzenle = kagitWidgetDugme(QStringLiteral("duzenle"), g.duzenle(), QStringLiteral("#1976D2"), _kart);
    dugmeler->addWidget(_sil, 1);
    dugmeler->addWidget(_duzenle, 1);
    kartDuzen->addLayout(dugmeler);
    // Disabled while the card is hidden, so the keyboard cannot reach buttons that lie below the
    // bottom edge.
    _sil->setEnabled(false);
    _duzenle->setEnabled(false);
    connect(_sil, &QPushButton::clicked, _panel, &KagitPanelController::onSil);
    connect(_duzenle, &QPushButton::clicked, _panel, &KagitPanelController::onDuzenle);

    _animasyon = new QPropertyAnimation(_kart, "geometry", this);
    _animasyon->setDuration(animasyonMs);
    _animasyon->setEasingCurve(QEasingCurve::OutCubic);

    connect(_panel, &KagitPanelController::gorunurDegisti, this, &KagitWidget::gorunurDegisti);
    connect(_panel, &KagitPanelController::ilerleme, this, [this](double kalan) {
        // Clamped before rounding, so a share outside the range cannot leave the bar's limits: 1.2
        // gives 1000, 0.3336 gives 334.
        _ilerleme->setValue(static_cast<int>(std::lround(std::clamp(kalan, 0.0, 1.0) * kagitWidgetIlerlemeAdim)));
    });
    connect(_panel, &KagitPanelController::resimHazir, this, &KagitWidget::resimGeldi);
    // Must come last: yerlestir uses the photo label, the card, the panel and the animation
    // created above.
    yerlestir(false);
}

// For an area of 1000 by 600 the visible card is at x 150, y 100 and 700 wide; the hidden one is
// at x 500, y 600 with no width, so it opens from the bottom centre.
QRect KagitWidget::kartAlani(bool gorunur, QSize alan, int kartYukseklik)
{
    if (gorunur) {
        const int en = static_cast<int>(std::lround(alan.width() * 0.7));
        return QRect((alan.width() - en) / 2, 100, en, kartYukseklik);
    }
    return QRect(alan.width() / 2, alan.height(), 0, kartYukseklik);
}

QList<SatirWidget*> KagitWidget::satirlar() const
{
    // Rows replaced by satirlariKur stay in this list until their deferred deletion runs.
    return _satirKutusu->findChildren<SatirWidget*>(Qt::FindDirectChildrenOnly);
}

void KagitWidget::satirlariKur()
{
    for (SatirWidget* s : satirlar()) {
        // deleteLater acts once control is back in the event loop, so the old row is taken out of
        // the layout and hidden now; otherwise it would still add to the card's height.
        _satirDuzen->removeWidget(s);
        s->hide();
        s->deleteLater();
    }
    if (!_c)
        return;
    const KagitPtr kagit = _c->sonOkunanKagit();
    auto servis = _c->kagitServis();
    if (!kagit)
        return;
    const OptikFormEntity form = servis && servis->cevapServis ? servis->cevapServis->optikForm : OptikFormEntity{};
    const bool detayli = _c->ayar().isOkunduBildiriminiDetaylandir();
    for (const KagitKartDeger& d : KagitPanelController::kartSatirlari(*kagit, form, detayli)) {
        auto* satir = new SatirWidget(kagitWidgetEtiket(d.satir), d.deger, _satirKutusu);
        _satirDuzen->addWidget(satir);
        satir->show();  // now, so that the card's height counts it
    }
}

void KagitWidget::gorunurDegisti(bool gorunur)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !gorunur);
    _sil->setEnabled(gorunur);
    _duzenle->setEnabled(gorunur);
    if (gorunur) {
        satirlariKur();
        _ilerleme->reset();
        // Drops the previous paper's photo, so it is not shown beside the new rows while the new
        // one is awaited.
        _resimPixmap = QPixmap();
        _resim->clear();
        _resim->setVisible(_c && _c->ayar().isOkunanKagitResminiGoster());
        // Works because the button was enabled above; Qt gives no focus to a disabled widget.
        _duzenle->setFocus(Qt::OtherFocusReason);
    } else {
        _resim->hide();
        // The buttons leave with the card; the keys stay on the screen.
        if (_kart->isAncestorOf(focusWidget()) && parentWidget())
            parentWidget()->setFocus(Qt::OtherFocusReason);
    }
    yerlestir(true);
    update();
}

void KagitWidget::resimGeldi(const std::optional<QByteArray>& png)
{
    _resimPixmap = QPixmap();
    // Decoded at the size it is shown (the window's before this is laid out), never whole.
    if (png) {
        // Sizes here are logical and the decoder gets device pixels: 800 by 600 at a ratio of 2
        // asks for 1600 by 1200.
        const QSize boy = isVisible() && width() > 1 && height() > 1 ? size() : window()->size();
        _resimPixmap = QPixmap::fromImage(
            ResimHelper::getUiImageFromUint8List(*png, (QSizeF(boy) * devicePixelRatioF()).toSize()));
    }
    // No picture and bytes that do not decode end the same way, with an empty label.
    if (_resimPixmap.isNull()) {
        _resim->clear();
        return;
    }
    _resimPixmap.setDevicePixelRatio(devicePixelRatioF());
    _resim->setPixmap(_resimPixmap);
}

void KagitWidget::yerlestir(bool animasyonlu)
{
    _resim->setGeometry(rect());
    // Scales from the kept pixmap and not from the label's copy, so repeated resizing does not add
    // up losses.
    if (!_resimPixmap.isNull())
        _resim->setPixmap(_resimPixmap.scaled((QSizeF(size()) * devicePixelRatioF()).toSize(), Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation));
    const QRect hedef = kartAlani(_panel->isGorunur(), size(), _kart->sizeHint().height());
    // A slide still running would go on moving the card after the direct placement below.
    _animasyon->stop();
    if (animasyonlu && isVisible()) {
        // Starting from the present geometry lets a panel closed halfway through opening turn back
        // without a jump.
        _animasyon->setStartValue(_kart->geometry());
        _animasyon->setEndValue(hedef);
        _animasyon->start();
    } else {
        _kart->setGeometry(hedef);
    }
    _kart->raise();
}

void KagitWidget::paintEvent(QPaintEvent*)
{
    if (!_panel->isGorunur())
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}

void KagitWidget::mousePressEvent(QMouseEvent* olay)
{
    // A press on the card's bare background also arrives here, as a plain frame ignores it; the
    // geometry check keeps it from closing the panel.
    if (_panel->isGorunur() && !_kart->geometry().contains(olay->position().toPoint())) {
        _panel->kapat();
        olay->accept();
        return;
    }
    QWidget::mousePressEvent(olay);
}

void KagitWidget::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    // Without animation, so the card follows the window at once and a running slide ends at the
    // new target.
    yerlestir(false);
}

}
