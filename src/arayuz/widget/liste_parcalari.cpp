/*
 * Paints and wires the pieces a list screen is assembled from: title and search bars, swipeable
 * rows, check lists, a busy overlay and a widget that can be dragged out of the way. Widgets take
 * their look and callbacks through option structs, reparent the widgets handed to them and read
 * colours and card style from WidgetTema. State that outlives a click sits outside the controls:
 * search mode and busy state in observables, ticks in shared group objects that are written first
 * and then redrawn by ciz. Rows and the draggable widget keep their own gesture state between
 * press, move and release.
 */
#include "arayuz/widget/liste_parcalari.h"

#include "arayuz/ayar/button_style.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/geri_dugmesi.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The icon is tinted once, here, so the button keeps this colour if the theme changes later.
QToolButton* ikonDugmesi(const QIcon& ikon, const QColor& renk, QWidget* ebeveyn)
{
    auto* b = new QToolButton(ebeveyn);
    b->setAutoRaise(true);
    b->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, renk)));
    b->setIconSize({24, 24});
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A circular arc that turns while it is shown.
class Donen : public QWidget {
public:
    explicit Donen(QWidget* ebeveyn) : QWidget(ebeveyn)
    {
        setFixedSize(40, 40);
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            // 12 degrees every 33 ms takes 30 ticks, about one second, for a full turn; the
            // remainder keeps the angle within 0 to 359.
            _aci = (_aci + 12) % 360;
            update();
        });
        t->start(33);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(WidgetTema::birincil().lighter(150), 4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree and counter-clockwise, so the negated
        // start makes the arc turn clockwise; its length is 270 degrees, three quarters of a
        // circle. The inset of 4 keeps the 4 pixel pen inside the widget.
        p.drawArc(QRectF(rect()).adjusted(4, 4, -4, -4), -_aci * 16, 270 * 16);
    }

private:
    int _aci = 0;
};

QString adetMetni(qint64 sayi)
{
    return DilBase::sayiYaz(sayi) + QLatin1Char(' ') + DilGenel::inst().adet();
}
}

// ---- AppBarOzel

double AppBarOzel::tolbarHeightKatsayi(bool tabBarVar)
{
    // With a tab bar the height is 78.4, which the callers that allow for tabs round to 78;
    // without one it is 56.
    return tabBarVar ? 56 * 1.4 : 56;
}

// Returns a button without a parent, so the caller has to place it in a layout or give it one. The
// same action also goes to the shortcuts of `ekran`, and the click connection ends when `ekran` is
// destroyed.
QToolButton* kapatDugmesiOlustur(QWidget* ekran, std::function<void()> kapat)
{
    const DilGenel& genel = DilGenel::inst();
    auto* dugme = new QToolButton;
    dugme->setObjectName(QStringLiteral("kapat"));
    dugme->setAutoRaise(true);
    dugme->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::kapat(), Qt::white)));
    dugme->setIconSize({24, 24});
    dugme->setFocusPolicy(Qt::StrongFocus);
    dugme->setToolTip(genel.kapat());
    dugme->setAccessibleName(genel.kapat());
    QObject::connect(dugme, &QToolButton::clicked, ekran, kapat);
    // The action may be moved only here: the connection above took its own copy, and moving
    // earlier would have left the click with an empty function.
    NavigasyonGeri::kisayollariKur(ekran, std::move(kapat));
    return dugme;
}

