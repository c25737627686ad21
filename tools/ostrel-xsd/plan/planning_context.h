// SPDX-License-Identifier: MIT
// PlanningContext: what the planning passes share: the model, the plan
// they fill, and the look-ups from schema components to plan objects.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/schema_model.h"
#include "plan/binding_plan.h"

namespace ostrel::xsd {

struct PlanningContext {
  explicit PlanningContext(const SchemaModel& schemaModel) : model(schemaModel) {}

  NamespacePlan& Namespace(const std::string& uri) { return *namespaceOf.at(uri); }
  // How a value of the type is coded; any type that is no complex type of
  // the set (xs:anyType) is the any-type node.
  ValueCodec CodecOf(const SimpleType* type) const;
  ValueCodec CodecOf(const TypeReference& type) const;
  // The node class of a complex type, none for a simple type or xs:anyType.
  const ClassPlan* ClassOf(const TypeReference& type) const;
  // The elements that may occur where `head` is referred to.
  std::vector<const ElementDeclaration*> Occurring(const ElementDeclaration& head) const;
  // The list of what may stand for `head`, made on first use.
  const SubstitutionListPlan* SubstitutesFor(const ElementDeclaration& head);

  const SchemaModel& model;
  BindingPlan plan;
  std::map<std::string, NamespacePlan*> namespaceOf;
  std::map<const ElementDeclaration*, const SubstitutionListPlan*> listOf;
  std::set<const ComplexType*> bases;  // types others derive from
};

}  // namespace ostrel::xsd
