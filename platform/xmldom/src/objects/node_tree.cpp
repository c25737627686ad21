// SPDX-License-Identifier: MIT
// Changing the tree: insertBefore, appendChild, replaceChild, removeChild,
// cloneNode.
#include <string>
#include <vector>

#include "objects/declaration_attribute.h"
#include "objects/document.h"
#include "objects/node_ops.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "shared/xml_chars.h"
#include "tree/adoption.h"
#include "tree/free_check.h"
#include "tree/lifetime.h"
#include "tree/namespaces.h"
#include "tree/node_copy.h"
#include "tree/tree_link.h"
#include "tree/xml_declaration.h"

namespace xmldom::objects {
namespace {

// Carries out the changes to a node's child list. Insert and ReplaceChild turn the objects into
// libxml2 nodes, run their checks, and only then call PlaceAll, which moves one node or the
// children of a fragment through Place. The checks only read, so a refused call leaves the tree as
// it was. Removal and replacement end in Detach, which cuts the node out but does not free it.
// Objects are returned with a reference added for the caller, and out may be null except in
// CloneNode.
bool CanHaveChildren(const xmlNode* node) noexcept {
  return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE ||
         node->type == XML_DOCUMENT_FRAG_NODE;
}

// Climbs from node to the top, so the cost grows with the depth. CheckChild passes the new child
// as candidate and the future parent as node.
bool IsSelfOrAncestor(const xmlNode* candidate, const xmlNode* node) noexcept {
  for (const xmlNode* n = node; n != nullptr; n = n->parent) {
    if (n == candidate) return true;
  }
  return false;
}

// What may go directly under a document: one element (besides `leaving`,
// which the call takes away), comments, PIs and whitespace text.
HRESULT CheckDocumentChild(const xmlNode* doc, const xmlNode* child, const xmlNode* leaving, int& elements) {
  switch (child->type) {
    case XML_ELEMENT_NODE: {
      const xmlNode* root = xmlDocGetRootElement(reinterpret_cast<const xmlDoc*>(doc));
      // The present root does not count if it is being replaced or is itself the node being moved,
      // as when the root is put behind a comment in its own document.
      const bool root_stays = root != nullptr && root != leaving && root != child;
      // The count is shared by all the children of one fragment. With no root in the document, the
      // first element raises it to 1 and passes, the second raises it to 2 and is refused.
      if (root_stays || ++elements > 1)
        return Fail(E_FAIL, "Only one top level element is allowed in an XML document");
      return S_OK;
    }
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return S_OK;
    case XML_TEXT_NODE:
      if (shared::IsXmlSpaceOnly(child->content)) return S_OK;
      return Fail(E_FAIL, "Text other than white space cannot be inserted at the top level of a document");
    default:
      return Fail(E_FAIL, "This node type cannot be inserted at the top level of a document");
  }
}

HRESULT CheckChild(const xmlNode* parent, const xmlNode* child, const xmlNode* leaving) {
  if (!CanHaveChildren(parent)) return Fail(E_FAIL, "This node type cannot have children");
  switch (child->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DTD_NODE:
      return Fail(E_FAIL, "This node type cannot be inserted as a child");
    default:
      break;
  }
  // A childless node is nobody's ancestor: only the parent itself is to be
  // checked, which keeps building deep trees from walking every level.
  const bool cycle = child->children == nullptr ? child == parent : IsSelfOrAncestor(child, parent);
  if (cycle) {
    return Fail(E_FAIL, "A node cannot be inserted into itself or into one of its descendants");
  }
  // Only a document restricts what its children may be. Under an element or a fragment, the
  // children of an inserted fragment are not looked at here one by one.
  if (parent->type != XML_DOCUMENT_NODE) return S_OK;
  int elements = 0;
  if (child->type != XML_DOCUMENT_FRAG_NODE) return CheckDocumentChild(parent, child, leaving, elements);
  // Each child is tested as if inserted alone, since the fragment node itself never enters the
  // document. An empty fragment passes.
  for (const xmlNode* c = child->children; c != nullptr; c = c->next) {
    if (const HRESULT hr = CheckDocumentChild(parent, c, leaving, elements); com::FAILED(hr)) return hr;
  }
  return S_OK;
}

// A processing instruction named xml is the XML declaration and only loads
// again as the first node of a document, where nothing may then go before
// it. `at_start`: the child lands where no other node precedes it.
HRESULT CheckDeclarationPlace(const xmlNode* parent, const xmlNode* child, const xmlNode* leaving,
                              bool at_start) {
  const bool fragment = child->type == XML_DOCUMENT_FRAG_NODE;
  const xmlNode* leading = fragment ? child->children : child;
  // Runs over all children of a fragment but just once for a single node, where the step sets c to
  // null.
  for (const xmlNode* c = fragment ? child->children : child; c != nullptr;
       c = fragment ? c->next : nullptr) {
    const bool declaration_fits = c == leading && at_start && parent->type == XML_DOCUMENT_NODE;
    if (tree::HasDeclarationTarget(c) && !declaration_fits) {
      return Fail(E_FAIL, "A processing instruction named xml can only be the first node of a document");
    }
  }
  if (!at_start || parent->type != XML_DOCUMENT_NODE || leading == nullptr) return S_OK;
  const xmlNode* first = parent->children;
  // The declaration is no obstacle when it is the node leaving or the one being moved, because
  // then it will not stand behind the new node.
  if (first != nullptr && first != leaving && first != child && tree::HasDeclarationTarget(first)) {
    return Fail(E_FAIL, "Nothing can be inserted before the XML declaration");
  }
  return S_OK;
}

// Whether a node placed before `before` (null: last) has no other node
// before it; `moving` is the node placed, which may already be a child.
bool LandsAtStart(const xmlNode* parent, const xmlNode* moving, const xmlNode* before) noexcept {
  const xmlNode* preceding = before != nullptr ? before->prev : parent->last;
  // A node that moves leaves its old place, so it cannot count as its own predecessor. With
  // children a, b, c and a moved before b, b->prev is a, the moving node, so a->prev is read
  // instead; it is null and the answer is true.
  if (preceding == moving) preceding = moving->prev;
  return preceding == nullptr;
}

HRESULT ChildArgument(IXMLDOMNode* object, xmlNodePtr* out) {
  if (object == nullptr) return FailNullArgument();
  *out = NodeOf(object);
  if (*out == nullptr) {
    // A declaration attribute has no libxml2 node of its own to find, but it does belong to this
    // implementation. It gets the same refusal as other attributes and not the message for foreign
    // objects.
    if (DeclarationOf(object) != nullptr) return Fail(E_FAIL, "This node type cannot be inserted as a child");
    return Fail(E_INVALIDARG, "The node does not belong to this DOM implementation");
  }
  return S_OK;
}

// Places `node` under `parent` before `before` (null: last), adopting it
// into the parent's document and keeping the namespace invariant.
void Place(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before) {
  // Both are read before the move, because xmlUnlinkNode clears the parent link and the node is
  // then taken over by another document.
  xmlNodePtr old_parent = node->parent;
  xmlDocPtr old_doc = node->doc;
  xmlUnlinkNode(node);
  tree::LinkChild(parent, node, before);
  tree::PendingRelease pending = tree::MoveToDocument(node, parent->doc);
  // A detached top already keeps the namespace invariant on its own, and a
  // document's child has no bindings above it: nothing to fix then (a root
  // put into its document would otherwise be walked again whole).
  if (old_parent != nullptr || parent->type != XML_DOCUMENT_NODE) tree::FixSubtree(node);
  // Done only once the node hangs in its new place. A move within the same parent skips it, as
  // that parent is still in use.
  if (old_parent != nullptr && old_parent != parent) tree::DiscardIfUnreferenced(old_parent);
  // A move within one document is reported once, by the line below; a move between two documents
  // is reported to both.
  if (old_doc != parent->doc) tree::TreeChanged(old_doc);
  tree::TreeChanged(parent->doc);
}

void PlaceAll(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before) {
  if (node->type != XML_DOCUMENT_FRAG_NODE) {
    Place(parent, node, before);
    return;
  }
  std::vector<xmlNodePtr> children;
  // The children are collected first because Place rewrites their next links, which would break a
  // loop over the live chain. Placing each one before the same node keeps their order: a, b before
  // x gives a, x and then a, b, x.
  for (xmlNodePtr c = node->children; c != nullptr; c = c->next) children.push_back(c);
  for (xmlNodePtr c : children) Place(parent, c, before);
  tree::TreeChanged(node->doc);
}

void Detach(xmlNodePtr node) {
  // Needs a node that is in a tree. The namespaces are fixed after the unlinking, when the node no
  // longer has the bindings of its former ancestors above it.
  xmlDocPtr doc = node->doc;
  xmlUnlinkNode(node);
  tree::FixSubtree(node);
  tree::TreeChanged(doc);
}

HRESULT Insert(xmlNodePtr parent, IXMLDOMNode* new_child, xmlNodePtr before, IXMLDOMNode** out) {
  if (out != nullptr) *out = nullptr;
  xmlNodePtr node = nullptr;
  if (const HRESULT hr = ChildArgument(new_child, &node); com::FAILED(hr)) return hr;
  if (const HRESULT hr = CheckWritable(parent); com::FAILED(hr)) return hr;
  // Both sides are tested, since an insertion also changes the node that moves.
  if (const HRESULT hr = CheckWritable(node); com::FAILED(hr)) return hr;
  if (const HRESULT hr = CheckChild(parent, node, nullptr); com::FAILED(hr)) return hr;
  if (const HRESULT hr = CheckDeclarationPlace(parent, node, nullptr, LandsAtStart(parent, node, before));
      com::FAILED(hr))
    return hr;
  // Inserting a node before itself changes nothing. It must not reach Place, which would unlink
  // the node and then use it as its own reference point.
  if (node != before) {
    const tree::FreeCheck check;
    PlaceAll(parent, node, before);
  }
  if (out != nullptr) {
    new_child->AddRef();
    *out = new_child;
  }
  return S_OK;
}

HRESULT ReferenceChild(xmlNodePtr parent, com::IUnknown* object, xmlNodePtr* out) {
  *out = NodeOf(object);
  // The type test is needed because libxml2 sets an attribute's parent to its element, so the
  // parent test alone would accept an attribute as a child.
  if (*out == nullptr || (*out)->parent != parent || (*out)->type == XML_ATTRIBUTE_NODE) {
    return Fail(E_INVALIDARG, "The reference node is not a child of this node");
  }
  return S_OK;
}

}  // namespace

HRESULT InsertBefore(xmlNodePtr parent, IXMLDOMNode* new_child, const Variant& ref_child, IXMLDOMNode** out) {
  xmlNodePtr before = nullptr;
  // An empty variant leaves before null, which means the end of the child list, the same as
  // AppendChild.
  if (!ref_child.IsEmpty()) {
    if (ref_child.type() != com::VarType::Unknown) {
      if (out != nullptr) *out = nullptr;
      return Fail(E_INVALIDARG, "The reference node must be a node object or empty");
    }
    if (const HRESULT hr = ReferenceChild(parent, ref_child.AsUnknown(), &before); com::FAILED(hr)) return hr;
  }
  return Insert(parent, new_child, before, out);
}

HRESULT AppendChild(xmlNodePtr parent, IXMLDOMNode* new_child, IXMLDOMNode** out) {
  return Insert(parent, new_child, nullptr, out);
}

HRESULT ReplaceChild(xmlNodePtr parent, IXMLDOMNode* new_child, IXMLDOMNode* old_child, IXMLDOMNode** out) {
  if (out != nullptr) *out = nullptr;
  xmlNodePtr node = nullptr;
  xmlNodePtr old = nullptr;
  if (old_child == nullptr) return FailNullArgument();
  if (const HRESULT hr = CheckWritable(parent); com::FAILED(hr)) return hr;
  if (const HRESULT hr = ReferenceChild(parent, old_child, &old); com::FAILED(hr)) return hr;
  if (old->type == XML_DTD_NODE) return Fail(E_FAIL, "The document type node cannot be replaced");
  if (const HRESULT hr = ChildArgument(new_child, &node); com::FAILED(hr)) return hr;
  if (const HRESULT hr = CheckWritable(node); com::FAILED(hr)) return hr;
  if (const HRESULT hr = CheckChild(parent, node, old); com::FAILED(hr)) return hr;
  // Passing old both as the leaving node and as the place lets a new declaration replace the old
  // one at the start of a document.
  if (const HRESULT hr = CheckDeclarationPlace(parent, node, old, LandsAtStart(parent, node, old));
      com::FAILED(hr))
    return hr;
  if (node != old) {
    const tree::FreeCheck check;
    // The new content goes in before old while old is still linked and marks the spot; only then
    // is old cut out. The other way round the position would be lost. A fragment puts all its
    // children there, and an empty one just removes old.
    PlaceAll(parent, node, old);
    Detach(old);
  }
  if (out != nullptr) {
    old_child->AddRef();
    *out = old_child;
  }
  return S_OK;
}

HRESULT RemoveChild(xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out) {
  if (out != nullptr) *out = nullptr;
  if (child == nullptr) return FailNullArgument();
  if (const HRESULT hr = CheckWritable(parent); com::FAILED(hr)) return hr;
  xmlNodePtr node = nullptr;
  if (const HRESULT hr = ReferenceChild(parent, child, &node); com::FAILED(hr)) return hr;
  // The DTD is linked among the document's children, so it passes ReferenceChild and has to be
  // refused by type.
  if (node->type == XML_DTD_NODE) return Fail(E_FAIL, "The document type node cannot be removed");
  {
    const tree::FreeCheck check;
    Detach(node);
  }
  if (out != nullptr) {
    // The object handed back is the one the caller passed in, now standing for a detached node.
    child->AddRef();
    *out = child;
  }
  return S_OK;
}

HRESULT CloneNode(const xmlNode* node, bool deep, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  if (node->type == XML_DOCUMENT_NODE) {
    const Document* source = OwnerOf(node);
    Document* copy = Document::Create();
    // A shallow clone of a document is a new, empty document. A deep one copies the content.
    if (deep) {
      try {
        tree::CopyDocumentContent(source->doc(), copy->doc());
      } catch (...) {
        // The new document is not yet in out, so its reference has to be dropped here before the
        // exception goes on.
        copy->Release();
        throw;
      }
    }
    *out = static_cast<IXMLDOMDocument2*>(copy);
    return S_OK;
  }
  // The copy belongs to the same document as the source but is linked under no parent; it enters
  // the tree only through a later insertion.
  xmlNodePtr copy = tree::CopyNode(node, node->doc, deep);
  tree::NodesCreated(copy->doc);
  return ReturnNode(copy, out);
}

}  // namespace xmldom::objects
