#include <string_view>

#include "tool/commands.h"
#include "tool/error_text.h"

namespace gpxtool {
namespace {

// The library's load failure reads "Failed to load <path>: <reason>"; the
// report names the path already.
std::string ReasonOfLoadFailure(const std::string& message, const std::string& path) {
  const std::string prefix = "Failed to load " + path + ": ";
  return OneLine(std::string_view(message).starts_with(prefix) ? message.substr(prefix.size()) : message);
}

}  // namespace

ValidationReport ValidateFile(const std::string& path) {
  gpx::CGpxDoc doc;
  xmldom::IXMLDOMDocument2Ptr document;
  try {
    document = doc.Load(path);
  } catch (const ostrel::CXmlException& error) {
    return {EValidity::Unreadable, ReasonOfLoadFailure(error.GetMessage(), path)};
  }
  gpx::gpxType root(document);
  try {
    doc.Validate(root);
  } catch (const ostrel::CXmlException& error) {
    return {EValidity::Invalid, OneLine(error.GetMessage())};
  }
  return {EValidity::Valid, {}};
}

int ValidateCommand(ToolContext& context, const std::vector<std::string>& files) {
  int exitCode = kExitOk;
  for (const std::string& path : files) {
    try {
      const ValidationReport report = ValidateFile(path);
      const std::string shown = ShownPath(context, path);
      switch (report.validity) {
        case EValidity::Valid:
          context.out << shown << ": valid\n";
          break;
        case EValidity::Invalid:
          context.out << shown << ": invalid: " << report.reason << "\n";
          exitCode = kExitFailed;
          break;
        case EValidity::Unreadable:
          context.out << shown << ": does not parse: " << report.reason << "\n";
          exitCode = kExitFailed;
          break;
      }
    } catch (...) {
      context.err << "gpx-tool: validate: " << path << ": " << DescribeCurrentException() << "\n";
      exitCode = kExitFailed;
    }
  }
  return exitCode;
}

}  // namespace gpxtool
