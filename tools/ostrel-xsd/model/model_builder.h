// SPDX-License-Identifier: MIT
// ModelBuilder: reads the schema elements of a set into a SchemaModel.
#pragma once

#include <libxml/tree.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loading/schema_set.h"
#include "model/schema_model.h"

namespace ostrel::xsd {

class ModelBuilder {
 public:
  ModelBuilder(const SchemaSet& set, SchemaModel& model);
  void Build();

 private:
  // The outer key of m_definitions: an element and a group with the same qualified name land in
  // different maps and do not clash.
  enum class Kind { Element, Attribute, ComplexType, SimpleType, Group, AttributeGroup };

  // A global definition. Redefinitions come before what they redefine.
  struct Definition {
    // Both pointers are borrowed. The node belongs to a libxml2 tree, so it dangles once that tree
    // is freed.
    const LoadedDocument* document;
    const xmlNode* node;
  };
  // Where a definition is being read: its document, and for the content of
  // a redefinition, which version of its own name a reference to it means.
  struct Scope {
    explicit Scope(const LoadedDocument* in, Kind kind = Kind::Element) : document(in), redefining(kind) {}
    const LoadedDocument* document;
    // Element is also the default outside a redefinition, so this field alone does not tell
    // whether one is being read; redefinedName, empty by default, does.
    Kind redefining = Kind::Element;
    std::optional<QualifiedName> redefinedName;
    std::size_t version = 0;
  };

  void Collect(const LoadedDocument& document);
  void CollectRedefinitions(const LoadedDocument& document);

  QualifiedName Resolve(const Scope& scope, const xmlNode* node, const std::string& text) const;
  QualifiedName Named(const Scope& scope, const xmlNode* node) const;
  const Definition& Find(Kind kind, const QualifiedName& name, const Scope& scope, const xmlNode* reference,
                         std::size_t& version) const;
  SourceLocation Where(const Scope& scope, const xmlNode* node) const;
  // Where the content of a global definition of `kind` is read; in a
  // redefinition, with the version of `name` that its own name refers to.
  Scope DefinitionScope(const Definition& definition, Kind kind, const QualifiedName& name) const;

  // The component read from `node`, read once: a new one is known before
  // `read` fills it, so that what it contains may refer to it.
  template <class Component, class Read>
  const Component* BuiltOnce(const xmlNode* node, std::deque<Component>& store, Read read) {
    if (const auto built = m_built.find(node); built != m_built.end())
      return static_cast<const Component*>(built->second);
    Component& component = store.emplace_back();
    m_built[node] = &component;
    read(component);
    return &component;
  }

  const SimpleType* SimpleTypeNamed(const QualifiedName& name, const Scope& scope, const xmlNode* reference);
  const ComplexType* ComplexTypeNamed(const QualifiedName& name, const Scope& scope,
                                      const xmlNode* reference);
  TypeReference TypeNamed(const QualifiedName& name, const Scope& scope, const xmlNode* reference);
  const SimpleType* Builtin(std::string_view name);
  static bool IsBuiltinSimpleType(const QualifiedName& name);
  const ElementDeclaration* GlobalElement(const QualifiedName& name, const Scope& scope,
                                          const xmlNode* reference);
  const AttributeDeclaration* GlobalAttribute(const QualifiedName& name, const Scope& scope,
                                              const xmlNode* reference);
  const ModelGroup* NamedGroup(const QualifiedName& name, const Scope& scope, const xmlNode* reference);

  void ReadSimpleType(SimpleType& type, const Scope& scope, const xmlNode* node);
  const SimpleType* AnonymousSimpleType(const Scope& scope, const xmlNode* node, const std::string& context);
  const SimpleType* SimpleTypeOf(const Scope& scope, const xmlNode* holder, const char* attribute,
                                 const std::string& context);
  void ReadFacets(SimpleType& type, const Scope& scope, const xmlNode* restriction);
  void ReadComplexType(ComplexType& type, const Scope& scope, const xmlNode* node);
  void ReadComplexTypeContent(ComplexType& type, const Scope& scope, const xmlNode* node);
  void ReadSimpleContent(ComplexType& type, const Scope& scope, const xmlNode* node);
  void ReadComplexContent(ComplexType& type, const Scope& scope, const xmlNode* node);
  void ReadContentAndAttributes(ComplexType& type, const Scope& scope, const xmlNode* parent);
  void ReadAttributes(std::vector<AttributeUse>& uses, std::optional<Wildcard>& anyAttribute,
                      const Scope& scope, const xmlNode* parent, std::vector<QualifiedName>& groupsSeen,
                      const std::string& context);
  std::optional<Particle> ReadParticle(const Scope& scope, const xmlNode* node, const std::string& context);
  void ReadModelGroup(ModelGroup& group, const Scope& scope, const xmlNode* node, const std::string& context);
  const ElementDeclaration* ReadLocalElement(const Scope& scope, const xmlNode* node,
                                             const std::string& context);
  void ReadElement(ElementDeclaration& element, const Scope& scope, const xmlNode* node,
                   const std::string& context);
  AttributeUse ReadAttributeUse(const Scope& scope, const xmlNode* node, const std::string& context);
  void ReadAttribute(AttributeDeclaration& attribute, const Scope& scope, const xmlNode* node,
                     const std::string& context);
  Wildcard ReadWildcard(const Scope& scope, const xmlNode* node);
  void Annotate(Annotated& component, const Scope& scope, const xmlNode* node) const;
  std::string TypeLabel(const xmlNode* node, const char* attribute) const;

  bool Qualified(const Scope& scope, const xmlNode* node, const char* formDefault) const;

  const SchemaSet& m_set;
  SchemaModel& m_model;
  std::map<Kind, std::map<QualifiedName, std::vector<Definition>>> m_definitions;
  std::map<const xmlNode*, const void*> m_built;  // definition node -> component
  std::map<std::string, const SimpleType*, std::less<>> m_builtins;
  std::vector<const xmlNode*> m_groupsBeingRead;  // in the content of the complex type being read
  // The name being redefined by each redefinition node, and its version.
  std::map<const xmlNode*, std::pair<QualifiedName, std::size_t>> m_redefinitionOf;
};

}  // namespace ostrel::xsd
