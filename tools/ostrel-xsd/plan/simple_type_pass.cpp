// SPDX-License-Identifier: MIT
#include <algorithm>

#include "plan/planning_passes.h"

namespace ostrel::xsd {
namespace {

class SimpleTypeFiller {
 public:
  explicit SimpleTypeFiller(PlanningContext& context) : m_context(context) {}

  void FillSimple(SimpleTypePlan& plan) {
    const SimpleType* type = plan.type;
    if (type->variety == SimpleVariety::List) {
      plan.form = SimpleTypePlan::Form::List;
      plan.item = m_context.CodecOf(type->itemType);
      return;
    }
    if (type->variety == SimpleVariety::Union) {
      plan.form = SimpleTypePlan::Form::Union;
      for (const SimpleType* member : type->memberTypes) plan.members.push_back(m_context.CodecOf(member));
      return;
    }
    FillRestriction(plan);
  }

  // Whether values of the type need the namespace declarations in scope to
  // be read (xs:QName, xs:NOTATION, and what is made of them).
  static bool NeedsScope(const SimpleType& type) {
    switch (type.variety) {
      case SimpleVariety::Builtin:
        return type.builtin == "QName" || type.builtin == "NOTATION";
      case SimpleVariety::Restriction:
        return NeedsScope(*type.base);
      case SimpleVariety::List:
        return NeedsScope(*type.itemType);
      case SimpleVariety::Union:
        break;
    }
    return std::any_of(type.memberTypes.begin(), type.memberTypes.end(),
                       [](const SimpleType* member) { return NeedsScope(*member); });
  }

  void FillRestriction(SimpleTypePlan& plan) {
    // The restriction steps from this type down to what they restrict.
    std::vector<const SimpleType*> steps;
    const SimpleType* bottom = plan.type;
    while (bottom->variety == SimpleVariety::Restriction) {
      steps.push_back(bottom);
      bottom = bottom->base;
    }
    std::reverse(steps.begin(), steps.end());
    for (std::size_t step = 0; step < steps.size(); ++step) {
      for (const Facet& facet : steps[step]->facets) plan.facets.push_back({facet, static_cast<int>(step)});
    }
    const Facet* enumeration = nullptr;
    for (const StepFacet& facet : plan.facets) {
      if (facet.facet.kind == FacetKind::Enumeration) enumeration = &facet.facet;
    }
    const bool list = bottom->variety == SimpleVariety::List;
    if (list || bottom->variety == SimpleVariety::Union) {
      // The values of an enumeration of a list of qualified names could not
      // be read without the schema's declarations: Validate checks it, the
      // list's other facets are checked when set.
      if (enumeration != nullptr && !(list && NeedsScope(*bottom))) {
        plan.form = SimpleTypePlan::Form::Enumeration;
        plan.base = m_context.CodecOf(bottom);
        FillEnumerationValues(plan, steps);
        return;
      }
      plan.form = list ? SimpleTypePlan::Form::List : SimpleTypePlan::Form::Union;
      if (list) plan.item = m_context.CodecOf(bottom->itemType);
      for (const SimpleType* member : bottom->memberTypes) plan.members.push_back(m_context.CodecOf(member));
      return;
    }
    plan.builtin = bottom->builtin;
    plan.base = {bottom->builtin};
    if (enumeration != nullptr) {
      plan.form = SimpleTypePlan::Form::Enumeration;
      plan.qualifiedNames = plan.builtin == "QName" || plan.builtin == "NOTATION";
      FillEnumerationValues(plan, steps);
    } else if (plan.type->facets.empty()) {
      plan.form = SimpleTypePlan::Form::Alias;
      plan.aliasOf = m_context.CodecOf(plan.type->base);
    } else {
      plan.form = SimpleTypePlan::Form::Restriction;
    }
  }

  // The values of the step nearest to the type that enumerates. Qualified
  // names are resolved where the schema wrote them (the validator refuses
  // a prefix bound nowhere).
  static void FillEnumerationValues(SimpleTypePlan& plan, const std::vector<const SimpleType*>& steps) {
    for (auto step = steps.rbegin(); step != steps.rend() && plan.values.empty(); ++step) {
      for (const Facet& facet : (*step)->facets) {
        if (facet.kind == FacetKind::Enumeration) plan.values.push_back(&facet);
      }
    }
    for (const Facet* value : plan.values) {
      if (plan.qualifiedNames && !value->qualifiedValue)
        throw GeneratorError(value->where, "the value '" + value->value + "' is no qualified name here");
    }
  }

 private:
  PlanningContext& m_context;
};

}  // namespace

void FillSimpleTypes(PlanningContext& context) {
  SimpleTypeFiller filler(context);
  for (const SimpleType* type : context.model.SimpleTypes())
    filler.FillSimple(*context.plan.simpleOf.at(type));
}

}  // namespace ostrel::xsd
