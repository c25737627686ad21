// boundsType: the complex type "boundsType" of gpx.xsd.
#pragma once

#include <string_view>
#include <utility>

#include "gpx_handwritten/gpx_schema.h"

namespace gpx_handwritten {

// Two lat/lon pairs defining the extent of an element.
class boundsType : public handwritten_binding::CTypedNode {
 public:
  using MinlatMember = GpxAttribute<"minlat", Latitude>;
  using MinlonMember = GpxAttribute<"minlon", Longitude>;
  using MaxlatMember = GpxAttribute<"maxlat", Latitude>;
  using MaxlonMember = GpxAttribute<"maxlon", Longitude>;

  // A new boundsType in the scratch document, to be filled and added to a parent.
  boundsType() = default;
  // The boundsType that `node`, found under `parent`, stands for.
  boundsType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}

  std::string_view TypeName() const override { return "boundsType"; }

  // @minlat: latitudeType, required
  bool HasMinlat() { return Has<MinlatMember>(); }
  double GetMinlat() { return GetAt<MinlatMember>(0); }
  void SetMinlat(double value) { Set<MinlatMember>(value); }
  void RemoveMinlat() { RemoveAt<MinlatMember>(0); }

  // @minlon: longitudeType, required
  bool HasMinlon() { return Has<MinlonMember>(); }
  double GetMinlon() { return GetAt<MinlonMember>(0); }
  void SetMinlon(double value) { Set<MinlonMember>(value); }
  void RemoveMinlon() { RemoveAt<MinlonMember>(0); }

  // @maxlat: latitudeType, required
  bool HasMaxlat() { return Has<MaxlatMember>(); }
  double GetMaxlat() { return GetAt<MaxlatMember>(0); }
  void SetMaxlat(double value) { Set<MaxlatMember>(value); }
  void RemoveMaxlat() { RemoveAt<MaxlatMember>(0); }

  // @maxlon: longitudeType, required
  bool HasMaxlon() { return Has<MaxlonMember>(); }
  double GetMaxlon() { return GetAt<MaxlonMember>(0); }
  void SetMaxlon(double value) { Set<MaxlonMember>(value); }
  void RemoveMaxlon() { RemoveAt<MaxlonMember>(0); }
};

}  // namespace gpx_handwritten
