// SPDX-License-Identifier: MIT
// Moving around the tree: parent, children, siblings, attributes, owner.
#include "objects/attribute_map.h"
#include "objects/declaration_map.h"
#include "objects/document.h"
#include "objects/node_list.h"
#include "objects/node_ops.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "tree/xml_declaration.h"

namespace xmldom::objects {

// Answers the calls that move from one node to another by reading the libxml2 links and giving the
// target to ReturnNode. Child calls take their node from the shown-children helpers and sibling
// calls ask HasShownSiblings first, so the raw links are not followed blindly. A null out pointer
// is refused before anything else is done. A node kind for which the question has no answer gets
// S_FALSE and a null result: the parent of an attribute, for example, although libxml2 links the
// attribute to its element.
HRESULT GetParentNode(const xmlNode* node, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE) return S_FALSE;
  return ReturnNode(node->parent, out);
}

HRESULT GetFirstChild(const xmlNode* node, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return ReturnNode(ShownFirstChild(node), out);
}

HRESULT GetLastChild(const xmlNode* node, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return ReturnNode(ShownLastChild(node), out);
}

HRESULT GetPreviousSibling(const xmlNode* node, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  // libxml2 chains attributes through the same prev and next fields as children, so a non-null
  // link alone does not mean a sibling in the DOM sense.
  return ReturnNode(HasShownSiblings(node) ? node->prev : nullptr, out);
}

HRESULT GetNextSibling(const xmlNode* node, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return ReturnNode(HasShownSiblings(node) ? node->next : nullptr, out);
}

// Makes a list for a node of any type, so a node that cannot have children gets a list too and not
// S_FALSE.
HRESULT GetChildNodes(IXMLDOMNode* self, xmlNodePtr node, IXMLDOMNodeList** out) {
  if (out == nullptr) return FailNullOut();
  *out = NewChildList(self, node);
  return S_OK;
}

HRESULT GetAttributes(IXMLDOMNode* self, xmlNodePtr node, IXMLDOMNamedNodeMap** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  // Has to come before the element test: a declaration is not an element node and would otherwise
  // leave with S_FALSE and no map.
  if (tree::IsXmlDeclaration(node)) {
    *out = NewDeclarationMap(self, node);
    return S_OK;
  }
  if (node->type != XML_ELEMENT_NODE) return S_FALSE;
  *out = NewAttributeMap(self, node);
  return S_OK;
}

HRESULT GetOwnerDocument(const xmlNode* node, IXMLDOMDocument2** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  if (node->type == XML_DOCUMENT_NODE) return S_FALSE;
  Document* document = OwnerOf(node);
  // OwnerOf gives a plain pointer, so the reference the caller will release is added here.
  document->AddRef();
  *out = document;
  return S_OK;
}

HRESULT HasChildNodes(const xmlNode* node, bool* out) {
  if (out == nullptr) return FailNullOut();
  *out = ShownFirstChild(node) != nullptr;
  return *out ? S_OK : S_FALSE;
}

}  // namespace xmldom::objects
