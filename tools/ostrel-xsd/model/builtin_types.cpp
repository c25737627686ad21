// SPDX-License-Identifier: MIT
#include "model/builtin_types.h"

#include <array>

namespace ostrel::xsd {
namespace {

// The two prefixes are joined to the literal that follows them by the preprocessing of adjacent
// string literals, so `OSTREL_XS "Token"` becomes "::ostrel::binding::xs::Token". They are
// undefined again right after the table.
#define OSTREL_XS "::ostrel::binding::xs::"
#define OSTREL_BINDING "::ostrel::binding::"

// Each row gives the schema name, the codec, the value type, then byValue and stringValue. No row
// sets both flags: numbers and bool set the first, plain strings the second, and class or vector
// values neither, so those go by const reference. The array size must equal the number of rows. A
// larger size would compile and leave rows with an empty name at the end, which a search for ""
// would then find.
constexpr std::array<BuiltinType, 45> kBuiltinTypes = {{
    {"anySimpleType", {OSTREL_XS "AnySimpleType", "::std::string", false, true}},
    {"string", {OSTREL_XS "String", "::std::string", false, true}},
    {"normalizedString", {OSTREL_XS "NormalizedString", "::std::string", false, true}},
    {"token", {OSTREL_XS "Token", "::std::string", false, true}},
    {"language", {OSTREL_XS "Language", "::std::string", false, true}},
    {"Name", {OSTREL_XS "Name", "::std::string", false, true}},
    {"NCName", {OSTREL_XS "NCName", "::std::string", false, true}},
    {"ID", {OSTREL_XS "ID", "::std::string", false, true}},
    {"IDREF", {OSTREL_XS "IDREF", "::std::string", false, true}},
    {"IDREFS", {OSTREL_BINDING "IDREFS", "::std::vector<::std::string>", false, false}},
    {"ENTITY", {OSTREL_XS "ENTITY", "::std::string", false, true}},
    {"ENTITIES", {OSTREL_BINDING "ENTITIES", "::std::vector<::std::string>", false, false}},
    {"NMTOKEN", {OSTREL_XS "NMTOKEN", "::std::string", false, true}},
    {"NMTOKENS", {OSTREL_BINDING "NMTOKENS", "::std::vector<::std::string>", false, false}},
    {"QName", {OSTREL_XS "QName", OSTREL_BINDING "CQName", false, false}},
    {"NOTATION", {OSTREL_XS "NOTATION", OSTREL_BINDING "CQName", false, false}},
    {"anyURI", {OSTREL_XS "AnyURI", "::std::string", false, true}},
    {"boolean", {OSTREL_XS "Boolean", "bool", true, false}},
    {"decimal", {OSTREL_XS "Decimal", OSTREL_BINDING "CDecimal", false, false}},
    {"integer", {OSTREL_XS "Integer", OSTREL_BINDING "CInteger", false, false}},
    {"nonPositiveInteger", {OSTREL_XS "NonPositiveInteger", OSTREL_BINDING "CInteger", false, false}},
    {"negativeInteger", {OSTREL_XS "NegativeInteger", OSTREL_BINDING "CInteger", false, false}},
    {"long", {OSTREL_XS "Long", "::std::int64_t", true, false}},
    {"int", {OSTREL_XS "Int", "::std::int32_t", true, false}},
    {"short", {OSTREL_XS "Short", "::std::int16_t", true, false}},
    {"byte", {OSTREL_XS "Byte", "::std::int8_t", true, false}},
    {"nonNegativeInteger", {OSTREL_XS "NonNegativeInteger", OSTREL_BINDING "CInteger", false, false}},
    {"unsignedLong", {OSTREL_XS "UnsignedLong", "::std::uint64_t", true, false}},
    {"unsignedInt", {OSTREL_XS "UnsignedInt", "::std::uint32_t", true, false}},
    {"unsignedShort", {OSTREL_XS "UnsignedShort", "::std::uint16_t", true, false}},
    {"unsignedByte", {OSTREL_XS "UnsignedByte", "::std::uint8_t", true, false}},
    {"positiveInteger", {OSTREL_XS "PositiveInteger", OSTREL_BINDING "CInteger", false, false}},
    {"float", {OSTREL_XS "Float", "float", true, false}},
    {"double", {OSTREL_XS "Double", "double", true, false}},
    {"duration", {OSTREL_XS "Duration", OSTREL_BINDING "CDuration", false, false}},
    {"dateTime", {OSTREL_XS "DateTime", OSTREL_BINDING "CDateTime", false, false}},
    {"time", {OSTREL_XS "Time", OSTREL_BINDING "CTime", false, false}},
    {"date", {OSTREL_XS "Date", OSTREL_BINDING "CDate", false, false}},
    {"gYearMonth", {OSTREL_XS "GYearMonth", OSTREL_BINDING "CGYearMonth", false, false}},
    {"gYear", {OSTREL_XS "GYear", OSTREL_BINDING "CGYear", false, false}},
    {"gMonthDay", {OSTREL_XS "GMonthDay", OSTREL_BINDING "CGMonthDay", false, false}},
    {"gDay", {OSTREL_XS "GDay", OSTREL_BINDING "CGDay", false, false}},
    {"gMonth", {OSTREL_XS "GMonth", OSTREL_BINDING "CGMonth", false, false}},
    {"hexBinary", {OSTREL_XS "HexBinary", OSTREL_BINDING "CBytes", false, false}},
    {"base64Binary", {OSTREL_XS "Base64Binary", OSTREL_BINDING "CBytes", false, false}},
}};

#undef OSTREL_XS
#undef OSTREL_BINDING

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it. Its address also identifies the type.
const BuiltinType* FindBuiltinType(std::string_view name) {
  // A linear scan is enough for 45 rows, and the order of the rows has no effect on the result
  // because their names are distinct.
  for (const BuiltinType& type : kBuiltinTypes) {
    // The comparison is exact and case-sensitive: "Name" is found, "name" is not. The caller
    // passes a local name without prefix and has to check the namespace itself.
    if (type.name == name) return &type;
  }
  // "anyType" ends here too, since it is a complex type; the model builder handles that name on
  // its own.
  return nullptr;
}

}  // namespace ostrel::xsd
