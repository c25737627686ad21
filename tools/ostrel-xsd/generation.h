// SPDX-License-Identifier: MIT
// What ostrel-xsd makes of its options: the binding of the schema set, made
// whole in memory before anything is written, so that a failure leaves no
// partial output.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "emit/generated_files.h"
#include "options.h"

namespace ostrel::xsd {

struct Generated {
  std::string name;  // of the umbrella header and source
  GeneratedFiles files;
  FileRoles roles;
  std::optional<std::string> roundTripProgram;
  std::optional<std::string> dependencyRule;
};

// Receives each warning ("file:line: warning: what", one line) as soon as it
// is known, before the set is bound or refused.
using WarningSink = std::function<void(const std::string&)>;

// The binding of `options.schemas` with what the options ask for beside it;
// a set that cannot be bound raises GeneratorError saying why in one line.
Generated Generate(const Options& options, const WarningSink& warn = {});

// Writes what Generate made where the options say.
void Write(const Options& options, const Generated& generated);

}  // namespace ostrel::xsd
