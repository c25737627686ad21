// SPDX-License-Identifier: MIT
#include "streaming/record_extraction.h"

#include <vector>

#include "shared/implicit_namespace.h"
#include "shared/subtree_walk.h"
#include "tree/adoption.h"
#include "tree/failure.h"
#include "tree/lifetime.h"
#include "tree/namespaces.h"
#include "tree/node_copy.h"
#include "tree/tree_link.h"

namespace xmldom::streaming {
namespace {

bool IsXmlPrefix(const xmlChar* prefix) noexcept {
  return prefix != nullptr && xmlStrEqual(prefix, BAD_CAST "xml");
}

// A binding of the scope an element was taken from, and its own copy of it.
struct Rebinding {
  const xmlNs* outer;
  xmlNsPtr own;
};

// Every binding in scope at `element` that is not its own, as an implicit
// declaration of its own (in front of its own ones, outermost first, as the
// document has them): unlinked, it keeps the scope it had.
std::vector<Rebinding> DeclareScope(xmlNodePtr element) {
  std::vector<Rebinding> rebound;
  std::vector<const xmlNode*> above;
  for (const xmlNode* node = element->parent; node != nullptr && node->type == XML_ELEMENT_NODE;
       node = node->parent) {
    above.push_back(node);
  }
  xmlNsPtr first = nullptr;
  xmlNsPtr* last = &first;
  try {
    for (auto node = above.rbegin(); node != above.rend(); ++node) {
      for (xmlNsPtr ns = (*node)->nsDef; ns != nullptr; ns = ns->next) {
        if (IsXmlPrefix(ns->prefix) || tree::OwnDeclaration(element, ns->prefix) != nullptr) continue;
        if (tree::NearestBinding(element->parent, ns->prefix) != ns) continue;
        xmlNsPtr own = tree::NewDeclaration(ns->prefix, ns->href);
        shared::MarkImplicit(own);
        *last = own;
        last = &own->next;
        rebound.push_back({ns, own});
      }
    }
  } catch (...) {
    if (first != nullptr) xmlFreeNsList(first);
    throw;
  }
  *last = element->nsDef;
  element->nsDef = first;
  return rebound;
}

void Rebind(xmlNsPtr& ns, const std::vector<Rebinding>& rebound) noexcept {
  for (const Rebinding& binding : rebound) {
    if (ns == binding.outer) {
      ns = binding.own;
      return;
    }
  }
}

// The parser resolved every namespace in scope: what pointed out of the
// element points to its own copy now, which nothing below it shadows.
void RebindSubtree(xmlNodePtr top, const std::vector<Rebinding>& rebound) noexcept {
  if (rebound.empty()) return;
  for (xmlNodePtr node = top; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kMarkup>(node, top)) {
    if (node->type != XML_ELEMENT_NODE) continue;
    Rebind(node->ns, rebound);
    for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
      Rebind(attribute->ns, rebound);
    }
  }
}

xmlNodePtr DocumentNode(xmlDocPtr doc) noexcept { return reinterpret_cast<xmlNodePtr>(doc); }

// Unlinks `element` from the parser's tree and moves it into `to`, alone:
// the scope it had declared on it, entity references resolved in `to`.
void Detach(xmlNodePtr element, xmlDocPtr to) {
  std::vector<Rebinding> rebound;
  try {
    rebound = DeclareScope(element);
  } catch (...) {
    xmlUnlinkNode(element);
    xmlFreeNode(element);
    throw;
  }
  xmlUnlinkNode(element);
  RebindSubtree(element, rebound);
  try {
    const tree::PendingRelease none = tree::MoveToDocument(element, to);
  } catch (...) {
    xmlFreeNode(element);
    throw;
  }
}

}  // namespace

objects::Document* TakeRecord(xmlNodePtr record) {
  xmlDocPtr from = record->doc;
  objects::Document* document = nullptr;
  try {
    document = objects::Document::CreateWithoutDictionary();
  } catch (...) {
    xmlUnlinkNode(record);
    xmlFreeNode(record);
    throw;
  }
  try {
    xmlDocPtr to = document->doc();
    // Entity references show the content of the declaration they name.
    if (from->intSubset != nullptr) {
      tree::LinkChild(DocumentNode(to), reinterpret_cast<xmlNodePtr>(tree::CopyInternalSubset(from, to)),
                      nullptr);
    }
    Detach(record, to);
    tree::LinkChild(DocumentNode(to), record, nullptr);
    tree::TreeChanged(to);
  } catch (...) {
    document->Release();
    throw;
  }
  return document;
}

xmlNodePtr TakeOutside(xmlNodePtr element, xmlDocPtr context) {
  Detach(element, context);
  tree::NodesCreated(context);
  return element;
}

xmlNodePtr CopyStart(const xmlNode* source, xmlDocPtr context) {
  xmlNodePtr copy = tree::CopyNode(source, context, false);
  tree::NodesCreated(context);
  return copy;
}

void JoinContext(xmlNodePtr element, xmlNodePtr parent) {
  tree::LinkChild(parent, element, nullptr);
  tree::FixSubtree(element);
  tree::TreeChanged(parent->doc);
}

void ClearPassed(xmlNodePtr element, const xmlNode* keep) noexcept {
  while (element->children != nullptr && element->children != keep) {
    xmlNodePtr passed = element->children;
    xmlUnlinkNode(passed);
    xmlFreeNode(passed);
  }
}

}  // namespace xmldom::streaming
