// SPDX-License-Identifier: MIT
// The benchmark executable; it also serves as the child process of the
// memory probes.
#include <benchmark/benchmark.h>

#include "cases/memory_probe.h"

int main(int argc, char** argv) {
  if (const auto probe_exit = orders_bench::RunProbeIfAsked(argc, argv)) return *probe_exit;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
