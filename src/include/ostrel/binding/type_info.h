// SPDX-License-Identifier: MIT
// What a binding knows of its complex types and global elements at run
// time: for reading polymorphic members (xsi:type, substitution groups),
// for turning a node into the class of its actual type, and for elements of
// known types inside wildcards.
#pragma once

#include <span>
#include <string>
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

// A namespace of a binding and the prefix its documents declare for it
// (the one the binding writes qualified attributes and qualified names with
// where no prefix is in scope).
struct SNamespaceInfo {
  std::string_view namespaceURI;
  std::string_view prefix;
};

// Every named complex type and every global element of complex type of one
// binding, and its namespaces, sorted by namespace URI and name (UTF-8
// bytes), as the generator writes them.
class OSTREL_BINDING_API CSchemaSetInfo {
 public:
  // `qualifiedNames`: whether values of the binding's elements and attributes
  // may be qualified names (see HoldsQualifiedNames).
  constexpr CSchemaSetInfo(std::span<const CTypeInfo* const> types, std::span<const SElementInfo> elements,
                           std::span<const SNamespaceInfo> namespaces = {}, bool qualifiedNames = false)
      : m_types(types), m_elements(elements), m_namespaces(namespaces), m_bQualifiedNames(qualifiedNames) {}

  // By namespace URI and local name in the process code page (as the library
  // gives names); null when the binding has none of that name.
  const CTypeInfo* FindType(std::string_view namespaceURI, std::string_view name) const;
  const SElementInfo* FindElement(std::string_view namespaceURI, std::string_view name) const;
  // The prefix the binding declares for the namespace (process code page);
  // empty for a namespace it does not know.
  std::string PrefixOf(std::string_view namespaceURI) const;
  // Whether the binding's values may be qualified names (xs:QName and what
  // is made of it). Their documents then use no default namespace, whose
  // binding would give an unprefixed name in no namespace another meaning:
  // the binding names its elements with the prefixes of PrefixOf where no
  // prefix is in scope, and a node it places keeps the absence of a default
  // namespace its content was written under.
  bool HoldsQualifiedNames() const noexcept { return m_bQualifiedNames; }

 private:
  std::span<const CTypeInfo* const> m_types;
  std::span<const SElementInfo> m_elements;
  std::span<const SNamespaceInfo> m_namespaces;
  bool m_bQualifiedNames;
};

}  // namespace ostrel::binding
