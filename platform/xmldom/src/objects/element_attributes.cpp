// SPDX-License-Identifier: MIT
#include "objects/element_attributes.h"

#include <new>
#include <optional>
#include <string>

#include "objects/declaration_attribute.h"
#include "objects/node_factory.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "objects/string_conversion.h"
#include "ostrel/xmldom.h"
#include "shared/implicit_namespace.h"
#include "tree/adoption.h"
#include "tree/construction_rules.h"
#include "tree/free_check.h"
#include "tree/lifetime.h"
#include "tree/namespaces.h"
#include "tree/node_names.h"
#include "tree/node_text.h"
#include "tree/tree_link.h"

namespace xmldom::objects {
namespace {

// Implicit declarations sit in nsDef beside the written ones. Counting, indexing and lookup by
// name all filter through this test, so they agree on which declarations exist.
bool IsExplicit(const xmlNs* ns) noexcept { return !shared::IsImplicit(ns); }

// A null href and an empty URI both mean no namespace and compare as equal.
bool HrefEquals(const xmlChar* href, std::string_view uri) noexcept {
  return href == nullptr ? uri.empty() : View(href) == uri;
}

// The declared prefix of "xmlns" (null) or "xmlns:p" (p); nullopt for other names.
std::optional<std::string_view> DeclarationPrefix(std::string_view qname) noexcept {
  // The result holds an empty prefix here, which differs from nullopt, so callers must test the
  // optional and not the text inside it.
  if (qname == "xmlns") return std::string_view();
  const tree::QName split = tree::SplitQName(qname);
  if (split.prefix == "xmlns") return split.local;
  return std::nullopt;
}

xmlNsPtr FindExplicit(const xmlNode* element, std::string_view prefix) noexcept {
  // libxml2 needs a NUL-terminated prefix, which a view does not promise. The default declaration
  // is looked up with a null prefix instead of an empty one.
  const std::string owned(prefix);
  xmlNsPtr ns = tree::OwnDeclaration(element, prefix.empty() ? nullptr : Xml(owned));
  return ns != nullptr && IsExplicit(ns) ? ns : nullptr;
}

// An attribute that `attribute` would duplicate on `element`: the same
// qualified name, or the same local name and namespace URI.
xmlAttrPtr SameAttribute(const xmlNode* element, const xmlAttr* attribute) {
  const auto* node = reinterpret_cast<const xmlNode*>(attribute);
  const std::string qname = tree::QualifiedName(node);
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    const auto* other = reinterpret_cast<const xmlNode*>(a);
    if (tree::QualifiedNameEquals(other, qname)) return a;
    // Catches different prefixes for one namespace: with a and b both bound to urn:u, a:x and b:x
    // are the same attribute. Without a namespace on both sides, only the qualified names above
    // can match.
    if (attribute->ns != nullptr && a->ns != nullptr && xmlStrEqual(a->name, attribute->name) &&
        xmlStrEqual(a->ns->href, attribute->ns->href)) {
      return a;
    }
  }
  return nullptr;
}

// Takes `attribute` off its element and frees it, unless something holds
// it: then its namespace moves to the store, whose entry is found first, so
// that running out of memory leaves the element as it was.
void DropAttribute(xmlAttrPtr attribute) {
  auto* node = reinterpret_cast<xmlNodePtr>(attribute);
  if (!tree::SubtreeHasProxy(node)) {
    xmlUnlinkNode(node);
    xmlFreeProp(attribute);
    return;
  }
  // The attribute may outlive the element whose declaration it points at, so a held attribute is
  // given an entry kept by the document instead.
  xmlNsPtr stored = attribute->ns;
  if (stored != nullptr) stored = tree::StoreNamespace(attribute->doc, stored->prefix, stored->href);
  xmlUnlinkNode(node);
  attribute->ns = stored;
}

// Links the unlinked `attribute` into `element` in the place of `same`,
// which goes, or last when there is none. Should memory run out, nothing
// has changed.
void PlaceAttribute(xmlNodePtr element, xmlAttrPtr attribute, xmlAttrPtr same) {
  if (same == nullptr) {
    tree::LinkAttribute(element, attribute, nullptr);
    return;
  }
  // Read first, because DropAttribute unlinks `same` and may free it. Replacing b in the order a,
  // b, c remembers c, and the new attribute is linked in front of it.
  xmlAttrPtr next = same->next;
  DropAttribute(same);
  tree::LinkAttribute(element, attribute, next);
}

// The namespace of the new attribute `qname` in `uri` on `element`, bound
// in the element's scope.
HRESULT BindNew(xmlNodePtr element, xmlAttrPtr attribute, std::string_view qname, std::string_view uri) {
  // Without a URI the attribute keeps its null namespace and the element's scope is not consulted.
  if (uri.empty()) return S_OK;
  const std::string prefix(tree::SplitQName(qname).prefix);
  const std::string href(uri);
  return tree::AttributeBinding(element, Xml(prefix), Xml(href), &attribute->ns);
}

HRESULT SetDeclaration(xmlNodePtr element, std::string_view prefix, std::string_view href, xmlNsPtr* out) {
  if (const HRESULT hr = tree::CheckDeclaration(prefix, href); com::FAILED(hr)) return hr;
  const std::string owned_prefix(prefix);
  const std::string owned_href(href);
  const HRESULT hr =
      tree::Declare(element, prefix.empty() ? nullptr : Xml(owned_prefix), Xml(owned_href), true, out);
  if (com::FAILED(hr)) return hr;
  // Reported only once the declaration is in place, so a refused one does not count as a change.
  tree::TreeChanged(element->doc);
  return S_OK;
}

// Resolves the prefix from what is in scope on the element and fails if it is unbound; it never
// adds a declaration. The attribute comes back unlinked, and the caller has to place or free it.
HRESULT NewBoundAttribute(xmlNodePtr element, std::string_view qname, xmlAttrPtr* out) {
  const tree::QName split = tree::SplitQName(qname);
  xmlNsPtr ns = nullptr;
  if (!split.prefix.empty()) {
    const std::string prefix(split.prefix);
    // The prefix xml is bound by definition and needs no declaration, so it is not searched for in
    // the scope.
    ns = prefix == "xml" ? tree::XmlNamespace(element->doc) : tree::NearestBinding(element, Xml(prefix));
    if (ns == nullptr) {
      return Fail(E_FAIL, "The prefix '" + prefix + "' of the attribute '" + std::string(qname) +
                              "' is not bound to a namespace URI in scope; declare it first");
    }
  }
  // With a namespace the prefix lives in the xmlNs and only the local part is stored: p:x becomes
  // the name x. An unprefixed name is kept whole with no namespace, since a default declaration
  // does not apply to attributes.
  const std::string name(ns != nullptr ? split.local : qname);
  xmlAttrPtr attribute = xmlNewDocProp(element->doc, Xml(name), nullptr);
  if (attribute == nullptr) throw std::bad_alloc();
  attribute->ns = ns;
  *out = attribute;
  return S_OK;
}

HRESULT PutDeclaration(xmlNodePtr element, DeclarationAttribute* declaration, IXMLDOMNode** replaced) {
  if (declaration->attached()) {
    // Putting a declaration back on its own element succeeds without a change, and `replaced`
    // stays null as PutItem left it.
    if (declaration->element() == element) return S_OK;
    return Fail(E_FAIL, "The attribute '" + declaration->Name() +
                            "' already belongs to another element; remove or clone it first");
  }
  const xmlChar* prefix = declaration->PrefixXml();
  const std::string prefix_text(View(prefix));
  const std::string href = declaration->Href();
  // An element holds one declaration per prefix, so an existing one is replaced. Its object is
  // made for the caller while the declaration is still on the element, and only then detached.
  if (xmlNsPtr existing = FindExplicit(element, prefix_text)) {
    if (replaced != nullptr) *replaced = DeclarationAttribute::For(element, existing);
    DetachDeclarationObject(element, existing);
  }
  xmlNsPtr ns = nullptr;
  const HRESULT hr = SetDeclaration(element, prefix_text, href, &ns);
  if (com::FAILED(hr)) return hr;
  // The object is tied to the element's xmlNs only after the declaration has succeeded; until then
  // it stays detached.
  declaration->Attach(element, ns);
  return S_OK;
}

}  // namespace

