// SPDX-License-Identifier: MIT
#include "workload/orders_data.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace orders_bench {
namespace {

// Derives each value from the order and item numbers alone by modular arithmetic, formats it as
// text, and turns quantities and prices back into numbers when a total is summed. Generation and
// totals meet only in that text, so the expected total goes through the same parsing and rounding
// as a reader that uses OrderTotal.
constexpr std::array<std::string_view, 4> kStatuses = {"open", "paid", "shipped", "cancelled"};

template <class... Args>
std::string Format(const char* format, Args... args) {
  // snprintf returns the untruncated length, so the formatted text must stay under 96 characters
  // for the copy to remain inside the buffer.
  char buffer[96];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  return {buffer, static_cast<std::size_t>(length)};
}

ItemData MakeItem(int order, int item) {
  // Prices run from 1.00 to 999.99. Order 1, item 2 gives 100 + 37 + 2026 = 2163 cents, written
  // "21.63", with quantity 1 + 3 % 9 = 4.
  const int cents = 100 + (order * 37 + item * 1013) % 99900;
  return ItemData{
      .sku = Format("SKU-%06d-%d", order % 250000, item),
      .qty = Format("%d", 1 + (order + item) % 9),
      .name = Format("Article %06d-%d, standard packaging", (order * 7 + item) % 1000000, item),
      .price = Format("%d.%02d", cents / 100, cents % 100),
  };
}

}  // namespace

OrderData MakeOrder(int order) {
  // The day stays within 1 to 28, so it exists in every month: order 13 is dated 2024-02-14.
  OrderData data{
      .id = Format("o-%07d", order),
      .status = std::string(kStatuses[static_cast<std::size_t>(order) % kStatuses.size()]),
      .customer = Format("Customer %06d, Example Trading Company", order % 100000),
      .date = Format("2024-%02d-%02d", 1 + order % 12, 1 + order % 28),
      .items = {},
  };
  for (std::size_t item = 0; item < kItemsPerOrder; ++item) {
    data.items[item] = MakeItem(order, static_cast<int>(item));
  }
  return data;
}

namespace {

template <class Number>
Number Parse(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: empty text, an out-of-range value or trailing characters
  // such as "12x" throw.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error("not a number: " + std::string(text));
  }
  return value;
}

}  // namespace

std::vector<OrderData> GenerateOrders(int count) {
  std::vector<OrderData> orders;
  orders.reserve(static_cast<std::size_t>(count));
  for (int order = 0; order < count; ++order) orders.push_back(MakeOrder(order));
  return orders;
}

std::string SchemaLocationValue() {
  return std::string(kOrdersNamespace) + " " + std::string(kSchemaFileName);
}

void OrderTotal::AddItem(std::string_view qty, std::string_view price) {
  // Quantity 4 at "21.63" adds 86.52.
  m_total += Parse<int>(qty) * Parse<double>(price);
}

double ExpectedTotal(const std::vector<OrderData>& orders) {
  OrderTotal total;
  for (const OrderData& order : orders) {
    for (const ItemData& item : order.items) total.AddItem(item.qty, item.price);
  }
  return total.Value();
}

}  // namespace orders_bench
