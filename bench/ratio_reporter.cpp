/*
 * Prints the usual console report while keeping benchmark times in seconds, then sets them against
 * their references in a closing table. ReportRuns fills seconds_ as results arrive and Finalize
 * reads it at the end, so a benchmark and its reference may run in either order.
 */
#include "ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // With repetitions the median stands for the benchmark; without, the one run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        // The key leaves out suffixes such as /manual_time, so it matches the names in the aims.
        // Dividing by the unit's multiplier gives seconds: 250 us / 1e6 = 0.00025.
        if (median || single)
            seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %12s %10s  %-22s %s\n", "benchmark", "median", "ratio", "to", "aim");
    for (const TBenchmarkAim& aim : aims_) {
        const auto measured = seconds_.find(aim.Benchmark);
        const auto reference = aim.Reference.empty() ? seconds_.end() : seconds_.find(aim.Reference);
        if (measured == seconds_.end() || (!aim.Reference.empty() && reference == seconds_.end()))
            continue; // filtered out of this run
        const double referenceSeconds = aim.Reference.empty() ? aim.ReferenceSeconds : reference->second;
        const double ratio = measured->second / referenceSeconds;
        // Cut, not rounded, to five characters: 1/60 s becomes 16.666667 and shows as 16.66 ms.
        const std::string to = aim.Reference.empty() ? std::to_string(aim.ReferenceSeconds * 1e3).substr(0, 5) + " ms"
                                                     : aim.Reference;
        // A limit of 0 sets no aim: the ratio is printed without a verdict.
        if (aim.Limit > 0)
            std::printf("%-44s %9.1f us %9.2fx  %-22s <= %gx %s\n", aim.Benchmark.c_str(), measured->second * 1e6,
                        ratio, to.c_str(), aim.Limit, ratio <= aim.Limit ? "met" : "MISSED");
        else
            std::printf("%-44s %9.1f us %9.2fx  %s\n", aim.Benchmark.c_str(), measured->second * 1e6, ratio, to.c_str());
    }
}
