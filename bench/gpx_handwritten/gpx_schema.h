// The GPX 1.1 schema: target namespace, member declarations and simple types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gpx_handwritten/accessors.h"
#include "gpx_handwritten/xsd_values.h"

namespace gpx_handwritten {

inline constexpr char kNamespace[] = "http://www.topografix.com/GPX/1/1";
inline constexpr char kSchemaLocation[] = "http://www.topografix.com/GPX/1/1/gpx.xsd";

// Elements of the schema are qualified (elementFormDefault="qualified"),
// attributes are not.
template <handwritten_binding::FixedName Name, typename Value>
using GpxElement = handwritten_binding::ElementMember<kNamespace, Name, Value>;
template <handwritten_binding::FixedName Name, typename Value>
using GpxAttribute = handwritten_binding::AttributeMember<Name, Value>;

// latitudeType: decimal degrees, -90 to 90.
struct Latitude : handwritten_binding::xs::Decimal {
  static constexpr std::string_view kExpected = "a latitude in decimal degrees from -90 to 90";
  static bool IsValid(double value) { return value >= -90.0 && value <= 90.0; }
};

// longitudeType: decimal degrees, -180 up to (not including) 180.
struct Longitude : handwritten_binding::xs::Decimal {
  static constexpr std::string_view kExpected = "a longitude in decimal degrees from -180 to below 180";
  static bool IsValid(double value) { return value >= -180.0 && value < 180.0; }
};

// degreesType: 0 up to (not including) 360.
struct Degrees : handwritten_binding::xs::Decimal {
  static constexpr std::string_view kExpected = "an angle in degrees from 0 to below 360";
  static bool IsValid(double value) { return value >= 0.0 && value < 360.0; }
};

// dgpsStationType: a DGPS station id, 0 to 1023.
struct DgpsStation : handwritten_binding::xs::Integer {
  static constexpr std::string_view kExpected = "a DGPS station id from 0 to 1023";
  static bool IsValid(std::int64_t value) { return value >= 0 && value <= 1023; }
};

// fixType: the kind of GPS fix.
enum class EFix { None, TwoD, ThreeD, Dgps, Pps };

struct Fix {
  using Type = EFix;
  static constexpr std::string_view kExpected = "one of none, 2d, 3d, dgps, pps";
  static std::optional<Type> Parse(std::string_view text);
  static bool IsValid(Type value);
  static std::string Format(Type value);
};

}  // namespace gpx_handwritten
