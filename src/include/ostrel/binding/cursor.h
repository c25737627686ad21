// SPDX-License-Identifier: MIT
// CCursor: a position in a first/next walk over child elements.
#pragma once

#include <utility>

#include "ostrel/xmldom.h"

namespace ostrel::binding {

// The element a walk has reached; empty when the walk is over. A cursor is
// the DOM node itself: removing that node from the tree ends the walk there.
class CCursor {
 public:
  CCursor() = default;
  explicit CCursor(xmldom::IXMLDOMNodePtr node) : m_spNode(std::move(node)) {}
  explicit operator bool() const { return static_cast<bool>(m_spNode); }
  const xmldom::IXMLDOMNodePtr& Node() const { return m_spNode; }

 private:
  xmldom::IXMLDOMNodePtr m_spNode;
};

}  // namespace ostrel::binding
