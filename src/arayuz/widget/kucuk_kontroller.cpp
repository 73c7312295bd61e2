/*
 * Builds small Qt controls: a card, clickable areas, a round photo, a pill button, outlined text,
 * a tabbed page and a count badge. Content widgets handed to a constructor are given a parent
 * inside the control, which then owns them. Clicks and the action handed to Erisim::dugme run the
 * same stored callback, and an empty callback does nothing. Colours taken from WidgetTema in a
 * constructor stay as they were read, while those taken in a paintEvent are read again at each
 * repaint. The badge redraws itself from an observed number, and like the button's rounded corners
 * its place depends on the layout direction.
 */
#include "arayuz/widget/kucuk_kontroller.h"

#include "arayuz/ayar/dil/dil_base.h"

#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/geri_dugmesi.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The effect belongs to sahip but is not installed here; the caller still has to pass it to
// setGraphicsEffect.
QGraphicsDropShadowEffect* yumusakGolge(QWidget* sahip, qreal bulanik, QPointF kayma, QColor renk)
{
    auto* golge = new QGraphicsDropShadowEffect(sahip);
    golge->setBlurRadius(bulanik);
    golge->setOffset(kayma);
    golge->setColor(renk);
    return golge;
}
}

// ---- Cerceve

Cerceve::Cerceve(QString baslik, QWidget* cocuk, QWidget* baslikKontrol, bool yukseklikDoldur, QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("cerceve"));
    // The shadow is painted in a margin of the card's own: a graphics effect would draw the card
    // and all it holds again, blurred, at every change of anything inside it.
    auto* duzen = new QVBoxLayout(this);
    // The content starts 10 pixels from the card's sides and 8 from its top and bottom. The -1 and
    // +1 match the rectangle in paintEvent, which sits one pixel up; change both together or the
    // content goes off centre.
    duzen->setContentsMargins(10 + golgePayi, 8 + golgePayi - 1, 10 + golgePayi, 8 + golgePayi + 1);
    duzen->setSpacing(6);
    duzen->setAlignment(Qt::AlignTop);
    QWidget* ust = nullptr;
    if (!baslik.isEmpty()) {
        auto* etiket = new QLabel(baslik, this);
        etiket->setObjectName(QStringLiteral("cerceveBaslik"));
        QFont f = etiket->font();
        f.setWeight(QFont::Medium);
        etiket->setFont(f);
        QPalette pal = etiket->palette();
        pal.setColor(QPalette::WindowText, WidgetTema::ikincil());
        etiket->setPalette(pal);
        ust = etiket;
        // A text title wins over a heading control. The card has taken charge of the control, so
        // one it will not show is deleted here.
        if (baslikKontrol)
            baslikKontrol->deleteLater();
    } else if (baslikKontrol) {
        baslikKontrol->setParent(this);
        ust = baslikKontrol;
    }
    if (ust) {
        _baslikVar = true;
        duzen->addWidget(ust, 0, Qt::AlignLeading);
        auto* cizgi = new QFrame(this);
        cizgi->setObjectName(QStringLiteral("cerceveAyrac"));
        cizgi->setFixedHeight(1);
        QColor c = WidgetTema::ikincil();
        c.setAlpha(60);
        // HexArgb writes the colour as #AARRGGBB; the plain name would lose the alpha of 60 and
        // draw a solid line.
        cizgi->setStyleSheet(QStringLiteral("background: %1;").arg(c.name(QColor::HexArgb)));
        duzen->addWidget(cizgi);
    }
    if (cocuk) {
        // A filling card takes whatever height its parent gives and scrolls a taller child inside
        // it. Otherwise the child sits directly in the layout, and the Maximum policy below keeps
        // the card from growing past its size hint.
        if (yukseklikDoldur) {
            auto* alan = new QScrollArea(this);
            alan->setFrameShape(QFrame::NoFrame);
            alan->setWidgetResizable(true);
            // The card's controls take the keys; the area follows them and is no Tab stop itself.
            alan->setFocusPolicy(Qt::NoFocus);
            alan->setWidget(cocuk);
            duzen->addWidget(alan, 1);
        } else {
            cocuk->setParent(this);
            duzen->addWidget(cocuk);
        }
    }
    if (!yukseklikDoldur)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void Cerceve::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The soft shadow, a pixel down: rings darker towards the card.
    const QRectF kart = QRectF(rect()).adjusted(golgePayi, golgePayi - 1, -golgePayi, -golgePayi - 1);
    // The rings are painted from the largest inwards and overlap, so their alphas add up near the
    // card: k = 3 paints with 48 / 4 = 12, k = 2 with 16, k = 1 with 24. The outermost ring ends
    // exactly on the widget's edges, because the card sits one pixel up and the rings one pixel
    // down.
    for (int k = golgePayi; k >= 1; --k) {
        p.setBrush(QColor(0, 0, 0, 0x30 / (k + 1)));
        p.drawRoundedRect(kart.adjusted(-k, -k + 1, k, k + 1), 6 + k, 6 + k);
    }
    p.setBrush(WidgetTema::kart());
    p.drawRoundedRect(kart.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// ---- TiklanabilirAlan

TiklanabilirAlan::TiklanabilirAlan(std::function<void()> eylem, QWidget* ebeveyn)
    : QWidget(ebeveyn), _eylem(std::move(eylem))
{
    setCursor(Qt::PointingHandCursor);
    Erisim::dugme(this, [this] {
        if (_eylem)
            _eylem();
    });
}

// A release outside the area does nothing, so a press can be called off by dragging away before
// letting go.
void TiklanabilirAlan::mouseReleaseEvent(QMouseEvent* olay)
{
    if (rect().contains(olay->position().toPoint()) && _eylem)
        _eylem();
}

// ---- DaireselResim

DaireselResim::DaireselResim(QByteArray resim, double boy, double yaricap, QWidget* ebeveyn)
    : QWidget(ebeveyn), _boy(boy), _yaricap(yaricap)
{
    setObjectName(QStringLiteral("daireselResim"));
    if (!resim.isEmpty())
        _resim.loadFromData(resim);
    // Empty bytes and bytes that cannot be decoded both end here. _bos records that the photo is a
    // substitute, even when the substitute loads well; if that fails too, the circle is painted
    // without a picture.
    if (_resim.isNull()) {
        _bos = true;
        if (const auto bayt = VarlikPaketi::bayt(bosResimYolu()))
            _resim.loadFromData(*bayt);
    }
    setFixedSize(sizeHint());
}

QSize DaireselResim::sizeHint() const
{
    // The larger of the box and the circle decides the side, with 2 pixels spare at each edge:
    // _boy 40 and _yaricap 24 give 48 + 4 = 52.
    const int kenar = int(std::ceil(std::max(_boy, _yaricap * 2))) + 4;
    return {kenar, kenar};
}

void DaireselResim::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF merkez = QRectF(rect()).center();
    // The circle: filled grey, its outermost pixel a blue-grey ring.
    p.setPen(QPen(QColor(0x607D8B), 1));
    p.setBrush(QColor(0x9E9E9E));
    // The one-pixel pen is centred on the outline, so half a pixel less radius keeps the ring
    // within _yaricap.
    p.drawEllipse(merkez, _yaricap - 0.5, _yaricap - 0.5);
    // The box with a soft shadow, and the photo clipped to an oval inside it.
    const QRectF kutu(merkez.x() - _boy / 2, merkez.y() - _boy / 2, _boy, _boy);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 0x22));
    p.drawRoundedRect(kutu.translated(0, 1), _yaricap, _yaricap);
    QPainterPath oval;
    oval.addEllipse(kutu);
    // The clip is set only after the shadow is painted; set earlier, it would cut off the part of
    // the shadow that shows below the oval.
    p.setClipPath(oval);
    if (!_resim.isNull())
        p.drawPixmap(kutu, _resim, QRectF(_resim.rect()));
}

