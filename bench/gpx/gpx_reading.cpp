// SPDX-License-Identifier: MIT
#include "gpx/gpx_reading.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "binding/gpx.h"
#include "workload/run_directory.h"

namespace gpx_bench {
namespace {

// Writes a synthetic GPX track and sums its values back through the generated binding. TrackFile
// creates the file on the first request for a size, and ReadWithGeneratedBinding walks tracks,
// segments and points with nested cursors. The values follow from the point number alone, so a
// given size has the same content in each run.
void WriteTrack(const std::filesystem::path& path, int points) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" "
         "version=\"1.1\" creator=\"ostrel-xml benchmark\">\n<trk><name>benchmark</name>\n";
  char line[256];
  for (int point = 0; point < points; ++point) {
    // Every thousandth point closes one segment and opens the next: 2500 points start segments at
    // 0, 1000 and 2000, and the last is closed after the loop.
    if (point % 1000 == 0) out << (point == 0 ? "<trkseg>\n" : "</trkseg>\n<trkseg>\n");
    // One point per second: point 90000 has second 3600 and day 2, giving 2024-06-02T01:00:00Z.
    // The day wraps after 28, so it stays valid.
    const int second = point % 86400;
    std::snprintf(
        line, sizeof line,
        "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2024-06-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
        46.0 + point * 1e-6, 15.0 - point * 2e-6, 300.0 + point % 500 * 0.1, 1 + point / 86400 % 28,
        second / 3600, second / 60 % 60, second % 60);
    out << line;
  }
  out << "</trkseg>\n</trk>\n</gpx>\n";
}

}  // namespace

const std::filesystem::path& TrackFile(int points) {
  static std::map<int, std::filesystem::path> files;
  auto [file, added] = files.try_emplace(
      points, orders_bench::RunDirectory::Path() / ("track-" + std::to_string(points) + ".gpx"));
  // Only a newly added size is written. Map entries do not move, so the returned reference stays
  // valid as more sizes are added.
  if (added) WriteTrack(file->second, points);
  return file->second;
}

double ReadWithGeneratedBinding(const std::filesystem::path& path) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = doc.LoadGpx(path.string());
  double sum = 0;
  for (auto t = root.GetFirstTrk(); t; t = root.GetNextTrk(t)) {
    gpx::trkType track = root.GetTrkAtCursor(t);
    for (auto s = track.GetFirstTrkseg(); s; s = track.GetNextTrkseg(s)) {
      gpx::trksegType segment = track.GetTrksegAtCursor(s);
      for (auto p = segment.GetFirstTrkpt(); p; p = segment.GetNextTrkpt(p)) {
        gpx::wptType point = segment.GetTrkptAtCursor(p);
        sum += point.GetLat().ToDouble() + point.GetLon().ToDouble();
        // Elevation and time are tested for presence before they are read.
        if (point.HasEle()) sum += point.GetEle().ToDouble();
        if (point.HasTime()) sum += point.GetTime().ToUnixSeconds();
      }
    }
  }
  return sum;
}

}  // namespace gpx_bench
