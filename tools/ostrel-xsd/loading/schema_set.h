// SPDX-License-Identifier: MIT
// SchemaSet: every document of a schema set, read through its includes,
// imports and redefinitions as the validator reads them.
#pragma once

#include <libxml/tree.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loading/schema_document.h"

namespace ostrel::xsd {

struct LoadedDocument {
  SchemaDocument document;
  // The namespace its components belong to: its own, or for a document
  // without one that is included, the includer's.
  std::optional<std::string> targetNamespace;
};

class SchemaSet {
 public:
  // Reads `files` and every document they reach. Locations resolve as
  // validation resolves them (XML catalogs, then local files; never the
  // network); one that does not is a GeneratorError naming the document and
  // line that refer to it. A document reached twice (circular includes) is
  // read once; an included document without target namespace is read once
  // per namespace it is included into. An import whose location resolves to
  // no file is skipped with a warning, as libxml2 skips it. Messages name
  // `files` as given, and what they reach relative to the current directory
  // when they are given so.
  static SchemaSet Load(const std::vector<std::string>& files);

  const std::deque<LoadedDocument>& Documents() const noexcept { return m_documents; }
  // The documents named on the command line, in order.
  const std::vector<const LoadedDocument*>& TopLevel() const noexcept { return m_topLevel; }
  // What loading let pass: imports it could not read and skipped
  // ("file:line: warning: what").
  const std::vector<std::string>& Warnings() const noexcept { return m_warnings; }
  // The document an xs:include, xs:import or xs:redefine element loaded;
  // null for an import without location or one the validator skips too.
  const LoadedDocument* Referenced(const xmlNode* reference) const;

 private:
  using Key = std::pair<std::string, std::optional<std::string>>;

  const LoadedDocument* Add(const std::string& path, const std::string& shownName,
                            const std::optional<std::string>& includerNamespace,
                            std::deque<const LoadedDocument*>& pending);
  void FollowReferences(const LoadedDocument& from, std::deque<const LoadedDocument*>& pending);

  std::deque<LoadedDocument> m_documents;
  std::map<Key, const LoadedDocument*> m_byKey;
  std::map<std::string, std::optional<std::string>> m_declaredNamespaces;  // by path
  std::map<std::optional<std::string>, const LoadedDocument*> m_importedNamespaces;
  std::map<const xmlNode*, const LoadedDocument*> m_references;
  std::vector<const LoadedDocument*> m_topLevel;
  std::vector<std::string> m_warnings;
};

}  // namespace ostrel::xsd
