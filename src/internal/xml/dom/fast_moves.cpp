// SPDX-License-Identifier: MIT
#include "internal/xml/dom/fast_moves.h"

#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/dom_error.h"
#include "internal/xmldom/tree_moves.h"
#include "ostrel/com/code_page.h"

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
                                                xmldom::DOMNodeType type, const com::BString& name,
                                                const com::BString& namespaceURI, std::string_view text) {
  ITreeMoves* const moves = MovesOf(parent.get());
  if (moves == nullptr || !document) return std::nullopt;
  // Text that is its own UTF-8 crosses as it is, converted on neither side.
  const bool utf8 = com::NarrowIsUtf8(text);
  const com::BString wide = utf8 ? com::BString() : Wide(text);
  const xmldom::NewNodeText given = utf8 ? xmldom::NewNodeText(text) : xmldom::NewNodeText(wide);
  xmldom::IXMLDOMNodePtr node;
  const com::HRESULT hr =
      moves->appendNew(document.get(), parent.get(), type, name, namespaceURI, given, node.Receive());
  if (hr == com::E_NOTIMPL) return std::nullopt;
  Check(hr, parent.get());
  return node;
}

void ReleaseUnheldChildren(const xmldom::IXMLDOMNodePtr& fragment) {
  if (ITreeMoves* const moves = MovesOf(fragment.get())) {
    Check(moves->releaseUnheldChildren(fragment.get()), fragment.get());
  }
}

}  // namespace ostrel::dom
