// SPDX-License-Identifier: MIT
// SchemaModel: the components of a schema set, built from its documents.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "loading/schema_set.h"
#include "model/components.h"

namespace ostrel::xsd {

class ModelBuilder;

class SchemaModel {
 public:
  // Builds the components of every document of `set`: references resolved,
  // model groups and attribute groups expanded, redefinitions applied,
  // anonymous types given the context they are defined in. Recursive types
  // and element declarations are built once and refer to themselves.
  static SchemaModel Build(const SchemaSet& set);

  // Every component, in the order of definition (documents in the order
  // they were read, then document order): what makes the output of one
  // input the same on every run.
  const std::vector<const ElementDeclaration*>& GlobalElements() const noexcept { return m_globalElements; }
  const std::vector<const ComplexType*>& ComplexTypes() const noexcept { return m_complexTypes; }
  const std::vector<const SimpleType*>& SimpleTypes() const noexcept { return m_simpleTypes; }
  // Every namespace that defines components, in the order first read.
  const std::vector<std::string>& Namespaces() const noexcept { return m_namespaces; }
  // Where each namespace was first defined (its document's file name).
  const std::string& FileOf(const std::string& namespaceURI) const {
    return m_namespaceFiles.at(namespaceURI);
  }
  // The prefix that document binds to the namespace ("" for none).
  const std::string& PrefixOf(const std::string& namespaceURI) const {
    return m_namespacePrefixes.at(namespaceURI);
  }
  // The xs:anyType complex type (elements without a type have it).
  const ComplexType* AnyType() const noexcept { return m_anyType; }
  // Elements in the substitution group of `head`, directly or through
  // others, in the order of definition.
  const std::vector<const ElementDeclaration*>& SubstitutesOf(const ElementDeclaration* head) const;

 private:
  friend class ModelBuilder;

  std::deque<ComplexType> m_complexStore;
  std::deque<SimpleType> m_simpleStore;
  std::deque<ElementDeclaration> m_elementStore;
  std::deque<AttributeDeclaration> m_attributeStore;
  std::deque<ModelGroup> m_groupStore;
  std::deque<Wildcard> m_wildcardStore;
  const ComplexType* m_anyType = nullptr;  // in m_complexStore, so that moves keep it

  std::vector<const ElementDeclaration*> m_globalElements;
  std::vector<const ComplexType*> m_complexTypes;
  std::vector<const SimpleType*> m_simpleTypes;
  std::vector<std::string> m_namespaces;
  std::map<std::string, std::string> m_namespaceFiles;
  std::map<std::string, std::string> m_namespacePrefixes;
  std::map<const ElementDeclaration*, std::vector<const ElementDeclaration*>> m_substitutes;  // by head
};

}  // namespace ostrel::xsd
