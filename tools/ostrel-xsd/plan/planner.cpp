// SPDX-License-Identifier: MIT
#include "plan/planner.h"

#include <algorithm>
#include <set>

namespace ostrel::xsd {
namespace {

[[noreturn]] void NotSupported(const SourceLocation& where, const std::string& construct) {
  throw GeneratorError(where, construct + " is not supported yet");
}

std::string Label(const QualifiedName& name) { return "'" + name.localName + "'"; }

std::optional<int> Times(std::optional<int> a, std::optional<int> b) {
  if (!a || !b) return std::nullopt;
  return *a * *b;
}

std::optional<int> Plus(std::optional<int> a, std::optional<int> b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

// The particle is a wildcard alone, or a group holding one wildcard alone.
bool IsWholeWildcard(const Particle& particle) {
  if (std::holds_alternative<const Wildcard*>(particle.term)) return true;
  const auto* group = std::get_if<const ModelGroup*>(&particle.term);
  return group != nullptr && (*group)->particles.size() == 1 && IsWholeWildcard((*group)->particles.front());
}

class Planner {
 public:
  explicit Planner(const SchemaModel& model) : m_model(model) {}

  BindingPlan Plan() {
    for (const std::string& uri : m_model.Namespaces()) {
      NamespacePlan& ns = m_plan.namespaces.emplace_back();
      ns.uri = uri;
      ns.schemaFile = m_model.FileOf(uri);
      m_namespaceOf[uri] = &ns;
    }
    // Every plan object exists before any is filled, so that recursive
    // types find each other.
    for (const SimpleType* type : m_model.SimpleTypes()) {
      SimpleTypePlan& simple = Namespace(type->targetNamespace).simpleTypes.emplace_back();
      simple.type = type;
      simple.ns = &Namespace(type->targetNamespace);
      simple.schemaName = type->name ? type->name->localName : type->context;
      m_plan.simpleOf[type] = &simple;
    }
    for (const ComplexType* type : m_model.ComplexTypes()) {
      ClassPlan& plan = Namespace(type->targetNamespace).classes.emplace_back();
      plan.type = type;
      plan.ns = &Namespace(type->targetNamespace);
      plan.schemaName = type->name ? type->name->localName : type->context;
      m_plan.classOf[type] = &plan;
    }
    for (const SimpleType* type : m_model.SimpleTypes()) FillSimple(*m_plan.simpleOf.at(type));
    for (const ComplexType* type : m_model.ComplexTypes()) FillClass(*m_plan.classOf.at(type));
    for (const ElementDeclaration* element : m_model.GlobalElements()) PlanDocument(*element);
    return std::move(m_plan);
  }

 private:
  NamespacePlan& Namespace(const std::string& uri) { return *m_namespaceOf.at(uri); }

  ValueCodec CodecOf(const SimpleType* type) const {
    if (type->variety == SimpleVariety::Builtin) return {type->builtin};
    return {{}, m_plan.simpleOf.at(type)};
  }

  ValueCodec CodecOf(const TypeReference& type) const {
    if (const auto* simple = std::get_if<const SimpleType*>(&type)) return CodecOf(*simple);
    const auto* complex = std::get_if<const ComplexType*>(&type);
    if (complex == nullptr || *complex == m_model.AnyType()) return {{}, nullptr, nullptr, true};
    return {{}, nullptr, m_plan.classOf.at(*complex)};
  }

  // --- simple types ---------------------------------------------------------------

  void FillSimple(SimpleTypePlan& plan) {
    const SimpleType* type = plan.type;
    if (type->variety == SimpleVariety::List) {
      plan.form = SimpleTypePlan::Form::List;
      plan.item = ItemCodec(*type, type->itemType);
      return;
    }
    if (type->variety == SimpleVariety::Union) {
      plan.form = SimpleTypePlan::Form::Union;
      for (const SimpleType* member : type->memberTypes) plan.members.push_back(CodecOf(member));
      return;
    }
    FillRestriction(plan);
  }

  ValueCodec ItemCodec(const SimpleType& list, const SimpleType* item) const {
    const ValueCodec codec = CodecOf(item);
    if (codec.builtin == "QName" || codec.builtin == "NOTATION") {
      NotSupported(list.where, "a list of qualified names");
    }
    return codec;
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
    if (bottom->variety == SimpleVariety::List || bottom->variety == SimpleVariety::Union) {
      if (enumeration != nullptr) NotSupported(enumeration->where, "an enumeration of a list or union type");
      plan.form =
          bottom->variety == SimpleVariety::List ? SimpleTypePlan::Form::List : SimpleTypePlan::Form::Union;
      if (bottom->variety == SimpleVariety::List) plan.item = ItemCodec(*bottom, bottom->itemType);
      for (const SimpleType* member : bottom->memberTypes) plan.members.push_back(CodecOf(member));
      return;
    }
    plan.builtin = bottom->builtin;
    const bool qualifiedName = plan.builtin == "QName" || plan.builtin == "NOTATION";
    if (qualifiedName && !plan.type->facets.empty())
      NotSupported(plan.type->where, "restricting xs:" + plan.builtin);
    if (enumeration != nullptr) {
      plan.form = SimpleTypePlan::Form::Enumeration;
      FillEnumerationValues(plan, steps);
    } else if (plan.type->facets.empty()) {
      plan.form = SimpleTypePlan::Form::Alias;
      plan.aliasOf = CodecOf(plan.type->base);
    } else {
      plan.form = SimpleTypePlan::Form::Restriction;
    }
  }

  // The values of the step nearest to the type that enumerates.
  static void FillEnumerationValues(SimpleTypePlan& plan, const std::vector<const SimpleType*>& steps) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      for (const Facet& facet : (*step)->facets) {
        if (facet.kind == FacetKind::Enumeration) plan.values.push_back(&facet);
      }
      if (!plan.values.empty()) return;
    }
  }

