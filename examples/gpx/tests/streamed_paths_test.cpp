// SPDX-License-Identifier: MIT
// stats, csv, validate and plot read files a point at a time: on every
// bundled file (the broken and the invalid one too) they give what the same
// work on the loaded document gives, to the byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/plot_data.h"
#include "tool/plot_picture.h"

namespace {

namespace fs = std::filesystem;

// Compares two ways of doing the same work for each .gpx file found in the two data directories. A
// test builds one string from the loaded document or the stylesheet and one from the streaming
// functions, then expects them to be equal. Exceptions become text as well, so a file that fails
// must fail with the same status and message on both sides. The fixture gives both halves of a
// test the same context and the same input.
std::vector<std::string> BundledFiles() {
  std::vector<std::string> files;
  for (const fs::path& directory :
       {gpxtest::ExampleDir() / "data", gpxtest::ExampleDir() / "data" / "gpxpy"}) {
    // The iterator does not descend into subdirectories, which is why gpxpy is listed beside its
    // parent.
    for (const auto& entry : fs::directory_iterator(directory)) {
      if (entry.path().extension() == ".gpx") files.push_back(entry.path().string());
    }
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// What a piece of work gave: its output, or the one line of its failure.
template <class Work>
std::string Outcome(Work&& work) {
  try {
    return work();
  } catch (...) {
    // It takes no argument, so the call has to stay inside the handler, where the exception is
    // still the current one.
    const gpxtool::ToolFailure failure = gpxtool::CurrentFailure();
    // The status is part of the text: equal messages with different exit statuses still compare as
    // different, e.g. "failed (3): ..." and "failed (1): ...".
    return std::string("failed (") + std::to_string(failure.ExitStatus()) + "): " + failure.what();
  }
}

std::string Printed(const gpxtool::GpxStats& stats) {
  std::ostringstream out;
  gpxtool::PrintStats(out, "figures", stats);
  return out.str();
}

class StreamedPaths : public ::testing::TestWithParam<std::string> {
 protected:
  gpxtest::QuietContext m_quiet;
  // Initialized from m_quiet.context, so m_quiet has to be declared first.
  gpxtool::InputFile m_input{m_quiet.context, GetParam()};

  // The file loaded as the commands loaded it before they streamed.
  gpx::gpxType Loaded(gpx::CGpxDoc& doc) { return gpxtool::LoadGpxInput(m_quiet.context, doc, m_input); }
};

TEST_P(StreamedPaths, StatsAreTheLoadedOnes) {
  const std::string loaded = Outcome([&] {
    gpx::CGpxDoc doc;
    gpx::gpxType root = Loaded(doc);
    // Only the computation is wrapped. A failure in Loaded passes through as it is, while one in
    // ComputeStats is turned into a ReadFailure that names the input, as the streamed message must
    // also do.
    try {
      return Printed(gpxtool::ComputeStats(root));
    } catch (...) {
      throw gpxtool::ReadFailure(m_input.Shown());
    }
  });
  const std::string streamed =
      Outcome([&] { return Printed(gpxtool::StatsOfFile(m_quiet.context, m_input)); });
  EXPECT_EQ(streamed, loaded);
}

TEST_P(StreamedPaths, CsvIsTheStylesheetsExport) {
  const std::string loaded =
      Outcome([&] { return gpxtool::GpxToCsv(m_quiet.context, m_input, gpxtest::Stylesheet()); });
  const std::string streamed = Outcome([&] {
    std::ostringstream out;
    gpxtool::WriteCsv(m_quiet.context, m_input, out);
    return out.str();
  });
  EXPECT_EQ(streamed, loaded);
}

TEST_P(StreamedPaths, ValidationIsTheLoadedDocumentsValidation) {
  const std::string loaded = Outcome([&] {
    gpx::CGpxDoc doc;
    gpx::gpxType root = Loaded(doc);
    const ostrel::CValidationResult result =
        doc.CheckValidity(root, ostrel::EUnreadableSchemas::SkipWhereLax);
    // Outcome number, reason and skipped locations are joined into one string, so a valid file
    // with one skipped schema gives "0 ", its reason, and " | " with the location.
    std::string text =
        std::to_string(static_cast<int>(result.outcome)) + " " + gpxtool::OneLine(result.reason);
    for (const auto& skipped : result.skippedSchemas) text += std::string(" | ") + skipped.location;
    return text;
  });
  const std::string streamed = Outcome([&] {
    const gpxtool::ValidationReport report = gpxtool::ValidateFile(m_quiet.context, m_input);
    // Loading throws for an unreadable file, but ValidateFile returns that as a verdict. Throwing
    // here lets both sides end as "failed (3): ..." in Outcome.
    if (report.validity == gpxtool::EValidity::Unreadable) throw gpxtool::ToolFailure(3, report.reason);
    // Indexed by the numeric value of EValidity, so the table depends on the order of that enum:
    // Unchecked, at index 3, gives outcome 2. Index 2 is not reached because of the throw above.
    static constexpr int kOutcome[] = {0, 1, 0, 2};  // Valid, Invalid, (Unreadable), Unchecked
    std::string text = std::to_string(kOutcome[static_cast<int>(report.validity)]) + " " + report.reason;
    for (const std::string& skipped : report.uncheckedSchemas) text += std::string(" | ") + skipped;
    return text;
  });
  EXPECT_EQ(streamed, loaded);
}

TEST_P(StreamedPaths, ThePictureIsTheLoadedDocumentsPicture) {
  // Declared outside the lambdas so that it outlives both; the two pictures have different names
  // and cannot overwrite each other.
  const gpxtest::ScratchDirectory directory("streamed-plot");
  const std::string loaded = Outcome([&] {
    gpx::CGpxDoc doc;
    gpx::gpxType root = Loaded(doc);
    const gpxtool::PlotData data = gpxtool::CollectPlotData(root);
    gpxtool::SavePicture(m_quiet.context, data, m_input.Shown(), directory.File("loaded.svg"), "loaded.svg");
    return gpxtest::ReadText(directory.File("loaded.svg"));
  });
  const std::string streamed = Outcome([&] {
    const gpxtool::PlotData data = gpxtool::CollectPlotData(m_quiet.context, m_input);
    gpxtool::SavePicture(m_quiet.context, data, m_input.Shown(), directory.File("streamed.svg"),
                         "streamed.svg");
    return gpxtest::ReadText(directory.File("streamed.svg"));
  });
  EXPECT_EQ(streamed, loaded);
}

INSTANTIATE_TEST_SUITE_P(BundledFiles, StreamedPaths, ::testing::ValuesIn(BundledFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = fs::path(info.param).stem();
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "around-visnjan-with-car" becomes
                           // "around_visnjan_with_car". Names must also be unique: two files whose
                           // stems differ only in replaced characters would clash.
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
