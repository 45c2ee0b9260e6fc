#pragma once

// Ratios between benchmarks' times, printed under Google Benchmark's own table, so that a
// goal such as "at most 1.2x its floor" reads off one run. A benchmark that reports an error
// (state.SkipWithError: its own check of its result failed) makes the program exit with 1, so
// that its ctest test fails instead of passing with an "ERROR OCCURRED" line nobody reads.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace nb::bench {

struct Ratio
{
    std::string Label;
    std::string Numerator; // a benchmark's full name, e.g. "BM_Save/10"
    // Another benchmark's full name; empty: the floor the benchmark timed in its own iterations
    // (its counter "x_floor", see TimeAgainstFloor).
    std::string Denominator;
    double Goal; // the most the ratio may be; 0: none (the goal is a Bound)
};

// A goal in time alone, for what a player waits on without a floor to compare with.
struct Bound
{
    std::string Label;
    std::string Benchmark;
    double GoalMilliseconds;
};

struct Goals
{
    std::vector<Ratio> Ratios{};
    std::vector<Bound> Bounds{};
};

// Set by the benchmarks' ctest tests: a run that checks every benchmark's result in little
// time, over smaller fixtures where a full-size one takes long to write. Not for figures.
inline bool QuickRun()
{
    const char* quick = std::getenv("NB_BENCH_QUICK");
    return quick != nullptr && *quick != '\0' && *quick != '0';
}

// "min/median/max" of the values and how many there are, or the one value; unit after each.
inline std::string Spread(std::vector<double> values, const char* format, const char* unit)
{
    std::sort(values.begin(), values.end());
    auto text = [format, unit](double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, format, value);
        return std::string(buffer) + unit;
    };
    if (values.size() == 1)
        return text(values.front());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return text(values.front()) + " / " + text(median) + " / " + text(values.back()) +
           " (min / median / max of " + std::to_string(n) + " runs)";
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(Goals goals) : m_goals(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                ++m_errors;
                continue;
            }
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            m_seconds[name].push_back(run.real_accumulated_time /
                                      static_cast<double>(run.iterations));
            if (const auto floor = run.counters.find("x_floor"); floor != run.counters.end())
                m_floorRatios[name].push_back(floor->second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_goals.Ratios) {
            const std::vector<double> values = Values(ratio);
            if (values.empty())
                continue;
            if (ratio.Goal == 0) {
                std::printf("%-52s %s\n", ratio.Label.c_str(), Spread(values, "%.2f", "x").c_str());
                continue;
            }
            const bool met = std::ranges::all_of(values, [&](double v) { return v <= ratio.Goal; });
            std::printf("%-52s %s  (goal at most %.2fx: %s)\n", ratio.Label.c_str(),
                        Spread(values, "%.2f", "x").c_str(), ratio.Goal, met ? "met" : "NOT met");
        }
        for (const Bound& bound : m_goals.Bounds) {
            const auto seconds = m_seconds.find(bound.Benchmark);
            if (seconds == m_seconds.end())
                continue;
            std::vector<double> milliseconds;
            for (double value : seconds->second)
                milliseconds.push_back(value * 1000);
            const bool met = std::ranges::all_of(
                milliseconds, [&](double v) { return v <= bound.GoalMilliseconds; });
            std::printf("%-52s %s  (goal at most %.0f ms: %s)\n", bound.Label.c_str(),
                        Spread(milliseconds, "%.1f", " ms").c_str(), bound.GoalMilliseconds,
                        met ? "met" : "NOT met");
        }
        if (m_errors > 0)
            std::printf("%d benchmark(s) failed their own check: see ERROR OCCURRED above\n",
                        m_errors);
    }

    int Errors() const { return m_errors; }

private:
    std::vector<double> Values(const Ratio& ratio) const
    {
        if (ratio.Denominator.empty()) {
            const auto own = m_floorRatios.find(ratio.Numerator);
            return own == m_floorRatios.end() ? std::vector<double>{} : own->second;
        }
        const auto numerator = m_seconds.find(ratio.Numerator);
        const auto denominator = m_seconds.find(ratio.Denominator);
        if (numerator == m_seconds.end() || denominator == m_seconds.end())
            return {};
        std::vector<double> values;
        for (std::size_t i = 0; i < numerator->second.size() && i < denominator->second.size(); ++i)
            values.push_back(numerator->second[i] / denominator->second[i]);
        return values;
    }

    Goals m_goals;
    std::map<std::string, std::vector<double>> m_seconds;
    std::map<std::string, std::vector<double>> m_floorRatios;
    int m_errors = 0;
};

// Runs the benchmarks selected on the command line and prints the ratios among them. Exit
// status 1 when a benchmark failed its check or the command line was wrong.
inline int RunWithRatios(int argc, char** argv, Goals goals = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(goals));
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark matched\n");
        return 1;
    }
    return reporter.Errors() > 0 ? 1 : 0;
}

} // namespace nb::bench
