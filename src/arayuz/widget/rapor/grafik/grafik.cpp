/*
 * Paints a complete chart from one copied model. Static functions turn the model into slices,
 * stacked bars, tip texts and an axis top, while cizimAlani, konumX and degerY map positions and
 * values to pixels for the current size. paintEvent draws the frame, title, plot, legend and tip
 * in that order, so later parts lie over earlier ones. Mouse movement only stores the nearest
 * position and requests a repaint; the tip is then drawn from that stored index. The number of
 * positions comes from the first series throughout.
 */
#include "arayuz/widget/rapor/grafik/grafik.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// fromRgba keeps the top byte as alpha, so 0xFF6E6D94 is fully opaque.
QColor renk(uint32_t argb) { return QColor::fromRgba(argb); }

// Sized in pixels, not points, so text measures in the same unit as the layout constants below.
QFont yazi(double boy, bool kalin = true)
{
    QFont f;
    f.setPixelSize(int(std::lround(boy)));
    f.setBold(kalin);
    return f;
}

constexpr double icBosluk = 12;
constexpr double aciklamaBoy = 16;
constexpr double aciklamaSatirYuksekligi = 24;
constexpr double aciklamaAralik = 12;
constexpr double cubukGenislik = 7;
constexpr double cubukAralik = 4;
constexpr double pastaBosluk = 40;
constexpr double pastaDilimYaricap = 50;
constexpr double pastaTekYaricap = 40;

// A round step near x: 1, 2, 2.5 or 5 times a power of ten.
double yuvarlakAdim(double x)
{
    // Zero and negative numbers have no usable logarithm, so they get a step of 1.
    if (x <= 0)
        return 1;
    // The power of ten at or below x. For x = 30 it is 10, and the first multiple that is large
    // enough is 5, giving 50; for x = 9.4 it is 1, and the step becomes 10.
    const double us = std::pow(10.0, std::floor(std::log10(x)));
    for (double k : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (k * us >= x)
            return k * us;
    return 10 * us;
}

// The opacity replaces any alpha the group's colours carry, so the default of 1 makes them opaque.
QLinearGradient ucRenk(QPointF bas, QPointF son, const RenkGrup& g, double opaklik = 1)
{
    QLinearGradient gr(bas, son);
    QColor a = renk(g.renk1), b = renk(g.renk2), c = renk(g.renk3);
    a.setAlphaF(opaklik);
    b.setAlphaF(opaklik);
    c.setAlphaF(opaklik);
    gr.setColorAt(0, a);
    gr.setColorAt(0.5, b);
    gr.setColorAt(1, c);
    return gr;
}
}

// ---------------------------------------------------------------- Indicator

Indicator::Indicator(QColor r, QString m, QColor y, int boy, QWidget* ebeveyn)
    : QWidget(ebeveyn), _renk(r), _metin(std::move(m)), _yazi(y), _boy(boy)
{
}

// Circle, gap and text. The size hint, the legend wrapping and the painting all measure with this,
// so a change to the gap must also be made in ciz.
double Indicator::genislik(const QString& metin, int boy)
{
    return boy + 4 + QFontMetricsF(yazi(boy)).horizontalAdvance(metin);
}

QSize Indicator::sizeHint() const
{
    return {int(std::ceil(genislik(_metin, _boy))), int(std::ceil(QFontMetricsF(yazi(_boy)).height()))};
}

void Indicator::ciz(QPainter& p, QPointF sol, const QColor& r, const QString& metin, const QColor& yaziRengi, int boy)
{
    // The row is as tall as the taller of circle and text, and the circle is then centred in it.
    const double yukseklik = std::max<double>(boy, QFontMetricsF(yazi(boy)).height());
    const double w = genislik(metin, boy);
    // The circle stands at the start edge: on the right in a right-to-left layout.
    const bool rtl = p.layoutDirection() == Qt::RightToLeft;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(r);
    p.drawEllipse(QRectF(rtl ? sol.x() + w - boy : sol.x(), sol.y() + (yukseklik - boy) / 2, boy, boy));
    p.setPen(yaziRengi);
    p.setFont(yazi(boy));
    // The text box is what remains of the width after the circle and the gap, which is exactly the
    // measured text width.
    p.drawText(QRectF(rtl ? sol.x() : sol.x() + boy + 4, sol.y(), w - boy - 4, yukseklik), Qt::AlignLeft | Qt::AlignVCenter,
               YonHelper::ressamaGore(p, metin));
    p.restore();
}

void Indicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ciz(p, {0, 0}, _renk, _metin, _yazi, _boy);
}

// ---------------------------------------------------------------- shared pieces

QRectF GrafikWidgets::cerceve(const QRectF& alan)
{
    // One side is kept and the other shrinks. An area of 600 × 300 would need a height of 400, so
    // the height stays 300 and the width becomes 450; an area of 300 × 300 keeps its width and
    // gets a height of 200.
    double w = alan.width(), h = alan.height();
    if (w / enBoyOrani > h)
        w = h * enBoyOrani;
    else
        h = w / enBoyOrani;
    return QRectF(alan.center().x() - w / 2, alan.center().y() - h / 2, w, h);
}

QString GrafikWidgets::degerEtiketi(const GrupData& grup, double konum)
{
    const int p = int(std::trunc(konum));
    if (!grup.maxY)
        return SayiExtension::toStringDil(p);
    const double ust = *grup.maxY;
    // With minY 0 and maxY 100 the quarter is 25. The grid positions 25, 50, 75 and 100 are
    // labelled, while 12.5 is truncated to 12, leaves a remainder of 12 and stays blank.
    const double ceyrek = ust / 4;
    bool goster = p == grup.minY || p == ust;
    // A quarter of 0 is kept out of fmod, which has no numeric result for a zero divisor.
    if (!goster && ceyrek != 0)
        goster = MatematikHelper::yuvarla(std::fmod(double(p), ceyrek), 0) == 0;
    return goster ? SayiExtension::toStringDil(p) : QString();
}

QString GrafikWidgets::altEtiket(const GrupData& grup, double konum)
{
    const int p = int(std::trunc(konum));
    if (grup.altEtiketler && p >= 0 && p < grup.altEtiketler->size())
        return grup.altEtiketler->at(p);
    return {};
}

QList<QList<int>> GrafikWidgets::aciklamaSatirlari(const GrupData& grup, double genislik)
{
    QList<QList<int>> satirlar;
    double dolu = 0;
    for (int i = 0; i < grup.seriler.size(); ++i) {
        const double w = Indicator::genislik(grup.seriler[i].ad, int(aciklamaBoy));
        // The test on dolu lets an entry wider than the row stand alone instead of leaving an
        // empty row before it. With a width of 200, entries of 90, 90 and 50 give 90 + 12 + 90 =
        // 192 in the first row, and the third entry starts a new one.
        if (satirlar.isEmpty() || (dolu > 0 && dolu + aciklamaAralik + w > genislik)) {
            satirlar.append(QList<int>{});
            dolu = 0;
        }
        dolu += (dolu > 0 ? aciklamaAralik : 0) + w;
        satirlar.last().append(i);
    }
    return satirlar;
}

// ---------------------------------------------------------------- Grafik

Grafik::Grafik(GrupData grup, QWidget* ebeveyn)
    : QWidget(ebeveyn), _grup(std::move(grup)), _renkler(GrafikRenkleri::icin(_grup.isKoyu))
{
    // Tracking delivers mouse moves without a pressed button, which the tip needs. The palette
    // above is read from _grup after the move into it, so _grup must stay declared before
    // _renkler.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth only when the size policy carries this flag.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    // The line view decides the fill from the kind: 0 a plain line, every other line kind an area.
    const int tur = _grup.cizimTuru();
    // Changes the widget's own copy of the series; only cizCizgi reads the flag, and it runs for
    // these two kinds alone.
    if (tur == 0 || tur == 1)
        for (SeriData& s : _grup.seriler)
            s.isAlan = tur == 1;
}

