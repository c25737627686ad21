// SPDX-License-Identifier: MIT
// Reading the DOM service directly, beside the library, to compare what the
// library says with what the tree holds. A read that fails on a live node is
// itself a broken invariant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/checks/harness.h"

namespace ostrel::fuzz {

// A DOM string in the process code page ("" when absent).
std::string Narrow(const com::BString& text);

std::string NodeXml(const xmldom::IXMLDOMNodePtr& node);
std::string NamespaceOf(const xmldom::IXMLDOMNodePtr& node);
std::string BaseNameOf(const xmldom::IXMLDOMNodePtr& node);
xmldom::DOMNodeType TypeOf(const xmldom::IXMLDOMNodePtr& node);
xmldom::IXMLDOMNodePtr ParentOf(const xmldom::IXMLDOMNodePtr& node);

// Every child, of every type, in order.
std::vector<xmldom::IXMLDOMNodePtr> ChildrenOf(const xmldom::IXMLDOMNodePtr& node);
// The attribute map in its order (an element's; empty for other nodes).
std::vector<xmldom::IXMLDOMNodePtr> AttributesOf(const xmldom::IXMLDOMNodePtr& node);

bool SameNode(const xmldom::IXMLDOMNodePtr& a, const xmldom::IXMLDOMNodePtr& b);

}  // namespace ostrel::fuzz
