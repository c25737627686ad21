// Writes the orders schema and documents.
#pragma once

#include <filesystem>
#include <vector>

#include "workload/orders_data.h"

namespace orders_bench {

void WriteSchema(const std::filesystem::path& path);
// An indented document whose root names the schema by xsi:schemaLocation.
void WriteDocument(const std::filesystem::path& path, const std::vector<OrderData>& orders);

}  // namespace orders_bench
