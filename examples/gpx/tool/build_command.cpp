// SPDX-License-Identifier: MIT
#include <algorithm>
#include <stdexcept>

#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/output_target.h"
#include "tool/synthetic_track.h"
#include "tool/wording.h"

namespace gpxtool {
namespace {

// Builds a GPX file with a synthetic track, then reads it back from disk to validate it and print
// its statistics. Metadata and waypoints are collected in a root element in memory, while the
// track is streamed point by point through the document writer, so its length does not govern the
// memory used. Every part takes its points from SyntheticPointAt with the same count, which keeps
// bounds, waypoints and track in agreement. BuildCommand delivers the output only once the file
// has proved valid.
struct Bounds {
  // Each minimum starts at the top of its range and each maximum at the bottom, so the first point
  // replaces all four. Starting from 0 would wrongly stretch the bounds to the equator and the
  // zero meridian.
  double minLat = 90;
  double minLon = 180;
  double maxLat = -90;
  double maxLon = -180;
};

// Computes every point once ahead of the track, because the bounds belong to the metadata, which
// is written before it. The points are not kept; WriteTrack computes them again.
Bounds BoundsOf(std::uint64_t count) {
  Bounds bounds;
  for (std::uint64_t i = 0; i < count; ++i) {
    const SyntheticPoint point = SyntheticPointAt(i, count);
    bounds.minLat = std::min(bounds.minLat, point.lat);
    bounds.maxLat = std::max(bounds.maxLat, point.lat);
    bounds.minLon = std::min(bounds.minLon, point.lon);
    bounds.maxLon = std::max(bounds.maxLon, point.lon);
  }
  return bounds;
}

// Built in the scratch document and then added: the library copies it into
// the root.
void AddMetadata(gpx::gpxType& root, std::uint64_t count) {
  gpx::metadataType metadata;
  metadata.AddName("Synthetic track of " + std::to_string(count) + " points");
  metadata.AddDesc("Built by gpx-tool through the ostrel-xml GPX binding");

  gpx::personType author;
  author.AddName("gpx-tool");
  gpx::emailType email;
  email.SetId("gpx-tool");
  email.SetDomain("example.org");
  author.AddEmail(email);
  metadata.AddAuthor(author);

  gpx::copyrightType copyright;
  copyright.SetAuthor("gpx-tool");
  // FromYear gives an empty optional for year 0; with the constant 2024 it can be dereferenced
  // directly.
  copyright.AddYear(*ostrel::binding::CGYear::FromYear(2024));
  copyright.AddLicense("https://creativecommons.org/publicdomain/zero/1.0/");
  metadata.AddCopyright(copyright);

  gpx::linkType link;
  link.SetHref("https://example.org/gpx-tool");
  link.AddText("gpx-tool");
  metadata.AddLink(link);

  metadata.AddTime(ostrel::binding::CDateTime::FromUnixSeconds(kSyntheticStartTime));
  metadata.AddKeywords("synthetic, example, ostrel-xml");

  const Bounds extent = BoundsOf(count);
  gpx::boundsType bounds;
  bounds.SetMinlat(extent.minLat);
  bounds.SetMinlon(extent.minLon);
  bounds.SetMaxlat(extent.maxLat);
  bounds.SetMaxlon(extent.maxLon);
  metadata.AddBounds(bounds);

  root.AddMetadata(metadata);
}

// Needs a count of at least 1, as count - 1 would wrap around for 0; BuildGpxFile checks this
// first. Ten points give the indexes 0, 5 and 9, and a single point gives index 0 three times, so
// there are three waypoints in any case.
int AddWaypoints(gpx::gpxType& root, std::uint64_t count) {
  struct Named {
    std::uint64_t index;
    const char* name;
    const char* symbol;
  };
  const Named waypoints[] = {
      {0, "Start", "Flag, Green"}, {count / 2, "Half way", "Summit"}, {count - 1, "Finish", "Flag, Red"}};
  for (const Named& named : waypoints) {
    const SyntheticPoint point = SyntheticPointAt(named.index, count);
    gpx::wptType waypoint;
    waypoint.SetLat(point.lat);
    waypoint.SetLon(point.lon);
    waypoint.AddEle(point.ele);
    waypoint.AddTime(ostrel::binding::CDateTime::FromUnixSeconds(point.time));
    waypoint.AddName(named.name);
    waypoint.AddSym(named.symbol);
    root.AddWpt(waypoint);
  }
  return static_cast<int>(std::size(waypoints));
}

// The track is written as it is built, a point at a time, through the
// binding's document writer: the track and its segments are opened, each
// point is created in place (AddNew) and written at the next call, so that
// a track of any length needs the memory of one point.
void WriteTrack(ostrel::binding::CDocumentWriter<gpx::gpxType>& writer, const BuildOptions& options,
                ProgressBar& progress) {
  // The handle is used for name, number and type before the first segment is opened, the order in
  // which the GPX schema wants them.
  gpx::trkType track = writer.OpenNew<gpx::gpxType::TrkMember>();
  track.AddName("Synthetic loop");
  track.AddNumber(1);
  track.AddType("hiking");
  const std::uint64_t count = options.points;
  // Runs on across the segments, so each one starts at the point after the last one written.
  std::uint64_t done = 0;
  for (std::uint64_t s = 0; s < options.segments; ++s) {
    writer.OpenNew<gpx::trkType::TrksegMember>();
    // Multiplying before dividing spreads the remainder: 10 points in 3 segments end at 3, 6 and
    // 10, giving 3, 3 and 4 points. The last end is exactly count, and with no more segments than
    // points none is empty.
    for (const std::uint64_t end = (s + 1) * count / options.segments; done < end; ++done) {
      const SyntheticPoint point = SyntheticPointAt(done, count);
      gpx::wptType trackPoint = writer.AddNew<gpx::trksegType::TrkptMember>();
      trackPoint.SetLat(point.lat);
      trackPoint.SetLon(point.lon);
      trackPoint.AddEle(point.ele);
      trackPoint.AddTime(ostrel::binding::CDateTime::FromUnixSeconds(point.time));
      progress.Update(done + 1);
    }
    // Closes the segment, so that the next OpenNew starts its sibling inside the track; the Close
    // after the loop ends the track itself.
    writer.Close();
  }
  writer.Close();
  progress.Finish();
}

}  // namespace

BuildSummary BuildGpxFile(const ToolContext& context, const std::string& path, const BuildOptions& options) {
  // Later steps rely on this: count - 1 in AddWaypoints and the division by segments in
  // WriteTrack. It stands outside the try block, so the message reaches the caller as it is.
  if (options.points == 0 || options.segments == 0 || options.segments > options.points) {
    throw std::invalid_argument(
        "a track needs a point and a segment at least, and no more segments than points");
  }
  gpx::CGpxDoc doc;
  doc.SetIndent(options.indent);
  gpx::gpxType root;
  root.SetVersion("1.1");
  root.SetCreator("gpx-tool (ostrel-xml example)");
  AddMetadata(root, options.points);
  BuildSummary summary;
  summary.points = options.points;
  summary.segments = options.segments;
  // Waypoints go into the root before the writer takes it, which puts them ahead of the track as
  // GPX requires.
  summary.waypoints = AddWaypoints(root, options.points);
  ProgressBar progress(context.err, "building", options.points,
                       ProgressBar::WantedFor(options.points, context.errIsTerminal));
  try {
    ostrel::binding::CDocumentWriter<gpx::gpxType> writer = doc.WriteGpx(path, root);
    WriteTrack(writer, options, progress);
    // The progress bar was finished at the end of WriteTrack, so the two do not draw at the same
    // time. The activity lasts until the try block ends and so covers Commit.
    const Activity activity = ShowActivity(context, "saving " + path);
    writer.Commit();
  } catch (...) {
    throw SaveFailure(path, path);
  }
  // Measured after Commit and after the writer has gone out of scope.
  summary.bytes = std::filesystem::file_size(path);
  return summary;
}

int BuildCommand(ToolContext& context, const std::string& path, const BuildOptions& options) {
  const OutputTarget target(path, "built.gpx");
  // With the document on standard output, the report goes to standard error.
  std::ostream& report = target.IsStandardOutput() ? context.err : context.out;
  // Files are opened by Path(), while messages name the target by Shown().
  const BuildSummary summary = BuildGpxFile(context, target.Path(), options);
  report << "wrote " << target.Shown() << ": " << summary.bytes << " bytes, "
         << Counted(summary.waypoints, "waypoint") << ", 1 track, " << Counted(summary.segments, "segment")
         << ", " << Counted(summary.points, "point") << "\n";
  const InputFile built(target.Path(), target.Shown());
  const ValidationReport validation = ValidateFile(context, built);
  if (validation.validity != EValidity::Valid) {
    context.err << "gpx-tool: build: " << target.Shown() << " does not validate: " << validation.reason
                << "\n";
    // Returns before Deliver, so a file that does not validate is reported but not delivered.
    return ExitStatusOf(validation.validity);
  }
  report << target.Shown() << ": valid\n";
  PrintStats(report, target.Shown(), StatsOfFile(context, built));
  // Comes last, after validation and statistics have both read the file.
  target.Deliver(context);
  return kExitOk;
}

}  // namespace gpxtool