int Grafik::heightForWidth(int w) const { return int(std::lround(w / GrafikWidgets::enBoyOrani)); }

QSize Grafik::sizeHint() const { return {600, 400}; }

QList<Grafik::PastaDilim> Grafik::pastaDilimleri(const GrupData& grup, const GrafikRenkleri& renkler)
{
    QList<PastaDilim> dilimler;
    try {
        const double butun = grup.pastaMax ? *grup.pastaMax : grup.getToplam();
        // Written as a negated comparison so that a whole that is not a number is refused along
        // with zero and negative ones.
        if (!(butun > 0) || !std::isfinite(butun))
            return dilimler;
        for (const SeriData& s : grup.seriler) {
            double toplam = 0;
            for (double d : s.degerler)
                toplam += d;
            // The share is a percentage of the whole: a series summing to 50 against a pastaMax of
            // 200 gets 25.
            const double pay = 100 * toplam / butun;
            // A share that is not a number cannot be drawn; it is left out like a zero share.
            if (pay == 0 || !std::isfinite(pay))
                continue;
            dilimler.append({pay, renk(s.renkGrup.renk1), pastaDilimYaricap,
                             SayiExtension::toStringDil(MatematikHelper::yuvarla(pay, 1)) + QLatin1Char('%')});
        }
        // A lone slice would be stretched to the full circle when drawn, so the rest is added as a
        // second, unlabelled slice. A share of 25 gets a remainder of 75 in the background colour
        // with the smaller radius.
        if (dilimler.size() == 1)
            dilimler.append({100 - dilimler[0].deger, renk(renkler.arkaplanAlt), pastaTekYaricap, QString()});
    } catch (const std::exception& e) {
        qDebug().noquote() << "Grafik->pastaDilimleri" << e.what();
        // Slices collected before the exception are dropped, so paintEvent treats the pie as
        // empty.
        dilimler.clear();
    }
    return dilimler;
}

std::optional<QList<Grafik::YiginCubuk>> Grafik::yiginCubuklar(const GrupData& grup)
{
    if (grup.seriler.isEmpty())
        return std::nullopt;
    // The first series sets the number of bars. Longer series are accepted and their extra values
    // ignored; a shorter one would be read past its end below.
    const qsizetype n = grup.seriler.first().degerler.size();
    for (const SeriData& s : grup.seriler)
        if (s.degerler.size() < n)
            return std::nullopt;
    QList<YiginCubuk> cubuklar;
    for (qsizetype i = 0; i < n; ++i) {
        YiginCubuk c;
        double toplam = 0;
        for (const SeriData& s : grup.seriler) {
            // Each piece starts where the one before it ended: values 3 and 5 give pieces from 0
            // to 3 and from 3 to 8, with a total of 8.
            c.parcalar.append({toplam, toplam + s.degerler[i], renk(s.renkGrup.renk1)});
            toplam += s.degerler[i];
        }
        c.toplam = toplam;
        cubuklar.append(c);
    }
    return cubuklar;
}

QStringList Grafik::dokunmaMetinleri(const GrupData& grup, int konum)
{
    QStringList metinler;
    if (grup.cizimTuru() == 3) {
        const auto cubuklar = yiginCubuklar(grup);
        if (cubuklar && konum >= 0 && konum < cubuklar->size())
            metinler << SayiExtension::toStringDil(int64_t(MatematikHelper::yuvarla((*cubuklar)[konum].toplam, 0)));
        return metinler;
    }
    if (grup.cizimTuru() == 4)
        return metinler;
    // A series without a value at this position adds no line, so the tip can have fewer lines than
    // there are series.
    for (const SeriData& s : grup.seriler)
        if (konum >= 0 && konum < s.degerler.size())
            metinler << SayiExtension::toStringDil(s.degerler[konum]);
    return metinler;
}

