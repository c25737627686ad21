// SPDX-License-Identifier: MIT
#include "io/indentation.h"

#include <libxml/parserInternals.h>

#include <cstring>
#include <utility>

#include "ostrel/xmldom/namespace_uris.h"
#include "shared/xml_chars.h"

namespace xmldom::io {
namespace {

// Indents a subtree for writing by relinking child lists instead of building a new tree. For each
// element that IsIndented accepts, Indent records the children, then links line-break text nodes
// between them and leaves white-space text out of the chain. Restore relinks the recorded lists
// when the guard ends. The added nodes belong to the guard and point into its strings, so the
// subtree must not be edited or freed while the guard lives.
constexpr int kSpacesPerLevel = 2;

// The xml:space attribute of `element`, or null.
const xmlAttr* SpaceAttribute(const xmlNode* element) noexcept {
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    if (attribute->ns != nullptr && attribute->ns->href != nullptr &&
        kXmlNamespace == reinterpret_cast<const char*>(attribute->ns->href) &&
        std::strcmp(reinterpret_cast<const char*>(attribute->name), "space") == 0)
      return attribute;
  }
  return nullptr;
}

// Whether xml:space="preserve" is in effect at `node` from its ancestors
// and itself, as libxml2 reads it.
bool PreservedAt(const xmlNode* node) noexcept {
  for (; node != nullptr && node->type == XML_ELEMENT_NODE; node = node->parent) {
    // The nearest xml:space decides, so "default" on a parent hides "preserve" further up.
    if (SpaceAttribute(node) != nullptr) return PreservesSpace(node, false);
  }
  return false;
}

}  // namespace

// Depth 2 gives a line feed and four spaces, depth 0 the line feed alone.
std::string LineStart(int depth) {
  return std::string(1, '\n').append(static_cast<std::size_t>(kSpacesPerLevel * depth), ' ');
}

bool PreservesSpace(const xmlNode* element, bool preserved) noexcept {
  const xmlAttr* space = SpaceAttribute(element);
  if (space == nullptr) return preserved;
  const xmlNode* value = space->children;
  // Only a value held in one child node that reads exactly "preserve" counts; an empty value or
  // "default" ends a "preserve" inherited from above.
  return value != nullptr && value->next == nullptr && value->content != nullptr &&
         std::strcmp(reinterpret_cast<const char*>(value->content), "preserve") == 0;
}

bool IsWhiteSpaceText(const xmlNode* text) noexcept {
  return text->type == XML_TEXT_NODE && shared::IsXmlSpaceOnly(text->content);
}

bool IsIndented(const xmlNode* element, bool preserved) noexcept {
  if (element->type != XML_ELEMENT_NODE || PreservesSpace(element, preserved)) return false;
  bool elements = false;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    switch (child->type) {
      case XML_ELEMENT_NODE:
        elements = true;
        break;
      case XML_TEXT_NODE:
        if (!IsWhiteSpaceText(child)) return false;
        break;
      case XML_COMMENT_NODE:
      case XML_PI_NODE:
        break;
      default:  // CDATA sections, entity references: text of their own
        return false;
    }
  }
  // An empty element, or one holding only comments, processing instructions and white space, is
  // not indented and keeps its content as it stands.
  return elements;
}

ScopedIndentation::ScopedIndentation(xmlNodePtr top, int depth, Layout layout) {
  if (layout != Layout::Indented || top == nullptr || top->type != XML_ELEMENT_NODE) return;
  try {
    Indent(top, depth);
  } catch (...) {
    // A constructor that throws gets no destructor call, so Restore has to be called here.
    Restore();
    throw;
  }
}

ScopedIndentation::~ScopedIndentation() { Restore(); }

// Over a stack, not by recursion: a built tree may be deeper than the stack.
void ScopedIndentation::Indent(xmlNodePtr top, int depth) {
  struct SPending {
    xmlNodePtr element;
    int depth;
    bool preserved;
  };
  // The walk starts with the xml:space state of the ancestors, which lie outside the part being
  // written but still govern it.
  std::vector<SPending> pending{{top, depth, PreservedAt(top->parent)}};
  while (!pending.empty()) {
    const SPending at = pending.back();
    pending.pop_back();
    // The children of a skipped element are never pushed, so everything below it stays as built,
    // even elements with element-only content.
    if (!IsIndented(at.element, at.preserved)) continue;
    SChildren& changed = m_changed.emplace_back();
    changed.element = at.element;
    for (xmlNodePtr child = at.element->children; child != nullptr; child = child->next)
      changed.children.push_back(child);
    std::vector<xmlNodePtr> laidOut;
    // At most one break before each child and one before the end tag: three children give up to
    // seven entries.
    laidOut.reserve(2 * changed.children.size() + 1);
    for (const xmlNodePtr child : changed.children) {
      if (IsWhiteSpaceText(child)) continue;
      laidOut.push_back(Break(at.element, at.depth + 1));
      laidOut.push_back(child);
      // Passing false is right because an element gets this far only when "preserve" is not in
      // effect for its content.
      if (child->type == XML_ELEMENT_NODE) pending.push_back({child, at.depth + 1, false});
    }
    laidOut.push_back(Break(at.element, at.depth));
    // Every allocation for this element is done by now, so the relinking below cannot be cut short
    // by an exception.
    xmlNodePtr previous = nullptr;
    for (const xmlNodePtr node : laidOut) {
      node->prev = previous;
      if (previous != nullptr) previous->next = node;
      previous = node;
    }
    // There is at least one node here, since the break before the end tag is always added.
    previous->next = nullptr;
    at.element->children = laidOut.front();
    at.element->last = previous;
  }
}

// A text node of our own, never linked into libxml2's lists for good nor
// freed by libxml2.
xmlNodePtr ScopedIndentation::Break(xmlNodePtr parent, int depth) {
  // Filled in order, so a first request for depth 2 makes the entries for 0, 1 and 2. Growing a
  // deque at its end leaves existing strings in place, which keeps the content pointers handed out
  // earlier valid.
  while (m_lineStarts.size() <= static_cast<std::size_t>(depth))
    m_lineStarts.push_back(LineStart(static_cast<int>(m_lineStarts.size())));
  xmlNode& node = m_breaks.emplace_back();
  node.type = XML_TEXT_NODE;
  node.name = xmlStringText;
  node.content = reinterpret_cast<xmlChar*>(m_lineStarts[static_cast<std::size_t>(depth)].data());
  node.parent = parent;
  node.doc = parent->doc;
  return &node;
}

void ScopedIndentation::Restore() noexcept {
  for (SChildren& changed : m_changed) {
    xmlNodePtr previous = nullptr;
    // White-space nodes left out of the indented chain come back here, as the record holds every
    // original child. Each record touches only its own element's list, so the order of records
    // does not matter.
    for (const xmlNodePtr child : changed.children) {
      child->prev = previous;
      if (previous != nullptr) previous->next = child;
      previous = child;
    }
    if (previous != nullptr) previous->next = nullptr;
    changed.element->children = changed.children.empty() ? nullptr : changed.children.front();
    changed.element->last = previous;
  }
  m_changed.clear();
}

}  // namespace xmldom::io
