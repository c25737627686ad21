// SPDX-License-Identifier: MIT
#include "objects/node_factory.h"

#include <libxml/parserInternals.h>

#include <new>
#include <string>

#include "io/declaration_pseudo_attributes.h"
#include "objects/declaration_attribute.h"
#include "objects/failure.h"
#include "objects/proxy.h"
#include "objects/string_conversion.h"
#include "query/ncname.h"
#include "shared/implicit_namespace.h"
#include "shared/xml_chars.h"
#include "tree/construction_rules.h"
#include "tree/entities.h"
#include "tree/namespaces.h"
#include "tree/node_names.h"

namespace xmldom::objects {
namespace {

// A string_view need not end in a NUL, which the libxml2 calls here rely on. Used inside a call,
// the temporary copy lives until that call returns, long enough because libxml2 copies the names
// and contents it is given.
std::string Owned(std::string_view text) { return std::string(text); }

// The parser refuses longer names (without its HUGE option, which we never
// use): a tree holding one would not load again.
bool TooLong(std::string_view name) noexcept { return name.size() > XML_MAX_NAME_LENGTH; }

// Gives the limit but not the name itself, which would make the message at least as long as the
// name.
HRESULT FailTooLong(std::string_view what) {
  return Fail(E_FAIL, "The " + Owned(what) + " is longer than the " + std::to_string(XML_MAX_NAME_LENGTH) +
                          " bytes a name may have");
}

// A qualified name as the namespace-aware parser reads one: a name without
// colon, or two joined by one, by the XML 1.0 fifth-edition rules the parser
// applies (libxml2's own name checks still follow the older rules).
bool IsQualifiedName(std::string_view qname) {
  // Only the first colon splits. "a:b:c" gives "a" and "b:c", and the second part fails because an
  // NCName has no colon; ":a" and "a:" fail on their empty part.
  const std::size_t colon = qname.find(':');
  if (colon == std::string_view::npos) return query::IsNCName(qname);
  return query::IsNCName(qname.substr(0, colon)) && query::IsNCName(qname.substr(colon + 1));
}

}  // namespace

// Length goes first, so the message below quotes a name of bounded size. The limit counts UTF-8
// bytes, not characters, and a name of exactly XML_MAX_NAME_LENGTH bytes passes.
HRESULT ValidateQualifiedName(std::string_view qname) {
  if (TooLong(qname)) return FailTooLong("name");
  if (IsQualifiedName(qname)) return S_OK;
  const std::string name = Owned(qname);
  return Fail(E_FAIL, "'" + name + "' is not a valid XML name");
}

HRESULT CreateElement(xmlDocPtr doc, std::string_view qname, std::string_view uri, xmlNodePtr* out) {
  return CreateElement(doc, qname, uri, nullptr, out);
}

HRESULT CreateElement(xmlDocPtr doc, std::string_view qname, std::string_view uri, const xmlNode* scope,
                      xmlNodePtr* out) {
  // Everything that can refuse the name or URI runs before the first allocation, so these early
  // returns have nothing to free.
  if (const HRESULT hr = ValidateQualifiedName(qname); com::FAILED(hr)) return hr;
  const tree::QName split = tree::SplitQName(qname);
  if (const HRESULT hr = tree::CheckNodeNamespace(split.prefix, uri); com::FAILED(hr)) return hr;
  // Without a namespace the whole qualified name becomes the node name, colon included, and ns
  // stays null.
  if (uri.empty()) {
    *out = Checked(xmlNewDocNode(doc, nullptr, Xml(Owned(qname)), nullptr));
    return S_OK;
  }
  // With a namespace only the local name is stored, since libxml2 takes the prefix from ns: "p:a"
  // becomes the name "a" with an ns whose prefix is "p".
  xmlNodePtr element = Checked(xmlNewDocNode(doc, nullptr, Xml(Owned(split.local)), nullptr));
  if (split.prefix == "xml") {
    // Bound everywhere: the document's own declaration serves.
    element->ns = tree::XmlNamespace(doc);
    *out = element;
    return S_OK;
  }
  const std::string prefix = Owned(split.prefix);
  // libxml2 marks the default namespace by a null prefix, not by an empty one.
  const xmlChar* const prefix_text = split.prefix.empty() ? nullptr : Xml(prefix);
  // Where it goes at once, the binding in scope there serves, as it would
  // once the declaration of its own was found redundant.
  if (scope != nullptr) {
    // The nearest binding must also have the same URI. If "p" is bound to "urn:a" at the scope and
    // the element is "p:x" in "urn:b", it falls through and gets a declaration of its own.
    xmlNsPtr bound = tree::NearestBinding(scope, prefix_text);
    if (bound != nullptr && shared::View(bound->href) == uri) {
      // This pointer is borrowed: the declaration belongs to the node that lists it in nsDef. The
      // caller must therefore place the element under `scope` before that binding can go away.
      element->ns = bound;
      *out = element;
      return S_OK;
    }
  }
  xmlNsPtr ns = nullptr;
  // Nothing owns the element yet, so it must be freed here if making the declaration throws.
  try {
    ns = tree::NewDeclaration(prefix_text, Xml(Owned(uri)));
  } catch (...) {
    xmlFreeNode(element);
    throw;
  }
  // nsDef owns the declaration, and freeing the element frees it too, while ns only points at it.
  // A new element has an empty nsDef list, so the plain assignment drops nothing.
  element->nsDef = ns;
  shared::MarkImplicit(ns);
  element->ns = ns;
  *out = element;
  return S_OK;
}

// "xmlns" alone has no prefix and needs its own test. A name such as "xmlnsfoo" matches neither
// test and is an ordinary attribute.
bool IsDeclarationName(std::string_view qname) noexcept {
  return qname == "xmlns" || tree::SplitQName(qname).prefix == "xmlns";
}

HRESULT CheckAttributeName(std::string_view qname, std::string_view uri) {
  if (const HRESULT hr = ValidateQualifiedName(qname); com::FAILED(hr)) return hr;
  const std::string_view prefix = tree::SplitQName(qname).prefix;
  if (const HRESULT hr = tree::CheckNodeNamespace(prefix, uri); com::FAILED(hr)) return hr;
  // A default namespace does not apply to attributes, so an unprefixed one could not be written in
  // a namespace: "a" with a URI is refused, "p:a" with the same URI goes on.
  if (!uri.empty() && prefix.empty()) {
    return Fail(E_INVALIDARG, "The attribute '" + Owned(qname) + "' needs a prefix to be in the namespace '" +
                                  Owned(uri) + "'");
  }
  return S_OK;
}

// The URI decides what is stored, as for elements: "p:a" becomes "a" when there is a URI, and
// stays "p:a" when there is none. A caller with a URI has to set ns itself, or the prefix is lost.
xmlAttrPtr NewUnboundAttribute(xmlDocPtr doc, std::string_view qname, std::string_view uri) {
  const std::string name = Owned(uri.empty() ? qname : tree::SplitQName(qname).local);
  return Checked(xmlNewDocProp(doc, Xml(name), nullptr));
}

namespace {

HRESULT CreateDeclaration(xmlDocPtr doc, std::string_view qname, std::string_view uri, IXMLDOMNode** out) {
  if (const HRESULT hr = ValidateQualifiedName(qname); com::FAILED(hr)) return hr;
  // `uri` is the namespace of the attribute itself, not the one it will declare. It may be empty
  // or the xmlns namespace; the declared URI starts out empty.
  if (!uri.empty() && uri != xmldom::kXmlnsNamespace) {
    return Fail(E_INVALIDARG, "The attribute '" + Owned(qname) +
                                  "' is a namespace declaration; it cannot be in '" + Owned(uri) + "'");
  }
  // A missing prefix stands for the default declaration: "xmlns" passes no value, "xmlns:p" passes
  // "p".
  const tree::QName split = tree::SplitQName(qname);
  *out = NewDetachedDeclaration(
      tree::StateOf(doc),
      qname == "xmlns" ? std::optional<std::string>() : std::optional<std::string>(split.local), "");
  return S_OK;
}

}  // namespace

HRESULT CreateAttribute(xmlDocPtr doc, std::string_view qname, std::string_view uri, IXMLDOMNode** out) {
  // Declaration names must branch off first, because they get a declaration object instead of an
  // xmlAttr and follow their own rule for the URI.
  if (IsDeclarationName(qname)) return CreateDeclaration(doc, qname, uri, out);
  if (const HRESULT hr = CheckAttributeName(qname, uri); com::FAILED(hr)) return hr;
  xmlAttrPtr attribute = NewUnboundAttribute(doc, qname, uri);
  if (!uri.empty()) {
    try {
      // A detached attribute has no element whose nsDef could hold the declaration, so the
      // namespace is obtained through the document.
      attribute->ns = tree::StoreNamespace(doc, Xml(Owned(tree::SplitQName(qname).prefix)), Xml(Owned(uri)));
    } catch (...) {
      // No object wraps the attribute yet, so it is freed here before the exception goes on.
      xmlFreeProp(attribute);
      throw;
    }
  }
  // libxml2 lays out xmlAttr with the same leading fields as xmlNode, which is what lets an
  // attribute be passed as a node.
  return ReturnNode(reinterpret_cast<xmlNodePtr>(attribute), out);
}

HRESULT CheckDeclarationData(std::string_view data) {
  // An empty fault text means the data is acceptable; any other text completes the error message.
  const std::string fault = io::DeclarationFault(data);
  if (fault.empty()) return S_OK;
  std::string message = "'";
  message.append(data).append("' is no XML declaration: ").append(fault);
  return Fail(E_INVALIDARG, message);
}

HRESULT CreateProcessingInstruction(xmlDocPtr doc, std::string_view target, std::string_view data,
                                    xmlNodePtr* out) {
  // All checks on target and data come before the node is made, so a refusal leaves nothing
  // behind.
  if (TooLong(target)) return FailTooLong("processing instruction target");
  const std::string name = Owned(target);
  // No colon: a namespace-aware parser refuses one in a target.
  if (!query::IsNCName(target)) {
    return Fail(E_FAIL, "'" + name + "' is not a valid processing instruction target");
  }
  // Reserved in any case; only "xml" itself, the declaration, is made (and
  // placed only first in a document).
  if (target != "xml" && xmlStrcasecmp(Xml(name), BAD_CAST "xml") == 0) {
    // The comparison covers the whole target: "XML" and "Xml" are refused here, "xml" and
    // "xml-stylesheet" are not.
    return Fail(E_FAIL, "The processing instruction target '" + name + "' is reserved");
  }
  // The general check for processing instruction data applies to every target; "xml" must pass the
  // declaration check as well.
  if (const HRESULT hr = tree::CheckMarkupData(XML_PI_NODE, data); com::FAILED(hr)) return hr;
  if (target == "xml") {
    if (const HRESULT hr = CheckDeclarationData(data); com::FAILED(hr)) return hr;
  }
  *out = Checked(xmlNewDocPI(doc, Xml(name), Xml(Owned(data))));
  return S_OK;
}

namespace {

// A reference to the entity `name`, bound to its declaration when the
// document has one (its text is then the replacement text).
HRESULT CreateEntityReference(xmlDocPtr doc, std::string_view name, xmlNodePtr* out) {
  if (TooLong(name)) return FailTooLong("entity name");
  const std::string owned = Owned(name);
  if (!query::IsNCName(name)) {
    return Fail(E_FAIL, "'" + owned + "' is not a valid entity name");
  }
  // When the document declares the entity, libxml2 points children at that declaration. The
  // reference does not own it, and xmlFreeNode on a reference leaves it alone.
  xmlNodePtr reference = Checked(xmlNewReference(doc, Xml(owned)));
  // Only running out of memory undoes the reference. Any other result of loading the content is
  // ignored and the reference is still returned.
  if (reference->children != nullptr &&
      tree::EnsureEntityContent(doc, reinterpret_cast<xmlEntityPtr>(reference->children)) == E_OUTOFMEMORY) {
    xmlFreeNode(reference);
    throw std::bad_alloc();
  }
  *out = reference;
  return S_OK;
}

}  // namespace

// Name and URI are used only by the types that have them; text, CDATA, comment and fragment nodes
// ignore both. Cases that make a tree node leave it in `node` to be wrapped once at the end.
HRESULT CreateNodeOfType(xmlDocPtr doc, int type, std::string_view name, std::string_view uri,
                         IXMLDOMNode** out) {
  xmlNodePtr node = nullptr;
  const std::string empty;
  switch (type) {
    case NODE_ELEMENT:
      if (const HRESULT hr = CreateElement(doc, name, uri, &node); com::FAILED(hr)) return hr;
      break;
    case NODE_ATTRIBUTE:
      // Returns directly because CreateAttribute produces the finished object, which for a
      // declaration name is not built from a tree node.
      return CreateAttribute(doc, name, uri, out);
    case NODE_TEXT:
      node = Checked(xmlNewDocText(doc, Xml(empty)));
      break;
    case NODE_CDATA_SECTION:
      node = Checked(xmlNewCDataBlock(doc, Xml(empty), 0));
      break;
    case NODE_COMMENT:
      node = Checked(xmlNewDocComment(doc, Xml(empty)));
      break;
    case NODE_PROCESSING_INSTRUCTION:
      if (const HRESULT hr = CreateProcessingInstruction(doc, name, "", &node); com::FAILED(hr)) return hr;
      break;
    case NODE_DOCUMENT_FRAGMENT:
      node = Checked(xmlNewDocFragment(doc));
      break;
    case NODE_ENTITY_REFERENCE:
      if (const HRESULT hr = CreateEntityReference(doc, name, &node); com::FAILED(hr)) return hr;
      break;
    default:
      return Fail(E_INVALIDARG, "createNode cannot create nodes of type " + std::to_string(type));
  }
  return ReturnNode(node, out);
}

}  // namespace xmldom::objects
