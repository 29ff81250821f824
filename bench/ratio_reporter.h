#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// What one benchmark is compared with: the time of another benchmark of the
// same run (so the ratio holds on a noisy machine), or a fixed time such as a
// display frame.
struct TBenchmarkAim {
    std::string Benchmark;
    std::string Reference;       // a benchmark's name, or empty for ReferenceSeconds
    double ReferenceSeconds = 0; // used when Reference is empty
    double Limit;                // the aim: at most this many times the reference; 0 for none
};

// The console report, followed by a table of each aimed benchmark's median
// time as a ratio to its reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<TBenchmarkAim> aims) : aims_(std::move(aims)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<TBenchmarkAim> aims_;
    std::map<std::string, double> seconds_; // median real time per iteration
};
