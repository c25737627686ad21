// SPDX-License-Identifier: MIT
// What every orders case shares: the sizes, the reporting settings and the
// checks that keep a fast but wrong implementation from being reported.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <exception>
#include <string>

#include "workload/workload.h"

namespace orders_bench {

inline constexpr int kSmallSize = 4000;
inline constexpr int kLargeSize = 40000;

// Both sizes, wall-clock time in milliseconds.
inline void OrdersSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(kSmallSize)->Arg(kLargeSize)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The streaming cases' documents: about 100 MB and 1.07 GB of orders.
inline constexpr int kStreamingSmallSize = 125000;
inline constexpr int kStreamingLargeSize = 1300000;

inline void StreamingSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(kStreamingSmallSize)->Arg(kStreamingLargeSize)->Unit(benchmark::kMillisecond)->UseRealTime();
}

inline const Workload& WorkloadOf(const benchmark::State& state) {
  return Workload::Get(static_cast<int>(state.range(0)));
}

inline void CheckTotal(benchmark::State& state, double total, const Workload& workload) {
  if (total != workload.ExpectedTotal()) {
    state.SkipWithError(("wrong order total " + std::to_string(total)).c_str());
  }
}

// The summary's last lines count the orders: a wrong or empty output fails.
inline void CheckSummary(benchmark::State& state, const std::string& output, const Workload& workload) {
  if (output.find("orders: " + std::to_string(workload.Size()) + "\n") == std::string::npos) {
    state.SkipWithError("wrong summary");
  }
}

inline void CountOrders(benchmark::State& state, const Workload& workload) {
  state.SetItemsProcessed(state.iterations() * workload.Size());
}

// Runs a case body; an exception marks the case as failed instead of ending
// the whole run. Every case starts with the allocator's free lists merged and
// spare memory returned: otherwise the first allocations of a case pay for
// the frees of the case before it (glibc merges freed small blocks lazily,
// and after a 400 MB document that costs a large part of a run).
template <class Body>
void Guarded(benchmark::State& state, Body body) {
  malloc_trim(0);
  try {
    body();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

}  // namespace orders_bench
