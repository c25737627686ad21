// SPDX-License-Identifier: MIT
#include "tool/gpx_input.h"

#include <fstream>
#include <system_error>

#include "tool/error_text.h"

namespace gpxtool {
namespace {

// Gives each input a file path and loads it through the binding. An InputFile keeps a named path
// as it is, while "-" is first copied into a temporary directory that the InputFile owns, so the
// object has to live as long as its path is used.
std::string CopyStandardInput(const ToolContext& context, const TemporaryDirectory& directory) {
  const std::string path = (directory.Path() / "standard-input.gpx").string();
  std::ofstream copy(path, std::ios::binary);
  copy << context.in.rdbuf();
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  copy.close();
  if (!copy) {
    throw ToolFailure(kExitUnreadable, "cannot copy standard input to '" + path + "'");
  }
  return path;
}

}  // namespace

std::string ActivityLabel(const std::string& verb, const InputFile& input) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(input.Path(), error);
  const std::string label = verb + " " + input.Shown();
  // An unreadable size gives the plain label, as do 999,999 bytes; 98,700,000 bytes are cut down
  // to "98 MB".
  if (error || bytes < 1'000'000) {
    return label;
  }
  return label + " (" + std::to_string(bytes / 1'000'000) + " MB)";
}

InputFile::InputFile(const ToolContext& context, const std::string& argument) {
  if (!IsStandardStream(argument)) {
    m_sPath = argument;
    m_sShown = ShownPath(context, argument);
    return;
  }
  m_copyDirectory = std::make_unique<TemporaryDirectory>("stdin");
  m_sPath = CopyStandardInput(context, *m_copyDirectory);
  m_sShown = "standard input";
}

gpx::gpxType LoadGpxInput(const ToolContext& context, gpx::CGpxDoc& doc, const InputFile& input) {
  const Activity activity = ShowActivity(context, ActivityLabel("loading", input));
  try {
    return doc.LoadGpx(input.Path());
  } catch (...) {
    throw LoadFailure(input.Path(), input.Shown());
  }
}

}  // namespace gpxtool
