// SPDX-License-Identifier: MIT
// The GPX documents named on the command line, and loading them.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <utility>

#include "binding/gpx.h"
#include "tool/temporary_directory.h"
#include "tool/tool_context.h"

namespace gpxtool {

// A file named on the command line, or "-" for standard input. The library
// loads files, so standard input is copied into a private temporary file
// first, byte for byte: its encoding declaration and BOM still count. (A
// relative schema location in it is then looked up beside that copy, so it
// is not found; locations the catalog maps work as for any file.)
class InputFile {
 public:
  InputFile(const ToolContext& context, const std::string& argument);
  // A file the tool made itself, named `shown` in messages.
  InputFile(std::string path, std::string shown) : m_sPath(std::move(path)), m_sShown(std::move(shown)) {}

  // What the library loads.
  const std::string& Path() const noexcept { return m_sPath; }
  // How messages name it: as given, or "standard input".
  const std::string& Shown() const noexcept { return m_sShown; }

 private:
  std::unique_ptr<TemporaryDirectory> m_copyDirectory;
  std::string m_sPath;
  std::string m_sShown;
};

// "-" names standard input where a file is read and standard output where
// one is written.
inline bool IsStandardStream(const std::string& argument) { return argument == "-"; }

// "loading sample.gpx (98 MB)" for the verb "loading": the size tells why
// it takes a while.
std::string ActivityLabel(const std::string& verb, const InputFile& input);

// Loads the document through the binding (with an activity line for large
// files on a terminal). A file that cannot be read, is not well-formed or is
// not GPX 1.1 is a ToolFailure in the user's words.
gpx::gpxType LoadGpxInput(const ToolContext& context, gpx::CGpxDoc& doc, const InputFile& input);

}  // namespace gpxtool
