// SPDX-License-Identifier: MIT
#include "schema_extension/compiled_facet.h"

#include <new>

#include "shared/error_capture.h"
#include "shared/libxml_setup.h"

namespace xmldom::schema_extension {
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

std::string Refusal(const SValueFacet& facet, const shared::ErrorCapture& errors) {
  std::string failure = "the facet ";
  failure += xmldom::FacetElementName(facet.kind);
  failure.append(" '").append(facet.value).append("' does not compile");
  if (errors.has_error()) failure.append(": ").append(errors.first_error().message);
  return failure;
}

// An entity name is checked as the name it is: whether the document
// declares an unparsed entity of that name is for its validation to say
// (libxml2 refuses every entity name it cannot look up).
std::string_view CheckedAs(std::string_view localName) noexcept {
  if (localName == "ENTITY") return "NCName";
  return localName == "ENTITIES" ? "IDREFS" : localName;
}

}  // namespace

xmlSchemaTypePtr BuiltinType(std::string_view localName) noexcept {
  // The whole set-up, not the schema types alone: libxml2 reads INF as its
  // XPath infinity, which is 0 until the parser is set up.
  shared::EnsureLibrariesInitialised();
  const std::string name(CheckedAs(localName));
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

}  // namespace xmldom::schema_extension
