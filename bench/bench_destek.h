#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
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

// The two sides of a ratio timed in one benchmark: each iteration runs both, the side that goes
// first alternating, so whatever load the machine carries falls on both alike.
class CiftSure {
public:
    template <class Olculen, class Taban>
    void olc(Olculen&& olculen, Taban&& taban)
    {
        if (_tur++ % 2 == 0) {
            _olculen += sure(olculen);
            _taban += sure(taban);
        } else {
            _taban += sure(taban);
            _olculen += sure(olculen);
        }
    }
    // Counter "<ad>" (the measured side's time over the floor's) with its aim, and each side's mean
    // time as "<ad>_olculen_ms" and "<ad>_taban_ms".
    void yaz(benchmark::State& state, const std::string& ad, double hedef) const
    {
        const double n = _tur > 0 ? double(_tur) : 1;
        state.counters[ad + "_olculen_ms"] = _olculen * 1000 / n;
        state.counters[ad + "_taban_ms"] = _taban * 1000 / n;
        oranYaz(state, ad, _olculen, _taban, hedef);
    }

private:
    template <class F>
    static double sure(F& f)
    {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    int _tur = 0;
    double _olculen = 0;
    double _taban = 0;
};

// The console reporter with the figures that have an aim listed again after the last run, each
// beside its aim. With repetitions the medians are listed.
class HedefRaporcu : public benchmark::ConsoleReporter {
public:
    HedefRaporcu() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& raporlar) override
    {
        ConsoleReporter::ReportRuns(raporlar);
        for (const Run& r : raporlar) {
            _hata = _hata || r.error_occurred;
            const bool ortanca = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || !(ortanca || (r.run_type == Run::RT_Iteration && r.repetitions <= 1)))
                continue;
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

    // True once a benchmark stopped with an error: its figures were never measured.
    bool hataVar() const { return _hata; }

private:
    bool _hata = false;
    struct Satir {
        std::string benchmark;
        std::string figur;
        double deger;
        double hedef;
    };
    std::vector<Satir> _satirlar;
};

// A reporter of another format that notes a benchmark stopped with an error.
template <class Raporcu>
class HataIzleyenRaporcu : public Raporcu {
public:
    void ReportRuns(const std::vector<typename Raporcu::Run>& raporlar) override
    {
        for (const auto& r : raporlar)
            _hata = _hata || r.error_occurred;
        Raporcu::ReportRuns(raporlar);
    }
    bool hataVar() const { return _hata; }

private:
    bool _hata = false;
};
