// SPDX-License-Identifier: MIT
// Peak memory of loading and reading, and of building and saving, on the
// library and on libxml2: the counter peak_KiB, one fresh process per run.
#include <benchmark/benchmark.h>

#include <string>

#include "cases/case_support.h"
#include "cases/memory_probe.h"

namespace orders_bench {
namespace {

void PeakMemory(benchmark::State& state, const std::string& probe) {
  Guarded(state, [&] {
    long peak = 0;
    for (auto _ : state) peak = MeasurePeakInChild(probe, static_cast<int>(state.range(0)));
    state.counters["peak_KiB"] = static_cast<double>(peak);
  });
}

void MemorySettings(benchmark::internal::Benchmark* benchmark) {
  OrdersSizes(benchmark);
  benchmark->Iterations(1)->Repetitions(3);
}

// A gigabyte takes its time: one run of each size.
void StreamingMemorySettings(benchmark::internal::Benchmark* benchmark) {
  StreamingSizes(benchmark);
  benchmark->Iterations(1)->Repetitions(1);
}

const bool kRegistered = [] {
  for (const char* probe : {"load_read/ours", "load_read/libxml2", "build_save/ours", "build_save/libxml2",
                            "transform/ours", "transform/libxml2"}) {
    benchmark::RegisterBenchmark(("memory_" + std::string(probe)).c_str(), PeakMemory, std::string(probe))
        ->Apply(MemorySettings);
  }
  for (const char* probe :
       {"stream_read/ours", "stream_read/libxml2", "stream_write/ours", "stream_write/libxml2"}) {
    benchmark::RegisterBenchmark(("memory_" + std::string(probe)).c_str(), PeakMemory, std::string(probe))
        ->Apply(StreamingMemorySettings);
  }
  return true;
}();

}  // namespace
}  // namespace orders_bench
