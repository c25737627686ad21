// SPDX-License-Identifier: MIT
// Inserting, replacing and removing children by position, and setting values.
#include <cstdint>

#include "ostrel/com/variant.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/throw_xml.h"
#include "ostrel/xml/node.h"
#include "internal/xml/node/content_move.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMNamedNodeMap;
using xmldom::IXMLDOMNode;

// insertBefore takes its reference child as a variant, not as a node pointer; the cast selects the
// interface form. An empty `node` gives a variant that holds a null interface pointer.
com::Variant ReferenceNode(const xmldom::IXMLDOMNodePtr& node) {
  return {static_cast<com::IUnknown*>(node.get())};
}

void SetText(const xmldom::IXMLDOMNodePtr& node, const std::string& value) {
  dom::Call(node, &IXMLDOMNode::put_text, dom::Wide(value));
}

// A prefix written into a name names the node to be made (see
// CNode::NameToCreate); the node at a position is found by its local name.
std::string LocalPart(const std::string& name) {
  // Only the first colon counts: "p:item" gives "item", "a:b:c" gives "b:c", and "p:" gives an
  // empty name.
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

// A kind other than Element is handled as an attribute, and `index` is then not looked at. For an
// element, the new node is created and filled while still detached, so a failure before
// insertBefore leaves this node's children as they were.
xmldom::IXMLDOMNodePtr CNode::InternalInsertAt(ENodeType kind, const std::string& namespaceURI,
                                               const std::string& name, int index, const std::string& value) {
  if (kind != Element) {
    xmldom::IXMLDOMNodePtr attribute =
        dom::As<xmldom::IXMLDOMAttribute>(CreateNode(Attribute, namespaceURI, name));
    SetText(attribute, value);
    const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(m_spNode, &IXMLDOMNode::get_attributes);
    // By the DOM's rule, setNamedItem replaces an attribute that already has this name, so
    // inserting can overwrite. The call's own result is dropped because the caller gets
    // `attribute`.
    dom::Get(attributes, &IXMLDOMNamedNodeMap::setNamedItem, attribute.get());
    return attribute;
  }
  const xmldom::IXMLDOMNodePtr element =
      dom::As<xmldom::IXMLDOMElement>(CreateNode(Element, namespaceURI, name));
  SetText(element, value);
  // The position counts only elements with this namespace and local name. With "p:item" and index
  // 1, the new element goes before the second "item" child, whatever other children stand between.
  const xmldom::IXMLDOMNodePtr reference = InternalGetAt(Element, namespaceURI, LocalPart(name), index);
  return dom::Get(m_spNode, &IXMLDOMNode::insertBefore, element.get(), ReferenceNode(reference));
}

// The two kinds differ in what is changed and returned. An attribute stays in place, gets new text
// and is returned itself. An element is swapped for a newly created one, and the result is that of
// replaceChild, which in the DOM is the child taken out, not the new one.
xmldom::IXMLDOMNodePtr CNode::InternalReplaceAt(ENodeType kind, const std::string& namespaceURI,
                                                const std::string& name, int index,
                                                const std::string& value) {
  if (kind != Element) {
    // An element holds at most one attribute of a given name, so there is no second position. The
    // test comes before the lookup: index 1 raises this error even when the attribute does not
    // exist.
    if (index > 0) errors::ThrowXml("Index must be zero");
    const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(m_spNode, &IXMLDOMNode::get_attributes);
    xmldom::IXMLDOMNodePtr attribute =
        dom::As<xmldom::IXMLDOMAttribute>(dom::Get(attributes, &IXMLDOMNamedNodeMap::getQualifiedItem,
                                                   dom::Wide(LocalPart(name)), dom::Wide(namespaceURI)));
    // A missing attribute is an error here and is not created; InternalSet is the method that
    // appends when there is nothing to replace.
    if (!attribute) errors::ThrowXml("Not found");
    SetText(attribute, value);
    return attribute;
  }
  const xmldom::IXMLDOMNodePtr element =
      dom::As<xmldom::IXMLDOMElement>(CreateNode(Element, namespaceURI, name));
  SetText(element, value);
  const xmldom::IXMLDOMNodePtr old = InternalGetAt(Element, namespaceURI, LocalPart(name), index);
  return dom::Get(m_spNode, &IXMLDOMNode::replaceChild, element.get(), old.get());
}

xmldom::IXMLDOMNodePtr CNode::InternalRemoveAt(ENodeType kind, const std::string& namespaceURI,
                                               const std::string& name, int index) {
  if (kind != Element) {
    // The index plays no part. Without a namespace the attribute goes by its
    // node name; with one, by namespace URI and local name, as every other
    // lookup finds it: by node name alone it would take an unrelated
    // attribute that happens to bear the name without namespace.
    const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(m_spNode, &IXMLDOMNode::get_attributes);
    if (namespaceURI.empty())
      return dom::Get(attributes, &IXMLDOMNamedNodeMap::removeNamedItem, dom::Wide(name));
    return dom::Get(attributes, &IXMLDOMNamedNodeMap::removeQualifiedItem, dom::Wide(name),
                    dom::Wide(namespaceURI));
  }
  // No node is created here, so there is no prefix to separate out: `name` goes to the lookup as
  // given, without the LocalPart step that inserting and replacing use.
  const xmldom::IXMLDOMNodePtr child = InternalGetAt(Element, namespaceURI, name, index);
  return dom::Get(m_spNode, &IXMLDOMNode::removeChild, child.get());
}

xmldom::IXMLDOMNodePtr CNode::InternalSet(ENodeType kind, const std::string& namespaceURI,
                                          const std::string& name, const std::string& value) {
  // With no such child the value is appended; otherwise the one at position 0 is replaced. With
  // three "item" children, the first is replaced and the other two stay as they are.
  if (ChildCountInternal(kind, namespaceURI, name) == 0)
    return InternalAppend(kind, namespaceURI, name, value);
  return InternalReplaceAt(kind, namespaceURI, name, 0, value);
}

// `node` is changed as well as read: its children and attributes move into a new element, and
// `node` then refers to that one. The old element is emptied but not detached, so if it is itself
// a matching child of this node, it still counts when `index` is looked up.
xmldom::IXMLDOMNodePtr CNode::InternalInsertNodeAt(const std::string& namespaceURI, const std::string& name,
                                                   int index, CNode& node) {
  const xmldom::IXMLDOMNodePtr element =
      nodes::MoveContentInto(CreateNode(Element, namespaceURI, name), node.m_spNode);
  // Element and owner document are switched together so that `node` stays consistent. Should
  // MoveContentInto raise, neither line runs and `node` keeps its old element, which may by then
  // have lost part of its content.
  node.m_spNode = element;
  node.m_spOwnerDoc = m_spOwnerDoc;
  // Looked up only now: a failure leaves `node` on the new, detached element.
  const xmldom::IXMLDOMNodePtr reference = InternalGetAt(Element, namespaceURI, LocalPart(name), index);
  return dom::Get(m_spNode, &IXMLDOMNode::insertBefore, element.get(), ReferenceNode(reference));
}

xmldom::IXMLDOMNodePtr CNode::InternalReplaceNodeAt(const std::string& namespaceURI, const std::string& name,
                                                    int index, CNode& node) {
  const xmldom::IXMLDOMNodePtr element =
      nodes::MoveContentInto(CreateNode(Element, namespaceURI, name), node.m_spNode);
  node.m_spNode = element;
  node.m_spOwnerDoc = m_spOwnerDoc;
  // As in InternalInsertNodeAt, the lookup follows the move, so a failure here leaves the content
  // in the new, detached element that `node` now refers to.
  const xmldom::IXMLDOMNodePtr old = InternalGetAt(Element, namespaceURI, LocalPart(name), index);
  return dom::Get(m_spNode, &IXMLDOMNode::replaceChild, element.get(), old.get());
}

}  // namespace ostrel