std::int32_t CountItems(const xmlNode* element) noexcept {
  std::int32_t count = 0;
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) ++count;
  for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
    if (IsExplicit(ns)) ++count;
  }
  return count;
}

// Attributes come first, then the explicit declarations. With a, b and xmlns:p on an element, 0
// and 1 are the attributes, 2 is the declaration, and 3 gives an empty item. The order must match
// CountItems.
AttributeItem ItemAt(const xmlNode* element, std::int32_t index) noexcept {
  if (index < 0) return {};
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    if (index-- == 0) return {a, nullptr};
  }
  for (xmlNsPtr ns = element->nsDef; ns != nullptr; ns = ns->next) {
    // The test order matters: the index is lowered only for explicit declarations, so implicit
    // ones take up no position.
    if (IsExplicit(ns) && index-- == 0) return {nullptr, ns};
  }
  return {};
}

AttributeItem FindByName(const xmlNode* element, std::string_view qname) noexcept {
  // Names of declarations are looked up in nsDef alone. The returned item may hold two null
  // pointers, which means not found.
  if (const auto prefix = DeclarationPrefix(qname)) {
    return {nullptr, FindExplicit(element, *prefix)};
  }
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    if (tree::QualifiedNameEquals(reinterpret_cast<const xmlNode*>(a), qname)) return {a, nullptr};
  }
  return {};
}

