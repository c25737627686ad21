// SPDX-License-Identifier: MIT
// CAnyTypeNode: a node whose content is of any type.
#pragma once

#include "ostrel/base/schema_string.h"
#include "ostrel/xml/export.h"
#include "ostrel/xml/node.h"
#include "ostrel/xmldom.h"

namespace ostrel {

// An element whose children may be text, CDATA sections, comments,
// processing instructions or elements in any mix. Converts to and from the
// base library's string value through its text.
class OSTREL_XML_API CAnyTypeNode : public CNode {
 public:
  CAnyTypeNode();
  CAnyTypeNode(CNode& parent, xmldom::IXMLDOMNodePtr node);
  explicit CAnyTypeNode(xmldom::IXMLDOMDocument2Ptr document);
  CAnyTypeNode(const CAnyTypeNode& other);
  // A new scratch node whose content is the value's text.
  CAnyTypeNode(const CSchemaString& value);  // NOLINT(google-explicit-constructor)
  ~CAnyTypeNode() override;

  CAnyTypeNode& operator=(const CAnyTypeNode& other);
  // Replaces the content by the value's text.
  CAnyTypeNode& operator=(const CSchemaString& value);
  using CNode::Assign;
  void Assign(const CSchemaString& value);

  // All text below the node.
  virtual operator CSchemaString();  // NOLINT(google-explicit-constructor)

  // Append a text, CDATA, comment or processing-instruction child.
  void AddTextNode(CSchemaString value);
  void AddCDataNode(CSchemaString value);
  void AddComment(CSchemaString value);
  void AddProcessingInstruction(CSchemaString target, CSchemaString data);

  static EGroupType GetGroupType();
  void AdjustPrefix();
};

}  // namespace ostrel
