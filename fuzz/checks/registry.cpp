// SPDX-License-Identifier: MIT
#include <array>

#include "fuzz/checks/checks.h"

namespace ostrel::fuzz {
namespace {

// The array's size is deduced from the entries, so a new check needs only its own line here.
constexpr std::array kChecks{
    NamedCheck{"load_string", &CheckLoad},      NamedCheck{"round_trip", &CheckRoundTrip},
    NamedCheck{"select", &CheckSelect},         NamedCheck{"validate", &CheckValidate},
    NamedCheck{"operations", &CheckOperations}, NamedCheck{"binding", &CheckBinding},
    NamedCheck{"generator", &CheckGenerator},
};

}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const NamedCheck> AllChecks() { return kChecks; }

// Matches the whole name, case included; an unknown name gives null, on which the fuzz target
// aborts.
Check FindCheck(std::string_view name) {
  for (const NamedCheck& entry : kChecks) {
    if (entry.name == name) return entry.check;
  }
  return nullptr;
}

}  // namespace ostrel::fuzz
