// Reading and writing the text of nodes.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace xmldom::core {

// Appends the text and CDATA below `node` (entity references read as their
// replacement text; comments and processing instructions left out).
void AppendTextBelow(const xmlNode* node, std::string& out);

// An attribute's value (its text children joined).
std::string AttributeValue(const xmlAttr* attribute);

// Replaces an attribute's value by one text child holding `value` literally.
void SetAttributeValue(xmlAttrPtr attribute, std::string_view value);

// Replaces the children of `parent` by one text node (none for ""); old
// children someone holds stay alive, detached.
void ReplaceContentWithText(xmlNodePtr parent, std::string_view text);

}  // namespace xmldom::core
