// SPDX-License-Identifier: MIT
// The DOM service's interfaces, in COM form.
//
// Every method returns an HRESULT; results come through the last
// out-parameter and carry one reference (objects) for the caller. Getters
// whose value can be null (parentNode, namespaceURI, baseName, ...) return
// S_FALSE with a null object or an absent string. No C++ exception crosses
// these methods; a failure sets the thread's error information (every DOM
// object supports ISupportErrorInfo for all of these interfaces).
#pragma once

#include <cstdint>

#include "ostrel/com/bstring.h"
#include "ostrel/com/hresult.h"
#include "ostrel/com/unknown.h"
#include "ostrel/com/variant.h"

namespace xmldom {

using com::BString;
using com::HRESULT;
using com::IID;
using com::Variant;

// The standard DOM node type numbers.
enum DOMNodeType : std::int16_t {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12,
};

class IXMLDOMNode;
class IXMLDOMNodeList;
class IXMLDOMNamedNodeMap;
class IXMLDOMDocument2;
class IXMLDOMElement;
class IXMLDOMAttribute;
class IXMLDOMText;
class IXMLDOMComment;
class IXMLDOMProcessingInstruction;
class IXMLDOMDocumentFragment;
class IXMLDOMParseError;
class IXMLDOMSchemaCollection;

class IXMLDOMNode : public com::IUnknown {
 public:
  static constexpr IID iid{0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_nodeName(BString* out) = 0;
  // Attribute value, character data, processing-instruction data; absent
  // (S_FALSE) for elements, documents and fragments.
  virtual HRESULT get_nodeValue(BString* out) = 0;
  virtual HRESULT put_nodeValue(const BString& value) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* out) = 0;
  virtual HRESULT get_nodeTypeString(BString* out) = 0;
  virtual HRESULT get_namespaceURI(BString* out) = 0;
  virtual HRESULT get_prefix(BString* out) = 0;
  virtual HRESULT get_baseName(BString* out) = 0;
  // All text and CDATA below the node, joined; the value or data for other kinds.
  virtual HRESULT get_text(BString* out) = 0;
  // Replaces an element's content by one text node (none for ""); sets the
  // value or data of other kinds; fails on a document.
  virtual HRESULT put_text(const BString& text) = 0;
  // The markup of the node's subtree, with namespace fixup.
  virtual HRESULT get_xml(BString* out) = 0;

  virtual HRESULT get_parentNode(IXMLDOMNode** out) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** out) = 0;
  virtual HRESULT get_lastChild(IXMLDOMNode** out) = 0;
  virtual HRESULT get_previousSibling(IXMLDOMNode** out) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** out) = 0;
  virtual HRESULT get_childNodes(IXMLDOMNodeList** out) = 0;
  // S_FALSE with null for anything but an element (and a processing instruction
  // that is the XML declaration).
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** out) = 0;
  virtual HRESULT get_ownerDocument(IXMLDOMDocument2** out) = 0;
  virtual HRESULT hasChildNodes(bool* out) = 0;

  // refChild: an object variant holding the reference node, or Empty to append.
  virtual HRESULT insertBefore(IXMLDOMNode* newChild, const Variant& refChild, IXMLDOMNode** out) = 0;
  // Returns the old child.
  virtual HRESULT replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild, IXMLDOMNode** out) = 0;
  virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) = 0;
  virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** out) = 0;
  virtual HRESULT cloneNode(bool deep, IXMLDOMNode** out) = 0;

  // XPath 1.0 with this node as context. Prefixes resolve through the
  // document's "SelectionNamespaces" property, then the declarations in scope.
  virtual HRESULT selectNodes(const BString& query, IXMLDOMNodeList** out) = 0;
  virtual HRESULT selectSingleNode(const BString& query, IXMLDOMNode** out) = 0;
  // Extension: the same with one more prefix bound to `namespaceURI` for this
  // call only, ahead of every other binding; no document property changes.
  virtual HRESULT selectNodesNS(const BString& query, const BString& prefix, const BString& namespaceURI,
                                IXMLDOMNodeList** out) = 0;
  virtual HRESULT selectSingleNodeNS(const BString& query, const BString& prefix, const BString& namespaceURI,
                                     IXMLDOMNode** out) = 0;

  // XSLT: `stylesheet` is a document (or node of one) holding the stylesheet.
  virtual HRESULT transformNode(IXMLDOMNode* stylesheet, BString* out) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

