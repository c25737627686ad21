// SPDX-License-Identifier: MIT
#include "io/reload_limits.h"

#include <libxml/xmlstring.h>

#include <string_view>

#include "shared/subtree_walk.h"
#include "shared/xml_chars.h"

namespace xmldom::io {
namespace {

using shared::View;

// The longest character reference libxml2 writes for a character the output
// encoding cannot hold ("&#1114111;").
constexpr std::size_t kLongestReference = 10;

// Bytes of `text` in an attribute value as the serialiser writes it.
std::size_t EscapedSize(std::string_view text, bool unicode_output) noexcept {
  std::size_t size = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        size += 6;  // &quot;
        break;
      case '&':
      case '\n':
      case '\r':
        size += 5;  // &amp; &#10; &#13;
        break;
      case '<':
      case '>':
      case '\t':
        size += 4;  // &lt; &gt; &#9;
        break;
      default:
        if (byte < 0x80 || unicode_output) {
          size += 1;
        } else if (byte >= 0xC0) {
          size += kLongestReference;  // a character's lead byte; its continuation bytes count nothing
        }
    }
  }
  return size;
}

std::size_t QualifiedNameSize(const xmlNs* ns, const xmlChar* name) noexcept {
  const std::size_t prefix = ns != nullptr && ns->prefix != nullptr ? View(ns->prefix).size() + 1 : 0;
  return prefix + View(name).size();
}

std::size_t AttributeValueSize(const xmlAttr& attribute, bool unicode_output) noexcept {
  std::size_t size = 0;
  for (const xmlNode* part = attribute.children; part != nullptr; part = part->next) {
    size += part->type == XML_ENTITY_REF_NODE ? View(part->name).size() + 2
                                              : EscapedSize(View(part->content), unicode_output);
  }
  return size;
}

// At least StartTagSize, from the lengths alone: no byte is written as more
// than a character reference.
std::size_t StartTagBound(const xmlNode& element) noexcept {
  std::size_t size = 2 + QualifiedNameSize(element.ns, element.name);
  for (const xmlNs* ns = element.nsDef; ns != nullptr; ns = ns->next) {
    size += 10 + View(ns->prefix).size() + kLongestReference * View(ns->href).size();
  }
  for (const xmlAttr* attribute = element.properties; attribute != nullptr; attribute = attribute->next) {
    size += 4 + QualifiedNameSize(attribute->ns, attribute->name);
    for (const xmlNode* part = attribute->children; part != nullptr; part = part->next) {
      size += 2 + View(part->name).size() + kLongestReference * View(part->content).size();
    }
  }
  return size;
}

// <name xmlns:p="uri" a="v">: every declaration and attribute after a space,
// its value between quotes.
std::size_t StartTagSize(const xmlNode& element, bool unicode_output) noexcept {
  std::size_t size = 2 + QualifiedNameSize(element.ns, element.name);
  for (const xmlNs* ns = element.nsDef; ns != nullptr; ns = ns->next) {
    const std::size_t prefix = ns->prefix != nullptr ? View(ns->prefix).size() + 1 : 0;
    size += 1 + 5 + prefix + 3 + EscapedSize(View(ns->href), unicode_output);
  }
  for (const xmlAttr* attribute = element.properties; attribute != nullptr; attribute = attribute->next) {
    size += 1 + QualifiedNameSize(attribute->ns, attribute->name) + 3 +
            AttributeValueSize(*attribute, unicode_output);
  }
  return size;
}

// The bytes of `node` and the siblings of its type right after it, which the
// parser reads as one node; 0 unless `node` starts such a run.
std::size_t RunSize(const xmlNode& node) noexcept {
  if (node.prev != nullptr && node.prev->type == node.type) return 0;
  std::size_t size = 0;
  for (const xmlNode* part = &node; part != nullptr && part->type == node.type; part = part->next) {
    size += View(part->content).size();
  }
  return size;
}

std::string Beyond(const std::string& what, std::size_t size, std::size_t limit) {
  return what + " is " + std::to_string(size) + " bytes long, more than the " + std::to_string(limit) +
         " bytes the parser reads";
}

std::string ElementName(const xmlNode& element) {
  std::string name;
  if (element.ns != nullptr && element.ns->prefix != nullptr)
    name = std::string(View(element.ns->prefix)) + ":";
  return name + std::string(View(element.name));
}

std::size_t ContentSize(const xmlNode& node) noexcept { return View(node.content).size(); }

// Empty, or what about `node` the parser would refuse.
std::string FindingFor(const xmlNode& node, bool unicode_output, const ReadLimits& limits) {
  switch (node.type) {
    case XML_TEXT_NODE:
      if (RunSize(node) > limits.textNode) return Beyond("A text", RunSize(node), limits.textNode);
      return {};
    case XML_CDATA_SECTION_NODE:
      if (ContentSize(node) > limits.content)
        return Beyond("A CDATA section", ContentSize(node), limits.content);
      if (RunSize(node) > limits.textNode)
        return Beyond("A run of CDATA sections", RunSize(node), limits.textNode);
      return {};
    case XML_COMMENT_NODE:
      if (ContentSize(node) > limits.content) return Beyond("A comment", ContentSize(node), limits.content);
      return {};
    case XML_PI_NODE:
      if (ContentSize(node) <= limits.content) return {};
      return Beyond("The processing instruction '" + std::string(View(node.name)) + "'", ContentSize(node),
                    limits.content);
    case XML_ELEMENT_NODE:
      if (StartTagBound(node) <= limits.startTag || StartTagSize(node, unicode_output) <= limits.startTag) {
        return {};
      }
      return Beyond("The start tag of the element '" + ElementName(node) + "'",
                    StartTagSize(node, unicode_output), limits.startTag);
    default:
      return {};
  }
}

}  // namespace

std::string FirstBeyondReadLimits(const xmlNode* top, bool unicode_output, const ReadLimits& limits) {
  // The elements open around `node`, kept as the walk goes down and back up
  // (a built tree may be nested far deeper than anyone could walk up from
  // each node).
  std::size_t depth = 0;
  const xmlNode* previous = nullptr;
  for (const xmlNode* node = top; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kMarkup>(node, top)) {
    if (previous != nullptr && node->parent != previous) {
      for (const xmlNode* up = previous->parent; up != nullptr && up != node->parent; up = up->parent) {
        if (up->type == XML_ELEMENT_NODE) --depth;
      }
      if (previous->type == XML_ELEMENT_NODE) --depth;
    }
    if (node->type == XML_ELEMENT_NODE && ++depth > limits.depth) {
      return "The element '" + ElementName(*node) + "' is nested " + std::to_string(depth) +
             " levels deep, more than the " + std::to_string(limits.depth) + " levels the parser reads";
    }
    if (std::string finding = FindingFor(*node, unicode_output, limits); !finding.empty()) return finding;
    previous = node;
  }
  return {};
}

}  // namespace xmldom::io
