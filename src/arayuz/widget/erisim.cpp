/*
 * Makes widgets usable from the keyboard and readable by assistive technology, mostly through
 * event filters and accessible interfaces. Filters for one widget are its children and go with it;
 * those for a whole kind of control sit once on the application. A clickable widget carries its
 * action in a child object, and both the key filter and the accessible interface run that same
 * action, so keys and screen readers agree. Names come from nearby labels: combo boxes look theirs
 * up when asked, spin boxes and sliders have it written onto them. In each filter true swallows
 * the event and false lets it go on.
 */
#include "arayuz/widget/erisim.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace {

// Ties a widget to its action: eylemBul searches for this name and casts what it finds, and the
// accessible factory takes a widget with such a child for a button.
const QString eylemAdi = QStringLiteral("_erisimDugmesi");

// Held by the control itself, so it goes with it.
class DugmeEylemi : public QObject {
public:
    DugmeEylemi(QWidget* w, std::function<void()> e) : QObject(w), eylem(std::move(e))
    {
        setObjectName(eylemAdi);
        w->installEventFilter(this);
    }

    // The keypad flag is masked out because the Enter of the number pad carries it. With Shift,
    // Ctrl or Alt held the key is left to others, such as shortcuts.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne != parent() || olay->type() != QEvent::KeyPress)
            return false;
        auto* tus = static_cast<QKeyEvent*>(olay);
        if ((tus->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter && tus->key() != Qt::Key_Space)
            return false;
        // A held key runs the action once; its repeats are swallowed too, so they do not reach a
        // parent widget.
        if (!tus->isAutoRepeat())
            calistir();
        return true;
    }

    void calistir()
    {
        // A copy: the action may take the control, and this object, with it.
        const auto e = eylem;
        if (e)
            e();
    }

    std::function<void()> eylem;
    // Asked anew whenever the name is read, so the name can follow changing content. An empty
    // answer hands over to the other sources in Erisim::ad.
    std::function<QString()> adKaynagi;
};

// Only DugmeEylemi objects carry the name.
DugmeEylemi* eylemBul(const QObject* w)
{
    // Direct children only: a card must not take the action of a button nested inside it for its
    // own. The cast is a static one because the class has no Q_OBJECT.
    return static_cast<DugmeEylemi*>(w->findChild<QObject*>(eylemAdi, Qt::FindDirectChildrenOnly));
}

// Shows any widget with an action as a button, whatever its class. Name and action are looked up
// at each request, so a later change through Erisim::dugme takes effect at once.
class DugmeErisimi : public QAccessibleWidget {
public:
    explicit DugmeErisimi(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Erisim::ad(widget());
        return QAccessibleWidget::text(t);
    }

    // The press comes in addition to the base's own actions, which doAction passes on to the base.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& ad) override
    {
        if (ad != pressAction()) {
            QAccessibleWidget::doAction(ad);
            return;
        }
        // Not inside the query: the action may remove the control that is being asked about.
        QPointer<QObject> e = eylemBul(widget());
        // The action object is the timer's context, so a control deleted before the event loop
        // turns drops the call.
        if (e)
            QTimer::singleShot(0, e.data(), [e] {
                if (e)
                    static_cast<DugmeEylemi*>(e.data())->calistir();
            });
    }

