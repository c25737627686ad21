// SPDX-License-Identifier: MIT
// Node lists: the live children of a node, and the fixed result of a
// selection (which keeps its proxies).
#pragma once

#include <libxml/tree.h>

#include <vector>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom::objects {

// The children of `parent`, whose object `owner` the list holds. Walking
// items 0, 1, ... in turn is O(1) per item while the tree does not change.
IXMLDOMNodeList* NewChildList(IXMLDOMNode* owner, xmlNodePtr parent);

// A list of `nodes`, whose references it takes over.
IXMLDOMNodeList* NewSnapshotList(std::vector<IXMLDOMNode*> nodes);

}  // namespace xmldom::objects
