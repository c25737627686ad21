// SPDX-License-Identifier: MIT
#include "tree/parameter_entity_reference.h"

#include <new>
#include <string>

#include "shared/xml_chars.h"
#include "tree/failure.h"
#include "tree/tree_link.h"

namespace xmldom::core {
namespace {

// Marks parameter entity references by a leading '%' in the name of an entity reference node.
// Appending and copying both build the node here, which adds the mark, while
// ReferencedParameterEntity strips it, so copying "%p" passes "p" and yields "%p" again.
xmlNodePtr NewReference(xmlDocPtr doc, std::string_view name) {
  // xmlNewReference binds a general entity of the same name, if any: a
  // name starting with '%' is never one.
  const std::string marked = std::string(1, '%').append(name);
  return Checked(xmlNewReference(doc, reinterpret_cast<const xmlChar*>(marked.c_str())));
}

}  // namespace

void AppendParameterEntityReference(xmlDtdPtr dtd, const xmlChar* name) {
  xmlNodePtr reference = NewReference(dtd->doc, shared::View(name));
  LinkChild(reinterpret_cast<xmlNodePtr>(dtd), reference, nullptr);
}

// The copy comes back unlinked, and IsParameterEntityReference is false for it until it sits under
// a DTD.
xmlNodePtr CopyParameterEntityReference(const xmlNode* reference, xmlDocPtr doc) {
  return NewReference(doc, ReferencedParameterEntity(reference));
}

bool IsParameterEntityReference(const xmlNode* node) noexcept {
  return node->type == XML_ENTITY_REF_NODE && node->parent != nullptr && node->parent->type == XML_DTD_NODE &&
         node->name != nullptr && node->name[0] == '%';
}

std::string_view ReferencedParameterEntity(const xmlNode* reference) noexcept {
  // Needs a non-empty name: substr(1) would otherwise throw, which ends the process in a noexcept
  // function.
  return shared::View(reference->name).substr(1);
}

}  // namespace xmldom::core
