// A node of simple content (a text-only element or an attribute): the
// generated getters of simple-typed children read their value through it.
#pragma once

#include <string>
#include <utility>

#include "ostrel/xml.h"

namespace orders_bench::binding {

class CStringNode : public ostrel::CNode {
 public:
  CStringNode(CNode& parent, xmldom::IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

  std::string Value() { return InternalGetElementValue(); }
};

}  // namespace orders_bench::binding
