// A paper image shown in the paper editor's box (1,280 x 520 device pixels, 2.5 MB as ARGB): a
// 7,000 x 7,000 photo, and a 176-byte JPEG whose header claims 5,000 x 5,000 (100 MB if decoded
// whole). The figure is how far the peak resident memory rises while one is decoded for the box,
// against the box's own size; the aim is the box's size and a margin for the decoder's rows.
#include "arayuz/io/helper/resim_helper.h"

#include "bench_destek.h"
#include "destek/basliktan_jpeg.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

const QSize kutu(1280, 520);

QByteArray buyukFotograf()
{
    static const QByteArray bayt = [] {
        QImage r(7000, 7000, QImage::Format_Grayscale8);
        r.fill(255);
        QPainter p(&r);
        p.fillRect(0, 0, 3500, 7000, Qt::black);
        p.end();
        QByteArray b;
        QBuffer t(&b);
        t.open(QIODevice::WriteOnly);
        QImageWriter(&t, "jpeg").write(r);
        return b;
    }();
    return bayt;
}

void olc(benchmark::State& state, const QByteArray& bayt)
{
    const double kutuMb = double(kutu.width()) * kutu.height() * 4 / (1024.0 * 1024.0);
    double artis = 0;
    for (auto _ : state) {
        // The mark starts again at what is resident now; read at once, it is that.
        tepeBellekSifirla();
        const double once = tepeBellekSifirla();
        const QImage r = ResimHelper::getUiImageFromUint8List(bayt, kutu);
        benchmark::DoNotOptimize(r.constBits());
        artis = std::max(artis, tepeBellekSifirla() - once);
        state.counters["cozulen_mb"] = double(r.sizeInBytes()) / (1024.0 * 1024.0);
    }
    state.counters["kutu_mb"] = kutuMb;
    state.counters["bellek_artisi_mb"] = artis;
    hedefYaz(state, "bellek_artisi_mb", kutuMb + 8);
}

void BM_BuyukFotograf(benchmark::State& state) { olc(state, buyukFotograf()); }
void BM_SahteBaslik(benchmark::State& state) { olc(state, basliktanJpeg(5000, 5000)); }

} // namespace

BENCHMARK(BM_BuyukFotograf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SahteBaslik)->Unit(benchmark::kMillisecond);
