// SPDX-License-Identifier: MIT
// The orders workload through the binding that ostrel-xsd generates from
// orders/orders.xsd.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "orders.h"
#include "workload/order_stream.h"
#include "workload/orders_data.h"

namespace orders_bench::ours {

// Builds the document in scratch nodes, joined the way generated adders
// join them, and saves it to `path`.
void BuildAndSave(const std::vector<OrderData>& orders, const std::filesystem::path& path);

// Loads the file and reads every value of every order and item, fetching
// orders and items by position; returns the order total.
double LoadAndReadByPosition(const std::filesystem::path& path);
// The same, walking orders and items with first/next cursors.
double LoadAndReadByWalk(const std::filesystem::path& path);

// Streams the file an order at a time and reads every value of every order
// and item as LoadAndReadByWalk does; returns the order total.
double StreamAndRead(const std::filesystem::path& path);
// Writes the document of `orders` to `path` an order at a time, each built
// in place in the writer (as the walk reads it back).
void WriteRecordByRecord(const OrderStream& orders, const std::filesystem::path& path);

// A loaded document and its root, for the cases that work on a loaded tree.
class LoadedOrders {
 public:
  explicit LoadedOrders(const std::filesystem::path& path);
  // Throws CXmlException when the document is not valid.
  void Validate();
  // Serialises the whole document; returns the length of the text.
  std::size_t Serialise();
  // Transforms the document (through its root, as generated code does) with
  // the stylesheet at `stylesheet`; returns the output.
  std::string Transform(const std::filesystem::path& stylesheet);

 private:
  binding::COrdersDoc m_doc;
  xmldom::IXMLDOMDocument2Ptr m_document;
  binding::ordersType m_root;
};

}  // namespace orders_bench::ours
