// What every orders case shares: the sizes, the reporting settings and the
// checks that keep a fast but wrong implementation from being reported.
#pragma once

#include <benchmark/benchmark.h>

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

inline const Workload& WorkloadOf(const benchmark::State& state) {
  return Workload::Get(static_cast<int>(state.range(0)));
}

inline void CheckTotal(benchmark::State& state, double total, const Workload& workload) {
  if (total != workload.ExpectedTotal()) {
    state.SkipWithError(("wrong order total " + std::to_string(total)).c_str());
  }
}

inline void CountOrders(benchmark::State& state, const Workload& workload) {
  state.SetItemsProcessed(state.iterations() * workload.Size());
}

// Runs a case body; an exception marks the case as failed instead of ending
// the whole run.
template <class Body>
void Guarded(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

}  // namespace orders_bench
