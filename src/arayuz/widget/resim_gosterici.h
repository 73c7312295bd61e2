#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class DosyaData;

struct ResimGostericiControllerArgument {
    QString baslik;
    QByteArray resim;
};

// The image viewer: one image with a title, zoomed and panned, shared as a PNG file.
class ResimGostericiController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("ResimGostericiEkran");

    ResimGostericiController();

    Gozlenebilir<bool> mesgul{true};
    Gozlenebilir<QString> baslik;
    QByteArray resim;
    QString uzanti = QStringLiteral("png");

    // Saves or shares files: the file helper unless a test replaces it.
    static inline std::function<QCoro::Task<bool>(QList<DosyaData>)> paylasici;

    void yuklendi();
    QCoro::Task<void> paylas();

signals:
    // The image channel: the view shows the last image published.
    void resimYayini(QByteArray bayt);

protected:
    void onReady() override { yuklendi(); }
    void onClose() override;

private:
    bool _kanalAcik = true;
};

// The body of the viewer: the image fitted to the box, zoomed between 0.5 and 4 times and
// panned up to 200 logical pixels beyond each edge.
class ResimGorunum : public QWidget {
    Q_OBJECT
public:
    static constexpr double enAzOlcek = 0.5;
    static constexpr double enFazlaOlcek = 4.0;
    static constexpr double kenarPayi = 200.0;

    explicit ResimGorunum(QWidget* ebeveyn = nullptr);
    // Decoded at the size of the box (never whole); bytes that are no image show an empty box.
    void setResim(const QByteArray& bayt);
    bool resimVar() const { return !_resim.isNull(); }
    // The decoded picture's size in device pixels.
    QSize resimBoyu() const { return _resim.size(); }
    // The box a picture is decoded for, in device pixels: this view's, or before it is laid out
    // its window's.
    QSize kutu() const;
    double olcek() const { return _olcek; }
    QPointF kayma() const { return _kayma; }
    // Zooms by the factor about the point; panning keeps within the margin.
    void yakinlastir(double carpan, QPointF merkez);
    void kaydir(QPointF fark);

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void kaymaSinirla();
    void coz();
    void kutuyaUydur();
    // The encoded bytes, decoded again when the box grows past the decoded picture.
    QByteArray _bayt;
    bool _kuculdu = false;
    QImage _resim;
    double _olcek = 1.0;
    QPointF _kayma;
    QPointF _sonNokta;
};

class ResimGostericiEkran : public EkranBase {
    Q_OBJECT
public:
    explicit ResimGostericiEkran(QWidget* ebeveyn = nullptr);
    ResimGostericiController* c() const { return _c; }
    ResimGorunum* gorunum() const { return _gorunum; }

private:
    ResimGostericiController* _c;
    ResimGorunum* _gorunum;
};
