// SPDX-License-Identifier: MIT
// CNode: the wrapper of one DOM node, base of every generated node class.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ostrel/base/base_object.h"
#include "ostrel/xml/export.h"
#include "ostrel/xmldom.h"

namespace ostrel {

class CDoc;

// A CNode holds two counted DOM references: m_spOwnerDoc, the document in
// which it creates new nodes, and m_spNode, the DOM node it stands for.
//
// Lifetime: a default-constructed node lives in the process-wide scratch
// document (an element "tmp" under the scratch fragment) until root
// finalization or InternalAppendNode places its content in a real document
// and rebinds it. The scratch document goes away with the last wrapper that
// holds it. Wrappers are cheap to copy; copies share the DOM node.
//
// Errors: every failure is an exception. What the library detects itself is
// ostrel::CXmlException (code 0); every DOM failure, including a call through
// an empty node (E_POINTER), is com::_com_error (E_OUTOFMEMORY when the DOM
// service runs out of memory; std::bad_alloc when the library's own strings
// do).
//
// Threads: separate threads may use separate wrappers and documents at the
// same time. A wrapper, its document and every other wrapper of that
// document are used by one thread at a time; scratch nodes belong to the
// thread that made them until they are placed into a document of their own
// (see CDoc). The target-namespace mapping (MapPrefix) is process-wide: set
// it before other threads start using the library.
//
// Where the operations are (src/internal/xml/node/):
//   node_lifetime.cpp       constructors, destructor, assignment, Assign, GetDOMNode
//   node_values.cpp         GetNodeName, ToXMLString, GetNodeText, GetNodeTextValue,
//                           InternalGetElementValue, InternalSetElementValue
//   name_matching.cpp       NamesMatch, CompareChildName
//   namespace_prefixes.cpp  MapPrefix (and the mapping it sets), LookupPrefix,
//                           AdjustQualifiedName, DeclareNamespace
//   child_access.cpp        ChildCountInternal, InternalHasChild, InternalGetAt, InternalGetValueAt,
//                           InternalGetFirstChild, InternalGetNextChild, InternalSelect
//   child_creation.cpp      NameToCreate, CreateNode, InternalAppend, InternalAppendNode
//   child_positional.cpp    InternalInsertAt, InternalReplaceAt, InternalRemoveAt, InternalSet,
//                           InternalInsertNodeAt, InternalReplaceNodeAt
//   content_order.cpp       InternalAddInOrder, InternalAddNodeInOrder, InternalGetFirstMember,
//                           InternalGetNextMember, InternalMemberIndex
//   transform.cpp           Transform
class OSTREL_XML_API CNode : public CBaseObject {
 public:
  // The kind of node the protected child operations create, find or count.
  // Lookups treat Element apart and every other value as Attribute; creation
  // makes an attribute for any value outside 0 to 5.
  enum ENodeType {
    Element = 0,
    Attribute = 1,
    Text = 2,
    CData = 3,
    Comment = 4,
    ProcessingInstruction = 5,
  };

  // Content model group of a complex type; the library itself only gives
  // Sequence (0), for any-type content.
  enum EGroupType {
    Sequence = 0,
    Choice = 1,
    All = 2,
  };

  // One element member of a complex type's content model, for adding in
  // schema order and for walks over several members at once. Members of a
  // lower rank come first in the content model; members of one rank (the
  // alternatives of a choice, the members of an all group or of a repeating
  // group) may come in any order among themselves. A content model lists its
  // members by rank, lowest first.
  //
  // A member is an element name, or a wildcard (xs:any) that takes elements
  // by their namespace: every element, those of `namespaceURI` ("" for
  // elements without one), or those with a namespace other than
  // `namespaceURI` (##other). An element that a member names is that member,
  // whatever wildcard would also take it.
  //
  // An element that a sequence names at several places, with other members
  // between, has an entry per place, each with its rank and `occurs`, the
  // number of the element's occurrences the place takes (-1: any number):
  // its elements fill the places in document order. `occurs` is 0 for an
  // element with one place.
  enum class EContentMatch { Name, AnyElement, InNamespace, OtherNamespace };
  struct SContentMember {
    std::string_view namespaceURI;
    std::string_view localName;
    int rank;
    EContentMatch match = EContentMatch::Name;
    int occurs = 0;
  };
  using CContentModel = std::span<const SContentMember>;