// The bar takes over the title, the leading widget, the actions and the tab bar by making itself
// their parent, so one set of these widgets can serve only one bar. The tab bar is optional and
// decides the fixed height, which is why its presence is remembered for sizeHint.
AppBarOzel::AppBarOzel(QWidget* baslik, Secenek secenek, QWidget* ebeveyn)
    : QWidget(ebeveyn), _tabBarVar(secenek.tabBar != nullptr), _arkaplan(secenek.arkaplan)
{
    setObjectName(QStringLiteral("appBarOzel"));
    setFixedHeight(int(std::lround(tolbarHeightKatsayi(_tabBarVar))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    setPalette(pal);
    setStyleSheet(WidgetTema::baslikDugmeStili());
    // An unset elevation counts as 4, which gives a blur of 8 and a downward offset of 2; zero or
    // less leaves the bar without a shadow effect.
    if (secenek.elevation.value_or(4) > 0)
        setGraphicsEffect([this, e = secenek.elevation.value_or(4)] {
            auto* g = new QGraphicsDropShadowEffect(this);
            g->setBlurRadius(e * 2);
            g->setOffset(0, e / 2);
            g->setColor(QColor(0, 0, 0, 0x50));
            return g;
        }());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(8, 0, 8, 0);
    satir->setSpacing(8);
    // Without a leading widget the bar supplies its own back button, so a caller that wants
    // another control there has to pass one.
    if (secenek.leading) {
        secenek.leading->setParent(this);
        satir->addWidget(secenek.leading);
    } else {
        satir->addWidget(new GeriDugmesi(this));
    }
    // The title takes all spare width. Without a title an empty stretch takes it instead,
    // otherwise the actions would not stay at the far end.
    if (baslik) {
        baslik->setParent(this);
        baslik->setPalette(pal);
        QFont f = baslik->font();
        f.setPixelSize(18);
        f.setWeight(QFont::Medium);
        baslik->setFont(f);
        satir->addWidget(baslik, 1);
    } else {
        satir->addStretch(1);
    }
    for (QWidget* e : secenek.actions) {
        e->setParent(this);
        satir->addWidget(e);
    }
    sutun->addLayout(satir, 1);
    if (secenek.tabBar) {
        secenek.tabBar->setParent(this);
        secenek.tabBar->setPalette(pal);
        secenek.tabBar->setDrawBase(false);
        sutun->addWidget(secenek.tabBar);
    }
}

double AppBarOzel::koseYaricapi() const
{
    return WidgetTema::isModern() ? 20 : 0;
}

QSize AppBarOzel::sizeHint() const
{
    return {QWidget::sizeHint().width(), int(std::lround(tolbarHeightKatsayi(_tabBarVar)))};
}

// Draws the background by hand so that only the two bottom corners are rounded. The outline runs
// clockwise from the top left: down the right side, through the right corner from 0 to -90
// degrees, along the bottom, then through the left corner from 270 to 180. With a radius of 0 both
// arcs are skipped and a plain rectangle remains.
void AppBarOzel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const qreal y = koseYaricapi();
    QPainterPath yol;
    yol.moveTo(r.topLeft());
    yol.lineTo(r.topRight());
    yol.lineTo(r.right(), r.bottom() - y);
    if (y > 0)
        yol.arcTo(QRectF(r.right() - 2 * y, r.bottom() - 2 * y, 2 * y, 2 * y), 0, -90);
    yol.lineTo(r.left() + y, r.bottom());
    if (y > 0)
        yol.arcTo(QRectF(r.left(), r.bottom() - 2 * y, 2 * y, 2 * y), 270, -90);
    yol.closeSubpath();
    // An invalid background colour means that none was chosen, and the theme's title background is
    // used.
    p.fillPath(yol, _arkaplan.isValid() ? _arkaplan : WidgetTema::baslikZemini());
}

// ---- AppBarArama

AppBarArama::AppBarArama(std::function<void(QString)> onTextDegisti, QWidget* baslik, Gozlenebilir<bool>& aramaModu,
                         Secenek secenek, QWidget* ebeveyn)
    : QWidget(ebeveyn), _onTextDegisti(std::move(onTextDegisti)), _aramaModu(&aramaModu)
{
    // Stacks two bars in one layout, the ordinary title bar and the search bar; modDegisti shows
    // one and hides the other. The search mode itself stays in the caller's observable, of which
    // the bar keeps only the address.
    setObjectName(QStringLiteral("appBarArama"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(AppBarOzel::tolbarHeightKatsayi(false)));
    auto* yigin = new QVBoxLayout(this);
    yigin->setContentsMargins(0, 0, 0, 0);
    AppBarOzel::Secenek normal;
    normal.leading = secenek.leading;
    normal.actions = secenek.actions;
    normal.elevation = secenek.elevation;
    _normal = new AppBarOzel(baslik, normal, this);
    yigin->addWidget(_normal);

    // The colours are chosen once from the theme in force at construction: white on black when
    // dark, black on white otherwise.
    const bool koyu = WidgetTema::isKoyu();
    const QColor yazi = koyu ? Qt::white : Qt::black;
    _arama = new QWidget(this);
    _arama->setObjectName(QStringLiteral("aramaBari"));
    _arama->setAutoFillBackground(true);
    QPalette pal = _arama->palette();
    pal.setColor(QPalette::Window, koyu ? Qt::black : Qt::white);
    _arama->setPalette(pal);
    auto* satir = new QHBoxLayout(_arama);
    satir->setContentsMargins(8, 0, 8, 0);
    _geri = ikonDugmesi(Ikonlar::geri(), yazi, _arama);
    _geri->setObjectName(QStringLiteral("aramaGeri"));
    _alan = new QLineEdit(_arama);
    _alan->setObjectName(QStringLiteral("aramaAlani"));
    _alan->setPlaceholderText(secenek.hint.isEmpty() ? DilGenel::inst().ara() : secenek.hint);
    _alan->setFrame(false);
    _alan->setTextMargins(0, 0, 0, 0);
    QFont f = _alan->font();
    f.setPixelSize(18);
    _alan->setFont(f);
    _alan->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: none; border-radius: 4px; }")
                             .arg(yazi.name(), (koyu ? QColor(Qt::black) : QColor(Qt::white)).name()));
    // Cut, paste and select all; no copy.
    _alan->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_alan, &QLineEdit::customContextMenuRequested, _alan, [this](const QPoint& yer) {
        QMenu menu(_alan);
        // Cut is enabled only while text is selected. exec waits until the menu closes, so the
        // menu can live on the stack.
        menu.addAction(tr("Cut"), _alan, &QLineEdit::cut)->setEnabled(_alan->hasSelectedText());
        menu.addAction(tr("Paste"), _alan, &QLineEdit::paste);
        menu.addAction(tr("Select All"), _alan, &QLineEdit::selectAll);
        menu.exec(_alan->mapToGlobal(yer));
    });
    QColor soluk = yazi;
    soluk.setAlphaF(0.6);
    _temizle = ikonDugmesi(Ikonlar::kapat(), soluk, _arama);
    _temizle->setObjectName(QStringLiteral("aramaTemizle"));
    satir->addWidget(_geri);
    satir->addWidget(_alan, 1);
    satir->addWidget(_temizle);
    yigin->addWidget(_arama);

    // Typing one letter changes both the text and the cursor position, so bildirim usually runs
    // twice; the comparison with the last reported text lets only one call through.
    connect(_alan, &QLineEdit::textChanged, this, &AppBarArama::bildirim);
    connect(_alan, &QLineEdit::cursorPositionChanged, this, &AppBarArama::bildirim);
    connect(_temizle, &QToolButton::clicked, _alan, &QLineEdit::clear);
    connect(_geri, &QToolButton::clicked, this, [this] {
        // The field is cleared while the first-notification flag is still set, so the listener is
        // told of the empty text and can drop its filter. Only then is the flag reset, which makes
        // the next opening's notification the silent one again, and last the mode is switched off.
        _alan->clear();
        _ilkBildirim = false;
        if (_aramaModu)
            _aramaModu->set(false);
    });
    // Bound after both bars and the field exist, because modDegisti uses all three.
    aramaModu.bagla(this, [this](bool arama) { modDegisti(arama); });
}

