// SPDX-License-Identifier: MIT
// The schema set a binding carries: the schema documents ostrel-xsd read,
// embedded in the generated source, compiled on first use into the schema
// collection its document classes give their documents to validate against.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "ostrel/binding/export.h"
#include "ostrel/xmldom.h"

namespace ostrel::binding {

// One schema document: the location the others name it by, and its text
// (UTF-8) in pieces, zlib-compressed where that paid.
struct SSchemaText {
  std::string_view location;
  std::span<const std::string_view> pieces;
  std::size_t inflatedSize;  // the text's size when the pieces are compressed; 0 when they are the text
};

// A document the set is compiled from, with its target namespace (none:
// no namespace); the others are reached through their includes and imports.
struct SSchemaRoot {
  std::optional<std::string_view> targetNamespace;
  std::string_view location;
};

class OSTREL_BINDING_API CBindingSchemas {
 public:
  // `namespaces`: every namespace the set defines (none: no namespace).
  constexpr CBindingSchemas(std::span<const SSchemaRoot> roots, std::span<const SSchemaText> texts,
                            std::span<const std::optional<std::string_view>> namespaces) noexcept
      : m_roots(roots), m_texts(texts), m_namespaces(namespaces) {}
  CBindingSchemas(const CBindingSchemas&) = delete;
  CBindingSchemas& operator=(const CBindingSchemas&) = delete;

  // The compiled collection, made once per process by whichever thread asks
  // first and shared by all (a failed compile raises CXmlException and is
  // tried again at the next call).
  xmldom::IXMLDOMSchemaCollectionPtr Collection() const;

 private:
  xmldom::IXMLDOMSchemaCollectionPtr Compile() const;

  std::span<const SSchemaRoot> m_roots;
  std::span<const SSchemaText> m_texts;
  std::span<const std::optional<std::string_view>> m_namespaces;
  mutable std::once_flag m_compiled;
  mutable xmldom::IXMLDOMSchemaCollectionPtr m_collection;
};

}  // namespace ostrel::binding
