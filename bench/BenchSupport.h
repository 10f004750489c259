#pragma once

// What every benchmark program of ours shares: five repetitions unless the command line asks for
// another number, and the medians of each benchmark kept for the ratio lines printed at the end.

#include <benchmark/benchmark.h>
#include <unistd.h>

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
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" || run.error_occurred)
                continue;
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

}  // namespace bench
