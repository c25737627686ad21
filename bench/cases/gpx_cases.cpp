// SPDX-License-Identifier: MIT
// Reading a GPX track through the generated binding and through the
// hand-written one it replaces, in one run: gpx_read/<generated|handwritten>/<points>.
#include <benchmark/benchmark.h>

#include "cases/case_support.h"
#include "gpx/gpx_reading.h"

namespace gpx_bench {
namespace {

template <double (*Read)(const std::filesystem::path&)>
void ReadTrack(benchmark::State& state) {
  orders_bench::Guarded(state, [&] {
    const std::filesystem::path& file = TrackFile(static_cast<int>(state.range(0)));
    double sum = 0;
    for (auto _ : state) sum = Read(file);
    // Checked after the timed reads, so that each case's first read is its own.
    if (sum != ReadWithHandwrittenBinding(file) || sum != ReadWithGeneratedBinding(file)) {
      state.SkipWithError("the bindings read different values");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
  });
}

const bool kRegistered = [] {
  for (const char* name : {"gpx_read/generated", "gpx_read/handwritten"}) {
    auto* read = std::string_view(name).ends_with("generated") ? ReadTrack<ReadWithGeneratedBinding>
                                                               : ReadTrack<ReadWithHandwrittenBinding>;
    benchmark::RegisterBenchmark(name, read)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  return true;
}();

}  // namespace
}  // namespace gpx_bench
