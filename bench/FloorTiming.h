#pragma once

// A benchmark and its floor timed in the same iterations, one right after the other and in
// alternating order, so that a busy machine slows both alike. The benchmark's time is the
// subject's; its counters give both and their ratio, "x_floor", which RatioReporter prints.
// Register the benchmark with ->UseManualTime().
#include <benchmark/benchmark.h>
#include <chrono>

namespace nb::bench {

template <typename Subject, typename Floor>
void TimeAgainstFloor(benchmark::State& state, Subject&& subject, Floor&& floor)
{
    using Clock = std::chrono::steady_clock;
    double subjectSeconds = 0;
    double floorSeconds = 0;
    bool subjectFirst = true;
    auto timed = [](auto&& work) {
        const Clock::time_point start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        double seconds = 0;
        if (subjectFirst) {
            seconds = timed(subject);
            floorSeconds += timed(floor);
        } else {
            floorSeconds += timed(floor);
            seconds = timed(subject);
        }
        subjectFirst = !subjectFirst;
        subjectSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = subjectSeconds * 1000 / iterations;
    state.counters["floor_ms"] = floorSeconds * 1000 / iterations;
    state.counters["x_floor"] = subjectSeconds / floorSeconds;
}

} // namespace nb::bench