    QStringList keyBindingsForAction(const QString& ad) const override
    {
        if (ad == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(ad);
    }
};

// A null answer leaves the object to other factories and to Qt's own interfaces. Qt keeps an
// interface once made, so a widget should have its action before it is first asked about.
QAccessibleInterface* fabrika(const QString&, QObject* nesne)
{
    if (nesne && nesne->isWidgetType() && eylemBul(nesne))
        return new DugmeErisimi(static_cast<QWidget*>(nesne));
    return nullptr;
}

// Enter and Return on the focused push or tool button press it.
class DonusTusu : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // As an application filter this sees the events of every object, so the cheap test of the
        // type comes first.
        if (olay->type() != QEvent::KeyPress)
            return false;
        auto* tus = static_cast<QKeyEvent*>(olay);
        if ((tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter) ||
            (tus->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* d = qobject_cast<QAbstractButton*>(nesne);
        // Qt offers an unhandled key to the parents in turn; the focus test keeps a button from
        // being pressed for a child's key. Check boxes and radio buttons are not included. A
        // button with its own DugmeEylemi is left out because this filter runs before that one,
        // and click() would take the place of the stored action.
        if (!d || (!qobject_cast<QPushButton*>(d) && !qobject_cast<QToolButton*>(d)) || d != QApplication::focusWidget() ||
            !d->isEnabled() || !d->isVisible() || eylemBul(d))
            return false;
        if (!tus->isAutoRepeat())
            d->click();
        return true;
    }
};

// A list or table the keys come to shows where they are: with no current row yet, its first
// row (its first shown cell) becomes current, marked and not chosen, so that a Return or an
// arrow starts from what is drawn.
class ListeOdagi : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(olay)->reason();
        // Tab, Shift+Tab and a setFocus from code count. A mouse click does not, as it picks its
        // own row.
        if (neden != Qt::TabFocusReason && neden != Qt::BacktabFocusReason && neden != Qt::OtherFocusReason)
            return false;
        auto* v = qobject_cast<QAbstractItemView*>(nesne);
        // A current row already there is kept, and popups such as the list of a combo box are left
        // to their owners.
        if (!v || !v->model() || !v->selectionModel() || v->currentIndex().isValid() ||
            v->window()->windowType() == Qt::Popup)
            return false;
        auto* tablo = qobject_cast<QTableView*>(v);
        auto* liste = qobject_cast<QListView*>(v);
        const QAbstractItemModel* m = v->model();
        // Skips hidden rows, then looks in the first shown one for its first shown, enabled cell.
        // With row 0 and column 0 hidden, cell (1, 1) becomes current. If that row has no enabled
        // cell the search ends, without trying the next row.
        for (int r = 0; r < m->rowCount(v->rootIndex()); ++r) {
            if ((tablo && tablo->isRowHidden(r)) || (liste && liste->isRowHidden(r)))
                continue;
            for (int c = 0; c < m->columnCount(v->rootIndex()); ++c) {
                if (tablo && tablo->isColumnHidden(c))
                    continue;
                const QModelIndex i = m->index(r, c, v->rootIndex());
                if (!(m->flags(i) & Qt::ItemIsEnabled))
                    continue;
                // NoUpdate moves the current index and leaves the selection alone, so nothing
                // counts as chosen. The focus event itself still goes on to the view.
                v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
                v->viewport()->update();
                return false;
            }
            break;
        }
        return false;
    }
};