// ---- DekoratifDugme

QString koseBorderMetin(KoseBorder kose)
{
    switch (kose) {
    case KoseBorder::solUst: return QStringLiteral("KoseBorder.solUst");
    case KoseBorder::sagUst: return QStringLiteral("KoseBorder.sagUst");
    case KoseBorder::solAlt: return QStringLiteral("KoseBorder.solAlt");
    case KoseBorder::sagAlt: return QStringLiteral("KoseBorder.sagAlt");
    }
    // Reached only by a value that has no case above.
    return {};
}

DekoratifDugme::DekoratifDugme(QWidget* icerik, std::function<void()> onTap, QList<KoseBorder> koseler, double yaricap,
                               QMargins icBosluk, QMargins disBosluk, QWidget* ebeveyn)
    : QWidget(ebeveyn), _onTap(std::move(onTap)), _koseler(std::move(koseler)), _yaricap(yaricap), _disBosluk(disBosluk)
{
    setObjectName(QStringLiteral("dekoratifDugme"));
    setCursor(Qt::PointingHandCursor);
    Erisim::dugme(this, [this] { tikla(); });
    // The effect casts its shadow from what the widget has painted, so it follows the rounded
    // shape and not the widget's rectangle.
    setGraphicsEffect(yumusakGolge(this, 8, {0, 2}, QColor(0x9E, 0x9E, 0x9E, 0x80)));
    auto* duzen = new QVBoxLayout(this);
    // The outer margin separates the painted shape from the widget's edge, and sekil() takes it
    // off again; the inner one separates the content from the shape.
    duzen->setContentsMargins(disBosluk + icBosluk);
    if (icerik) {
        icerik->setParent(this);
        duzen->addWidget(icerik);
    }
}