double Grafik::eksenUst(const GrupData& grup)
{
    if (grup.maxY)
        return *grup.maxY;
    double enBuyuk = grup.getMax();
    // A stack reaches the sum of its values: 30 and 40 at one position need an axis up to 70, not
    // 40.
    if (grup.cizimTuru() == 3)
        if (const auto cubuklar = yiginCubuklar(grup))
            for (const YiginCubuk& c : *cubuklar)
                enBuyuk = std::max(enBuyuk, c.toplam);
    const double aralik = enBuyuk - grup.minY;
    // A flat or non-finite range gets a one-unit axis, so the step computation never meets it.
    if (!(aralik > 0) || !std::isfinite(aralik))
        return grup.minY + 1;
    // Aims at about five steps. With minY 0 and a largest value of 47, 47 / 5 = 9.4 becomes a step
    // of 10, and five of them put the top at 50.
    const double adim = yuvarlakAdim(aralik / 5);
    return grup.minY + std::ceil(aralik / adim) * adim;
}

int Grafik::konumSayisi() const
{
    return _grup.seriler.isEmpty() ? 0 : int(_grup.seriler.first().degerler.size());
}

QRectF Grafik::cerceveAlani() const
{
    // Half a pixel is taken off each side so that the 1 pixel outline, centred on the frame's
    // edge, stays inside the widget.
    return GrafikWidgets::cerceve(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

QRectF Grafik::cizimAlani() const
{
    const QRectF c = cerceveAlani().adjusted(icBosluk, icBosluk, -icBosluk, -icBosluk);
    const double baslikYuksekligi = QFontMetricsF(yazi(16)).height() + 8;
    // The wrapping width must equal the one paintEvent uses for the legend, or the height reserved
    // here would not match the rows drawn there.
    const int satir = int(GrafikWidgets::aciklamaSatirlari(_grup, c.width()).size());
    const double aciklamaYuksekligi = satir > 0 ? satir * aciklamaSatirYuksekligi + 4 : 0;
    QRectF alan(c.left(), c.top() + baslikYuksekligi, c.width(), c.height() - baslikYuksekligi - aciklamaYuksekligi);
    // The value axis stands at the start edge: on the right in a right-to-left layout.
    if (_grup.cizimTuru() != 4) {
        // The label column plus a gap of 4, so 32 pixels at the start edge against 8 at the other.
        // A pie has no axes and keeps the whole area.
        const double etiket = GrafikWidgets::solEtiketAlani + 4;
        if (isRtl())
            alan.adjust(8, 4, -etiket, -GrafikWidgets::altEtiketAlani);
        else
            alan.adjust(etiket, 4, -8, -GrafikWidgets::altEtiketAlani);
    }
    return alan;
}

bool Grafik::isRtl() const
{
    return layoutDirection() == Qt::RightToLeft;
}

double Grafik::konumX(int i) const
{
    const QRectF a = cizimAlani();
    const int n = konumSayisi();
    const int tur = _grup.cizimTuru();
    double uzaklik = 0;  // from the start edge
    // Column kinds sit in the middle of equal slots, line kinds run from edge to edge. In a plot
    // 300 wide with three positions, columns stand at 50, 150 and 250, and line points at 0, 150
    // and 300.
    if (tur == 2 || tur == 3) {
        if (n <= 0)
            return a.center().x();
        uzaklik = (i + 0.5) * a.width() / n;
    } else {
        // A single position would divide by zero, so it is put at the start edge.
        uzaklik = n > 1 ? i * a.width() / (n - 1) : 0;
    }
    // The first position at the start edge: the positions run leftwards in a right-to-left layout.
    return isRtl() ? a.right() - uzaklik : a.left() + uzaklik;
}

double Grafik::degerY(double deger) const
{
    const QRectF a = cizimAlani();
    const double ust = eksenUst(_grup);
    const double aralik = ust - _grup.minY;
    // Anything that cannot be scaled lands on the base line, which keeps non-finite coordinates
    // out of the painter.
    if (!(aralik > 0) || !std::isfinite(aralik) || !std::isfinite(deger))
        return a.bottom();
    // Pixel y grows downwards, hence the subtraction from the bottom. On an axis from 0 to 50 and
    // 200 pixels high, the value 20 lies 80 above the bottom. Values outside the axis are not
    // limited here; the plot painters clip them.
    return a.bottom() - (deger - _grup.minY) / aralik * a.height();
}

void Grafik::dokun(std::optional<int> konum)
{
    // Mouse moves come in large numbers, so a repaint is requested only when the position really
    // changes.
    if (konum == _dokunulan)
        return;
    _dokunulan = konum;
    update();
}

void Grafik::mouseMoveEvent(QMouseEvent* olay)
{
    const int n = konumSayisi();
    const QRectF a = cizimAlani();
    if (_grup.cizimTuru() == 4 || n == 0 || !a.contains(olay->position())) {
        dokun(std::nullopt);
        return;
    }
    int enYakin = 0;
    // Distances are compared in pixels through konumX, so the search works in both layout
    // directions. On a tie the lower index stays.
    for (int i = 1; i < n; ++i)
        if (std::abs(konumX(i) - olay->position().x()) < std::abs(konumX(enYakin) - olay->position().x()))
            enYakin = i;
    dokun(enYakin);
}

void Grafik::leaveEvent(QEvent*) { dokun(std::nullopt); }

void Grafik::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int tur = _grup.cizimTuru();
    // A pie without a whole, or without a slice, draws nothing at all.
    if (tur == 4 && pastaDilimleri(_grup, _renkler).isEmpty())
        return;

    const QRectF c = cerceveAlani();
    QLinearGradient arka(c.bottomLeft(), c.topLeft());
    arka.setColorAt(0, renk(_renkler.arkaplanAlt));
    arka.setColorAt(1, renk(_renkler.arkaplanUst));
    p.setPen(QPen(renk(_renkler.yazi), 1));
    p.setBrush(arka);
    p.drawRoundedRect(c, 18, 18);

    const QRectF ic = c.adjusted(icBosluk, icBosluk, -icBosluk, -icBosluk);
    p.setFont(yazi(16));
    p.setPen(renk(_renkler.yazi));
    p.drawText(QRectF(ic.left(), ic.top(), ic.width(), QFontMetricsF(yazi(16)).height()),
               Qt::AlignHCenter | Qt::AlignTop, YonHelper::ressamaGore(p, _grup.baslik));

    const QRectF alan = cizimAlani();
    // The axes come before the data so that lines and bars cover the grid.
    switch (tur) {
    case 0:
    case 1: cizEksen(p, alan); cizCizgi(p, alan); break;
    case 2: cizEksen(p, alan); cizSutun(p, alan); break;
    case 3: cizEksen(p, alan); cizYigin(p, alan); break;
    default: cizPasta(p, alan); break;
    }

    const auto satirlar = GrafikWidgets::aciklamaSatirlari(_grup, ic.width());
    // The legend is anchored to the inner bottom edge, and its rows are counted upwards from there
    // to find the first one.
    double y = ic.bottom() - satirlar.size() * aciklamaSatirYuksekligi;
    for (const QList<int>& satir : satirlar) {
        double toplam = 0;
        for (int i : satir)
            toplam += Indicator::genislik(_grup.seriler[i].ad, int(aciklamaBoy));
        // The free space is spread around the entries.
        const double bosluk = std::max(0.0, (ic.width() - toplam) / (satir.size() + 1));
        double x = isRtl() ? ic.right() - bosluk : ic.left() + bosluk;
        for (int i : satir) {
            const SeriData& s = _grup.seriler[i];
            const double w = Indicator::genislik(s.ad, int(aciklamaBoy));
            // In a right-to-left layout x is the entry's right edge, while ciz expects the left
            // one, so the width is subtracted.
            Indicator::ciz(p, {isRtl() ? x - w : x, y}, renk(s.renkGrup.renk1), s.ad, renk(_renkler.aciklama), int(aciklamaBoy));
            x += isRtl() ? -(w + bosluk) : w + bosluk;
        }
        y += aciklamaSatirYuksekligi;
    }
    if (tur != 4)
        cizIpucu(p, alan);
}

void Grafik::cizEksen(QPainter& p, const QRectF& a)
{
    const double ust = eksenUst(_grup);
    const double aralik = ust - _grup.minY;
    p.save();
    // Without antialiasing the horizontal and vertical grid lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(renk(GrafikWidgets::izgaraRengi), 1));
    p.setBrush(Qt::NoBrush);
    // With a fixed top the grid steps by eighths, so the labelled quarters fall on grid lines.
    const double adim = aralik <= 0 ? 1 : _grup.maxY ? aralik / 8 : yuvarlakAdim(aralik / 5);
    p.setFont(yazi(15));
    const QFontMetricsF fm(yazi(15));
    const QColor eksenYazisi = renk(GrafikWidgets::eksenYazisi(_renkler, _grup.isKoyu));
    // A range that is not a finite positive number draws no value grid.
    const bool izgara = aralik > 0 && std::isfinite(aralik) && std::isfinite(_grup.minY) && adim > 0;
    int cizgiSayisi = 0;
    // The tolerance lets the top line through when repeated addition overshoots slightly. The cap
    // of 64 lines ends the loop even if the step is too small to change v.
    for (double v = _grup.minY; izgara && v <= ust + adim * 1e-6 && cizgiSayisi++ < 64; v += adim) {
        const double y = degerY(v);
        p.setPen(QPen(renk(GrafikWidgets::izgaraRengi), 1));
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
        const QString etiket = GrafikWidgets::degerEtiketi(_grup, v);
        if (!etiket.isEmpty()) {
            p.setPen(eksenYazisi);
            const double x = isRtl() ? a.right() + 4 : a.left() - GrafikWidgets::solEtiketAlani - 4;
            p.drawText(QRectF(x, y - fm.height() / 2, GrafikWidgets::solEtiketAlani, fm.height()), Qt::AlignCenter,
                       YonHelper::ressamaGore(p, etiket));
        }
    }
    const int n = konumSayisi();
    for (int i = 0; i < n; ++i) {
        const double x = konumX(i);
        p.setPen(QPen(renk(GrafikWidgets::izgaraRengi), 1));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        const QString etiket = GrafikWidgets::altEtiket(_grup, i);
        if (!etiket.isEmpty()) {
            p.setPen(eksenYazisi);
            // A label may be wider than its slot: with many positions it still gets 40 pixels,
            // centred under its grid line.
            const double w = std::max(40.0, n > 0 ? a.width() / n : a.width());
            p.drawText(QRectF(x - w / 2, a.bottom() + 2, w, GrafikWidgets::altEtiketAlani - 2), Qt::AlignCenter,
                       YonHelper::ressamaGore(p, etiket));
        }
    }
    p.setPen(QPen(renk(GrafikWidgets::izgaraRengi), 1));
    p.drawRect(a);
    p.restore();
}

void Grafik::cizCizgi(QPainter& p, const QRectF& a)
{
    if (_grup.seriler.isEmpty())
        return;
    // A line needs two points; one series with fewer leaves all of them undrawn.
    for (const SeriData& s : _grup.seriler)
        if (s.degerler.size() < 2)
            return;
    p.save();
    // The pen is 5 wide, so half of it reaches 2.5 pixels beyond a point on the edge; the margin
    // of 3 keeps such lines whole.
    p.setClipRect(a.adjusted(-3, -3, 3, 3));
    // The colours run from the start edge to the end.
    const QPointF bas = isRtl() ? a.topRight() : a.topLeft();
    const QPointF son = isRtl() ? a.topLeft() : a.topRight();
    for (const SeriData& s : _grup.seriler) {
        QPainterPath yol;
        for (int i = 0; i < s.degerler.size(); ++i) {
            const QPointF n(konumX(i), degerY(s.degerler[i]));
            if (i == 0)
                yol.moveTo(n);
            else
                yol.lineTo(n);
        }
        if (s.isAlan) {
            QPainterPath alan = yol;
            // The outline follows the values, drops to the base line below the last point, runs
            // back below the first and closes there.
            alan.lineTo(konumX(int(s.degerler.size()) - 1), degerY(_grup.minY));
            alan.lineTo(konumX(0), degerY(_grup.minY));
            alan.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(ucRenk(bas, son, s.renkGrup, 0.4));
            p.drawPath(alan);
        }
        // The gradient spans the plot, not the single line, so a colour always belongs to the same
        // horizontal place. Drawn after the fill, the line stays on top of its paler area.
        QPen kalem(QBrush(ucRenk(bas, son, s.renkGrup)), 5);
        kalem.setCapStyle(Qt::RoundCap);
        kalem.setJoinStyle(Qt::RoundJoin);
        p.setPen(kalem);
        p.setBrush(Qt::NoBrush);
        p.drawPath(yol);
    }
    p.restore();
}

void Grafik::cizSutun(QPainter& p, const QRectF& a)
{
    const int n = konumSayisi();
    // Each series is indexed up to n below, so one that is shorter than the first stops the
    // drawing.
    for (const SeriData& s : _grup.seriler)
        if (s.degerler.size() < n)
            return;
    const int k = int(_grup.seriler.size());
    // Bars plus the gaps between them: three series take 3 × 7 + 2 × 4 = 29 pixels, centred on the
    // position.
    const double grupGenislik = k * cubukGenislik + (k - 1) * cubukAralik;
    p.save();
    p.setClipRect(a);
    p.setPen(Qt::NoPen);
    // The series of a group in order from the start edge.
    const double adim = (isRtl() ? -1 : 1) * (cubukGenislik + cubukAralik);
    for (int i = 0; i < n; ++i) {
        // x is always a bar's left edge. With three series the first bar starts 14.5 to the left
        // of the centre, or 7.5 to the right of it in a right-to-left layout, and each further bar
        // moves 11 pixels onwards.
        double x = isRtl() ? konumX(i) + grupGenislik / 2 - cubukGenislik : konumX(i) - grupGenislik / 2;
        for (const SeriData& s : _grup.seriler) {
            const double y0 = degerY(_grup.minY), y1 = degerY(s.degerler[i]);
            // The smaller y and the absolute height keep the rectangle valid for a value below
            // minY as well.
            const QRectF cubuk(x, std::min(y0, y1), cubukGenislik, std::abs(y0 - y1));
            p.setBrush(ucRenk(cubuk.topLeft(), cubuk.bottomLeft(), s.renkGrup));
            p.drawRoundedRect(cubuk, 2, 2);
            x += adim;
        }
    }
    p.restore();
}

void Grafik::cizYigin(QPainter& p, const QRectF& a)
{
    const auto cubuklar = yiginCubuklar(_grup);
    // Covers both unusable series and a first series without values, so the division below has a
    // positive divisor.
    if (!cubuklar || cubuklar->isEmpty())
        return;
    // The slot less a gap, kept between 4 and 28: ten bars in 300 pixels are 26 wide, three would
    // be 96 and are held at 28.
    const double genislik = std::clamp(a.width() / cubuklar->size() - cubukAralik, 4.0, 28.0);
    p.save();
    p.setClipRect(a);
    // Blended edges would show as seams where stacked pieces meet, so antialiasing is off.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < cubuklar->size(); ++i) {
        const double x = konumX(i) - genislik / 2;
        for (const YiginParca& parca : (*cubuklar)[i].parcalar) {
            const double y0 = degerY(parca.alt), y1 = degerY(parca.ust);
            p.setBrush(parca.renk);
            p.drawRect(QRectF(x, std::min(y0, y1), genislik, std::abs(y0 - y1)));
        }
    }
    p.restore();
}

void Grafik::cizPasta(QPainter& p, const QRectF& a)
{
    const QList<PastaDilim> dilimler = pastaDilimleri(_grup, _renkler);
    // Angles are taken from the sum of the slices, not from 100, so the ring closes even when the
    // shares add up to less: two shares of 25 get 180 degrees each.
    double toplam = 0;
    for (const PastaDilim& d : dilimler)
        toplam += d.deger;
    if (toplam <= 0)
        return;
    // The hole radius of 40 and the slice depth of 50 make 90, scaled to half the shorter side. A
    // plot whose shorter side is 180 gets a scale of 1, one of 360 a scale of 2.
    const double olcek = std::min(a.width(), a.height()) / 2 / (pastaBosluk + pastaDilimYaricap);
    const QPointF m = a.center();
    const double ic = pastaBosluk * olcek;
    double aci = 0;
    p.save();
    p.setPen(Qt::NoPen);
    for (const PastaDilim& d : dilimler) {
        const double tarama = d.deger / toplam * 360;
        const double dis = ic + d.yaricap * olcek;
        // Clockwise from three o'clock, as on screen; Qt counts angles anticlockwise.
        QPainterPath yol;
        yol.arcMoveTo(QRectF(m.x() - dis, m.y() - dis, 2 * dis, 2 * dis), -aci);
        yol.arcTo(QRectF(m.x() - dis, m.y() - dis, 2 * dis, 2 * dis), -aci, -tarama);
        // Runs back along the inner circle to the starting angle; arcTo joins the two arcs with a
        // straight edge, which makes a ring piece.
        yol.arcTo(QRectF(m.x() - ic, m.y() - ic, 2 * ic, 2 * ic), -(aci + tarama), tarama);
        yol.closeSubpath();
        p.setBrush(d.renk);
        p.drawPath(yol);
        aci += tarama;
    }
    // A second pass with the angle restarted, so that no later slice covers a label.
    aci = 0;
    p.setFont(yazi(16));
    p.setPen(renk(_renkler.yazi));
    for (const PastaDilim& d : dilimler) {
        const double tarama = d.deger / toplam * 360;
        if (!d.baslik.isEmpty()) {
            // The middle of the slice in radians. Because y grows downwards, a positive sine moves
            // down, which matches the clockwise slices.
            const double orta = (aci + tarama / 2) * M_PI / 180;
            // Halfway through the ring: at a scale of 1 a normal slice has its label 65 from the
            // centre.
            const double r = ic + d.yaricap * olcek / 2;
            const QPointF n(m.x() + r * std::cos(orta), m.y() + r * std::sin(orta));
            p.drawText(QRectF(n.x() - 40, n.y() - 12, 80, 24), Qt::AlignCenter, YonHelper::ressamaGore(p, d.baslik));
        }
        aci += tarama;
    }
    p.restore();
}