  // A second wrapper of the same DOM node and document.
  CNode(const CNode& other);
  // Releases the document, lets the scratch document go if this was its last
  // holder, then releases the node.
  ~CNode() override;
  // Takes the other node's document and node; releasing a different document
  // first (which may release the scratch document).
  CNode& operator=(const CNode& other);
  // Appends the other node's text (all text below it) as a new text child of
  // this node. This node stays bound to its own DOM node and keeps its own
  // document, also when the other node belongs to a different document: the
  // document is the one its DOM node lives in, so later operations keep
  // creating nodes where they will be placed. The text node is created by
  // the other node's document and adopted into this node's tree.
  CNode& Assign(const CNode& other);

  // The wrapped DOM node (a new reference), empty when there is none.
  xmldom::IXMLDOMNodePtr GetDOMNode();

  // Sets the process-wide target-namespace mapping: nodes in `namespaceURI`
  // get `prefix` whatever the tree declares. One mapping at a time; set it
  // before threads start, since it is read without a lock.
  static void MapPrefix(const std::string& prefix, const std::string& namespaceURI);

  // True when the node's namespace URI and local name equal the given ones
  // (prefixes play no part). An empty node raises E_POINTER.
  static bool NamesMatch(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI,
                         const std::string& localName);

  // The qualified node name ("p:item", "#text", ...).
  std::string GetNodeName() const;
  // The markup of the node and everything below it.
  std::string ToXMLString() const;
  // All text below the node, joined.
  std::string GetNodeText() const;
  // All text below the given node (an attribute's value).
  static std::string GetNodeTextValue(xmldom::IXMLDOMNodePtr node);

  // Applies the XSLT stylesheet at `stylesheetLocation` (loaded anew on every
  // call) to this node and returns the output.
  std::string Transform(const std::string& stylesheetLocation);

 protected:
  // A new scratch node: element "tmp" under the scratch fragment.
  CNode();
  // Wraps `node` in the parent's document (nothing is checked).
  CNode(CNode& parent, xmldom::IXMLDOMNodePtr node);
  // Wraps the document element of `document` (empty node when it has none);
  // an empty document pointer raises E_POINTER.
  explicit CNode(xmldom::IXMLDOMDocument2Ptr& document);

  // Namespace prefixes. The prefix of the mapping, or of the first
  // declaration in scope whose value is the URI; empty when none.
  static std::string LookupPrefix(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI);
  // The qualified name for creating `name` in `namespaceURI` under this node:
  // a prefix the caller wrote is replaced by the one in scope, or dropped.
  std::string AdjustQualifiedName(const std::string& namespaceURI, const std::string& name);
  // The qualified name CreateNode and InternalAppend give a new node: the
  // one AdjustQualifiedName makes, except that a prefix the caller wrote
  // stays where the scope has none for the namespace: for an attribute in a
  // namespace always (an attribute cannot take the default namespace), for
  // an element where nothing in scope binds the namespace. The DOM service
  // then declares it on the node.
  std::string NameToCreate(ENodeType kind, const std::string& namespaceURI, const std::string& name);
  // Declares the namespace on the document element of this node's document.
  void DeclareNamespace(std::string prefix, const std::string& namespaceURI);

  // Name matching that ignores a prefix written into `name`.
  bool CompareChildName(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI,
                        const std::string& name);

  // Text value of this node / replace this node's content by the value.
  std::string InternalGetElementValue();
  void InternalSetElementValue(std::string value);

  // Counting, lookup and selection. Positions are 0-based and count only the
  // children matching kind, namespace URI and local name.
  int ChildCountInternal(ENodeType kind, const std::string& namespaceURI, const std::string& name);
  bool InternalHasChild(ENodeType kind, const std::string& namespaceURI, const std::string& name);
  // Never empty: raises CXmlException "Not found: <query>" or, for
  // attributes with index > 0, "Index must be zero".
  xmldom::IXMLDOMNodePtr InternalGetAt(ENodeType kind, const std::string& namespaceURI,
                                       const std::string& name, int index);
  // GetNodeTextValue(InternalGetAt(kind, namespaceURI, name, index)): the
  // same text and the same errors, without the node handed out.
  std::string InternalGetValueAt(ENodeType kind, const std::string& namespaceURI, const std::string& name,
                                 int index);
  xmldom::IXMLDOMNodePtr InternalGetFirstChild(ENodeType kind, const std::string& namespaceURI,
                                               const std::string& name);
  xmldom::IXMLDOMNodePtr InternalGetNextChild(ENodeType kind, const std::string& namespaceURI,
                                              const std::string& name, xmldom::IXMLDOMNodePtr current);
  // A caller-written XPath query with this node as context; the match at
  // `index`, or empty.
  xmldom::IXMLDOMNodePtr InternalSelect(const std::string& query, int index);

