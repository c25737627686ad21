// SPDX-License-Identifier: MIT
// The schema model: the components of an XML Schema set with their
// references resolved, as ostrel-xsd needs them. It carries the whole of
// what bindings map (derivation, simple content, substitution groups,
// wildcards, mixed content, nillable and abstract declarations, attributes
// of other namespaces), also where the emitter does not map it yet.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "generator_error.h"
#include "model/qualified_name.h"
#include "ostrel/xmldom/value_check.h"

namespace ostrel::xsd {

struct ComplexType;
struct SimpleType;
struct ElementDeclaration;
struct ModelGroup;

// What a component's annotation says first, for comments.
struct Annotated {
  SourceLocation where;
  std::string targetNamespace;  // of the document that defines it ("" for none)
  std::string documentation;    // the first xs:documentation, white space collapsed
};

// --- simple types ---------------------------------------------------------------

// The validator's own list of constraining facets, which generated code
// names too.
using FacetKind = ::xmldom::EValueFacet;

struct Facet {
  FacetKind kind;
  std::string value;  // UTF-8, as written
  std::string documentation;
  SourceLocation where;
  // An enumeration's value read as a qualified name where the schema wrote
  // it (its prefix, or none for the default namespace, resolved by the
  // declarations in scope); none when it is no qualified name there.
  std::optional<QualifiedName> qualifiedValue;
};

enum class SimpleVariety { Builtin, Restriction, List, Union };

struct SimpleType : Annotated {
  std::optional<QualifiedName> name;  // none: anonymous
  std::string context;                // anonymous: where it is defined ("wptType/lat")
  SimpleVariety variety = SimpleVariety::Builtin;
  std::string builtin;                         // Builtin: the local name in the XML Schema namespace
  const SimpleType* base = nullptr;            // Restriction
  std::vector<Facet> facets;                   // Restriction: the facets of this step
  const SimpleType* itemType = nullptr;        // List
  std::vector<const SimpleType*> memberTypes;  // Union
};

// --- wildcards --------------------------------------------------------------------

enum class ProcessContents { Strict, Lax, Skip };

struct Wildcard : Annotated {
  enum class Kind { Any, Other, List } kind = Kind::Any;
  std::vector<std::string> namespaces;  // List: the URIs ("" for ##local); Other: the target namespace
  ProcessContents processContents = ProcessContents::Strict;
};

// --- elements, attributes and content models ----------------------------------

struct ValueConstraint {
  enum class Kind { Default, Fixed } kind = Kind::Default;
  std::string value;  // UTF-8
};

// An element's type: a complex type, a simple type, or none (xs:anyType).
using TypeReference = std::variant<std::monostate, const ComplexType*, const SimpleType*>;

struct ElementDeclaration : Annotated {
  QualifiedName name;  // the namespace is empty for an unqualified local element
  bool global = false;
  TypeReference type;
  std::string typeLabel;  // how the schema names the type ("xsd:decimal"), or the anonymous context
  bool nillable = false;
  bool abstract = false;
  bool blocksSubstitution = false;  // block (or blockDefault) has "substitution" or "#all"
  const ElementDeclaration* substitutionGroup = nullptr;
  std::optional<ValueConstraint> constraint;
};

struct Particle {
  int minOccurs = 1;
  std::optional<int> maxOccurs = 1;  // none: unbounded
  std::variant<const ElementDeclaration*, const ModelGroup*, const Wildcard*> term;
  SourceLocation where;
};

enum class Compositor { Sequence, Choice, All };

struct ModelGroup : Annotated {
  Compositor compositor = Compositor::Sequence;
  std::vector<Particle> particles;
};

struct AttributeDeclaration : Annotated {
  QualifiedName name;
  bool global = false;
  const SimpleType* type = nullptr;
  std::string typeLabel;
  std::optional<ValueConstraint> constraint;
};

struct AttributeUse {
  const AttributeDeclaration* declaration = nullptr;
  bool required = false;
  bool prohibited = false;                    // use="prohibited": a restriction removes the attribute
  std::optional<ValueConstraint> constraint;  // the use's own, else the declaration's
  SourceLocation where;
};

// --- complex types -------------------------------------------------------------

enum class Derivation { None, Extension, Restriction };
enum class ContentKind { Empty, Simple, ElementOnly, Mixed };

struct ComplexType : Annotated {
  std::optional<QualifiedName> name;  // none: anonymous
  std::string context;                // anonymous: the element it belongs to
  bool abstract = false;
  Derivation derivation = Derivation::None;
  const ComplexType* baseComplex = nullptr;  // Extension or Restriction of a complex type
  const SimpleType* baseSimple = nullptr;    // simple content over a simple type
  SourceLocation derivationWhere;
  ContentKind content = ContentKind::Empty;
  // This type's own particle: for an extension, what it adds to its base.
  std::optional<Particle> particle;
  // Simple content: the type of the text (after any restriction).
  const SimpleType* simpleContent = nullptr;
  std::vector<AttributeUse> attributes;  // this type's own, attribute groups expanded
  std::optional<Wildcard> anyAttribute;
};

}  // namespace ostrel::xsd
