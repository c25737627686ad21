// SPDX-License-Identifier: MIT
// One size of the orders workload: its values, its document on disk (in the
// run directory, next to the schema) and the total its readers must find.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workload/orders_data.h"

namespace orders_bench {

class Workload {
 public:
  // The workload of `orders` orders; its files are written on first use.
  static const Workload& Get(int orders);

  int Size() const { return static_cast<int>(m_orders.size()); }
  const std::vector<OrderData>& Orders() const { return m_orders; }
  double ExpectedTotal() const { return m_expectedTotal; }
  // The generated document (it names the schema by a relative location).
  const std::filesystem::path& DocumentPath() const { return m_document; }
  // Where a save case of this size writes, one file per `tag`.
  std::filesystem::path OutputPath(std::string_view tag) const;

  explicit Workload(int orders);

 private:
  std::vector<OrderData> m_orders;
  double m_expectedTotal;
  std::filesystem::path m_document;
};

}  // namespace orders_bench