void Grafik::cizIpucu(QPainter& p, const QRectF& a)
{
    if (!_dokunulan)
        return;
    const QStringList metinler = dokunmaMetinleri(_grup, *_dokunulan);
    if (metinler.isEmpty())
        return;
    const QFont f = yazi(14);
    const QFontMetricsF fm(f);
    double w = 0;
    for (const QString& m : metinler)
        w = std::max(w, fm.horizontalAdvance(m));
    // Padding of 8 at each side and 4 above and below the lines; the text position below relies on
    // the same 4.
    const QSizeF boy(w + 16, metinler.size() * fm.height() + 8);
    // The tip is centred on the position but held inside the plot. The inner max keeps the upper
    // limit from falling below the lower one, which std::clamp does not allow; a tip wider than
    // the plot starts at its left edge.
    double x = std::clamp(konumX(*_dokunulan) - boy.width() / 2, a.left(), std::max(a.left(), a.right() - boy.width()));
    const QRectF kutu(QPointF(x, a.top() + 4), boy);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(kutu, 4, 4);
    p.setPen(Qt::black);
    p.setFont(f);
    for (int i = 0; i < metinler.size(); ++i)
        p.drawText(QRectF(kutu.left(), kutu.top() + 4 + i * fm.height(), kutu.width(), fm.height()), Qt::AlignCenter,
                   YonHelper::ressamaGore(p, metinler[i]));
    p.restore();
}
