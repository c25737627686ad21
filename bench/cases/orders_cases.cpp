// SPDX-License-Identifier: MIT
// The timed cases: each one on the library (ours) and on libxml2 directly,
// named <case>/<ours|libxml2>/<orders>.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "cases/case_support.h"
#include "ours/ours_orders.h"
#include "raw/raw_orders.h"
#include "workload/run_directory.h"

namespace orders_bench {
namespace {

// Times building, reading, validating, serialising and transforming the orders, once through the
// library and once through libxml2. Each body runs inside Guarded, prepares its input before the
// state loop so that only the loop is timed, and afterwards reports its throughput; the build,
// read and transform cases also check their result there. Building and reading take the function
// under test as a template argument, so both sides share one body, while the other cases need a
// body per side because they hold different document objects. The cases register themselves during
// static initialisation.
template <void (*Build)(const std::vector<OrderData>&, const std::filesystem::path&)>
void BuildSave(benchmark::State& state, const char* tag) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    // The tag becomes part of the request for an output path, which keeps the two sides' files
    // apart.
    const std::filesystem::path output = workload.OutputPath(tag);
    for (auto _ : state) Build(workload.Orders(), output);
    CountOrders(state, workload);
    // Whatever was saved must read back to the same total.
    CheckTotal(state, raw::LoadAndRead(output), workload);
  });
}

template <double (*LoadAndRead)(const std::filesystem::path&)>
void LoadRead(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    double total = 0.0;
    for (auto _ : state) total = LoadAndRead(workload.DocumentPath());
    CountOrders(state, workload);
    // Each pass overwrites the total, so the check covers the last pass and costs no measured
    // time.
    CheckTotal(state, total, workload);
  });
}

void ValidateOurs(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    ours::LoadedOrders loaded(workload.DocumentPath());
    loaded.Validate();  // compiles and caches the schema, as libxml2's schema is compiled outside the loop
    for (auto _ : state) loaded.Validate();
    CountOrders(state, workload);
  });
}

void ValidateLibxml2(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    // Schema and document are prepared once, outside the loop, so a pass measures validation
    // alone.
    const raw::Validator validator(RunDirectory::Path() / kSchemaFileName);
    const XmlDoc doc = raw::Load(workload.DocumentPath());
    for (auto _ : state) {
      if (!validator.IsValid(doc.get())) {
        state.SkipWithError("document not valid");
        // SkipWithError does not leave the loop by itself; the break does.
        break;
      }
    }
    CountOrders(state, workload);
  });
}

void SerialiseOurs(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    ours::LoadedOrders loaded(workload.DocumentPath());
    std::size_t length = 0;
    for (auto _ : state) length = loaded.Serialise();
    // Every pass serialises the same document, so the last length stands for all of them: 10
    // passes of 5000 give 50000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
  });
}

void SerialiseLibxml2(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    const XmlDoc doc = raw::Load(workload.DocumentPath());
    std::size_t length = 0;
    for (auto _ : state) length = raw::Serialise(doc.get());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
  });
}

// The orders to a text summary; both sides compile the stylesheet on every
// run, as the library's Transform loads it anew.
void TransformOurs(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    ours::LoadedOrders loaded(workload.DocumentPath());
    const std::filesystem::path stylesheet = RunDirectory::Path() / kSummaryFileName;
    std::string output;
    // The output is declared outside the loop so that the last summary survives for CheckSummary.
    for (auto _ : state) output = loaded.Transform(stylesheet);
    CountOrders(state, workload);
    CheckSummary(state, output, workload);
  });
}

void TransformLibxml2(benchmark::State& state) {
  Guarded(state, [&] {
    const Workload& workload = WorkloadOf(state);
    const XmlDoc doc = raw::Load(workload.DocumentPath());
    const std::filesystem::path stylesheet = RunDirectory::Path() / kSummaryFileName;
    std::string output;
    for (auto _ : state) output = raw::Transform(doc.get(), stylesheet);
    CountOrders(state, workload);
    CheckSummary(state, output, workload);
  });
}

// The initialiser runs before main, which puts the cases in the benchmark registry in time; the
// bool exists only to trigger it.
const bool kRegistered = [] {
  using benchmark::RegisterBenchmark;
  // The extra argument is handed on to BuildSave as its tag.
  RegisterBenchmark("build_save/ours", BuildSave<ours::BuildAndSave>, "ours")->Apply(OrdersSizes);
  RegisterBenchmark("build_save/libxml2", BuildSave<raw::BuildAndSave>, "libxml2")->Apply(OrdersSizes);
  RegisterBenchmark("load_read_positional/ours", LoadRead<ours::LoadAndReadByPosition>)->Apply(OrdersSizes);
  RegisterBenchmark("load_read_positional/libxml2", LoadRead<raw::LoadAndRead>)->Apply(OrdersSizes);
  RegisterBenchmark("load_read_walk/ours", LoadRead<ours::LoadAndReadByWalk>)->Apply(OrdersSizes);
  // The same libxml2 reader serves as the counterpart of both the positional and the walking read,
  // so the two library variants can be compared against one baseline.
  RegisterBenchmark("load_read_walk/libxml2", LoadRead<raw::LoadAndRead>)->Apply(OrdersSizes);
  RegisterBenchmark("validate/ours", ValidateOurs)->Apply(OrdersSizes);
  RegisterBenchmark("validate/libxml2", ValidateLibxml2)->Apply(OrdersSizes);
  RegisterBenchmark("serialise/ours", SerialiseOurs)->Apply(OrdersSizes);
  RegisterBenchmark("serialise/libxml2", SerialiseLibxml2)->Apply(OrdersSizes);
  RegisterBenchmark("transform/ours", TransformOurs)->Apply(OrdersSizes);
  RegisterBenchmark("transform/libxml2", TransformLibxml2)->Apply(OrdersSizes);
  return true;
}();

}  // namespace
}  // namespace orders_bench
