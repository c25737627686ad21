// The base of the orders binding's node classes: the accessor shapes that a
// generator writes once per member, here written once for all members of the
// orders namespace (elements qualified, attributes unqualified).
#pragma once

#include <string>
#include <utility>

#include "ostrel/testing/open_node.h"
#include "ostrel/xml.h"
#include "workload/orders_data.h"

namespace orders_bench::binding {

class COrdersNode : public ostrel::CNode {
 protected:
  COrdersNode() = default;
  COrdersNode(CNode& parent, xmldom::IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}
  explicit COrdersNode(xmldom::IXMLDOMDocument2Ptr& document) : CNode(document) {}

  static const std::string& Namespace() {
    static const std::string uri(kOrdersNamespace);
    return uri;
  }

  // Simple content is read through a node of its own, as generated getters do.
  std::string AttributeValue(const std::string& name) {
    return ostrel::testing::OpenNode(*this, InternalGetAt(Attribute, "", name, 0)).InternalGetElementValue();
  }
  std::string ElementValue(const std::string& name) {
    return ostrel::testing::OpenNode(*this, InternalGetAt(Element, Namespace(), name, 0))
        .InternalGetElementValue();
  }
  void AddAttribute(const std::string& name, const std::string& value) {
    InternalAppend(Attribute, "", name, value);
  }
  void AddElement(const std::string& name, const std::string& value) {
    InternalAppend(Element, Namespace(), name, value);
  }

  int ElementCount(const std::string& name) { return ChildCountInternal(Element, Namespace(), name); }
  xmldom::IXMLDOMNodePtr ElementAt(const std::string& name, int index) {
    return InternalGetAt(Element, Namespace(), name, index);
  }
  xmldom::IXMLDOMNodePtr FirstElement(const std::string& name) {
    return InternalGetFirstChild(Element, Namespace(), name);
  }
  xmldom::IXMLDOMNodePtr NextElement(const std::string& name, xmldom::IXMLDOMNodePtr cursor) {
    return InternalGetNextChild(Element, Namespace(), name, std::move(cursor));
  }
  // Copies `node` into a new child element and rebinds it there.
  void AddNode(const std::string& name, CNode& node) { InternalAppendNode(Namespace(), name, node, nullptr); }
};

}  // namespace orders_bench::binding
