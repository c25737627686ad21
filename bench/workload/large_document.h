// SPDX-License-Identifier: MIT
// The orders document of the streaming cases, written at bench time into
// the run directory (never kept): as the workload's documents are written,
// of an OrderStream, an order at a time, so that a document of a gigabyte
// needs no more memory to make than one of a megabyte.
#pragma once

#include <filesystem>

#include "workload/order_stream.h"

namespace orders_bench {

class LargeDocument {
 public:
  // The document of `orders` orders; written on first use.
  static const LargeDocument& Get(int orders);

  explicit LargeDocument(int orders);

  const OrderStream& Orders() const noexcept { return m_orders; }
  const std::filesystem::path& Path() const noexcept { return m_path; }
  // Where a write case of this size writes, one file per `tag`.
  std::filesystem::path OutputPath(std::string_view tag) const;

 private:
  OrderStream m_orders;
  std::filesystem::path m_path;
};

}  // namespace orders_bench
