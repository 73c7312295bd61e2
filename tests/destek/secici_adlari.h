#pragma once

#include "arayuz/widget/erisim.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

// Every chooser, spin box and slider `kok` shows as a Tab stop has a name that is not what it shows
// (Qt on Linux would name a chooser by its current text); the choosers found are counted.
inline int seciciAdlariniSina(QWidget* kok)
{
    int n = 0;
    for (QWidget* w : kok->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(kok) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QString deger;
        if (auto* k = qobject_cast<QComboBox*>(w))
            deger = k->currentText();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            deger = s->text();
        else if (auto* s = qobject_cast<QAbstractSlider*>(w))
            deger = QString::number(s->value());
        else
            continue;
        ++n;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        const QString ad = i ? i->text(QAccessible::Name).trimmed() : QString();
        EXPECT_FALSE(ad.isEmpty()) << w->metaObject()->className() << ":" << w->objectName().toStdString() << " has no name";
        // Only where its label says the same words may the name be what it shows.
        const bool etiketiAyni = w->accessibleName().trimmed() == ad || Erisim::etiketi(w).trimmed() == ad;
        EXPECT_TRUE(ad != deger.trimmed() || etiketiAyni)
            << w->metaObject()->className() << ":" << w->objectName().toStdString() << " is named by its value "
            << ad.toStdString();
    }
    return n;
}
