# SPDX-License-Identifier: MIT
# Benchmarks of the COM runtime stand-in's text conversion (public API only).
list(APPEND OSTREL_BENCH_SOURCES com_bench.cpp)