  // --- complex types ---------------------------------------------------------------

  void FillClass(ClassPlan& plan) {
    const ComplexType& type = *plan.type;
    if (type.derivation != Derivation::None && type.baseComplex != nullptr) {
      NotSupported(type.derivationWhere, "deriving the complex type " + Label(*type.name) +
                                             " from another complex type (xs:extension, xs:restriction)");
    }
    if (type.content == ContentKind::Simple && type.derivation == Derivation::Restriction) {
      NotSupported(type.derivationWhere, "restricting simple content");
    }
    if (type.content == ContentKind::Mixed) NotSupported(type.where, "mixed content (mixed=\"true\")");
    if (type.abstract) NotSupported(type.where, "an abstract complex type");
    if (type.anyAttribute) NotSupported(type.anyAttribute->where, "an attribute wildcard (xs:anyAttribute)");
    for (const AttributeUse& use : type.attributes) {
      if (!use.prohibited) plan.members.push_back(AttributeMember(use));
    }
    if (type.content == ContentKind::Simple) {
      plan.form = ClassPlan::Form::SimpleContent;
      plan.content = CodecOf(type.simpleContent);
      return;
    }
    if (type.particle && IsWholeWildcard(*type.particle)) {
      if (!plan.members.empty()) NotSupported(type.where, "a wildcard next to attributes");
      plan.form = ClassPlan::Form::AnyType;
      return;
    }
    if (type.particle) {
      int rank = 0;
      Flatten(plan, *type.particle, 1, 1, rank, false);
      MergeRepeatedNames(plan);
    }
  }

  MemberPlan AttributeMember(const AttributeUse& use) const {
    const AttributeDeclaration& declaration = *use.declaration;
    MemberPlan member;
    member.attribute = true;
    member.name = declaration.name;
    member.value = CodecOf(declaration.type);
    member.minOccurs = use.required ? 1 : 0;
    member.constraint = use.constraint;
    member.typeLabel = declaration.typeLabel;
    member.documentation = declaration.documentation;
    member.where = use.where;
    return member;
  }

  MemberPlan ElementMember(const ElementDeclaration& element, const Particle& particle) const {
    if (element.substitutionGroup != nullptr) NotSupported(element.where, "a substitution group");
    if (element.abstract) NotSupported(element.where, "an abstract element");
    if (!m_model.SubstitutesOf(&element).empty())
      NotSupported(element.where, "the head of a substitution group");
    if (element.nillable) NotSupported(element.where, "a nillable element (xsi:nil)");
    MemberPlan member;
    member.name = element.name;
    member.value = CodecOf(element.type);
    if (element.constraint && member.value.IsNode()) {
      NotSupported(element.where, "a default or fixed value of an element of complex type");
    }
    member.constraint = element.constraint;
    member.typeLabel = element.typeLabel;
    member.documentation = element.documentation;
    member.where = particle.where;
    return member;
  }

