// SPDX-License-Identifier: MIT
#include "streaming/record_extraction.h"

#include <vector>

#include "shared/implicit_namespace.h"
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

// Every binding in scope at `element` that is not its own, as an implicit
// declaration of its own (in front of its own ones, outermost first, as the
// document has them): unlinked, it keeps the scope it had.
void DeclareScope(xmlNodePtr element) {
  std::vector<const xmlNode*> above;
  for (const xmlNode* node = element->parent; node != nullptr && node->type == XML_ELEMENT_NODE;
       node = node->parent) {
    above.push_back(node);
  }
  xmlNsPtr first = nullptr;
  xmlNsPtr* last = &first;
  for (auto node = above.rbegin(); node != above.rend(); ++node) {
    for (xmlNsPtr ns = (*node)->nsDef; ns != nullptr; ns = ns->next) {
      if (IsXmlPrefix(ns->prefix) || core::OwnDeclaration(element, ns->prefix) != nullptr) continue;
      if (core::NearestBinding(element->parent, ns->prefix) != ns) continue;
      xmlNsPtr own = core::NewDeclaration(ns->prefix, ns->href);
      detail::MarkImplicit(own);
      *last = own;
      last = &own->next;
    }
  }
  *last = element->nsDef;
  element->nsDef = first;
}

xmlNodePtr DocumentNode(xmlDocPtr doc) noexcept { return reinterpret_cast<xmlNodePtr>(doc); }

// Unlinks `element` from the parser's tree and moves it into `to`, alone:
// the scope it had declared on it, entity references resolved in `to`.
void Detach(xmlNodePtr element, xmlDocPtr to) {
  DeclareScope(element);
  xmlUnlinkNode(element);
  try {
    core::FixSubtree(element);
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
