// SPDX-License-Identifier: MIT
// Builds an order through the binding generated inside the consuming
// project and prints its markup.
#include <iostream>

#include "shop.h"

int main() {
  try {
    s::COrderDoc doc;
    s::orderType order;
    order.AddPrice(*ostrel::binding::CDecimal::Parse("12.50"));
    order.AddQty(ostrel::binding::CInteger(3));
    order.SetId("o1");
    std::cout << doc.SaveToString(order) << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "shop-order: " << error.what() << "\n";
    return 1;
  }
}
