// SPDX-License-Identifier: MIT
// Writes the orders schema and documents.
#pragma once

#include <filesystem>
#include <vector>

#include "workload/order_stream.h"
#include "workload/orders_data.h"

namespace orders_bench {

void WriteSchema(const std::filesystem::path& path);
// A stylesheet that summarises the orders as text: one line per order (its
// id, customer, number of items and their total price), then the totals.
void WriteSummaryStylesheet(const std::filesystem::path& path);
// An indented document whose root names the schema by xsi:schemaLocation.
void WriteDocument(const std::filesystem::path& path, const std::vector<OrderData>& orders);
// The same of orders made one at a time, however many.
void WriteDocument(const std::filesystem::path& path, const OrderStream& orders);

}  // namespace orders_bench
