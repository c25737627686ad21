// Value codecs for the XML Schema built-in types the bindings use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gpx_handwritten/date_time.h"
#include "gpx_handwritten/g_year.h"

// A codec turns a member's text into its C++ value and back:
//   Type                         the C++ type at the accessors
//   kExpected                    what the type accepts, for error messages
//   Parse(text) -> optional      the value, or none when the text is not of the type
//   IsValid(value) -> bool       the value is within the type's range
//   Format(value) -> string      the text written into the document
// A restricted type derives from its base codec and hides kExpected and
// IsValid. Text is parsed after the white space the type collapses.
namespace handwritten_binding::xs {

struct String {
  using Type = std::string;
  static constexpr std::string_view kExpected = "a string";
  static std::optional<Type> Parse(std::string_view text) { return Type(text); }
  static bool IsValid(const Type& /*value*/) { return true; }
  static std::string Format(const Type& value) { return value; }
};

// Kept as text: the binding does not interpret URIs.
struct AnyURI : String {
  static constexpr std::string_view kExpected = "a URI";
};

// xsd:decimal as double: "[+|-]digits[.digits]", no exponent, no NaN or
// infinity. Written in the shortest form that reads back to the same double.
struct Decimal {
  using Type = double;
  static constexpr std::string_view kExpected = "a decimal number";
  static std::optional<Type> Parse(std::string_view text);
  static bool IsValid(Type value);
  static std::string Format(Type value);
};

// xsd:integer within 64 bits.
struct Integer {
  using Type = std::int64_t;
  static constexpr std::string_view kExpected = "an integer";
  static std::optional<Type> Parse(std::string_view text);
  static bool IsValid(Type /*value*/) { return true; }
  static std::string Format(Type value);
};

// xsd:nonNegativeInteger within 64 bits.
struct NonNegativeInteger {
  using Type = std::uint64_t;
  static constexpr std::string_view kExpected = "a non-negative integer";
  static std::optional<Type> Parse(std::string_view text);
  static bool IsValid(Type /*value*/) { return true; }
  static std::string Format(Type value);
};

struct DateTime {
  using Type = CDateTime;
  static constexpr std::string_view kExpected = "a date and time (YYYY-MM-DDThh:mm:ss[.fff][Z|+hh:mm])";
  static std::optional<Type> Parse(std::string_view text) { return CDateTime::Parse(text); }
  static bool IsValid(const Type& /*value*/) { return true; }
  static std::string Format(const Type& value) { return value.Text(); }
};

struct GYear {
  using Type = CGYear;
  static constexpr std::string_view kExpected = "a year (YYYY)";
  static std::optional<Type> Parse(std::string_view text) { return CGYear::Parse(text); }
  static bool IsValid(const Type& /*value*/) { return true; }
  static std::string Format(const Type& value) { return value.Text(); }
};

}  // namespace handwritten_binding::xs
