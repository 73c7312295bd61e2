// The student progress document of 500 students over 8 exams of 4 courses, laid out and written,
// against the floor of QPainter on a QPdfWriter drawing the same texts, cell rectangles and
// lines on as many pages, in the same run (aim: at most 3).
#include "morvena/view/rapor/sinavlar/gelisim/helper/ogrenci_gelisim_pdf_olusturucu.h"

#include "arayuz/motor/varlik_paketi.h"
#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr int gelisimBenchOgrenci = 500;
constexpr int gelisimBenchSinav = 8;
constexpr int gelisimBenchDers = 4;

std::vector<sinavlar::gelisim::SinifData> gelisimBenchVeri()
{
    using namespace sinavlar::gelisim;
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
            for (int d = 0; d < gelisimBenchDers; ++d)
                e.dersler.push_back({d + 1, QStringLiteral("Ders %1").arg(d + 1), double((i * 7 + s * 3 + d) % 40) / 4.0, 10});
        }
    }
    for (SinifData& s : l) {
        s.hesapla();
        s.siralama(true, QStringLiteral("2"));
    }
    return l;
}

double gelisimBenchSure(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor: one page per student with the block's texts, the table's fills, borders and
// texts, and the chart's line, drawn straight onto the writer.
QByteArray gelisimBenchCiplak()
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QPdfWriter w(&b);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(72);
    QPainter p(&w);
    QFont f(QStringLiteral("Roboto"));
    f.setPointSizeF(10);
    p.setFont(f);
    const int satir = gelisimBenchDers + 2;
    const int sutun = gelisimBenchSinav + 1;
    for (int i = 0; i < gelisimBenchOgrenci; ++i) {
        if (i > 0)
            w.newPage();
        for (int k = 0; k < 3; ++k) {
            p.drawText(QRectF(36 + k * 170, 40, 170, 14), QStringLiteral("Etiket"));
            p.drawText(QRectF(36 + k * 170, 56, 170, 16), QStringLiteral("Öğrenci %1").arg(i));
            p.drawText(QRectF(36 + k * 170, 80, 170, 14), QStringLiteral("Etiket"));
            p.drawText(QRectF(36 + k * 170, 96, 170, 16), QStringLiteral("12.5"));
        }
        for (int r = 0; r < satir; ++r)
            for (int c = 0; c < sutun; ++c) {
                const QRectF h(36 + c * 58, 150 + r * 24, 58, 24);
                p.fillRect(h, QColor(0xFFF4F4F4));
                p.setPen(Qt::black);
                p.drawRect(h);
                p.drawText(h.adjusted(4, 4, -20, -4), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("7.5"));
            }
        QPolygonF cizgi;
        for (int s = 0; s < gelisimBenchSinav; ++s)
            cizgi << QPointF(60 + s * 60, 500 - (i + s) % 100);
        p.setPen(QPen(QColor(0xFF00BCD4), 2));
        p.drawPolyline(cizgi);
        p.drawRect(QRectF(36, 380, 520, 150));
    }
    p.end();
    return b.data();
}

}

static void BM_OgrenciGelisimPdf(benchmark::State& state)
{
    TestAyarOrtami ortam;
    const auto veri = gelisimBenchVeri();
    sinavlar::gelisim::GelisimPdfAyarlari a;
    a.sinavAdiGorunum = 2;
    a.yukariOk = VarlikPaketi::bayt(QStringLiteral("_standart/images/yukari_ok.png")).value_or(QByteArray());
    a.asagiOk = VarlikPaketi::bayt(QStringLiteral("_standart/images/asagi_ok.png")).value_or(QByteArray());
    double taban = 0, yerlesim = 0, toplam = 0;
    int sayfa = 0;
    for (auto _ : state) {
        taban += gelisimBenchSure([&] { benchmark::DoNotOptimize(gelisimBenchCiplak()); });
        toplam += gelisimBenchSure([&] {
            sinavlar::gelisim::OgrenciGelisimPdfOlusturucu o(veri, a, 0, 0, std::nullopt, 0, DokumanTema::koyu());
            PdfDokuman d;
            yerlesim += gelisimBenchSure([&] { d = o.getDokuman(); });
            sayfa = int(d.sayfalar.size());
            benchmark::DoNotOptimize(d.kaydet());
        });
    }
    const double n = double(state.iterations());
    state.counters["taban_s"] = taban / n;
    state.counters["yerlesim_s"] = yerlesim / n;
    state.counters["sayfa"] = sayfa;
    state.counters["gelisim_pdf_oran"] = taban > 0 ? toplam / taban : 0;
}
BENCHMARK(BM_OgrenciGelisimPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
