/*
 * Turns a button kind into colours and padding, and those into Qt style sheet text. getButtonStyle
 * fills a ButtonStyle, and styleSheet renders it as a single rule. The border takes the text
 * colour, so the filled kind, with white text on green, gets a white border too.
 */
#include "arayuz/ayar/button_style.h"

namespace {
const QColor yesil = QColor::fromRgba(0xFF4C9602);
const QColor kirmizi = QColor::fromRgba(0xFFFF0000);
const QColor turuncu = QColor::fromRgba(0xFFF5820C);
}

QString buttonStyleTypeMetin(ButtonStyleType tur)
{
    switch (tur) {
    case ButtonStyleType::olumluDolu: return QStringLiteral("ButtonStyleType.olumluDolu");
    case ButtonStyleType::olumluBos: return QStringLiteral("ButtonStyleType.olumluBos");
    case ButtonStyleType::olumsuzBos: return QStringLiteral("ButtonStyleType.olumsuzBos");
    case ButtonStyleType::uyariBos: return QStringLiteral("ButtonStyleType.uyariBos");
    }
    // Reached for a value outside the enumerators; the result is then a null string.
    return {};
}

ButtonStyle getButtonStyle(ButtonStyleType tur, qreal btnPadding)
{
    ButtonStyle s;
    s.btnPadding = btnPadding;
    switch (tur) {
    case ButtonStyleType::olumluDolu: s.arkaPlan = yesil; s.yazi = Qt::white; break;
    case ButtonStyleType::olumluBos: s.arkaPlan = Qt::white; s.yazi = yesil; break;
    case ButtonStyleType::olumsuzBos: s.arkaPlan = Qt::white; s.yazi = kirmizi; break;
    case ButtonStyleType::uyariBos: s.arkaPlan = Qt::white; s.yazi = turuncu; break;
    }
    return s;
}

// The four values go in with one arg call, so %2 can serve both text and border. With the defaults
// the rule ends in "border-radius: 21px; padding: 15px;".
QString ButtonStyle::styleSheet() const
{
    // One rule for every state: the colours do not change on hover, press or focus.
    return QStringLiteral("QAbstractButton, QAbstractButton:hover, QAbstractButton:pressed, QAbstractButton:disabled "
                          "{ background-color: %1; color: %2; border: 1px solid %2; border-radius: %3px; "
                          "padding: %4px; }")
        .arg(arkaPlan.name(QColor::HexArgb), yazi.name(QColor::HexArgb), QString::number(koseYaricapi),
             QString::number(btnPadding));
}
