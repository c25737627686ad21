// SPDX-License-Identifier: MIT
// Adding in the order of a content model, and walks over several members.
#include "ostrel/com/variant.h"
#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/dom/strings.h"
#include "ostrel/xml/node.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMNode;

// Lies below every real index, so it cannot be mistaken for the member at 0.
constexpr int kNoMember = -1;

bool IsElement(const xmldom::IXMLDOMNodePtr& node) {
  return dom::Get(node, &IXMLDOMNode::get_nodeType) == xmldom::NODE_ELEMENT;
}

// The names of the node are converted once and compared with every member:
// a content model is too large for the call-site caches of UTF-16 names.
int MemberIndexOfElement(CNode::CContentModel members, const xmldom::IXMLDOMNodePtr& element) {
  const std::string localName = dom::Narrow(dom::Get(element, &IXMLDOMNode::get_baseName));
  std::string namespaceURI;
  // A separate flag is needed because an empty URI is a valid answer and cannot mean "not read
  // yet". The URI is fetched at the first member with the same local name, so elements that match
  // no local name cost one DOM call less.
  bool namespaceRead = false;
  for (std::size_t index = 0; index < members.size(); ++index) {
    if (members[index].localName != localName) continue;
    if (!namespaceRead) {
      namespaceURI = dom::Narrow(dom::Get(element, &IXMLDOMNode::get_namespaceURI));
      namespaceRead = true;
    }
    // If two members have the same names, the first one in the model wins.
    if (members[index].namespaceURI == namespaceURI) return static_cast<int>(index);
  }
  return kNoMember;
}

// Text, comments and other nodes that are not elements count as no member, so the walks and the
// ordering below pass over them.
int MemberIndex(CNode::CContentModel members, const xmldom::IXMLDOMNodePtr& node) {
  return IsElement(node) ? MemberIndexOfElement(members, node) : kNoMember;
}

// The starting node is itself tested, so a caller that wants to move on must pass the sibling
// after its last result.
xmldom::IXMLDOMNodePtr NextMember(CNode::CContentModel members, xmldom::IXMLDOMNodePtr node) {
  for (; node; node = dom::Get(node, &IXMLDOMNode::get_nextSibling)) {
    if (MemberIndex(members, node) != kNoMember) return node;
  }
  return {};
}

// The child before which an element of `rank` belongs; empty: at the end.
xmldom::IXMLDOMNodePtr PlaceInOrder(const xmldom::IXMLDOMNodePtr& parent, CNode::CContentModel model,
                                    int rank) {
  // An element of the highest rank goes to the end without a scan. This relies on the model being
  // sorted by rising rank, and the empty test must come first because back() needs an entry.
  if (model.empty() || rank >= model.back().rank) return {};
  xmldom::IXMLDOMNodePtr later;  // the earliest member of a higher rank seen so far
  for (xmldom::IXMLDOMNodePtr child = dom::Get(parent, &IXMLDOMNode::get_lastChild); child;
       child = dom::Get(child, &IXMLDOMNode::get_previousSibling)) {
    const int index = MemberIndex(model, child);
    if (index == kNoMember) continue;
    // With ranks a=0, b=1, c=2 and children a, b, c, adding rank 1 passes c, stops at b and
    // returns the node after b. Because equality also stops the scan, a new element lands behind
    // those of its own rank.
    if (model[static_cast<std::size_t>(index)].rank <= rank)
      return dom::Get(child, &IXMLDOMNode::get_nextSibling);
    later = child;
  }
  // No child of the same or a lower rank was found: the new element goes before the first higher
  // one, or to the end if there are no members at all.
  return later;
}

// The node is already a child of the parent, and the DOM's insertBefore takes such a node out of
// its old place, so this moves it and makes no copy.
void MoveBefore(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& node,
                const xmldom::IXMLDOMNodePtr& reference) {
  const com::Variant before(static_cast<com::IUnknown*>(reference.get()));
  dom::Get(parent, &IXMLDOMNode::insertBefore, node.get(), before);
}

}  // namespace

// The index refers to the list passed in; -1 means the node is not an element or is not listed.
int CNode::InternalMemberIndex(CContentModel members, const xmldom::IXMLDOMNodePtr& node) {
  return MemberIndex(members, node);
}

xmldom::IXMLDOMNodePtr CNode::InternalAddInOrder(CContentModel model, int rank,
                                                 const std::string& namespaceURI, const std::string& name,
                                                 const std::string& value) {
  // The place must be found before the append. Afterwards the new element would be the last child,
  // the scan would stop at it at once, and it would stay at the end.
  const xmldom::IXMLDOMNodePtr reference = PlaceInOrder(m_spNode, model, rank);
  xmldom::IXMLDOMNodePtr added = InternalAppend(Element, namespaceURI, name, value);
  if (reference) MoveBefore(m_spNode, added, reference);
  return added;
}

xmldom::IXMLDOMNodePtr CNode::InternalAddNodeInOrder(CContentModel model, int rank,
                                                     const std::string& namespaceURI, const std::string& name,
                                                     CNode& node) {
  // Found before the append for the same reason as in InternalAddInOrder; an empty reference
  // leaves the node where the append put it.
  const xmldom::IXMLDOMNodePtr reference = PlaceInOrder(m_spNode, model, rank);
  xmldom::IXMLDOMNodePtr added = InternalAppendNode(namespaceURI, name, node, xmldom::IXMLDOMNodePtr());
  if (reference) MoveBefore(m_spNode, added, reference);
  return added;
}

// Starts a walk that InternalGetNextMember continues until it returns an empty pointer.
xmldom::IXMLDOMNodePtr CNode::InternalGetFirstMember(CContentModel members) {
  return NextMember(members, dom::Get(m_spNode, &IXMLDOMNode::get_firstChild));
}

xmldom::IXMLDOMNodePtr CNode::InternalGetNextMember(CContentModel members,
                                                    const xmldom::IXMLDOMNodePtr& current) {
  // An empty current node ends the walk and does not restart it, so a loop may pass its last
  // result back in unchecked.
  if (!current) return {};
  return NextMember(members, dom::Get(current, &IXMLDOMNode::get_nextSibling));
}

}  // namespace ostrel
