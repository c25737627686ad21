// SPDX-License-Identifier: MIT
#include "tree/adoption.h"

#include <libxml/entities.h>
#include <libxml/valid.h>

#include <new>

#include "shared/subtree_walk.h"
#include "tree/entity_content.h"
#include "tree/namespaces.h"

namespace xmldom::core {
namespace {

// Names and short texts may live in the source's dictionary: give the node
// its own copy (or the target dictionary's) before the source goes.
void Reown(const xmlChar*& text, xmlDictPtr from, xmlDictPtr to) {
  // A string outside the source's dictionary does not depend on it, so the node keeps the pointer
  // it has.
  if (text == nullptr || from == nullptr || !xmlDictOwns(from, text)) return;
  // The old string is not freed, since the dictionary owns it. Without a target dictionary the
  // copy is on the heap and goes with the node.
  const xmlChar* copy = to != nullptr ? xmlDictLookup(to, text, -1) : xmlStrdup(text);
  if (copy == nullptr) throw std::bad_alloc();
  text = copy;
}

class Mover {
 public:
  Mover(xmlDocPtr from, xmlDocPtr to) noexcept : from_(from), to_(to) {}

  void Move(xmlNodePtr top) {
    for (xmlNodePtr node = top; node != nullptr;
         node = shared::NextInSubtree<shared::Enter::kOwned>(node, top)) {
      MoveNode(node);
    }
  }

  std::uint32_t proxies() const noexcept { return proxies_; }

 private:
  void MoveNode(xmlNodePtr node) {
    if (node->_private != nullptr) ++proxies_;
    Reown(node->name, from_->dict, to_->dict);
    if (node->type == XML_TEXT_NODE || node->type == XML_COMMENT_NODE) {
      const xmlChar* content = node->content;
      Reown(content, from_->dict, to_->dict);
      node->content = const_cast<xmlChar*>(content);
    }
    // Only a namespace stored with the source document is replaced by one of the target's; any
    // other pointer is left as it is.
    if (node->ns != nullptr && IsStored(from_, node->ns) &&
        (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE)) {
      node->ns = StoreNamespace(to_, node->ns->prefix, node->ns->href);
    }
    // The lookup may find nothing in the target; both child pointers are then null. The walk does
    // not enter references, so it never follows them into a declaration.
    if (node->type == XML_ENTITY_REF_NODE) {
      xmlEntityPtr entity = xmlGetDocEntity(to_, node->name);
      // Without memory for the content nodes the reference shows none.
      if (entity != nullptr) (void)EnsureEntityContent(to_, entity);
      node->children = reinterpret_cast<xmlNodePtr>(entity);
      node->last = node->children;
    }
    if (node->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next) MoveAttribute(a);
    }
    // Reached when the moved top is itself an attribute. The steps above and the walk cover its
    // name, namespace, count and children, so only the ID step is left: a full pass would count
    // one held attribute as 2.
    if (node->type == XML_ATTRIBUTE_NODE) MoveAttribute(reinterpret_cast<xmlAttrPtr>(node), false);
    node->doc = to_;
  }

  void MoveAttribute(xmlAttrPtr attribute, bool with_children = true) {
    // The source's ID table must not keep an entry for an attribute that has left. The attribute
    // is not registered as an ID in the target here.
    if (attribute->atype == XML_ATTRIBUTE_ID) {
      xmlRemoveID(from_, attribute);
      attribute->atype = static_cast<xmlAttributeType>(0);
    }
    if (!with_children) return;
    if (attribute->_private != nullptr) ++proxies_;
    Reown(attribute->name, from_->dict, to_->dict);
    if (attribute->ns != nullptr && IsStored(from_, attribute->ns)) {
      attribute->ns = StoreNamespace(to_, attribute->ns->prefix, attribute->ns->href);
    }
    attribute->doc = to_;
    for (xmlNodePtr child = attribute->children; child != nullptr; child = child->next) Move(child);
  }

  xmlDocPtr from_;
  xmlDocPtr to_;
  std::uint32_t proxies_ = 0;
};

}  // namespace

PendingRelease MoveToDocument(xmlNodePtr top, xmlDocPtr to) {
  xmlDocPtr from = top->doc;
  if (from == to) return {};
  Mover mover(from, to);
  mover.Move(top);
  // With 3 proxies moved, the target gains 3 now and the source loses 3 when the returned object
  // is destroyed. Discarding the result drops them at once, which may free the source.
  AddProxies(StateOf(to), mover.proxies());
  return PendingRelease(StateOf(from), mover.proxies());
}

}  // namespace xmldom::core
