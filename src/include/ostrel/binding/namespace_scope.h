// SPDX-License-Identifier: MIT
// The namespace declarations in scope at an element, for values of type
// xs:QName.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ostrel/binding/export.h"
#include "ostrel/xmldom.h"

namespace ostrel::binding {

class CSchemaSetInfo;

// The prefixes bound at an element: by the declarations on it and above it,
// and by the names of those elements and their attributes (an element or
// attribute named with a prefix is in scope of a binding of that prefix,
// one the DOM service may have declared without showing it).
//
// Writing keeps a qualified name's meaning wherever the element goes: a
// name in a namespace always gets a prefix, never the default namespace
// (which every element below may rebind), and a name in no namespace, which
// only the absence of a default namespace can express, makes the element
// undeclare one that is in scope.
class OSTREL_BINDING_API CNamespaceScope {
 public:
  // The scope at `element` (an element node). Prefixes declared here for a
  // namespace of `set` are the ones its documents declare, where free.
  explicit CNamespaceScope(xmldom::IXMLDOMNodePtr element, const CSchemaSetInfo* set = nullptr)
      : m_spElement(std::move(element)), m_pSet(set) {}

  // The URI bound to `prefix` ("" for the default namespace, which is "" when
  // none is declared); none for a prefix bound nowhere.
  std::optional<std::string> UriOf(std::string_view prefix) const;
  // A prefix other than the default one bound to `namespaceURI` here (not
  // hidden by a nearer binding of the same prefix); none when there is none.
  std::optional<std::string> BoundPrefix(std::string_view namespaceURI) const;
  // The prefixes ("" for the default namespace) with their URIs that the
  // element's content sees and that do not go with the element when its
  // content and attributes move to another one: the bindings of the
  // elements above it, and the one its own name makes. Nearer ones first.
  // The absence of a default namespace ("" bound to "") is listed only
  // where `withNoDefault` asks for it.
  std::vector<std::pair<std::string, std::string>> InheritedBindings(bool withNoDefault) const;
  // A prefix bound nowhere here: `preferred` when it is free (and no xml...
  // prefix), else "ns1", "ns2", ...
  std::string FreePrefix(std::string_view preferred = {}) const;

  // The prefix to write a qualified name of `namespaceURI` with here: one
  // bound to it in scope (BoundPrefix), else a free one (FreePrefix) declared
  // on the element. For no namespace the empty prefix, with the default
  // namespace undeclared on the element (xmlns="") where one is in scope;
  // none when that cannot be done, because the element itself is in the
  // default namespace.
  std::optional<std::string> PrefixFor(std::string_view namespaceURI, std::string_view preferred = {}) const;
  // A new prefix for `namespaceURI` declared on the element: `preferred`
  // where free, else the set's prefix for it where free, else FreePrefix's.
  std::optional<std::string> DeclarePrefix(std::string_view namespaceURI,
                                           std::string_view preferred = {}) const;

 private:
  xmldom::IXMLDOMNodePtr m_spElement;
  const CSchemaSetInfo* m_pSet;
};

}  // namespace ostrel::binding
