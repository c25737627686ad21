// SPDX-License-Identifier: MIT
// One libFuzzer target per check: the build names the check in
// OSTREL_FUZZ_TARGET. A broken invariant aborts with its description, which
// libFuzzer reports as a crash and keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ostrel::fuzz::Check check = ostrel::fuzz::FindCheck(OSTREL_FUZZ_TARGET);
  if (check == nullptr) std::abort();
  try {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ostrel::fuzz::InvariantViolation& violation) {
    std::fprintf(stderr, "invariant broken (%s): %s\n", OSTREL_FUZZ_TARGET, violation.what());
    std::abort();
  }
  return 0;
}
