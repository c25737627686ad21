// SPDX-License-Identifier: MIT
#include "tree/adoption.h"

#include <libxml/entities.h>
#include <libxml/valid.h>

#include <new>

#include "shared/subtree_walk.h"
#include "tree/entities.h"
#include "tree/namespaces.h"

namespace xmldom::tree {
namespace {

// Names and short texts may live in the source's dictionary: give the node
// its own copy (or the target dictionary's) before the source goes.
void Reown(const xmlChar*& text, xmlDictPtr from, xmlDictPtr to) {
  // Text outside the source's dictionary, such as heap copies or libxml2's static names, does not
  // depend on it and keeps its pointer.
  if (text == nullptr || from == nullptr || !xmlDictOwns(from, text)) return;
  // The old text is not freed, because the dictionary owns it.
  const xmlChar* copy = to != nullptr ? xmlDictLookup(to, text, -1) : xmlStrdup(text);
  if (copy == nullptr) throw std::bad_alloc();
  text = copy;
}

// Rewrites a subtree in place so that it no longer points into the source document, counting the
// proxies it meets. Move walks the nodes, and MoveAttribute calls Move again for the nodes of each
// attribute's value, since attributes hang off an element outside its child list.
class Mover {
 public:
  Mover(xmlDocPtr from, xmlDocPtr to) noexcept : m_from(from), m_to(to) {}

  void Move(xmlNodePtr top) {
    // The next node is looked up after MoveNode has changed the current one, so the walk must not
    // descend from an entity reference into the entity it now points to.
    for (xmlNodePtr node = top; node != nullptr;
         node = shared::NextInSubtree<shared::Enter::kOwned>(node, top)) {
      MoveNode(node);
    }
  }

  std::uint32_t proxies() const noexcept { return m_proxies; }

 private:
  void MoveNode(xmlNodePtr node) {
    if (node->_private != nullptr) ++m_proxies;
    Reown(node->name, m_from->dict, m_to->dict);
    if (node->type == XML_TEXT_NODE || node->type == XML_COMMENT_NODE) {
      const xmlChar* content = node->content;
      Reown(content, m_from->dict, m_to->dict);
      node->content = const_cast<xmlChar*>(content);
    }
    if (node->ns != nullptr && IsStored(m_from, node->ns) &&
        (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE)) {
      node->ns = StoreNamespace(m_to, node->ns->prefix, node->ns->href);
    }
    if (node->type == XML_ENTITY_REF_NODE) {
      // Entities belong to a document, so the name is looked up again in the target. If it is not
      // declared there, the reference ends up with no children.
      xmlEntityPtr entity = xmlGetDocEntity(m_to, node->name);
      // Without memory for the content nodes the reference shows none.
      if (entity != nullptr) (void)EnsureEntityContent(m_to, entity);
      node->children = reinterpret_cast<xmlNodePtr>(entity);
      node->last = node->children;
    }
    if (node->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next) MoveAttribute(a);
    }
    // Only for an attribute that is itself the top of the move. Its proxy, name and namespace were
    // handled above and the walk reaches its value, so passing false keeps the proxy from being
    // counted twice.
    if (node->type == XML_ATTRIBUTE_NODE) MoveAttribute(reinterpret_cast<xmlAttrPtr>(node), false);
    node->doc = m_to;
  }

  void MoveAttribute(xmlAttrPtr attribute, bool with_children = true) {
    if (attribute->atype == XML_ATTRIBUTE_ID) {
      // Must come before the value's nodes are moved, as libxml2 finds the entry in the source's
      // ID table by the attribute's value.
      xmlRemoveID(m_from, attribute);
      attribute->atype = static_cast<xmlAttributeType>(0);
    }
    if (!with_children) return;
    if (attribute->_private != nullptr) ++m_proxies;
    Reown(attribute->name, m_from->dict, m_to->dict);
    if (attribute->ns != nullptr && IsStored(m_from, attribute->ns)) {
      attribute->ns = StoreNamespace(m_to, attribute->ns->prefix, attribute->ns->href);
    }
    attribute->doc = m_to;
    for (xmlNodePtr child = attribute->children; child != nullptr; child = child->next) Move(child);
  }

  xmlDocPtr m_from;
  xmlDocPtr m_to;
  std::uint32_t m_proxies = 0;
};

}  // namespace

PendingRelease MoveToDocument(xmlNodePtr top, xmlDocPtr to) {
  // Read before the move, which changes top->doc.
  xmlDocPtr from = top->doc;
  if (from == to) return {};
  Mover mover(from, to);
  mover.Move(top);
  // With 3 proxies moved, the target gains 3 at once while the source keeps its 3 until the
  // returned object gives them up. Dropping them here could free a retired source document that
  // the caller still uses.
  AddProxies(StateOf(to), mover.proxies());
  return PendingRelease(StateOf(from), mover.proxies());
}

}  // namespace xmldom::tree
