/*
 * Draws and drives the floating buttons and the assistant bubble, which pass taps, cancels and
 * drops on to YuzenDugmeServis. A button's place goes round in a circle: the service answers with
 * a stored or default corner, seritte() moves it into an edge strip, and a drop sends the strip's
 * corner back before the button is placed again. Both widgets watch their parent layer through an
 * event filter and place themselves anew when it resizes.
 */
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kucuk_kontroller.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {
const QColor camgobegi(0x00BCD4);

void daireCiz(QPainter& p, const QRectF& alan, double cizgi)
{
    const bool koyu = WidgetTema::isKoyu();
    QColor golge = koyu ? camgobegi : QColor(Qt::gray);
    golge.setAlphaF(0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(golge);
    // The shadow reaches 3 out at the sides and 5 below: a circle from 6 to 66 gives 3 to 69
    // across and 5 to 71 down, inside the button's 72 pixel square.
    p.drawEllipse(alan.adjusted(-3, -1, 3, 5));
    p.setBrush(koyu ? QApplication::palette().color(QPalette::Window) : QColor(Qt::white));
    p.setPen(QPen(camgobegi, cizgi));
    p.drawEllipse(alan);
}

bool isRtl()
{
    // isRtl() is asked only once the settings service is there; before that the layout counts as
    // left to right.
    return GenelAyar::inst().hasAyarServis() && GenelAyar::inst().isRtl();
}
}

YuzenDugme::YuzenDugme(int tur, QWidget* katman, Gozlenebilir<int>* adet) : QWidget(katman), _tur(tur)
{
    setObjectName(tur == 1 ? QStringLiteral("yuzenDugmeMesaj") : QStringLiteral("yuzenDugmeOgretici"));
    setFixedSize(cap + 2 * bosluk, cap + 2 * bosluk);
    setCursor(Qt::PointingHandCursor);
    // Named with the unread count, as the badge shows it.
    QPointer<Gozlenebilir<int>> sayac(adet);
    Erisim::dugme(this, [tur] {
        auto& s = YuzenDugmeServis::inst();
        // A QCoro task starts at the call, and dropping the task object does not stop it, so
        // nothing has to wait here.
        auto t = tur == 1 ? s.mesajDugmeTiklandi() : s.ogreticiDugmeTiklandi();
        Q_UNUSED(t);
    }, [tur, sayac] {
        const QString ad = tur == 1 ? DilGenel::inst().mesajYazin() : DilGenel::inst().ogreticiler();
        return sayac && sayac->deger() > 0 ? ad + QStringLiteral(" (") + DilBase::sayiYaz(sayac->deger()) + u')' : ad;
    });
    // Reached by Tab, but a click leaves the keys with the screen under the button.
    setFocusPolicy(Qt::TabFocus);
    if (adet)
        connect(adet, &GozlenebilirTemel::degisti, this, [this] {
            QAccessibleEvent ev(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&ev);
        });
    // The cancel cross, drawn by the button, reached by Tab and named for assistive technology;
    // the pointer's presses on it stay the button's.
    auto* iptal = new QWidget(this);
    iptal->setObjectName(QStringLiteral("yuzenDugmeKapat"));
    iptal->setAttribute(Qt::WA_TransparentForMouseEvents);
    iptal->setGeometry(iptalAlani());
    Erisim::dugme(iptal, [tur] {
        auto& s = YuzenDugmeServis::inst();
        auto t = tur == 1 ? s.mesajDugmeKapat() : s.ogreticiDugmeKapat();
        Q_UNUSED(t);
    }, [tur] {
        const DilGenel& dil = DilGenel::inst();
        return dil.kapat() + QStringLiteral(": ") + (tur == 1 ? dil.mesajYazin() : dil.ogreticiler());
    });
    if (adet) {
        // The badge over the circle's top end; the clicks go through it to the button.
        auto* ic = new QWidget;
        ic->setAttribute(Qt::WA_TransparentForMouseEvents);
        _rozet = new YeniBildirimAdedWidget(ic, *adet, this);
        _rozet->setObjectName(QStringLiteral("rozetKabi"));
        _rozet->setAttribute(Qt::WA_TransparentForMouseEvents);
        _rozet->setGeometry(bosluk, bosluk, cap, cap);
    }
    katman->installEventFilter(this);
    yerlestir();
}

bool YuzenDugme::isSolda() const
{
    // The circle's centre decides, not its corner: in a layer 800 wide a corner at 369 is left
    // (399 < 400) and one at 370 is right.
    return dugmeKonumu().x() + cap / 2.0 < parentWidget()->width() / 2.0;
}

QPointF YuzenDugme::seritte(QPointF konum, QSizeF katman)
{
    const bool solda = konum.x() + cap / 2.0 < katman.width() / 2.0;
    const double x = solda ? 20.0 : std::max(20.0, katman.width() - 80.0);
    // The inner max keeps the upper bound from falling below 20 in a layer lower than 100, where
    // std::clamp would have undefined behaviour. At 600 high, 590 becomes 520.
    const double y = std::clamp(konum.y(), 20.0, std::max(20.0, katman.height() - 80.0));
    return {x, y};
}

QPointF YuzenDugme::dugmeKonumu() const
{
    return QPointF(pos() + QPoint(bosluk, bosluk));
}

void YuzenDugme::yerlestir()
{
    const QSizeF katman = parentWidget()->size();
    const QPointF k = seritte(YuzenDugmeServis::inst().konum(_tur, katman), katman);
    // The service speaks of the circle's corner while move() wants the widget's, 6 further out: a
    // circle at 720 puts the widget at 714.
    move(QPoint(int(k.x()), int(k.y())) - QPoint(bosluk, bosluk));
}

void YuzenDugme::birak(QPointF birakilan)
{
    const QSizeF katman = parentWidget()->size();
    // The corner is snapped before it is stored, so the service holds a place the button really
    // takes, and yerlestir() reads it back. The signal comes last, when the button stands in its
    // new strip.
    const QPointF k = seritte(YuzenDugmeServis::birakmaKonumu(birakilan, katman), katman);
    auto& s = YuzenDugmeServis::inst();
    auto t = _tur == 1 ? s.mesajDugmesiSuruklendi(k.x(), k.y()) : s.ogreticiDugmesiSuruklendi(k.x(), k.y());
    Q_UNUSED(t);
    yerlestir();
    emit birakildi();
}

QRect YuzenDugme::iptalAlani() const
{
    // The same square serves the drawing, the hit test and the keyboard's cancel widget, so they
    // stay on one spot.
    return QRect(0, 0, 24, 24);
}

void YuzenDugme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF daire(bosluk, bosluk, cap, cap);
    daireCiz(p, daire, 3);
    const QIcon ikon = _tur == 1 ? Ikonlar::sembol(QStringLiteral("➤")) : Ikonlar::sembol(QStringLiteral("⬢"));
    p.drawPixmap(daire.center().toPoint() - QPoint(14, 14), WidgetTema::boyaliIkon(ikon, camgobegi, 28));
    // The cancel cross over the top-left corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QApplication::palette().color(QPalette::Window));
    p.drawEllipse(iptalAlani().adjusted(2, 2, -2, -2));
    p.drawPixmap(iptalAlani(), WidgetTema::boyaliIkon(Ikonlar::kapat(), QColor(Qt::red), 24));
}

