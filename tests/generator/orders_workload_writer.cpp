// SPDX-License-Identifier: MIT
// Writes the benchmarks' orders documents for the round trip: DIR/written.xml
// as the workload writes its text, DIR/built.xml as the generated binding
// builds it, both beside the schema.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "ours/ours_orders.h"
#include "workload/orders_data.h"
#include "workload/orders_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: orders_workload_writer DIR ORDERS\n";
    return 2;
  }
  try {
    const std::filesystem::path directory(argv[1]);
    std::filesystem::create_directories(directory);
    const auto orders = orders_bench::GenerateOrders(std::atoi(argv[2]));
    orders_bench::WriteSchema(directory / orders_bench::kSchemaFileName);
    orders_bench::WriteDocument(directory / "written.xml", orders);
    orders_bench::ours::BuildAndSave(orders, directory / "built.xml");
  } catch (const std::exception& error) {
    std::cerr << "orders_workload_writer: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
