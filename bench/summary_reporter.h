#pragma once

// Keeps each benchmark's real time per iteration in microseconds, for the summary a benchmark
// program prints after its runs. With repetitions, the aggregates are kept under their own
// names ("bmName/repeats:5_median").

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace varnimo::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                m_micros[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    double micros(const std::string& name) const {
        const auto it = m_micros.find(name);
        return it == m_micros.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_micros;
};

// What a summary line prints beside its target.
inline const char* verdict(bool met) {
    return met ? "met" : "NOT met";
}

} // namespace varnimo::bench
