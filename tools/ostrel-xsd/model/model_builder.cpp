// SPDX-License-Identifier: MIT
#include "model/model_builder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "loading/libxml_ownership.h"
#include "model/builtin_types.h"

namespace ostrel::xsd {
namespace {

// The children that are schema elements, annotations left out.
std::vector<const xmlNode*> SchemaChildren(const xmlNode* node) {
  // Holds the direct children in document order. The nodes still belong to the parsed document, so
  // the pointers are good only while that document lives.
  std::vector<const xmlNode*> children;
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    // Text, comments and processing instructions are dropped with the annotations, which lets
    // callers take the first entry as the first meaningful child, as the derivation readers do.
    if (child->type != XML_ELEMENT_NODE || IsSchemaElement(child, "annotation")) continue;
    children.push_back(child);
  }
  return children;
}

// Looks at direct children and not deeper, so a simpleType nested in a restriction is not mistaken
// for one of the holder itself.
const xmlNode* FirstChild(const xmlNode* node, std::string_view localName) {
  for (const xmlNode* child : SchemaChildren(node)) {
    if (IsSchemaElement(child, localName)) return child;
  }
  return nullptr;
}

// Turns each run of blanks into one space and drops those at both ends: "  a \n b " becomes "a b".
// Lists collapsed this way can be split at single spaces.
std::string Collapsed(std::string_view text) {
  std::string out;
  bool space = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A blank is only remembered here and written when another character follows. Leading blanks
      // are dropped because `out` is still empty, trailing ones because nothing follows them.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// `text` as a value of xs:QName where `node` holds it: its prefix (or the
// default namespace) resolved by the declarations in scope there; none when
// it is no qualified name, or its prefix is bound nowhere.
std::optional<QualifiedName> QualifiedValue(const xmlNode* node, const std::string& text) {
  const std::string name = Collapsed(text);
  const std::size_t colon = name.find(':');
  // Refuses empty text, inner blanks, a colon at either end and a second colon. Without a colon,
  // `colon + 1` wraps to 0 and equals the size only for an empty name, which the first test has
  // already caught.
  if (name.empty() || name.find(' ') != std::string::npos || colon == 0 || colon + 1 == name.size() ||
      name.find(':', colon == std::string::npos ? 0 : colon + 1) != std::string::npos)
    return std::nullopt;
  const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
  // libxml2 takes a null prefix as a request for the default namespace, so an empty prefix must be
  // passed as null and not as an empty string.
  const xmlNs* ns =
      xmlSearchNs(node->doc, const_cast<xmlNode*>(node), prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
  // An unbound prefix makes the text no qualified name, whereas a missing default namespace just
  // means the name is in no namespace. Resolve throws in the first case; here it is normal,
  // because an enumeration value may merely look like "a:b".
  if (ns == nullptr && !prefix.empty()) return std::nullopt;
  return QualifiedName{ns != nullptr ? reinterpret_cast<const char*>(ns->href) : "",
                       colon == std::string::npos ? name : name.substr(colon + 1)};
}

// The prefix a schema document's root binds to `uri` ("" for none).
std::string DeclaredPrefix(const xmlNode* root, const std::string& uri) {
  if (uri.empty()) return {};
  // Declarations are tried in the order of the root element, and the first prefix bound to the URI
  // wins. A default declaration has a null prefix and is passed over, so a namespace bound that
  // way alone gives "".
  for (const xmlNs* ns = root->nsDef; ns != nullptr; ns = ns->next) {
    if (ns->prefix != nullptr && ns->href != nullptr && uri == reinterpret_cast<const char*>(ns->href))
      return reinterpret_cast<const char*>(ns->prefix);
  }
  return {};
}

// "true" and "1" are the two spellings xs:boolean has for true. An absent attribute counts as
// false, which is the schema default for abstract, nillable and mixed.
bool IsTrue(const std::optional<std::string>& value) { return value && (*value == "true" || *value == "1"); }

// Must name the same elements as the branches of ReadParticle; a kind known here but not there
// would yield no particle.
bool IsParticleElement(const xmlNode* node) {
  return IsSchemaElement(node, "element") || IsSchemaElement(node, "group") ||
         IsSchemaElement(node, "sequence") || IsSchemaElement(node, "choice") ||
         IsSchemaElement(node, "all") || IsSchemaElement(node, "any");
}

// Gives none for the other children a restriction may have, such as an inline simpleType or
// attributes, and ReadFacets relies on that to skip them.
std::optional<FacetKind> FacetKindOf(const xmlNode* node) {
  static const std::array<std::pair<std::string_view, FacetKind>, 12> kFacets = {{
      {"length", FacetKind::Length},
      {"minLength", FacetKind::MinLength},
      {"maxLength", FacetKind::MaxLength},
      {"pattern", FacetKind::Pattern},
      {"enumeration", FacetKind::Enumeration},
      {"whiteSpace", FacetKind::WhiteSpace},
      {"minInclusive", FacetKind::MinInclusive},
      {"minExclusive", FacetKind::MinExclusive},
      {"maxInclusive", FacetKind::MaxInclusive},
      {"maxExclusive", FacetKind::MaxExclusive},
      {"totalDigits", FacetKind::TotalDigits},
      {"fractionDigits", FacetKind::FractionDigits},
  }};
  for (const auto& [name, kind] : kFacets) {
    if (IsSchemaElement(node, name)) return kind;
  }
  return std::nullopt;
}

// minOccurs/maxOccurs as libxml2 reads them: digits between blanks, a value
// past INT_MAX saturating (the validator has refused the schema when the
// text is no number at all, or a maxOccurs beyond its own bound).
int Occurs(const std::optional<std::string>& text, int fallback) {
  if (!text) return fallback;
  int value = 0;
  for (const char c : *text) {
    // Skipping characters that are no digits is what ignores the blanks. It also means "unbounded"
    // would come out as 0, so ReadParticle tests for that word before it calls this.
    if (c < '0' || c > '9') continue;
    const int digit = c - '0';
    // The test is made before multiplying, so the int cannot overflow. With a maximum of
    // 2147483647, the value 214748364 still takes a 7, as (max - 7) / 10 is 214748364, but with an
    // 8 the limit drops to 214748363 and the result saturates. Once at the maximum it stays there
    // for further digits.
    value = value > (std::numeric_limits<int>::max() - digit) / 10 ? std::numeric_limits<int>::max()
                                                                   : value * 10 + digit;
  }
  return value;
}

// Looks for fixed before default, so fixed wins if both are present; XML Schema allows just one of
// them on a declaration.
std::optional<ValueConstraint> ConstraintOf(const xmlNode* node) {
  if (const auto fixed = Attribute(node, "fixed"))
    return ValueConstraint{ValueConstraint::Kind::Fixed, *fixed};
  if (const auto value = Attribute(node, "default"))
    return ValueConstraint{ValueConstraint::Kind::Default, *value};
  return std::nullopt;
}

// Indexed by the numeric value of the builder's Kind, so the names must stand in the order of that
// enumeration and the argument must lie between 0 and 5.
const char* KindName(int kind) {
  constexpr std::array<const char*, 6> kNames = {"element",     "attribute",   "complex type",
                                                 "simple type", "model group", "attribute group"};
  return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace

ModelBuilder::ModelBuilder(const SchemaSet& set, SchemaModel& model) : m_set(set), m_model(model) {}

// Works in passes: first the definitions of all documents are recorded by name, then the
// redefinitions are put on top, and only then are components built. Components are built on demand
// through their names, so a type may refer to one defined later or in another document.
void ModelBuilder::Build() {
  // xs:anyType exists before anything is read because references to it are answered with this one
  // object. Its address is kept, as are those of other stored components, so the stores must not
  // move their elements when they grow.
  ComplexType& anyType = m_model.m_complexStore.emplace_back();
  anyType.name = QualifiedName{kSchemaNamespace, "anyType"};
  anyType.content = ContentKind::Mixed;
  m_model.m_anyType = &anyType;
  for (const LoadedDocument& document : m_set.Documents()) {
    const std::string ns = document.targetNamespace.value_or("");
    // The first document of a namespace decides its file name and prefix; later ones of the same
    // namespace change neither. A document at "schemas/track.xsd" gives the file name "track".
    // Documents without a target namespace share the key "".
    if (!m_model.m_namespaceFiles.contains(ns)) {
      m_model.m_namespaces.push_back(ns);
      m_model.m_namespaceFiles[ns] = std::filesystem::path(document.document.Path()).stem().string();
      m_model.m_namespacePrefixes[ns] = DeclaredPrefix(document.document.Root(), ns);
    }
    Collect(document);
  }
  // Runs after each document has been collected, so that the original definitions sit below their
  // redefinitions in the version lists. Going backwards through the set makes the redefinitions of
  // earlier documents the newest, and the newest version is what an ordinary reference gets.
  for (auto document = m_set.Documents().rbegin(); document != m_set.Documents().rend(); ++document) {
    CollectRedefinitions(*document);
  }
  // Every global component, newest versions first read through their names.
  for (const LoadedDocument& document : m_set.Documents()) {
    // Names are looked up from a plain scope with no redefinition in progress, so Find answers
    // with the newest version even when `child` is the original definition. The original is then
    // reached through the redefinition that refers to it.
    const Scope scope(&document);
    for (const xmlNode* child : SchemaChildren(document.document.Root())) {
      const std::optional<std::string> name = Attribute(child, "name");
      if (!name) continue;
      const QualifiedName qualified{document.targetNamespace.value_or(""), *name};
      // The results are dropped because the lookup itself enters the type in the model's lists.
      // Attributes, groups and attribute groups are not built here: they enter the model when
      // something refers to them.
      if (IsSchemaElement(child, "complexType")) ComplexTypeNamed(qualified, scope, child);
      if (IsSchemaElement(child, "simpleType")) SimpleTypeNamed(qualified, scope, child);
      // The element list follows document order whether or not the element was already built
      // through a reference, and SchemaModel::Build takes its order of substitutes from it.
      if (IsSchemaElement(child, "element"))
        m_model.m_globalElements.push_back(GlobalElement(qualified, scope, child));
    }
  }
}

void ModelBuilder::Collect(const LoadedDocument& document) {
  static const std::array<std::pair<std::string_view, Kind>, 6> kGlobals = {{
      {"element", Kind::Element},
      {"attribute", Kind::Attribute},
      {"complexType", Kind::ComplexType},
      {"simpleType", Kind::SimpleType},
      {"group", Kind::Group},
      {"attributeGroup", Kind::AttributeGroup},
  }};
  // Visits the top level of the document and nothing deeper. The contents of a redefine element
  // are left to CollectRedefinitions, which has to run later.
  for (const xmlNode* child : SchemaChildren(document.document.Root())) {
    for (const auto& [elementName, kind] : kGlobals) {
      if (!IsSchemaElement(child, elementName)) continue;
      const std::optional<std::string> name = Attribute(child, "name");
      if (!name) continue;
      // Kinds have separate tables, so an element and a type may share a name. The entry keeps the
      // addresses of the document and the node, so the schema set has to stay in place while the
      // builder works.
      m_definitions[kind][{document.targetNamespace.value_or(""), *name}].push_back({&document, child});
    }
  }
}

void ModelBuilder::CollectRedefinitions(const LoadedDocument& document) {
  for (const xmlNode* redefine : SchemaChildren(document.document.Root())) {
    if (!IsSchemaElement(redefine, "redefine")) continue;
    for (const xmlNode* child : SchemaChildren(redefine)) {
      const std::optional<std::string> name = Attribute(child, "name");
      if (!name) continue;
      // XML Schema lets redefine hold complex types, simple types, groups and attribute groups
      // besides annotations, so what is none of the first three is taken as an attribute group.
      const Kind kind = IsSchemaElement(child, "complexType")  ? Kind::ComplexType
                        : IsSchemaElement(child, "simpleType") ? Kind::SimpleType
                        : IsSchemaElement(child, "group")      ? Kind::Group
                                                               : Kind::AttributeGroup;
      const QualifiedName qualified{document.targetNamespace.value_or(""), *name};
      auto& versions = m_definitions[kind][qualified];
      versions.push_back({&document, child});
      // Remembers the position of this version. With the original at index 0, the first
      // redefinition is stored with index 1, and a reference it makes to its own name is later
      // sent to index 0.
      m_redefinitionOf[child] = {qualified, versions.size() - 1};
    }
  }
}

SourceLocation ModelBuilder::Where(const Scope& scope, const xmlNode* node) const {
  return scope.document->document.Where(node);
}

// Turns a reference such as "t:Point" into a namespace and a local name by the declarations in
// scope at `node`. `scope` must be that of the document holding the node, as it supplies the error
// location and the target namespace.
QualifiedName ModelBuilder::Resolve(const Scope& scope, const xmlNode* node, const std::string& text) const {
  const std::size_t colon = text.find(':');
  const std::string prefix = colon == std::string::npos ? std::string() : text.substr(0, colon);
  const std::string local = colon == std::string::npos ? text : text.substr(colon + 1);
  const xmlNs* ns =
      xmlSearchNs(node->doc, const_cast<xmlNode*>(node), prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
  // An undeclared prefix is an error, but a name without prefix and without default namespace is
  // valid and gets the empty URI.
  if (ns == nullptr && !prefix.empty()) {
    throw GeneratorError(Where(scope, node), "the prefix '" + prefix + "' of '" + text + "' is not declared");
  }
  std::string uri = ns != nullptr ? reinterpret_cast<const char*>(ns->href) : "";
  // A document without target namespace included into one takes it on for
  // its unqualified references too.
  if (uri.empty() && !scope.document->document.DeclaredNamespace())
    uri = scope.document->targetNamespace.value_or("");
  return {uri, local};
}

// Returns the definition a reference means and writes its index to `version`. The reference node
// serves just to place the error message. The result refers into the version list, so no version
// may be added while it is in use.
const ModelBuilder::Definition& ModelBuilder::Find(Kind kind, const QualifiedName& name, const Scope& scope,
                                                   const xmlNode* reference, std::size_t& version) const {
  const auto byKind = m_definitions.find(kind);
  const bool known = byKind != m_definitions.end() && byKind->second.contains(name);
  if (!known) {
    throw GeneratorError(Where(scope, reference), std::string("no ") + KindName(static_cast<int>(kind)) +
                                                      " named '" + name.localName + "' in the namespace '" +
                                                      name.namespaceURI + "'");
  }
  const std::vector<Definition>& versions = byKind->second.at(name);
  // Inside a redefinition, a reference to the redefined name means the version below it. With
  // versions {original, redefinition} and scope.version 1, that reference gets index 0 while
  // others get index 1. The kind is compared too, since a group and a type may have the same name.
  const bool selfReference = scope.redefinedName == name && scope.redefining == kind;
  version = selfReference ? scope.version - 1 : versions.size() - 1;
  return versions[version];
}

// Makes one SimpleType for each built-in name on first use and hands out the same pointer later.
// The type is not entered in m_simpleTypes, so that list holds types from the schemas alone. Its
// variety stays at the default, Builtin.
const SimpleType* ModelBuilder::Builtin(std::string_view name) {
  if (const auto known = m_builtins.find(name); known != m_builtins.end()) return known->second;
  SimpleType& type = m_model.m_simpleStore.emplace_back();
  type.name = QualifiedName{kSchemaNamespace, std::string(name)};
  type.builtin = std::string(name);
  m_builtins.emplace(std::string(name), &type);
  return &type;
}

// In the XML Schema namespace the built-in types come first, as the
// validator looks them up; a schema of that namespace (the schema for
// schemas) defines the others.
bool ModelBuilder::IsBuiltinSimpleType(const QualifiedName& name) {
  return name.namespaceURI == kSchemaNamespace && FindBuiltinType(name.localName) != nullptr;
}

// Serves places where the schema allows a simple or a complex type, and the variant tells the
// caller which it got.
TypeReference ModelBuilder::TypeNamed(const QualifiedName& name, const Scope& scope,
                                      const xmlNode* reference) {
  // Has to be asked before the tables, because xs:anyType is neither in the built-in simple types
  // nor necessarily defined by a document.
  if (name == QualifiedName{kSchemaNamespace, "anyType"}) return m_model.AnyType();
  const auto simple = m_definitions[Kind::SimpleType].find(name);
  if (IsBuiltinSimpleType(name) || simple != m_definitions[Kind::SimpleType].end())
    return SimpleTypeNamed(name, scope, reference);
  // A name found in neither table also ends here, so the error for an unknown type speaks of a
  // complex type.
  return ComplexTypeNamed(name, scope, reference);
}

// A definition is read in the scope of its own document, not that of the reference. Prefix errors,
// the target namespace and the form defaults would otherwise come from the wrong document.
ModelBuilder::Scope ModelBuilder::DefinitionScope(const Definition& definition, Kind kind,
                                                  const QualifiedName& name) const {
  Scope inner(definition.document, kind);
  // For a redefinition, the name and version are put into the scope so that Find can recognize a
  // reference to itself. For an ordinary definition they keep their initial values.
  if (const auto redefined = m_redefinitionOf.find(definition.node); redefined != m_redefinitionOf.end()) {
    inner.redefinedName = name;
    inner.version = redefined->second.second;
  }
  return inner;
}

const SimpleType* ModelBuilder::SimpleTypeNamed(const QualifiedName& name, const Scope& scope,
                                                const xmlNode* reference) {
  if (IsBuiltinSimpleType(name)) return Builtin(name.localName);
  std::size_t version = 0;
  const Definition& definition = Find(Kind::SimpleType, name, scope, reference, version);
  // The node and not the name identifies the type, so two versions of a redefined type become two
  // SimpleType objects that bear the same name.
  return BuiltOnce(definition.node, m_model.m_simpleStore, [&](SimpleType& type) {
    // The name must be set before reading, because ReadSimpleType builds the contexts of nested
    // anonymous types from it. The type also enters the list before its base or member types do,
    // so the list is not in order of dependency.
    type.name = name;
    m_model.m_simpleTypes.push_back(&type);
    ReadSimpleType(type, DefinitionScope(definition, Kind::SimpleType, name), definition.node);
  });
}

const ComplexType* ModelBuilder::ComplexTypeNamed(const QualifiedName& name, const Scope& scope,
                                                  const xmlNode* reference) {
  // Keeps the single xs:anyType object in use for callers that come here directly, such as
  // ReadComplexContent with an extension of it.
  if (name == QualifiedName{kSchemaNamespace, "anyType"}) return m_model.AnyType();
  std::size_t version = 0;
  const Definition& definition = Find(Kind::ComplexType, name, scope, reference, version);
  // As with simple types, the definition node is the key. A redefinition that extends its own name
  // therefore gets the previous version as a separate base object.
  return BuiltOnce(definition.node, m_model.m_complexStore, [&](ComplexType& type) {
    type.name = name;
    m_model.m_complexTypes.push_back(&type);
    ReadComplexType(type, DefinitionScope(definition, Kind::ComplexType, name), definition.node);
  });
}

const ElementDeclaration* ModelBuilder::GlobalElement(const QualifiedName& name, const Scope& scope,
                                                      const xmlNode* reference) {
  std::size_t version = 0;
  const Definition& definition = Find(Kind::Element, name, scope, reference, version);
  return BuiltOnce(definition.node, m_model.m_elementStore, [&](ElementDeclaration& element) {
    element.name = name;
    element.global = true;
    // A global element starts a fresh context path with its local name. The scope carries no
    // redefinition, since XML Schema cannot redefine elements.
    ReadElement(element, Scope(definition.document), definition.node, name.localName);
  });
}

const AttributeDeclaration* ModelBuilder::GlobalAttribute(const QualifiedName& name, const Scope& scope,
                                                          const xmlNode* reference) {
  std::size_t version = 0;
  const Definition& definition = Find(Kind::Attribute, name, scope, reference, version);
  return BuiltOnce(definition.node, m_model.m_attributeStore, [&](AttributeDeclaration& attribute) {
    attribute.name = name;
    attribute.global = true;
    // The "@" marks the context of an attribute, so an anonymous type in a global attribute "lang"
    // is known as "@lang".
    ReadAttribute(attribute, Scope(definition.document), definition.node, "@" + name.localName);
  });
}

const ModelGroup* ModelBuilder::NamedGroup(const QualifiedName& name, const Scope& scope,
                                           const xmlNode* reference) {
  std::size_t version = 0;
  const Definition& definition = Find(Kind::Group, name, scope, reference, version);
  // The list holds the groups now open, outermost first. If A contains B and B refers to A, it is
  // {A, B} when A turns up again, and the reference is refused. Nodes are compared and not names,
  // so a redefined group may contain its previous version.
  if (std::find(m_groupsBeingRead.begin(), m_groupsBeingRead.end(), definition.node) !=
      m_groupsBeingRead.end()) {
    throw GeneratorError(Where(scope, reference), "the model group '" + name.localName + "' contains itself");
  }
  // Known before it is read: a type inside the group's content may use the
  // group again (an element whose content is the group it belongs to).
  return BuiltOnce(definition.node, m_model.m_groupStore, [&](ModelGroup& group) {
    // The content is resolved where the group is defined, while the circularity error above is
    // placed at the reference that closes the circle.
    const Scope inner = DefinitionScope(definition, Kind::Group, name);
    const std::vector<const xmlNode*> children = SchemaChildren(definition.node);
    if (children.size() > 1)
      throw GeneratorError(Where(inner, definition.node), "a model group needs one compositor");
    // A group without compositor (the validator takes one) is an empty
    // sequence.
    if (children.empty()) return;
    // The group counts as open just while its content is read. Left on the list, it would make a
    // second, legal reference to it look like a circle.
    m_groupsBeingRead.push_back(definition.node);
    ReadModelGroup(group, inner, children.front(), name.localName);
    m_groupsBeingRead.pop_back();
  });
}

// Fills the fields shared by annotated components. Of several annotations the first is used, and
// in it the first documentation element, even if that one is empty.
void ModelBuilder::Annotate(Annotated& component, const Scope& scope, const xmlNode* node) const {
  component.where = Where(scope, node);
  component.targetNamespace = scope.document->targetNamespace.value_or("");
  const xmlNode* annotation = nullptr;
  // Walks the raw child list because SchemaChildren leaves annotations out, so text nodes pass
  // through the test as well.
  for (const xmlNode* child = node->children; child != nullptr && annotation == nullptr;
       child = child->next) {
    if (IsSchemaElement(child, "annotation")) annotation = child;
  }
  if (annotation == nullptr) return;
  for (const xmlNode* child = annotation->children; child != nullptr; child = child->next) {
    if (!IsSchemaElement(child, "documentation")) continue;
    // xmlNodeGetContent returns a newly allocated string that the caller must free, which the
    // owning pointer does. A null result becomes an empty documentation.
    XmlCharPtr text(xmlNodeGetContent(child));
    component.documentation = Collapsed(text ? reinterpret_cast<const char*>(text.get()) : "");
    return;
  }
}

// Keeps the type name as the schema writes it, prefix included, because the label is for readers
// and not for lookup. ReadElement replaces the fallback where an element takes its type from
// elsewhere.
std::string ModelBuilder::TypeLabel(const xmlNode* node, const char* attribute) const {
  if (const auto written = Attribute(node, attribute)) return *written;
  return "anonymous type";
}

// The form attribute on the declaration decides first, then the default on the root of its
// document, and without either the name is unqualified. `formDefault` is "elementFormDefault" or
// "attributeFormDefault", according to the declaration.
bool ModelBuilder::Qualified(const Scope& scope, const xmlNode* node, const char* formDefault) const {
  if (const auto form = Attribute(node, "form")) return *form == "qualified";
  return Attribute(scope.document->document.Root(), formDefault).value_or("unqualified") == "qualified";
}

QualifiedName ModelBuilder::Named(const Scope& scope, const xmlNode* node) const {
  return {scope.document->targetNamespace.value_or(""), Attribute(node, "name").value_or("")};
}

// --- simple types ---------------------------------------------------------------

const SimpleType* ModelBuilder::AnonymousSimpleType(const Scope& scope, const xmlNode* node,
                                                    const std::string& context) {
  // Uses the node as its key, as named types do. The scope is that of the surrounding definition,
  // so a redefinition in progress still applies inside the anonymous type.
  return BuiltOnce(node, m_model.m_simpleStore, [&](SimpleType& type) {
    type.context = context;
    m_model.m_simpleTypes.push_back(&type);
    ReadSimpleType(type, scope, node);
  });
}

// The simple type named by `attribute` of `holder`, or defined in its
// simpleType child, or xs:anySimpleType.
const SimpleType* ModelBuilder::SimpleTypeOf(const Scope& scope, const xmlNode* holder, const char* attribute,
                                             const std::string& context) {
  // The attribute is tried before the inline definition; XML Schema does not allow both at once.
  if (const auto named = Attribute(holder, attribute))
    return SimpleTypeNamed(Resolve(scope, holder, *named), scope, holder);
  if (const xmlNode* inline_ = FirstChild(holder, "simpleType"))
    return AnonymousSimpleType(scope, inline_, context);
  return Builtin("anySimpleType");
}

// Adds the facets of this restriction step in document order, so several enumeration or pattern
// facets stay separate entries. Facets of the base are not merged in; they are found by following
// `base`.
void ModelBuilder::ReadFacets(SimpleType& type, const Scope& scope, const xmlNode* restriction) {
  for (const xmlNode* child : SchemaChildren(restriction)) {
    const std::optional<FacetKind> kind = FacetKindOf(child);
    if (!kind) continue;
    Facet facet{*kind, Attribute(child, "value").value_or(""), {}, Where(scope, child), {}};
    // Resolved now because the meaning of a prefix depends on the declarations in scope at this
    // node, which the finished model no longer has. A value such as "two words" gets none and
    // keeps just its text.
    if (*kind == FacetKind::Enumeration) facet.qualifiedValue = QualifiedValue(child, facet.value);
    // A facet does not derive from Annotated, so a temporary one collects the annotation and just
    // its documentation is kept.
    Annotated notes;
    Annotate(notes, scope, child);
    facet.documentation = notes.documentation;
    type.facets.push_back(std::move(facet));
  }
}

void ModelBuilder::ReadSimpleType(SimpleType& type, const Scope& scope, const xmlNode* node) {
  Annotate(type, scope, node);
  // Contexts of nested types grow from here: in a named type "Shape", an anonymous base is
  // "Shape/base" and an anonymous list item "Shape/item". An anonymous type continues its own
  // path.
  const std::string context = type.name ? type.name->localName : type.context;
  for (const xmlNode* child : SchemaChildren(node)) {
    if (IsSchemaElement(child, "restriction")) {
      type.variety = SimpleVariety::Restriction;
      type.base = SimpleTypeOf(scope, child, "base", context + "/base");
      ReadFacets(type, scope, child);
    } else if (IsSchemaElement(child, "list")) {
      type.variety = SimpleVariety::List;
      type.itemType = SimpleTypeOf(scope, child, "itemType", context + "/item");
    } else if (IsSchemaElement(child, "union")) {
      type.variety = SimpleVariety::Union;
      // Members named in the attribute come before inline ones. The order has to be kept, since
      // XML Schema tries the members of a union in this order and the first that accepts the value
      // decides its type.
      if (const auto members = Attribute(child, "memberTypes")) {
        std::size_t start = 0;
        const std::string list = Collapsed(*members);
        while (start < list.size()) {
          // The last item has no space after it, so the end is capped at the length. For "a b" the
          // items are at 0 to 1 and 2 to 3; `start` then becomes 4 and the loop ends.
          const std::size_t end = std::min(list.find(' ', start), list.size());
          type.memberTypes.push_back(
              SimpleTypeNamed(Resolve(scope, child, list.substr(start, end - start)), scope, child));
          start = end + 1;
        }
      }
      // Numbers the inline members alone, from 1, so the first one in "Size" is "Size/member1" no
      // matter how many named members come before it.
      int index = 0;
      for (const xmlNode* member : SchemaChildren(child)) {
        if (!IsSchemaElement(member, "simpleType")) continue;
        type.memberTypes.push_back(
            AnonymousSimpleType(scope, member, context + "/member" + std::to_string(++index)));
      }
    }
  }
}

// --- complex types --------------------------------------------------------------

// A named group met again inside a complex type is no group containing
// itself: the type is the content of an element of the group, not a part of
// it. Each type's content starts with no group being read.
void ModelBuilder::ReadComplexType(ComplexType& type, const Scope& scope, const xmlNode* node) {
  std::vector<const xmlNode*> enclosing = std::exchange(m_groupsBeingRead, {});
  ReadComplexTypeContent(type, scope, node);
  // Back in the surrounding group, its circularity check must see the same open groups as before
  // the type was read.
  m_groupsBeingRead = std::move(enclosing);
}

// Tells apart the three ways to write a complex type: simple content, complex content with a
// derivation, or particles and attributes written directly in the type.
void ModelBuilder::ReadComplexTypeContent(ComplexType& type, const Scope& scope, const xmlNode* node) {
  Annotate(type, scope, node);
  type.abstract = IsTrue(Attribute(node, "abstract"));
  const bool mixed = IsTrue(Attribute(node, "mixed"));
  // Simple content returns early, so the mixed attribute of the type has no effect on it.
  if (const xmlNode* simple = FirstChild(node, "simpleContent")) {
    ReadSimpleContent(type, scope, simple);
    return;
  }
  if (const xmlNode* complex = FirstChild(node, "complexContent")) {
    const auto mixedHere = Attribute(complex, "mixed");
    ReadComplexContent(type, scope, complex);
    // A mixed attribute on complexContent overrides the one on the type: mixed="true" outside and
    // mixed="false" inside gives content that is not mixed. The outer value counts just when the
    // inner one is absent.
    const bool isMixed = mixedHere ? IsTrue(mixedHere) : mixed;
    // Must follow ReadComplexContent, which sets the content kind from the particle alone and
    // would overwrite this.
    if (isMixed) type.content = ContentKind::Mixed;
    return;
  }
  ReadContentAndAttributes(type, scope, node);
  // Mixed is tested first because text is allowed even in a type without child elements, which
  // would otherwise count as Empty.
  type.content = mixed ? ContentKind::Mixed : type.particle ? ContentKind::ElementOnly : ContentKind::Empty;
}

// `parent` is the complexType itself or the extension or restriction in it, since both hold their
// particle and attributes in the same way.
void ModelBuilder::ReadContentAndAttributes(ComplexType& type, const Scope& scope, const xmlNode* parent) {
  const std::string context = type.name ? type.name->localName : type.context;
  for (const xmlNode* child : SchemaChildren(parent)) {
    // A complex type has at most one particle at its top level, so the first is taken and further
    // ones are not read.
    if (IsParticleElement(child) && !type.particle) type.particle = ReadParticle(scope, child, context);
  }
  // Starts empty for each type: a group is to be added once within a type, but again in the next
  // type that uses it.
  std::vector<QualifiedName> groupsSeen;
  ReadAttributes(type.attributes, type.anyAttribute, scope, parent, groupsSeen, context);
}

void ModelBuilder::ReadSimpleContent(ComplexType& type, const Scope& scope, const xmlNode* node) {
  const std::vector<const xmlNode*> children = SchemaChildren(node);
  // Annotations are already filtered out, so the first child is the extension or restriction.
  const xmlNode* derivation = children.empty() ? nullptr : children.front();
  if (derivation == nullptr)
    throw GeneratorError(Where(scope, node), "simple content without extension or restriction");
  const std::string context = type.name ? type.name->localName : type.context;
  type.content = ContentKind::Simple;
  type.derivationWhere = Where(scope, derivation);
  // The base may be a simple type or a complex type that has simple content itself, which is why
  // both tables are asked.
  const TypeReference base =
      TypeNamed(Resolve(scope, derivation, Attribute(derivation, "base").value_or("")), scope, derivation);
  const bool extension = IsSchemaElement(derivation, "extension");
  type.derivation = extension ? Derivation::Extension : Derivation::Restriction;
  if (const auto* simple = std::get_if<const SimpleType*>(&base)) {
    type.baseSimple = *simple;
    type.simpleContent = *simple;
  } else if (const auto* complex = std::get_if<const ComplexType*>(&base)) {
    type.baseComplex = *complex;
    // The text type is copied from the base now, so the base must have been read by this point. It
    // is null if the base has no simple content.
    type.simpleContent = (*complex)->simpleContent;
  }
  if (!extension) {
    // A restriction narrows the text as well, so a simple type is made up to hold its facets. No
    // simpleType element stands for it, so it is stored directly and not under a node. For a type
    // "Angle" its context is "Angle/content".
    SimpleType& restricted = m_model.m_simpleStore.emplace_back();
    restricted.context = context + "/content";
    restricted.variety = SimpleVariety::Restriction;
    restricted.where = type.derivationWhere;
    restricted.targetNamespace = type.targetNamespace;
    const xmlNode* inlineBase = FirstChild(derivation, "simpleType");
    // An inline simpleType replaces the text type of the base as the starting point. This must be
    // read before simpleContent is redirected to `restricted` below, or the new type would become
    // its own base.
    restricted.base = inlineBase != nullptr
                          ? AnonymousSimpleType(scope, inlineBase, context + "/content/base")
                          : type.simpleContent;
    ReadFacets(restricted, scope, derivation);
    m_model.m_simpleTypes.push_back(&restricted);
    type.simpleContent = &restricted;
  }
  std::vector<QualifiedName> groupsSeen;
  ReadAttributes(type.attributes, type.anyAttribute, scope, derivation, groupsSeen, context);
}

void ModelBuilder::ReadComplexContent(ComplexType& type, const Scope& scope, const xmlNode* node) {
  const std::vector<const xmlNode*> children = SchemaChildren(node);
  const xmlNode* derivation = children.empty() ? nullptr : children.front();
  if (derivation == nullptr)
    throw GeneratorError(Where(scope, node), "complex content without extension or restriction");
  const QualifiedName baseName = Resolve(scope, derivation, Attribute(derivation, "base").value_or(""));
  const bool extension = IsSchemaElement(derivation, "extension");
  // Restricting xs:anyType is the long form of a complex type without derivation, so it leaves
  // `derivation` at None and no base. An extension of xs:anyType is recorded, as it does inherit
  // something.
  const bool ofAnyType = baseName == QualifiedName{kSchemaNamespace, "anyType"};
  if (!ofAnyType || extension) {
    type.derivation = extension ? Derivation::Extension : Derivation::Restriction;
    // Complex content can derive from complex types alone, so the simple types are not searched
    // and a simple base name is reported as an unknown complex type.
    type.baseComplex = ComplexTypeNamed(baseName, scope, derivation);
    type.derivationWhere = Where(scope, derivation);
  }
  ReadContentAndAttributes(type, scope, derivation);
  // Describes what this step writes and not what it inherits: an extension that adds just
  // attributes is Empty here although its base may have elements. Users of the model have to
  // follow baseComplex for the full content.
  type.content = type.particle ? ContentKind::ElementOnly : ContentKind::Empty;
}

// Flattens attribute groups by calling itself, adding to the same `uses` and `groupsSeen`.
// Attributes end up in document order, with those of a group at the place of its reference.
void ModelBuilder::ReadAttributes(std::vector<AttributeUse>& uses, std::optional<Wildcard>& anyAttribute,
                                  const Scope& scope, const xmlNode* parent,
                                  std::vector<QualifiedName>& groupsSeen, const std::string& context) {
  for (const xmlNode* child : SchemaChildren(parent)) {
    if (IsSchemaElement(child, "attribute")) {
      uses.push_back(ReadAttributeUse(scope, child, context));
    } else if (IsSchemaElement(child, "anyAttribute")) {
      anyAttribute = ReadWildcard(scope, child);
    } else if (IsSchemaElement(child, "attributeGroup")) {
      const QualifiedName name = Resolve(scope, child, Attribute(child, "ref").value_or(""));
      std::size_t version = 0;
      const Definition& definition = Find(Kind::AttributeGroup, name, scope, child, version);
      // A redefined group may refer to itself to include its previous version. Its name is then
      // already in the list, so the second test lets it through. For a redefined "common", the
      // outer reference reads version 1, and the reference inside that one reads version 0.
      if (std::find(groupsSeen.begin(), groupsSeen.end(), name) != groupsSeen.end() &&
          scope.redefinedName != name) {
        continue;  // an attribute group reached twice adds its attributes once
      }
      // Entered before the group is read, so that groups referring to each other in a circle stop
      // at the second visit.
      groupsSeen.push_back(name);
      ReadAttributes(uses, anyAttribute, DefinitionScope(definition, Kind::AttributeGroup, name),
                     definition.node, groupsSeen, context);
    }
  }
}

AttributeUse ModelBuilder::ReadAttributeUse(const Scope& scope, const xmlNode* node,
                                            const std::string& context) {
  AttributeUse use;
  use.where = Where(scope, node);
  // The default "optional" leaves both flags false, and so does a value that is neither "required"
  // nor "prohibited".
  const std::string kind = Attribute(node, "use").value_or("optional");
  use.required = kind == "required";
  use.prohibited = kind == "prohibited";
  // Matters for a reference, where a default or fixed value on the use takes precedence over that
  // of the global declaration.
  use.constraint = ConstraintOf(node);
  if (const auto ref = Attribute(node, "ref")) {
    use.declaration = GlobalAttribute(Resolve(scope, node, *ref), scope, node);
  } else {
    AttributeDeclaration& attribute = m_model.m_attributeStore.emplace_back();
    // Local attributes are in no namespace unless the form says otherwise. Global ones get the
    // target namespace from the lookup name.
    attribute.name = {
        Qualified(scope, node, "attributeFormDefault") ? scope.document->targetNamespace.value_or("") : "",
        Attribute(node, "name").value_or("")};
    // The context joins owner and attribute with "@": an anonymous type of attribute "unit" in
    // "Length" has the context "Length@unit".
    ReadAttribute(attribute, scope, node, context + "@" + attribute.name.localName);
    use.declaration = &attribute;
    use.constraint.reset();  // a local declaration's value constraint is the use's
  }
  // Gives a reference without its own constraint that of the global declaration, and a local
  // attribute the one just read into its declaration.
  if (!use.constraint) use.constraint = use.declaration->constraint;
  return use;
}

void ModelBuilder::ReadAttribute(AttributeDeclaration& attribute, const Scope& scope, const xmlNode* node,
                                 const std::string& context) {
  Annotate(attribute, scope, node);
  attribute.type = SimpleTypeOf(scope, node, "type", context);
  attribute.typeLabel = TypeLabel(node, "type");
  attribute.constraint = ConstraintOf(node);
}

Wildcard ModelBuilder::ReadWildcard(const Scope& scope, const xmlNode* node) {
  Wildcard wildcard;
  Annotate(wildcard, scope, node);
  // An absent attribute means "##any" in XML Schema. An attribute that is present but blank
  // becomes a List without entries, which matches no namespace.
  const std::string ns = Collapsed(Attribute(node, "namespace").value_or("##any"));
  const std::string target = scope.document->targetNamespace.value_or("");
  if (ns == "##any") {
    wildcard.kind = Wildcard::Kind::Any;
  } else if (ns == "##other") {
    wildcard.kind = Wildcard::Kind::Other;
    // Stores the target namespace, because "##other" is defined against the document that writes
    // it and the wildcard may be used from a type in another one.
    wildcard.namespaces.push_back(target);
  } else {
    wildcard.kind = Wildcard::Kind::List;
    std::size_t start = 0;
    while (start < ns.size()) {
      const std::size_t end = std::min(ns.find(' ', start), ns.size());
      const std::string item = ns.substr(start, end - start);
      // Replaces the two keywords by real values, so users of the model compare plain URIs.
      // "##targetNamespace ##local" in a schema for namespace T gives {T, ""}.
      wildcard.namespaces.push_back(item == "##local" ? "" : item == "##targetNamespace" ? target : item);
      start = end + 1;
    }
  }
  const std::string process = Attribute(node, "processContents").value_or("strict");
  // An absent attribute means strict, and so does a value that is neither "lax" nor "skip".
  wildcard.processContents = process == "lax"    ? ProcessContents::Lax
                             : process == "skip" ? ProcessContents::Skip
                                                 : ProcessContents::Strict;
  return wildcard;
}

// --- particles and elements ----------------------------------------------------

std::optional<Particle> ModelBuilder::ReadParticle(const Scope& scope, const xmlNode* node,
                                                   const std::string& context) {
  // The occurrence bounds belong to the place of use and the term to what is used, so one global
  // element or named group can serve many particles with different bounds.
  Particle particle;
  particle.where = Where(scope, node);
  particle.minOccurs = Occurs(Attribute(node, "minOccurs"), 1);
  const std::optional<std::string> maxOccurs = Attribute(node, "maxOccurs");
  // No value stands for unbounded, so an absent attribute must not end up as none: it gets the
  // default of 1 from Occurs.
  particle.maxOccurs =
      maxOccurs && *maxOccurs == "unbounded" ? std::nullopt : std::optional<int>(Occurs(maxOccurs, 1));
  if (IsSchemaElement(node, "element")) {
    if (const auto ref = Attribute(node, "ref")) {
      particle.term = GlobalElement(Resolve(scope, node, *ref), scope, node);
    } else {
      particle.term = ReadLocalElement(scope, node, context);
    }
  } else if (IsSchemaElement(node, "group")) {
    particle.term = NamedGroup(Resolve(scope, node, Attribute(node, "ref").value_or("")), scope, node);
  } else if (IsSchemaElement(node, "any")) {
    // The particle holds a pointer, so the wildcard is moved from the temporary into the model's
    // store, where it lives as long as the model.
    particle.term = &m_model.m_wildcardStore.emplace_back(ReadWildcard(scope, node));
  } else if (IsSchemaElement(node, "sequence") || IsSchemaElement(node, "choice") ||
             IsSchemaElement(node, "all")) {
    // Reading the group may add nested groups to the same store while this reference is in use,
    // which is another reason why stored elements must keep their addresses.
    ModelGroup& group = m_model.m_groupStore.emplace_back();
    ReadModelGroup(group, scope, node, context);
    particle.term = &group;
  } else {
    // Children that are no particles give none, and the callers skip them without an error.
    return std::nullopt;
  }
  return particle;
}

void ModelBuilder::ReadModelGroup(ModelGroup& group, const Scope& scope, const xmlNode* node,
                                  const std::string& context) {
  Annotate(group, scope, node);
  group.compositor = IsSchemaElement(node, "choice") ? Compositor::Choice
                     : IsSchemaElement(node, "all")  ? Compositor::All
                                                     : Compositor::Sequence;
  // The context is passed on unchanged, so nested sequences and choices leave no trace in it: an
  // element "lat" in a choice inside "Point" still gets "Point/lat".
  for (const xmlNode* child : SchemaChildren(node)) {
    if (std::optional<Particle> particle = ReadParticle(scope, child, context))
      group.particles.push_back(*particle);
  }
}

const ElementDeclaration* ModelBuilder::ReadLocalElement(const Scope& scope, const xmlNode* node,
                                                         const std::string& context) {
  // Two local elements with the same name are separate declarations and may have different types,
  // so they are not looked up by name.
  ElementDeclaration& element = m_model.m_elementStore.emplace_back();
  const std::string name = Attribute(node, "name").value_or("");
  element.name = {
      Qualified(scope, node, "elementFormDefault") ? scope.document->targetNamespace.value_or("") : "", name};
  // The path names an anonymous type by its place: an element "leg" inside the anonymous type of
  // "Route/stop" has the context "Route/stop/leg".
  ReadElement(element, scope, node, context + "/" + name);
  return &element;
}

void ModelBuilder::ReadElement(ElementDeclaration& element, const Scope& scope, const xmlNode* node,
                               const std::string& context) {
  Annotate(element, scope, node);
  element.nillable = IsTrue(Attribute(node, "nillable"));
  element.abstract = IsTrue(Attribute(node, "abstract"));
  // A block attribute on the element replaces blockDefault entirely, so an empty block="" turns
  // the default off. Other values in the list, such as "extension", have no effect on the flag set
  // here.
  const std::string block =
      Collapsed(Attribute(node, "block")
                    .value_or(Attribute(scope.document->document.Root(), "blockDefault").value_or("")));
  element.blocksSubstitution =
      block.find("#all") != std::string::npos || block.find("substitution") != std::string::npos;
  element.constraint = ConstraintOf(node);
  if (const auto head = Attribute(node, "substitutionGroup")) {
    // Takes the first name if the attribute holds several. With a single name, find returns npos
    // and substr keeps the whole text.
    const std::string first = Collapsed(*head).substr(0, Collapsed(*head).find(' '));
    // The head is fetched before the type is chosen, because an element without a type of its own
    // takes over the type of its head further down.
    element.substitutionGroup = GlobalElement(Resolve(scope, node, first), scope, node);
  }
  element.typeLabel = TypeLabel(node, "type");
  // The order of the branches is the rule for choosing the type: named, inline complex, inline
  // simple, that of the head, and xs:anyType if nothing else applies.
  if (const auto named = Attribute(node, "type")) {
    element.type = TypeNamed(Resolve(scope, node, *named), scope, node);
  } else if (const xmlNode* complex = FirstChild(node, "complexType")) {
    ComplexType& type = m_model.m_complexStore.emplace_back();
    // Registered under its node before it is read, in the table for nodes already built.
    m_built[complex] = &type;
    type.context = context;
    m_model.m_complexTypes.push_back(&type);
    // Set before the content is read, since the content may refer to elements that substitute for
    // this one and take over its type.
    element.type = &type;
    ReadComplexType(type, scope, complex);
  } else if (const xmlNode* simple = FirstChild(node, "simpleType")) {
    element.type = AnonymousSimpleType(scope, simple, context);
  } else if (element.substitutionGroup != nullptr) {
    // Copies the type and its label together, so that the label describes the type in use and not
    // the missing attribute.
    element.type = element.substitutionGroup->type;
    element.typeLabel = element.substitutionGroup->typeLabel;
  } else {
    element.type = m_model.AnyType();
    element.typeLabel = "xs:anyType";
  }
}

// --- the model -----------------------------------------------------------------

SchemaModel SchemaModel::Build(const SchemaSet& set) {
  // The model is filled by the builder first; the table of substitutes needs all links between
  // elements in place and is made afterwards.
  SchemaModel model;
  ModelBuilder(set, model).Build();
  // Each element under every head it substitutes for, directly or through
  // others, in the order of definition.
  for (const ElementDeclaration* element : model.m_globalElements) {
    // Follows the links from member to head up to an element without a head. If c substitutes for
    // b and b for a, then c is listed under b and a, and b under a. A head is not listed under
    // itself, and abstract or blocked elements are not filtered out here.
    for (const ElementDeclaration* head = element->substitutionGroup; head != nullptr;
         head = head->substitutionGroup)
      model.m_substitutes[head].push_back(element);
  }
  return model;
}

// Returns a reference in both cases, and an element without substitutes gets a shared empty list.
// The lookup uses find because the model is const and asking must not add an entry.
const std::vector<const ElementDeclaration*>& SchemaModel::SubstitutesOf(
    const ElementDeclaration* head) const {
  static const std::vector<const ElementDeclaration*> kNone;
  const auto found = m_substitutes.find(head);
  return found == m_substitutes.end() ? kNone : found->second;
}

}  // namespace ostrel::xsd