// The keys of a field and of the suggestion list under it.
class OneriListesi : public QObject {
public:
    // The filter is a child of the list and watches it from the start; fields are added one by one
    // through alanEkle.
    explicit OneriListesi(QAbstractItemView* liste) : QObject(liste), _liste(liste)
    {
        setObjectName(QStringLiteral("_erisimOneriListesi"));
        liste->installEventFilter(this);
    }
    // One list may serve several fields: it belongs to the one last focused.
    void alanEkle(QLineEdit* alan)
    {
        alan->installEventFilter(this);
        if (!_alan)
            _alan = alan;
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // The filter sits only on the list and on fields, so whatever is not the list is a field.
        // Focus or a key in a field makes it the owner, and the focus later returns to that one.
        if ((olay->type() == QEvent::FocusIn || olay->type() == QEvent::KeyPress) && nesne != _liste)
            _alan = static_cast<QLineEdit*>(nesne);
        if (olay->type() == QEvent::ShortcutOverride && _liste && _liste->isVisible()) {
            // Escape and Return reach the list before the screen's own shortcuts.
            const int k = static_cast<QKeyEvent*>(olay)->key();
            if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Accepting the override keeps the shortcuts from firing; the key then arrives as
                // an ordinary KeyPress and is handled further down.
                olay->accept();
                return true;
            }
        }
        if (olay->type() != QEvent::KeyPress || !_alan || !_liste || !_liste->isVisible())
            return false;
        auto* tus = static_cast<QKeyEvent*>(olay);
        // Shift is let through because going back with Tab needs it; with other modifiers the key
        // is not for the list.
        if ((tus->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
            return false;
        const int k = tus->key();
        if (k == Qt::Key_Escape) {
            _liste->hide();
            _alan->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            // Qt goes on from the field, the way the list came.
            _liste->hide();
            _alan->setFocus(Qt::TabFocusReason);
            // From the field, the key simply goes on to it. From the list, it is sent to the field
            // again: it passes this filter a second time, finds the list hidden and so reaches the
            // field's own Tab handling.
            if (nesne == _alan)
                return false;
            QApplication::sendEvent(_alan, olay);
            return true;
        }
        if (nesne == _alan) {
            // While the field has the focus only Down is taken; letters, Return and the rest stay
            // with the field.
            if (k != Qt::Key_Down)
                return false;
            // The first enabled row from the top. With none, Down is swallowed and the focus stays
            // in the field.
            const int satir = satirBul(0, 1);
            if (satir < 0)
                return true;
            _liste->setFocus(Qt::OtherFocusReason);
            _liste->setCurrentIndex(_liste->model()->index(satir, 0));
            return true;
        }
        // Up leaves the list when no enabled row lies above: with row 0 disabled and row 1
        // current, the search from 0 upwards finds nothing and the field gets the focus. Without a
        // current row the search starts at -2 and ends the same way.
        const int simdiki = _liste->currentIndex().isValid() ? _liste->currentIndex().row() : -1;
        if (k == Qt::Key_Up && satirBul(simdiki - 1, -1) < 0) {
            _alan->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            const QModelIndex i = _liste->currentIndex();
            // Sends the view's own activated signal, so a row chosen by key takes the same path as
            // one activated otherwise. Disabled rows and key repeats send nothing.
            if (!tus->isAutoRepeat() && i.isValid() && (i.flags() & Qt::ItemIsEnabled))
                Q_EMIT _liste->activated(i);
            // If the handler closed the list, the focus goes back to the field so that typing can
            // continue; a list left open keeps it.
            if (_liste && !_liste->isVisible() && _alan)
                _alan->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }

private:
    // The first enabled row from `bas` in direction `yon`, -1 when there is none.
    int satirBul(int bas, int yon) const
    {
        // A start outside the rows ends the loop at once with -1, so callers may pass simdiki - 1
        // unchecked. A list without a model counts as having no rows.
        const int n = _liste->model() ? _liste->model()->rowCount() : 0;
        for (int i = bas; i >= 0 && i < n; i += yon)
            if (_liste->model()->index(i, 0).flags() & Qt::ItemIsEnabled)
                return i;
        return -1;
    }
    // The field that now owns the list. A guarded pointer, as a field can be deleted before the
    // list.
    QPointer<QLineEdit> _alan;
    QPointer<QAbstractItemView> _liste;
};

// Tells words from symbols: "A4" passes, "⋮" or "+" does not.
bool harfVar(const QString& metin)
{
    for (const QChar c : metin)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

}

namespace {
// Keeps Tab inside a panel while the panel is shown. It watches the application because the key
// goes to whichever widget has the focus, and that one may also lie outside the panel.
class SekmeTutucu : public QObject {
public:
    explicit SekmeTutucu(QWidget* panel) : QObject(panel), _panel(panel)
    {
        setObjectName(QStringLiteral("sekmeTutucu"));
        qApp->installEventFilter(this);
    }
    ~SekmeTutucu() override
    {
        // The application can already be gone when the panel is destroyed at exit.
        if (qApp)
            qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // Only the focus widget's own event counts; the same key offered to its parents afterwards
        // would otherwise move the focus again.
        if (olay->type() != QEvent::KeyPress || !_panel || !_panel->isVisible() || nesne != QApplication::focusWidget())
            return false;
        auto* w = static_cast<QWidget*>(nesne);
        // A focus in another window, such as a dialog opened from the panel, keeps its own Tab
        // order.
        if (w->window() != _panel->window())
            return false;
        auto* k = static_cast<QKeyEvent*>(olay);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // Shift+Tab usually comes as Backtab, but can also come as Tab with Shift held; both go
        // back.
        const bool geri = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
        if (!geri && k->key() != Qt::Key_Tab)
            return false;
        if (QWidget* sonraki = Erisim::panelDuragi(_panel, w, !geri))
            sonraki->setFocus(geri ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // Swallowed even when the panel has no stop at all, since otherwise Qt would move the
        // focus out of it.
        return true;
    }

private:
    QPointer<QWidget> _panel;
};
}

void Erisim::sekmeyiTut(QWidget* panel)
{
    // A second call for the same panel finds the first filter and adds none. The panel owns it.
    if (panel && !panel->findChild<QObject*>(QStringLiteral("sekmeTutucu"), Qt::FindDirectChildrenOnly))
        new SekmeTutucu(panel);
}

// Walks Qt's focus chain, which is a ring through the whole window, until it meets a stop inside
// the panel. From the last field it passes the widgets outside and arrives at the panel's first
// one.
QWidget* Erisim::panelDuragi(const QWidget* panel, QWidget* simdi, bool ileri)
{
    if (!panel)
        return nullptr;
    // A stop can take Tab, is shown and enabled, and lies within the panel. A widget with a focus
    // proxy is passed over because its focus would land on the proxy.
    const auto durak = [panel](QWidget* w) {
        return w && panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
               !w->focusProxy();
    };
    // With the focus outside the panel the walk starts at the panel itself, so the first Tab
    // brings it in.
    QWidget* bas = simdi && panel->isAncestorOf(simdi) ? simdi : const_cast<QWidget*>(panel);
    QWidget* w = bas;
    // The step comes before the test, so the starting widget is tried last: a panel with a single
    // field gives that same field back. Once round without a stop gives null.
    do {
        w = ileri ? w->nextInFocusChain() : w->previousInFocusChain();
        if (durak(w))
            return w;
    } while (w && w != bas);
    return nullptr;
}

void Erisim::satirlariEtkinlestir(QAbstractItemView* liste, std::function<void(int)> eylem)
{
    if (!liste)
        return;
    // The row is read when the key comes, not when this is set up. Without a current row nothing
    // runs, though the key is still swallowed. The list may be held as a plain pointer because the
    // action object is its child.
    auto* e = new DugmeEylemi(liste, [liste, eylem = std::move(eylem)] {
        const QModelIndex i = liste->currentIndex();
        if (i.isValid() && eylem)
            eylem(i.row());
    });
    // Only the keys: the list keeps its own accessible interface.
    e->setObjectName(QStringLiteral("_erisimSatirlari"));
}

void Erisim::dugme(QWidget* w, std::function<void()> eylem, const QString& ad)
{
    // The first call of the process installs the factory, and later calls skip it, so it is not
    // asked twice for each object.
    static const bool kuruldu = [] {
        QAccessible::installFactory(&fabrika);
        return true;
    }();
    Q_UNUSED(kuruldu);
    if (!w)
        return;
    // A repeated call replaces the action in the object already there. A second object would put
    // two filters on the widget, each answering the same key.
    if (DugmeEylemi* eski = eylemBul(w))
        eski->eylem = std::move(eylem);
    else
        new DugmeEylemi(w, std::move(eylem));
    // Plain widgets take no focus by default, and without it no key would reach the filter.
    w->setFocusPolicy(Qt::StrongFocus);
    if (!ad.isEmpty())
        w->setAccessibleName(ad);
}

void Erisim::dugme(QWidget* w, std::function<void()> eylem, std::function<QString()> adKaynagi)
{
    dugme(w, std::move(eylem));
    // Set after the call above because that one creates the object that holds it. A null widget
    // has none, and nothing happens.
    if (DugmeEylemi* e = w ? eylemBul(w) : nullptr)
        e->adKaynagi = std::move(adKaynagi);
}

void Erisim::oneriListesi(QLineEdit* alan, QAbstractItemView* liste)
{
    if (!alan || !liste)
        return;
    // Keeps the list out of the Tab order: from the keyboard it is entered with Down from its
    // field.
    liste->setFocusPolicy(Qt::ClickFocus);
    // Found by name: the filter has no meta-object of its own.
    auto* o = static_cast<OneriListesi*>(
        liste->findChild<QObject*>(QStringLiteral("_erisimOneriListesi"), Qt::FindDirectChildrenOnly));
    if (!o)
        o = new OneriListesi(liste);
    o->alanEkle(alan);
}

void Erisim::kaydetKisayolu(QWidget* ekran, QAbstractButton* kaydet)
{
    if (!ekran || !kaydet)
        return;
    auto* k = new QShortcut(QKeySequence::Save, ekran);
    // Works only while the focus is within this screen, so two screens in one window can both have
    // the shortcut without it becoming ambiguous.
    k->setContext(Qt::WidgetWithChildrenShortcut);
    // The key does no more than a click could: a disabled or hidden button ignores it. With the
    // button as receiver, the connection ends when the button is deleted.
    QObject::connect(k, &QShortcut::activated, kaydet, [d = QPointer<QAbstractButton>(kaydet)] {
        if (d && d->isEnabled() && d->isVisible())
            d->click();
    });
}

void Erisim::temizlemeDugmesi(QLineEdit* alan, const QString& ad)
{
    if (!alan)
        return;
    // Comes before the search, as the field has no clear action until its button is switched on.
    // The action is found by Qt's internal name; if it is not found, the button works but stays
    // unnamed.
    alan->setClearButtonEnabled(true);
    // The button shows the text and tooltip of the field's clear action.
    if (auto* eylem = alan->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        eylem->setText(ad);
        eylem->setToolTip(ad);
    }
}

namespace {
// The application's one filter of the kind, installed once per process.
template <class Filtre>
void birKezKur()
{
    // Each filter class has its own pointer, as the template makes a separate one per type. It
    // turns null when the application that owns the filter goes, so a new application gets a new
    // filter. A call before the application exists does nothing and may be repeated.
    static QPointer<Filtre> filtre;
    if (filtre || !QCoreApplication::instance())
        return;
    filtre = new Filtre(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtre);
}
}

void Erisim::donusTusuDugmeleriBasar()
{
    birKezKur<DonusTusu>();
}

void Erisim::listelerOdaktaSatirGosterir()
{
    birKezKur<ListeOdagi>();
}

QString Erisim::ad(const QWidget* w)
{
    if (!w)
        return {};
    // The first source that says something wins: the live one, the name set on the widget, the
    // tooltip, then its labels. A card showing "⤴", "Rapor" and "3 sayfa" is read as "Rapor 3
    // sayfa".
    if (const DugmeEylemi* e = eylemBul(w); e && e->adKaynagi)
        if (const QString a = e->adKaynagi(); !a.isEmpty())
            return a;
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (!w->toolTip().isEmpty())
        return w->toolTip();
    // The words it shows; symbol-only labels (drawn icons) say nothing.
    QStringList parcalar;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (harfVar(l->text()))
            parcalar << l->text().simplified();
    return parcalar.join(QLatin1Char(' '));
}

namespace {
// A label's words as read aloud: plain text, without the mnemonic marks of a buddy's label or a
// closing colon.
QString etiketYazisi(const QLabel* l)
{
    QString t = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    // QLabel treats & as a mark only when it has a buddy, so only then is it taken out: "&Ad:"
    // becomes "Ad:", and "A && B" becomes "A & B". Without a buddy the & is part of the text.
    if (l->buddy()) {
        QString yalin;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == QLatin1Char('&') && i + 1 < t.size())
                ++i;
            yalin += t[i];
        }
        t = yalin;
    }
    t = t.simplified();
    if (t.endsWith(QLatin1Char(':')))
        t = t.chopped(1).trimmed();
    // A label of mere symbols counts as none, so callers go on to their next source.
    return harfVar(t) ? t : QString();
}

// The layouts from `l` down to the one that holds `w` as an item, outermost first.
bool duzenYolu(QLayout* l, const QWidget* w, QList<QLayout*>& yol)
{
    // Each layout adds itself on the way down and removes itself if the widget is not below it, so
    // a failed search leaves the path as it was. For a row inside a column the path is column,
    // row.
    yol << l;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* o = l->itemAt(i);
        if (o->widget() == w)
            return true;
        if (QLayout* alt = o->layout(); alt && duzenYolu(alt, w, yol))
            return true;
    }
    yol.removeLast();
    return false;
}

// Hidden by its screen, not only because its window is not shown yet.
bool gizli(const QWidget* w)
{
    return w->parentWidget() && !w->isVisibleTo(w->parentWidget());
}

// A shown label that names nothing else.
QString serbestEtiket(QLayoutItem* o, const QWidget* w)
{
    auto* l = o ? qobject_cast<QLabel*>(o->widget()) : nullptr;
    // A label tied to another control must not name this one as well. A null item, such as an
    // empty grid cell, gives no text.
    if (!l || gizli(l) || (l->buddy() && l->buddy() != w))
        return {};
    return etiketYazisi(l);
}

// The label the layouts put beside `w`: its form row's, or the one just before it in a row or
// column, going out while `w` leads what holds it (a field with its "+" button, the widget of a row).
QString duzenEtiketi(const QWidget* w)
{
    const QWidget* oge = w;
    // At most three steps out: the widget, its parent and its grandparent, each sought in the
    // layout of the widget that holds it. A window ends the search.
    for (int seviye = 0; seviye < 3 && oge->parentWidget() && !oge->isWindow(); ++seviye) {
        QList<QLayout*> yol;
        QLayout* kok = oge->parentWidget()->layout();
        if (!kok || !duzenYolu(kok, oge, yol))
            return {};
        // From the innermost layout outwards. In a column holding a label and then a row with a
        // field and a "+" button, the field is first in its row, so the search goes out to the
        // column and finds the label before the row.
        for (qsizetype i = yol.size() - 1; i >= 0; --i) {
            QLayout* l = yol[i];
            QLayout* altDuzen = i + 1 < yol.size() ? yol[i + 1] : nullptr;
            int sira = -1;
            for (int k = 0; k < l->count() && sira < 0; ++k)
                if (altDuzen ? l->itemAt(k)->layout() == altDuzen : l->itemAt(k)->widget() == oge)
                    sira = k;
            if (sira < 0)
                return {};
            // A form has the last word: its label for the row, or nothing, without looking further
            // out.
            if (auto* form = qobject_cast<QFormLayout*>(l)) {
                QWidget* e = altDuzen ? form->labelForField(altDuzen) : form->labelForField(const_cast<QWidget*>(oge));
                if (auto* lbl = qobject_cast<QLabel*>(e))
                    return etiketYazisi(lbl);
                return {};
            }
            if (auto* izgara = qobject_cast<QGridLayout*>(l)) {
                int satir = 0, sutun = 0, a = 0, b = 0;
                izgara->getItemPosition(sira, &satir, &sutun, &a, &b);
                // In the first column there is nothing to the left, so the next layout out is
                // asked. Otherwise the cell to the left decides: a field at row 2, column 1 takes
                // the label at row 2, column 0.
                if (sutun == 0)
                    continue;
                return serbestEtiket(izgara->itemAtPosition(satir, sutun - 1), w);
            }
            // Spacers and hidden parts (a message not shown) before it leave it leading.
            int onceki = sira - 1;
            while (onceki >= 0 && (l->itemAt(onceki)->spacerItem() ||
                                   (l->itemAt(onceki)->widget() && gizli(l->itemAt(onceki)->widget()))))
                --onceki;
            // Whatever stands before the widget ends the search, label or not. In a row of label,
            // field and button the button meets the field and gets no name from here, instead of
            // sharing the field's label.
            if (onceki >= 0)
                return serbestEtiket(l->itemAt(onceki), w);
        }
        // The widget leads everything in its parent, so the parent now stands for it one level
        // further out.
        oge = oge->parentWidget();
    }
    return {};
}

QString yerTutucu(const QWidget* w)
{
    if (auto* k = qobject_cast<const QComboBox*>(w)) {
        if (k->isEditable() && k->lineEdit() && !k->lineEdit()->placeholderText().isEmpty())
            return k->lineEdit()->placeholderText();
        return k->placeholderText();
    }
    return {};
}

// A chooser as assistive technology meets it: named by its label, its current text as its value,
// its list and (when it is editable) its field as its parts.
class SeciciErisimi : public QAccessibleWidget {
public:
    explicit SeciciErisimi(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* kutu() const { return static_cast<QComboBox*>(widget()); }

    QString deger() const
    {
        return kutu()->isEditable() && kutu()->lineEdit() ? kutu()->lineEdit()->text() : kutu()->currentText();
    }

    // The name is the one set by the screen, else the label's, and as a last resort the current
    // value, so a box without any label is still announced by what it shows.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return deger();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!kutu()->accessibleName().isEmpty())
            return kutu()->accessibleName();
        if (const QString a = Erisim::etiketi(kutu()); !a.isEmpty())
            return a;
        return deger();
    }

