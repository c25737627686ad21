// The binding of OrderType: attributes id and status, elements customer,
// date and the repeated item.
#pragma once

#include <string>
#include <utility>

#include "orders_handwritten/item_type.h"
#include "orders_handwritten/orders_node.h"

namespace orders_bench::handwritten_binding {

// Items can be read by position, with GetItemCount and GetItemAt, or by cursor: start with
// GetStartingItemCursor, read with GetItemAtCursor, and step with GetAdvancedItemCursor. Both
// routes look for the same element name, which AddItem also writes, so the name must change in all
// of them together.
class COrderType : public COrdersNode {
 public:
  COrderType() = default;
  COrderType(CNode& parent, xmldom::IXMLDOMNodePtr node) : COrdersNode(parent, std::move(node)) {}

  std::string GetId() { return AttributeValue("id"); }
  std::string GetStatus() { return AttributeValue("status"); }
  std::string GetCustomer() { return ElementValue("customer"); }
  std::string GetDate() { return ElementValue("date"); }

  int GetItemCount() { return ElementCount("item"); }
  // The braces select the constructor taking parent and node; the index goes to ElementAt
  // unchecked.
  CItemType GetItemAt(int index) { return {*this, ElementAt("item", index)}; }
  xmldom::IXMLDOMNodePtr GetStartingItemCursor() { return FirstElement("item"); }
  xmldom::IXMLDOMNodePtr GetAdvancedItemCursor(xmldom::IXMLDOMNodePtr cursor) {
    return NextElement("item", std::move(cursor));
  }
  // The cursor arrives by value, so a caller that passes a named cursor keeps its own and can
  // still advance it.
  CItemType GetItemAtCursor(xmldom::IXMLDOMNodePtr cursor) { return {*this, std::move(cursor)}; }

  void AddId(const std::string& value) { AddAttribute("id", value); }
  void AddStatus(const std::string& value) { AddAttribute("status", value); }
  void AddCustomer(const std::string& value) { AddElement("customer", value); }
  void AddDate(const std::string& value) { AddElement("date", value); }
  void AddItem(CItemType& item) { AddNode("item", item); }
};

}  // namespace orders_bench::handwritten_binding
