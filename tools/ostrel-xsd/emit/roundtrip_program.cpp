// SPDX-License-Identifier: MIT
#include "emit/generated_files.h"

namespace ostrel::xsd {

std::string EmitRoundTripProgram(const BindingPlan& /*plan*/, const EmitOptions& /*options*/) { return {}; }

}  // namespace ostrel::xsd
