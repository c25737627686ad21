// SPDX-License-Identifier: MIT
#include "tree/node_copy.h"

#include <libxml/entities.h>

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "shared/implicit_namespace.h"
#include "tree/entities.h"
#include "tree/failure.h"
#include "tree/namespaces.h"
#include "tree/tree_link.h"

namespace xmldom::tree {
namespace {

// Frees a partly built copy when copying fails half way.
struct NodeDeleter {
  void operator()(xmlNode* node) const noexcept {
    if (node->type == XML_ATTRIBUTE_NODE) {
      xmlFreeProp(reinterpret_cast<xmlAttrPtr>(node));
    } else {
      xmlFreeNode(node);
    }
  }
};
using OwnedNode = std::unique_ptr<xmlNode, NodeDeleter>;

class Copier {
 public:
  explicit Copier(xmlDocPtr doc) noexcept : m_doc(doc) {}

  // A loop, not a recursion per level: a built tree can be nested deeper
  // than the stack allows. Each copy is linked into the result at once, so a
  // failure half way frees what was made.
  OwnedNode Copy(const xmlNode* source, bool deep) {
    OwnedNode top = CopyShallow(source);
    if (!deep || !CopiesChildren(source)) return top;
    const xmlNode* node = source->children;
    xmlNodePtr parent = top.get();  // the copy of node->parent
    while (node != nullptr) {
      xmlNodePtr copy = CopyShallow(node).release();
      LinkChild(parent, copy, nullptr);
      if (node->children != nullptr && CopiesChildren(node)) {
        node = node->children;
        parent = copy;
        continue;
      }
      while (node != source && node->next == nullptr) {
        node = node->parent;
        parent = parent->parent;
      }
      if (node == source) break;
      node = node->next;
    }
    return top;
  }

 private:
  // An entity reference's children belong to its entity; an attribute's are
  // copied with it.
  static bool CopiesChildren(const xmlNode* node) noexcept {
    return node->type != XML_ENTITY_REF_NODE && node->type != XML_ATTRIBUTE_NODE;
  }

  OwnedNode CopyShallow(const xmlNode* source) {
    switch (source->type) {
      case XML_ELEMENT_NODE:
        return CopyElement(source);
      case XML_ATTRIBUTE_NODE:
        return CopyAttribute(reinterpret_cast<const xmlAttr*>(source));
      case XML_TEXT_NODE:
        return OwnedNode(Checked(xmlNewDocText(m_doc, source->content)));
      case XML_CDATA_SECTION_NODE:
        return OwnedNode(Checked(xmlNewCDataBlock(m_doc, source->content, xmlStrlen(source->content))));
      case XML_COMMENT_NODE:
        return OwnedNode(Checked(xmlNewDocComment(m_doc, source->content)));
      case XML_PI_NODE:
        return OwnedNode(Checked(xmlNewDocPI(m_doc, source->name, source->content)));
      case XML_ENTITY_REF_NODE:
        return OwnedNode(Checked(xmlNewReference(m_doc, source->name)));
      case XML_DOCUMENT_FRAG_NODE:
        return OwnedNode(Checked(xmlNewDocFragment(m_doc)));
      default:
        return OwnedNode(Checked(xmlDocCopyNode(const_cast<xmlNodePtr>(source), m_doc, 1)));
    }
  }

  OwnedNode CopyElement(const xmlNode* source) {
    OwnedNode copy(Checked(xmlNewDocNode(m_doc, nullptr, source->name, nullptr)));
    xmlNsPtr* tail = &copy->nsDef;
    for (xmlNsPtr ns = source->nsDef; ns != nullptr; ns = ns->next) {
      xmlNsPtr own = NewDeclaration(ns->prefix, ns->href);
      if (shared::IsImplicit(ns)) shared::MarkImplicit(own);
      *tail = own;
      tail = &own->next;
      m_mapped.emplace_back(ns, own);
    }
    copy->ns = Map(source->ns);
    for (const xmlAttr* a = source->properties; a != nullptr; a = a->next) {
      OwnedNode attribute = CopyAttribute(a);
      LinkAttribute(copy.get(), reinterpret_cast<xmlAttrPtr>(attribute.release()), nullptr);
    }
    return copy;
  }

