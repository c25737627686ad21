// SPDX-License-Identifier: MIT
#include "tool/gpx_stream.h"

#include <optional>

#include "tool/error_text.h"

namespace gpxtool {
namespace {

using ostrel::binding::EStep;

// These indexes follow the order of WaypointPath, RoutePointPath and TrackPointPath in
// GpxPointStream. Take compares PathIndex() with them and passes them to Container, so both orders
// must change together.
constexpr int kWaypoints = 0;
constexpr int kRoutes = 1;
constexpr int kTracks = 2;

// One step of the stream; a fault of the file is a LoadFailure.
EStep NextStep(GpxPointStream& stream, const InputFile& input) {
  try {
    return stream.Step();
  } catch (...) {
    throw LoadFailure(input.Path(), input.Shown());
  }
}

// Hands the step to the statistics.
void Take(GpxPointStream& stream, EStep step, StatsAccumulator& stats) {
  // Depth 1 is a route or a track, depth 2 a segment, which is why depth 2 is tested for tracks
  // alone.
  const int depth = stream.Depth();
  const int path = stream.PathIndex();
  switch (step) {
    case EStep::Enter:
      if (depth == 1 && path == kRoutes) stats.RouteStart();
      if (depth == 1 && path == kTracks) stats.TrackStart();
      if (depth == 2 && path == kTracks) stats.SegmentStart();
      break;
    case EStep::Record: {
      gpx::wptType point = stream.CurrentRecordOf<0>();
      if (path == kWaypoints) stats.Waypoint(point);
      if (path == kRoutes) stats.RoutePoint(point);
      if (path == kTracks) stats.TrackPoint(point);
      break;
    }
    case EStep::Leave:
      if (depth == 1 && path == kRoutes) {
        gpx::rteType route = stream.Container<1, kRoutes>();
        stats.RouteEnd(route);
      }
      if (depth == 1 && path == kTracks) {
        gpx::trkType track = stream.Container<1, kTracks>();
        stats.TrackEnd(track);
      }
      if (depth == 2 && path == kTracks) stats.SegmentEnd();
      break;
    case EStep::Outside:
    case EStep::End:
      break;
  }
}

}  // namespace

GpxStats StreamGpx(const ToolContext& context, const InputFile& input, WalkObserver& observer) {
  const Activity activity = ShowActivity(context, ActivityLabel("reading", input));
  gpx::CGpxDoc doc;
  // The optional lets the constructor run inside the try while the stream outlives that block.
  std::optional<GpxPointStream> stream;
  try {
    stream.emplace(doc, input.Path());
  } catch (...) {
    throw LoadFailure(input.Path(), input.Shown());
  }
  StatsAccumulator stats(observer);
  // NextStep stays outside the inner try: its LoadFailure then leaves as it is, and only what Take
  // throws becomes a ReadFailure. The loop ends before End reaches Take.
  for (EStep step = NextStep(*stream, input); step != EStep::End; step = NextStep(*stream, input)) {
    try {
      Take(*stream, step, stats);
    } catch (...) {
      throw ReadFailure(input.Shown());
    }
  }
  return stats.Stats();
}

}  // namespace gpxtool
