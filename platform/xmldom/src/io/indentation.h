// SPDX-License-Identifier: MIT
// Indentation for one write: line breaks and spaces are linked between the
// children of each element whose content is elements only, for as long as
// the object lives, so that libxml2's serialiser writes every such child on
// a line of its own; afterwards the tree is exactly as it was (no node of
// it is made, freed or moved for good).
//
// An element is indented where it has element children, no text but white
// space (which the indentation stands in for), no CDATA section or entity
// reference, and xml:space="preserve" is not in effect; what an element
// that is not indented holds is written as it stands, so mixed content and
// preserved white space keep every character.
#pragma once

#include <libxml/tree.h>

#include <deque>
#include <string>
#include <vector>

namespace xmldom::io {

// How a write lays out the markup.
enum class Layout {
  AsBuilt,   // the tree's own text only
  Indented,  // two spaces a level where the content is elements only
};

// The line break and the indentation that go before a node at `depth`
// (the children of the document element are at depth 1).
std::string LineStart(int depth);

// Whether the content of `element` is indented when xml:space="preserve" is
// (`preserved`) or is not in effect above it.
bool IsIndented(const xmlNode* element, bool preserved) noexcept;
// Whether xml:space="preserve" is in effect for the content of `element`.
bool PreservesSpace(const xmlNode* element, bool preserved) noexcept;
// Whether `text` is a text node of white space only.
bool IsWhiteSpaceText(const xmlNode* text) noexcept;

class ScopedIndentation {
 public:
  // Indents `top` and what it holds, `top` standing at `depth`; nothing for
  // Layout::AsBuilt. Throws std::bad_alloc (the tree is as it was then).
  ScopedIndentation(xmlNodePtr top, int depth, Layout layout);
  ~ScopedIndentation();
  ScopedIndentation(const ScopedIndentation&) = delete;
  ScopedIndentation& operator=(const ScopedIndentation&) = delete;

 private:
  struct SChildren {
    xmlNodePtr element;
    std::vector<xmlNodePtr> children;  // as they were, in order
  };
  void Indent(xmlNodePtr element, int depth);
  xmlNodePtr Break(xmlNodePtr parent, int depth);
  void Restore() noexcept;

  std::vector<SChildren> m_changed;
  std::deque<std::string> m_lineStarts;  // by depth; stable addresses
  std::deque<xmlNode> m_breaks;
};

}  // namespace xmldom::io
