// SPDX-License-Identifier: MIT
// The root check of generated document classes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ostrel/binding/cast.h"
#include "ostrel/binding/export.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

// "<source> is not a document of <name> in <namespace>: its root is ...",
// unless the document element of `document` has the namespace URI and local
// name given (UTF-8, as generated code holds them): then nothing.
OSTREL_BINDING_API std::optional<std::string> RootMismatch(const xmldom::IXMLDOMDocument2Ptr& document,
                                                           std::string_view namespaceURI,
                                                           std::string_view localName,
                                                           const std::string& source);

// Raises CXmlException with the RootMismatch when there is one.
OSTREL_BINDING_API void CheckRoot(const xmldom::IXMLDOMDocument2Ptr& document, std::string_view namespaceURI,
                                  std::string_view localName, const std::string& source);

// The root of a loaded document, checked, as the document class's root type
// (knowing the type an xsi:type on it names; one that is not that type or a
// type derived from it raises CXmlException).
template <typename Root>
Root CheckedRoot(xmldom::IXMLDOMDocument2Ptr document, std::string_view namespaceURI,
                 std::string_view localName, const std::string& source) {
  CheckRoot(document, namespaceURI, localName, source);
  Root root(document);
  if constexpr (TypedNodeValue<Root>) {
    // Without derived types an xsi:type may name only the root's own type.
    detail::NodeCast::SetActualType(root, &detail::NodeCast::Resolve(root.GetDOMNode(), Root::kTypeInfo));
  }
  return root;
}

}  // namespace ostrel::binding
