// SPDX-License-Identifier: MIT
#include "workload/workload.h"

#include <map>
#include <memory>

#include "workload/orders_files.h"
#include "workload/run_directory.h"

namespace orders_bench {

// Builds each size once and keeps it in a map for the life of the process, so cases of one size
// share the values, the total and the file. The constructor generates the values first, sums them,
// and then puts any file still absent into the run directory.
const Workload& Workload::Get(int orders) {
  static std::map<int, std::unique_ptr<Workload>> workloads;
  std::unique_ptr<Workload>& workload = workloads[orders];
  if (!workload) workload = std::make_unique<Workload>(orders);
  return *workload;
}

Workload::Workload(int orders)
    : m_orders(GenerateOrders(orders)),
      m_expectedTotal(orders_bench::ExpectedTotal(m_orders)),
      m_document(RunDirectory::Path() / ("orders-" + std::to_string(orders) + ".xml")) {
  const std::filesystem::path schema = RunDirectory::Path() / kSchemaFileName;
  // The schema and stylesheet have fixed names and serve all sizes, so only the first workload in
  // a directory writes them.
  if (!std::filesystem::exists(schema)) WriteSchema(schema);
  const std::filesystem::path summary = RunDirectory::Path() / kSummaryFileName;
  if (!std::filesystem::exists(summary)) WriteSummaryStylesheet(summary);
  if (!std::filesystem::exists(m_document)) WriteDocument(m_document, m_orders);
}

// Tag "raw" with 1000 orders gives saved-raw-1000.xml, apart from the input orders-1000.xml.
std::filesystem::path Workload::OutputPath(std::string_view tag) const {
  return RunDirectory::Path() / ("saved-" + std::string(tag) + "-" + std::to_string(Size()) + ".xml");
}

}  // namespace orders_bench
