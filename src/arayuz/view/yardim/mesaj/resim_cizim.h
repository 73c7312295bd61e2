#pragma once

// The annotation screen every image passes through before it goes to the maker: the user draws
// freehand strokes over it and sends the result as PNG bytes.

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

struct ResimCizimControllerArgument {
    QByteArray resim;
};

// One entry of a stroke; an end entry (isSon) carries no position.
struct CizimData {
    QPointF konum;
    double kalinlik = 5.0;
    QColor renk;
    bool isSon = false;
};

// Draws the image and the strokes on the surface.
class ImageEditor {
public:
    // The band the top bar covers: the image is drawn below it.
    static constexpr double ustBant = 84.0;
    static constexpr double cizgiKalinligi = 3.0;

    ImageEditor(QImage resim, const std::vector<CizimData>* cizimler) : resim(std::move(resim)), cizimler(cizimler) {}

    void paint(QPainter& p, QSizeF boyut);
    // The rectangle the image fills on a surface of this size: its own aspect ratio, as large as
    // fits below the band, centred. Display and output both map strokes through it.
    static QRectF resimAlani(QSizeF resim, QSizeF yuzey);
    // Lines between neighbouring points, a dot where a point ends its stroke; `donustur` maps
    // surface positions to the painter's.
    template <class F>
    static void cizgileriCiz(QPainter& p, const std::vector<CizimData>& liste, Qt::PenCapStyle uc, F donustur);

    QImage resim;
    const std::vector<CizimData>* cizimler;
    QSizeF sonBoyut;
};

class ResimCizimController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    QByteArray resim;
    Gozlenebilir<bool> isKaydirmaModu{false};
    Gozlenebilir<bool> isHazir{false};
    std::unique_ptr<ImageEditor> editor;
    QColor renk = QColor(0xF44336);
    std::vector<CizimData> cizimler;

    // The pen colours offered: the Material primaries red, pink, purple, deep purple, indigo, blue,
    // light blue, cyan, teal, green, light green, lime, yellow, amber, orange, deep orange, brown,
    // grey and blue grey, then black.
    static const QList<QColor>& colors();

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> renkSec();
    void cizimleriTemizle();
    QCoro::Task<void> tamam();
    QByteArray getUint8List() const;
    static std::optional<QByteArray> kucult(const QByteArray& bayt);

    // The drawing surface's gestures, in surface positions.
    void noktaEkle(QPointF konum);
    void cizgiBitir();

signals:
    void yenidenCiz();

protected:
    void onReady() override;
};

// The surface with its pan-and-zoom view: in move mode a drag pans and Ctrl with the wheel zooms;
// in drawing mode a drag draws.
class CizimYuzeyi : public QWidget {
    Q_OBJECT
public:
    static constexpr double enKucukOlcek = 0.2;
    static constexpr double enBuyukOlcek = 2.5;
    static constexpr double kenarPayi = 200.0;

    CizimYuzeyi(ResimCizimController* c, QWidget* ebeveyn);
    double olcek() const { return _olcek; }
    void setOlcek(double olcek);
    QPointF kaydirma() const { return _kaydirma; }
    // A window position on the surface.
    QPointF yuzeyKonumu(QPointF pencere) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void sinirla();
    ResimCizimController* _c;
    double _olcek = 1.0;
    QPointF _kaydirma;
    QPointF _basilan;
    QPointF _baslangicKaydirma;
    bool _basili = false;
    bool _surukleniyor = false;
};

class ResimCizimEkran : public EkranBase {
    Q_OBJECT
public:
    explicit ResimCizimEkran(QWidget* ebeveyn = nullptr);
    ResimCizimController* c() const { return _c; }
    CizimYuzeyi* yuzey() const { return _yuzey; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    ResimCizimController* _c;
    CizimYuzeyi* _yuzey;
    QWidget* _bar;
    QWidget* _gonder;
};
