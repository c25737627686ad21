// SPDX-License-Identifier: MIT
// Names, types and values of nodes.
#include <string>

#include "objects/document.h"
#include "objects/node_factory.h"
#include "objects/node_ops.h"
#include "objects/shown_children.h"
#include "objects/string_conversion.h"
#include "tree/construction_rules.h"
#include "tree/free_check.h"
#include "tree/node_names.h"
#include "tree/node_text.h"
#include "tree/xml_declaration.h"

namespace xmldom::objects {
namespace {

// Answers the DOM's questions about a libxml2 node's name, type, value and text, and writes the
// last two. Getters convert the node's UTF-8 strings with PutString, or answer S_FALSE through
// PutAbsent where the node kind lacks the property. The setters that take a BString convert and
// check it, then pass UTF-8 on to PutCheckedValue or PutCheckedText, which can also be entered
// directly with checked text. Those two test that the node is writable, change it, and call
// tree::TreeChanged last. Elements and fragments have their content replaced; the other kinds
// whose text can be set go through the value path.
bool IsNamed(const xmlNode* node) noexcept {
  return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
}

// These kinds keep their string in node->content, where it can be read in place. An attribute
// keeps its value in child nodes instead, so callers handle it separately.
bool HasData(const xmlNode* node) noexcept {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    default:
      return false;
  }
}

// Null tells GetNodeName to fall back to node->name, which for a processing instruction is its
// target.
const char* FixedName(const xmlNode* node) noexcept {
  switch (node->type) {
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    case XML_DOCUMENT_FRAG_NODE:
      return "#document-fragment";
    default:
      return nullptr;
  }
}

const char* TypeString(const xmlNode* node) noexcept {
  switch (node->type) {
    case XML_ELEMENT_NODE:
      return "element";
    case XML_ATTRIBUTE_NODE:
      return "attribute";
    case XML_TEXT_NODE:
      return "text";
    case XML_CDATA_SECTION_NODE:
      return "cdatasection";
    case XML_ENTITY_REF_NODE:
      return "entityreference";
    case XML_PI_NODE:
      return "processinginstruction";
    case XML_COMMENT_NODE:
      return "comment";
    case XML_DOCUMENT_NODE:
      return "document";
    case XML_DOCUMENT_FRAG_NODE:
      return "documentfragment";
    case XML_DTD_NODE:
      return "documenttype";
    default:
      return "";
  }
}

// Covers the same kinds as TypeString, so a new case belongs in both. A libxml2 kind without a DOM
// counterpart here, such as XML_ENTITY_DECL, gives NODE_INVALID.
DOMNodeType TypeNumber(const xmlNode* node) noexcept {
  switch (node->type) {
    case XML_ELEMENT_NODE:
      return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE:
      return NODE_ATTRIBUTE;
    case XML_TEXT_NODE:
      return NODE_TEXT;
    case XML_CDATA_SECTION_NODE:
      return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE:
      return NODE_ENTITY_REFERENCE;
    case XML_PI_NODE:
      return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE:
      return NODE_COMMENT;
    case XML_DOCUMENT_NODE:
      return NODE_DOCUMENT;
    case XML_DOCUMENT_FRAG_NODE:
      return NODE_DOCUMENT_FRAGMENT;
    case XML_DTD_NODE:
      return NODE_DOCUMENT_TYPE;
    default:
      return NODE_INVALID;
  }
}

// Sets the content of a text, CDATA, comment or PI node (no children to free).
void SetData(xmlNodePtr node, std::string_view data) { xmlNodeSetContent(node, Xml(std::string(data))); }

// S_OK for the nodes whose text put_text sets, else its failure.
HRESULT CheckTextSettable(const xmlNode* node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return S_OK;
    case XML_DOCUMENT_NODE:
      return Fail(E_FAIL, "The text of a document cannot be set");
    default:
      return Fail(E_FAIL, "The text of a node of this type cannot be set");
  }
}

}  // namespace

HRESULT GetNodeName(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  if (IsNamed(node)) {
    // Most names have no prefix: converted straight from the node, no copy.
    if (node->ns == nullptr || node->ns->prefix == nullptr) return PutString(View(node->name), out);
    // libxml2 keeps the prefix in node->ns and only the local part in node->name, so the two have
    // to be joined for the answer.
    return PutString(tree::QualifiedName(node), out);
  }
  if (const char* fixed = FixedName(node)) return PutString(fixed, out);
  return PutString(View(node->name), out);
}

HRESULT GetNodeValue(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  if (node->type == XML_ATTRIBUTE_NODE) {
    if (const xmlChar* only = tree::OnlyTextChild(node)) return PutString(View(only), out);
    return PutString(tree::AttributeValue(reinterpret_cast<const xmlAttr*>(node)), out);
  }
  if (HasData(node)) return PutString(View(node->content), out);
  return PutAbsent(out);
}

// The text is converted before the node is looked at, so a character XML cannot hold is reported
// even for a node that has no value to set.
HRESULT PutNodeValue(xmlNodePtr node, const BString& value) {
  std::string text;
  if (const HRESULT hr = ToUtf8Content(value, text); com::FAILED(hr)) return hr;
  return PutCheckedValue(node, text);
}

