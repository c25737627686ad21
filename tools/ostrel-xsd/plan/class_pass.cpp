// SPDX-License-Identifier: MIT
#include <algorithm>

#include "plan/content_model.h"
#include "plan/planning_passes.h"

namespace ostrel::xsd {
namespace {

// Fills the class plans from the complex types of the model. Each fill handles the base first,
// then the attributes, then one of three forms of content, and last collects pointers to the
// class's own attributes. Derived classes point into the member vectors of their bases, so a
// filled class must not gain or lose members. Every type needs its entry in classOf beforehand,
// and MarkDerivedTypes has to run after FillClasses because it reads the base pointers set there.
[[noreturn]] void NotSupported(const SourceLocation& where, const std::string& construct) {
  throw GeneratorError(where, construct + " is not supported");
}

// The particle is a wildcard alone, or a group holding one wildcard alone.
bool IsWholeWildcard(const Particle& particle) {
  if (std::holds_alternative<const Wildcard*>(particle.term)) return true;
  const auto* group = std::get_if<const ModelGroup*>(&particle.term);
  // Sees through nested groups as long as each holds exactly one particle; an empty group is no
  // wildcard.
  return group != nullptr && (*group)->particles.size() == 1 && IsWholeWildcard((*group)->particles.front());
}

// The attribute wildcard of an extension: what either takes.
Wildcard WildcardUnion(const Wildcard& a, const Wildcard& b) {
  if (a.kind == Wildcard::Kind::Any || b.kind == Wildcard::Kind::Any)
    return a.kind == Wildcard::Kind::Any ? a : b;
  if (a.kind == Wildcard::Kind::List && b.kind == Wildcard::Kind::List) {
    Wildcard both = a;
    // Keeps the order of `a` and appends what is new: {x, y} with {y, z} gives {x, y, z}.
    for (const std::string& uri : b.namespaces) {
      if (std::find(both.namespaces.begin(), both.namespaces.end(), uri) == both.namespaces.end())
        both.namespaces.push_back(uri);
    }
    return both;
  }
  if (a.kind == Wildcard::Kind::Other && b.kind == Wildcard::Kind::Other && a.namespaces == b.namespaces)
    return a;
  // ##other with a list, or two ##other: more than either, which a single
  // constraint cannot say; the validator keeps to the exact one.
  Wildcard any = a;
  any.kind = Wildcard::Kind::Any;
  any.namespaces.clear();
  return any;
}

class ClassFiller {
 public:
  explicit ClassFiller(PlanningContext& context) : m_context(context) {}

  // A base is filled before the types derived from it.
  void FillClass(ClassPlan& plan) {
    if (plan.filled) return;
    // Set before the work starts. A base is often reached through a derived type first and again
    // from FillClasses; the second visit must return at once, or its members would be added twice.
    plan.filled = true;
    const ComplexType& type = *plan.type;
    // A type based directly on the any type counts as having no base, so below it is treated as a
    // root class.
    if (type.baseComplex != nullptr && type.baseComplex != m_context.model.AnyType()) {
      ClassPlan& base = *m_context.plan.classOf.at(type.baseComplex);
      FillClass(base);
      plan.base = &base;
      plan.restriction = type.derivation == Derivation::Restriction;
    }
    plan.abstract = type.abstract;
    // An extension of a mixed base stays mixed; a restriction goes by its own content kind alone.
    plan.mixed =
        type.content == ContentKind::Mixed || (plan.base != nullptr && !plan.restriction && plan.base->mixed);
    FillAttributes(plan);
    if (type.content == ContentKind::Simple) {
      plan.form = ClassPlan::Form::SimpleContent;
      plan.content = m_context.CodecOf(type.simpleContent);
      plan.ownContent =
          plan.base == nullptr || plan.base->form != ClassPlan::Form::SimpleContent || plan.restriction;
    } else if (plan.base == nullptr && type.particle && IsWholeWildcard(*type.particle) &&
               plan.members.empty() && !type.anyAttribute && !type.abstract &&
               !m_context.bases.contains(&type)) {
      // Only for a root type that is nothing but a wildcard: no attributes, no attribute wildcard,
      // not abstract and not in m_context.bases. No element members are planned for it.
      plan.form = ClassPlan::Form::AnyType;
    } else {
      FillElements(plan);
      // Needs the `narrows` pointers that FillElements has just set.
      if (plan.restriction) NoteRemoved(plan);
    }
    // Has to come last: FillElements may grow plan.members, and a reallocation would leave earlier
    // pointers dangling.
    PointAtOwnAttributes(plan);
  }

