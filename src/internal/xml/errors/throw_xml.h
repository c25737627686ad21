// SPDX-License-Identifier: MIT
// Raising the library's own failures: always a CXmlException with code 0.
#pragma once

#include <string>

namespace ostrel::errors {

[[noreturn]] void ThrowXml(const std::string& message);

}  // namespace ostrel::errors