class IXMLDOMNodeList : public com::IUnknown {
 public:
  static constexpr IID iid{0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_length(std::int32_t* out) = 0;
  // S_FALSE with null for an index outside 0 to length - 1.
  virtual HRESULT get_item(std::int32_t index, IXMLDOMNode** out) = 0;

 protected:
  ~IXMLDOMNodeList() = default;
};

// The attributes of an element: the ordinary attributes in their order, then
// the explicit namespace declarations in theirs.
class IXMLDOMNamedNodeMap : public com::IUnknown {
 public:
  static constexpr IID iid{0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_length(std::int32_t* out) = 0;
  virtual HRESULT get_item(std::int32_t index, IXMLDOMNode** out) = 0;
  // By qualified name; S_FALSE with null when absent.
  virtual HRESULT getNamedItem(const BString& name, IXMLDOMNode** out) = 0;
  // By local name and namespace URI ("" for none); S_FALSE with null when absent.
  virtual HRESULT getQualifiedItem(const BString& baseName, const BString& namespaceURI,
                                   IXMLDOMNode** out) = 0;
  // Adds an attribute, replacing one of the same name; returns the node added.
  virtual HRESULT setNamedItem(IXMLDOMNode* attribute, IXMLDOMNode** out) = 0;
  // By qualified name; S_FALSE with null when absent.
  virtual HRESULT removeNamedItem(const BString& name, IXMLDOMNode** out) = 0;
  virtual HRESULT removeQualifiedItem(const BString& baseName, const BString& namespaceURI,
                                      IXMLDOMNode** out) = 0;

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};

class IXMLDOMParseError : public com::IUnknown {
 public:
  static constexpr IID iid{0x3EFAA426, 0x272F, 0x11D2, {0x83, 0x6F, 0x00, 0x00, 0xF8, 0x7A, 0x77, 0x82}};

  // 0 when there was no error.
  virtual HRESULT get_errorCode(std::int32_t* out) = 0;
  virtual HRESULT get_url(BString* out) = 0;
  virtual HRESULT get_reason(BString* out) = 0;
  virtual HRESULT get_srcText(BString* out) = 0;
  virtual HRESULT get_line(std::int32_t* out) = 0;
  virtual HRESULT get_linepos(std::int32_t* out) = 0;
  virtual HRESULT get_filepos(std::int32_t* out) = 0;

 protected:
  ~IXMLDOMParseError() = default;
};

class IXMLDOMDocument2 : public IXMLDOMNode {
 public:
  static constexpr IID iid{0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_documentElement(IXMLDOMElement** out) = 0;
  virtual HRESULT createElement(const BString& tagName, IXMLDOMElement** out) = 0;
  virtual HRESULT createDocumentFragment(IXMLDOMDocumentFragment** out) = 0;
  virtual HRESULT createTextNode(const BString& data, IXMLDOMText** out) = 0;
  virtual HRESULT createComment(const BString& data, IXMLDOMComment** out) = 0;
  // CDATA sections offer IXMLDOMText.
  virtual HRESULT createCDATASection(const BString& data, IXMLDOMText** out) = 0;
  virtual HRESULT createProcessingInstruction(const BString& target, const BString& data,
                                              IXMLDOMProcessingInstruction** out) = 0;
  virtual HRESULT createAttribute(const BString& name, IXMLDOMAttribute** out) = 0;
  // type: a variant holding a DOMNodeType number (I2 or I4). The qualified
  // name and namespace URI apply to elements and attributes; text, CDATA and
  // comment nodes take their names from their type; a processing
  // instruction's target is the name.
  virtual HRESULT createNode(const Variant& type, const BString& name, const BString& namespaceURI,
                             IXMLDOMNode** out) = 0;

  virtual HRESULT get_async(bool* out) = 0;
  virtual HRESULT put_async(bool value) = 0;
  virtual HRESULT get_validateOnParse(bool* out) = 0;
  virtual HRESULT put_validateOnParse(bool value) = 0;
  virtual HRESULT get_preserveWhiteSpace(bool* out) = 0;
  virtual HRESULT put_preserveWhiteSpace(bool value) = 0;
  // "NewParser" (bool), "SelectionNamespaces" (string) and "Indent" (bool:
  // save, the xml property of the document's nodes and record writers put
  // each child of an element whose content is elements only on a line of
  // its own, two spaces a level; text, mixed content and xml:space="preserve"
  // are written as they are); others E_INVALIDARG.
  virtual HRESULT setProperty(const BString& name, const Variant& value) = 0;
  virtual HRESULT getProperty(const BString& name, Variant* out) = 0;

  // source: a string variant with a local path or file: URL. *out tells
  // whether it parsed; parseError says why not.
  virtual HRESULT load(const Variant& source, bool* out) = 0;
  // UTF-16 text; an encoding declared inside it is ignored.
  virtual HRESULT loadXML(const BString& xml, bool* out) = 0;
  // destination: a string variant with a local path; written atomically in
  // the encoding of the XML declaration (UTF-8 when there is none).
  virtual HRESULT save(const Variant& destination) = 0;
  virtual HRESULT get_parseError(IXMLDOMParseError** out) = 0;
  // XML Schema validation against the document's schema collection (below)
  // and the document element's schema-location hints for the namespaces it
  // does not hold (DTD when there is neither and a DTD exists). errorCode 0
  // when valid.
  virtual HRESULT validate(IXMLDOMParseError** out) = 0;
  // The schema collection validate uses: for a namespace it holds, the
  // document's hints are ignored. An object variant holding an
  // IXMLDOMSchemaCollection the DOM service made, or Empty for none (the
  // default); putref_schemas with an Empty variant removes it. The property
  // stays when another document is loaded into this one.
  virtual HRESULT get_schemas(Variant* out) = 0;
  virtual HRESULT putref_schemas(const Variant& collection) = 0;

 protected:
  ~IXMLDOMDocument2() = default;
};

// A compiled set of XML Schemas and the namespaces it holds
// (CreateSchemaCollection in <ostrel/xmldom/schema_collection.h>). It never
// changes: any number of documents, in any threads, may share one.
class IXMLDOMSchemaCollection : public com::IUnknown {
 public:
  static constexpr IID iid{0x373984C8, 0xB845, 0x449B, {0x91, 0xE7, 0x45, 0xAC, 0x83, 0x03, 0x6A, 0xDE}};

