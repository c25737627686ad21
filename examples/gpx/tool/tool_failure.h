// SPDX-License-Identifier: MIT
// ToolFailure: what stops a command, with the one line gpx-tool prints for
// it and the exit status it ends with.
#pragma once

#include <stdexcept>
#include <string>

#include "tool/exit_status.h"

namespace gpxtool {

class ToolFailure : public std::runtime_error {
 public:
  ToolFailure(int exitStatus, const std::string& message)
      : std::runtime_error(message), m_nStatus(exitStatus) {}
  int ExitStatus() const noexcept { return m_nStatus; }

 private:
  int m_nStatus;
};

// A wrong command line: reported with a hint to the help, exit status kExitUsage.
class UsageError : public ToolFailure {
 public:
  explicit UsageError(const std::string& message) : ToolFailure(kExitUsage, message) {}
};

}  // namespace gpxtool
