// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "objects/element_attributes.h"
#include "objects/failure.h"
#include "objects/library_services.h"
#include "objects/node_factory.h"
#include "objects/node_ops.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "objects/string_conversion.h"
#include "objects/utf8_cache.h"
#include "ostrel/xmldom.h"
#include "tree/content_move.h"
#include "tree/free_check.h"
#include "tree/lifetime.h"
#include "tree/namespaces.h"
#include "tree/node_text.h"
#include "tree/tree_link.h"

namespace xmldom::objects {
namespace {

// The count of `object` as its AddRef and Release report it.
std::uint32_t References(com::IUnknown* object) noexcept {
  object->AddRef();
  return object->Release();
}

class TreeMoves final : public ITreeMoves {
 public:
  HRESULT moveContentIfUnseen(IXMLDOMNode* source, IXMLDOMNode* target, bool* moved) override {
    if (moved == nullptr) return FailNullOut();
    *moved = false;
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr from = NodeOf(source);
      const xmlNodePtr to = NodeOf(target);
      if (from == nullptr || to == nullptr) return FailNullArgument();
      if (to->type != XML_ELEMENT_NODE) return Fail(E_INVALIDARG, "The target of a move must be an element");
      // The caller's reference is the one `source` must be held by alone.
      if (References(source) != 1 || !tree::ContentMoveIsUnseen(from) || IsInside(to, from) ||
          !tree::AttributesCanJoin(from, to))
        return S_OK;
      const tree::FreeCheck check;
      tree::MoveContent(from, to);
      *moved = true;
      return S_OK;
    });
  }

