// ptType: the complex type "ptType" of gpx.xsd.
#pragma once

#include <string_view>
#include <utility>

#include "binding/gpx_schema.h"

namespace gpx {

// A geographic point with optional elevation and time.
class ptType : public binding::CTypedNode {
 public:
  using LatMember = GpxAttribute<"lat", Latitude>;
  using LonMember = GpxAttribute<"lon", Longitude>;
  using EleMember = GpxElement<"ele", binding::xs::Decimal>;
  using TimeMember = GpxElement<"time", binding::xs::DateTime>;

  // A new ptType in the scratch document, to be filled and added to a parent.
  ptType() = default;
  // The ptType that `node`, found under `parent`, stands for.
  ptType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  // Safe to keep beyond the life of the object, since the view points at a literal and not at a
  // field.
  std::string_view TypeName() const override { return "ptType"; }

  // @lat: latitudeType, required
  bool HasLat() { return Has<LatMember>(); }
  // Attributes go through the same GetAt as elements, with the index fixed at 0 because lat can
  // occur only once on an element.
  double GetLat() { return GetAt<LatMember>(0); }
  // A new point needs this call and SetLon before it is valid, since the schema requires both
  // attributes. Elevation and time may stay unset.
  void SetLat(double value) { Set<LatMember>(value); }
  void RemoveLat() { RemoveAt<LatMember>(0); }

  // @lon: longitudeType, required
  bool HasLon() { return Has<LonMember>(); }
  // Returns a plain double just as GetLat does, so the compiler cannot tell the two coordinates
  // apart; keep their order straight where both are passed on.
  double GetLon() { return GetAt<LonMember>(0); }
  void SetLon(double value) { Set<LonMember>(value); }
  void RemoveLon() { RemoveAt<LonMember>(0); }

  // <ele>: xsd:decimal, 0..1
  int GetEleCount() { return Count<EleMember>(); }
  bool HasEle() { return Has<EleMember>(); }
  // An elevation of 0.0 is a real height, so it cannot serve as a sign that <ele> is absent.
  // HasEle answers that question.
  double GetEle() { return GetAt<EleMember>(0); }
  double GetEleAt(int index) { return GetAt<EleMember>(index); }
  binding::CCursor GetFirstEle() { return First<EleMember>(); }
  // Does not move the cursor it is given. A loop that drops the return value would read the same
  // elevation through GetEleAtCursor again and again.
  binding::CCursor GetNextEle(const binding::CCursor& cursor) { return Next<EleMember>(cursor); }
  double GetEleAtCursor(const binding::CCursor& cursor) { return AtCursor<EleMember>(cursor); }
  void AddEle(double value) { Add<EleMember>(value); }
  void InsertEleAt(int index, double value) { InsertAt<EleMember>(index, value); }
  void ReplaceEleAt(int index, double value) { ReplaceAt<EleMember>(index, value); }
  void RemoveEleAt(int index) { RemoveAt<EleMember>(index); }
  void RemoveEle() { RemoveAt<EleMember>(0); }
  void SetEle(double value) { Set<EleMember>(value); }

  // <time>: xsd:dateTime, 0..1
  int GetTimeCount() { return Count<TimeMember>(); }
  bool HasTime() { return Has<TimeMember>(); }
  // The value is a CDateTime object, not text, so callers work with the date and time without
  // parsing the element themselves.
  binding::CDateTime GetTime() { return GetAt<TimeMember>(0); }
  binding::CDateTime GetTimeAt(int index) { return GetAt<TimeMember>(index); }
  binding::CCursor GetFirstTime() { return First<TimeMember>(); }
  binding::CCursor GetNextTime(const binding::CCursor& cursor) { return Next<TimeMember>(cursor); }
  binding::CDateTime GetTimeAtCursor(const binding::CCursor& cursor) { return AtCursor<TimeMember>(cursor); }
  // Takes no index, unlike InsertTimeAt, and does not look at GetTimeCount; a caller that must
  // stay within the 0..1 limit can test HasTime first.
  void AddTime(const binding::CDateTime& value) { Add<TimeMember>(value); }
  void InsertTimeAt(int index, const binding::CDateTime& value) { InsertAt<TimeMember>(index, value); }
  void ReplaceTimeAt(int index, const binding::CDateTime& value) { ReplaceAt<TimeMember>(index, value); }
  void RemoveTimeAt(int index) { RemoveAt<TimeMember>(index); }
  void RemoveTime() { RemoveAt<TimeMember>(0); }
  void SetTime(const binding::CDateTime& value) { Set<TimeMember>(value); }
};

}  // namespace gpx
