// SPDX-License-Identifier: MIT
// A private interface between the DOM service and the library (not
// installed): moves and building that the DOM itself does not offer in one
// call, for a caller that knows what nobody else can see.
//
// Asked of a node object of the DOM service with kTreeMovesIid,
// QueryInterface answers a borrowed pointer (no reference added) to the
// service's one object, which lives as long as the service; other objects
// refuse the IID. Failures set the thread's error information for
// IXMLDOMNode, as the DOM's own calls do.
#pragma once

#include <string_view>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom {

constexpr IID kTreeMovesIid{0x6f1d0e52, 0x4c1a, 0x4b8e, {0x9a, 0x11, 0x5e, 0x2b, 0x7d, 0x90, 0x13, 0x04}};

// A string of a node appendNew makes (its name, namespace URI or text), in
// one of two forms: UTF-16, as the DOM's own calls take it, or UTF-8, which
// spares a caller that holds UTF-8 a conversion on each side. Either is
// checked as the DOM's calls check it, with the same errors; UTF-8 that is
// not well-formed is refused too. It views the caller's string, which must
// outlive the call.
class NewNodeString {
 public:
  explicit NewNodeString(const BString& utf16) noexcept : m_utf16(&utf16) {}
  explicit NewNodeString(std::string_view utf8) noexcept : m_utf8(utf8) {}

  // Null when the string is in UTF-8.
  const BString* utf16() const noexcept { return m_utf16; }
  std::string_view utf8() const noexcept { return m_utf8; }

 private:
  const BString* m_utf16 = nullptr;
  std::string_view m_utf8;
};

class ITreeMoves {
 public:
  // Moves the children and then the attributes of the element `source` to
  // the end of those of the element `target` (which must not be inside
  // `source`), leaving `source` empty, when nobody can tell that from
  // copying them there and letting `source` go: the caller's reference is
  // the only one to `source`, no node below it is held, no tree keeps it
  // reachable (it has no parent, or its parent is a fragment that releases
  // unheld children), it declares no namespace explicitly, and each of its
  // attributes can join `target` in its namespace (where one cannot, the
  // copy fails as a conflict). *moved tells whether it did; when it did not,
  // nothing changed and the caller copies.
  virtual HRESULT moveContentIfUnseen(IXMLDOMNode* source, IXMLDOMNode* target, bool* moved) = 0;

  // Makes the document fragment `fragment` let go of its children that
  // nothing holds: a child none of whose nodes is held leaves the fragment
  // and is freed, at once or when the last reference into it goes. For a
  // fragment that only keeps things while they are used.
  virtual HRESULT releaseUnheldChildren(IXMLDOMNode* fragment) = 0;

  // Writes each namespace declaration below the element `element` once,
  // where it is in scope: on `element` where elements below bind a prefix
  // to one URI throughout and it binds none, and nowhere it repeats the
  // binding in scope. No node's prefix or namespace changes, nor a
  // declaration of an element somebody holds. For a root its content was
  // just copied under.
  virtual HRESULT tidyDeclarations(IXMLDOMNode* element) = 0;

  // A new node placed in one call: what createNode(type, name,
  // namespace_uri) on `document`, put_text(text) on the node and then
  // setNamedItem on `parent`'s attributes (for an attribute) or appendChild
  // on `parent` (for any other node) do, with the same results and the same
  // errors; a node refused before it is placed is not kept. *out: the node
  // placed. E_NOTIMPL, with nothing made, when an object is not one of this
  // service's or the node would go to a document or into another document:
  // the caller then makes the calls itself.
  virtual HRESULT appendNew(IXMLDOMDocument2* document, IXMLDOMNode* parent, DOMNodeType type,
                            const NewNodeString& name, const NewNodeString& namespace_uri,
                            const NewNodeString& text, IXMLDOMNode** out) = 0;

 protected:
  ~ITreeMoves() = default;
};

}  // namespace xmldom
