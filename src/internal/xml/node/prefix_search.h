// SPDX-License-Identifier: MIT
// The tree's part of CNode::LookupPrefix: the prefix the nearest attribute
// whose value is a namespace URI gives, told apart from no such attribute;
// and the namespace a declared prefix stands for.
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

// The URI the nearest declaration of `prefix` (not empty) on `node` or an
// element above it binds; none where no declaration of it is in scope.
std::optional<std::string> DeclaredNamespace(xmldom::IXMLDOMNodePtr node, const std::string& prefix);

}  // namespace ostrel::nodes
