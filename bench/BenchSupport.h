#pragma once

// What every benchmark program of ours shares: five repetitions unless the command line asks for
// another number, and the medians of each benchmark kept for the ratio lines printed at the end.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints as the console reporter does and keeps each benchmark's medians, by function name and,
/// for a benchmark with arguments, "/" and the arguments ("GlFrame/quality:1").
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With one repetition there are no aggregates: the single run stands for the median.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((!single && !median) || run.error_occurred) continue;
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            realTime[name] = run.GetAdjustedRealTime();
            cpuTime[name] = run.GetAdjustedCPUTime();
            for (const auto& [counter, value] : run.counters) counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> realTime;  ///< in each benchmark's own time unit
    std::map<std::string, double> cpuTime;
    std::map<std::string, std::map<std::string, double>> counters;
};

/// benchmark::Initialize with --benchmark_repetitions=5 added unless given. False (after saying
/// which) when an argument is not a benchmark option.
inline bool Initialize(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) repetitionsGiven |= std::string(argv[i]).starts_with("--benchmark_repetitions");
    static std::string defaultRepetitions = "--benchmark_repetitions=5";
    if (!repetitionsGiven) args.push_back(defaultRepetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

/// One line of the table scripts/bench prints: appended, tab-separated, to the file named by
/// $PARKLINE_BENCH_TABLE (nothing when it is not set, so a benchmark run by hand just prints).
inline void TableRow(const std::string& what, const std::string& measured, const std::string& goal, bool met) {
    const char* path = std::getenv("PARKLINE_BENCH_TABLE");
    if (!path || !*path) return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\t%s\t%s\t%s\n", what.c_str(), measured.c_str(), goal.c_str(), met ? "yes" : "NO");
        std::fclose(f);
    }
}

/// A row for a figure that could not be measured in this run, with the reason.
inline void TableRowMissing(const std::string& what, const std::string& why, const std::string& goal) {
    const char* path = std::getenv("PARKLINE_BENCH_TABLE");
    if (!path || !*path) return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\t(%s)\t%s\t-\n", what.c_str(), why.c_str(), goal.c_str());
        std::fclose(f);
    }
}

/// printf into a std::string, for table cells.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

/// The value below which `fraction` (0 … 1) of `samples` lie (nearest rank); 0 for no samples.
inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

}  // namespace bench
