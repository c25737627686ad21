// SPDX-License-Identifier: MIT
#include "plan/occurrence_bounds.h"

#include <limits>

namespace ostrel::xsd {

// Combines occurrence bounds with compiler overflow checks instead of wrapping: 65536 times 65536
// gives the largest int from SaturatedTimes but no value from Times. Clamping upwards presumes
// bounds that are not negative.
int SaturatedTimes(int a, int b) {
  int product = 0;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<int>::max() : product;
}

int SaturatedPlus(int a, int b) {
  int sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int>::max() : sum;
}

std::optional<int> Times(std::optional<int> a, std::optional<int> b) {
  int product = 0;
  if (!a || !b || __builtin_mul_overflow(*a, *b, &product)) return std::nullopt;
  return product;
}

// One unbounded place makes the sum unbounded: none plus 3 is none.
std::optional<int> Plus(std::optional<int> a, std::optional<int> b) {
  int sum = 0;
  if (!a || !b || __builtin_add_overflow(*a, *b, &sum)) return std::nullopt;
  return sum;
}

}  // namespace ostrel::xsd
