// SPDX-License-Identifier: MIT
#include "tree/namespaces.h"

#include <exception>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "shared/implicit_namespace.h"
#include "shared/subtree_walk.h"
#include "shared/xml_chars.h"

namespace xmldom::tree {
namespace {

bool IsXmlPrefix(const xmlChar* prefix) noexcept {
  return prefix != nullptr && xmlStrEqual(prefix, BAD_CAST "xml");
}

bool SameHref(const xmlNs* a, const xmlChar* href) noexcept {
  return xmlStrEqual(a->href != nullptr ? a->href : BAD_CAST "", href != nullptr ? href : BAD_CAST "");
}

bool PrefixEquals(const xmlChar* a, const xmlChar* b) noexcept { return a == b || xmlStrEqual(a, b); }

xmlNsPtr AppendDeclaration(xmlNodePtr element, const xmlChar* prefix, const xmlChar* href, bool implicit) {
  xmlNsPtr ns = NewDeclaration(prefix, href);
  if (implicit) shared::MarkImplicit(ns);
  xmlNsPtr* tail = &element->nsDef;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = ns;
  return ns;
}

bool DeclaredOn(const xmlNode* element, const xmlNs* ns) noexcept {
  for (const xmlNs* d = element->nsDef; d != nullptr; d = d->next) {
    if (d == ns) return true;
  }
  return false;
}

// The binding of `prefix` in scope at the parent of `element`, whose
// ancestors are all fixed already. An ancestor named with `prefix` that does
// not declare it points to the nearest binding itself, so the walk stops
// there instead of going up every level of a deep tree.
xmlNsPtr BindingAboveFixed(const xmlNode* element, const xmlChar* prefix) noexcept {
  for (const xmlNode* n = element->parent; n != nullptr && n->type == XML_ELEMENT_NODE; n = n->parent) {
    if (xmlNsPtr ns = OwnDeclaration(n, prefix)) return ns;
    if (n->ns != nullptr && PrefixEquals(n->ns->prefix, prefix)) return n->ns;
  }
  return nullptr;
}

// The topmost element from `element` up to `top` (inclusive): where a binding
// that is missing everywhere in scope is declared, so that one declaration
// serves the whole moved subtree.
xmlNodePtr DeclarationSite(xmlNodePtr element, const xmlNode* top) noexcept {
  xmlNodePtr site = element;
  while (site != top && site->parent != nullptr && site->parent->type == XML_ELEMENT_NODE)
    site = site->parent;
  return site;
}

// The declaration `element` (or one of its attributes) should use for `ns`.
xmlNsPtr Resolve(xmlNodePtr element, xmlNsPtr ns, const xmlNode* top) {
  if (IsXmlPrefix(ns->prefix)) return XmlNamespace(element->doc);
  // Fixing goes down from the top: the element's ancestors are fixed.
  xmlNsPtr nearest = OwnDeclaration(element, ns->prefix);
  if (nearest == nullptr) nearest = BindingAboveFixed(element, ns->prefix);
  if (nearest == ns) return ns;
  if (nearest != nullptr && SameHref(nearest, ns->href)) return nearest;
  // A missing default declaration goes on the element itself: higher up it
  // would pull elements without namespace into it.
  if (nearest == nullptr && ns->prefix != nullptr) {
    return AppendDeclaration(DeclarationSite(element, top), ns->prefix, ns->href, true);
  }
  if (nearest == nullptr) return AppendDeclaration(element, nullptr, ns->href, true);
  // The prefix is taken by another URI in scope; a declaration on the element
  // itself shadows it, unless the element already binds the prefix otherwise.
  if (DeclaredOn(element, nearest)) return ns;
  return AppendDeclaration(element, ns->prefix, ns->href, true);
}

// `element` has no namespace and its parent is already fixed.
void UndeclareDefaultIfNeeded(xmlNodePtr element) {
  // A fixed parent without namespace has no default namespace in scope (or
  // an empty one): unless the element declares one itself, neither has the
  // element, and the walk up every level of a deep tree is spared.
  const xmlNode* parent = element->parent;
  const bool inherits_none = parent != nullptr && parent->type == XML_ELEMENT_NODE && parent->ns == nullptr;
  if (inherits_none && OwnDeclaration(element, nullptr) == nullptr) return;
  const xmlNs* def = NearestBinding(element, nullptr);
  if (def == nullptr || def->href == nullptr || def->href[0] == 0) return;
  if (DeclaredOn(element, def)) return;
  AppendDeclaration(element, nullptr, BAD_CAST "", true);
}

void FixElement(xmlNodePtr element, const xmlNode* top) {
  if (element->ns != nullptr) {
    element->ns = Resolve(element, element->ns, top);
  } else {
    UndeclareDefaultIfNeeded(element);
  }
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    if (a->ns != nullptr) a->ns = Resolve(element, a->ns, top);
  }
}

// The elements at and below `top`, in document order.
template <class Visit>
void ForEachElement(xmlNodePtr top, Visit&& visit) {
  for (xmlNodePtr node = top; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kElementContainers>(node, top)) {
    if (node->type == XML_ELEMENT_NODE) visit(node);
  }
}

bool NodeUses(const xmlNode* element, const xmlNs* ns) noexcept {
  if (element->ns == ns) return true;
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    if (a->ns == ns) return true;
  }
  return false;
}