QSize AppBarArama::sizeHint() const
{
    return {QWidget::sizeHint().width(), int(AppBarOzel::tolbarHeightKatsayi(false))};
}

// Reports the text only when it differs from the last one reported. After opening, typing "a"
// reports "a" through the text change; the cursor change that comes with it finds the same text
// and stops.
void AppBarArama::bildirim()
{
    // The field's first notification after it opens (taking the focus) reports nothing.
    if (!_ilkBildirim) {
        _ilkBildirim = true;
        return;
    }
    const QString metin = _alan->text();
    if (metin == _sonMetin)
        return;
    _sonMetin = metin;
    if (_onTextDegisti)
        _onTextDegisti(metin);
}

// Runs on changes of the observable, so code elsewhere can open or close the search without the
// back button. Closing that way keeps the typed text; when the search opens again the text equals
// the last reported one and nothing is sent.
void AppBarArama::modDegisti(bool arama)
{
    _normal->setVisible(!arama);
    _arama->setVisible(arama);
    if (arama) {
        _alan->setFocus();
        // A Qt field raises nothing when it takes the focus: stand in for that notification so
        // that the first typed change is reported.
        bildirim();
    }
}

// ---- Item

Item::Item(QWidget* icerik, bool secili, Secenek secenek, QWidget* ebeveyn)
    : QWidget(ebeveyn), _icerik(icerik), _secili(secili), _s(std::move(secenek))
{
    // The panes are built before the content is raised, so the content lies above them and
    // uncovers them as it slides. A side without actions gets no pane, and its null pointer later
    // tells the drag code that this side is closed.
    setObjectName(QStringLiteral("item"));
    if (!_s.basEylemler.isEmpty())
        _basPanel = eylemPaneli(_s.basEylemler);
    if (!_s.sonEylemler.isEmpty())
        _sonPanel = eylemPaneli(_s.sonEylemler);
    if (_icerik) {
        _icerik->setParent(this);
        _icerik->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        _icerik->raise();
    }
    const QMargins m = isModern() ? QMargins(10, 4, 10, 4) : QMargins(4, 3, 4, 2);
    const QSize ic = _icerik ? _icerik->sizeHint() : QSize(0, 40);
    // The extra 2 is the one pixel border above and below that yerlestir leaves around the
    // content. A content hint of 40 gives 40 + 4 + 4 + 2 = 50 in the modern look and 40 + 3 + 2 +
    // 2 = 47 in the other. A row without content also counts as 40 high.
    setMinimumHeight(ic.height() + m.top() + m.bottom() + 2);
    if (isModern()) {
        auto* g = new QGraphicsDropShadowEffect(this);
        if (_s.yukseltilmis) {
            g->setColor(WidgetTema::ikincilBaslik());
            g->setBlurRadius(8);
            g->setOffset(0.3, 0.3);
        } else {
            g->setColor(WidgetTema::golge());
            g->setBlurRadius(1);
            g->setOffset(0.1, 0.1);
        }
        setGraphicsEffect(g);
    }
}

// A look set on the row wins over the theme, and its sense is inverted: a true `gorunum` means the
// look that is not modern.
bool Item::isModern() const
{
    if (_s.gorunum)
        return !*_s.gorunum;
    return WidgetTema::isModern();
}

// The first match wins: selection, then colouring switched off, then the row's own colour, then
// the theme's card colour. In a dark theme the first two give the same near-black, so there
// selection does not show in this colour.
QColor Item::getRenk() const
{
    const bool koyu = WidgetTema::isKoyu();
    const QColor koyuRenk(0, 0, 0, 0xDE);
    if (_secili)
        return koyu ? koyuRenk : QColor(0xFFC8E6C9);
    if (_s.renkli && !*_s.renkli)
        return koyu ? koyuRenk : QColor(Qt::white);
    return _s.renk.isValid() ? _s.renk : WidgetTema::kart();
}

