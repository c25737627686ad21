// SPDX-License-Identifier: MIT
#include "plan/planning_passes.h"

namespace ostrel::xsd {
namespace {

// A document class for every global element that may be a root: not
// abstract, of a simple type, xs:anyType or a complex type that is not
// abstract.
void PlanDocument(PlanningContext& context, const ElementDeclaration& element) {
  if (element.abstract) return;
  const ValueCodec root = context.CodecOf(element.type);
  if (root.node != nullptr && root.node->abstract) return;
  DocumentPlan& document = context.Namespace(element.name.namespaceURI).documents.emplace_back();
  document.element = &element;
  document.root = root;
  document.ns = &context.Namespace(element.name.namespaceURI);
}

}  // namespace

void PlanDocuments(PlanningContext& context) {
  for (const ElementDeclaration* element : context.model.GlobalElements()) {
    PlanDocument(context, *element);
    context.plan.globalElements.push_back({element, context.ClassOf(element->type)});
  }
}

}  // namespace ostrel::xsd
