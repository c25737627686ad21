// SPDX-License-Identifier: MIT
// The binding plan: what ostrel-xsd writes for a schema set, in C++ terms
// (classes, members, codecs, documents), before it is named and emitted.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loading/embedded_schemas.h"
#include "model/components.h"

namespace ostrel::xsd {

struct ClassPlan;
struct SimpleTypePlan;
struct NamespacePlan;

// How a value is coded: a built-in codec, a generated simple type, a node
// class, or the any-type node.
struct ValueCodec {
  std::string builtin;  // a built-in simple type, by local name
  const SimpleTypePlan* simple = nullptr;
  const ClassPlan* node = nullptr;
  bool anyType = false;

  bool IsNode() const noexcept { return node != nullptr || anyType; }
};

// One facet with the number of its restriction step, counted from the
// built-in type.
struct StepFacet {
  Facet facet;
  int step = 0;
};

struct SimpleTypePlan {
  const SimpleType* type = nullptr;
  enum class Form { Alias, Restriction, Enumeration, List, Union } form = Form::Alias;
  NamespacePlan* ns = nullptr;
  std::string schemaName;            // the schema's name, or the anonymous context
  ValueCodec aliasOf;                // Alias: the codec it stands for
  std::string builtin;               // Restriction, Enumeration: the built-in type below (none for
                                     // an enumeration of a list or union type)
  ValueCodec base;                   // Restriction, Enumeration: the codec that reads the values (the
                                     // built-in type, or the list or union type enumerated)
  bool qualifiedNames = false;       // Enumeration of xs:QName or xs:NOTATION: matched by namespace
                                     // URI and local name (Facet::qualifiedValue)
  std::vector<StepFacet> facets;     // Restriction, List, Union: every facet from the built-in down
  std::vector<const Facet*> values;  // Enumeration: the values of the last step that has them
  ValueCodec item;                   // List
  std::vector<ValueCodec> members;   // Union
  // Names.
  std::string className;
  std::string enumName;
  std::vector<std::string> enumerators;
};

// The elements that may stand for a substitution group's head: the head
// unless it is abstract (or blocks substitution: then the head alone), and
// every element substituting for it, transitively, none abstract. One list
// per head, in the head's namespace.
struct SubstitutionListPlan {
  const ElementDeclaration* head = nullptr;
  std::vector<const ElementDeclaration*> elements;
  NamespacePlan* ns = nullptr;
  // Names.
  std::string constantName;  // "kAbstractFeatureGroupElements"
};

// One of the places of an element that a sequence names more than once:
// its rank and its maximum occurrences there (none: unbounded).
struct PlacePlan {
  int rank = 0;
  std::optional<int> maxOccurs;
};

// The accessors a member or group may have, by what they do; a member's
// name for each it has (GetLat for Get) is set by the naming pass
// (naming/accessor_forms.h), and the emitters write exactly those.
enum class EAccessor {
  Has,
  Get,
  GetCount,
  GetAt,
  GetFirst,
  GetNext,
  GetAtCursor,
  Set,
  Add,           // AddX(value or node)
  AddChosen,     // AddX<Element>(value or node)
  AddNew,        // AddNewX(): the member's own element and type
  AddNewChosen,  // AddNewX<Element or Class...>()
  InsertAt,
  ReplaceAt,
  Remove,
  RemoveAt,
  IsNil,
  IsNilAt,
  AddNil,
  SetNil,
  // Added after the forms above had named members: they never move a member
  // to another base name (naming/accessor_forms.h).
  Range,  // X(): the member's elements, or a group's walk, as a range
  Find,   // FindX(): an optional member as std::optional
};
using AccessorNames = std::map<EAccessor, std::string>;

struct MemberPlan {
  bool attribute = false;
  QualifiedName name;  // a substitution group: the head's; a wildcard: none
  ValueCodec value;    // a wildcard: the any-type node
  const SubstitutionListPlan* substitutes = nullptr;
  const Wildcard* wildcard = nullptr;
  bool nillable = false;
  int minOccurs = 1;
  std::optional<int> maxOccurs = 1;  // none: unbounded
  int rank = 0;
  // An element named at several places of a sequence with other particles
  // between: each place, in the order of the content model (else empty).
  std::vector<PlacePlan> places;
  // The choices of the content model the particle is in, each with the
  // alternative it is in (numbered from 0): two particles in different
  // alternatives of one choice never occur together.
  std::vector<std::pair<int, int>> alternatives;
  std::optional<ValueConstraint> constraint;
  std::string typeLabel;
  std::string documentation;
  SourceLocation where;
  // A restriction's member that narrows one of its base: named as that one.
  const MemberPlan* narrows = nullptr;
  // Names.
  std::string base;   // "Lat": accessors GetLat, SetLat, ...
  std::string alias;  // "LatMember"
  AccessorNames accessors;

