// SPDX-License-Identifier: MIT
#include "tool/output_target.h"

#include <fstream>

#include "tool/gpx_input.h"
#include "tool/tool_failure.h"

namespace gpxtool {

// Chooses the file a document is saved to; for standard output that is a file in a scratch
// directory, which Deliver copies out after saving.
OutputTarget::OutputTarget(const std::string& argument, const std::string& fileName) {
  if (!IsStandardStream(argument)) {
    m_sPath = argument;
    m_sShown = argument;
    return;
  }
  m_scratch = std::make_unique<TemporaryDirectory>("output");
  m_sPath = (m_scratch->Path() / fileName).string();
  m_sShown = "standard output";
}

void OutputTarget::Deliver(const ToolContext& context) const {
  if (!IsStandardOutput()) {
    return;
  }
  std::ifstream saved(m_sPath, std::ios::binary);
  context.out << saved.rdbuf() << std::flush;
  // `saved` reports only a failed open; an empty file shows up in context.out, since inserting no
  // characters sets its failbit.
  if (!saved || !context.out) {
    throw ToolFailure(kExitUnreadable, "cannot write the document to standard output");
  }
}

}  // namespace gpxtool
