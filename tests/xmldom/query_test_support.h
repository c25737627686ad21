// Helpers shared by the query tests: parsing into raw libxml2 trees.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace xmldom::query::testing {

struct DocFree {
  void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

inline DocPtr ParseXml(std::string_view text, const char* url = nullptr) {
  return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), url, nullptr,
                              XML_PARSE_NODICT | XML_PARSE_NONET));
}

inline DocPtr ParseFile(const std::string& path) {
  return DocPtr(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NODICT | XML_PARSE_NONET));
}

// Adds the DOM service's XML declaration node in front of the document's children.
inline xmlNodePtr AddDeclarationNode(xmlDocPtr doc) {
  xmlNodePtr declaration = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST "version=\"1.0\"");
  if (doc->children == nullptr) {
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), declaration);
  } else {
    xmlAddPrevSibling(doc->children, declaration);
  }
  return declaration;
}

inline std::string NodeName(const xmlNode* node) {
  return node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
}

}  // namespace xmldom::query::testing