bool SubtreeUses(xmlNodePtr element, const xmlNs* ns) {
  bool used = false;
  ForEachElement(element, [&](xmlNodePtr e) { used = used || NodeUses(e, ns); });
  return used;
}

// True when `element` or one of its attributes needs `prefix` bound to
// something other than `href` (which a declaration on the element would
// break).
bool ElementNeedsOtherBinding(const xmlNode* element, const xmlChar* prefix, const xmlChar* href) noexcept {
  if (prefix == nullptr) {
    if (element->ns == nullptr) return href != nullptr && href[0] != 0;
    return element->ns->prefix == nullptr && !SameHref(element->ns, href);
  }
  if (element->ns != nullptr && PrefixEquals(element->ns->prefix, prefix) && !SameHref(element->ns, href))
    return true;
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    if (a->ns != nullptr && PrefixEquals(a->ns->prefix, prefix) && !SameHref(a->ns, href)) return true;
  }
  return false;
}

std::string PrefixText(const xmlChar* prefix) {
  return prefix == nullptr ? std::string("the default namespace")
                           : "the prefix '" + std::string(shared::View(prefix)) + "'";
}

HRESULT FailConflict(const xmlChar* prefix) {
  return Fail(E_INVALIDARG,
              "Cannot declare " + PrefixText(prefix) +
                  " here: the element or one of its attributes is bound to another namespace URI "
                  "with it");
}

// Re-binds the element's own declaration `ns` to `href`; descendants that
// used it keep the old URI through a placeholder that FixDescendants
// resolves into implicit declarations.
void Rebind(xmlNodePtr element, xmlNsPtr ns, const xmlChar* href) {
  xmlNsPtr old = NewDeclaration(ns->prefix, ns->href);
  ForEachElement(element, [&](xmlNodePtr e) {
    if (e == element) return;
    if (e->ns == ns) e->ns = old;
    for (xmlAttrPtr a = e->properties; a != nullptr; a = a->next) {
      if (a->ns == ns) a->ns = old;
    }
  });
  xmlChar* copy = xmlStrdup(href);
  if (copy == nullptr) {
    xmlFreeNs(old);
    throw std::bad_alloc();
  }
  xmlFree(const_cast<xmlChar*>(ns->href));
  ns->href = copy;
  FixDescendants(element);
  xmlFreeNs(old);
}

// Implicit declarations that became redundant where a subtree now stands:
// the same prefix is bound to the same URI by an ancestor of the element
// that carries them. They are taken off as the walk down reaches them; the
// nodes that used one then find that ancestor's binding as the nearest one
// (Resolve), which leaves every node's prefix and URI as they were. Nodes
// further down may point to one until the walk reaches them, so they are
// freed only when it is over.
class StrippedDeclarations {
 public:
  StrippedDeclarations() = default;
  StrippedDeclarations(const StrippedDeclarations&) = delete;
  StrippedDeclarations& operator=(const StrippedDeclarations&) = delete;
  ~StrippedDeclarations() {
    while (xmlNsPtr ns = m_first) {
      m_first = ns->next;
      ns->next = nullptr;
      xmlFreeNs(ns);
    }
  }

