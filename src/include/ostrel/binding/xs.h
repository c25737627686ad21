// SPDX-License-Identifier: MIT
// Codecs of the XML Schema built-in types.
//
// A codec turns a member's text into its C++ value and back:
//   Type                          the C++ type at the accessors
//   kBuiltin                      the built-in type, by local name
//   kExpected                     what the type accepts, for error messages
//   Parse(text) -> optional       the value, or none when the text is not of
//                                 the type (after the type's white-space rule)
//   IsValid(value) -> bool        the value is one of the type's (range,
//                                 form of a name, ...), checked in C++
//   Format(value) -> string       the text written into the document (a
//                                 reference to the value's own text where it
//                                 has one, so that nothing is copied)
//   Equal(a, b) -> bool           equality in the value space
//   Order(a, b) -> partial_ordering  (ordered types) order in the value space,
//                                 as the validator's bound facets see it
//   OtherForms(value) -> texts    (where a value has several lexical forms)
//                                 the others, for patterns the canonical
//                                 text breaks
// Codecs of xs:QName take the namespace scope of the element as well.
// Every codec reads exactly the texts libxml2's validator accepts as element
// content or an attribute value of its type, as they stand in the document.
// Generated restrictions (restriction.h) add their facets on top.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/binding/calendar.h"
#include "ostrel/binding/decimal.h"
#include "ostrel/binding/duration.h"
#include "ostrel/binding/export.h"
#include "ostrel/binding/facet_check.h"
#include "ostrel/binding/fixed_name.h"
#include "ostrel/binding/integer.h"
#include "ostrel/binding/namespace_scope.h"
#include "ostrel/binding/qname.h"

