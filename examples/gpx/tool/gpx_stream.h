// SPDX-License-Identifier: MIT
// A GPX file read a point at a time through the binding's record stream:
// waypoints, route points and track points are its records, routes, tracks
// and segments the containers they are in. Memory stays that of a point and
// of what a route or track holds besides its points, whatever the size of
// the file.
#pragma once

#include "binding/gpx.h"
#include "tool/gpx_input.h"
#include "tool/tool_context.h"
#include "tool/track_stats.h"

namespace gpxtool {

using WaypointPath = ostrel::binding::Path<gpx::gpxType::WptMember>;
using RoutePointPath = ostrel::binding::Path<gpx::gpxType::RteMember, gpx::rteType::RteptMember>;
using TrackPointPath =
    ostrel::binding::Path<gpx::gpxType::TrkMember, gpx::trkType::TrksegMember, gpx::trksegType::TrkptMember>;
using GpxPointStream =
    ostrel::binding::CRecordStream<gpx::gpxType, WaypointPath, RoutePointPath, TrackPointPath>;

// Walks the file's points as ComputeStats walks a loaded document's, showing
// `observer` the same, with an activity line on a terminal. A file that
// cannot be read, is not well-formed or is not GPX 1.1 is a LoadFailure
// (reported when the stream reaches the fault), a value the binding refuses
// a ReadFailure. Throws ToolFailure.
GpxStats StreamGpx(const ToolContext& context, const InputFile& input, WalkObserver& observer);

}  // namespace gpxtool
