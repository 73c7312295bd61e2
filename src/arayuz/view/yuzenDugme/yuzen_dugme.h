#pragma once

#include <QWidget>

#include <optional>

// One floating button (kind 1 the message button, 2 the tutorial button) in a layer over the
// window: a tap opens its screen, the red cross hides it, and a drag moves it for good.
class YuzenDugme : public QWidget {
    Q_OBJECT
public:
    static constexpr int cap = 60;
    static constexpr int bosluk = 6;

    explicit YuzenDugme(int tur, QWidget* katman);
    int tur() const { return _tur; }
    // Places the button by the service's place for the layer's size.
    void yerlestir();
    // The button's top-left corner, in layer coordinates.
    QPointF dugmeKonumu() const;
    // Ends a drag at the top-left corner `birakilan`.
    void birak(QPointF birakilan);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QRect iptalAlani() const;
    int _tur;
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