  HRESULT appendNew(IXMLDOMDocument2* document, IXMLDOMNode* parent, DOMNodeType type,
                    const NewNodeString& name, const NewNodeString& namespace_uri, const NewNodeString& text,
                    IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr place = NodeOf(parent);
      const xmlNodePtr owner = NodeOf(document);
      if (place == nullptr || owner == nullptr || owner->type != XML_DOCUMENT_NODE) return E_NOTIMPL;
      const auto doc = reinterpret_cast<xmlDocPtr>(owner);
      const bool into_element = place->type == XML_ELEMENT_NODE || place->type == XML_DOCUMENT_FRAG_NODE;
      if (!into_element || place->doc != doc) return E_NOTIMPL;
      std::string name_scratch;
      std::string uri_scratch;
      std::string_view qname;
      std::string_view uri;
      if (const HRESULT hr = NameUtf8(name, name_scratch, qname); com::FAILED(hr)) return hr;
      if (const HRESULT hr = NameUtf8(namespace_uri, uri_scratch, uri); com::FAILED(hr)) return hr;
      tree::NodesCreated(doc);
      if (type == NODE_ELEMENT) return AppendNewElement(doc, place, qname, uri, text, out);
      if (type != NODE_ATTRIBUTE) return AppendNewOther(doc, place, type, qname, uri, text, out);
      if (place->type != XML_ELEMENT_NODE) return E_NOTIMPL;
      if (IsDeclarationName(qname)) return AppendNewOther(doc, place, type, qname, uri, text, out);
      return AppendNewAttribute(place, qname, uri, text, out);
    });
  }

  HRESULT tidyDeclarations(IXMLDOMNode* element) override {
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr node = NodeOf(element);
      if (node == nullptr) return FailNullArgument();
      if (node->type != XML_ELEMENT_NODE) return Fail(E_INVALIDARG, "Only an element can do that");
      tree::TidyDeclarations(node);
      tree::TreeChanged(node->doc);
      return S_OK;
    });
  }

  HRESULT releaseUnheldChildren(IXMLDOMNode* fragment) override {
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr node = NodeOf(fragment);
      if (node == nullptr) return FailNullArgument();
      if (node->type != XML_DOCUMENT_FRAG_NODE)
        return Fail(E_INVALIDARG, "Only a document fragment can do that");
      const tree::FreeCheck check;
      tree::ReleaseUnheldChildren(node);
      return S_OK;
    });
  }

 private:
  // Made where it goes: no declaration of its own where the parent's scope
  // binds its namespace already, its text set before it is linked (a text
  // that cannot be converted, or memory that runs out, leaves the parent as
  // it was).
  static HRESULT AppendNewElement(xmlDocPtr doc, xmlNodePtr parent, std::string_view qname,
                                  std::string_view uri, const NewNodeString& text, IXMLDOMNode** out) {
    xmlNodePtr element = nullptr;
    if (const HRESULT hr = CreateElement(doc, qname, uri, parent, &element); com::FAILED(hr)) return hr;
    OwnedUntilPlaced pending(element);
    std::string scratch;
    std::string_view utf8;
    if (const HRESULT hr = CheckedUtf8(text, scratch, utf8); com::FAILED(hr)) return hr;
    if (const HRESULT hr = CheckWritable(parent); com::FAILED(hr)) return hr;
    if (!utf8.empty()) tree::ReplaceContentWithText(element, utf8);
    // Wrap frees the node itself should the proxy not be made.
    pending.Release();
    IXMLDOMNode* proxy = Wrap(element);
    tree::LinkChild(parent, element, nullptr);
    const tree::FreeCheck check;
    tree::FixSubtree(element);
    tree::TreeChanged(doc);
    *out = proxy;
    return S_OK;
  }

  // Made, given its text and linked as a libxml2 attribute, its object made
  // only to be handed out.
  static HRESULT AppendNewAttribute(xmlNodePtr element, std::string_view qname, std::string_view uri,
                                    const NewNodeString& text, IXMLDOMNode** out) {
    if (const HRESULT hr = CheckAttributeName(qname, uri); com::FAILED(hr)) return hr;
    std::string scratch;
    std::string_view utf8;
    if (const HRESULT hr = CheckedUtf8(text, scratch, utf8); com::FAILED(hr)) return hr;
    return AppendAttribute(element, qname, uri, utf8, out);
  }

  // Any other node (a namespace declaration among them): made, given its
  // text and placed by the DOM's own steps.
  static HRESULT AppendNewOther(xmlDocPtr doc, xmlNodePtr parent, DOMNodeType type, std::string_view qname,
                                std::string_view uri, const NewNodeString& text, IXMLDOMNode** out) {
    IXMLDOMNode* raw = nullptr;
    if (const HRESULT hr = CreateNodeOfType(doc, type, qname, uri, &raw); com::FAILED(hr)) return hr;
    const IXMLDOMNodePtr created = IXMLDOMNodePtr::Attach(raw);
    if (const HRESULT hr = PutNewText(created.get(), text); com::FAILED(hr)) return hr;
    const HRESULT hr = type == NODE_ATTRIBUTE ? PutItem(parent, created.get(), nullptr)
                                              : AppendChild(parent, created.get(), nullptr);
    if (com::FAILED(hr)) return hr;
    *out = created.get();
    (*out)->AddRef();
    return S_OK;
  }

  // A name or namespace URI in UTF-8, checked as `text` below; the UTF-16
  // forms of the few that callers pass again and again are converted once.
  static HRESULT NameUtf8(const NewNodeString& name, std::string& scratch, std::string_view& out) {
    if (const BString* utf16 = name.utf16()) return CachedUtf8(*utf16, scratch, out, Check::Content);
    out = name.utf8();
    return CheckUtf8Content(out);
  }

  // `text` in UTF-8, with the checks and errors of ToUtf8Content; `scratch`
  // holds it when it had to be converted.
  static HRESULT CheckedUtf8(const NewNodeString& text, std::string& scratch, std::string_view& out) {
    if (const BString* utf16 = text.utf16()) {
      const HRESULT hr = ToUtf8Content(*utf16, scratch);
      out = scratch;
      return hr;
    }
    out = text.utf8();
    return CheckUtf8Content(out);
  }

  // What put_text(text) does on `node`, just made. A namespace declaration
  // is not a libxml2 node: its own put_text takes the text in UTF-16.
  static HRESULT PutNewText(IXMLDOMNode* node, const NewNodeString& text) {
    if (const BString* utf16 = text.utf16()) return node->put_text(*utf16);
    std::string scratch;
    std::string_view utf8;
    if (const HRESULT hr = CheckedUtf8(text, scratch, utf8); com::FAILED(hr)) return hr;
    if (const xmlNodePtr made = NodeOf(node)) return PutCheckedText(made, utf8);
    BString wide;
    if (const HRESULT hr = PutString(utf8, &wide); com::FAILED(hr)) return hr;
    return node->put_text(wide);
  }

  // Frees a node made for the call unless it was placed.
  class OwnedUntilPlaced {
   public:
    explicit OwnedUntilPlaced(xmlNodePtr node) noexcept : m_node(node) {}
    ~OwnedUntilPlaced() {
      if (m_node != nullptr) xmlFreeNode(m_node);
    }
    OwnedUntilPlaced(const OwnedUntilPlaced&) = delete;
    OwnedUntilPlaced& operator=(const OwnedUntilPlaced&) = delete;
    void Release() noexcept { m_node = nullptr; }

   private:
    xmlNodePtr m_node;
  };

  static bool IsInside(const xmlNode* node, const xmlNode* ancestor) noexcept {
    for (const xmlNode* n = node; n != nullptr; n = n->parent) {
      if (n == ancestor) return true;
    }
    return false;
  }
};

}  // namespace

ITreeMoves* TreeMovesService() noexcept {
  static TreeMoves service;
  return &service;
}

}  // namespace xmldom::objects
