#pragma once

// Ratios between benchmarks' times, printed under Google Benchmark's own table, so that a
// goal such as "at most 12x the time for 10x the file" reads off one run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace nb::bench {

struct Ratio
{
    std::string Label;
    std::string Numerator; // a benchmark's full name, e.g. "BM_Save/10"
    std::string Denominator;
    double Goal; // the most the ratio may be
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_ratios) {
            const auto numerator = m_seconds.find(ratio.Numerator);
            const auto denominator = m_seconds.find(ratio.Denominator);
            if (numerator == m_seconds.end() || denominator == m_seconds.end())
                continue;
            const double value = numerator->second / denominator->second;
            std::printf("%-44s %6.2fx  (goal at most %.2fx: %s)\n", ratio.Label.c_str(), value,
                        ratio.Goal, value <= ratio.Goal ? "met" : "NOT met");
        }
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_seconds;
};

// Runs the benchmarks selected on the command line and prints the ratios among them.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace nb::bench
