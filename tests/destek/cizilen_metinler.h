#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <vector>

// The texts a widget draws, as its paint events (and those of its children) hand them to the
// painter after layout: each run of glyphs with its characters, its box in the widget's
// coordinates and whether it runs right to left. What a screen shows is read from these boxes,
// not from the texts the widgets were given.
namespace cizilen_metinler {

struct Parca {
    QString metin;
    QRectF kutu;
    bool rtl = false;
    QColor renk;
};

class KayitMotoru : public QPaintEngine {
public:
    KayitMotoru() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& durum) override
    {
        if (durum.state() & DirtyTransform)
            _donusum = durum.transform();
        if (durum.state() & DirtyPen)
            _renk = durum.pen().color();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override
    {
        const QRectF kutu(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
        parcalar.push_back({t.text(), _donusum.mapRect(kutu), bool(t.renderFlags() & QTextItem::RightToLeft), _renk});
    }
    Type type() const override { return User; }

    std::vector<Parca> parcalar;

private:
    QTransform _donusum;
    QColor _renk;
};

class KayitCihazi : public QPaintDevice {
public:
    explicit KayitCihazi(const QWidget* w) : _w(w) {}
    ~KayitCihazi() override = default;
    QPaintEngine* paintEngine() const override { return &_motor; }
    std::vector<Parca>& parcalar() { return _motor.parcalar; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return _w->width();
        case PdmHeight: return _w->height();
        case PdmWidthMM: return _w->widthMM();
        case PdmHeightMM: return _w->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX: return _w->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return _w->logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        default: return 0;
        }
    }

private:
    const QWidget* _w;
    mutable KayitMotoru _motor;
};

// Everything `w` and its shown children draw, in `w`'s coordinates.
inline std::vector<Parca> parcalar(QWidget* w)
{
    KayitCihazi cihaz(w);
    w->render(&cihaz, QPoint(), QRegion(), QWidget::DrawChildren);
    // Blanks and the invisible direction marks draw nothing.
    const auto gorunur = [](const QString& m) {
        return std::any_of(m.begin(), m.end(), [](QChar c) { return !c.isSpace() && c.category() != QChar::Other_Format; });
    };
    std::vector<Parca> l;
    for (const Parca& p : cihaz.parcalar())
        if (gorunur(p.metin))
            l.push_back(p);
    return l;
}

// The characters of the runs as the eye meets them from left to right: a right-to-left run's
// characters come last first; the invisible direction marks are left out.
inline QString soldanSaga(std::vector<Parca> l)
{
    std::stable_sort(l.begin(), l.end(), [](const Parca& a, const Parca& b) { return a.kutu.left() < b.kutu.left(); });
    QString s;
    for (const Parca& p : l) {
        std::u32string k;
        for (char32_t c : p.metin.toStdU32String())
            if (QChar::category(c) != QChar::Other_Format)
                k.push_back(c);
        if (p.rtl)
            std::reverse(k.begin(), k.end());
        s += QString::fromStdU32String(k);
    }
    return s;
}

// The runs drawn on the line of `p` (their vertical middles within its box), left to right.
inline std::vector<Parca> satiri(const std::vector<Parca>& l, const Parca& p)
{
    std::vector<Parca> s;
    for (const Parca& q : l)
        if (q.kutu.center().y() > p.kutu.top() && q.kutu.center().y() < p.kutu.bottom())
            s.push_back(q);
    return s;
}

// The lines drawn, top to bottom, each read left to right.
inline QStringList satirlar(const std::vector<Parca>& l)
{
    std::vector<Parca> kalan = l;
    std::stable_sort(kalan.begin(), kalan.end(), [](const Parca& a, const Parca& b) { return a.kutu.center().y() < b.kutu.center().y(); });
    QStringList sonuc;
    while (!kalan.empty()) {
        const std::vector<Parca> satir = satiri(kalan, kalan.front());
        sonuc << soldanSaga(satir);
        const Parca ilk = kalan.front();
        kalan.erase(std::remove_if(kalan.begin(), kalan.end(),
                                   [&](const Parca& q) {
                                       return q.kutu.center().y() > ilk.kutu.top() && q.kutu.center().y() < ilk.kutu.bottom();
                                   }),
                    kalan.end());
    }
    return sonuc;
}

// The lines as a reader takes them, top to bottom: a line of right-to-left runs only from right
// to left, any other from left to right (a right-to-left run's characters last first).
inline QStringList okunanSatirlar(const std::vector<Parca>& l)
{
    std::vector<Parca> kalan = l;
    std::stable_sort(kalan.begin(), kalan.end(), [](const Parca& a, const Parca& b) { return a.kutu.center().y() < b.kutu.center().y(); });
    QStringList sonuc;
    while (!kalan.empty()) {
        std::vector<Parca> satir = satiri(kalan, kalan.front());
        if (std::all_of(satir.begin(), satir.end(), [](const Parca& p) { return p.rtl; })) {
            std::stable_sort(satir.begin(), satir.end(), [](const Parca& a, const Parca& b) { return a.kutu.left() > b.kutu.left(); });
            QString s;
            for (const Parca& p : satir)
                for (QChar c : p.metin)
                    if (c.category() != QChar::Other_Format)
                        s += c;
            sonuc << s;
        } else {
            sonuc << soldanSaga(satir);
        }
        const Parca ilk = kalan.front();
        kalan.erase(std::remove_if(kalan.begin(), kalan.end(),
                                   [&](const Parca& q) {
                                       return q.kutu.center().y() > ilk.kutu.top() && q.kutu.center().y() < ilk.kutu.bottom();
                                   }),
                    kalan.end());
    }
    return sonuc;
}

// The smallest box holding every run.
inline QRectF kapsayan(const std::vector<Parca>& l)
{
    QRectF r;
    for (const Parca& p : l)
        r = r.isNull() ? p.kutu : r.united(p.kutu);
    return r;
}

}