AttributeItem FindByQualified(const xmlNode* element, std::string_view base_name,
                              std::string_view uri) noexcept {
  if (uri == xmldom::kXmlnsNamespace) {
    // In this namespace the base name is the declared prefix, except that "xmlns" stands for the
    // default declaration: xmlns:p is found under "p".
    return {nullptr, FindExplicit(element, base_name == "xmlns" ? std::string_view() : base_name)};
  }
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    const auto* node = reinterpret_cast<const xmlNode*>(a);
    if (tree::LocalName(node) == base_name && HrefEquals(tree::NamespaceHref(node), uri)) return {a, nullptr};
  }
  return {};
}

// The item must have one of its pointers set; an empty one would be passed on as a null
// declaration, so callers have to check a lookup's result first.
IXMLDOMNode* WrapItem(xmlNodePtr element, AttributeItem item) {
  if (item.attribute != nullptr) return Wrap(reinterpret_cast<xmlNodePtr>(item.attribute));
  return static_cast<IXMLDOMAttribute*>(DeclarationAttribute::For(element, item.declaration));
}

HRESULT SetAttributeText(xmlNodePtr element, std::string_view qname, std::string_view value) {
  if (const HRESULT hr = CheckWritable(element); com::FAILED(hr)) return hr;
  if (const HRESULT hr = ValidateQualifiedName(qname); com::FAILED(hr)) return hr;
  // Tested before the attributes, so that setting xmlns or xmlns:p changes a declaration and never
  // creates an attribute of that name.
  if (const auto prefix = DeclarationPrefix(qname)) {
    xmlNsPtr ns = nullptr;
    return SetDeclaration(element, *prefix, value, &ns);
  }
  const tree::FreeCheck check;
  if (const AttributeItem found = FindByName(element, qname); found.attribute != nullptr) {
    // The existing xmlAttr is kept and only its value changes, so its position and any object held
    // for it remain.
    tree::SetAttributeValue(found.attribute, value);
    tree::TreeChanged(element->doc);
    return S_OK;
  }
  xmlAttrPtr attribute = nullptr;
  if (const HRESULT hr = NewBoundAttribute(element, qname, &attribute); com::FAILED(hr)) return hr;
  try {
    tree::SetAttributeValue(attribute, value);
    // No attribute has this qualified name by now, but one with another prefix and the same
    // namespace may still exist; the new one then takes its place.
    PlaceAttribute(element, attribute, SameAttribute(element, attribute));
  } catch (...) {
    // PlaceAttribute throws only before it has linked the attribute, so it is still unowned and
    // must be freed here.
    xmlFreeProp(attribute);
    throw;
  }
  tree::TreeChanged(element->doc);
  return S_OK;
}

