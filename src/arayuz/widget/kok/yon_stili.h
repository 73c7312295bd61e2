#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, but texts drawn in a right-to-left layout keep
// their numbers and Latin codes in their own order (YonHelper), and a label's text stands at the
// start edge of a right-to-left screen whatever its own direction.
class YonStili : public QProxyStyle {
public:
    YonStili();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

    // Puts the style on the application once.
    static void kur();
};