QColor Item::arkaplanRengi() const
{
    if (!isModern())
        return getRenk();
    // In the modern look the row's own colour comes before selection, the reverse of getRenk; a
    // selected row with a colour is then marked by its green edge and the tick.
    if (_s.renk.isValid())
        return _s.renk;
    return _secili ? WidgetTema::ikincilBaslik() : WidgetTema::kart();
}

QColor Item::kenarRengi() const
{
    if (!isModern())
        return QColor(0x9E, 0x9E, 0x9E, 0xCC);
    return _secili ? QColor(0x43A047) : WidgetTema::ikincilBaslik();
}

// The card is the widget less its outer margins. These must stay equal to the ones used for the
// minimum height in the constructor, or the content would be cut or float.
QRect Item::kartAlani() const
{
    const QMargins m = isModern() ? QMargins(10, 4, 10, 4) : QMargins(4, 3, 4, 2);
    return rect().marginsRemoved(m);
}

// An empty rectangle means no tick, and paintEvent tests for that. QRect's right edge is its last
// pixel, hence the + 1: with a right edge of 99, x is 99 - 5 - 20 + 1 = 75, the icon covers 75 to
// 94 and five pixels stay free. The area follows the card while it slides.
QRect Item::onayIkonuAlani() const
{
    if (!isModern() || !_secili)
        return {};
    const QRect k = kartAlani().translated(_kayma, 0);
    constexpr int boy = 20;
    constexpr int pay = 5;
    // The top corner at the end of the reading direction.
    const int x = layoutDirection() == Qt::RightToLeft ? k.left() + pay : k.right() - pay - boy + 1;
    return QRect(x, k.top() + pay, boy, boy);
}

bool Item::kaydirilabilir() const
{
    return _basPanel || _sonPanel;
}

// Builds one pane whose buttons share its width equally. It starts hidden and is placed and shown
// by yerlestir.
QWidget* Item::eylemPaneli(const QList<KaydirmaEylemi>& eylemler)
{
    auto* panel = new QWidget(this);
    auto* satir = new QHBoxLayout(panel);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    for (const KaydirmaEylemi& e : eylemler) {
        auto* b = new QPushButton(e.ikon, e.etiket, panel);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
                             .arg((e.renk.isValid() ? e.renk : QColor(0x607D8B)).name()));
        connect(b, &QPushButton::clicked, this, [this, f = e.eylem] {
            // The row slides shut before the action runs; a button with an empty action merely
            // closes the row.
            kaydir(0);
            if (f)
                f();
        });
        satir->addWidget(b);
    }
    panel->hide();
    return panel;
}

// Moves the row straight to a resting place, without animation. On a card 300 wide, a `yon` of 1
// gives an offset of 150, or -150 under right-to-left text. A direction whose pane does not exist
// gives 0 and so closes the row.
void Item::kaydir(int yon)
{
    // yon > 0 opens the start pane, < 0 the end pane; each takes half the row.
    const int yarim = kartAlani().width() / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int kayma = 0;
    if (yon > 0 && _basPanel)
        kayma = rtl ? -yarim : yarim;
    else if (yon < 0 && _sonPanel)
        kayma = rtl ? yarim : -yarim;
    _kayma = kayma;
    yerlestir();
}

// The single place that turns `_kayma` into geometry: the content moves by the offset, while the
// panes stay fixed at their ends of the card and are only shown or hidden. Whatever changes the
// offset has to call it afterwards.
void Item::yerlestir()
{
    const QRect k = kartAlani();
    if (_icerik)
        _icerik->setGeometry(k.adjusted(1, 1, -1, -1).translated(_kayma, 0));
    const int yarim = k.width() / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Start pane on the start side, end pane on the end side.
    if (_basPanel) {
        const QRect r = rtl ? QRect(k.right() - yarim + 1, k.top(), yarim, k.height()) : QRect(k.left(), k.top(), yarim, k.height());
        _basPanel->setGeometry(r);
        // The sign of the offset is a screen direction, so the comparison with `rtl` turns it into
        // a reading direction. An offset of 40 shows the start pane in left-to-right text and the
        // end pane in right-to-left text; at 0 neither shows.
        _basPanel->setVisible(_kayma != 0 && ((_kayma > 0) != rtl));
    }
    if (_sonPanel) {
        const QRect r = rtl ? QRect(k.left(), k.top(), yarim, k.height()) : QRect(k.right() - yarim + 1, k.top(), yarim, k.height());
        _sonPanel->setGeometry(r);
        _sonPanel->setVisible(_kayma != 0 && ((_kayma < 0) != rtl));
    }
    update();
}

void Item::resizeEvent(QResizeEvent*)
{
    // An open offset was half of the old width and no longer fits, so a resize closes the row.
    if (_kayma != 0)
        kaydir(0);
    yerlestir();
}

void Item::mousePressEvent(QMouseEvent* olay)
{
    // Keeps the pointer's x and the offset at that moment, so a drag on an open row continues from
    // where it stands instead of jumping. Rows without panes record nothing and do not slide.
    if (kaydirilabilir() && olay->button() == Qt::LeftButton) {
        _basX = int(olay->position().x());
        _basKayma = _kayma;
    }
    QWidget::mousePressEvent(olay);
}

