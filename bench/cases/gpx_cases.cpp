// SPDX-License-Identifier: MIT
// Reading a GPX track through the generated binding, the way gpx-tool's
// statistics read it: gpx_read/generated/<points>. It has no libxml2 twin, so
// bench/compare leaves it out; run it with --benchmark_filter=gpx_read.
// Measured against the hand-written binding it replaced when the generator
// came (docs/generator.md, "Figures").
#include <benchmark/benchmark.h>

#include "cases/case_support.h"
#include "gpx/gpx_reading.h"

namespace gpx_bench {
namespace {

void ReadTrack(benchmark::State& state) {
  orders_bench::Guarded(state, [&] {
    const std::filesystem::path& file = TrackFile(static_cast<int>(state.range(0)));
    double sum = 0;
    for (auto _ : state) sum = ReadWithGeneratedBinding(file);
    if (sum == 0) state.SkipWithError("nothing read");
    state.SetItemsProcessed(state.iterations() * state.range(0));
  });
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("gpx_read/generated", ReadTrack)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace gpx_bench
