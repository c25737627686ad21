// The binding of the root element orders: the repeated order.
#pragma once

#include <utility>

#include "orders_handwritten/order_type.h"
#include "orders_handwritten/orders_node.h"

namespace orders_bench::handwritten_binding {

class COrdersType : public COrdersNode {
 public:
  COrdersType() = default;
  // The document element of a loaded document.
  explicit COrdersType(xmldom::IXMLDOMDocument2Ptr& document) : COrdersNode(document) {}

  int GetOrderCount() { return ElementCount("order"); }
  COrderType GetOrderAt(int index) { return {*this, ElementAt("order", index)}; }
  xmldom::IXMLDOMNodePtr GetStartingOrderCursor() { return FirstElement("order"); }
  xmldom::IXMLDOMNodePtr GetAdvancedOrderCursor(xmldom::IXMLDOMNodePtr cursor) {
    return NextElement("order", std::move(cursor));
  }
  COrderType GetOrderAtCursor(xmldom::IXMLDOMNodePtr cursor) { return {*this, std::move(cursor)}; }

  void AddOrder(COrderType& order) { AddNode("order", order); }
};

}  // namespace orders_bench::handwritten_binding
