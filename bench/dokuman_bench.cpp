// A 2,000-row, 30-column report table written as PDF (layout and rendering), Excel and CSV.
#include "arayuz/io/dokuman/excel/excel_olusturucu.h"
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "arayuz/io/dokuman/text/text_olusturucu.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {
// Every value comes from the row and column numbers alone, so each benchmark gets the same table
// on every run.
DokumanData kayit()
{
    TabloData t;
    t.basliklar = {{"ders", QString("Matematik")}, {"sinif", QString("9/A")}};
    QStringList ust;
    for (int c = 0; c < 30; ++c)
        ust << QStringLiteral("S%1").arg(c);
    // The headings go in as row 0, so the table holds 2,001 rows in all.
    t.satirlar.append(ust);
    for (int r = 1; r <= 2000; ++r) {
        QStringList s{QStringLiteral("Öğrenci %1").arg(r)};
        // Starts at 1 because the name already fills column 0; row 1, column 1 gives (31 + 7) %
        // 100, the text "38.5".
        for (int c = 1; c < 30; ++c)
            s << QString::number((r * 31 + c * 7) % 100) + QStringLiteral(".5");
        t.satirlar.append(s);
    }
    // One alignment per column: all 30 centred, then the name column set to left.
    t.hizalamalar = QList<HizalamaType>(30, HizalamaType::orta);
    t.hizalamalar[0] = HizalamaType::sol;
    return DokumanData("Sayfa", 3, 1, std::nullopt, false, 0, DokumanTema::koyu(), {QList<TabloData>{t}, QString("Sınav"), QString("Rapor")});
}

void BM_Pdf(benchmark::State& s)
{
    const DokumanData d = kayit();
    for (auto _ : s) {
        // Built anew in each pass, so its construction is timed too; the table itself is made
        // once, outside the timing.
        PdfGenelOlusturucu o(d);
        o.footerTarih = "5.3.2025";
        auto b = o.getDokuman().kaydet();
        benchmark::DoNotOptimize(b);
        // Overwritten on each pass, so the last output's size is reported, 0 if there was none.
        s.counters["bayt"] = double(b ? b->size() : 0);
    }
}

void BM_Excel(benchmark::State& s)
{
    const DokumanData d = kayit();
    for (auto _ : s) {
        auto b = ExcelOlusturucu(d).kaydet();
        benchmark::DoNotOptimize(b);
        s.counters["bayt"] = double(b ? b->size() : 0);
    }
}

void BM_Csv(benchmark::State& s)
{
    const DokumanData d = kayit();
    for (auto _ : s) {
        auto b = TextOlusturucu(*d.tablolar).kaydet(true);
        benchmark::DoNotOptimize(b);
        s.counters["bayt"] = double(b.size());
    }
}
}

BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Excel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, as Qt's font handling needs a QGuiApplication.
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
