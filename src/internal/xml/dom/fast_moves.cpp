// SPDX-License-Identifier: MIT
#include "internal/xml/dom/fast_moves.h"

#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/dom/wide_cache.h"
#include "internal/xml/errors/dom_error.h"
#include "internal/xmldom/tree_moves.h"
#include "ostrel/com/code_page.h"
#include "ostrel/com/per_thread.h"

namespace ostrel::dom {
namespace {

using xmldom::ITreeMoves;
using xmldom::IXMLDOMNode;

// Borrowed: no reference is added, so the counts the moves look at stay as
// they were.
ITreeMoves* MovesOf(IXMLDOMNode* node) { return PrivateService<ITreeMoves>(node, xmldom::kTreeMovesIid); }

void Check(com::HRESULT hr, IXMLDOMNode* node) {
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node, IXMLDOMNode::iid);
}

}  // namespace

bool MoveContentIfUnseen(IXMLDOMNode* source, const xmldom::IXMLDOMNodePtr& target) {
  ITreeMoves* const moves = MovesOf(source);
  if (moves == nullptr || !target) return false;
  bool moved = false;
  Check(moves->moveContentIfUnseen(source, target.get(), &moved), source);
  return moved;
}

std::optional<xmldom::IXMLDOMNodePtr> AppendNew(const xmldom::IXMLDOMDocument2Ptr& document,
                                                const xmldom::IXMLDOMNodePtr& parent,
                                                xmldom::DOMNodeType type, std::string_view name,
                                                std::string_view namespaceURI, std::string_view text) {
  ITreeMoves* const moves = MovesOf(parent.get());
  if (moves == nullptr || !document) return std::nullopt;
  xmldom::IXMLDOMNodePtr node;
  const auto append = [&](const xmldom::NewNodeString& givenName, const xmldom::NewNodeString& givenURI,
                          const xmldom::NewNodeString& givenText) {
    return moves->appendNew(document.get(), parent.get(), type, givenName, givenURI, givenText,
                            node.Receive());
  };
  com::HRESULT hr = com::S_OK;
  // Strings that are their own UTF-8 cross as they are, converted on
  // neither side; the names generated code passes again and again are
  // converted once otherwise.
  if (com::NarrowIsUtf8({text, name, namespaceURI})) {
    hr =
        append(xmldom::NewNodeString(name), xmldom::NewNodeString(namespaceURI), xmldom::NewNodeString(text));
  } else {
    auto& uris = com::PerThread<WideCache, struct UrisSite>();
    auto& names = com::PerThread<WideCache, struct NamesSite>();
    const com::BString& wideURI = uris.Convert(namespaceURI);
    const com::BString& wideName = names.Convert(name);
    const com::BString wideText = Wide(text);
    hr = append(xmldom::NewNodeString(wideName), xmldom::NewNodeString(wideURI),
                xmldom::NewNodeString(wideText));
  }
  if (hr == com::E_NOTIMPL) return std::nullopt;
  Check(hr, parent.get());
  return node;
}

void ReleaseUnheldChildren(const xmldom::IXMLDOMNodePtr& fragment) {
  if (ITreeMoves* const moves = MovesOf(fragment.get())) {
    Check(moves->releaseUnheldChildren(fragment.get()), fragment.get());
  }
}

void TidyDeclarations(const xmldom::IXMLDOMNodePtr& element) {
  if (ITreeMoves* const moves = MovesOf(element.get()))
    Check(moves->tidyDeclarations(element.get()), element.get());
}

}  // namespace ostrel::dom
