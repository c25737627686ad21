// SPDX-License-Identifier: MIT
#include "plan/planning_passes.h"

namespace ostrel::xsd {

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
  for (const SimpleType* type : model.SimpleTypes()) {
    NamespacePlan& ns = context.Namespace(type->targetNamespace);
    SimpleTypePlan& simple = ns.simpleTypes.emplace_back();
    simple.type = type;
    simple.ns = &ns;
    simple.schemaName = type->name ? type->name->localName : type->context;
    plan.simpleOf[type] = &simple;
  }
  for (const ComplexType* type : model.ComplexTypes()) {
    NamespacePlan& ns = context.Namespace(type->targetNamespace);
    ClassPlan& cls = ns.classes.emplace_back();
    cls.type = type;
    cls.ns = &ns;
    cls.schemaName = type->name ? type->name->localName : type->context;
    plan.classOf[type] = &cls;
  }
  for (const ComplexType* type : model.ComplexTypes()) {
    if (type->baseComplex != nullptr) context.bases.insert(type->baseComplex);
  }
}

}  // namespace ostrel::xsd