namespace ostrel::binding {

using CBytes = std::vector<std::uint8_t>;

namespace lexical {

// The white-space rules of the built-in types.
OSTREL_BINDING_API std::string Replaced(std::string_view text);   // tab, LF, CR become spaces
OSTREL_BINDING_API std::string Collapsed(std::string_view text);  // and runs of spaces become one, trimmed

// Ordered: a restriction may only strengthen its base's rule.
enum class EWhiteSpace { Preserve, Replace, Collapse };
// xs:string and xs:anySimpleType keep white space, xs:normalizedString
// replaces it, every other built-in type collapses it.
constexpr EWhiteSpace WhiteSpaceOf(std::string_view builtin) {
  if (builtin == "string" || builtin == "anySimpleType") return EWhiteSpace::Preserve;
  return builtin == "normalizedString" ? EWhiteSpace::Replace : EWhiteSpace::Collapse;
}
OSTREL_BINDING_API std::string Normalised(std::string_view text, EWhiteSpace rule);
OSTREL_BINDING_API std::optional<std::int64_t> SignedInteger(std::string_view text, std::int64_t min,
                                                             std::int64_t max);
OSTREL_BINDING_API std::optional<std::uint64_t> UnsignedInteger(std::string_view text, std::uint64_t max);
OSTREL_BINDING_API std::optional<double> Double(std::string_view text);
OSTREL_BINDING_API std::optional<float> Float(std::string_view text);
OSTREL_BINDING_API std::string FormatDouble(double value);
OSTREL_BINDING_API std::string FormatFloat(float value);
OSTREL_BINDING_API std::optional<CBytes> HexBinary(std::string_view text);
OSTREL_BINDING_API std::string FormatHexBinary(const CBytes& bytes);
OSTREL_BINDING_API std::optional<CBytes> Base64Binary(std::string_view text);
OSTREL_BINDING_API std::string FormatBase64Binary(const CBytes& bytes);
OSTREL_BINDING_API std::optional<CQName> QName(std::string_view text, const CNamespaceScope& scope);
OSTREL_BINDING_API std::optional<std::string> FormatQName(const CQName& value, const CNamespaceScope& scope);
// "{uri}local" ("{}local" for no namespace), the form a qualified name is
// kept in where no scope goes with it; none for another text.
OSTREL_BINDING_API std::optional<CQName> ClarkName(std::string_view text);
// Whether the text has the form of a qualified name (an NCName, with an
// NCName prefix or none).
OSTREL_BINDING_API bool IsQNameForm(std::string_view text);
OSTREL_BINDING_API std::optional<bool> Boolean(std::string_view text);
// libxml2's validator (2.9) takes decimals and integers of up to 24 digits,
// not counting leading zeros before the point but counting trailing zeros
// after it; the codecs keep to that, so that what they read and write
// validates.
inline constexpr int kValidatorDigits = 24;
OSTREL_BINDING_API bool HasValidatorDigits(std::string_view text) noexcept;

// Other lexical forms of a value than its canonical text, each reading back
// to the same value, shortest first: leading zeros and a sign ("+7",
// "007"), trailing zeros of a fraction ("1.50"), exponent forms of floats
// ("1.5E3"), other spellings of UTC ("+00:00") and more zeros after the
// seconds' point ("12:00:00.000").
OSTREL_BINDING_API std::vector<std::string> IntegerForms(std::string_view canonical);
OSTREL_BINDING_API std::vector<std::string> DecimalForms(std::string_view canonical);
OSTREL_BINDING_API std::vector<std::string> DoubleForms(double value);
OSTREL_BINDING_API std::vector<std::string> FloatForms(float value);
OSTREL_BINDING_API std::vector<std::string> CalendarForms(std::string_view text);

}  // namespace lexical

namespace detail {

// Whether a codec reads and writes against the namespaces in scope.
template <typename Codec>
inline constexpr bool kNeedsScope = requires {
  Codec::kNeedsScope;
};

// What a codec made of such codecs (a list, a union, an enumeration) says
// of itself.
template <bool Scoped>
struct ScopeUse {};
template <>
struct ScopeUse<true> {
  static constexpr bool kNeedsScope = true;
};

// A value of `Codec` read from `text`, with the scope where the codec needs
// one.
template <typename Codec>
std::optional<typename Codec::Type> ParseIn(std::string_view text, const CNamespaceScope* scope) {
  if constexpr (kNeedsScope<Codec>) {
    return Codec::Parse(text, *scope);
  } else {
    (void)scope;
    return Codec::Parse(text);
  }
}

}  // namespace detail

// `Codec`'s reading of a text after its built-in type's white-space rule:
// the validator normalises the value of an enumeration, and the text it
// gives each member of a union, so " 1 " is one of an int's there. `scope`:
// the namespaces in scope, for a codec that reads against them.
template <typename Codec>
std::optional<typename Codec::Type> ParseNormalised(std::string_view text,
                                                    const CNamespaceScope* scope = nullptr) {
  constexpr lexical::EWhiteSpace kRule = lexical::WhiteSpaceOf(Codec::kBuiltin);
  if constexpr (kRule == lexical::EWhiteSpace::Preserve) {
    return detail::ParseIn<Codec>(text, scope);
  } else {
    return detail::ParseIn<Codec>(lexical::Normalised(text, kRule), scope);
  }
}

namespace xs {

// The part every codec shares: equality is the value type's own.
template <typename T>
struct CodecOf {
  using Type = T;
  static bool Equal(const Type& a, const Type& b) { return a == b; }
  static std::partial_ordering Order(const Type& a, const Type& b) requires std::three_way_comparable<T> {
    return a <=> b;
  }
};

// --- strings and names -------------------------------------------------------

struct AnySimpleType : CodecOf<std::string> {
  static constexpr std::string_view kBuiltin = "anySimpleType";
  static constexpr std::string_view kExpected = "a text";
  static std::optional<Type> Parse(std::string_view text) { return Type(text); }
  static bool IsValid(const Type& /*value*/) { return true; }
  static const std::string& Format(const Type& value) { return value; }
};

struct String : AnySimpleType {
  static constexpr std::string_view kBuiltin = "string";
  static constexpr std::string_view kExpected = "a string";
};

// A string type whose values are their normalised text (and, for the name
// types, of a certain form). White space is normalised on reading; a value
// to be written must already be normalised.
template <FixedName Builtin, FixedName Expected, bool Collapse, bool CheckForm>
struct NormalisedString : CodecOf<std::string> {
  static constexpr std::string_view kBuiltin = Builtin.View();
  static constexpr std::string_view kExpected = Expected.View();
  static std::optional<Type> Parse(std::string_view text) {
    Type value = Collapse ? lexical::Collapsed(text) : lexical::Replaced(text);
    if (!IsValid(value)) return std::nullopt;
    return value;
  }
  static bool IsValid(const Type& value) {
    const bool normalised = (Collapse ? lexical::Collapsed(value) : lexical::Replaced(value)) == value;
    return normalised && (!CheckForm || IsInLexicalSpace(kBuiltin, value));
  }
  static const std::string& Format(const Type& value) { return value; }
};

using NormalizedString =
    NormalisedString<"normalizedString", "a string without tabs or line breaks", false, false>;
using Token = NormalisedString<"token", "a token (no leading, trailing or double spaces)", true, false>;
using Language = NormalisedString<"language", "a language tag", true, true>;
using Name = NormalisedString<"Name", "an XML name", true, true>;
using NCName = NormalisedString<"NCName", "an XML name without a colon", true, true>;
using NMTOKEN = NormalisedString<"NMTOKEN", "a name token", true, true>;
using ID = NormalisedString<"ID", "an identifier (an XML name without a colon)", true, true>;
using IDREF = NormalisedString<"IDREF", "an identifier reference (an XML name without a colon)", true, true>;
using ENTITY = NormalisedString<"ENTITY", "an entity name", true, true>;
using AnyURI = NormalisedString<"anyURI", "a URI", true, true>;

// --- numbers -----------------------------------------------------------------

struct Decimal : CodecOf<CDecimal> {
  static constexpr std::string_view kBuiltin = "decimal";
  static constexpr std::string_view kExpected = "a decimal number";
  static std::optional<Type> Parse(std::string_view text) {
    int digits = 0;
    std::optional<CDecimal> value = CDecimal::Parse(text, &digits);
    if (digits > lexical::kValidatorDigits) return std::nullopt;
    return value;
  }
  static bool IsValid(const Type& value) { return value.TotalDigits() <= lexical::kValidatorDigits; }
  static const std::string& Format(const Type& value) { return value.Text(); }
  static std::vector<std::string> OtherForms(const Type& value) {
    return lexical::DecimalForms(value.Text());
  }
};

// xs:integer and its unbounded kin, exact; the sign rule of each.
enum class ESign { Any, NotPositive, Negative, NotNegative, Positive };

template <FixedName Builtin, FixedName Expected, ESign Sign>
struct UnboundedInteger : CodecOf<CInteger> {
  static constexpr std::string_view kBuiltin = Builtin.View();
  static constexpr std::string_view kExpected = Expected.View();
  static std::optional<Type> Parse(std::string_view text) { return CInteger::Parse(text); }
  // Leading zeros do not count, and an integer has no others to drop: the
  // canonical text has the digits the validator counts.
  static bool IsValid(const Type& value) {
    if (!lexical::HasValidatorDigits(value.Text())) return false;
    switch (Sign) {
      case ESign::NotPositive:
        return value.IsNegative() || value.IsZero();
      case ESign::Negative:
        return value.IsNegative();
      case ESign::NotNegative:
        return !value.IsNegative();
      case ESign::Positive:
        return !value.IsNegative() && !value.IsZero();
      case ESign::Any:
        break;
    }
    return true;
  }
  static const std::string& Format(const Type& value) { return value.Text(); }
  static std::vector<std::string> OtherForms(const Type& value) {
    return lexical::IntegerForms(value.Text());
  }
};

using Integer = UnboundedInteger<"integer", "an integer", ESign::Any>;
using NonPositiveInteger =
    UnboundedInteger<"nonPositiveInteger", "an integer of at most 0", ESign::NotPositive>;
using NegativeInteger = UnboundedInteger<"negativeInteger", "a negative integer", ESign::Negative>;
using NonNegativeInteger =
    UnboundedInteger<"nonNegativeInteger", "a non-negative integer", ESign::NotNegative>;
using PositiveInteger = UnboundedInteger<"positiveInteger", "a positive integer", ESign::Positive>;

// The integer types of fixed width, as C++ integers of that width.
template <typename T, FixedName Builtin, FixedName Expected>
struct SizedInteger : CodecOf<T> {
  static constexpr std::string_view kBuiltin = Builtin.View();
  static constexpr std::string_view kExpected = Expected.View();
  static std::optional<T> Parse(std::string_view text) {
    if constexpr (std::numeric_limits<T>::is_signed) {
      const auto value =
          lexical::SignedInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
      return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    } else {
      const auto value = lexical::UnsignedInteger(text, std::numeric_limits<T>::max());
      return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    }
  }
  static bool IsValid(T /*value*/) { return true; }
  static std::string Format(T value) { return std::to_string(value); }
  static std::vector<std::string> OtherForms(T value) { return lexical::IntegerForms(Format(value)); }
};

using Long = SizedInteger<std::int64_t, "long", "an integer of 64 bits">;
using Int = SizedInteger<std::int32_t, "int", "an integer of 32 bits">;
using Short = SizedInteger<std::int16_t, "short", "an integer of 16 bits">;
using Byte = SizedInteger<std::int8_t, "byte", "an integer from -128 to 127">;
using UnsignedLong = SizedInteger<std::uint64_t, "unsignedLong", "a non-negative integer of 64 bits">;
using UnsignedInt = SizedInteger<std::uint32_t, "unsignedInt", "a non-negative integer of 32 bits">;
using UnsignedShort = SizedInteger<std::uint16_t, "unsignedShort", "a non-negative integer of 16 bits">;
using UnsignedByte = SizedInteger<std::uint8_t, "unsignedByte", "an integer from 0 to 255">;

// NaN equals itself here, as in the value space of the schema types.
template <typename T, FixedName Builtin, FixedName Expected>
struct Floating : CodecOf<T> {
  static constexpr std::string_view kBuiltin = Builtin.View();
  static constexpr std::string_view kExpected = Expected.View();
  static std::optional<T> Parse(std::string_view text) {
    if constexpr (sizeof(T) == sizeof(float)) {
      return lexical::Float(text);
    } else {
      return lexical::Double(text);
    }
  }
  static bool IsValid(T /*value*/) { return true; }
  static std::string Format(T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
      return lexical::FormatFloat(value);
    } else {
      return lexical::FormatDouble(value);
    }
  }
  static std::vector<std::string> OtherForms(T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
      return lexical::FloatForms(value);
    } else {
      return lexical::DoubleForms(value);
    }
  }
  static bool Equal(T a, T b) { return a == b || (a != a && b != b); }
  // As the validator orders them: NaN after every other value.
  static std::partial_ordering Order(T a, T b) {
    if (a != a || b != b) return (a != a) <=> (b != b);
    return a <=> b;
  }
};

