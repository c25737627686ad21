// SPDX-License-Identifier: MIT
#include <optional>

#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/gpx_stream.h"

namespace gpxtool {
namespace {

// Validates GPX files and turns each result into a line of output and an exit status.
// ValidateCommand passes each file through ValidateFile and then ReportValidation, and folds the
// statuses with WorstOf. An unreadable document becomes a report like the others rather than an
// exception. Valid and invalid results go to standard output, unreadable and unchecked ones to
// standard error.
EValidity ValidityOf(ostrel::CValidationResult::EOutcome outcome) {
  switch (outcome) {
    case ostrel::CValidationResult::EOutcome::Valid:
      return EValidity::Valid;
    case ostrel::CValidationResult::EOutcome::Invalid:
      return EValidity::Invalid;
    // Without its schema a file is neither valid nor invalid; it leaves the switch and becomes
    // Unchecked.
    case ostrel::CValidationResult::EOutcome::SchemaUnavailable:
      break;
  }
  return EValidity::Unchecked;
}

// "valid", with a note on extensions left unchecked.
std::string ValidText(const ValidationReport& report) {
  if (report.uncheckedSchemas.empty()) {
    return "valid";
  }
  std::string text = "valid against GPX 1.1; extensions not checked (their schemas could not be loaded: ";
  for (std::size_t i = 0; i < report.uncheckedSchemas.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    text += report.uncheckedSchemas[i];
  }
  text += ')';
  return text;
}

// The file read a point at a time, validated as it is read, up to its first
// problem (which is what validation reports) or its end; its values are not
// read. A fault of the file is a LoadFailure.
ostrel::CValidationResult StreamedValidity(const InputFile& input) {
  gpx::CGpxDoc doc;
  try {
    GpxPointStream stream(
        doc, input.Path(),
        {ostrel::binding::EStreamValidation::Report, ostrel::EUnreadableSchemas::SkipWhereLax});
    while (stream.Step() != ostrel::binding::EStep::End && !stream.Problem()) {
    }
    return stream.Validity();
  } catch (...) {
    throw LoadFailure(input.Path(), input.Shown());
  }
}

}  // namespace

// A document that is not GPX 1.1 is refused before validation, as unreadable;
// a GPX document is checked against the binding's GPX 1.1 schema, whatever
// schema location it names, and its extensions as their hints say.
ValidationReport ValidateFile(const ToolContext& context, const InputFile& input) {
  const Activity activity = ShowActivity(context, ActivityLabel("validating", input));
  ostrel::CValidationResult result;
  try {
    result = StreamedValidity(input);
  } catch (const ToolFailure& failure) {
    if (failure.ExitStatus() != kExitUnreadable) {
      throw;
    }
    return {EValidity::Unreadable, failure.what(), {}};
  }
  ValidationReport report{ValidityOf(result.outcome), OneLine(result.reason), {}};
  for (const auto& skipped : result.skippedSchemas) {
    report.uncheckedSchemas.push_back(skipped.location);
  }
  return report;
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
  // Reached only by a value outside the enumeration, since each named one returns above.
  return kExitFailure;
}

// Prints the result and returns the matching status, which a caller may use or ignore.
int ReportValidation(const ToolContext& context, const std::string& shown, const ValidationReport& report) {
  switch (report.validity) {
    case EValidity::Valid:
      context.out << shown << ": " << ValidText(report) << "\n";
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
    // The try block is inside the loop so that one failing file is reported and the rest are still
    // checked.
    try {
      const InputFile input(context, file);
      exitStatus =
          WorstOf(exitStatus, ReportValidation(context, input.Shown(), ValidateFile(context, input)));
    } catch (...) {
      const ToolFailure failure = CurrentFailure();
      context.err << "gpx-tool: validate: " << failure.what() << "\n";
      // A later success cannot hide this failure, because the status is combined and not replaced.
      exitStatus = WorstOf(exitStatus, failure.ExitStatus());
    }
  }
  return exitStatus;
}

}  // namespace gpxtool