  // Creating and appending.
  xmldom::IXMLDOMNodePtr CreateNode(ENodeType kind, const std::string& namespaceURI, const std::string& name);
  xmldom::IXMLDOMNodePtr InternalAppend(ENodeType kind, const std::string& namespaceURI,
                                        const std::string& name, const std::string& value);
  // Gives the content of `node` to a new element appended to `parent` (or to
  // this node when `parent` is empty) and rebinds `node` to it. The content
  // moves when nothing but `node` holds its element or anything in it, and
  // is copied otherwise; the document comes out the same either way.
  xmldom::IXMLDOMNodePtr InternalAppendNode(const std::string& namespaceURI, const std::string& name,
                                            CNode& node, xmldom::IXMLDOMNodePtr parent);

  // Adding in schema order. Like InternalAppend (an element) and
  // InternalAppendNode, but the new element goes after the last child
  // element whose member in `model` has a rank of at most `rank` (for an
  // element with several places, the rank of the place it fills), or, when
  // there is none, before the first child element that is a member of
  // `model`; children that are no member of `model` are passed over. So
  // members added in any order come out in the order of the content model,
  // and members of one rank in the order they were added. Adding in schema
  // order costs a look at the last child (nothing at all for a member of the
  // highest rank); adding out of order walks back to the place.
  xmldom::IXMLDOMNodePtr InternalAddInOrder(CContentModel model, int rank, const std::string& namespaceURI,
                                            const std::string& name, const std::string& value);
  xmldom::IXMLDOMNodePtr InternalAddNodeInOrder(CContentModel model, int rank,
                                                const std::string& namespaceURI, const std::string& name,
                                                CNode& node);

  // Walking several members in document order: the first child element, or
  // the next after `current`, that is one of `members`; empty at the end.
  xmldom::IXMLDOMNodePtr InternalGetFirstMember(CContentModel members);
  xmldom::IXMLDOMNodePtr InternalGetNextMember(CContentModel members, const xmldom::IXMLDOMNodePtr& current);
  // The position in `members` of the member that the element `node` is, or
  // -1 for none (and for a node that is no element).
  static int InternalMemberIndex(CContentModel members, const xmldom::IXMLDOMNodePtr& node);

  // Inserting, replacing and removing by position.
  xmldom::IXMLDOMNodePtr InternalInsertAt(ENodeType kind, const std::string& namespaceURI,
                                          const std::string& name, int index, const std::string& value);
  xmldom::IXMLDOMNodePtr InternalReplaceAt(ENodeType kind, const std::string& namespaceURI,
                                           const std::string& name, int index, const std::string& value);
  xmldom::IXMLDOMNodePtr InternalRemoveAt(ENodeType kind, const std::string& namespaceURI,
                                          const std::string& name, int index);
  xmldom::IXMLDOMNodePtr InternalSet(ENodeType kind, const std::string& namespaceURI, const std::string& name,
                                     const std::string& value);
  // Move the content of `node` into a new element inserted at / replacing the
  // match at `index`, and rebind `node` to it.
  xmldom::IXMLDOMNodePtr InternalInsertNodeAt(const std::string& namespaceURI, const std::string& name,
                                              int index, CNode& node);
  xmldom::IXMLDOMNodePtr InternalReplaceNodeAt(const std::string& namespaceURI, const std::string& name,
                                               int index, CNode& node);

  xmldom::IXMLDOMDocument2Ptr m_spOwnerDoc;
  xmldom::IXMLDOMNodePtr m_spNode;

  static std::string sm_sTargetNamespacePrefix;
  static std::string sm_sTargetNamespaceURI;

 private:
  // InternalAppendNode's way where the DOM service can make the element in
  // place and move the content in (an empty pointer where it cannot).
  xmldom::IXMLDOMNodePtr MoveIntoNewChild(const std::string& namespaceURI, const std::string& name,
                                          CNode& node);

  friend class CDoc;
};

}  // namespace ostrel