    // The parts are numbered 0 for the list and 1 for the field, which exists only in an editable
    // box. child and indexOfChild must keep to the same numbers.
    int childCount() const override { return kutu()->isEditable() && kutu()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int i) const override
    {
        if (i == 0)
            return QAccessible::queryAccessibleInterface(kutu()->view());
        if (i == 1 && childCount() == 2)
            return QAccessible::queryAccessibleInterface(kutu()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (!c)
            return -1;
        if (c->object() == kutu()->view())
            return 0;
        if (childCount() == 2 && c->object() == kutu()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override { return childCount() == 2 ? child(1) : nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = kutu()->view() && kutu()->view()->isVisible();
        s.editable = kutu()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& ad) override
    {
        if (ad != showMenuAction() && ad != pressAction()) {
            QAccessibleWidget::doAction(ad);
            return;
        }
        // Both actions do the same: they open a closed list and close an open one.
        if (kutu()->view() && kutu()->view()->isVisible())
            kutu()->hidePopup();
        else
            kutu()->showPopup();
    }
};

QAccessibleInterface* seciciFabrikasi(const QString& sinif, QObject* nesne)
{
    // Qt asks with the class name of the object and then with those of its base classes, so a
    // class derived from QComboBox is met here too.
    if (sinif == QLatin1String("QComboBox") && nesne && nesne->isWidgetType())
        return new SeciciErisimi(static_cast<QWidget*>(nesne));
    return nullptr;
}

// Remembers the name written by etiketAdiYaz, to tell it from one given by the screen.
const char* const etiketAdiOzelligi = "_erisimEtiketAdi";

// Qt reads the name of a spin box or slider from the widget: it is written there from the label as
// the control is shown, takes the focus, or a language comes (once the screen has its new texts),
// and only while no one else gave it a name.
void etiketAdiYaz(QWidget* w)
{
    // If "Adet" was written here and the label now says "Count", the old name equals the
    // remembered one and is replaced. A name that differs from it came from elsewhere and is left.
    const QString benim = w->property(etiketAdiOzelligi).toString();
    if (!w->accessibleName().isEmpty() && w->accessibleName() != benim)
        return;
    const QString ad = Erisim::etiketi(w);
    // With no label found the earlier name stays. An unchanged one is not set again, which spares
    // a needless round of notifications.
    if (ad.isEmpty() || ad == w->accessibleName())
        return;
    w->setProperty(etiketAdiOzelligi, ad);
    w->setAccessibleName(ad);
}

class EtiketAdi : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        const QEvent::Type t = olay->type();
        if (t != QEvent::Show && t != QEvent::FocusIn && t != QEvent::LanguageChange)
            return false;
        // A scroll bar is a slider by class, but no label belongs to it, so it is left out.
        if (!qobject_cast<QAbstractSpinBox*>(nesne) && (!qobject_cast<QAbstractSlider*>(nesne) || qobject_cast<QScrollBar*>(nesne)))
            return false;
        auto* w = static_cast<QWidget*>(nesne);
        // The zero timer lets the event finish first, so that the label is read with its new text.
        // The control is the context: one deleted meanwhile is not touched.
        if (t == QEvent::LanguageChange)
            QTimer::singleShot(0, w, [w] { etiketAdiYaz(w); });
        else
            etiketAdiYaz(w);
        return false;
    }
};
}

QString Erisim::etiketi(const QWidget* w)
{
    if (!w)
        return {};
    // A label whose buddy it is, near it.
    int seviye = 0;
    // Looks among all labels below the parent, then below the next two ancestors, stopping after a
    // window. A buddy is a stated link, so it comes before the guess from the layout, then the
    // placeholder and the tooltip. A buddy label without words does not end the search.
    for (const QWidget* p = w->parentWidget(); p && seviye < 3; p = p->isWindow() ? nullptr : p->parentWidget(), ++seviye)
        for (const QLabel* l : p->findChildren<QLabel*>())
            if (l->buddy() == w)
                if (const QString t = etiketYazisi(l); !t.isEmpty())
                    return t;
    if (const QString t = duzenEtiketi(w); !t.isEmpty())
        return t;
    if (const QString t = yerTutucu(w); !t.isEmpty())
        return t;
    return w->toolTip();
}

void Erisim::secicilerEtiketiyleAdlanir()
{
    static const bool kuruldu = [] {
        QAccessible::installFactory(&seciciFabrikasi);
        return true;
    }();
    Q_UNUSED(kuruldu);
    // Outside the block that runs once: if there was no application at the first call, a later
    // call still installs the filter.
    birKezKur<EtiketAdi>();
}
