#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The focus mark of every control in the program: whatever control has the keyboard focus shows
// the theme's focus ring (WidgetTema::odakHalkasiCiz) over its edge, drawn by one mark that
// follows the focus, and no other control shows one. Tiles, rows and bubbles drawn by hand get
// it as the toolkit's own buttons and fields do. Rows inside a list draw their own (their
// delegate), the list as a whole gets this one.
class OdakHalkasi : public QObject {
public:
    // Puts the mark on the application once.
    static void kur();
    // The control the mark is shown on now, or null.
    static QWidget* hedef();

    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    explicit OdakHalkasi(QObject* ebeveyn);
    void odakDegisti(QWidget* yeni);
    void yerlestir();

    QPointer<QWidget> _hedef;
    QPointer<QWidget> _isaret;
};
