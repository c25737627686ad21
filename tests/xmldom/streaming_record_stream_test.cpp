// SPDX-License-Identifier: MIT
// Record streams: which elements come as records, which join the context,
// and in which order, whatever the document's layout.
#include <gtest/gtest.h>

#include "streaming_support.h"

namespace xmldom::streaming_testing {
namespace {

constexpr std::string_view kGpx = R"(<?xml version="1.0"?>
<gpx xmlns="urn:g" version="1.1">
  <metadata><name>m</name></metadata>
  <trk>
    <name>day</name>
    <trkseg>
      <trkpt lat="1"/>
      <trkpt lat="2"><ele>5</ele></trkpt>
    </trkseg>
    <trkseg/>
  </trk>
</gpx>
)";

TEST(RecordStream, HandsOutRecordsAndContainersInDocumentOrder) {
  const TempDir dir;
  const IXMLRecordStreamPtr stream = Open(dir.Write("a.gpx", kGpx), {{PathOf("trk/trkseg/trkpt", "urn:g")}});
  EXPECT_EQ(Trace(*stream.get()),
            "enter 0 gpx\n"
            "outside 1 metadata\n"
            "enter 1 trk\n"
            "outside 2 name\n"
            "enter 2 trkseg\n"
            "record 3 trkpt (path 0, line 7)\n"
            "record 3 trkpt (path 0, line 8)\n"
            "leave 2 trkseg\n"
            "enter 2 trkseg\n"
            "leave 2 trkseg\n"
            "leave 1 trk\n"
            "leave 0 gpx\n"
            "end\n");
}

}  // namespace
}  // namespace xmldom::streaming_testing