  // Takes the redundant implicit declarations off `element`. With
  // `ancestors_fixed` the elements above it are fixed already and the
  // cheaper search serves; above the top they always are.
  void StripRedundant(xmlNodePtr element, bool ancestors_fixed) noexcept {
    for (xmlNsPtr* link = &element->nsDef; *link != nullptr;) {
      xmlNsPtr ns = *link;
      if (!shared::IsImplicit(ns) || !IsRedundant(element, ns, ancestors_fixed)) {
        link = &ns->next;
        continue;
      }
      *link = ns->next;
      ns->_private = &m_strippedMark;
      ns->next = m_first;
      m_first = ns;
    }
  }

  // Re-points the namespaces of `element` and its attributes that were taken
  // off, without allocating: what Resolve does when fixing cannot go on.
  static void Repoint(xmlNodePtr element) noexcept {
    RepointOne(element, element->ns);
    for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) RepointOne(element, a->ns);
  }

 private:
  static bool IsRedundant(const xmlNode* element, const xmlNs* ns, bool ancestors_fixed) noexcept {
    const xmlNs* above = ancestors_fixed ? BindingAboveFixed(element, ns->prefix)
                                         : NearestBinding(element->parent, ns->prefix);
    if (above != nullptr) return SameHref(above, ns->href);
    // An empty default declaration with no default one above says nothing.
    return ns->prefix == nullptr && (ns->href == nullptr || ns->href[0] == 0);
  }

  static void RepointOne(const xmlNode* element, xmlNsPtr& ns) noexcept {
    if (ns == nullptr || ns->_private != &m_strippedMark) return;
    // The binding that made it redundant: nothing between binds the prefix.
    if (xmlNsPtr live = NearestBinding(element, ns->prefix)) ns = live;
  }

  static inline char m_strippedMark = 0;
  xmlNsPtr m_first = nullptr;
};

}  // namespace

xmlNsPtr NewDeclaration(const xmlChar* prefix, const xmlChar* href) {
  xmlNsPtr ns = xmlNewNs(nullptr, href != nullptr ? href : BAD_CAST "", prefix);
  if (ns == nullptr) throw std::bad_alloc();
  // xmlNewNs does not check its copies of the strings.
  if (ns->href == nullptr || (prefix != nullptr && ns->prefix == nullptr)) {
    xmlFreeNs(ns);
    throw std::bad_alloc();
  }
  return ns;
}

xmlNsPtr OwnDeclaration(const xmlNode* element, const xmlChar* prefix) noexcept {
  for (xmlNsPtr ns = element->nsDef; ns != nullptr; ns = ns->next) {
    if (PrefixEquals(ns->prefix, prefix)) return ns;
  }
  return nullptr;
}

xmlNsPtr NearestBinding(const xmlNode* element, const xmlChar* prefix) noexcept {
  for (const xmlNode* n = element; n != nullptr && n->type == XML_ELEMENT_NODE; n = n->parent) {
    if (xmlNsPtr ns = OwnDeclaration(n, prefix)) return ns;
  }
  return nullptr;
}

xmlNsPtr XmlNamespace(xmlDocPtr doc) {
  xmlNsPtr ns = xmlSearchNs(doc, reinterpret_cast<xmlNodePtr>(doc), BAD_CAST "xml");
  if (ns == nullptr) throw std::bad_alloc();
  return ns;
}

xmlNsPtr StoreNamespace(xmlDocPtr doc, const xmlChar* prefix, const xmlChar* href) {
  xmlNsPtr last = XmlNamespace(doc);
  if (IsXmlPrefix(prefix)) return last;
  for (xmlNsPtr ns = doc->oldNs; ns != nullptr; ns = ns->next) {
    if (PrefixEquals(ns->prefix, prefix) && SameHref(ns, href)) return ns;
    last = ns;
  }
  last->next = NewDeclaration(prefix, href);
  return last->next;
}

