#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// The peak resident memory of this process so far, in MB.
inline double tepeBellekMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

// The peak resident memory since the last call, in MB: the kernel's high-water mark is reset
// (Linux 4.0 and later); where it cannot be, the peak of the whole process.
inline double tepeBellekSifirla()
{
    double tepe = 0;
    std::ifstream durum("/proc/self/status");
    for (std::string satir; std::getline(durum, satir);)
        if (satir.rfind("VmHWM:", 0) == 0)
            tepe = std::stod(satir.substr(6)) / 1024.0;
    std::ofstream("/proc/self/clear_refs") << "5";
    return tepe > 0 ? tepe : tepeBellekMb();
}

// The aim of a figure that must stay at or below it (a ratio against its floor, a time per page):
// counter "<ad>_hedef" beside counter "<ad>". The programs' reporter lists each figure with its
// aim at the end and says whether it was met.
inline void hedefYaz(benchmark::State& state, const std::string& ad, double hedef)
{
    state.counters[ad + "_hedef"] = hedef;
}

// The ratio of a measured time against its floor's, as counter "<ad>", with its aim.
inline void oranYaz(benchmark::State& state, const std::string& ad, double olculen, double taban, double hedef)
{
    state.counters[ad] = taban > 0 ? olculen / taban : 0;
    hedefYaz(state, ad, hedef);
}

// A ratio of two benchmarks of the program: the real time per iteration of the measured one over
// its floor's (each named by its function and arguments, "BM_X" or "BM_X/200"), with its aim.
struct BenchOrani {
    std::string olculen;
    std::string taban;
    double hedef;
};
inline std::vector<BenchOrani>& benchOranlari()
{
    static std::vector<BenchOrani> l;
    return l;
}
// For a namespace-scope constant of the bench file: the pair is listed after the last run.
inline bool benchOraniEkle(std::string olculen, std::string taban, double hedef)
{
    benchOranlari().push_back({std::move(olculen), std::move(taban), hedef});
    return true;
}

// The console reporter with the figures that have an aim listed again after the last run, each
// beside its aim, and the ratios of the pairs of benchmarks registered with benchOraniEkle. With
// repetitions the medians are listed.
class HedefRaporcu : public benchmark::ConsoleReporter {
public:
    HedefRaporcu() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& raporlar) override
    {
        ConsoleReporter::ReportRuns(raporlar);
        for (const Run& r : raporlar) {
            const bool ortanca = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || !(ortanca || (r.run_type == Run::RT_Iteration && r.repetitions <= 1)))
                continue;
            const double saniye = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            _sureler.emplace_back(r.run_name.function_name, saniye);
            if (!r.run_name.args.empty())
                _sureler.emplace_back(r.run_name.function_name + "/" + r.run_name.args, saniye);
            for (const auto& [ad, sayac] : r.counters) {
                const std::string sonek = "_hedef";
                if (ad.size() <= sonek.size() || ad.compare(ad.size() - sonek.size(), sonek.size(), sonek) != 0)
                    continue;
                const std::string figur = ad.substr(0, ad.size() - sonek.size());
                const auto deger = r.counters.find(figur);
                if (deger != r.counters.end())
                    _satirlar.push_back({r.benchmark_name(), figur, deger->second.value, sayac.value});
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const BenchOrani& o : benchOranlari()) {
            const double olculen = sure(o.olculen), taban = sure(o.taban);
            if (olculen > 0 && taban > 0)
                _satirlar.push_back({o.olculen + " / " + o.taban, "time", olculen / taban, o.hedef});
        }
        if (_satirlar.empty())
            return;
        std::FILE* f = stdout;
        std::fflush(f);
        std::fprintf(f, "\nAims (each figure at most its aim):\n");
        for (const Satir& s : _satirlar)
            std::fprintf(f, "  %-64s %-20s %8.3f  aim %8.3f  %s\n", s.benchmark.c_str(), s.figur.c_str(), s.deger, s.hedef,
                         s.deger <= s.hedef ? "met" : "MISSED");
        std::fflush(f);
    }

private:
    double sure(const std::string& ad) const
    {
        for (const auto& [a, s] : _sureler)
            if (a == ad)
                return s;
        return 0;
    }

    struct Satir {
        std::string benchmark;
        std::string figur;
        double deger;
        double hedef;
    };
    std::vector<Satir> _satirlar;
    std::vector<std::pair<std::string, double>> _sureler;
};
