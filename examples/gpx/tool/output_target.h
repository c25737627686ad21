// SPDX-License-Identifier: MIT
// OutputTarget: where a command's document goes: the file named on the
// command line, or, for "-", a private temporary file copied to standard
// output once it is complete.
#pragma once

#include <memory>
#include <string>

#include "tool/temporary_directory.h"
#include "tool/tool_context.h"

namespace gpxtool {

class OutputTarget {
 public:
  // `fileName` names the temporary file (for "-").
  OutputTarget(const std::string& argument, const std::string& fileName);

  // Where the document is saved.
  const std::string& Path() const noexcept { return m_sPath; }
  // How messages name it: as given, or "standard output".
  const std::string& Shown() const noexcept { return m_sShown; }
  bool IsStandardOutput() const noexcept { return m_scratch != nullptr; }

  // For standard output: copies the saved document there. Throws ToolFailure.
  void Deliver(const ToolContext& context) const;

 private:
  std::unique_ptr<TemporaryDirectory> m_scratch;
  std::string m_sPath;
  std::string m_sShown;
};

}  // namespace gpxtool
