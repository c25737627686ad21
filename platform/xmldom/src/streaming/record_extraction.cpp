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
        if (IsXmlPrefix(ns->prefix) || core::OwnDeclaration(element, ns->prefix) != nullptr) continue;
        if (core::NearestBinding(element->parent, ns->prefix) != ns) continue;
        xmlNsPtr own = core::NewDeclaration(ns->prefix, ns->href);
        detail::MarkImplicit(own);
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
    const core::PendingRelease none = core::MoveToDocument(element, to);
  } catch (...) {
    xmlFreeNode(element);
    throw;
  }
}

}  // namespace

core::Document* TakeRecord(xmlNodePtr record) {
  xmlDocPtr from = record->doc;
  core::Document* document = nullptr;
  try {
    document = core::Document::CreateWithoutDictionary();
  } catch (...) {
    xmlUnlinkNode(record);
    xmlFreeNode(record);
    throw;
  }
  try {
    xmlDocPtr to = document->doc();
    // Entity references show the content of the declaration they name.
    if (from->intSubset != nullptr) {
      core::LinkChild(DocumentNode(to), reinterpret_cast<xmlNodePtr>(core::CopyInternalSubset(from, to)),
                      nullptr);
    }
    Detach(record, to);
    core::LinkChild(DocumentNode(to), record, nullptr);
    core::TreeChanged(to);
  } catch (...) {
    document->Release();
    throw;
  }
  return document;
}

xmlNodePtr TakeOutside(xmlNodePtr element, xmlDocPtr context) {
  Detach(element, context);
  core::NodesCreated(context);
  return element;
}

xmlNodePtr CopyStart(const xmlNode* source, xmlDocPtr context) {
  xmlNodePtr copy = core::CopyNode(source, context, false);
  core::NodesCreated(context);
  return copy;
}

void JoinContext(xmlNodePtr element, xmlNodePtr parent) {
  core::LinkChild(parent, element, nullptr);
  core::FixSubtree(element);
  core::TreeChanged(parent->doc);
}

void ClearPassed(xmlNodePtr element, const xmlNode* keep) noexcept {
  while (element->children != nullptr && element->children != keep) {
    xmlNodePtr passed = element->children;
    xmlUnlinkNode(passed);
    xmlFreeNode(passed);
  }
}

}  // namespace xmldom::streaming