// Corners are named for a left-to-right screen and swapped sideways in a right-to-left one: solUst
// then rounds the top right corner. Top and bottom never change places.
DekoratifDugme::Koseler DekoratifDugme::ekrandakiKoseler() const
{
    Koseler k;
    const bool sagdanSola = layoutDirection() == Qt::RightToLeft;
    for (KoseBorder kose : _koseler) {
        switch (kose) {
        case KoseBorder::solUst: (sagdanSola ? k.sagUst : k.solUst) = true; break;
        case KoseBorder::sagUst: (sagdanSola ? k.solUst : k.sagUst) = true; break;
        case KoseBorder::solAlt: (sagdanSola ? k.sagAlt : k.solAlt) = true; break;
        case KoseBorder::sagAlt: (sagdanSola ? k.solAlt : k.sagAlt) = true; break;
        }
    }
    return k;
}

// Serves both the painting and the hit test, so the clickable area is the area seen. The path runs
// clockwise from the top left; Qt counts angles counter-clockwise, hence the sweeps of -90.
QPainterPath DekoratifDugme::sekil() const
{
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(_disBosluk));
    const Koseler k = ekrandakiKoseler();
    // The radius is held to half the shorter side so that two arcs on one edge cannot overlap: 25
    // on a shape of 100 by 40 becomes 20, and each arc's box is 40 wide.
    const qreal y = std::min<qreal>(_yaricap, std::min(r.width(), r.height()) / 2);
    const qreal c = 2 * y;
    QPainterPath yol;
    // With a rounded top left corner the path starts beyond the arc, at the very point where the
    // last arc ends.
    yol.moveTo(r.left() + (k.solUst ? y : 0), r.top());
    if (k.sagUst) {
        yol.lineTo(r.right() - y, r.top());
        yol.arcTo(QRectF(r.right() - c, r.top(), c, c), 90, -90);
    } else {
        yol.lineTo(r.topRight());
    }
    if (k.sagAlt) {
        yol.lineTo(r.right(), r.bottom() - y);
        yol.arcTo(QRectF(r.right() - c, r.bottom() - c, c, c), 0, -90);
    } else {
        yol.lineTo(r.bottomRight());
    }
    if (k.solAlt) {
        yol.lineTo(r.left() + y, r.bottom());
        yol.arcTo(QRectF(r.left(), r.bottom() - c, c, c), 270, -90);
    } else {
        yol.lineTo(r.bottomLeft());
    }
    if (k.solUst) {
        yol.lineTo(r.left(), r.top() + y);
        yol.arcTo(QRectF(r.left(), r.top(), c, c), 180, -90);
    } else {
        yol.lineTo(r.topLeft());
    }
    yol.closeSubpath();
    return yol;
}

void DekoratifDugme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetTema::baslikZemini());
    p.drawPath(sekil());
}

void DekoratifDugme::tikla()
{
    if (_onTap)
        _onTap();
}

void DekoratifDugme::mouseReleaseEvent(QMouseEvent* olay)
{
    // Clicks in the outer margin or in the cut-away part of a rounded corner fall outside the path
    // and are ignored.
    if (olay->button() == Qt::LeftButton && sekil().contains(olay->position()))
        tikla();
}

