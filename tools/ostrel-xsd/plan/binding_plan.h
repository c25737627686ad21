// SPDX-License-Identifier: MIT
// The binding plan: what ostrel-xsd writes for a schema set, in C++ terms
// (classes, members, codecs, documents), before it is named and emitted.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
  std::string builtin;               // Restriction, Enumeration: the built-in type below
  std::vector<StepFacet> facets;     // Restriction, List, Union: every facet from the built-in down
  std::vector<const Facet*> values;  // Enumeration: the values of the last step that has them
  ValueCodec item;                   // List
  std::vector<ValueCodec> members;   // Union
  // Names.
  std::string className;
  std::string enumName;
  std::vector<std::string> enumerators;
};

struct MemberPlan {
  bool attribute = false;
  QualifiedName name;
  ValueCodec value;
  int minOccurs = 1;
  std::optional<int> maxOccurs = 1;  // none: unbounded
  int rank = 0;
  std::optional<ValueConstraint> constraint;
  std::string typeLabel;
  std::string documentation;
  SourceLocation where;
  // Names.
  std::string base;   // "Lat": accessors GetLat, SetLat, ...
  std::string alias;  // "LatMember"

  bool Repeated() const noexcept { return !maxOccurs || *maxOccurs > 1; }
};

// A choice, a repeating group or an all group: which member comes first,
// and for a repeating or all group a walk over all of its members in
// document order.
struct GroupPlan {
  bool choice = true;
  bool repeating = false;            // walked: repeating, or an all group
  std::vector<std::size_t> members;  // into ClassPlan::members
  // Names.
  std::string base;      // "Choice": GetChoice, GetFirstChoice, ...
  std::string enumName;  // "EChoice"
  std::vector<std::string> enumerators;
};

struct ClassPlan {
  const ComplexType* type = nullptr;
  enum class Form { Node, AnyType, SimpleContent } form = Form::Node;
  NamespacePlan* ns = nullptr;
  std::string schemaName;
  std::vector<MemberPlan> members;  // attributes, then elements in the order of the content model
  std::vector<GroupPlan> groups;
  ValueCodec content;  // SimpleContent
  // Names.
  std::string className;
  std::string fileStem;
};

struct DocumentPlan {
  const ElementDeclaration* element = nullptr;
  ValueCodec root;  // a node class, or the any-type node
  NamespacePlan* ns = nullptr;
  // Names.
  std::string className;  // CGpxDoc
  std::string loadName;   // Gpx: LoadGpx, LoadGpxFromString
  std::string fileStem;
};

struct NamespacePlan {
  std::string uri;
  std::string schemaFile;  // the stem of the file that first defines it
  std::deque<SimpleTypePlan> simpleTypes;
  std::deque<ClassPlan> classes;
  std::deque<DocumentPlan> documents;
  // Names.
  std::string cppNamespace;  // "gpx", "iso::pain001"
  std::string prefix;        // declared on document roots ("" for the default namespace)
  std::string typesFileStem;
};

struct BindingPlan {
  std::string name;  // the umbrella header and source
  std::deque<NamespacePlan> namespaces;
  std::map<const ComplexType*, ClassPlan*> classOf;
  std::map<const SimpleType*, SimpleTypePlan*> simpleOf;

  // Every other namespace a namespace's code needs, in plan order.
  std::vector<const NamespacePlan*> Dependencies(const NamespacePlan& ns) const;
};

}  // namespace ostrel::xsd
