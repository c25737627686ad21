// SPDX-License-Identifier: MIT
// Occurrence bounds: how occurrences multiply through nested groups and add
// up over repeated names. Beyond what an int holds a bound is as good as
// none (unbounded), and a minimum stays at the largest.
#pragma once

#include <optional>

namespace ostrel::xsd {

int SaturatedTimes(int a, int b);
int SaturatedPlus(int a, int b);
// Maximums: none is unbounded.
std::optional<int> Times(std::optional<int> a, std::optional<int> b);
std::optional<int> Plus(std::optional<int> a, std::optional<int> b);

}  // namespace ostrel::xsd
