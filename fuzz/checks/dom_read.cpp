// SPDX-License-Identifier: MIT
#include "fuzz/checks/dom_read.h"

namespace ostrel::fuzz {
namespace {

// Reads DOM nodes through their raw getters and gives the checks plain strings, types and lists.
// Every getter's status goes to Require, so callers do not handle status codes themselves. The
// string readers share ReadString and pass its result through Narrow; the list readers collect
// node pointers in document or map order.
constexpr const char* kReadFailed = "a DOM read failed on a live node";

// Calls any string getter of the node through a member pointer. Leading arguments come first and
// the output string last, so a getter must have that shape.
template <class Method, class... Args>
com::BString ReadString(const xmldom::IXMLDOMNodePtr& node, Method method, Args... args) {
  com::BString out;
  Require(com::SUCCEEDED((node.get()->*method)(args..., &out)), kReadFailed);
  return out;
}

}  // namespace

std::string Narrow(const com::BString& text) {
  std::string out;
  // The conversion is checked as well as the read, so text that cannot be converted is not passed
  // on as an empty or partial string.
  Require(com::SUCCEEDED(com::Utf16ToNarrow(text.view(), out)), "a DOM string does not convert to the code page");
  return out;
}

std::string NodeXml(const xmldom::IXMLDOMNodePtr& node) { return Narrow(ReadString(node, &xmldom::IXMLDOMNode::get_xml)); }

std::string NamespaceOf(const xmldom::IXMLDOMNodePtr& node) {
  return Narrow(ReadString(node, &xmldom::IXMLDOMNode::get_namespaceURI));
}

std::string BaseNameOf(const xmldom::IXMLDOMNodePtr& node) {
  return Narrow(ReadString(node, &xmldom::IXMLDOMNode::get_baseName));
}

xmldom::DOMNodeType TypeOf(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::DOMNodeType type{};
  Require(com::SUCCEEDED(node->get_nodeType(&type)), kReadFailed);
  return type;
}

// Only the status is checked, so the result may be null for a node without a parent.
xmldom::IXMLDOMNodePtr ParentOf(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr parent;
  Require(com::SUCCEEDED(node->get_parentNode(parent.Receive())), kReadFailed);
  return parent;
}

std::vector<xmldom::IXMLDOMNodePtr> ChildrenOf(const xmldom::IXMLDOMNodePtr& node) {
  std::vector<xmldom::IXMLDOMNodePtr> children;
  xmldom::IXMLDOMNodePtr child;
  Require(com::SUCCEEDED(node->get_firstChild(child.Receive())), kReadFailed);
  // A successful read that yields null ends the walk; a node without children gives an empty list.
  while (child) {
    xmldom::IXMLDOMNodePtr next;
    // The sibling is fetched first because the move below leaves child empty.
    Require(com::SUCCEEDED(child->get_nextSibling(next.Receive())), kReadFailed);
    children.push_back(std::move(child));
    child = std::move(next);
  }
  return children;
}

std::vector<xmldom::IXMLDOMNodePtr> AttributesOf(const xmldom::IXMLDOMNodePtr& node) {
  std::vector<xmldom::IXMLDOMNodePtr> attributes;
  // Other node types return early, so the null check on the map applies to elements only.
  if (TypeOf(node) != xmldom::NODE_ELEMENT) return attributes;
  xmldom::IXMLDOMNamedNodeMapPtr map;
  Require(com::SUCCEEDED(node->get_attributes(map.Receive())) && map, kReadFailed);
  std::int32_t length = 0;
  Require(com::SUCCEEDED(map->get_length(&length)), kReadFailed);
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr item;
    // An index below the reported length has to yield an item; success with null counts as a
    // failed read.
    Require(com::SUCCEEDED(map->get_item(index, item.Receive())) && item, kReadFailed);
    attributes.push_back(std::move(item));
  }
  return attributes;
}

// Leaves the decision to com::SameObject instead of comparing the two pointers here.
bool SameNode(const xmldom::IXMLDOMNodePtr& a, const xmldom::IXMLDOMNodePtr& b) {
  return com::SameObject(a.get(), b.get());
}

}  // namespace ostrel::fuzz