using Float = Floating<float, "float", "a floating-point number">;
using Double = Floating<double, "double", "a floating-point number">;

struct Boolean : CodecOf<bool> {
  static constexpr std::string_view kBuiltin = "boolean";
  static constexpr std::string_view kExpected = "true, false, 1 or 0";
  static std::optional<bool> Parse(std::string_view text) { return lexical::Boolean(text); }
  static bool IsValid(bool /*value*/) { return true; }
  static std::string Format(bool value) { return value ? "true" : "false"; }
  static std::vector<std::string> OtherForms(bool value) { return {value ? "1" : "0"}; }
};

// --- dates, times and durations ------------------------------------------------

template <typename T, FixedName Builtin, FixedName Expected>
struct Textual : CodecOf<T> {
  static constexpr std::string_view kBuiltin = Builtin.View();
  static constexpr std::string_view kExpected = Expected.View();
  static std::optional<T> Parse(std::string_view text) { return T::Parse(text); }
  static bool IsValid(const T& /*value*/) { return true; }
  static const std::string& Format(const T& value) { return value.Text(); }
  static std::vector<std::string> OtherForms(const T& value) requires requires { T::kForm; }
  { return lexical::CalendarForms(value.Text()); }
};

using DateTime = Textual<CDateTime, "dateTime", "a date and time (YYYY-MM-DDThh:mm:ss[.fff][Z|+hh:mm])">;
using Date = Textual<CDate, "date", "a date (YYYY-MM-DD[Z|+hh:mm])">;
using Time = Textual<CTime, "time", "a time of day (hh:mm:ss[.fff][Z|+hh:mm])">;
using GYearMonth = Textual<CGYearMonth, "gYearMonth", "a year and month (YYYY-MM)">;
using GYear = Textual<CGYear, "gYear", "a year (YYYY)">;
using GMonthDay = Textual<CGMonthDay, "gMonthDay", "a month and day (--MM-DD)">;
using GDay = Textual<CGDay, "gDay", "a day of the month (---DD)">;
using GMonth = Textual<CGMonth, "gMonth", "a month (--MM)">;
using Duration = Textual<CDuration, "duration", "a duration (PnYnMnDTnHnMnS)">;

