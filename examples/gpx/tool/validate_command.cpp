#include "tool/commands.h"
#include "tool/error_text.h"

namespace gpxtool {

ValidationReport ValidateFile(const ToolContext& context, const InputFile& input) {
  gpx::CGpxDoc doc;
  xmldom::IXMLDOMDocument2Ptr document;
  try {
    document = LoadInput(context, doc, input);
  } catch (const ToolFailure& failure) {
    if (failure.ExitStatus() != kExitUnreadable) {
      throw;
    }
    return {EValidity::Unreadable, failure.what()};
  }
  gpx::gpxType root(document);
  const Activity activity = ShowActivity(context, "validating " + input.Shown());
  try {
    doc.Validate(root);
  } catch (const ostrel::CXmlException& error) {
    return {EValidity::Invalid, OneLine(error.GetMessage())};
  }
  return {EValidity::Valid, {}};
}

int ExitStatusOf(EValidity validity) {
  switch (validity) {
    case EValidity::Valid:
      return kExitOk;
    case EValidity::Invalid:
      return kExitInvalid;
    case EValidity::Unreadable:
      return kExitUnreadable;
    case EValidity::Unchecked:
      return kExitUnchecked;
  }
  return kExitFailure;
}

int ReportValidation(const ToolContext& context, const std::string& shown, const ValidationReport& report) {
  switch (report.validity) {
    case EValidity::Valid:
      context.out << shown << ": valid\n";
      break;
    case EValidity::Invalid:
      context.out << shown << ": invalid: " << report.reason << "\n";
      break;
    case EValidity::Unreadable:
      context.err << "gpx-tool: validate: " << report.reason << "\n";
      break;
    case EValidity::Unchecked:
      context.err << "gpx-tool: validate: " << shown << ": cannot validate: " << report.reason << "\n";
      break;
  }
  return ExitStatusOf(report.validity);
}

int ValidateCommand(ToolContext& context, const std::vector<std::string>& files) {
  int exitStatus = kExitOk;
  for (const std::string& file : files) {
    try {
      const InputFile input(context, file);
      exitStatus =
          WorstOf(exitStatus, ReportValidation(context, input.Shown(), ValidateFile(context, input)));
    } catch (...) {
      const ToolFailure failure = CurrentFailure();
      context.err << "gpx-tool: validate: " << failure.what() << "\n";
      exitStatus = WorstOf(exitStatus, failure.ExitStatus());
    }
  }
  return exitStatus;
}

}  // namespace gpxtool
