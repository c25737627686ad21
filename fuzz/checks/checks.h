// SPDX-License-Identifier: MIT
// The fuzz checks: one per fuzz target, each taking the fuzzer's bytes. A
// check returns normally for any input the library handles soundly (refused
// or accepted) and throws InvariantViolation, or lets an undocumented
// exception escape, when the library broke.
//
// The same functions replay the seed corpora and the kept crash inputs in the
// hardening test suite, so every finding stays a regression test.
#pragma once

#include <span>
#include <string_view>

namespace ostrel::fuzz {

using Check = void (*)(std::string_view input);

struct NamedCheck {
  std::string_view name;  // the fuzz target, and its folder under fuzz/corpus and fuzz/regressions
  Check check;
};

void CheckLoad(std::string_view input);
void CheckRoundTrip(std::string_view input);
void CheckSelect(std::string_view input);
void CheckValidate(std::string_view input);
void CheckOperations(std::string_view input);
void CheckBinding(std::string_view input);
void CheckGenerator(std::string_view input);

std::span<const NamedCheck> AllChecks();
// The check of a target; null for an unknown name.
Check FindCheck(std::string_view name);

}  // namespace ostrel::fuzz