  bool Repeated() const noexcept { return !maxOccurs || *maxOccurs > 1; }
  bool IsGroup() const noexcept { return substitutes != nullptr; }
  bool IsWildcard() const noexcept { return wildcard != nullptr; }
  // Whether the member's own element may occur (for a group, its head).
  bool HeadOccurs() const;
};

// A choice, a repeating group or an all group: which member comes first,
// and for a repeating or all group a walk over all of its members in
// document order.
struct GroupPlan {
  bool choice = true;
  bool repeating = false;            // walked: repeating, or an all group
  std::vector<std::size_t> members;  // into ClassPlan::members
  // Names.
  std::string base;         // "Choice": GetChoice, GetFirstChoice, ...
  std::string enumName;     // "EChoice"
  AccessorNames accessors;  // Get: which comes first; GetFirst, GetNext, GetAtCursor, Range: the walk
  std::vector<std::string> enumerators;
};

struct ClassPlan {
  const ComplexType* type = nullptr;
  enum class Form { Node, AnyType, SimpleContent } form = Form::Node;
  NamespacePlan* ns = nullptr;
  std::string schemaName;
  // The class it derives from (extension or restriction of a complex type).
  const ClassPlan* base = nullptr;
  bool restriction = false;
  bool abstract = false;
  bool hasDerivedTypes = false;
  // Own members: attributes, then elements in the order of the content
  // model. An extension has only what it adds; a restriction every member
  // it keeps.
  std::vector<MemberPlan> members;
  std::vector<GroupPlan> groups;
  // What the class has with its base's: element members in rank order,
  // attribute members, groups.
  std::vector<const MemberPlan*> elements;
  std::vector<const MemberPlan*> attributes;
  std::vector<const GroupPlan*> allGroups;
  int rankEnd = 0;          // the rank after its last element member
  ValueCodec content;       // SimpleContent
  bool ownContent = false;  // SimpleContent: GetValue and SetValue written here (not inherited)
  bool mixed = false;
  std::optional<Wildcard> anyAttribute;
  // What a restriction removes of its base.
  std::vector<const MemberPlan*> removedMembers;
  std::vector<const GroupPlan*> removedGroups;
  bool removesMixed = false;
  bool removesAnyAttribute = false;
  bool filled = false;
  // Names.
  std::string className;
  std::string fileStem;
  std::vector<std::string> hidden;  // accessors of the base a restriction hides
};

// A global element that takes part in a substitution group: a tag in the
// namespace `elements`, naming it for the group's accessors.
struct ElementTagPlan {
  const ElementDeclaration* element = nullptr;
  ValueCodec value;
  // Names.
  std::string name;
};

struct DocumentPlan {
  const ElementDeclaration* element = nullptr;
  ValueCodec root;  // a node class, the any-type node, or a simple type's codec
  NamespacePlan* ns = nullptr;
  // Names.
  std::string className;  // CGpxDoc
  std::string loadName;   // Gpx: LoadGpx, LoadGpxFromString
  std::string fileStem;
};

struct NamespacePlan {
  std::string uri;
  std::string schemaFile;    // the stem of the file that first defines it
  std::string schemaPrefix;  // the prefix that file binds to the namespace ("" for none)
  std::deque<SimpleTypePlan> simpleTypes;
  std::deque<ClassPlan> classes;
  std::deque<DocumentPlan> documents;
  std::deque<SubstitutionListPlan> substitutionLists;
  std::deque<ElementTagPlan> tags;
  // Names.
  std::string cppNamespace;  // "gpx", "iso::pain001"
  std::string prefix;        // declared on document roots ("" for the default namespace)
  std::string typesFileStem;
};

// A global element as the binding's run-time registry lists it.
struct GlobalElementPlan {
  const ElementDeclaration* element = nullptr;
  const ClassPlan* type = nullptr;  // none: a simple type or the any type
};

struct BindingPlan {
  std::string name;  // the umbrella header and source
  std::deque<NamespacePlan> namespaces;
  std::map<const ComplexType*, ClassPlan*> classOf;
  std::map<const SimpleType*, SimpleTypePlan*> simpleOf;
  std::map<const ElementDeclaration*, const ElementTagPlan*> tagOf;
  std::vector<GlobalElementPlan> globalElements;
  // The schema documents the binding carries, for its documents' validation.
  EmbeddedSchemaSet schemas;
  // Whether a value of the set may be a qualified name (xs:QName, xs:NOTATION
  // or a simple type made of them): its documents then declare no default
  // namespace, which would change what an unprefixed name means.
  bool qualifiedNameValues = false;

  // Every other namespace a namespace's code needs, in plan order.
  std::vector<const NamespacePlan*> Dependencies(const NamespacePlan& ns) const;
};

}  // namespace ostrel::xsd
