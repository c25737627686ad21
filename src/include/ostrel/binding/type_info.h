// SPDX-License-Identifier: MIT
// What a binding knows of its complex types and global elements at run
// time: for reading polymorphic members (xsi:type, substitution groups),
// for turning a node into the class of its actual type, and for elements of
// known types inside wildcards.
#pragma once

#include <span>
#include <string_view>

#include "ostrel/binding/export.h"

namespace ostrel::binding {

class CSchemaSetInfo;

// One complex type of a binding (each generated node class has one, as its
// kTypeInfo). Names are UTF-8, as the schema writes them.
struct OSTREL_BINDING_API CTypeInfo {
  std::string_view namespaceURI;
  std::string_view name;    // the schema's name; for an anonymous type where it is defined
  std::string_view prefix;  // the prefix the binding declares for namespaceURI
  const CTypeInfo* base;    // the type it derives from in the set, or null
  bool abstract;
  bool anonymous;  // no xsi:type can name it
  const CSchemaSetInfo& (*set)();

  // This type, or one derived from `other` (through any number of steps).
  bool DerivesFrom(const CTypeInfo& other) const noexcept;
};

// A global element of complex type.
struct SElementInfo {
  std::string_view namespaceURI;
  std::string_view name;
  const CTypeInfo* type;
  bool abstract;
};

// Every named complex type and every global element of complex type of one
// binding, sorted by namespace URI and name (UTF-8 bytes), as the generator
// writes them.
class OSTREL_BINDING_API CSchemaSetInfo {
 public:
  constexpr CSchemaSetInfo(std::span<const CTypeInfo* const> types, std::span<const SElementInfo> elements)
      : m_types(types), m_elements(elements) {}

  // By namespace URI and local name in the process code page (as the library
  // gives names); null when the binding has none of that name.
  const CTypeInfo* FindType(std::string_view namespaceURI, std::string_view name) const;
  const SElementInfo* FindElement(std::string_view namespaceURI, std::string_view name) const;

 private:
  std::span<const CTypeInfo* const> m_types;
  std::span<const SElementInfo> m_elements;
};

}  // namespace ostrel::binding
