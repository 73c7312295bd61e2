// The student progress document of 500 students over 8 exams of 4 courses, laid out and written,
// against the floor of QPainter on a QPdfWriter drawing the same texts, rectangles and lines on as
// many pages, in the same run (aim: at most 3).
#include "morvena/view/rapor/sinavlar/gelisim/helper/ogrenci_gelisim_pdf_olusturucu.h"

#include "arayuz/motor/varlik_paketi.h"
#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

// The data and the floor both take their sizes from these three constants, so changing one keeps
// the two workloads in step.
constexpr int gelisimBenchOgrenci = 500;
constexpr int gelisimBenchSinav = 8;
constexpr int gelisimBenchDers = 4;

// Deals the students round-robin into ten classes, 9-A to 9-J, so 500 students give 50 a class.
// The values come from the indices alone, which makes each run's input identical.
std::vector<sinavlar::gelisim::SinifData> gelisimBenchVeri()
{
    using namespace sinavlar::gelisim;
    // One set of exam entities, shared by pointer between all ten classes.
    std::vector<std::shared_ptr<SinavEntity>> sinavlar;
    for (int s = 0; s < gelisimBenchSinav; ++s) {
        auto e = std::make_shared<SinavEntity>();
        e->c = QStringLiteral("Deneme %1").arg(s + 1);
        sinavlar.push_back(e);
    }
    std::vector<SinifData> l(10);
    for (int i = 0; i < gelisimBenchOgrenci; ++i) {
        SinifData& sinif = l[size_t(i % 10)];
        sinif.sinifAd = QStringLiteral("9-%1").arg(QChar(u'A' + i % 10));
        sinif.sinavlar = sinavlar;
        OgrenciData& o = sinif.getOgrenci(QStringLiteral("Öğrenci %1 Soyadı").arg(i), i + 1, *sinif.sinifAd);
        for (int s = 0; s < gelisimBenchSinav; ++s) {
            SinavData& e = o.getSinav(sinavlar[size_t(s)]->c, s + 1);
            // The third value runs from 0 to 9.75 in quarter steps, below the 10 after it. For i =
            // 5, s = 2, d = 1 it is (35 + 6 + 1) % 40 = 2, divided by 4: 0.5.
            for (int d = 0; d < gelisimBenchDers; ++d)
                e.dersler.push_back({d + 1, QStringLiteral("Ders %1").arg(d + 1), double((i * 7 + s * 3 + d) % 40) / 4.0, 10});
        }
    }
    // Runs only after the loop above has added every student, since the classes are filled in turn
    // and none is complete before its end.
    for (SinifData& s : l) {
        s.hesapla();
        s.siralama(true, QStringLiteral("2"));
    }
    return l;
}

