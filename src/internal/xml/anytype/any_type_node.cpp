// SPDX-License-Identifier: MIT
// CAnyTypeNode: content of any type, read and written as a schema string.
#include "ostrel/xml/any_type_node.h"

#include <string>
#include <utility>

namespace ostrel {

CAnyTypeNode::CAnyTypeNode() = default;

CAnyTypeNode::CAnyTypeNode(CNode& parent, xmldom::IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

CAnyTypeNode::CAnyTypeNode(xmldom::IXMLDOMDocument2Ptr document) : CNode(document) {}

CAnyTypeNode::CAnyTypeNode(const CAnyTypeNode& other) = default;

CAnyTypeNode::CAnyTypeNode(const CSchemaString& value) { Assign(value); }

CAnyTypeNode::~CAnyTypeNode() = default;

CAnyTypeNode& CAnyTypeNode::operator=(const CAnyTypeNode& other) = default;

CAnyTypeNode& CAnyTypeNode::operator=(const CSchemaString& value) {
  Assign(value);
  return *this;
}

void CAnyTypeNode::Assign(const CSchemaString& value) { InternalSetElementValue(value.ToString()); }

CAnyTypeNode::operator CSchemaString() { return {InternalGetElementValue()}; }

// Text, CDATA and comment nodes are named after their type by the DOM
// service; the names passed here are placeholders. The values come by value
// because the class's interface takes them so.
// NOLINTBEGIN(performance-unnecessary-value-param)
void CAnyTypeNode::AddTextNode(CSchemaString value) { InternalAppend(Text, "", "#text", value.ToString()); }

void CAnyTypeNode::AddCDataNode(CSchemaString value) {
  InternalAppend(CData, "", "#cdata", value.ToString());
}

void CAnyTypeNode::AddComment(CSchemaString value) {
  InternalAppend(Comment, "", "#comment", value.ToString());
}

void CAnyTypeNode::AddProcessingInstruction(CSchemaString target, CSchemaString data) {
  const std::string dataText = data.ToString();
  const std::string targetText = target.ToString();
  InternalAppend(ProcessingInstruction, "", targetText, dataText);
}
// NOLINTEND(performance-unnecessary-value-param)

CNode::EGroupType CAnyTypeNode::GetGroupType() { return Sequence; }

void CAnyTypeNode::AdjustPrefix() {}

}  // namespace ostrel
