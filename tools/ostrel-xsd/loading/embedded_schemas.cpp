// SPDX-License-Identifier: MIT
#include "loading/embedded_schemas.h"

#include <libxml/entities.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <new>

#include "loading/libxml_ownership.h"

namespace ostrel::xsd {
namespace {

// A file name as a URI path segment: what is not a letter, a digit, '.', '-'
// or '_' becomes '_'.
std::string Segment(const std::string& path) {
  // A path that ends in a slash has no file name, so the segment stays empty and the fallback name
  // below is used.
  std::string segment = std::filesystem::path(path).filename().string();
  for (char& c : segment) {
    // The test goes byte by byte: "my types.xsd" becomes "my_types.xsd", and a letter that takes
    // two bytes in UTF-8 becomes "__".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return segment.empty() ? std::string("schema.xsd") : segment;
}

// A location per file of the set; files of the same name are numbered.
std::map<std::string, std::string> Locations(const SchemaSet& set, const std::string& bindingName) {
  std::map<std::string, std::string> locations;
  std::map<std::string, int> taken;
  for (const LoadedDocument& loaded : set.Documents()) {
    const std::string& path = loaded.document.Path();
    // A document without target namespace stands in the set once per namespace it is included
    // into; those entries share a path and so one location.
    if (locations.contains(path)) continue;
    const std::string segment = Segment(path);
    const int seen = taken[segment]++;
    // For a/types.xsd and then b/types.xsd the names are "types.xsd" and "2-types.xsd". The count
    // is kept on the cleaned segment, so "a b.xsd" and "a_b.xsd" count as the same name too.
    const std::string name = seen == 0 ? segment : std::to_string(seen + 1) + "-" + segment;
    locations.emplace(path, "ostrel-binding:/" + bindingName + "/" + name);
  }
  return locations;
}

bool IsReference(const xmlNode* node) {
  return IsSchemaElement(node, "include") || IsSchemaElement(node, "import") ||
         IsSchemaElement(node, "redefine");
}

// The references of the copy name the embedded documents; one the set did
// not follow (an import the validator skips) loses its location.
void Relocate(const SchemaDocument& original, xmlNodePtr copy, const SchemaSet& set,
              const std::map<std::string, std::string>& locations) {
  // The set knows its references by the nodes of the original, so original and copy are walked
  // side by side, one for the lookup and one for the change. This holds only while both have the
  // same children, hence before Compact.
  const xmlNode* from = original.Root()->children;
  for (xmlNodePtr to = copy->children; from != nullptr && to != nullptr; from = from->next, to = to->next) {
    if (!IsReference(from)) continue;
    const LoadedDocument* target = set.Referenced(from);
    if (target == nullptr) {
      xmlUnsetProp(to, BAD_CAST "schemaLocation");
      continue;
    }
    // An import of a namespace that an earlier document already brought gets the location of that
    // document, whatever file it named itself.
    const std::string& location = locations.at(target->document.Path());
    if (xmlSetProp(to, BAD_CAST "schemaLocation", BAD_CAST location.c_str()) == nullptr)
      throw std::bad_alloc();
  }
}

// An attribute value with entity references in it, as one text.
void FlattenAttributes(xmlNodePtr element) {
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    // The parser leaves entity references in place, so a value such as "a&e;b" is a list of nodes
    // rather than a single text.
    const bool plain = attribute->children == nullptr ||
                       (attribute->children->next == nullptr && attribute->children->type == XML_TEXT_NODE);
    if (plain) continue;
    // The text is put together first, since setting the attribute frees the nodes it is read from.
    // The attribute itself stays in the list, so the loop can go on from it.
    XmlCharPtr value(xmlNodeListGetString(element->doc, attribute->children, 1));
    if (!value || xmlSetNsProp(element, attribute->ns, attribute->name, value.get()) == nullptr) {
      throw std::bad_alloc();
    }
  }
}

// An annotation goes with all it contains. Text with anything but white space in it stays, and so
// do CDATA sections.
bool Dropped(const xmlNode* node) {
  switch (node->type) {
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    case XML_TEXT_NODE:
      return xmlIsBlankNode(node) != 0;
    case XML_ELEMENT_NODE:
      return IsSchemaElement(node, "annotation");
    default:
      return false;
  }
}

// An entity reference gives way to a copy of its entity's content; the node
// to go on with is the first of that content (libxml2 may merge a text of it
// into the text before, which stays).
xmlNodePtr ReplaceReference(xmlNodePtr parent, xmlNodePtr reference) {
  // Noted before anything is inserted: the reference is freed below, and the first inserted node
  // may be too if it is merged.
  xmlNodePtr before = reference->prev;
  const xmlEntity* entity = xmlGetDocEntity(reference->doc, reference->name);
  if (entity != nullptr && entity->children != nullptr) {
    xmlNodePtr content = xmlDocCopyNodeList(reference->doc, entity->children);
    if (content == nullptr) throw std::bad_alloc();
    for (xmlNodePtr node = content; node != nullptr;) {
      // Read before the node is moved, which changes its links or frees it.
      xmlNodePtr following = node->next;
      xmlAddPrevSibling(reference, node);
      node = following;
    }
  }
  // A reference to an unknown or empty entity comes straight here and leaves nothing behind.
  xmlUnlinkNode(reference);
  xmlFreeNode(reference);
  return before != nullptr ? before->next : parent->children;
}

// Content put in for a reference is visited in the next round like any other, so references nested
// in an entity are replaced and comments in it dropped.
void Compact(xmlNodePtr parent) {
  for (xmlNodePtr node = parent->children; node != nullptr;) {
    if (node->type == XML_ENTITY_REF_NODE) {
      node = ReplaceReference(parent, node);
      continue;
    }
    // Taken now, as the node may be freed below.
    xmlNodePtr next = node->next;
    if (Dropped(node)) {
      xmlUnlinkNode(node);
      xmlFreeNode(node);
    } else if (node->type == XML_ELEMENT_NODE) {
      FlattenAttributes(node);
      Compact(node);
    }
    node = next;
  }
}

// Indented UTF-8 without an XML declaration (UTF-8 needs none).
std::string Serialized(xmlDocPtr doc) {
  const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
  if (!buffer) throw std::bad_alloc();
  // libxml2 indents only elements without text among their children, which is why the blank text
  // has to be gone by now.
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_FORMAT | XML_SAVE_NO_DECL);
  if (save == nullptr) throw std::bad_alloc();
  const long written = xmlSaveDoc(save, doc);
  // Closing comes first in the condition so that the context is freed even when saving failed. It
  // also flushes, so the buffer is complete only after it.
  if (xmlSaveClose(save) < 0 || written < 0) throw std::bad_alloc();
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

std::string EmbeddedText(const SchemaDocument& document, const SchemaSet& set,
                         const std::map<std::string, std::string>& locations) {
  // The set's own tree stays as it is, because its nodes are the keys by which references are
  // found.
  XmlDocPtr copy(xmlCopyDoc(document.Root()->doc, 1));
  if (!copy) throw std::bad_alloc();
  Relocate(document, xmlDocGetRootElement(copy.get()), set, locations);
  Compact(xmlDocGetRootElement(copy.get()));
  // Removed last, since Compact looks up the entities declared in it. Unlinking makes the document
  // forget the subset, which would otherwise be freed a second time with the copy.
  if (xmlDtdPtr dtd = xmlGetIntSubset(copy.get())) {
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(dtd));
    xmlFreeDtd(dtd);
  }
  return Serialized(copy.get());
}

}  // namespace

EmbeddedSchemaSet EmbedSchemas(const SchemaSet& set, const std::string& bindingName) {
  const std::map<std::string, std::string> locations = Locations(set, bindingName);
  EmbeddedSchemaSet embedded;
  std::map<std::string, bool> written;
  for (const LoadedDocument& loaded : set.Documents()) {
    const std::optional<std::string>& ns = loaded.targetNamespace;
    // Stands before the check for files already written: a file included into namespaces A and B
    // is embedded once, yet both namespaces are listed.
    if (std::find(embedded.namespaces.begin(), embedded.namespaces.end(), ns) == embedded.namespaces.end()) {
      embedded.namespaces.push_back(ns);
    }
    const std::string& path = loaded.document.Path();
    if (written[path]) continue;
    written[path] = true;
    embedded.documents.push_back({locations.at(path), EmbeddedText(loaded.document, set, locations)});
  }
  // A file named twice on the command line is a root twice, with the same location.
  for (const LoadedDocument* root : set.TopLevel()) {
    embedded.roots.push_back({root->document.DeclaredNamespace(), locations.at(root->document.Path())});
  }
  return embedded;
}

}  // namespace ostrel::xsd
