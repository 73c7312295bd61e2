#pragma once

#include <QColor>
#include <QString>

enum class ButtonStyleType { olumluDolu, olumluBos, olumsuzBos, uyariBos };

// "ButtonStyleType." followed by the value's name.
QString buttonStyleTypeMetin(ButtonStyleType tur);

// The look of the framework's buttons: the same colours in every state, a rounded rectangle
// with a border in the text colour.
struct ButtonStyle {
    QColor arkaPlan;
    QColor yazi;
    qreal btnPadding = 15;
    qreal koseYaricapi = 21;

    QColor kenar() const { return yazi; }
    // The style as a Qt style sheet for a QPushButton (or any QAbstractButton).
    QString styleSheet() const;
};

ButtonStyle getButtonStyle(ButtonStyleType tur, qreal btnPadding = 15);
