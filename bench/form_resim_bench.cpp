// Student-filled forms: the advanced A4 layout (booklet, number, class, a 19-character name and
// three blocks of 52 five-option questions) at 20 pixels per cell. The blank form is rendered and
// decoded once; each student is then written onto it and encoded as PNG. The floor, measured in
// the same run, draws as many rectangles, ellipses, lines and one-line texts as one filled form
// holds straight into a white image of the same size and encodes it. Both run on 100 students: at
// 1,000 the pair takes minutes. Printing 1,000 and 4,000 students is measured in form_yazdir_bench.
// The blank form as the PDF the preview prints, beside its aim of 500 KB.
#include "morvena/view/optik_form/disari_aktar/base_controller.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QPainter>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int katsayi = 20;
const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");

OptikFormAlanEntity alan(int64_t m, const QString& h, int64_t e, int64_t f, int64_t o, int64_t p, int64_t r)
{
    return OptikFormAlanEntity::olustur(e, f, h, QStringLiteral("Alan"), m, o, p, r);
}

OptikFormEntity gelismisForm()
{
    OptikFormEntity f;
    f.c = QStringLiteral("Gelişmiş A4");
    f.d = 4;
    f.e = 2;
    f.alanlar = {alan(1, alfabe, 1, 19, 0, 0, 1), alan(2, QStringLiteral("0123456789"), 1, 4, 0, 32, 1),
                 alan(4, QStringLiteral("ABCD"), 1, 1, 5, 32, 2), alan(3, QStringLiteral("ABCDEFGH"), 1, 2, 10, 32, 1),
                 alan(5, QStringLiteral("ABCDE"), 3, 52, 19, 0, 2)};
    return f;
}

OgrenciEntity ogrenci(int i)
{
    OgrenciEntity o;
    o.d = QStringLiteral("Öğrenci Adı Soyadı %1").arg(i);
    o.e = 1000 + i;
    o.f = QStringLiteral("%1B").arg(i % 8 + 1);
    return o;
}

// What one filled form holds.
struct Sayim {
    int dortgen = 0, elips = 0, cizgi = 0, yazi = 0;
};

Sayim say(const KoordinatForm& k, const OgrenciEntity& o)
{
    Sayim s;
    s.dortgen = 1 + 6;  // frame and marks
    s.cizgi = int(k.bilgiCizgiler.size());
    s.yazi = 3;  // header label, form name, the student's line
    for (const auto& a : k.alanlar) {
        s.dortgen += int(a.zebraDesenleri.size());
        s.cizgi += int(a.cizgiler.size());
        for (const auto& e : a.etiketler) {
            s.yazi += 1;
            s.dortgen += e.isKalin ? 1 : 0;
        }
        for (const auto& g : a.isaretleme) {
            s.elips += int(g.size());
            s.yazi += int(g.size());
        }
    }
    // Printed characters and their marks.
    const int karakter = int(o.d.size() + QString::number(o.e).size() + o.f->size());
    s.yazi += karakter;
    s.elips += karakter + 1;
    return s;
}

QByteArray png(const QImage& r)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    r.save(&buf, "PNG");
    return b;
}

void taban(const QSize& boyut, const Sayim& s)
{
    QImage r(boyut, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::white);
    {
        QPainter p(&r);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(ResimOlusturucu::yaziTipi(katsayi * 18.0 / 30.0));
        p.setPen(QPen(Qt::red, 0.8));
        const int sutun = boyut.width() / katsayi;
        auto yer = [&](int i) { return QPointF((i % sutun) * katsayi, (i / sutun % 60) * katsayi); };
        for (int i = 0; i < s.dortgen; ++i)
            p.fillRect(QRectF(yer(i), QSizeF(katsayi, katsayi)), QColor(255, 0, 0, 40));
        for (int i = 0; i < s.cizgi; ++i)
            p.drawLine(yer(i), yer(i) + QPointF(katsayi, 0));
        for (int i = 0; i < s.elips; ++i)
            p.drawEllipse(yer(i) + QPointF(10, 10), 8.2, 8.2);
        for (int i = 0; i < s.yazi; ++i)
            p.drawText(QRectF(yer(i), QSizeF(katsayi, katsayi)), Qt::AlignCenter, QStringLiteral("A"));
    }
    benchmark::DoNotOptimize(png(r));
}

void BM_OgrenciFormlari(benchmark::State& state)
{
    TestAyarOrtami ayar;
    const int adet = int(state.range(0));
    auto form = KoordinatForm::getInstance(gelismisForm(), katsayi);
    const auto bosPng = ResimOlusturucu::formImageTekil(*form, 2, true, QColor(255, 0, 0), false, false);
    const QImage bos = QImage::fromData(*bosPng, "PNG");
    const Sayim sayim = say(*form, ogrenci(0));
    using Saat = std::chrono::steady_clock;
    double formSn = 0;
    double tabanSn = 0;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        for (int i = 0; i < adet; ++i)
            benchmark::DoNotOptimize(ResimOlusturucu::formImageOgrenci(*form, bos, ogrenci(i), false, i % 4));
        const auto t1 = Saat::now();
        for (int i = 0; i < adet; ++i)
            taban(bos.size(), sayim);
        const auto t2 = Saat::now();
        formSn += std::chrono::duration<double>(t1 - t0).count();
        tabanSn += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["form_ms"] = formSn * 1000 / double(state.iterations());
    state.counters["taban_ms"] = tabanSn * 1000 / double(state.iterations());
    state.counters["oran"] = tabanSn > 0 ? formSn / tabanSn : 0;
    state.counters["tepe_mb"] = tepeBellekMb();
}

// The blank form, PDF-only, at the default image quality (40 pixels per cell) and the highest (50).
void BM_BosFormPdf(benchmark::State& state)
{
    TestAyarOrtami ayar;
    optik_form::Ayar().setGoruntuKaliteType(state.range(0));
    qint64 bayt = 0;
    for (auto _ : state) {
        optik_form::BaseController c;
        c.optikForm = gelismisForm();
        const QList<DosyaData> l = QCoro::waitFor(c.dosyalariKaydet(true));
        bayt = l.isEmpty() ? 0 : l.first().bytes->size();
    }
    state.counters["kb"] = double(bayt) / 1024.0;
    state.counters["kb_hedef"] = 500;
    state.SetLabel("aim: kb <= 500");
}

}

BENCHMARK(BM_BosFormPdf)->Arg(5)->Arg(7)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrenciFormlari)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
