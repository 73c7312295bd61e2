#pragma once

#include "arayuz/widget/rapor/grafik/grup_data.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

// One legend entry: a filled 16 × 16 circle, a gap of 4 and the text in size 16, bold.
class Indicator : public QWidget {
    Q_OBJECT
public:
    Indicator(QColor renk, QString metin, QColor yaziRengi, int boy = 16, QWidget* ebeveyn = nullptr);
    QSize sizeHint() const override;
    const QString& metin() const { return _metin; }
    QColor renk() const { return _renk; }

    // Paints an entry at `sol` (top-left) with a painter that is already set up.
    static void ciz(QPainter& p, QPointF sol, const QColor& renk, const QString& metin, const QColor& yaziRengi, int boy);
    static double genislik(const QString& metin, int boy);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _renk;
    QString _metin;
    QColor _yazi;
    int _boy;
};

// The pieces every chart kind shares: frame, title, legend, grid and axis labels, with the
// layout rules they follow. Geometry is in logical pixels.
namespace GrafikWidgets {
// Width to height of every chart.
inline constexpr double enBoyOrani = 1.5;
inline constexpr uint32_t eksenYaziRengi = 0xFF68737D;
// The axis labels' colour on a chart of that palette: the grey on the light ground, the legend's
// light colour on the dark one, where the grey would hardly show.
inline uint32_t eksenYazisi(const GrafikRenkleri& renkler, bool koyu)
{
    return koyu ? renkler.aciklama : eksenYaziRengi;
}
inline constexpr uint32_t izgaraRengi = 0xFF6E6D94;
inline constexpr double solEtiketAlani = 28;
inline constexpr double altEtiketAlani = 24;

// The largest rectangle of the chart's aspect ratio centred in `alan`.
QRectF cerceve(const QRectF& alan);
// Value-axis label at position p (truncated to an integer): shown at minY, at maxY and where p
// modulo a quarter of maxY rounds to 0; without maxY every position is labelled.
QString degerEtiketi(const GrupData& grup, double p);
// Category label at position p (truncated): the entry of altEtiketler, else empty.
QString altEtiket(const GrupData& grup, double p);
// Legend rows: each row the indices of its entries; rows wrap at `genislik`.
QList<QList<int>> aciklamaSatirlari(const GrupData& grup, double genislik);
}

// A framed chart of one model: line, area, column, stacked column or pie, with its title and
// legend, drawn with QPainter. The model is copied: the widget is built anew for every change
// (the report rebuilds its charts), so there is never a change to animate. The palette is taken
// from the model's look when the widget is made.
class Grafik : public QWidget {
    Q_OBJECT
public:
    explicit Grafik(GrupData grup, QWidget* ebeveyn = nullptr);

    const GrupData& grup() const { return _grup; }
    const GrafikRenkleri& renkler() const { return _renkler; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

    struct PastaDilim {
        double deger = 0;
        QColor renk;
        double yaricap = 0;
        QString baslik;
    };
    // The pie's slices; none when the whole is not above 0 or no series has a share.
    static QList<PastaDilim> pastaDilimleri(const GrupData& grup, const GrafikRenkleri& renkler);

    struct YiginParca {
        double alt = 0;
        double ust = 0;
        QColor renk;
    };
    struct YiginCubuk {
        QList<YiginParca> parcalar;
        double toplam = 0;
    };
    // One bar per position with the series stacked in order; none without series or with a series
    // shorter than the first (the plot stays empty).
    static std::optional<QList<YiginCubuk>> yiginCubuklar(const GrupData& grup);
    // What touching position i shows: every series' value (line, area, column), or the rounded
    // total of the stack.
    static QStringList dokunmaMetinleri(const GrupData& grup, int konum);
    // The value-axis top: maxY, or a round value above the largest value (the stack's sum).
    static double eksenUst(const GrupData& grup);

    // Where the parts are drawn at the current size.
    QRectF cerceveAlani() const;
    QRectF cizimAlani() const;
    // x of position i in the plot, the centre of its group for column kinds; the first position
    // is at the start edge (the right one in a right-to-left layout).
    double konumX(int i) const;
    double degerY(double deger) const;

    // The touched position, shown as a tip over the plot; none hides it.
    void dokun(std::optional<int> konum);
    std::optional<int> dokunulan() const { return _dokunulan; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void leaveEvent(QEvent*) override;

private:
    bool isRtl() const;
    int konumSayisi() const;
    void cizCizgi(QPainter& p, const QRectF& alan);
    void cizSutun(QPainter& p, const QRectF& alan);
    void cizYigin(QPainter& p, const QRectF& alan);
    void cizPasta(QPainter& p, const QRectF& alan);
    void cizEksen(QPainter& p, const QRectF& alan);
    void cizIpucu(QPainter& p, const QRectF& alan);

    GrupData _grup;
    GrafikRenkleri _renkler;
    std::optional<int> _dokunulan;
};
