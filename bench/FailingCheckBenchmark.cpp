// A benchmark whose check of its own result fails: its program must exit with an error, so
// that a benchmark that measures something broken fails its test (see BenchRatios.h).
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ResultIsWrong(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += 1);
    state.SkipWithError("the result is not what the benchmark expected");
}
BENCHMARK(BM_ResultIsWrong);

} // namespace

int main(int argc, char** argv)
{
    return nb::bench::RunWithRatios(argc, argv);
}
