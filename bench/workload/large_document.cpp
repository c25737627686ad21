// SPDX-License-Identifier: MIT
#include "workload/large_document.h"

#include <map>
#include <memory>
#include <string>

#include "workload/orders_files.h"
#include "workload/run_directory.h"

namespace orders_bench {

// Keeps one object per order count in a map whose entries are never removed, so a returned
// reference stays valid until static destruction at exit. A missing entry starts as a null
// pointer, and filling it runs the constructor, which derives the path and writes the file.
const LargeDocument& LargeDocument::Get(int orders) {
  static std::map<int, std::unique_ptr<LargeDocument>> documents;
  std::unique_ptr<LargeDocument>& document = documents[orders];
  if (!document) document = std::make_unique<LargeDocument>(orders);
  return *document;
}

LargeDocument::LargeDocument(int orders)
    : m_orders(orders), m_path(RunDirectory::Path() / ("stream-orders-" + std::to_string(orders) + ".xml")) {
  // A file already in the run directory is reused, so an adopted directory can supply it.
  if (!std::filesystem::exists(m_path)) WriteDocument(m_path, m_orders);
}

std::filesystem::path LargeDocument::OutputPath(std::string_view tag) const {
  return RunDirectory::Path() /
         ("written-" + std::string(tag) + "-" + std::to_string(m_orders.Size()) + ".xml");
}

}  // namespace orders_bench
