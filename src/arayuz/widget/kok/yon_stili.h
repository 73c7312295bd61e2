#pragma once

#include <QProxyStyle>

class QLineEdit;

// The application's style: the platform's own, but texts drawn in a right-to-left layout keep
// their numbers and Latin codes in their own order (YonHelper), and a label's text stands at the
// start edge of a right-to-left screen whatever its own direction; so does a text field's value.
class YonStili : public QProxyStyle {
public:
    YonStili();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // A text field places its value by the value's own direction, so a Latin value would stand at
    // the left of a right-to-left screen: there its start and end alignments are made absolute
    // edges of the screen's direction; a centred field and one aligned absolutely stay as they are.
    static void metinAlaniHizala(QLineEdit* alan);

    // Puts the style on the application once.
    static void kur();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
};
