// Shared main for the benchmarks: runs them with the console reporter, then prints how the
// framework's time compares with each peer measured in the same run. With
// --benchmark_repetitions=5 it gives the median and range of the five repetitions.
//
// The timed part of each benchmark is also what callgrind counts (bench/callgrind-ratios.py
// runs every benchmark under callgrind with collection off at the start): loop over
// zwbench::counted(state) instead of state, and pause with zwbench::pause / resume.
#pragma once

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZW_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define ZW_CALLGRIND_TOGGLE() ((void)0)
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zwbench {

// How many iterations ran inside zwbench::counted loops in this process.
inline long long& countedIterations() {
    static long long n = 0;
    return n;
}

// The benchmark loop with callgrind's collection on while it runs (a no-op elsewhere).
class Counted {
public:
    explicit Counted(benchmark::State& state) : m_state(state) {}
    class Iterator {
    public:
        explicit Iterator(benchmark::State::StateIterator it) : m_it(it) {}
        bool operator!=(const Iterator& end) const {
            const bool more = m_it != end.m_it;
            if (more)
                ++countedIterations();
            else
                ZW_CALLGRIND_TOGGLE(); // the last iteration ended
            return more;
        }
        Iterator& operator++() {
            ++m_it;
            return *this;
        }
        auto operator*() const { return *m_it; }

    private:
        benchmark::State::StateIterator m_it;
    };
    Iterator begin() {
        Iterator it(m_state.begin());
        ZW_CALLGRIND_TOGGLE();
        return it;
    }
    Iterator end() { return Iterator(m_state.end()); }

private:
    benchmark::State& m_state;
};
inline Counted counted(benchmark::State& state) {
    return Counted(state);
}
inline void pause(benchmark::State& state) {
    ZW_CALLGRIND_TOGGLE();
    state.PauseTiming();
}
inline void resume(benchmark::State& state) {
    state.ResumeTiming();
    ZW_CALLGRIND_TOGGLE();
}

// Records each repetition's time per iteration while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration && !r.error_occurred) {
                times[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
                units[r.benchmark_name()] = benchmark::GetTimeUnitString(r.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times; // in the benchmark's own unit
    std::map<std::string, std::string> units;
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double nanoseconds(const std::string& unit) {
    return unit == "s" ? 1e9 : unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1;
}

// pairs: (framework benchmark, peer benchmark). Prints "framework / peer" for each pair
// whose two benchmarks both ran: the ratio of the medians, and beside each side's median
// its range over the repetitions. ZW_BENCH_LIST_PAIRS=1 prints the pairs only, and
// ZW_BENCH_ITERATIONS_FILE names a file that gets the number of counted iterations (both
// for the callgrind script).
inline int runWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (const char* list = std::getenv("ZW_BENCH_LIST_PAIRS"); list && *list == '1') {
        for (const auto& [ours, peer] : pairs)
            std::printf("%s %s\n", ours.c_str(), peer.c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const char* path = std::getenv("ZW_BENCH_ITERATIONS_FILE"))
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%lld\n", countedIterations());
            std::fclose(f);
        }
    std::printf("\nratios (framework time / peer time, medians; below 1 means the framework is "
                "faster)\n");
    auto side = [&](const std::string& name) {
        const std::vector<double>& t = reporter.times[name];
        char text[128];
        const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
        std::snprintf(text, sizeof text, "%.4g %s (%.4g..%.4g, n=%zu)", median(t),
                      reporter.units[name].c_str(), *lo, *hi, t.size());
        return std::string(text);
    };
    for (const auto& [ours, peer] : pairs) {
        auto a = reporter.times.find(ours), b = reporter.times.find(peer);
        if (a == reporter.times.end() || b == reporter.times.end()) continue;
        // Both in nanoseconds for the ratio, whatever unit each prints in.
        const double peerMedian = median(b->second) * nanoseconds(reporter.units[peer]);
        if (!(peerMedian > 0)) continue;
        std::printf("  %-34s / %-34s = %7.3f   [%s / %s]\n", ours.c_str(), peer.c_str(),
                    median(a->second) * nanoseconds(reporter.units[ours]) / peerMedian,
                    side(ours).c_str(), side(peer).c_str());
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace zwbench