void Item::mouseMoveEvent(QMouseEvent* olay)
{
    // Tests whether a press was recorded, not its value, so a press at x = 0 still starts a drag.
    if (!_basX)
        return QWidget::mouseMoveEvent(olay);
    const int yarim = kartAlani().width() / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int k = _basKayma + int(olay->position().x()) - *_basX;
    // Only towards a side that has actions.
    const bool sagaAcik = rtl ? _sonPanel != nullptr : _basPanel != nullptr;
    const bool solaAcik = rtl ? _basPanel != nullptr : _sonPanel != nullptr;
    // With a card 300 wide and only a start pane in left-to-right text, the range is 0 to 150: a
    // pull of 200 stops at 150 and a pull of -60 stays at 0.
    k = std::clamp(k, solaAcik ? -yarim : 0, sagaAcik ? yarim : 0);
    _kayma = k;
    yerlestir();
}

void Item::mouseReleaseEvent(QMouseEvent* olay)
{
    if (_basX) {
        _basX.reset();
        const int yarim = kartAlani().width() / 2;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The row settles by where it was let go: with a half width of 150 the limit is 75, so 74
        // springs back and 75 opens fully. A click on an open row without a drag leaves it at 150
        // and therefore open; dragging it back to 70 closes it.
        if (std::abs(_kayma) < yarim / 2)
            kaydir(0);
        else
            kaydir(((_kayma > 0) != rtl) ? 1 : -1);
    }
    QWidget::mouseReleaseEvent(olay);
}

