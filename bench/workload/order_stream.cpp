// SPDX-License-Identifier: MIT
#include "workload/order_stream.h"

#include <algorithm>
#include <cstdio>

namespace orders_bench {

// Generates at most kPool orders, then walks the whole stream once to sum its total, so
// construction takes time proportional to count but holds only the pool.
OrderStream::OrderStream(int count) : m_count(count), m_pool(GenerateOrders(std::min(count, kPool))) {
  OrderTotal total;
  ForEach([&](const OrderData& order, const std::string&) {
    for (const ItemData& item : order.items) total.AddItem(item.qty, item.price);
  });
  m_expectedTotal = total.Value();
}

void OrderStream::IdOf(int order, std::string& id) {
  // Order 42 becomes "o-0000042"; 16 bytes also hold the widest int.
  char buffer[16];
  const int length = std::snprintf(buffer, sizeof buffer, "o-%07d", order);
  id.assign(buffer, static_cast<std::size_t>(length));
}

}  // namespace orders_bench
