// ptType: the complex type "ptType" of gpx.xsd.
#pragma once

#include <string_view>
#include <utility>

#include "gpx_handwritten/gpx_schema.h"

namespace gpx_handwritten {

// A geographic point with optional elevation and time.
class ptType : public handwritten_binding::CTypedNode {
 public:
  using LatMember = GpxAttribute<"lat", Latitude>;
  using LonMember = GpxAttribute<"lon", Longitude>;
  using EleMember = GpxElement<"ele", handwritten_binding::xs::Decimal>;
  using TimeMember = GpxElement<"time", handwritten_binding::xs::DateTime>;

  // A new ptType in the scratch document, to be filled and added to a parent.
  ptType() = default;
  // The ptType that `node`, found under `parent`, stands for.
  ptType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // The literal has static storage, so callers may keep the view without copying it.
  std::string_view TypeName() const override { return "ptType"; }

  // @lat: latitudeType, required
  bool HasLat() { return Has<LatMember>(); }
  // Decimal degrees, which the schema limits to -90 through 90, both ends included.
  double GetLat() { return GetAt<LatMember>(0); }
  // Latitude and longitude are both plain doubles, so the compiler cannot notice a swap. For 47.6,
  // -122.3 a swap puts -122.3 here, outside the range; for 10, 20 both values stay in range and
  // the point just lands elsewhere.
  void SetLat(double value) { Set<LatMember>(value); }
  // Both coordinates are required by the schema, so a point without lat is incomplete until SetLat
  // is called.
  void RemoveLat() { RemoveAt<LatMember>(0); }

  // @lon: longitudeType, required
  bool HasLon() { return Has<LonMember>(); }
  double GetLon() { return GetAt<LonMember>(0); }
  // The schema range includes -180 but excludes 180. The meridian at 180 degrees is therefore
  // written as -180.
  void SetLon(double value) { Set<LonMember>(value); }
  void RemoveLon() { RemoveAt<LonMember>(0); }

  // <ele>: xsd:decimal, 0..1
  int GetEleCount() { return Count<EleMember>(); }
  bool HasEle() { return Has<EleMember>(); }
  // Zero is a real elevation, so a missing <ele> cannot be told from the number; HasEle answers
  // that.
  double GetEle() { return GetAt<EleMember>(0); }
  double GetEleAt(int index) { return GetAt<EleMember>(index); }
  handwritten_binding::CCursor GetFirstEle() { return First<EleMember>(); }
  handwritten_binding::CCursor GetNextEle(const handwritten_binding::CCursor& cursor) { return Next<EleMember>(cursor); }
  double GetEleAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<EleMember>(cursor); }
  // xsd:decimal has no form for NaN or infinity, so pass finite values only.
  void AddEle(double value) { Add<EleMember>(value); }
  void InsertEleAt(int index, double value) { InsertAt<EleMember>(index, value); }
  void ReplaceEleAt(int index, double value) { ReplaceAt<EleMember>(index, value); }
  void RemoveEleAt(int index) { RemoveAt<EleMember>(index); }
  void RemoveEle() { RemoveAt<EleMember>(0); }
  void SetEle(double value) { Set<EleMember>(value); }

  // <time>: xsd:dateTime, 0..1
  int GetTimeCount() { return Count<TimeMember>(); }
  bool HasTime() { return Has<TimeMember>(); }
  // The time is optional, so test HasTime before relying on it, for instance when sorting points.
  handwritten_binding::CDateTime GetTime() { return GetAt<TimeMember>(0); }
  handwritten_binding::CDateTime GetTimeAt(int index) { return GetAt<TimeMember>(index); }
  handwritten_binding::CCursor GetFirstTime() { return First<TimeMember>(); }
  handwritten_binding::CCursor GetNextTime(const handwritten_binding::CCursor& cursor) { return Next<TimeMember>(cursor); }
  handwritten_binding::CDateTime GetTimeAtCursor(const handwritten_binding::CCursor& cursor) { return AtCursor<TimeMember>(cursor); }
  void AddTime(const handwritten_binding::CDateTime& value) { Add<TimeMember>(value); }
  // The index counts <time> children of this one point; it is not the position of the point in its
  // segment.
  void InsertTimeAt(int index, const handwritten_binding::CDateTime& value) { InsertAt<TimeMember>(index, value); }
  void ReplaceTimeAt(int index, const handwritten_binding::CDateTime& value) { ReplaceAt<TimeMember>(index, value); }
  void RemoveTimeAt(int index) { RemoveAt<TimeMember>(index); }
  void RemoveTime() { RemoveAt<TimeMember>(0); }
  void SetTime(const handwritten_binding::CDateTime& value) { Set<TimeMember>(value); }
};

}  // namespace gpx_handwritten
