// SPDX-License-Identifier: MIT
// The structure-aware target: a sequence of library calls decoded from the
// bytes, invariants after each, and everything let go at the end.
#include "fuzz/checks/checks.h"
#include "fuzz/checks/invariants.h"
#include "fuzz/checks/operations.h"

namespace ostrel::fuzz {
namespace {

// Long enough for interesting interleavings, short enough to keep each run fast.
constexpr int kMaxCalls = 48;

class PrefixMappingReset {
 public:
  PrefixMappingReset() { CNode::MapPrefix("", ""); }
  ~PrefixMappingReset() { CNode::MapPrefix("", ""); }
  PrefixMappingReset(const PrefixMappingReset&) = delete;
  PrefixMappingReset& operator=(const PrefixMappingReset&) = delete;
};

}  // namespace

void CheckOperations(std::string_view input) {
  const PrefixMappingReset mapping;
  ByteReader reader(input);
  static SettledTexts settled;
  OperationRunner runner(OperationLimits{}, settled);
  for (int call = 0; call < kMaxCalls && !reader.Empty(); ++call) runner.Step(reader);
  runner.ReleaseAll(reader);
}

}  // namespace ostrel::fuzz