  void FillAttributes(ClassPlan& plan) {
    const ComplexType& type = *plan.type;
    const ClassPlan* base = plan.base;
    std::vector<const AttributeUse*> own;
    for (const AttributeUse& use : type.attributes) own.push_back(&use);
    if (base != nullptr) {
      for (const MemberPlan* inherited : base->attributes) {
        const auto same = std::find_if(own.begin(), own.end(), [&](const AttributeUse* use) {
          return use->declaration->name == inherited->name;
        });
        // An inherited attribute the type does not mention stays. One that a restriction declares
        // again is not added here: the class's own member takes its place.
        if (same == own.end()) {
          plan.attributes.push_back(inherited);
        } else if (!plan.restriction) {
          // The validator refuses an extension that declares an attribute
          // of its base again, and takes no notice of one it prohibits:
          // the base's attribute stays.
          if (!(*same)->prohibited)
            NotSupported((*same)->where, "an extension that declares an attribute of its base again");
          plan.attributes.push_back(inherited);
        } else if ((*same)->prohibited) {
          plan.removedMembers.push_back(inherited);
        }
      }
    }
    for (const AttributeUse* use : own) {
      if (use->prohibited) continue;
      MemberPlan member = AttributeMember(*use);
      if (base != nullptr) {
        // Takes effect only in a restriction, since the loop above has thrown for an extension
        // that repeats an attribute.
        for (const MemberPlan* inherited : base->attributes) {
          if (inherited->name == member.name) member.narrows = inherited;
        }
      }
      plan.members.push_back(std::move(member));
    }
    // A restriction does not inherit the attribute wildcard: leaving it out removes it. An
    // extension keeps its base's and can only widen it.
    if (plan.restriction || base == nullptr) {
      plan.anyAttribute = type.anyAttribute;
    } else if (base->anyAttribute && type.anyAttribute) {
      plan.anyAttribute = WildcardUnion(*base->anyAttribute, *type.anyAttribute);
    } else {
      plan.anyAttribute = type.anyAttribute ? type.anyAttribute : base->anyAttribute;
    }
    plan.removesAnyAttribute = base != nullptr && base->anyAttribute && !plan.anyAttribute;
  }

  // Inherited attributes first, in their base's order; pointers to the
  // class's own members once no member is added any more.
  static void PointAtOwnAttributes(ClassPlan& plan) {
    for (const MemberPlan& member : plan.members) {
      if (member.attribute) plan.attributes.push_back(&member);
    }
  }

  void FillElements(ClassPlan& plan) {
    const ComplexType& type = *plan.type;
    const bool extension = plan.base != nullptr && !plan.restriction;
    // An extension's elements follow those of its base, so ranks continue: with a base rankEnd of
    // 3 they start at 3. A restriction states its whole content again and starts at 0.
    int rank = extension ? plan.base->rankEnd : 0;
    // The attribute members are already in the vector; the loop below must touch only the elements
    // added after them.
    const std::size_t firstElement = plan.members.size();
    if (type.particle) FlattenContentModel(m_context, plan, *type.particle, rank);
    plan.rankEnd = rank;
    if (extension) {
      plan.elements = plan.base->elements;
      plan.allGroups = plan.base->allGroups;
    }
    for (std::size_t index = firstElement; index < plan.members.size(); ++index) {
      MemberPlan& member = plan.members[index];
      if (plan.restriction) member.narrows = Narrowed(*plan.base, member);
      // The address is stable because flattening, the last step that adds members, is done.
      plan.elements.push_back(&member);
    }
    // Members of equal rank keep the order they were added in, inherited ones first.
    std::stable_sort(plan.elements.begin(), plan.elements.end(),
                     [](const MemberPlan* a, const MemberPlan* b) { return a->rank < b->rank; });
    for (const GroupPlan& group : plan.groups) plan.allGroups.push_back(&group);
  }

  static const MemberPlan* Narrowed(const ClassPlan& base, const MemberPlan& member) {
    // The first match wins; null means that the member narrows nothing in the base.
    for (const MemberPlan* inherited : base.elements) {
      if (SameMember(*inherited, member)) return inherited;
    }
    return nullptr;
  }

  // What a restriction no longer has of its base.
  static void NoteRemoved(ClassPlan& plan) {
    const ClassPlan& base = *plan.base;
    for (const MemberPlan* inherited : base.elements) {
      // Compares identity, not names: a base member is kept only if some element points at it
      // through `narrows`.
      const bool kept = std::any_of(plan.elements.begin(), plan.elements.end(),
                                    [&](const MemberPlan* member) { return member->narrows == inherited; });
      if (!kept) plan.removedMembers.push_back(inherited);
    }
    // Every group of the base goes, because a restriction's allGroups holds only the groups built
    // from its own content.
    for (const GroupPlan* group : base.allGroups) plan.removedGroups.push_back(group);
    plan.removesMixed = base.mixed && !plan.mixed;
  }

  MemberPlan AttributeMember(const AttributeUse& use) const {
    const AttributeDeclaration& declaration = *use.declaration;
    MemberPlan member;
    member.attribute = true;
    member.name = declaration.name;
    member.value = m_context.CodecOf(declaration.type);
    // maxOccurs keeps its default of 1, so an attribute is never repeated.
    member.minOccurs = use.required ? 1 : 0;
    member.constraint = use.constraint;
    member.typeLabel = declaration.typeLabel;
    member.documentation = declaration.documentation;
    member.where = use.where;
    return member;
  }

 private:
  PlanningContext& m_context;
};

}  // namespace

void FillClasses(PlanningContext& context) {
  // The order of the types does not matter, as the filler goes to a base by itself when it needs
  // one.
  ClassFiller filler(context);
  for (const ComplexType* type : context.model.ComplexTypes())
    filler.FillClass(*context.plan.classOf.at(type));
}

void MarkDerivedTypes(PlanningContext& context) {
  for (NamespacePlan& ns : context.plan.namespaces) {
    for (ClassPlan& cls : ns.classes) {
      // Goes through classOf because cls.base is a pointer to const. Marking the direct base is
      // enough: in a chain A, B, C, the class C marks B and B marks A.
      if (cls.base != nullptr) context.plan.classOf.at(cls.base->type)->hasDerivedTypes = true;
    }
  }
}

}  // namespace ostrel::xsd
