// SPDX-License-Identifier: MIT
// Documents read and written a record at a time: the library's record
// stream and document writer against libxml2's reader (each order expanded
// and read by hand) and xmlTextWriter, on orders documents of about 100 MB
// and 1 GB made at bench time. Named stream_read/<ours|libxml2>/<orders>
// and stream_write/...; their peak memory is measured by memory_cases.cpp.
#include <benchmark/benchmark.h>

#include "cases/case_support.h"
#include "ours/ours_orders.h"
#include "raw/raw_orders.h"
#include "workload/large_document.h"

namespace orders_bench {
namespace {

void Read(benchmark::State& state, double (*read)(const std::filesystem::path&)) {
  Guarded(state, [&] {
    const LargeDocument& document = LargeDocument::Get(static_cast<int>(state.range(0)));
    double total = 0.0;
    for (auto _ : state) total = read(document.Path());
    state.SetItemsProcessed(state.iterations() * document.Orders().Size());
    if (total != document.Orders().ExpectedTotal()) {
      state.SkipWithError(("wrong order total " + std::to_string(total)).c_str());
    }
  });
}

void Write(benchmark::State& state, void (*write)(const OrderStream&, const std::filesystem::path&),
           const char* tag) {
  Guarded(state, [&] {
    const LargeDocument& document = LargeDocument::Get(static_cast<int>(state.range(0)));
    const std::filesystem::path output = document.OutputPath(tag);
    for (auto _ : state) write(document.Orders(), output);
    state.SetItemsProcessed(state.iterations() * document.Orders().Size());
    // What was written must read back to the same total; then it goes.
    const double total = raw::ReaderExpandAndRead(output);
    std::filesystem::remove(output);
    if (total != document.Orders().ExpectedTotal()) state.SkipWithError("the written document reads wrong");
  });
}

const bool kRegistered = [] {
  using benchmark::RegisterBenchmark;
  RegisterBenchmark("stream_read/ours", Read, &ours::StreamAndRead)->Apply(StreamingSizes);
  RegisterBenchmark("stream_read/libxml2", Read, &raw::ReaderExpandAndRead)->Apply(StreamingSizes);
  RegisterBenchmark("stream_write/ours", Write, &ours::WriteRecordByRecord, "ours")->Apply(StreamingSizes);
  RegisterBenchmark("stream_write/libxml2", Write, &raw::TextWriterWrite, "libxml2")->Apply(StreamingSizes);
  return true;
}();

}  // namespace
}  // namespace orders_bench