  OwnedNode CopyAttribute(const xmlAttr* source) {
    xmlAttrPtr copy = Checked(xmlNewDocProp(m_doc, source->name, nullptr));
    OwnedNode owned(reinterpret_cast<xmlNodePtr>(copy));
    copy->ns = Map(source->ns);
    for (const xmlNode* child = source->children; child != nullptr; child = child->next) {
      LinkChild(owned.get(), Copy(child, true).release(), nullptr);
    }
    return owned;
  }

  // Declarations copied within this copy map to their copies; others stay as
  // they are until FixSubtree finds them out of scope.
  xmlNsPtr Map(xmlNsPtr ns) const noexcept {
    for (const auto& [from, to] : m_mapped) {
      if (from == ns) return to;
    }
    return ns;
  }

  xmlDocPtr m_doc;
  std::vector<std::pair<xmlNsPtr, xmlNsPtr>> m_mapped;
};

}  // namespace

xmlNodePtr CopyNode(const xmlNode* source, xmlDocPtr doc, bool deep) {
  Copier copier(doc);
  OwnedNode copy = copier.Copy(source, deep);
  FixSubtree(copy.get());
  return copy.release();
}

namespace {

// Whether xmlCopyDtd copies a child of a DTD of this kind.
bool CopiedByLibxml2(const xmlNode* node) noexcept {
  switch (node->type) {
    case XML_ENTITY_DECL:
    case XML_ELEMENT_DECL:
    case XML_ATTRIBUTE_DECL:
    case XML_COMMENT_NODE:
      return true;
    default:
      return false;
  }
}

// xmlCopyDtd leaves out processing instructions and the parameter-entity
// references (parameter_entity_reference.h): they go in where they stood,
// between the copies of their neighbours.
void AddWhatTheDtdCopyLeftOut(const xmlDtd& source, xmlDtdPtr copy) {
  xmlNodePtr next_copied = copy->children;
  for (const xmlNode* child = source.children; child != nullptr; child = child->next) {
    if (CopiedByLibxml2(child)) {
      if (next_copied != nullptr) next_copied = next_copied->next;
      continue;
    }
    xmlNodePtr added = nullptr;
    if (child->type == XML_PI_NODE) {
      added = Checked(xmlNewDocPI(copy->doc, child->name, child->content));
    } else if (IsParameterEntityReference(child)) {
      added = CopyParameterEntityReference(child, copy->doc);
    }
    if (added != nullptr) LinkChild(reinterpret_cast<xmlNodePtr>(copy), added, next_copied);
  }
}

}  // namespace

xmlDtdPtr CopyInternalSubset(const xmlDoc* source, xmlDocPtr target) {
  xmlDtdPtr dtd = Checked(xmlCopyDtd(source->intSubset));
  dtd->doc = target;
  target->intSubset = dtd;
  AddWhatTheDtdCopyLeftOut(*source->intSubset, dtd);
  return dtd;
}

void CopyDocumentContent(const xmlDoc* source, xmlDocPtr target) {
  if (source->intSubset != nullptr) CopyInternalSubset(source, target);
  for (const xmlNode* child = source->children; child != nullptr; child = child->next) {
    if (child->type == XML_DTD_NODE) {
      if (target->intSubset != nullptr)
        LinkChild(reinterpret_cast<xmlNodePtr>(target), reinterpret_cast<xmlNodePtr>(target->intSubset),
                  nullptr);
      continue;
    }
    LinkChild(reinterpret_cast<xmlNodePtr>(target), CopyNode(child, target, true), nullptr);
  }
}

}  // namespace xmldom::tree
