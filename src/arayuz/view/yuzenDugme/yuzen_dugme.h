#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QWidget>

#include <optional>

class YeniBildirimAdedWidget;

// One floating button (kind 1 the message button, 2 the tutorial button) in a layer over the
// window: a tap opens its screen, the red cross hides it, and a drag moves it for good. It keeps
// to a strip along the left or the right edge, which the screens leave free, so it never covers
// a row, an arrow or a button; a drag moves it up and down and from one edge to the other.
class YuzenDugme : public QWidget {
    Q_OBJECT
public:
    static constexpr int cap = 60;
    static constexpr int bosluk = 6;
    // The width of the strip: the circle 20 in from the edge, its shadow and margin.
    static constexpr int serit = 86;

    // `adet`, when given, is shown as a count badge on the circle (the unread messages).
    explicit YuzenDugme(int tur, QWidget* katman, Gozlenebilir<int>* adet = nullptr);
    int tur() const { return _tur; }
    // The button keeps to the left strip, else to the right one.
    bool isSolda() const;
    YeniBildirimAdedWidget* rozet() const { return _rozet; }
    // Places the button by the service's place for the layer's size, in its strip.
    void yerlestir();
    // The button's top-left corner, in layer coordinates.
    QPointF dugmeKonumu() const;
    // Ends a drag at the top-left corner `birakilan`.
    void birak(QPointF birakilan);

signals:
    // Dropped in its strip, maybe on the other edge.
    void birakildi();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QRect iptalAlani() const;
    // The strip's place for a top-left corner of the circle in a layer of this size.
    static QPointF seritte(QPointF konum, QSizeF katman);
    int _tur;
    YeniBildirimAdedWidget* _rozet = nullptr;
    std::optional<QPoint> _basNokta;
    QPoint _basKonum;
    bool _suruklendi = false;
};

// The assistant bubble at the side edge, half-way down the window.
class Asistan : public QWidget {
    Q_OBJECT
public:
    static inline const char* keyAsistan = "keyAsistan";
    explicit Asistan(QWidget* katman);
    void yerlestir();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
};
