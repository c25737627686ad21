// SPDX-License-Identifier: MIT
// The library's node and document classes with their protected members made
// public, for the tests, the fuzz checks and the benchmark binding: they
// reach those members the way generated classes do, by deriving.
#pragma once

#include <cstdint>
#include <utility>

#include "ostrel/xml.h"

namespace ostrel::testing {

// A node class as a generator would write it, every protected operation public.
class OpenNode : public CNode {
 public:
  OpenNode() = default;
  OpenNode(CNode& parent, xmldom::IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}
  explicit OpenNode(xmldom::IXMLDOMDocument2Ptr& document) : CNode(document) {}

  using CNode::operator=;

  using CNode::AdjustQualifiedName;
  using CNode::ChildCountInternal;
  using CNode::CompareChildName;
  using CNode::CreateNode;
  using CNode::DeclareNamespace;
  using CNode::InternalAddInOrder;
  using CNode::InternalAddNodeInOrder;
  using CNode::InternalAppend;
  using CNode::InternalAppendNode;
  using CNode::InternalGetAt;
  using CNode::InternalGetElementValue;
  using CNode::InternalGetFirstChild;
  using CNode::InternalGetFirstMember;
  using CNode::InternalGetNextChild;
  using CNode::InternalGetNextMember;
  using CNode::InternalGetValueAt;
  using CNode::InternalHasChild;
  using CNode::InternalInsertAt;
  using CNode::InternalInsertNodeAt;
  using CNode::InternalMemberIndex;
  using CNode::InternalRemoveAt;
  using CNode::InternalReplaceAt;
  using CNode::InternalReplaceNodeAt;
  using CNode::InternalSelect;
  using CNode::InternalSet;
  using CNode::InternalSetElementValue;
  using CNode::LookupPrefix;
  using CNode::m_spNode;
  using CNode::m_spOwnerDoc;
  using CNode::NameToCreate;
  using CNode::sm_sTargetNamespacePrefix;
  using CNode::sm_sTargetNamespaceURI;
};

// A document class whose root-finalization hook does nothing; its statics
// read the process-wide scratch document's members.
class OpenDoc : public CDoc {
 public:
  static const xmldom::IXMLDOMDocument2Ptr& Document() { return m_spDocument; }
  static const xmldom::IXMLDOMDocumentFragmentPtr& Fragment() { return m_spFragment; }
  static std::int32_t TmpNameCounter() { return m_nTmpNameCounter; }

 protected:
  void OnFinalizeRootElement(CNode& /*root*/) override {}
};

}  // namespace ostrel::testing
