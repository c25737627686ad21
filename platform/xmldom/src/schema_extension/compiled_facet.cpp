// SPDX-License-Identifier: MIT
#include "schema_extension/compiled_facet.h"

#include <mutex>
#include <new>

#include "shared/error_capture.h"

namespace xmldom::schema {
namespace {

constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// The last enumerator breaks to the return after the switch instead of using a default, so a
// compiler can warn when a new facet kind is not handled. A value outside the enumeration would
// also come out as fractionDigits.
xmlSchemaTypeType LibxmlFacetType(EValueFacet kind) noexcept {
  switch (kind) {
    case EValueFacet::Length:
      return XML_SCHEMA_FACET_LENGTH;
    case EValueFacet::MinLength:
      return XML_SCHEMA_FACET_MINLENGTH;
    case EValueFacet::MaxLength:
      return XML_SCHEMA_FACET_MAXLENGTH;
    case EValueFacet::Pattern:
      return XML_SCHEMA_FACET_PATTERN;
    case EValueFacet::Enumeration:
      return XML_SCHEMA_FACET_ENUMERATION;
    case EValueFacet::WhiteSpace:
      return XML_SCHEMA_FACET_WHITESPACE;
    case EValueFacet::MinInclusive:
      return XML_SCHEMA_FACET_MININCLUSIVE;
    case EValueFacet::MinExclusive:
      return XML_SCHEMA_FACET_MINEXCLUSIVE;
    case EValueFacet::MaxInclusive:
      return XML_SCHEMA_FACET_MAXINCLUSIVE;
    case EValueFacet::MaxExclusive:
      return XML_SCHEMA_FACET_MAXEXCLUSIVE;
    case EValueFacet::TotalDigits:
      return XML_SCHEMA_FACET_TOTALDIGITS;
    case EValueFacet::FractionDigits:
      break;
  }
  return XML_SCHEMA_FACET_FRACTIONDIGITS;
}

// Gives the XML Schema spelling for messages, in the same switch form as LibxmlFacetType; a new
// facet kind must be added to both.
const char* FacetName(EValueFacet kind) noexcept {
  switch (kind) {
    case EValueFacet::Length:
      return "length";
    case EValueFacet::MinLength:
      return "minLength";
    case EValueFacet::MaxLength:
      return "maxLength";
    case EValueFacet::Pattern:
      return "pattern";
    case EValueFacet::Enumeration:
      return "enumeration";
    case EValueFacet::WhiteSpace:
      return "whiteSpace";
    case EValueFacet::MinInclusive:
      return "minInclusive";
    case EValueFacet::MinExclusive:
      return "minExclusive";
    case EValueFacet::MaxInclusive:
      return "maxInclusive";
    case EValueFacet::MaxExclusive:
      return "maxExclusive";
    case EValueFacet::TotalDigits:
      return "totalDigits";
    case EValueFacet::FractionDigits:
      break;
  }
  return "fractionDigits";
}

// Builds, for example, "the facet length 'abc' does not compile", followed by a colon and
// libxml2's first message if one was captured.
std::string Refusal(const SValueFacet& facet, const shared::ErrorCapture& errors) {
  std::string failure = "the facet ";
  failure += FacetName(facet.kind);
  failure.append(" '").append(facet.value).append("' does not compile");
  if (errors.has_error()) failure.append(": ").append(errors.first_error().message);
  return failure;
}

}  // namespace

xmlSchemaTypePtr BuiltinType(std::string_view localName) noexcept {
  // The type table must be filled before the lookup. The once flag makes concurrent first callers
  // wait until it is, and later calls skip the setup.
  static std::once_flag once;
  std::call_once(once, [] { xmlSchemaInitTypes(); });
  const std::string name(localName);
  return xmlSchemaGetPredefinedType(BAD_CAST name.c_str(), BAD_CAST kSchemaNamespace);
}

xmlSchemaWhitespaceValueType LibxmlWhiteSpace(EWhiteSpace mode) noexcept {
  switch (mode) {
    case EWhiteSpace::Preserve:
      return XML_SCHEMA_WHITESPACE_PRESERVE;
    case EWhiteSpace::Replace:
      return XML_SCHEMA_WHITESPACE_REPLACE;
    case EWhiteSpace::Collapse:
      break;
  }
  return XML_SCHEMA_WHITESPACE_COLLAPSE;
}

// Owning the new facet from the first line means that each exit, by exception or refusal, frees it
// through FacetDeleter together with any text copied so far.
FacetPtr CompileFacet(xmlSchemaTypePtr base, const SValueFacet& facet, std::string& failure) {
  FacetPtr compiled(xmlSchemaNewFacet());
  if (!compiled) throw std::bad_alloc();
  compiled->type = LibxmlFacetType(facet.kind);
  // The value must be a copy from libxml2's allocator, because FacetDeleter releases it with
  // xmlFree; pointing at the string of `facet` would free foreign memory.
  compiled->value = xmlStrdup(BAD_CAST facet.value.c_str());
  if (compiled->value == nullptr) throw std::bad_alloc();
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute route(errors);
  // Type and value must be set before this call, which reads them and stores the parsed value or
  // compiled pattern in the facet. Later value checks depend on that stored form. Nonzero covers
  // both an invalid facet and an internal error, and either is reported as a refusal.
  if (xmlSchemaCheckFacet(compiled.get(), base, nullptr, BAD_CAST "facet") != 0) {
    failure = Refusal(facet, errors);
    return nullptr;
  }
  return compiled;
}

}  // namespace xmldom::schema