bool IsStored(const xmlDoc* doc, const xmlNs* ns) noexcept {
  for (const xmlNs* s = doc->oldNs; s != nullptr; s = s->next) {
    if (s == ns) return true;
  }
  return false;
}

void FixSubtree(xmlNodePtr top) {
  if (top->type == XML_ATTRIBUTE_NODE) {
    xmlAttrPtr attribute = reinterpret_cast<xmlAttrPtr>(top);
    if (attribute->parent == nullptr) DetachAttributeNamespace(attribute);
    return;
  }
  // One walk down: each element's redundant declarations go, then its
  // namespaces are resolved. Should memory run out, the rest of the walk
  // still takes redundant declarations off and re-points their users (which
  // needs none), so that none is left pointing to a freed one.
  StrippedDeclarations stripped;
  std::exception_ptr failure;
  ForEachElement(top, [&](xmlNodePtr e) {
    stripped.StripRedundant(e, failure == nullptr || e == top);
    if (failure == nullptr) {
      try {
        FixElement(e, top);
        return;
      } catch (...) {
        failure = std::current_exception();
      }
    }
    StrippedDeclarations::Repoint(e);
  });
  if (failure != nullptr) std::rethrow_exception(failure);
}

void FixDescendants(xmlNodePtr element) {
  for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) FixSubtree(child);
  }
}

void DetachAttributeNamespace(xmlAttrPtr attribute) {
  if (attribute->ns != nullptr)
    attribute->ns = StoreNamespace(attribute->doc, attribute->ns->prefix, attribute->ns->href);
}

HRESULT BindAttributeNamespace(xmlNodePtr element, xmlAttrPtr attribute) {
  if (attribute->ns == nullptr) return S_OK;
  xmlNsPtr bound = nullptr;
  const HRESULT hr = AttributeBinding(element, attribute->ns->prefix, attribute->ns->href, &bound);
  if (com::FAILED(hr)) return hr;
  attribute->ns = bound;
  return S_OK;
}

HRESULT AttributeBinding(xmlNodePtr element, const xmlChar* prefix, const xmlChar* href, xmlNsPtr* out) {
  if (IsXmlPrefix(prefix)) {
    *out = XmlNamespace(element->doc);
    return S_OK;
  }
  return Declare(element, prefix, href, false, out);
}

bool CanBindAttribute(const xmlNode* element, const xmlChar* prefix, const xmlChar* href) noexcept {
  if (IsXmlPrefix(prefix)) return true;
  // An equal binding in scope serves (the element's own one is the nearest);
  // otherwise one is declared on the element, unless it binds the prefix or
  // needs it bound to another URI.
  const xmlNs* nearest = NearestBinding(element, prefix);
  if (nearest != nullptr && SameHref(nearest, href)) return true;
  return OwnDeclaration(element, prefix) == nullptr && !ElementNeedsOtherBinding(element, prefix, href);
}

HRESULT Declare(xmlNodePtr element, const xmlChar* prefix, const xmlChar* href, bool make_explicit,
                xmlNsPtr* out) {
  xmlNsPtr own = OwnDeclaration(element, prefix);
  if (own != nullptr && SameHref(own, href)) {
    if (make_explicit) shared::MarkExplicit(own);
    *out = own;
    return S_OK;
  }
  if (!make_explicit) {
    // An attribute's namespace: an equal binding in scope serves as it is.
    xmlNsPtr nearest = NearestBinding(element, prefix);
    if (nearest != nullptr && SameHref(nearest, href)) {
      *out = nearest;
      return S_OK;
    }
  }
  if (own != nullptr && !make_explicit) return FailConflict(prefix);
  if (ElementNeedsOtherBinding(element, prefix, href)) return FailConflict(prefix);
  if (own != nullptr) {
    Rebind(element, own, href);
    if (make_explicit) shared::MarkExplicit(own);
    *out = own;
    return S_OK;
  }
  const bool shadows = NearestBinding(element, prefix) != nullptr || prefix == nullptr;
  *out = AppendDeclaration(element, prefix, href, !make_explicit);
  if (shadows) FixDescendants(element);
  return S_OK;
}

