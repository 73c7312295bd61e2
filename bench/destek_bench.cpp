// The support chat's list rebuilt from 5,000 stored messages against reading and sorting the same
// records bare (aim: at most twice), and the annotated PNG of a 3,840 x 2,160 screenshot with
// 2,000 stroke points against encoding the bare image as PNG (aim: at most 1.3 times). Each pair
// is timed in one benchmark, its sides in turn.
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/view/yardim/mesaj/mesaj_controller.h"
#include "arayuz/view/yardim/mesaj/resim_cizim.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int destekMesajSayisi = 5000;

struct DestekOrtam {
    DestekOrtam()
    {
        std::vector<Mesaj> liste;
        const int64_t simdi = 1'800'000'000;
        for (int i = 0; i < destekMesajSayisi; ++i) {
            // Three messages an hour, shuffled in time, a few of them files.
            const int64_t t = simdi - int64_t((i * 7919) % destekMesajSayisi) * 1200;
            liste.emplace_back(i + 1, QStringLiteral("Mesaj %1 kağıt okuma sorusu").arg(i), std::nullopt,
                               i % 50 == 0 ? std::optional<QString>(QStringLiteral("d%1.pdf").arg(i)) : std::nullopt, t,
                               i % 3 == 0 ? 0 : t + 60, i % 2);
        }
        GenelHiveServis::_mesaj().addAll(std::move(liste));
    }
    TestAyarOrtami ayar;
};

// The list as the chat screen builds it against reading and sorting the same records bare.
void BM_MesajListesiniKur(benchmark::State& state)
{
    DestekOrtam ortam;
    MesajController c;
    c.isArsivModu.set(true);
    CiftSure cift;
    for (auto _ : state) {
        cift.olc(
            [&] {
                c.mesajlariEkranaGetir();
                benchmark::DoNotOptimize(c.mesajlar.liste().data());
            },
            [] {
                auto v = GenelHiveServis::_mesaj().values();
                std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->zamanUtc < b->zamanUtc; });
                benchmark::DoNotOptimize(v.data());
            });
    }
    cift.yaz(state, "oran", 2.0);
}
BENCHMARK(BM_MesajListesiniKur)->Unit(benchmark::kMillisecond);

QByteArray destekEkranGoruntusu()
{
    QImage r(3840, 2160, QImage::Format_RGB32);
    QPainter p(&r);
    p.fillRect(r.rect(), QColor(0xF5F4FB));
    for (int i = 0; i < 40; ++i)
        p.fillRect(QRect(100 + i * 90, 200 + (i % 7) * 200, 80, 150), QColor::fromHsv(i * 9, 120, 220));
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    r.save(&buf, "PNG");
    return b;
}

// The annotated screenshot as the chat sends it against encoding the bare image.
void BM_CizimliPng(benchmark::State& state)
{
    TestAyarOrtami ayar;
    const QByteArray goruntu = destekEkranGoruntusu();
    ResimCizimController c;
    c.editor = std::make_unique<ImageEditor>(QImage::fromData(goruntu), &c.cizimler);
    // A window of 1,280 by 720 logical pixels.
    c.editor->sonBoyut = QSizeF(1280, 720);
    for (int i = 0; i < 2000; ++i) {
        c.noktaEkle(QPointF(100 + i % 1000, 400 + 250 * std::sin(i / 50.0)));
        if (i % 100 == 99)
            c.cizgiBitir();
    }
    const QImage kaynak = QImage::fromData(goruntu);
    CiftSure cift;
    for (auto _ : state) {
        cift.olc(
            [&] {
                const QByteArray png = c.getUint8List();
                benchmark::DoNotOptimize(png.data());
            },
            [&] {
                QByteArray b;
                QBuffer buf(&b);
                buf.open(QIODevice::WriteOnly);
                kaynak.save(&buf, "PNG");
                benchmark::DoNotOptimize(b.data());
            });
    }
    cift.yaz(state, "oran", 1.3);
}
BENCHMARK(BM_CizimliPng)->Unit(benchmark::kMillisecond);

} // namespace
