// SPDX-License-Identifier: MIT
// Reading and writing the text of nodes.
#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace xmldom::tree {

// Appends the text and CDATA below `node` (entity references read as their
// replacement text; comments and processing instructions left out). False
// when the references expand by more than kEntityExpansionAllowanceMb.
bool AppendTextBelow(const xmlNode* node, std::string& out);

// What entity references may add to one read beyond the text the tree
// stores, in megabytes. Parsing refuses documents whose references expand far
// beyond their size, but references can be created and copied afterwards,
// each copy multiplying what a read expands. 64 MB is far beyond any
// replacement text a real document repeats and still small enough to build
// as one string.
inline constexpr std::size_t kEntityExpansionAllowanceMb = 64;

// The text of a node (element, attribute, fragment) whose only child is a
// text or CDATA node, where it is stored; null for any other shape.
const xmlChar* OnlyTextChild(const xmlNode* node) noexcept;
// An attribute's value (its text children joined).
std::string AttributeValue(const xmlAttr* attribute);

// Replaces an attribute's value by one text child holding `value` literally.
void SetAttributeValue(xmlAttrPtr attribute, std::string_view value);

// Replaces the children of `parent` by one text node (none for ""); old
// children someone holds stay alive, detached.
void ReplaceContentWithText(xmlNodePtr parent, std::string_view text);

}  // namespace xmldom::tree