// ---- OvalButon

OvalButon::OvalButon(QString metin, std::function<void()> onTap, QColor renk, QWidget* ebeveyn)
    : QPushButton(metin, ebeveyn)
{
    setObjectName(QStringLiteral("ovalButon"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // At a height of 50 the radius of 25 makes each end a half circle; change one and the other
    // must follow.
    setMinimumHeight(50);
    // An invalid colour means the theme's header colour. name() below writes no alpha, so a
    // translucent colour is drawn opaque.
    const QColor dolgu = renk.isValid() ? renk : WidgetTema::baslikZemini();
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 25px;"
                                 " padding: 0 20px; font-weight: 500; }"
                                 " QPushButton:pressed { background: %2; }")
                      .arg(dolgu.name(), dolgu.darker(115).name()));
    connect(this, &QPushButton::clicked, this, [f = std::move(onTap)] {
        if (f)
            f();
    });
}

// ---- VurguluYazi

VurguluYazi::VurguluYazi(QString metin, double yaziBoyu, double cizgiKalinligi, QColor cizgiRengi, QColor dolguRengi,
                         QWidget* ebeveyn)
    : QWidget(ebeveyn), _metin(std::move(metin)), _boy(yaziBoyu), _kalinlik(cizgiKalinligi), _cizgi(cizgiRengi),
      _dolgu(dolguRengi)
{
    setObjectName(QStringLiteral("vurguluYazi"));
}

QFont VurguluYazi::yazi() const
{
    QFont f = font();
    // The pixel size replaces the size of the inherited font, and fractions are cut: 13.9 gives
    // 13.
    f.setPixelSize(int(_boy));
    f.setWeight(QFont::Medium);
    return f;
}

QSize VurguluYazi::sizeHint() const
{
    const QFontMetrics m(yazi());
    // The stroke is centred on the letters' outline and spreads half its width outwards. A width
    // of 3 adds 6 in each direction, 3 pixels a side where the rim needs 1.5.
    const int pay = int(std::ceil(_kalinlik)) * 2;
    return {m.horizontalAdvance(_metin) + pay, m.height() + pay};
}

