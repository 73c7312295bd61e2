/*
 * Holds which floating helpers are visible, where the buttons stand and what their screens open
 * with, and runs the assistant panel. The show and hide methods set a flag and then emit durum, so
 * a listener reads the new state. Opening the panel lays an AsistanPerdesi over the window and
 * registers a closing overlay with Navigasyon; the barrier's destroyed signal removes that overlay
 * and brings the bubble back. Places are read by init() and written on a drop.
 */
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/widget/erisim.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QParallelAnimationGroup>

namespace {

// A missing key, or a value that is no number, leaves the place unset.
std::optional<double> tercihSayi(const QString& anahtar)
{
    const auto v = TercihBaglantisi::oku(anahtar);
    if (!v)
        return std::nullopt;
    bool tamam = false;
    const double d = v->toDouble(&tamam);
    return tamam ? std::optional<double>(d) : std::nullopt;
}

void sesiCal(const std::function<void(const QString&)>& f, const QString& yol)
{
    if (f) {
        f(yol);
        return;
    }
    auto t = SesHelper::cal(yol);
    Q_UNUSED(t);
}

// The dark barrier of the assistant panel: a click on it beside the panel, or Escape, closes the
// panel. While it is open the keys are the panel's; once it closes they go back where they were.
class AsistanPerdesi : public QWidget {
public:
    // The focus is noted in the initialiser list, before odakla() moves it away.
    AsistanPerdesi(QWidget* pencere, const std::function<QWidget*(QWidget*)>& uretici)
        : QWidget(pencere), _oncekiOdak(QApplication::focusWidget())
    {
        setObjectName(QStringLiteral("asistanPerdesi"));
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(pencere->rect());
        pencere->installEventFilter(this);
        // No maker, or one that returns null, gives an empty panel of 320 by 420, so the other
        // methods use _panel without a test.
        _panel = uretici ? uretici(this) : nullptr;
        if (!_panel) {
            _panel = new QWidget(this);
            _panel->setMinimumSize(320, 420);
        }
        _panel->setParent(this);
        yerlestir();
        // The screen under the barrier takes no Tab.
        Erisim::sekmeyiTut(this);
    }
    QWidget* panel() const { return _panel; }

    // The panel's first control in the tab order takes the keys, or the barrier itself.
    void odakla()
    {
        // The focus chain is a ring through the whole window, so the walk ends on coming back to
        // the barrier and skips widgets outside it. isVisibleTo() also holds while the barrier
        // itself is not shown yet.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
                w->setFocus(Qt::PopupFocusReason);
                return;
            }
        }
        setFocus(Qt::PopupFocusReason);
    }

    void girisAnimasyonu()
    {
        const bool rtl = GenelAyar::inst().hasAyarServis() && GenelAyar::inst().isRtl();
        // The resting place is where yerlestir() has put the panel, so it is read before the
        // animation starts. In a window 800 wide a 320 panel rests at 240 and comes in from 800,
        // or from -320 right to left.
        const QPoint hedef = _panel->pos();
        const QPoint bas(rtl ? -_panel->width() : width(), hedef.y());
        auto* kayma = new QPropertyAnimation(_panel, "pos", this);
        kayma->setStartValue(bas);
        kayma->setEndValue(hedef);
        kayma->setDuration(250);
        auto* opaklik = new QGraphicsOpacityEffect(_panel);
        _panel->setGraphicsEffect(opaklik);
        auto* solma = new QPropertyAnimation(opaklik, "opacity", this);
        solma->setStartValue(0.0);
        solma->setEndValue(1.0);
        solma->setDuration(250);
        auto* grup = new QParallelAnimationGroup(this);
        grup->addAnimation(kayma);
        grup->addAnimation(solma);
        // The fade's effect goes once the panel is in: under it the panel's own shadowed cards
        // (effects of their own) would not be drawn at all.
        connect(grup, &QAbstractAnimation::finished, _panel, [p = QPointer<QWidget>(_panel)] {
            if (p)
                p->setGraphicsEffect(nullptr);
        });
        grup->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, int(0.7 * 255)));
    }
    void mousePressEvent(QMouseEvent* olay) override
    {
        // Accepted so that the press does not go on to the window below; presses the panel leaves
        // unhandled arrive here too, hence the test of its area.
        olay->accept();
        if (!_panel->geometry().contains(olay->position().toPoint()))
            close();
    }
    bool event(QEvent* olay) override
    {
        // Escape inside the panel is the panel's, not the screen's back key under it.
        if (olay->type() == QEvent::ShortcutOverride && kapatmaTusu(static_cast<QKeyEvent*>(olay))) {
            olay->accept();
            return true;
        }
        return QWidget::event(olay);
    }
    void keyPressEvent(QKeyEvent* olay) override
    {
        if (kapatmaTusu(olay)) {
            close();
            return;
        }
        QWidget::keyPressEvent(olay);
    }
    void hideEvent(QHideEvent* olay) override
    {
        QWidget::hideEvent(olay);
        // Runs for a close and for asistanPaneliniBeklet() alike. A widget that has gone, been
        // hidden or been disabled meanwhile gets no focus.
        if (_oncekiOdak && _oncekiOdak->isVisible() && _oncekiOdak->isEnabled() && !isAncestorOf(_oncekiOdak))
            _oncekiOdak->setFocus(Qt::PopupFocusReason);
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne == parent() && olay->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            yerlestir();
        }
        return QWidget::eventFilter(nesne, olay);
    }

