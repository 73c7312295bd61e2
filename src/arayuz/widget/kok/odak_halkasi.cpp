#include "arayuz/widget/kok/odak_halkasi.h"

#include "arayuz/widget/tema.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRubberBand>
#include <QSplitter>
#include <QTimer>

namespace {

// The mark itself: a child of the focused control laid over the whole of it, above its own
// children, letting every press through. It has no name: lists of a screen's named parts leave
// it out. Qt leaves a focus frame out of a control's accessible children, and the interface
// below keeps it off the accessibility bus altogether.
class OdakIsareti : public QFocusFrame {
public:
    explicit OdakIsareti(QWidget* ebeveyn) : QFocusFrame(ebeveyn)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        WidgetTema::odakHalkasiCiz(&p, QRectF(rect()), 6);
    }
};

// The mark's interface: decoration, no object of the accessibility tree. Qt drops the events of
// an interface that is not valid, so the mark's showing and hiding as it follows the focus reach
// no screen reader (it would hear an unnamed frame at every focus change).
class SusanIsaret : public QAccessibleObject {
public:
    explicit SusanIsaret(QObject* o) : QAccessibleObject(o) {}
    bool isValid() const override { return false; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* isaretErisimi(const QString&, QObject* nesne)
{
    return dynamic_cast<OdakIsareti*>(nesne) ? new SusanIsaret(nesne) : nullptr;
}

QPointer<OdakHalkasi>& kuruluHalka()
{
    static QPointer<OdakHalkasi> k;
    return k;
}

// Controls that show their focus in a way of their own, or hold none of their own.
bool isaretlenir(const QWidget* w)
{
    if (!w || w->isWindow() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus)
        return false;
    if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QRubberBand*>(w) ||
        qobject_cast<const QSplitter*>(w) || qobject_cast<const QFocusFrame*>(w))
        return false;
    return !w->property("kendiOdakIsareti").toBool();
}

}

OdakHalkasi::OdakHalkasi(QObject* ebeveyn) : QObject(ebeveyn)
{
    // The accent is read at each paint: a change of theme repaints the window, the mark with it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) { odakDegisti(yeni); });
}

void OdakHalkasi::kur()
{
    if (kuruluHalka() || !qApp)
        return;
    static const bool sessiz = [] {
        QAccessible::installFactory(&isaretErisimi);
        return true;
    }();
    Q_UNUSED(sessiz);
    kuruluHalka() = new OdakHalkasi(qApp);
    kuruluHalka()->odakDegisti(QApplication::focusWidget());
}

QWidget* OdakHalkasi::hedef()
{
    OdakHalkasi* k = kuruluHalka();
    return k && k->_isaret && k->_isaret->isVisible() ? k->_hedef.data() : nullptr;
}

void OdakHalkasi::odakDegisti(QWidget* yeni)
{
    if (_hedef)
        _hedef->removeEventFilter(this);
    _hedef = isaretlenir(yeni) ? yeni : nullptr;
    if (!_hedef) {
        if (_isaret)
            _isaret->hide();
        return;
    }
    if (!_isaret)
        _isaret = new OdakIsareti(_hedef);
    else if (_isaret->parentWidget() != _hedef)
        _isaret->setParent(_hedef);
    _hedef->installEventFilter(this);
    yerlestir();
}

void OdakHalkasi::yerlestir()
{
    if (!_hedef || !_isaret)
        return;
    _isaret->setGeometry(_hedef->rect());
    _isaret->raise();
    _isaret->show();
}

bool OdakHalkasi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne != _hedef)
        return false;
    switch (olay->type()) {
    case QEvent::Resize:
        yerlestir();
        break;
    case QEvent::ChildAdded:
        // A control that makes a child later would lay it over the mark.
        QTimer::singleShot(0, this, [this] { yerlestir(); });
        break;
    case QEvent::Hide:
        if (_isaret)
            _isaret->hide();
        break;
    case QEvent::Show:
        if (_hedef->hasFocus())
            yerlestir();
        break;
    default:
        break;
    }
    return false;
}
