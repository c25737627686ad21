// SPDX-License-Identifier: MIT
#include "io/whitespace_text_filter.h"

#include <libxml/xmlstring.h>

#include "shared/xml_chars.h"

namespace xmldom::io {
namespace {

enum class SpaceRule { Default, Preserve };

// The rule inside `element`: its own xml:space when it has a known value,
// otherwise the inherited one.
SpaceRule RuleInside(const xmlNode* element, SpaceRule inherited) {
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    if (attribute->ns == nullptr || !xmlStrEqual(attribute->ns->href, XML_XML_NAMESPACE) ||
        !xmlStrEqual(attribute->name, BAD_CAST "space")) {
      continue;
    }
    const xmlNode* value = attribute->children;
    if (value == nullptr || value->next != nullptr || value->type != XML_TEXT_NODE) return inherited;
    if (xmlStrEqual(value->content, BAD_CAST "preserve")) return SpaceRule::Preserve;
    if (xmlStrEqual(value->content, BAD_CAST "default")) return SpaceRule::Default;
    return inherited;
  }
  return inherited;
}

// Recursion is bounded: without XML_PARSE_HUGE libxml2 refuses documents
// nested deeper than xmlParserMaxDepth.
void Filter(xmlNodePtr parent, SpaceRule inherited) {
  const SpaceRule rule = RuleInside(parent, inherited);
  xmlNodePtr child = parent->children;
  while (child != nullptr) {
    xmlNodePtr next = child->next;
    if (child->type == XML_ELEMENT_NODE) {
      Filter(child, rule);
    } else if (child->type == XML_TEXT_NODE && rule == SpaceRule::Default &&
               shared::IsXmlSpaceOnly(child->content)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    }
    child = next;
  }
}

}  // namespace

void DropWhitespaceOnlyText(xmlDocPtr doc) noexcept {
  for (xmlNodePtr child = doc->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) Filter(child, SpaceRule::Default);
  }
}

}  // namespace xmldom::io