void Item::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the one pixel border on whole pixels, which keeps it sharp and
    // inside the card.
    const QRectF k = QRectF(kartAlani().translated(_kayma, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal y = isModern() ? 14 : 4;
    p.setPen(QPen(kenarRengi(), 1));
    p.setBrush(arkaplanRengi());
    p.drawRoundedRect(k, y, y);
    const QRect ikon = onayIkonuAlani();
    if (!ikon.isNull()) {
        p.setPen(QPen(QColor(0x43A047), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(ikon).adjusted(1, 1, -1, -1));
        QPainterPath tik;
        tik.moveTo(ikon.left() + ikon.width() * 0.28, ikon.top() + ikon.height() * 0.52);
        tik.lineTo(ikon.left() + ikon.width() * 0.44, ikon.top() + ikon.height() * 0.68);
        tik.lineTo(ikon.left() + ikon.width() * 0.74, ikon.top() + ikon.height() * 0.34);
        p.drawPath(tik);
    }
}

// ---- check lists

int SecimGrup::secilenAded() const
{
    return int(std::count_if(items.begin(), items.end(), [](const SecimItem& i) { return i.secili; }));
}

// An empty group never counts as fully selected, although none of its items is unticked; without
// the first test its box would appear ticked.
bool SecimGrup::isHepsiSecili() const
{
    return !items.isEmpty() && secilenAded() == items.size();
}

int SecimGrup2::secilenGrupAded() const
{
    return int(std::count_if(gruplar.begin(), gruplar.end(), [](const auto& g) { return g && g->isHepsiSecili(); }));
}

// Every inner group has to be fully selected. Since an empty group never is, a single empty group
// keeps the outer box unticked.
bool SecimGrup2::isHepsiSecili() const
{
    return !gruplar.isEmpty() && secilenGrupAded() == gruplar.size();
}

namespace {
QFrame* ayrac(QWidget* ebeveyn)
{
    auto* c = new QFrame(ebeveyn);
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Plain);
    c->setStyleSheet(QStringLiteral("color: #D0D0D0;"));
    return c;
}

// The header of an expandable tile: box, title, count and the expand arrow.
QWidget* kutuBasligi(QWidget* ebeveyn, QCheckBox*& kutu, QLabel*& sayim, QToolButton*& ok, const QString& baslik)
{
    // Only builds the row and hands the box, the count and the arrow back through the reference
    // parameters; each caller connects them to its own handlers.
    auto* ust = new QWidget(ebeveyn);
    auto* satir = new QHBoxLayout(ust);
    satir->setContentsMargins(4, 2, 4, 2);
    kutu = new QCheckBox(ust);
    auto* yazi = new QLabel(baslik, ust);
    sayim = new QLabel(ust);
    ok = new QToolButton(ust);
    ok->setAutoRaise(true);
    ok->setCheckable(true);
    // The box ticks the whole group; the arrow opens it (pressed while open).
    kutu->setAccessibleName(baslik);
    ok->setAccessibleName(DilGenel::inst().genislet() + QStringLiteral(": ") + baslik);
    ok->setToolTip(ok->accessibleName());
    satir->addWidget(kutu);
    satir->addWidget(yazi, 1);
    satir->addWidget(sayim);
    satir->addWidget(ok);
    return ust;
}
}

SecimGrupWidget::SecimGrupWidget(std::shared_ptr<SecimGrup> grup, std::function<void()> onChanged, QWidget* ebeveyn)
    : QWidget(ebeveyn), _grup(std::move(grup)), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("secimGrup"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    QToolButton* ok = nullptr;
    sutun->addWidget(kutuBasligi(this, _grupKutu, _sayim, ok, _grup->baslik));
    _govde = new QWidget(this);
    auto* liste = new QVBoxLayout(_govde);
    liste->setContentsMargins(16, 0, 4, 0);
    liste->setSpacing(0);
    for (int i = 0; i < _grup->items.size(); ++i) {
        if (i > 0)
            liste->addWidget(ayrac(_govde));
        auto* kutu = new QCheckBox(_grup->items[i].metin, _govde);
        // The position is captured by value and names both the item and its box, so the two lists
        // have to keep the same order. The signal is clicked, not toggled, because ciz calls
        // setChecked, which emits toggled but not clicked; a redraw therefore never comes back as
        // a user change.
        connect(kutu, &QCheckBox::clicked, this, [this, i](bool secili) { itemDegistir(i, secili); });
        _kutular << kutu;
        liste->addWidget(kutu);
    }
    sutun->addWidget(_govde);
    connect(_grupKutu, &QCheckBox::clicked, this, [this](bool secili) { hepsiniDegistir(secili); });
    connect(ok, &QToolButton::toggled, this, [this, ok](bool acik) {
        setAcik(acik);
        ok->setArrowType(acik ? Qt::UpArrow : Qt::DownArrow);
    });
    // setChecked emits toggled only if the state changes, so a group that starts closed would get
    // neither its arrow nor its hidden body from the handler; the next two lines set both
    // outright.
    ok->setChecked(_grup->genisletildi);
    ok->setArrowType(_grup->genisletildi ? Qt::UpArrow : Qt::DownArrow);
    setAcik(_grup->genisletildi);
    ciz();
}

bool SecimGrupWidget::acik() const
{
    // Asks whether the body was hidden on purpose. isVisible would also be false while the window
    // itself is not yet shown.
    return !_govde->isHidden();
}

void SecimGrupWidget::setAcik(bool acik)
{
    _govde->setVisible(acik);
}

QString SecimGrupWidget::sayimMetni() const
{
    return _sayim->text();
}

// Copies the group's state into the boxes and notifies nobody. The count is the number of items,
// not of ticked ones, and the double limit keeps the loop within both lists if the items have
// changed since the boxes were made.
void SecimGrupWidget::ciz()
{
    _grupKutu->setChecked(_grup->isHepsiSecili());
    _sayim->setText(adetMetni(_grup->items.size()));
    for (int i = 0; i < _kutular.size() && i < _grup->items.size(); ++i)
        _kutular[i]->setChecked(_grup->items[i].secili);
}

void SecimGrupWidget::itemDegistir(int konum, bool secili)
{
    // A position outside the list changes nothing and sends no notification.
    if (konum < 0 || konum >= _grup->items.size())
        return;
    _grup->items[konum].secili = secili;
    degisti();
}

void SecimGrupWidget::hepsiniDegistir(bool secili)
{
    for (SecimItem& i : _grup->items)
        i.secili = secili;
    degisti();
}

// Redraws first, so both listeners find the boxes up to date; the group's own listener is called
// before the widget's owner.
void SecimGrupWidget::degisti()
{
    ciz();
    if (_grup->onChanged)
        _grup->onChanged();
    if (_onChanged)
        _onChanged();
}

SecimGrup2Widget::SecimGrup2Widget(std::shared_ptr<SecimGrup2> grup, QWidget* ebeveyn)
    : QWidget(ebeveyn), _grup(std::move(grup))
{
    setObjectName(QStringLiteral("secimGrup2"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    QToolButton* ok = nullptr;
    sutun->addWidget(kutuBasligi(this, _ustKutu, _sayim, ok, _grup->baslik));
    _govde = new QWidget(this);
    auto* liste = new QVBoxLayout(_govde);
    liste->setContentsMargins(16, 0, 4, 0);
    liste->setSpacing(0);
    for (int i = 0; i < _grup->gruplar.size(); ++i) {
        if (i > 0)
            liste->addWidget(ayrac(_govde));
        // A change inside an inner group climbs through this callback: the inner widget has
        // already redrawn and told its group, then the outer box is worked out again and the outer
        // group's listener is called.
        auto* w = new SecimGrupWidget(_grup->gruplar[i], [this] {
            ciz();
            if (_grup->onChanged)
                _grup->onChanged();
        }, _govde);
        _gruplar << w;
        liste->addWidget(w);
    }
    sutun->addWidget(_govde);
    connect(_ustKutu, &QCheckBox::clicked, this, [this](bool secili) { hepsiniDegistir(secili); });
    connect(ok, &QToolButton::toggled, this, [this, ok](bool acik) {
        _govde->setVisible(acik);
        ok->setArrowType(acik ? Qt::UpArrow : Qt::DownArrow);
    });
    ok->setChecked(_grup->genisletildi);
    ok->setArrowType(_grup->genisletildi ? Qt::UpArrow : Qt::DownArrow);
    _govde->setVisible(_grup->genisletildi);
    ciz();
}

QString SecimGrup2Widget::sayimMetni() const
{
    return _sayim->text();
}

// The count here is the number of groups. Redrawing the inner widgets calls no listener, so this
// cannot loop back through their callbacks.
void SecimGrup2Widget::ciz()
{
    _ustKutu->setChecked(_grup->isHepsiSecili());
    _sayim->setText(adetMetni(_grup->gruplar.size()));
    for (SecimGrupWidget* w : _gruplar)
        w->ciz();
}

void SecimGrup2Widget::hepsiniDegistir(bool secili)
{
    // Writes the items directly instead of going through the inner widgets. The outer listener is
    // thus called once however many groups there are, and the inner groups' own listeners are not
    // called.
    for (const auto& g : _grup->gruplar)
        for (SecimItem& i : g->items)
            i.secili = secili;
    ciz();
    if (_grup->onChanged)
        _grup->onChanged();
}

// ---- Loader

Loader::Loader(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    // Builds the overlay's column in a fixed order: spinner, wait text, message, cancel button.
    // ayarla relies on that order when it inserts a custom button.
    setObjectName(QStringLiteral("loader"));
    // Takes every press while shown.
    setAttribute(Qt::WA_NoMousePropagation);
    _sutun = new QVBoxLayout(this);
    _sutun->setAlignment(Qt::AlignCenter);
    _spinner = new Donen(this);
    _sutun->addWidget(_spinner, 0, Qt::AlignHCenter);
    _bekleyiniz = new QLabel(this);
    _bekleyiniz->setObjectName(QStringLiteral("lutfenBekleyiniz"));
    _bekleyiniz->setAlignment(Qt::AlignCenter);
    _bekleyiniz->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 16px; margin: 10px;"));
    _sutun->addWidget(_bekleyiniz, 0, Qt::AlignHCenter);
    _mesaj = new QLabel(this);
    _mesaj->setObjectName(QStringLiteral("loaderMesaj"));
    _mesaj->setAlignment(Qt::AlignCenter);
    _mesaj->setWordWrap(true);
    _mesaj->setStyleSheet(QStringLiteral("color: white; font-weight: 500; margin: 10px;"));
    _sutun->addWidget(_mesaj, 0, Qt::AlignHCenter);
    auto* iptal = new QPushButton(this);
    iptal->setObjectName(QStringLiteral("loaderIptal"));
    iptal->setCursor(Qt::PointingHandCursor);
    iptal->setStyleSheet(getButtonStyle(ButtonStyleType::olumsuzBos, 4).styleSheet());
    QFont kalin = iptal->font();
    kalin.setBold(true);
    kalin.setPixelSize(14);
    iptal->setFont(kalin);
    // The action is looked up at the moment of the click, so a later ayarla can replace it without
    // a new connection.
    connect(iptal, &QPushButton::clicked, this, [this] {
        if (_s.iptalEylem)
            _s.iptalEylem();
    });
    _iptal = iptal;
    _sutun->addWidget(_iptal, 0, Qt::AlignHCenter);
    if (ebeveyn) {
        // The overlay is not in the parent's layout, so it watches the parent's resize events and
        // copies its size. Without a parent it keeps its own geometry.
        ebeveyn->installEventFilter(this);
        setGeometry(ebeveyn->rect());
    }
    ayarla({});
}

// Replaces all options at once; whatever the new set leaves out falls back to its default rather
// than keeping its earlier value.
void Loader::ayarla(Secenek secenek)
{
    // The overlay owns the custom button and drops the old one unless the same button is passed
    // again. It is deleted later, not at once, because the call may come from that button's own
    // click.
    if (_ozel && _ozel != secenek.ozelDugme)
        _ozel->deleteLater();
    _s = std::move(secenek);
    _spinner->setVisible(_s.spinner);
    _bekleyiniz->setText(DilGenel::inst().lutfenBekleyiniz());
    if (_s.ozelDugme) {
        _ozel = _s.ozelDugme;
        _ozel->setParent(this);
        // Index 3 is the place after spinner, wait text and message and before the cancel button.
        // The message is hidden while a custom button is shown.
        _sutun->insertWidget(3, _ozel, 0, Qt::AlignHCenter);
        _ozel->show();
        _mesaj->hide();
    } else {
        _mesaj->setText(_s.mesaj);
        _mesaj->setVisible(!_s.mesaj.isEmpty());
    }
    static_cast<QPushButton*>(_iptal)->setText(
        _s.iptalYazi.isEmpty() ? DilGenel::inst().iptalEt() : StringExtension::kelimelerinIlkHarfiniBuyut(_s.iptalYazi));
    _iptal->setVisible(_s.iptalGoster);
    setVisible(_s.gorunur);
    // Brings the overlay above siblings that were added to the parent after it.
    if (_s.gorunur)
        raise();
}

void Loader::bagla(Gozlenebilir<bool>& mesgul, Gozlenebilir<QString>* mesaj, bool iptalGoster,
                   std::function<void()> iptalEylem)
{
    // The observables are captured by address, so they have to live as long as the bindings. Each
    // change of either one builds a complete new option set, so a custom button given earlier
    // through ayarla does not survive it. A message that changes while not busy leaves the overlay
    // hidden.
    auto yenile = [this, &mesgul, mesaj, iptalGoster, iptalEylem] {
        Secenek s;
        s.gorunur = mesgul();
        s.mesaj = mesaj ? mesaj->deger() : QString();
        s.iptalGoster = iptalGoster;
        s.iptalEylem = iptalEylem;
        ayarla(std::move(s));
    };
    mesgul.bagla(this, [yenile](bool) { yenile(); });
    if (mesaj)
        mesaj->bagla(this, [yenile](const QString&) { yenile(); });
}

bool Loader::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == parent() && olay->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(nesne)->rect());
    // The parent still has to handle its own resize, so the event is only observed and never
    // consumed.
    return false;
}

void Loader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // An alpha of 0x66 is 102 of 255, a black veil of 40 percent through which the screen stays
    // visible.
    p.fillRect(rect(), QColor(0, 0, 0, 0x66));
}

