// What splitting rows over the cores costs and saves: a row copy of a given
// size (a memory-bound kernel, the least to gain) run as one band on the
// caller or as one band per core. The smallest size at which the bands win
// is where a kernel's minimum band size belongs.
//
//   parallel_rows_bench --benchmark_filter=CopyRows
#include "imaging/parallel_rows.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace quiltara;

constexpr int kRowBytes = 1920 * 4;

// Arg(0): kilobytes copied; Arg(1): 1 = one band, 0 = a band per core.
void BM_CopyRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0) * 1024 / kRowBytes);
    const bool oneBand = state.range(1) != 0;
    std::vector<std::uint8_t> source(static_cast<std::size_t>(rows) * kRowBytes, 7);
    std::vector<std::uint8_t> target(source.size());
    for (auto _ : state) {
        imaging::parallelRows(rows, oneBand ? rows : 1, [&](int, int first, int last) {
            std::memcpy(target.data() + static_cast<std::size_t>(first) * kRowBytes,
                        source.data() + static_cast<std::size_t>(first) * kRowBytes,
                        static_cast<std::size_t>(last - first) * kRowBytes);
        });
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * rows * kRowBytes);
}

} // namespace

BENCHMARK(BM_CopyRows)
    ->ArgsProduct({{256, 1024, 2048, 4096, 8192, 32768}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

BENCHMARK_MAIN();