void YuzenDugme::mousePressEvent(QMouseEvent* olay)
{
    // The global position is kept because the widget moves under the pointer during a drag, which
    // would shift local coordinates.
    _basNokta = olay->globalPosition().toPoint();
    _basKonum = pos();
    _suruklendi = false;
}

void YuzenDugme::mouseMoveEvent(QMouseEvent* olay)
{
    if (!_basNokta)
        return;
    const QPoint fark = olay->globalPosition().toPoint() - *_basNokta;
    // Below the drag distance a shaky click stays a click; once past it the button follows even
    // back near the start.
    if (!_suruklendi && fark.manhattanLength() < QApplication::startDragDistance())
        return;
    _suruklendi = true;
    move(_basKonum + fark);
}

void YuzenDugme::mouseReleaseEvent(QMouseEvent* olay)
{
    if (!_basNokta)
        return;
    // Cleared before the drop, since eventFilter() takes a set _basNokta for a press in progress.
    _basNokta.reset();
    auto& s = YuzenDugmeServis::inst();
    if (_suruklendi) {
        birak(dugmeKonumu());
        return;
    }
    if (iptalAlani().contains(olay->position().toPoint())) {
        auto t = _tur == 1 ? s.mesajDugmeKapat() : s.ogreticiDugmeKapat();
        Q_UNUSED(t);
    } else {
        auto t = _tur == 1 ? s.mesajDugmeTiklandi() : s.ogreticiDugmeTiklandi();
        Q_UNUSED(t);
    }
}

bool YuzenDugme::eventFilter(QObject* nesne, QEvent* olay)
{
    // A resize during a press is left alone, or the button would jump from under the pointer; a
    // drop then places it against the new size.
    if (nesne == parent() && olay->type() == QEvent::Resize && !_basNokta)
        yerlestir();
    return QWidget::eventFilter(nesne, olay);
}

// --- Asistan ---

Asistan::Asistan(QWidget* katman) : QWidget(katman)
{
    setObjectName(QString::fromLatin1(keyAsistan));
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
    Erisim::dugme(this, [] {
        auto t = YuzenDugmeServis::inst().ogreticiAsistanGoster();
        Q_UNUSED(t);
    }, [] { return DilGenel::inst().asistan(); });
    // Reached by Tab, but a click leaves the keys with the screen under the bubble.
    setFocusPolicy(Qt::TabFocus);
    katman->installEventFilter(this);
    yerlestir();
}

void Asistan::yerlestir()
{
    const QSize p = parentWidget()->size();
    // The top edge, not the centre, sits at half the height: a window of 800 by 600 gives x 756
    // and y 300, or x 0 right to left.
    move(isRtl() ? 0 : p.width() - width(), p.height() / 2);
}

void Asistan::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.4);
    daireCiz(p, QRectF(4, 4, 36, 36), 1);
    p.drawPixmap(QPoint(9, 9), WidgetTema::boyaliIkon(Ikonlar::destekTemsilcisi(), camgobegi, 26));
}

void Asistan::mouseReleaseEvent(QMouseEvent*)
{
    auto t = YuzenDugmeServis::inst().ogreticiAsistanGoster();
    Q_UNUSED(t);
}

bool Asistan::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == parent() && olay->type() == QEvent::Resize)
        yerlestir();
    return QWidget::eventFilter(nesne, olay);
}
