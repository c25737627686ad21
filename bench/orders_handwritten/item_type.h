// The binding of ItemType: attributes sku and qty, elements name and price.
#pragma once

#include <string>
#include <utility>

#include "orders_handwritten/orders_node.h"

namespace orders_bench::handwritten_binding {

// Values cross this class as strings in both directions: qty and price are neither converted nor
// checked here, so a caller that needs numbers parses them. Attributes and elements use separate
// helpers, so a member's getter and adder must stay on the matching pair and name.
class CItemType : public COrdersNode {
 public:
  CItemType() = default;
  CItemType(CNode& parent, xmldom::IXMLDOMNodePtr node) : COrdersNode(parent, std::move(node)) {}

  std::string GetSku() { return AttributeValue("sku"); }
  std::string GetQty() { return AttributeValue("qty"); }
  std::string GetName() { return ElementValue("name"); }
  std::string GetPrice() { return ElementValue("price"); }

  void AddSku(const std::string& value) { AddAttribute("sku", value); }
  void AddQty(const std::string& value) { AddAttribute("qty", value); }
  void AddName(const std::string& value) { AddElement("name", value); }
  void AddPrice(const std::string& value) { AddElement("price", value); }
};

}  // namespace orders_bench::handwritten_binding