HRESULT RemoveItem(xmlNodePtr element, AttributeItem item, IXMLDOMNode** removed) {
  if (const HRESULT hr = CheckWritable(element); com::FAILED(hr)) return hr;
  const tree::FreeCheck check;
  // Wrapped before the removal because the object is what makes DropAttribute keep the attribute
  // instead of freeing it.
  if (removed != nullptr) *removed = WrapItem(element, item);
  if (item.attribute != nullptr) {
    DropAttribute(item.attribute);
  } else {
    DetachDeclarationObject(element, item.declaration);
    tree::RemoveDeclaration(element, item.declaration);
  }
  tree::TreeChanged(element->doc);
  return S_OK;
}

HRESULT PutItem(xmlNodePtr element, IXMLDOMNode* item, IXMLDOMNode** replaced) {
  if (replaced != nullptr) *replaced = nullptr;
  if (item == nullptr) return FailNullArgument();
  if (const HRESULT hr = CheckWritable(element); com::FAILED(hr)) return hr;
  const tree::FreeCheck check;
  // Asked in this order because attributes are put far more often than declarations.
  xmlNodePtr node = NodeOf(item);
  if (node == nullptr) {
    if (DeclarationAttribute* declaration = DeclarationOf(item))
      return PutDeclaration(element, declaration, replaced);
  }
  if (node == nullptr || node->type != XML_ATTRIBUTE_NODE) {
    return Fail(E_INVALIDARG, "Only attribute nodes can be added to an attribute map");
  }
  if (const HRESULT hr = CheckWritable(node); com::FAILED(hr)) return hr;
  auto* attribute = reinterpret_cast<xmlAttrPtr>(node);
  // Already in place, so nothing changes. An attribute on any other element is refused below
  // instead of being moved silently.
  if (attribute->parent == element) return S_OK;
  if (attribute->parent != nullptr) {
    return Fail(E_FAIL, "The attribute '" + tree::QualifiedName(node) +
                            "' already belongs to another element; remove or clone it first");
  }
  // The attribute may come from another document, so it is moved into the element's before it is
  // compared, bound and linked there.
  tree::PendingRelease pending = tree::MoveToDocument(node, element->doc);
  xmlAttrPtr same = SameAttribute(element, attribute);
  if (const HRESULT hr = tree::BindAttributeNamespace(element, attribute); com::FAILED(hr)) return hr;
  // Wrapped before PlaceAttribute runs, since an attribute without an object would be freed there.
  if (same != nullptr && replaced != nullptr) *replaced = Wrap(reinterpret_cast<xmlNodePtr>(same));
  PlaceAttribute(element, attribute, same);
  tree::TreeChanged(element->doc);
  return S_OK;
}

// Takes the namespace URI from the caller, whereas SetAttributeText looks the prefix up in scope,
// and gives back an object for the new attribute.
HRESULT AppendAttribute(xmlNodePtr element, std::string_view qname, std::string_view uri,
                        std::string_view value, IXMLDOMNode** out) {
  if (const HRESULT hr = CheckWritable(element); com::FAILED(hr)) return hr;
  const tree::FreeCheck check;
  xmlAttrPtr attribute = NewUnboundAttribute(element->doc, qname, uri);
  try {
    tree::SetAttributeValue(attribute, value);
  } catch (...) {
    // No object owns the attribute yet, so it has to be freed by hand.
    xmlFreeProp(attribute);
    throw;
  }
  // Wrap frees the attribute should the object not be made; once it is,
  // letting go of the object frees the attribute until it is placed.
  const IXMLDOMNodePtr made = IXMLDOMNodePtr::Attach(Wrap(reinterpret_cast<xmlNodePtr>(attribute)));
  // On failure `made` holds the only reference, and letting it go on return frees the attribute
  // that was never placed.
  if (const HRESULT hr = BindNew(element, attribute, qname, uri); com::FAILED(hr)) return hr;
  PlaceAttribute(element, attribute, SameAttribute(element, attribute));
  tree::TreeChanged(element->doc);
  *out = made.get();
  (*out)->AddRef();
  // `made` gives up its own reference on return, so the one added above is what the caller keeps.
  return S_OK;
}

}  // namespace xmldom::objects