  // Members in the order of the content model, with ranks: a sequence counts
  // up, the alternatives of a choice start from the same rank, and an all
  // group or a repeating group puts all of its members on one rank.
  // `minimum` and `maximum` are the occurrences of the enclosing groups.
  void Flatten(ClassPlan& plan, const Particle& particle, int minimum, std::optional<int> maximum, int& rank,
               bool sameRank) {
    const int minOccurs = minimum * particle.minOccurs;
    const std::optional<int> maxOccurs = Times(maximum, particle.maxOccurs);
    if (const auto* element = std::get_if<const ElementDeclaration*>(&particle.term)) {
      MemberPlan member = ElementMember(**element, particle);
      member.minOccurs = minOccurs;
      member.maxOccurs = maxOccurs;
      member.rank = rank;
      plan.members.push_back(std::move(member));
      if (!sameRank) ++rank;
      return;
    }
    if (const auto* wildcard = std::get_if<const Wildcard*>(&particle.term)) {
      NotSupported((*wildcard)->where, "an element wildcard (xs:any) among other content");
    }
    const ModelGroup& group = *std::get<const ModelGroup*>(particle.term);
    const bool repeating = !particle.maxOccurs || *particle.maxOccurs > 1;
    const std::size_t first = plan.members.size();
    const bool oneRank = sameRank || repeating || group.compositor == Compositor::All;
    if (group.compositor == Compositor::Choice) {
      const int choiceMinimum = group.particles.size() > 1 ? 0 : minOccurs;
      const int start = rank;
      int end = rank;
      for (const Particle& alternative : group.particles) {
        int alternativeRank = start;
        Flatten(plan, alternative, choiceMinimum, maxOccurs, alternativeRank, oneRank);
        end = std::max(end, alternativeRank);
      }
      rank = oneRank ? start : end;
    } else {
      for (const Particle& child : group.particles) Flatten(plan, child, minOccurs, maxOccurs, rank, oneRank);
    }
    if (oneRank && !sameRank) ++rank;
    // A choice tells which member is there; a repeating group and an all
    // group, whose members may come in any order, have a walk over them.
    const bool walked = repeating || group.compositor == Compositor::All;
    if (group.compositor == Compositor::Choice || walked) {
      AddGroup(plan, first, group.compositor == Compositor::Choice, walked);
    }
  }

  static void AddGroup(ClassPlan& plan, std::size_t first, bool choice, bool repeating) {
    GroupPlan group;
    group.choice = choice;
    group.repeating = repeating;
    for (std::size_t index = first; index < plan.members.size(); ++index) group.members.push_back(index);
    if (group.members.size() > 1 || choice) plan.groups.push_back(std::move(group));
  }

  // An element that occurs at several places of one content model is one
  // member: its occurrences add up, and it takes the rank of its first place,
  // as do the members between its places (they may come in any order
  // relative to it).
  static void MergeRepeatedNames(ClassPlan& plan) {
    for (std::size_t first = 0; first < plan.members.size(); ++first) {
      MemberPlan& kept = plan.members[first];
      if (kept.attribute) continue;
      for (std::size_t later = first + 1; later < plan.members.size();) {
        const MemberPlan& other = plan.members[later];
        if (other.attribute || other.name != kept.name) {
          ++later;
          continue;
        }
        const int lastRank = other.rank;
        kept.minOccurs += other.minOccurs;
        kept.maxOccurs = Plus(kept.maxOccurs, other.maxOccurs);
        RemoveMember(plan, later);
        for (MemberPlan& between : plan.members) {
          if (!between.attribute && between.rank > kept.rank && between.rank <= lastRank)
            between.rank = kept.rank;
        }
      }
    }
  }

  static void RemoveMember(ClassPlan& plan, std::size_t index) {
    plan.members.erase(plan.members.begin() + static_cast<std::ptrdiff_t>(index));
    for (GroupPlan& group : plan.groups) {
      std::vector<std::size_t> kept;
      for (const std::size_t member : group.members) {
        if (member != index) kept.push_back(member > index ? member - 1 : member);
      }
      group.members = std::move(kept);
    }
  }

  // --- documents ------------------------------------------------------------------

  void PlanDocument(const ElementDeclaration& element) {
    if (element.substitutionGroup != nullptr) NotSupported(element.where, "a substitution group");
    if (element.abstract) return;
    const ValueCodec root = CodecOf(element.type);
    if (!root.IsNode()) return;  // a document class needs a node class for its root
    DocumentPlan& document = Namespace(element.name.namespaceURI).documents.emplace_back();
    document.element = &element;
    document.root = root;
    document.ns = &Namespace(element.name.namespaceURI);
  }

  const SchemaModel& m_model;
  BindingPlan m_plan;
  std::map<std::string, NamespacePlan*> m_namespaceOf;
};

}  // namespace

BindingPlan PlanBinding(const SchemaModel& model) { return Planner(model).Plan(); }

std::vector<const NamespacePlan*> BindingPlan::Dependencies(const NamespacePlan& ns) const {
  std::set<const NamespacePlan*> needed;
  const auto note = [&](const ValueCodec& codec) {
    if (codec.node != nullptr && codec.node->ns != &ns) needed.insert(codec.node->ns);
    if (codec.simple != nullptr && codec.simple->ns != &ns) needed.insert(codec.simple->ns);
  };
  for (const ClassPlan& plan : ns.classes) {
    for (const MemberPlan& member : plan.members) note(member.value);
    note(plan.content);
  }
  for (const SimpleTypePlan& simple : ns.simpleTypes) {
    note(simple.aliasOf);
    note(simple.item);
    for (const ValueCodec& member : simple.members) note(member);
  }
  std::vector<const NamespacePlan*> ordered;
  for (const NamespacePlan& candidate : namespaces) {
    if (needed.contains(&candidate)) ordered.push_back(&candidate);
  }
  return ordered;
}

}  // namespace ostrel::xsd