// ---- GizlenebilirWidget

GizlenebilirWidget::GizlenebilirWidget(QWidget* cocuk, bool suruklenebilir, int gizlemeSaniye, QWidget* ebeveyn)
    : QWidget(ebeveyn), _cocuk(cocuk), _suruklenebilir(suruklenebilir)
{
    // A press on the child goes to the child and not to this widget, so a draggable one also
    // filters the child's events. The single-shot timer brings the widget back after the given
    // seconds: 5 becomes 5000 ms.
    setObjectName(QStringLiteral("gizlenebilir"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(suruklenebilir ? QMargins(8, 8, 8, 8) : QMargins());
    if (cocuk) {
        cocuk->setParent(this);
        duzen->addWidget(cocuk);
        if (suruklenebilir)
            cocuk->installEventFilter(this);
    }
    _zamanlayici = new QTimer(this);
    _zamanlayici->setSingleShot(true);
    _zamanlayici->setInterval(gizlemeSaniye * 1000);
    connect(_zamanlayici, &QTimer::timeout, this, [this] {
        _gorunur = true;
        show();
    });
}

void GizlenebilirWidget::kaydirildi()
{
    _gorunur = false;
    hide();
    // Starting a running timer restarts it, so hiding again counts the full time from the latest
    // call.
    _zamanlayici->start();
}

void GizlenebilirWidget::suruklemeBaslat(QPoint tutulan)
{
    // The copy follows the pointer, held where it was grabbed; nothing stays in its place and a
    // drop moves nothing.
    const QPixmap kopya = _cocuk ? _cocuk->grab() : grab();
    // Hidden only after the picture is taken and before the drag begins, so the original does not
    // stay behind under the moving copy.
    kaydirildi();
    auto* drag = new QDrag(this);
    // The data is empty since nothing is transferred, but QDrag does not start without a mime data
    // object, which it then owns.
    drag->setMimeData(new QMimeData);
    drag->setPixmap(kopya);
    drag->setHotSpot(tutulan);
    drag->exec(Qt::IgnoreAction);
}

void GizlenebilirWidget::mousePressEvent(QMouseEvent* olay)
{
    if (_suruklenebilir && olay->button() == Qt::LeftButton)
        _basNokta = olay->position().toPoint();
    QWidget::mousePressEvent(olay);
}

void GizlenebilirWidget::mouseMoveEvent(QMouseEvent* olay)
{
    // A press becomes a drag only after the platform's distance, measured as horizontal plus
    // vertical travel: with a distance of 10, a move by 6 and 4 is enough.
    if (_basNokta && (olay->position().toPoint() - *_basNokta).manhattanLength() >= QApplication::startDragDistance()) {
        // The grab point is converted to the child's coordinates because the picture shows only
        // the child. With the child at 8,8 a press at 20,15 gives a hot spot of 12,7.
        const QPoint tutulan = *_basNokta - (_cocuk ? _cocuk->pos() : QPoint());
        // Cleared before the drag starts, so that further moves arriving while exec runs cannot
        // start a second one.
        _basNokta.reset();
        suruklemeBaslat(tutulan);
        return;
    }
    QWidget::mouseMoveEvent(olay);
}

// Does for the child what the mouse handlers do for the widget itself. Child positions are mapped
// to this widget's coordinates, so both paths can share `_basNokta`. Press and release are passed
// on, which keeps the child clickable; only the move that starts a drag is consumed.
bool GizlenebilirWidget::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _cocuk && _suruklenebilir) {
        if (olay->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(olay);
            if (m->button() == Qt::LeftButton)
                _basNokta = _cocuk->mapToParent(m->position().toPoint());
        } else if (olay->type() == QEvent::MouseMove && _basNokta) {
            auto* m = static_cast<QMouseEvent*>(olay);
            const QPoint yer = _cocuk->mapToParent(m->position().toPoint());
            if ((yer - *_basNokta).manhattanLength() >= QApplication::startDragDistance()) {
                const QPoint tutulan = *_basNokta - _cocuk->pos();
                _basNokta.reset();
                suruklemeBaslat(tutulan);
                return true;
            }
        } else if (olay->type() == QEvent::MouseButtonRelease) {
            _basNokta.reset();
        }
    }
    return false;
}
