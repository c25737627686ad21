// SPDX-License-Identifier: MIT
// The target-namespace mapping, prefix lookup through the tree, qualified
// names for new nodes and namespace declarations on the document element.
#include <optional>
#include <string_view>

#include "internal/xml/dom/call.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/dom/typed_lookups.h"
#include "internal/xml/dom/wide_cache.h"
#include "internal/xml/node/prefix_search.h"
#include "ostrel/com/per_thread.h"
#include "ostrel/xml/node.h"
#include "ostrel/xmldom/namespace_uris.h"

namespace ostrel {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMElement;
using xmldom::IXMLDOMNamedNodeMap;
using xmldom::IXMLDOMNode;

std::string CNode::sm_sTargetNamespacePrefix;
std::string CNode::sm_sTargetNamespaceURI;

namespace {

constexpr std::string_view kDeclarationPrefix = "xmlns:";
using xmldom::kXmlNamespace;

enum class LookupStep { Element, Attribute, Stop };

// The prefix an attribute named `name` gives the lookup: the declared one
// for "xmlns:<prefix>", the empty prefix for any other attribute.
std::string PrefixOfDeclaration(const std::string& name) {
  return name.starts_with(kDeclarationPrefix) ? name.substr(kDeclarationPrefix.size()) : std::string();
}

LookupStep StepFor(const xmldom::IXMLDOMNodePtr& node) {
  switch (dom::Get(node, &IXMLDOMNode::get_nodeType)) {
    case xmldom::NODE_ELEMENT:
      return LookupStep::Element;
    case xmldom::NODE_ATTRIBUTE:
      return LookupStep::Attribute;
    default:
      return LookupStep::Stop;
  }
}

// The prefix the first attribute of `element` whose value is `uri` gives,
// when there is such an attribute. Any attribute ends the search, not only a
// declaration: one that is not "xmlns:<prefix>" gives the empty prefix.
//
// Values are compared in UTF-16, as the DOM service gives them, with the URI
// converted once: for text the code page can express, the two forms are
// equal exactly when their narrow forms are. A value the code page cannot
// express equals no narrow URI and is passed over; only the name of the
// matching attribute is converted, and its "xmlns:" test is made on the
// narrow name.
bool PrefixFromAttributes(const xmldom::IXMLDOMNodePtr& element, std::u16string_view uri,
                          std::string& prefix) {
  const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(element, &IXMLDOMNode::get_attributes);
  if (!attributes) return false;
  const std::int32_t length = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_length);
  for (std::int32_t index = 0; index < length; ++index) {
    const xmldom::IXMLDOMNodePtr attribute = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_item, index);
    if (dom::Get(attribute, &IXMLDOMNode::get_nodeValue).view() != uri) continue;
    prefix = PrefixOfDeclaration(dom::Narrow(dom::Get(attribute, &IXMLDOMNode::get_nodeName)));
    return true;
  }
  return false;
}

// What PrefixInTree answers, here where LookupPrefix asks it too.
std::optional<std::string> FindPrefix(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI) {
  // The DOM service answers the whole climb in one call where it can, in
  // UTF-8 where the URI is its own UTF-8.
  if (const std::optional<dom::FoundText> name = dom::AttributeNameWithValue(node, namespaceURI)) {
    if (!name->found) return std::nullopt;
    return PrefixOfDeclaration(name->text);
  }
  dom::WideCache& uris = com::PerThread<dom::WideCache, struct UrisSite>();
  const com::BString* const uri = uris.TryConvert(namespaceURI);
  // Text the code page cannot express is the value of no attribute.
  if (uri == nullptr) return std::nullopt;
  if (const std::optional<com::BString> name = dom::AttributeNameWithValue(node, *uri)) {
    if (name->IsAbsent()) return std::nullopt;
    return PrefixOfDeclaration(dom::Narrow(*name));
  }
  // Climbs iteratively; each level's pointers go when `node` moves on.
  for (;;) {
    switch (StepFor(node)) {
      case LookupStep::Element: {
        std::string prefix;
        if (PrefixFromAttributes(node, uri->view(), prefix)) return prefix;
        break;
      }
      case LookupStep::Attribute:
        break;
      case LookupStep::Stop:
        return std::nullopt;
    }
    node = dom::Get(node, &IXMLDOMNode::get_parentNode);
    if (!node) return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> nodes::PrefixInTree(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI) {
  return FindPrefix(std::move(node), namespaceURI);
}

std::optional<std::string> nodes::DeclaredNamespace(xmldom::IXMLDOMNodePtr node, const std::string& prefix) {
  const com::BString name = dom::Wide(std::string(kDeclarationPrefix) + prefix);
  for (; node && StepFor(node) == LookupStep::Element; node = dom::Get(node, &IXMLDOMNode::get_parentNode)) {
    const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(node, &IXMLDOMNode::get_attributes);
    if (const xmldom::IXMLDOMNodePtr declaration =
            dom::Get(attributes, &IXMLDOMNamedNodeMap::getNamedItem, name))
      return dom::Narrow(dom::Get(declaration, &IXMLDOMNode::get_nodeValue));
  }
  return std::nullopt;
}

void CNode::MapPrefix(const std::string& prefix, const std::string& namespaceURI) {
  sm_sTargetNamespacePrefix = prefix;
  sm_sTargetNamespaceURI = namespaceURI;
}

std::string CNode::LookupPrefix(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI) {
  if (!node || namespaceURI.empty()) return {};
  if (namespaceURI == kXmlNamespace) return "xml";
  if (namespaceURI == sm_sTargetNamespaceURI) return sm_sTargetNamespacePrefix;
  return FindPrefix(std::move(node), namespaceURI).value_or(std::string());
}

std::string CNode::AdjustQualifiedName(const std::string& namespaceURI, const std::string& name) {
  const std::string prefix = LookupPrefix(m_spNode, namespaceURI);
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return prefix.empty() ? name : prefix + ':' + name;
  return prefix.empty() ? name.substr(colon + 1) : prefix + name.substr(colon);
}

void CNode::DeclareNamespace(std::string prefix, const std::string& namespaceURI) {
  if (namespaceURI.empty()) return;
  const xmldom::IXMLDOMElementPtr root = dom::Get(m_spOwnerDoc, &IXMLDOMDocument2::get_documentElement);
  if (namespaceURI == sm_sTargetNamespaceURI) prefix = sm_sTargetNamespacePrefix;
  const std::string attributeName =
      prefix.empty() ? std::string("xmlns") : std::string(kDeclarationPrefix) + prefix;
  dom::Call(root, &IXMLDOMElement::setAttribute, dom::Wide(attributeName), dom::Wide(namespaceURI));
}

}  // namespace ostrel