// --- binary ------------------------------------------------------------------

struct HexBinary : CodecOf<CBytes> {
  static constexpr std::string_view kBuiltin = "hexBinary";
  static constexpr std::string_view kExpected = "hexadecimal octets";
  static std::optional<Type> Parse(std::string_view text) { return lexical::HexBinary(text); }
  static bool IsValid(const Type& /*value*/) { return true; }
  static std::string Format(const Type& value) { return lexical::FormatHexBinary(value); }
  // Lower case, as hashes are often written.
  static std::vector<std::string> OtherForms(const Type& value) {
    std::string lower = Format(value);
    for (char& c : lower) c = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    return {lower};
  }
};

struct Base64Binary : CodecOf<CBytes> {
  static constexpr std::string_view kBuiltin = "base64Binary";
  static constexpr std::string_view kExpected = "octets in Base64";
  static std::optional<Type> Parse(std::string_view text) { return lexical::Base64Binary(text); }
  static bool IsValid(const Type& /*value*/) { return true; }
  static std::string Format(const Type& value) { return lexical::FormatBase64Binary(value); }
};

// --- qualified names -----------------------------------------------------------

// Read and written against the namespace declarations in scope.
template <FixedName Builtin>
struct QualifiedName : CodecOf<CQName> {
  static constexpr bool kNeedsScope = true;
  static constexpr std::string_view kBuiltin = Builtin.View();
  static constexpr std::string_view kExpected = "a qualified name whose prefix is declared";
  static std::optional<Type> Parse(std::string_view text, const CNamespaceScope& scope) {
    return lexical::QName(text, scope);
  }
  static bool IsValid(const Type& value) { return IsInLexicalSpace("NCName", value.localName); }
  static std::optional<std::string> Format(const Type& value, const CNamespaceScope& scope) {
    return lexical::FormatQName(value, scope);
  }
  // "{uri}local", for messages.
  static std::string Describe(const Type& value) { return "{" + value.namespaceURI + "}" + value.localName; }
};

using QName = QualifiedName<"QName">;
using NOTATION = QualifiedName<"NOTATION">;

}  // namespace xs
}  // namespace ostrel::binding
