// SPDX-License-Identifier: MIT
// The values of the orders workload, generated deterministically from the
// number of orders, so that every implementation builds, reads and checks
// exactly the same content.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orders_bench {

inline constexpr std::string_view kOrdersNamespace = "urn:ostrel:bench:orders";
inline constexpr std::string_view kSchemaFileName = "orders.xsd";
// The stylesheet of the transform cases: the orders as a text summary.
inline constexpr std::string_view kSummaryFileName = "summary.xsl";
inline constexpr std::size_t kItemsPerOrder = 5;

struct ItemData {
  std::string sku;
  std::string qty;
  std::string name;
  std::string price;
};

struct OrderData {
  std::string id;
  std::string status;
  std::string customer;
  std::string date;
  std::array<ItemData, kItemsPerOrder> items;
};

std::vector<OrderData> GenerateOrders(int count);
// The values of order number `order` of GenerateOrders.
OrderData MakeOrder(int order);

// The xsi:schemaLocation value of the document: namespace, space, schema file.
std::string SchemaLocationValue();

// What the readers compute: the sum of qty * price over every item, parsed
// from the text the document holds. Readers call AddItem in document order,
// so every reader of the same document reaches the identical double.
class OrderTotal {
 public:
  void AddItem(std::string_view qty, std::string_view price);
  double Value() const { return m_total; }

 private:
  double m_total = 0.0;
};

double ExpectedTotal(const std::vector<OrderData>& orders);

}  // namespace orders_bench