// Expects text that has passed the checks of ToUtf8Content. Each refusal comes before the write,
// so a refused value leaves the node as it was.
HRESULT PutCheckedValue(xmlNodePtr node, std::string_view text) {
  if (const HRESULT hr = CheckWritable(node); com::FAILED(hr)) return hr;
  const tree::FreeCheck check;
  if (node->type == XML_ATTRIBUTE_NODE) {
    tree::SetAttributeValue(reinterpret_cast<xmlAttrPtr>(node), text);
  } else if (HasData(node)) {
    // The kind is passed along because XML forbids different sequences in each: a comment cannot
    // hold "--", a processing instruction cannot hold "?>".
    if (const HRESULT hr = tree::CheckMarkupData(node->type, text); com::FAILED(hr)) return hr;
    if (tree::HasDeclarationTarget(node)) {
      if (const HRESULT hr = CheckDeclarationData(text); com::FAILED(hr)) return hr;
    }
    // For these kinds xmlNodeSetContent stores the string as it stands. For an attribute it would
    // parse entity references out of it, so attributes must stay in their own branch above.
    SetData(node, text);
  } else {
    return Fail(E_FAIL, "The nodeValue of a node of this type cannot be set");
  }
  // Reached only after a write, so a refused value is not announced as a change.
  tree::TreeChanged(node->doc);
  return S_OK;
}

HRESULT GetNodeType(const xmlNode* node, DOMNodeType* out) {
  if (out == nullptr) return FailNullOut();
  *out = TypeNumber(node);
  return S_OK;
}

HRESULT GetNodeTypeString(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  return PutString(TypeString(node), out);
}

HRESULT GetNamespaceURI(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  // libxml2's xmlDoc and xmlDtd share just the leading fields of xmlNode, up to doc. They have no
  // ns field, so the kind must be tested before the namespace is looked at.
  if (!IsNamed(node)) return PutAbsent(out);
  return PutOptional(tree::NamespaceHref(node), out);
}

HRESULT GetPrefix(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  if (!IsNamed(node)) return PutAbsent(out);
  const auto prefix = tree::Prefix(node);
  return prefix ? PutString(*prefix, out) : PutAbsent(out);
}

HRESULT GetBaseName(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  if (IsNamed(node)) return PutString(tree::LocalName(node), out);
  // These names carry no prefix to strip. Text, comments and documents get S_FALSE here, although
  // GetNodeName gives them a fixed name such as "#text".
  if (node->type == XML_PI_NODE || node->type == XML_ENTITY_REF_NODE || node->type == XML_DTD_NODE) {
    return PutString(View(node->name), out);
  }
  return PutAbsent(out);
}

namespace {

// Hands the text get_text gives for `node` to `put`, in UTF-8.
template <class Put>
HRESULT WithText(const xmlNode* node, Put&& put) {
  // The view may point into the node or into a string that dies with this call, so `put` must copy
  // what it needs before it returns.
  if (HasData(node)) return put(View(node->content));
  // The common shape, read where it is stored.
  if (const xmlChar* only = tree::OnlyTextChild(node)) return put(View(only));
  if (node->type == XML_ATTRIBUTE_NODE)
    return put(tree::AttributeValue(reinterpret_cast<const xmlAttr*>(node)));
  std::string text;
  // Nested entities can expand a small document into an enormous text, hence the allowance. When
  // it is exceeded `put` is not called, so no partial text reaches the caller.
  if (!tree::AppendTextBelow(node, text)) {
    return Fail(E_FAIL, "The text cannot be read: its entity expansion exceeds " +
                            std::to_string(tree::kEntityExpansionAllowanceMb) + " MB");
  }
  return put(text);
}

}  // namespace

HRESULT GetText(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  return WithText(node, [&](std::string_view text) { return PutString(text, out); });
}

HRESULT GetTextUtf8(const xmlNode* node, std::string& out) {
  return WithText(node, [&](std::string_view text) {
    out.assign(text);
    return S_OK;
  });
}

HRESULT PutText(xmlNodePtr node, const BString& text) {
  // Tested before the conversion, so an unsuitable node is reported ahead of a bad character.
  // PutCheckedText tests again for callers that come to it directly.
  if (const HRESULT hr = CheckTextSettable(node); com::FAILED(hr)) return hr;
  std::string utf8;
  if (const HRESULT hr = ToUtf8Content(text, utf8); com::FAILED(hr)) return hr;
  return PutCheckedText(node, utf8);
}

HRESULT PutCheckedText(xmlNodePtr node, std::string_view utf8) {
  if (const HRESULT hr = CheckTextSettable(node); com::FAILED(hr)) return hr;
  // For the other settable kinds the text is the value, and PutCheckedValue does its own writable
  // check and change notice. Elements and fragments must not go that way: it refuses them.
  if (node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_FRAG_NODE)
    return PutCheckedValue(node, utf8);
  if (const HRESULT hr = CheckWritable(node); com::FAILED(hr)) return hr;
  const tree::FreeCheck check;
  tree::ReplaceContentWithText(node, utf8);
  tree::TreeChanged(node->doc);
  return S_OK;
}

// Counts UTF-16 units, not UTF-8 bytes: U+00E9 takes two bytes in the tree but counts as 1, and
// U+1F600 takes four and counts as 2.
HRESULT GetDataLength(const xmlNode* node, std::int32_t* out) {
  if (out == nullptr) return FailNullOut();
  BString data;
  // S_FALSE is not a failure code, so a node without a value goes on to S_OK with the size of the
  // absent string.
  if (const HRESULT hr = GetNodeValue(node, &data); com::FAILED(hr)) return hr;
  *out = static_cast<std::int32_t>(data.size());
  return S_OK;
}

}  // namespace xmldom::objects
