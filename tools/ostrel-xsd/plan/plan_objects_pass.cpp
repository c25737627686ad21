// SPDX-License-Identifier: MIT
#include "plan/planning_passes.h"

namespace ostrel::xsd {
namespace {

// A new plan object of a type, in the list `objects` of its namespace.
template <class Plan, class Type>
Plan* NewPlanObject(PlanningContext& context, std::deque<Plan> NamespacePlan::*objects, const Type* type) {
  NamespacePlan& ns = context.Namespace(type->targetNamespace);
  // Growing a deque at its end leaves its elements where they are, so the pointer returned below
  // stays valid as more types are added.
  Plan& plan = (ns.*objects).emplace_back();
  plan.type = type;
  plan.ns = &ns;
  // A type without a name of its own takes its context string instead.
  plan.schemaName = type->name ? type->name->localName : type->context;
  return &plan;
}

}  // namespace

// Namespaces come first because NewPlanObject looks up the one its type belongs to.
void CreatePlanObjects(PlanningContext& context) {
  const SchemaModel& model = context.model;
  BindingPlan& plan = context.plan;
  for (const std::string& uri : model.Namespaces()) {
    NamespacePlan& ns = plan.namespaces.emplace_back();
    ns.uri = uri;
    ns.schemaFile = model.FileOf(uri);
    ns.schemaPrefix = model.PrefixOf(uri);
    context.namespaceOf[uri] = &ns;
  }
  for (const SimpleType* type : model.SimpleTypes())
    plan.simpleOf[type] = NewPlanObject(context, &NamespacePlan::simpleTypes, type);
  for (const ComplexType* type : model.ComplexTypes())
    plan.classOf[type] = NewPlanObject(context, &NamespacePlan::classes, type);
  // Only a complex base counts here; the set keeps a base once however many types derive from it.
  for (const ComplexType* type : model.ComplexTypes()) {
    if (type->baseComplex != nullptr) context.bases.insert(type->baseComplex);
  }
}

}  // namespace ostrel::xsd