private:
    static bool kapatmaTusu(const QKeyEvent* olay)
    {
        return olay->key() == Qt::Key_Escape && (olay->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    void yerlestir()
    {
        // A bare widget's size hint is invalid (-1 by -1), so the minimum size decides; 320 by 420
        // in a window of 800 by 600 lands at 240, 90.
        const QSize boy = _panel->sizeHint().expandedTo(_panel->minimumSize());
        _panel->setGeometry(QRect(QPoint((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy));
    }
    QWidget* _panel;
    QPointer<QWidget> _oncekiOdak;
};

}

YuzenDugmeServis& YuzenDugmeServis::inst()
{
    static YuzenDugmeServis servis;
    return servis;
}

void YuzenDugmeServis::sifirla()
{
    // Deleted outright, not closed: the destroyed handler then runs at once and sets balon before
    // the values below are written.
    if (_panel)
        delete _panel.data();
    balon = true;
    mesajDugme = false;
    mesajKaydirma = 0.0;
    mesajX = mesajY = ogreticiX = ogreticiY = 0.0;
    ogreticiListe = ogreticiGrup = ogreticiEkran = ogreticiDugme = false;
    sonOgretici.reset();
    sonOgreticiAdim = 0;
    sesCal = {};
}

QCoro::Task<void> YuzenDugmeServis::init()
{
    // A missing key clears the place, and konum() then falls back on the default for the window's
    // size.
    mesajX = tercihSayi(anahtarMesajX);
    mesajY = tercihSayi(anahtarMesajY);
    ogreticiX = tercihSayi(anahtarOgreticiX);
    ogreticiY = tercihSayi(anahtarOgreticiY);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::durumDegisti()
{
    emit durum(true);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::mesajDugmeGoster(bool isSesCal)
{
    mesajDugme = true;
    emit durum(true);
    if (isSesCal)
        sesiCal(sesCal, sesYolu);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::mesajDugmeKapat()
{
    mesajDugme = false;
    emit durum(true);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::mesajDugmeTiklandi()
{
    // mesajKaydirma is the offset last given to mesajEkraniKaydirildi(), kept in memory only. The
    // screen is pushed first and the button hides after it.
    Navigasyon::instance().push(YardimRota::mesaj, MesajControllerArgument{mesajKaydirma});
    auto t = mesajDugmeKapat();
    co_await t;
}

QCoro::Task<void> YuzenDugmeServis::mesajDugmesiSuruklendi(double x, double y)
{
    // The place is in memory before it is written, so the next drawing already uses it.
    mesajX = x;
    mesajY = y;
    TercihBaglantisi::yaz(anahtarMesajX, x);
    TercihBaglantisi::yaz(anahtarMesajY, y);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::mesajEkraniKaydirildi(double kaydirma)
{
    mesajKaydirma = kaydirma;
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::ogreticiDugmeGoster()
{
    ogreticiDugme = true;
    emit durum(true);
    sesiCal(sesCal, sesYolu);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::ogreticiDugmeKapat()
{
    ogreticiDugme = false;
    emit durum(true);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::ogreticiDugmeTiklandi()
{
    if (!sonOgretici)
        Navigasyon::instance().push(YardimRota::ogreticiler);
    else
        Navigasyon::instance().push(YardimRota::ogreticiDetay,
                                    OgreticiDetayControllerArgument{sonOgretici, sonOgreticiAdim});
    auto t = ogreticiDugmeKapat();
    co_await t;
}

QCoro::Task<void> YuzenDugmeServis::ogreticiDugmesiSuruklendi(double x, double y)
{
    ogreticiX = x;
    ogreticiY = y;
    TercihBaglantisi::yaz(anahtarOgreticiX, x);
    TercihBaglantisi::yaz(anahtarOgreticiY, y);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::asistanGoster()
{
    balon = true;
    emit durum(true);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::asistanKapat()
{
    balon = false;
    emit durum(true);
    co_return;
}

QCoro::Task<void> YuzenDugmeServis::ogreticiAsistanGoster()
{
    // Opened before the bubble flag is cleared: a second request meanwhile opens nothing.
    showCustomDialog(Navigasyon::instance().baglam());
    // showCustomDialog() opens nothing while balon is false, so hiding the bubble first would keep
    // the panel shut.
    auto t = asistanKapat();
    co_await t;
}

QCoro::Task<void> YuzenDugmeServis::ogreticiAsistanKapat()
{
    // With WA_DeleteOnClose, close() leaves the deletion to the event loop, so the destroyed
    // handler has not run yet when balon is tested below; it emits durum again later.
    if (_panel)
        _panel->close();
    // The panel's own close has shown the bubble again; without a panel the flag is set here.
    if (!balon) {
        auto t = asistanGoster();
        co_await t;
    }
}

void YuzenDugmeServis::showCustomDialog(QWidget* baglam)
{
    // _panel stays set until the barrier is deleted, so a closed panel waiting for its deletion
    // still blocks a new one. baglam must not be null once this test is passed.
    if (!balon || _panel)
        return;
    QWidget* pencere = baglam->window();
    auto* perde = new AsistanPerdesi(pencere, asistanPaneliUretici);
    perde->setAttribute(Qt::WA_DeleteOnClose);
    _panel = perde;
    panelOverlayEkle();
    connect(perde, &QObject::destroyed, this, [this] {
        Navigasyon::instance().overlayKaldir(_panelOverlay);
        _panelOverlay = 0;
        auto t = asistanGoster();
        Q_UNUSED(t);
    });
    perde->show();
    perde->raise();
    perde->odakla();
    perde->girisAnimasyonu();
}

void YuzenDugmeServis::panelOverlayEkle()
{
    // The overlay holds a guarded pointer, so a call after the barrier's deletion does nothing.
    _panelOverlay = Navigasyon::instance().overlayEkle([p = QPointer<QWidget>(_panel)] {
        if (p)
            p->close();
    });
}

void YuzenDugmeServis::asistanPaneliniBeklet(bool beklet)
{
    if (!_panel)
        return;
    // Waiting hides the barrier without closing it, so the panel keeps its state and balon stays
    // as it was; the overlay goes meanwhile, and hideEvent() hands back the focus.
    if (beklet) {
        Navigasyon::instance().overlayKaldir(_panelOverlay);
        _panelOverlay = 0;
        _panel->hide();
        return;
    }
    // Zero marks that no overlay is registered, which keeps a repeated call from adding a second
    // one.
    if (_panelOverlay == 0)
        panelOverlayEkle();
    _panel->show();
    _panel->raise();
    static_cast<AsistanPerdesi*>(_panel.data())->odakla();
}

QPointF YuzenDugmeServis::konum(int tur, QSizeF pencere) const
{
    const double w = pencere.width();
    const double h = pencere.height();
    // Unset places start at the right edge, 140 apart around the middle: 800 by 600 gives 720, 200
    // for the message button and 720, 340 for the other.
    if (tur == 1)
        return {mesajX.value_or(w - 80), mesajY.value_or((h - 60) / 2 - 70)};
    return {ogreticiX.value_or(w - 80), ogreticiY.value_or((h - 60) / 2 + 70)};
}

QPointF YuzenDugmeServis::birakmaKonumu(QPointF birakilan, QSizeF pencere)
{
    // The upper bound is tested first, so with less than 100 of room it wins: 50 in 90 gives 10,
    // which YuzenDugme::seritte() raises to 20. In 800, 790 gives 720 and 5 gives 20.
    const auto sinirla = [](double d, double ust) { return d > ust - 80 ? ust - 80 : (d < 20 ? 20 : d); };
    return {sinirla(birakilan.x(), pencere.width()), sinirla(birakilan.y(), pencere.height())};
}
