// SPDX-License-Identifier: MIT
#include "ostrel/binding/document_root.h"

#include "internal/binding/com_check.h"
#include "internal/binding/dom_access.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/text_encoding.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding {
namespace {

using dom::Narrow;

// "<p:name> in urn:x", "<name> without namespace" or "no root element".
std::string Describe(const xmldom::IXMLDOMElementPtr& root) {
  // An empty document has no root, so the null pointer is handled before the two getters are
  // called through it.
  if (!root) return "no root element";
  com::BString name;
  com::BString uri;
  RaiseIfFailed(root->get_nodeName(&name), root);
  RaiseIfFailed(root->get_namespaceURI(&uri), root);
  const std::string label = ElementLabel(Narrow(name));
  return uri.empty() ? label + " without namespace" : label + " in " + Narrow(uri);
}

}  // namespace

// A mismatch is returned as text, which lets OnValidateRoot hand it on as a validation result
// while CheckRoot throws it. For name "a" in urn:x and an empty document, a source of "The
// document" gives "The document is not a document of <a> in urn:x: its root is no root element".
std::optional<std::string> RootMismatch(const xmldom::IXMLDOMDocument2Ptr& document,
                                        std::string_view namespaceURI, std::string_view localName,
                                        const std::string& source) {
  if (!document) errors::RaiseEmptyPointer();
  xmldom::IXMLDOMElementPtr root;
  RaiseIfFailed(document->get_documentElement(root.Receive()), document);
  const std::string uri = text::NarrowFromUtf8(namespaceURI);
  const std::string name = text::NarrowFromUtf8(localName);
  // A missing root counts as a mismatch, not as a failed call, and Describe words it. The names
  // are compared in their narrow form, so both arguments are converted from UTF-8 first.
  if (root && CNode::NamesMatch(xmldom::IXMLDOMNodePtr(root), uri, name)) return std::nullopt;
  std::string expected = ElementLabel(name);
  expected += uri.empty() ? std::string(" without namespace") : " in " + uri;
  return source + " is not a document of " + expected + ": its root is " + Describe(root);
}

void CheckRoot(const xmldom::IXMLDOMDocument2Ptr& document, std::string_view namespaceURI,
               std::string_view localName, const std::string& source) {
  if (std::optional<std::string> mismatch = RootMismatch(document, namespaceURI, localName, source)) {
    throw CXmlException(0, *mismatch);
  }
}

}  // namespace ostrel::binding