  virtual HRESULT get_length(std::int32_t* out) = 0;
  // The namespace URI at `index` (0-based); "" for no namespace. E_INVALIDARG
  // past the last.
  virtual HRESULT get_namespaceURI(std::int32_t index, BString* out) = 0;

 protected:
  ~IXMLDOMSchemaCollection() = default;
};

class IXMLDOMElement : public IXMLDOMNode {
 public:
  static constexpr IID iid{0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_tagName(BString* out) = 0;
  // S_FALSE with an absent string when there is no such attribute.
  virtual HRESULT getAttribute(const BString& name, BString* out) = 0;
  // "xmlns" and "xmlns:p" make explicit declarations; a prefix bound nowhere
  // in scope fails.
  virtual HRESULT setAttribute(const BString& name, const BString& value) = 0;
  virtual HRESULT removeAttribute(const BString& name) = 0;
  // S_FALSE with null when absent.
  virtual HRESULT getAttributeNode(const BString& name, IXMLDOMAttribute** out) = 0;
  virtual HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** out) = 0;

 protected:
  ~IXMLDOMElement() = default;
};

class IXMLDOMAttribute : public IXMLDOMNode {
 public:
  static constexpr IID iid{0x2933BF85, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_name(BString* out) = 0;
  virtual HRESULT get_value(BString* out) = 0;
  virtual HRESULT put_value(const BString& value) = 0;

 protected:
  ~IXMLDOMAttribute() = default;
};

class IXMLDOMCharacterData : public IXMLDOMNode {
 public:
  static constexpr IID iid{0x2933BF84, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_data(BString* out) = 0;
  virtual HRESULT put_data(const BString& data) = 0;
  virtual HRESULT get_length(std::int32_t* out) = 0;

 protected:
  ~IXMLDOMCharacterData() = default;
};

// Text and CDATA sections.
class IXMLDOMText : public IXMLDOMCharacterData {
 public:
  static constexpr IID iid{0x2933BF87, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

 protected:
  ~IXMLDOMText() = default;
};

class IXMLDOMComment : public IXMLDOMCharacterData {
 public:
  static constexpr IID iid{0x2933BF88, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

 protected:
  ~IXMLDOMComment() = default;
};

class IXMLDOMProcessingInstruction : public IXMLDOMNode {
 public:
  static constexpr IID iid{0x2933BF89, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_target(BString* out) = 0;
  virtual HRESULT get_data(BString* out) = 0;
  virtual HRESULT put_data(const BString& data) = 0;

 protected:
  ~IXMLDOMProcessingInstruction() = default;
};

class IXMLDOMDocumentFragment : public IXMLDOMNode {
 public:
  static constexpr IID iid{0x3EFAA413, 0x272F, 0x11D2, {0x83, 0x6F, 0x00, 0x00, 0xF8, 0x7A, 0x77, 0x82}};

 protected:
  ~IXMLDOMDocumentFragment() = default;
};

}  // namespace xmldom
