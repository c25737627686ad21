// SPDX-License-Identifier: MIT
// The tree's part of CNode::LookupPrefix: the prefix the nearest attribute
// whose value is a namespace URI gives, told apart from no such attribute.
#pragma once

#include <optional>
#include <string>

#include "ostrel/xmldom.h"

namespace ostrel::nodes {

// What LookupPrefix finds in the tree for `namespaceURI` (neither empty):
// the declared prefix of the first attribute with that value on `node` or
// the nearest element above it that has one ("" for any attribute that is
// no prefix declaration, the default namespace's included); none when no
// attribute in scope has the value.
std::optional<std::string> PrefixInTree(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI);

}  // namespace ostrel::nodes
