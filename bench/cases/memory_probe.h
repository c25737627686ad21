// SPDX-License-Identifier: MIT
// Peak memory of one run of a case, measured in a fresh process so that
// nothing the benchmark process allocated before can hide or inflate it.
#pragma once

#include <optional>
#include <string>

namespace orders_bench {

// Runs this executable again for the probe `name` on `orders` orders and
// returns the growth of the child's peak resident set (KiB) over that run.
long MeasurePeakInChild(const std::string& name, int orders);

// In the child: when the arguments ask for a probe, runs it, writes the
// growth to standard output and gives the exit code; otherwise nothing.
// Arguments: --memory-probe=<case>/<ours|libxml2> <orders> <directory>; the
// same command line runs one case once under a profiler.
std::optional<int> RunProbeIfAsked(int argc, char** argv);

}  // namespace orders_bench
