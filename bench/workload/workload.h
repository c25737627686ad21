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

  int Size() const { return static_cast<int>(orders_.size()); }
  const std::vector<OrderData>& Orders() const { return orders_; }
  double ExpectedTotal() const { return expected_total_; }
  // The generated document (it names the schema by a relative location).
  const std::filesystem::path& DocumentPath() const { return document_; }
  // Where a save case of this size writes, one file per `tag`.
  std::filesystem::path OutputPath(std::string_view tag) const;

  explicit Workload(int orders);

 private:
  std::vector<OrderData> orders_;
  double expected_total_;
  std::filesystem::path document_;
};

}  // namespace orders_bench