void VurguluYazi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = yazi();
    const QFontMetrics m(f);
    const qreal x = (width() - m.horizontalAdvance(_metin)) / 2.0;
    // This is the baseline that centres the line: height 40, ascent 20 and descent 6 give 27, so
    // the text spans 7 to 33.
    const qreal y = (height() + m.ascent() - m.descent()) / 2.0;
    QPainterPath yol;
    yol.addText(QPointF(x, y), f, _metin);
    // Outline first, then the fill on top of it, so the text shows a coloured rim.
    p.strokePath(yol, QPen(_cizgi, _kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(yol, _dolgu);
}

// ---- TabbarWidget

QString TabbarWidget::buyukHarf(const QString& metin)
{
    // QString::toUpper uses the Unicode default mapping, independent of the locale.
    return metin.toUpper();
}

TabbarWidget::TabbarWidget(QStringList sekmeler, QList<QWidget*> sayfalar, QWidget* baslik, QList<QWidget*> eylemler,
                           QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* ust = new QFrame(this);
    ust->setObjectName(QStringLiteral("tabbarUst"));
    // Without this the Window colour set below would not be painted, as a plain child widget
    // leaves its background to its parent.
    ust->setAutoFillBackground(true);
    QPalette pal = ust->palette();
    pal.setColor(QPalette::Window, WidgetTema::baslikZemini());
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    ust->setPalette(pal);
    auto* ustDuzen = new QVBoxLayout(ust);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    ustDuzen->setSpacing(0);
    auto* arac = new QWidget(ust);
    arac->setFixedHeight(56);
    // A style sheet stops the bar's palette at this widget: its title is white by a rule too.
    arac->setStyleSheet(WidgetTema::baslikDugmeStili() + QStringLiteral(" QLabel { color: white; }"));
    auto* aracDuzen = new QHBoxLayout(arac);
    aracDuzen->setContentsMargins(8, 0, 8, 0);
    aracDuzen->addWidget(new GeriDugmesi(arac));
    if (baslik) {
        baslik->setParent(arac);
        aracDuzen->addWidget(baslik, 1);
    } else {
        // With no title the stretch takes its place, so the actions still stand at the end edge.
        aracDuzen->addStretch(1);
    }
    for (QWidget* e : eylemler) {
        e->setParent(arac);
        aracDuzen->addWidget(e);
    }
    ustDuzen->addWidget(arac);
    _sekmeler = new QTabBar(ust);
    _sekmeler->setObjectName(QStringLiteral("sekmeler"));
    _sekmeler->setExpanding(true);
    _sekmeler->setDrawBase(false);
    _sekmeler->setFixedHeight(48);
    for (const QString& s : sekmeler)
        _sekmeler->addTab(buyukHarf(s));
    ustDuzen->addWidget(_sekmeler);
    duzen->addWidget(ust);

    _sayfalar = new QStackedWidget(this);
    for (QWidget* s : sayfalar)
        _sayfalar->addWidget(s);
    duzen->addWidget(_sayfalar, 1);
    // Tabs and pages are matched by index alone, so both lists must have the same order and
    // length. The link runs one way: changing the page directly would not move the tab.
    connect(_sekmeler, &QTabBar::currentChanged, _sayfalar, &QStackedWidget::setCurrentIndex);
    _sekmeler->setCurrentIndex(0);
    _sayfalar->setCurrentIndex(0);
}

int TabbarWidget::seciliSekme() const
{
    return _sekmeler->currentIndex();
}

// --- YeniBildirimAdedWidget ---

YeniBildirimAdedWidget::YeniBildirimAdedWidget(QWidget* cocuk, Gozlenebilir<int>& adet, QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The child is required and must not be null. It alone is in the layout; the badge is laid
    // over it by yerlestir() and takes no room.
    cocuk->setParent(this);
    d->addWidget(cocuk);
    _rozet = new QLabel(this);
    _rozet->setObjectName(QStringLiteral("rozet"));
    _rozet->setAlignment(Qt::AlignCenter);
    _rozet->setStyleSheet(QStringLiteral("background: #E53935; color: white; border-radius: 8px; font-size: 10px;"
                                         " padding: 0 3px;"));
    // With the radius of 8, a badge at this smallest size is a circle; longer numbers widen it
    // into a pill.
    _rozet->setMinimumSize(16, 16);
    // Clicks on the badge reach the child underneath.
    _rozet->setAttribute(Qt::WA_TransparentForMouseEvents);
    adet.bagla(this, [this](int n) {
        // Read before setVisible below changes it, to tell a badge now appearing from one already
        // shown.
        const bool gorunuyordu = !_rozet->isHidden();
        // The count in the language's digits, as every number the screens show.
        _rozet->setText(DilBase::sayiYaz(n));
        // The new size must be known before yerlestir(), which works out the position from the
        // badge's width.
        _rozet->adjustSize();
        _rozet->setVisible(n >= 1);
        yerlestir();
        // The badge slides in the first time the count reaches 1.
        if (n >= 1 && !gorunuyordu && !_kaydi) {
            // Once set, the badge appears without movement: after counts of 0, 3, 0 and 2 it has
            // slid only at 3.
            _kaydi = true;
            auto* a = new QPropertyAnimation(_rozet, "pos", _rozet);
            a->setDuration(250);
            // yerlestir() has already put the badge in its final place, so the slide starts one
            // badge height above it, out of sight over the widget's top edge.
            a->setStartValue(_rozet->pos() + QPoint(0, -_rozet->height()));
            a->setEndValue(_rozet->pos());
            a->start(QAbstractAnimation::DeleteWhenStopped);
        }
    });
}

bool YeniBildirimAdedWidget::rozetGorunur() const
{
    // isHidden() reports the badge's own state; isVisible() would be false as long as a parent is
    // not on screen.
    return !_rozet->isHidden();
}

QString YeniBildirimAdedWidget::rozetMetni() const
{
    return _rozet->text();
}

void YeniBildirimAdedWidget::resizeEvent(QResizeEvent*)
{
    // The badge is outside the layout, so each change of size has to place it again.
    yerlestir();
}

void YeniBildirimAdedWidget::yerlestir()
{
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - _rozet->width();
    // Where the widget is narrower than the badge, x is held at 0: a width of 10 with a badge of
    // 16 would give -6 and cut off the start of the number.
    _rozet->move(std::max(0, x), 0);
    _rozet->raise();
}
