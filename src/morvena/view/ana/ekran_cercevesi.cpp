/*
 * Stacks a body, a dimmed veil and a side menu, and opens or closes the menu by call, by a drag
 * from the screen edge or by a click on the veil. An application-wide event filter feeds the drag
 * to kenarOlayi, which calls cekmeceyiAc. An open menu is registered with the navigator, whose
 * callback leads to cekmeceyiKapat. _acik and _overlay are cleared before the navigator is called,
 * so a nested close finds nothing left to do.
 */
#include "morvena/view/ana/ekran_cercevesi.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/erisim.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

EkranCercevesi::EkranCercevesi(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("ekranCercevesi"));
    // Made before any setter can run, because yerlestir uses the veil without a null check.
    _perde = new QWidget(this);
    _perde->setObjectName(QStringLiteral("cekmecePerdesi"));
    _perde->setAttribute(Qt::WA_StyledBackground);
    _perde->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 138);"));
    _perde->installEventFilter(this);
    _perde->hide();
    qApp->installEventFilter(this);
}

EkranCercevesi::~EkranCercevesi()
{
    // 0 stands for no registered overlay. A frame destroyed with its menu open takes its entry out
    // of the navigator.
    if (_overlay)
        Navigasyon::instance().overlayKaldir(_overlay);
}

void EkranCercevesi::setGovde(QWidget* govde)
{
    // Setting the same widget again keeps it. A replaced one is deleted later from the event loop,
    // so it may be the one whose event led here.
    if (_govde && _govde != govde)
        _govde->deleteLater();
    _govde = govde;
    if (govde) {
        // setParent hides a widget, so it has to be shown again; lower() then keeps it beneath the
        // veil and the menu.
        govde->setParent(this);
        govde->show();
        govde->lower();
    }
    yerlestir();
}

void EkranCercevesi::setMenu(QWidget* menu)
{
    if (_menu && _menu != menu)
        _menu->deleteLater();
    _menu = menu;
    if (menu) {
        menu->setParent(this);
        // A menu exchanged while the drawer is open appears at once; otherwise it stays hidden
        // until cekmeceyiAc.
        menu->setVisible(_acik);
        menu->setAutoFillBackground(true);
        // While open, the keys stay in it.
        Erisim::sekmeyiTut(menu);
    }
    yerlestir();
}

int EkranCercevesi::menuGenisligi() const
{
    // A frame 360 wide gives 288; from 380 on the limit of 304 holds.
    return std::min(menuEnGenis, int(width() * menuOrani));
}

void EkranCercevesi::yerlestir()
{
    if (_govde)
        _govde->setGeometry(rect());
    _perde->setGeometry(rect());
    if (_menu) {
        const int w = menuGenisligi();
        // In right-to-left layouts the start side is the right: at width 1000 the menu begins at
        // 696.
        const int x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
        _menu->setGeometry(x, 0, w, height());
    }
}

void EkranCercevesi::cekmeceyiAc()
{
    // A second opening would register another overlay and overwrite _acan with a control inside
    // the menu.
    if (_acik || !_menu)
        return;
    _acik = true;
    yerlestir();
    _perde->show();
    // The veil is raised first and the menu after it, so the menu ends on top and stays clickable.
    _perde->raise();
    _menu->show();
    _menu->raise();
    // The keys go into the menu, and back to the control that opened it when it closes.
    _acan = QApplication::focusWidget();
    if (QWidget* ilk = Erisim::panelDuragi(_menu, nullptr))
        ilk->setFocus(Qt::TabFocusReason);
    // The navigator holds this callback, so it captures a guarded pointer that turns null if the
    // frame is destroyed.
    QPointer<EkranCercevesi> ben(this);
    _overlay = Navigasyon::instance().overlayEkle([ben] {
        if (ben) {
            // Cleared first so that cekmeceyiKapat does not ask the navigator to remove the entry
            // it is just calling back for.
            ben->_overlay = 0;
            ben->cekmeceyiKapat();
        }
    });
}

void EkranCercevesi::cekmeceyiKapat()
{
    if (!_acik)
        return;
    _acik = false;
    if (_overlay) {
        const int k = _overlay;
        _overlay = 0;
        Navigasyon::instance().overlayKaldir(k);
    }
    // Read before anything is hidden, because hiding the focused widget moves the focus. If the
    // focus is already outside the menu, it is left where it is.
    QWidget* odak = QApplication::focusWidget();
    const bool menudeydi = !odak || (_menu && _menu->isAncestorOf(odak));
    _perde->hide();
    if (_menu)
        _menu->hide();
    if (menudeydi && _acan && _acan->isVisible() && _acan->isEnabled())
        _acan->setFocus(Qt::OtherFocusReason);
    _acan = nullptr;
}

void EkranCercevesi::resizeEvent(QResizeEvent*)
{
    yerlestir();
}

bool EkranCercevesi::kenarOlayi(QEvent* olay)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (olay->type()) {
    case QEvent::MouseButtonPress: {
        _kenarBaslangic.reset();
        // No drag begins while the menu is open or missing, the frame is hidden, or any overlay is
        // up.
        if (_acik || !isVisible() || !_menu || Navigasyon::instance().overlaySayisi() > 0)
            return false;
        const QPoint p = mapFromGlobal(static_cast<QMouseEvent*>(olay)->globalPosition().toPoint());
        if (!rect().contains(p))
            return false;
        // Distance from the start edge: in a right-to-left frame 400 wide, a press at x = 385 is
        // 15 away and counts.
        const int kenar = rtl ? width() - p.x() : p.x();
        if (kenar <= kenarGenisligi)
            _kenarBaslangic = p;
        return false;
    }
    case QEvent::MouseMove: {
        if (!_kenarBaslangic)
            return false;
        const QPoint p = mapFromGlobal(static_cast<QMouseEvent*>(olay)->globalPosition().toPoint());
        // Travel inwards, negative when moving towards the edge. A left-to-right drag from x = 10
        // opens the menu at x = 50.
        const int ic = rtl ? _kenarBaslangic->x() - p.x() : p.x() - _kenarBaslangic->x();
        if (ic >= kenarMesafesi) {
            // Ends the drag before opening, so further moves of the same press do nothing.
            _kenarBaslangic.reset();
            cekmeceyiAc();
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        _kenarBaslangic.reset();
        return false;
    default:
        return false;
    }
}

bool EkranCercevesi::eventFilter(QObject* nesne, QEvent* olay)
{
    // Mouse events reach the filter once per widget on their way up; only the first is the press.
    if (nesne->isWidgetType() && static_cast<QWidget*>(nesne)->window() == window() && (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseMove ||
                                  olay->type() == QEvent::MouseButtonRelease)) {
        // Moves are passed on only during an edge drag. The result is ignored, so the widgets
        // below still get their events.
        if (olay->type() != QEvent::MouseMove || _kenarBaslangic)
            kenarOlayi(olay);
    }
    // Closes on release and takes the event. The release that ends an edge drag goes to the widget
    // first pressed, so it does not close the menu just opened.
    if (nesne == _perde && olay->type() == QEvent::MouseButtonRelease) {
        cekmeceyiKapat();
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}
