// SPDX-License-Identifier: MIT
#include "ostrel/xmldom/value_order.h"

#include <new>
#include <string>

#include "schema_extension/compiled_facet.h"

namespace xmldom {
namespace {

// The value of `text` in `type`'s value space, read as the validator reads
// element content; null when it has none.
schema_extension::ValuePtr ValueOf(xmlSchemaTypePtr type, std::string_view text) {
  const std::string terminated(text);
  xmlSchemaValPtr value = nullptr;
  const int lexical = xmlSchemaValPredefTypeNodeNoNorm(type, BAD_CAST terminated.c_str(), &value, nullptr);
  schema_extension::ValuePtr owned(value);
  if (lexical < 0) throw std::bad_alloc();
  if (lexical != 0 || !owned) return nullptr;
  return owned;
}

}  // namespace

com::HRESULT CompareValues(std::string_view builtinType, std::string_view a, std::string_view b,
                           EValueOrder& order) noexcept try {
  order = EValueOrder::Unordered;
  const xmlSchemaTypePtr type = schema_extension::BuiltinType(builtinType);
  if (type == nullptr) return com::E_INVALIDARG;
  const schema_extension::ValuePtr left = ValueOf(type, a);
  const schema_extension::ValuePtr right = ValueOf(type, b);
  if (!left || !right) return com::E_INVALIDARG;
  // -2: libxml2 could not compare (years beyond its day count), which its
  // facets take as a failure, as they take an indeterminate order.
  switch (xmlSchemaCompareValues(left.get(), right.get())) {
    case -1:
      order = EValueOrder::Less;
      break;
    case 0:
      order = EValueOrder::Equal;
      break;
    case 1:
      order = EValueOrder::Greater;
      break;
    default:
      break;
  }
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom
