#pragma once

#include "destek/ekran_test_ortami.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

// Moves a screen test's navigation into a root window of the program (its `kap()` holds the
// screens), shown at that size and active; false when the window never became active.
template <class Kok>
bool pencereyeAl(EkranTestOrtami& ekran, Kok& kok, QSize boyut)
{
    ekran.nav.setKap(kok.kap());
    kok.resize(boyut);
    kok.show();
    kok.activateWindow();
    return QTest::qWaitForWindowActive(&kok);
}

// Closes the screens and brings the navigation back to the test's own stack.
inline void penceredenCik(EkranTestOrtami& ekran)
{
    ekran.nav.temizle();
    ekran.nav.setKap(&ekran.kap);
}

// Every control a person could press or type into, walked as assistive technology walks it, that
// has no name in words (none, or only symbols such as "⌕"): "Class 'objectName' in parentName".
inline void isimsizleriTopla(QAccessibleInterface* i, QStringList& isimsiz, std::set<QAccessibleInterface*>& gorulen,
                             int derinlik = 0)
{
    if (!i || !i->isValid() || gorulen.count(i) || derinlik > 60)
        return;
    gorulen.insert(i);
    const QAccessible::State s = i->state();
    static const std::set<QAccessible::Role> etkilesimli = {
        QAccessible::Button,    QAccessible::PushButton, QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::ComboBox,  QAccessible::EditableText, QAccessible::Link,   QAccessible::MenuItem,
        QAccessible::SpinBox,   QAccessible::Slider,     QAccessible::ButtonMenu};
    const QString ad = i->text(QAccessible::Name);
    const bool sozlu = std::any_of(ad.begin(), ad.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!s.invisible && !s.offscreen && etkilesimli.count(i->role()) && !sozlu) {
        QObject* o = i->object();
        isimsiz << QStringLiteral("%1 '%2' in %3")
                       .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"),
                            o ? o->objectName() : QString(),
                            o && o->parent() ? o->parent()->objectName() : QString());
    }
    for (int c = 0; c < i->childCount(); ++c)
        isimsizleriTopla(i->child(c), isimsiz, gorulen, derinlik + 1);
}

inline QStringList isimsizler(QWidget* kok)
{
    QStringList l;
    std::set<QAccessibleInterface*> g;
    isimsizleriTopla(QAccessible::queryAccessibleInterface(kok), l, g);
    return l;
}

// The contrast ratio of two colours, as the accessibility guidelines define it (1 to 21).
inline double karsitlik(QRgb a, QRgb b)
{
    const auto isik = [](QRgb c) {
        const auto kanal = [](int v) {
            const double d = v / 255.0;
            return d <= 0.03928 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * kanal(qRed(c)) + 0.7152 * kanal(qGreen(c)) + 0.0722 * kanal(qBlue(c));
    };
    const double x = isik(a), y = isik(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Every visible push or tool button whose text or icon hardly stands out from what is drawn under
// it in one of its states (normal, hover, pressed, focused, disabled), as the window shows it:
// "Class 'objectName' 'text' state". The text and icon are what changes when they are taken away.
inline QStringList okunmazlar(QWidget* kok, double enAz = 2.0)
{
    QStringList l;
    if (!kok)
        return l;
    for (QAbstractButton* b : kok->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        if (!b->isVisible() || b->width() < 4 || b->height() < 4 || (b->text().trimmed().isEmpty() && b->icon().isNull()))
            continue;
        if (b->visibleRegion().boundingRect() != b->rect())
            continue;
        // A field's clear button is faded out to nothing while the field is empty: no control shows.
        if (auto* alan = qobject_cast<QLineEdit*>(b->parentWidget());
            alan && b->inherits("QLineEditIconButton") && alan->text().isEmpty())
            continue;
        QWidget* pencere = b->window();
        const QRect alan(b->mapTo(pencere, QPoint(0, 0)), b->size());
        if (!pencere->rect().contains(alan))
            continue;
        // Covered by another control (a closed drawer under the screen): not what the window shows.
        if (QWidget* ust = pencere->childAt(alan.center()); ust != b && !b->isAncestorOf(ust))
            continue;
        // Under a notice, which lets the mouse through but hides what lies under it.
        const QList<QWidget*> bildirimler = pencere->findChildren<QWidget*>(QStringLiteral("bildirimCubugu"));
        if (std::any_of(bildirimler.begin(), bildirimler.end(), [&](QWidget* n) {
                return n->isVisible() && QRect(n->mapTo(pencere, QPoint(0, 0)), n->size()).intersects(alan);
            }))
            continue;
        const auto bak = [&](const char* durum) {
            b->repaint();
            const QImage ile = pencere->grab(alan).toImage().convertToFormat(QImage::Format_RGB32);
            const QString metin = b->text();
            const QIcon ikon = b->icon();
            b->setText(QString());
            b->setIcon(QIcon());
            // A button laid out as a row draws its icon and texts with labels of its own.
            QList<QLabel*> etiketler;
            for (QLabel* e : b->findChildren<QLabel*>()) {
                if (e->isVisible()) {
                    etiketler << e;
                    e->hide();
                }
            }
            b->repaint();
            const QImage olmadan = pencere->grab(alan).toImage().convertToFormat(QImage::Format_RGB32);
            for (QLabel* e : etiketler)
                e->show();
            b->setText(metin);
            b->setIcon(ikon);
            double enIyi = 1;
            for (int y = 0; y < std::min(ile.height(), olmadan.height()); ++y)
                for (int x = 0; x < std::min(ile.width(), olmadan.width()); ++x)
                    if (ile.pixel(x, y) != olmadan.pixel(x, y))
                        enIyi = std::max(enIyi, karsitlik(ile.pixel(x, y), olmadan.pixel(x, y)));
            if (enIyi < enAz)
                l << QStringLiteral("%1 '%2' '%3' %4 (%5)")
                         .arg(QString::fromLatin1(b->metaObject()->className()), b->objectName(), b->text(), QLatin1String(durum),
                              QString::number(enIyi, 'f', 2));
        };
        bak("normal");
        b->setAttribute(Qt::WA_UnderMouse, true);
        bak("hover");
        b->setDown(true);
        bak("pressed");
        b->setDown(false);
        b->setAttribute(Qt::WA_UnderMouse, false);
        if (b->focusPolicy() != Qt::NoFocus) {
            QWidget* once = QApplication::focusWidget();
            b->setFocus(Qt::TabFocusReason);
            bak("focused");
            if (once)
                once->setFocus(Qt::OtherFocusReason);
        }
        if (b->isEnabled()) {
            // Disabling the window's focused control hands the focus on, and a scroll area then
            // scrolls the next control into view, moving this one out of the region looked at.
            const bool odakta = b->window()->focusWidget() == b;
            if (odakta)
                b->clearFocus();
            b->setEnabled(false);
            bak("disabled");
            b->setEnabled(true);
            if (odakta)
                b->setFocus(Qt::OtherFocusReason);
        }
        b->update();
    }
    return l;
}
