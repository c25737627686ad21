// SPDX-License-Identifier: MIT
// SchemaDocument: one parsed schema document of the set.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

#include "generator_error.h"
#include "loading/libxml_ownership.h"

namespace ostrel::xsd {

class SchemaDocument {
 public:
  // Parses `path` (a local regular file, or the location of a schema the DOM
  // service knows, as the XML namespace's; nothing is read from the
  // network). A file that cannot be read (saying why), does not parse, or
  // whose root is no xs:schema raises GeneratorError naming the file and line.
  // Messages name it `shownName` (the path as the user gave it).
  static SchemaDocument Read(const std::string& path, const std::string& shownName);

  const std::string& Path() const noexcept { return m_sPath; }
  const std::string& ShownName() const noexcept { return m_shownName; }
  xmlNodePtr Root() const noexcept { return xmlDocGetRootElement(m_doc.get()); }
  // The targetNamespace attribute; none when the document has none.
  const std::optional<std::string>& DeclaredNamespace() const noexcept { return m_declaredNamespace; }

  SourceLocation Where(const xmlNode* node) const {
    return {m_shownName, node != nullptr ? static_cast<int>(xmlGetLineNo(node)) : 0};
  }

 private:
  SchemaDocument(std::string path, std::string shownName, XmlDocPtr doc);

  std::string m_sPath;
  std::string m_shownName;
  XmlDocPtr m_doc;
  std::optional<std::string> m_declaredNamespace;
};

// Helpers for reading schema elements.
bool IsSchemaElement(const xmlNode* node, std::string_view localName);
std::optional<std::string> Attribute(const xmlNode* node, const char* name);

}  // namespace ostrel::xsd