// Wall-clock seconds of one call on a steady clock, so calls can be nested to time a part within a
// whole.
double gelisimBenchSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor: one page per student drawn straight onto the writer with the texts, rectangles and
// lines the document draws: the page header; the information box's labels and values; the
// table's cell fills, borders and texts (bold header row); and the chart's background, grid,
// frame, axis and exam labels, line and legend. The trend arrows (images) are left out.
QByteArray gelisimBenchCiplak()
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QPdfWriter w(&b);
    w.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots an inch one painter unit is one point, so the coordinates and font sizes below
    // are both in points.
    w.setResolution(72);
    QPainter p(&w);
    auto font = [](double boyut, bool kalin) {
        QFont f(QStringLiteral("Roboto"));
        f.setPointSizeF(boyut);
        f.setBold(kalin);
        return f;
    };
    const QFont baslik = font(12, false), etiket = font(11, false), deger = font(14, false);
    const QFont hucreBaslik = font(12, true), hucre = font(10, false), grafik = font(8, false);
    // Six rows by nine columns with the present constants. At 58 by 24 points a cell the table
    // spans x 36 to 558 and y 206 to 350, clear of the chart that starts at 396.
    const int satir = gelisimBenchDers + 2;
    const int sutun = gelisimBenchSinav + 1;
    for (int i = 0; i < gelisimBenchOgrenci; ++i) {
        // The writer opens with a page already there, so a new one is started only between
        // students and 500 students make 500 pages.
        if (i > 0)
            w.newPage();
        p.setPen(QColor(0xFF303D5C));
        p.setFont(baslik);
        p.drawText(QRectF(36, 64, 260, 16), QStringLiteral("Karşılaştırma Raporları"));
        p.drawText(QRectF(296, 64, 260, 16), Qt::AlignRight, QStringLiteral("Öğrenci Gelişim"));
        // Three columns 172 points apart, each with two label and value pairs, one above the
        // other.
        for (int k = 0; k < 3; ++k) {
            p.setPen(QColor(0xFF607D8B));
            p.setFont(etiket);
            p.drawText(QRectF(40 + k * 172, 92, 172, 14), QStringLiteral("Etiket"));
            p.drawText(QRectF(40 + k * 172, 128, 172, 14), QStringLiteral("Etiket"));
            p.setPen(Qt::black);
            p.setFont(deger);
            p.drawText(QRectF(40 + k * 172, 106, 172, 17), QStringLiteral("Öğrenci %1 Soyadı").arg(i));
            p.drawText(QRectF(40 + k * 172, 142, 172, 17), QStringLiteral("12.5"));
        }
        for (int r = 0; r < satir; ++r) {
            p.setFont(r == 0 ? hucreBaslik : hucre);
            for (int c = 0; c < sutun; ++c) {
                const QRectF h(36 + c * 58, 206 + r * 24, 58, 24);
                p.fillRect(h, QColor(r == 0 ? 0xFF4E38B0 : 0xFFF4F4F4));
                p.setPen(Qt::black);
                p.drawRect(h);
                p.drawText(h.adjusted(4, 4, -20, -4), Qt::AlignRight | Qt::AlignVCenter,
                           r == 0 ? QString::number(c) : QStringLiteral("7.5"));
            }
        }
        const QRectF alan(56, 400, 488, 126);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(36, 396, 520, 150));
        // The brush stays set until changed. Left white, it would make the plot's frame below
        // paint over the grid lines.
        p.setBrush(Qt::NoBrush);
        p.setFont(grafik);
        for (int k = 0; k <= 4; ++k) {
            // Grid lines go from the bottom up, 31.5 points apart: k = 0 lies at y 526 with label
            // 0, k = 4 at y 400 with label 40.
            const double y = alan.bottom() - alan.height() * k / 4;
            p.setPen(QPen(QColor(0xFFE0E0E0), 0.5));
            p.drawLine(QPointF(alan.left(), y), QPointF(alan.right(), y));
            p.setPen(Qt::black);
            p.drawText(QRectF(36, y - 5, 16, 10), Qt::AlignRight | Qt::AlignVCenter, QString::number(k * 10));
        }
        p.setPen(QPen(QColor(0xFF9E9E9E), 1));
        p.drawRect(alan);
        p.setPen(Qt::black);
        for (int s = 0; s < gelisimBenchSinav; ++s)
            p.drawText(QRectF(alan.left() + alan.width() * (s + 0.5) / gelisimBenchSinav - 20, alan.bottom() + 2, 40, 10),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(s + 1));
        QPolygonF cizgi;
        // Each exam's point sits in the middle of its eighth of the width, 61 points, so the first
        // is at 56 + 30.5 = 86.5. The height above the bottom is 0 to 99 points, which stays
        // inside the 126-point plot.
        for (int s = 0; s < gelisimBenchSinav; ++s)
            cizgi << QPointF(alan.left() + alan.width() * (s + 0.5) / gelisimBenchSinav, alan.bottom() - (i + s) % 100);
        p.setPen(QPen(QColor(0xFF00BCD4), 2));
        p.drawPolyline(cizgi);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(QRectF(alan.left(), alan.top(), 120, 20));
        // Cleared again for the next page too, whose table borders are drawn with drawRect and
        // would otherwise cover the cell fills with this translucent white.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF00BCD4), 2));
        p.drawLine(QPointF(alan.left() + 5, alan.top() + 10), QPointF(alan.left() + 23, alan.top() + 10));
        p.setPen(Qt::black);
        p.drawText(QRectF(alan.left() + 27, alan.top() + 5, 90, 10), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Öğrenci %1 Soyadı -  Net").arg(i));
    }
    // Ending the painter completes the PDF, so it must come before the buffer is read.
    p.end();
    return b.data();
}

}

static void BM_OgrenciGelisimPdf(benchmark::State& state)
{
    TestAyarOrtami ortam;
    // Built before the loop, so preparing the data counts towards neither time.
    const auto veri = gelisimBenchVeri();
    // The floor runs under the memory limits the document writer sets for the process.
    PdfDokuman::yaziciBellegiAyarla();
    sinavlar::gelisim::GelisimPdfAyarlari a;
    a.sinavAdiGorunum = 2;
    // An image that can't be read becomes an empty array, and the bench goes on.
    a.yukariOk = VarlikPaketi::bayt(QStringLiteral("_standart/images/yukari_ok.png")).value_or(QByteArray());
    a.asagiOk = VarlikPaketi::bayt(QStringLiteral("_standart/images/asagi_ok.png")).value_or(QByteArray());
    double taban = 0, yerlesim = 0, toplam = 0;
    int sayfa = 0;
    for (auto _ : state) {
        // Floor and document take turns within each iteration, so a slow spell of the machine
        // tends to touch both. The benchmark's own time covers the two together; the counters
        // separate them.
        taban += gelisimBenchSure([&] { benchmark::DoNotOptimize(gelisimBenchCiplak()); });
        toplam += gelisimBenchSure([&] {
            sinavlar::gelisim::OgrenciGelisimPdfOlusturucu o(veri, a, 0, 0, std::nullopt, 0, DokumanTema::koyu());
            PdfDokuman d;
            // Timed inside the outer measurement, so yerlesim is a part of toplam and not an
            // addition to it. The rest of toplam is mainly the writing in kaydet.
            yerlesim += gelisimBenchSure([&] { d = o.getDokuman(); });
            sayfa = int(d.sayfalar.size());
            benchmark::DoNotOptimize(d.kaydet());
        });
    }
    const double n = double(state.iterations());
    state.counters["taban_s"] = taban / n;
    state.counters["yerlesim_s"] = yerlesim / n;
    state.counters["sayfa"] = sayfa;
    // Takes the sums rather than the averages: both cover the same iterations, so the ratio is the
    // same. The 3.0 is the aim.
    oranYaz(state, "gelisim_pdf_oran", toplam, taban, 3.0);
}
BENCHMARK(BM_OgrenciGelisimPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
