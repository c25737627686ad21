// SPDX-License-Identifier: MIT
#include "streaming/record_extraction.h"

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
// declaration of its own: unlinked, it keeps the scope it had.
void DeclareScope(xmlNodePtr element) {
  for (const xmlNode* above = element->parent; above != nullptr && above->type == XML_ELEMENT_NODE;
       above = above->parent) {
    for (xmlNsPtr ns = above->nsDef; ns != nullptr; ns = ns->next) {
      if (IsXmlPrefix(ns->prefix) || core::OwnDeclaration(element, ns->prefix) != nullptr) continue;
      if (core::NearestBinding(element->parent, ns->prefix) != ns) continue;
      xmlNsPtr own = core::NewDeclaration(ns->prefix, ns->href);
      detail::MarkImplicit(own);
      own->next = element->nsDef;
      element->nsDef = own;
    }
  }
}

xmlNodePtr DocumentNode(xmlDocPtr doc) noexcept { return reinterpret_cast<xmlNodePtr>(doc); }

}  // namespace

core::Document* TakeRecord(xmlNodePtr record) {
  DeclareScope(record);
  xmlDocPtr from = record->doc;
  xmlUnlinkNode(record);
  core::Document* document = nullptr;
  try {
    core::FixSubtree(record);
    document = core::Document::CreateWithoutDictionary();
    xmlDocPtr to = document->doc();
    // Entity references show the content of the declaration they name.
    if (from->intSubset != nullptr) {
      core::LinkChild(DocumentNode(to), reinterpret_cast<xmlNodePtr>(core::CopyInternalSubset(from, to)),
                      nullptr);
    }
    const core::PendingRelease none = core::MoveToDocument(record, to);
    core::LinkChild(DocumentNode(to), record, nullptr);
    core::TreeChanged(to);
  } catch (...) {
    xmlFreeNode(record);
    if (document != nullptr) document->Release();
    throw;
  }
  return document;
}

void TakeOutside(xmlNodePtr element, xmlNodePtr container) {
  xmlUnlinkNode(element);
  try {
    const core::PendingRelease none = core::MoveToDocument(element, container->doc);
    core::LinkChild(container, element, nullptr);
  } catch (...) {
    xmlFreeNode(element);
    throw;
  }
  core::FixSubtree(element);
  core::TreeChanged(container->doc);
}

xmlNodePtr CopyStart(const xmlNode* source, xmlNodePtr parent) {
  xmlNodePtr copy = core::CopyNode(source, parent->doc, false);
  core::LinkChild(parent, copy, nullptr);
  core::FixSubtree(copy);
  core::TreeChanged(parent->doc);
  return copy;
}

void ClearPassed(xmlNodePtr element, const xmlNode* keep) noexcept {
  while (element->children != nullptr && element->children != keep) {
    xmlNodePtr passed = element->children;
    xmlUnlinkNode(passed);
    xmlFreeNode(passed);
  }
}

}  // namespace xmldom::streaming
