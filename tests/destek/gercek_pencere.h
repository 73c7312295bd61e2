#pragma once

#include "destek/ekran_test_ortami.h"

#include <QAccessible>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <algorithm>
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
