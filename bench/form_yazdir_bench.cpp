// Printing students onto forms: students on the advanced A4 form exported PDF-only by the export
// engine (the blank form written once as a vector drawing and placed on every page under each
// student's texts and marks, the pages made on every core and streamed into the PDF). The floor,
// measured in the same run at 1,000 students, draws the same shapes straight into a QPdfWriter,
// a page each. Aims, printed beside their figures: at 1,000 students the engine takes at most 1.5
// times the floor; at most 300 KB a page; peak memory of the export at most 300 MB at 1,000 and
// at 4,000 students (the floor, run after the export, is not counted).
#include "morvena/view/optik_form/disari_aktar/base_controller.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

const QString yazdirAlfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");

OptikFormEntity yazdirForm()
{
    const auto alan = [](int64_t m, const QString& h, int64_t e, int64_t f, int64_t o, int64_t p, int64_t r) {
        return OptikFormAlanEntity::olustur(e, f, h, QStringLiteral("Alan"), m, o, p, r);
    };
    OptikFormEntity f;
    f.c = QStringLiteral("Gelişmiş A4");
    f.d = 4;
    f.e = 2;
    f.alanlar = {alan(1, yazdirAlfabe, 1, 19, 0, 0, 1), alan(2, QStringLiteral("0123456789"), 1, 4, 0, 32, 1),
                 alan(3, QStringLiteral("ABCDEFGH"), 1, 2, 10, 32, 1), alan(5, QStringLiteral("ABCDE"), 3, 52, 19, 0, 2)};
    return f;
}

OgrenciEntity yazdirOgrenci(int i)
{
    OgrenciEntity o;
    o.d = QStringLiteral("Öğrenci Adı Soyadı %1").arg(i);
    o.e = 1000 + i;
    o.f = QStringLiteral("%1B").arg(i % 8 + 1);
    return o;
}

// The floor: the layout's shapes drawn as vectors, one page per student.
QByteArray yazdirTaban(const KoordinatForm& k, int adet)
{
    QByteArray bayt;
    QBuffer buf(&bayt);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(k.form.w > k.form.h ? QPageLayout::Landscape : QPageLayout::Portrait);
    w.setResolution(72);
    QPainter p(&w);
    const double olcek = std::min(w.width() / k.form.w, w.height() / k.form.h);
    const auto r = [olcek](const Dortgen& d, double x = 0, double y = 0) {
        return QRectF((x + d.x) * olcek, (y + d.y) * olcek, d.w * olcek, d.h * olcek);
    };
    p.setFont(ResimOlusturucu::yaziTipi(olcek * 0.5));
    for (int i = 0; i < adet; ++i) {
        if (i > 0)
            w.newPage();
        const OgrenciEntity o = yazdirOgrenci(i);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r(k.dis));
        for (const Dortgen& s : k.semboller())
            p.fillRect(r(s), Qt::black);
        p.drawText(r(k.bilgi), Qt::AlignLeft, ResimOlusturucu::ogrenciBilgiSatiri(o, false));
        int karakter = 0;
        for (const KoordinatAlan& a : k.alanlar) {
            const double x = k.isaretleme.x + a.ana.x, y = k.isaretleme.y + a.ana.y;
            for (const Dortgen& e : a.etiketler)
                p.drawText(r(e, x, y), Qt::AlignCenter, e.yazi);
            for (const auto& satir : a.isaretleme) {
                for (const Dortgen& b : satir) {
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(r(b, x, y));
                    p.drawText(r(b, x, y), Qt::AlignCenter, b.yazi);
                }
                // The student's character of this row, filled.
                if (a.optikFormAlanEntity.m <= 3 && !satir.empty() && karakter++ % 2 == 0) {
                    p.setBrush(Qt::black);
                    p.drawEllipse(r(satir[karakter % satir.size()], x, y));
                }
            }
        }
    }
    p.end();
    return bayt;
}

// The peak resident memory since the last call, in MB: the kernel's high-water mark is reset
// (Linux 4.0 and later); where it cannot be, the peak of the whole process.
double tepeBellekSifirla()
{
    double tepe = 0;
    std::ifstream durum("/proc/self/status");
    for (std::string satir; std::getline(durum, satir);)
        if (satir.rfind("VmHWM:", 0) == 0)
            tepe = std::stod(satir.substr(6)) / 1024.0;
    std::ofstream("/proc/self/clear_refs") << "5";
    return tepe > 0 ? tepe : tepeBellekMb();
}

void BM_FormYazdir(benchmark::State& state)
{
    TestAyarOrtami ayar;
    optik_form::Ayar().setGoruntuKaliteType(1);  // 20 pixels per cell
    const int adet = int(state.range(0));
    optik_form::SinifData sinif;
    sinif.isSecildi = true;
    sinif.sinifAd = QStringLiteral("9-A");
    for (int i = 0; i < adet; ++i)
        sinif.ogrenciler.push_back(yazdirOgrenci(i));
    optik_form::Ayar().setIsBirlestir(true);
    auto k = KoordinatForm::getInstance(yazdirForm(), 20, 1);
    // The floor is drawn at 1,000 students only: the ratio's aim is set there.
    const bool taban = adet <= 1000;
    using Saat = std::chrono::steady_clock;
    double motorSn = 0, tabanSn = 0, tepe = 0;
    qint64 pdfBayt = 0;
    for (auto _ : state) {
        QList<DosyaData> l;
        tepeBellekSifirla();
        const auto t0 = Saat::now();
        {
            optik_form::BaseController c;
            c.optikForm = yazdirForm();
            l = QCoro::waitFor(c.dosyalariKaydet(true, false, std::vector{sinif}));
        }
        const auto t1 = Saat::now();
        tepe = std::max(tepe, tepeBellekSifirla());
        pdfBayt = l.isEmpty() ? 0 : l.first().bytes->size();
        l.clear();
        if (taban)
            benchmark::DoNotOptimize(yazdirTaban(*k, adet));
        const auto t2 = Saat::now();
        motorSn += std::chrono::duration<double>(t1 - t0).count();
        tabanSn += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["motor_ms"] = motorSn * 1000 / n;
    if (taban) {
        state.counters["taban_ms"] = tabanSn * 1000 / n;
        state.counters["oran"] = tabanSn > 0 ? motorSn / tabanSn : 0;
        state.counters["oran_hedef"] = 1.5;
    }
    state.counters["kb_sayfa"] = double(pdfBayt) / 1024.0 / adet;
    state.counters["kb_sayfa_hedef"] = 300;
    state.counters["tepe_mb"] = tepe;
    state.counters["tepe_mb_hedef"] = 300;
    state.SetLabel(taban ? "aims: oran <= 1.5, kb_sayfa <= 300, tepe_mb <= 300"
                         : "aims: kb_sayfa <= 300, tepe_mb <= 300");
}

}

BENCHMARK(BM_FormYazdir)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);