void RemoveDeclaration(xmlNodePtr element, xmlNsPtr ns) {
  if (SubtreeUses(element, ns)) {
    shared::MarkImplicit(ns);
    return;
  }
  for (xmlNsPtr* link = &element->nsDef; *link != nullptr; link = &(*link)->next) {
    if (*link == ns) {
      *link = ns->next;
      ns->next = nullptr;
      xmlFreeNs(ns);
      // A binding it shadowed is in scope again: nodes without namespace
      // under a default one need their own xmlns="".
      FixSubtree(element);
      return;
    }
  }
}

namespace {

// The elements of the subtree at `top`, `top` first, each before what it
// holds (over a stack: a built tree may be deep).
std::vector<xmlNodePtr> ElementsBelow(xmlNodePtr top) {
  std::vector<xmlNodePtr> elements;
  std::vector<xmlNodePtr> pending{top};
  while (!pending.empty()) {
    xmlNodePtr element = pending.back();
    pending.pop_back();
    elements.push_back(element);
    for (xmlNodePtr child = element->last; child != nullptr; child = child->prev) {
      if (child->type == XML_ELEMENT_NODE) pending.push_back(child);
    }
  }
  return elements;
}

std::string Key(const xmlChar* text) { return std::string(shared::View(text)); }

// Prefixes declared below `top` to one URI only and not bound at `top`:
// each may be declared on `top` instead.
std::map<std::string, const xmlChar*> Hoistable(const std::vector<xmlNodePtr>& elements) {
  std::map<std::string, std::set<std::string>> bound;
  std::map<std::string, const xmlChar*> href;
  for (const xmlNodePtr element : elements) {
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
      if (ns->prefix == nullptr || IsXmlPrefix(ns->prefix)) continue;
      bound[Key(ns->prefix)].insert(Key(ns->href));
      href.emplace(Key(ns->prefix), ns->href);
    }
  }
  std::map<std::string, const xmlChar*> hoistable;
  for (const auto& [prefix, uri] : href) {
    if (bound[prefix].size() == 1 && OwnDeclaration(elements.front(), BAD_CAST prefix.c_str()) == nullptr)
      hoistable.emplace(prefix, uri);
  }
  return hoistable;
}

}  // namespace

void TidyDeclarations(xmlNodePtr top) {
  if (top == nullptr || top->type != XML_ELEMENT_NODE) return;
  const std::vector<xmlNodePtr> elements = ElementsBelow(top);
  for (const auto& [prefix, href] : Hoistable(elements)) {
    // Explicit, as the declarations it stands for may be: lookups through
    // the attribute map find it where they found those.
    AppendDeclaration(top, BAD_CAST prefix.c_str(), href, false);
  }
  // Each declaration that goes, and the binding its nodes point to instead:
  // always one of an ancestor, so met before the nodes below that use it.
  std::map<const xmlNs*, xmlNsPtr> replaced;
  std::vector<xmlNsPtr> gone;
  const auto repoint = [&](xmlNsPtr& ns) {
    if (const auto found = replaced.find(ns); ns != nullptr && found != replaced.end()) ns = found->second;
  };
  for (const xmlNodePtr element : elements) {
    // A declaration object of an attached declaration holds its element's
    // proxy: an element without one has none.
    const bool droppable = element != top && element->_private == nullptr;
    for (xmlNsPtr* link = &element->nsDef; droppable && *link != nullptr;) {
      xmlNsPtr ns = *link;
      xmlNsPtr above = NearestBinding(element->parent, ns->prefix);
      if (above == nullptr || !SameHref(above, ns->href)) {
        link = &ns->next;
        continue;
      }
      *link = ns->next;
      ns->next = nullptr;
      replaced.emplace(ns, above);
      gone.push_back(ns);
    }
    repoint(element->ns);
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next)
      repoint(attribute->ns);
  }
  for (const xmlNsPtr ns : gone) xmlFreeNs(ns);
}

}  // namespace xmldom::tree
