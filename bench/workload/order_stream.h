// SPDX-License-Identifier: MIT
// The orders of a document too large to hold their values in memory: order
// i has the values of order i % kPool of the workload and an id of its own,
// so that writers of a million orders hold a thousand.
#pragma once

#include <string>
#include <vector>

#include "workload/orders_data.h"

namespace orders_bench {

class OrderStream {
 public:
  static constexpr int kPool = 1000;

  explicit OrderStream(int count);

  int Size() const noexcept { return m_count; }
  // The total readers of the document of these orders must find.
  double ExpectedTotal() const noexcept { return m_expectedTotal; }

  // visit(values, id) for every order in turn.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    std::string id;
    for (int order = 0; order < m_count; ++order) {
      IdOf(order, id);
      visit(m_pool[static_cast<std::size_t>(order % kPool)], static_cast<const std::string&>(id));
    }
  }

 private:
  static void IdOf(int order, std::string& id);

  int m_count;
  std::vector<OrderData> m_pool;
  double m_expectedTotal;
};

}  // namespace orders_bench
