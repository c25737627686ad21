// SPDX-License-Identifier: MIT
#include "tool/error_text.h"

#include <ostrel/xml.h>

#include <cstdio>
#include <exception>
#include <new>

#include "tool/file_problem.h"
#include "tool/wording.h"

namespace gpxtool {
namespace {

// Turns the exception being handled into a ToolFailure with an exit status and a one-line message.
// The public functions are called from a catch block and rethrow with a bare throw to sort the
// exception by type; outside a handler that would end the program. Those that know a file first
// ask whether the file itself explains the failure, and fall back on the library's text, with
// internal paths replaced by the name the user knows.
std::string WithoutPrefix(const std::string& text, const std::string& prefix) {
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

std::string ReplacedPath(std::string text, const std::string& path, const std::string& shown) {
  // An empty path has to be excluded, as find would match it at every position.
  if (path == shown || path.empty()) {
    return text;
  }
  // The search resumes after the inserted text. Otherwise a shown name that contains the path,
  // such as "data/a.gpx" for "a.gpx", would be replaced again and again without end.
  for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + shown.size())) {
    text.replace(at, path.size(), shown);
  }
  return text;
}

std::string DomText(const com::_com_error& error) {
  if (error.Error() == com::E_OUTOFMEMORY) {
    return "out of memory";
  }
  if (!error.Description().empty()) {
    return OneLine(error.Description());
  }
  char code[16];
  // The cast prints a negative code as its eight hexadecimal digits. With "0x" and the terminator
  // that takes 11 of the 16 characters.
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(error.Error()));
  return std::string("the DOM service failed without a reason (code ") + code + ")";
}

// The text of the exception being handled, without codes.
std::string CurrentText() {
  // Specific handlers come before std::exception, which would otherwise catch std::bad_alloc
  // first.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const ostrel::COstrelException& error) {
    return OneLine(error.GetMessage());
  } catch (const com::_com_error& error) {
    return DomText(error);
  } catch (const std::exception& error) {
    return OneLine(error.what());
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

// Joins lines with one space: "a\r\nb" becomes "a b". Leading breaks vanish because a space is
// only owed once the line has text, and a trailing break is never paid out.
std::string OneLine(std::string_view text) {
  std::string line;
  bool pendingSpace = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      pendingSpace = !line.empty();
      continue;
    }
    // When the next line starts with a space of its own, that one serves as the separator and no
    // second is added.
    if (pendingSpace && c != ' ') {
      line += ' ';
    }
    pendingSpace = false;
    line += c;
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    line.pop_back();
  }
  return line;
}

ToolFailure CurrentFailure() {
  try {
    throw;
  } catch (const ToolFailure& failure) {
    // A ToolFailure already has its status and wording, so it passes through unchanged.
    return failure;
  } catch (...) {
    return ToolFailure(kExitFailure, CurrentText());
  }
}

ToolFailure LoadFailure(const std::string& path, const std::string& shown) {
  try {
    throw;
  } catch (const ostrel::CXmlException& error) {
    // Asked first, because a file that can't be read gives a plainer reason than the parser's
    // message.
    if (const auto problem = ReadProblem(path)) {
      return ToolFailure(kExitUnreadable, "cannot read " + Quoted(shown) + ": " + *problem);
    }
    // The library's text for a document that does not parse.
    const std::string notParsed = "Failed to load " + path + ": ";
    const std::string message = OneLine(error.GetMessage());
    if (message.starts_with(notParsed)) {
      return ToolFailure(kExitUnreadable,
                         Quoted(shown) + " is not well-formed XML: " + WithoutPrefix(message, notParsed));
    }
    // The binding's: the root is not GPX 1.1's.
    return ToolFailure(kExitUnreadable, ReplacedPath(message, path, shown));
  } catch (...) {
    return CurrentFailure();
  }
}

ToolFailure ReadFailure(const std::string& shown) {
  try {
    throw;
  } catch (const ostrel::CXmlException&) {
    // Caught ahead of the broader handler, so that this kind goes to CurrentFailure and is not
    // reported as an invalid value with kExitInvalid.
    return CurrentFailure();
  } catch (const ostrel::COstrelException& error) {
    return ToolFailure(kExitInvalid, shown + ": " + OneLine(error.GetMessage()));
  } catch (...) {
    return CurrentFailure();
  }
}

ToolFailure SaveFailure(const std::string& path, const std::string& shown) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    // Running out of memory says nothing about the file, so the path is not examined.
    return CurrentFailure();
  } catch (...) {
    if (const auto problem = WriteProblem(path)) {
      return ToolFailure(kExitUnreadable, "cannot save to " + Quoted(shown) + ": " + *problem);
    }
    // The prefix is matched with the real path, as the library wrote it, before that path is
    // replaced by the shown name. This avoids saying "cannot save to" twice.
    const std::string reason = WithoutPrefix(CurrentText(), "Cannot save to " + Quoted(path) + ": ");
    return ToolFailure(kExitUnreadable,
                       "cannot save to " + Quoted(shown) + ": " + ReplacedPath(reason, path, shown));
  }
}

ToolFailure StylesheetFailure(const std::string& path) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return CurrentFailure();
  } catch (...) {
    // Separates a stylesheet that can't be read from one that was read but failed to compile or
    // run.
    if (const auto problem = ReadProblem(path)) {
      return ToolFailure(kExitUnreadable, "cannot read the stylesheet " + Quoted(path) + ": " + *problem);
    }
    return ToolFailure(kExitUnreadable,
                       "the stylesheet " + Quoted(path) + " cannot be used: " + CurrentText());
  }
}

}  // namespace gpxtool
