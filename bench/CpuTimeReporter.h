#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console's report, keeping each benchmark's CPU time per iteration so that main can print
// ratios measured in this one run.
class CpuTimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpuTime;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) cpuTime[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // "text: top / bottom" in `format`, when both benchmarks ran in this run.
    void PrintRatio(const char* text, const std::string& top, const std::string& bottom,
                    const char* format = "%.3f") const {
        const auto a = cpuTime.find(top), b = cpuTime.find(bottom);
        if (a == cpuTime.end() || b == cpuTime.end() || a->second <= 0.0 || b->second <= 0.0) return;
        std::printf("%s: ", text);
        std::printf(format, a->second / b->second);
        std::printf("\n");
    }
};
