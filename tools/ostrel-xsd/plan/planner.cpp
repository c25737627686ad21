// SPDX-License-Identifier: MIT
#include "plan/planner.h"

#include <algorithm>
#include <limits>
#include <set>

namespace ostrel::xsd {
namespace {

[[noreturn]] void NotSupported(const SourceLocation& where, const std::string& construct) {
  throw GeneratorError(where, construct + " is not supported");
}

// Occurrences multiply through nested groups and add up over repeated
// names; beyond what an int holds a bound is as good as none, and a minimum
// stays at the largest.
int SaturatedTimes(int a, int b) {
  int product = 0;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<int>::max() : product;
}

int SaturatedPlus(int a, int b) {
  int sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int>::max() : sum;
}

std::optional<int> Times(std::optional<int> a, std::optional<int> b) {
  int product = 0;
  if (!a || !b || __builtin_mul_overflow(*a, *b, &product)) return std::nullopt;
  return product;
}

std::optional<int> Plus(std::optional<int> a, std::optional<int> b) {
  int sum = 0;
  if (!a || !b || __builtin_add_overflow(*a, *b, &sum)) return std::nullopt;
  return sum;
}

// The particle is a wildcard alone, or a group holding one wildcard alone.
bool IsWholeWildcard(const Particle& particle) {
  if (std::holds_alternative<const Wildcard*>(particle.term)) return true;
  const auto* group = std::get_if<const ModelGroup*>(&particle.term);
  return group != nullptr && (*group)->particles.size() == 1 && IsWholeWildcard((*group)->particles.front());
}

bool SameWildcard(const Wildcard& a, const Wildcard& b) {
  return a.kind == b.kind && a.namespaces == b.namespaces && a.processContents == b.processContents;
}

// Members that stand for the same elements of one content model: one
// element name, or equal wildcards.
bool SameMember(const MemberPlan& a, const MemberPlan& b) {
  if (a.attribute || b.attribute) return false;
  if (a.IsWildcard() || b.IsWildcard())
    return a.IsWildcard() && b.IsWildcard() && SameWildcard(*a.wildcard, *b.wildcard);
  return a.name == b.name;
}

// The attribute wildcard of an extension: what either takes.
Wildcard WildcardUnion(const Wildcard& a, const Wildcard& b) {
  if (a.kind == Wildcard::Kind::Any || b.kind == Wildcard::Kind::Any)
    return a.kind == Wildcard::Kind::Any ? a : b;
  if (a.kind == Wildcard::Kind::List && b.kind == Wildcard::Kind::List) {
    Wildcard both = a;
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

class Planner {
 public:
  explicit Planner(const SchemaModel& model) : m_model(model) {}

  BindingPlan Plan() {
    for (const std::string& uri : m_model.Namespaces()) {
      NamespacePlan& ns = m_plan.namespaces.emplace_back();
      ns.uri = uri;
      ns.schemaFile = m_model.FileOf(uri);
      ns.schemaPrefix = m_model.PrefixOf(uri);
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
    for (const ComplexType* type : m_model.ComplexTypes()) {
      if (type->baseComplex != nullptr) m_bases.insert(type->baseComplex);
    }
    PlanTags();
    for (const SimpleType* type : m_model.SimpleTypes()) FillSimple(*m_plan.simpleOf.at(type));
    for (const ComplexType* type : m_model.ComplexTypes()) FillClass(*m_plan.classOf.at(type));
    for (NamespacePlan& ns : m_plan.namespaces) {
      for (ClassPlan& plan : ns.classes) {
        if (plan.base != nullptr) m_plan.classOf.at(plan.base->type)->hasDerivedTypes = true;
      }
    }
    for (const ElementDeclaration* element : m_model.GlobalElements()) {
      PlanDocument(*element);
      m_plan.globalElements.push_back({element, ClassOf(element->type)});
    }
    m_plan.qualifiedNameValues = HoldsQualifiedNames();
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

  const ClassPlan* ClassOf(const TypeReference& type) const {
    const auto* complex = std::get_if<const ComplexType*>(&type);
    if (complex == nullptr || *complex == m_model.AnyType()) return nullptr;
    return m_plan.classOf.at(*complex);
  }

  // --- substitution groups ------------------------------------------------------------

  // The elements that may occur where `head` is referred to.
  std::vector<const ElementDeclaration*> Occurring(const ElementDeclaration& head) const {
    std::vector<const ElementDeclaration*> elements;
    if (!head.abstract) elements.push_back(&head);
    if (head.blocksSubstitution) return elements;
    for (const ElementDeclaration* substitute : m_model.SubstitutesOf(&head)) {
      if (!substitute->abstract) elements.push_back(substitute);
    }
    return elements;
  }

  // Tags for every global element that heads a group or substitutes for a
  // head; the lists of heads that have substitutes.
  void PlanTags() {
    for (const ElementDeclaration* element : m_model.GlobalElements()) {
      const bool heads = !m_model.SubstitutesOf(element).empty();
      if (!heads && element->substitutionGroup == nullptr) continue;
      NamespacePlan& ns = Namespace(element->name.namespaceURI);
      ElementTagPlan& tag = ns.tags.emplace_back();
      tag.element = element;
      tag.value = CodecOf(element->type);
      m_plan.tagOf[element] = &tag;
    }
  }

  const SubstitutionListPlan* SubstitutesFor(const ElementDeclaration& head) {
    if (const auto known = m_listOf.find(&head); known != m_listOf.end()) return known->second;
    NamespacePlan& ns = Namespace(head.name.namespaceURI);
    SubstitutionListPlan& list = ns.substitutionLists.emplace_back();
    list.head = &head;
    list.elements = Occurring(head);
    list.ns = &ns;
    m_listOf[&head] = &list;
    return &list;
  }

  // --- simple types ---------------------------------------------------------------

  void FillSimple(SimpleTypePlan& plan) {
    const SimpleType* type = plan.type;
    if (type->variety == SimpleVariety::List) {
      plan.form = SimpleTypePlan::Form::List;
      plan.item = CodecOf(type->itemType);
      return;
    }
    if (type->variety == SimpleVariety::Union) {
      plan.form = SimpleTypePlan::Form::Union;
      for (const SimpleType* member : type->memberTypes) plan.members.push_back(CodecOf(member));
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
        plan.base = CodecOf(bottom);
        FillEnumerationValues(plan, steps);
        return;
      }
      plan.form = list ? SimpleTypePlan::Form::List : SimpleTypePlan::Form::Union;
      if (list) plan.item = CodecOf(bottom->itemType);
      for (const SimpleType* member : bottom->memberTypes) plan.members.push_back(CodecOf(member));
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
      plan.aliasOf = CodecOf(plan.type->base);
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

  // --- complex types ---------------------------------------------------------------

  // A base is filled before the types derived from it.
  void FillClass(ClassPlan& plan) {
    if (plan.filled) return;
    plan.filled = true;
    const ComplexType& type = *plan.type;
    if (type.baseComplex != nullptr && type.baseComplex != m_model.AnyType()) {
      ClassPlan& base = *m_plan.classOf.at(type.baseComplex);
      FillClass(base);
      plan.base = &base;
      plan.restriction = type.derivation == Derivation::Restriction;
    }
    plan.abstract = type.abstract;
    plan.mixed =
        type.content == ContentKind::Mixed || (plan.base != nullptr && !plan.restriction && plan.base->mixed);
    FillAttributes(plan);
    if (type.content == ContentKind::Simple) {
      plan.form = ClassPlan::Form::SimpleContent;
      plan.content = CodecOf(type.simpleContent);
      plan.ownContent =
          plan.base == nullptr || plan.base->form != ClassPlan::Form::SimpleContent || plan.restriction;
    } else if (plan.base == nullptr && type.particle && IsWholeWildcard(*type.particle) &&
               plan.members.empty() && !type.anyAttribute && !type.abstract && !m_bases.contains(&type)) {
      plan.form = ClassPlan::Form::AnyType;
    } else {
      FillElements(plan);
      if (plan.restriction) NoteRemoved(plan);
    }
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
        for (const MemberPlan* inherited : base->attributes) {
          if (inherited->name == member.name) member.narrows = inherited;
        }
      }
      plan.members.push_back(std::move(member));
    }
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
    int rank = extension ? plan.base->rankEnd : 0;
    const std::size_t firstElement = plan.members.size();
    if (type.particle) {
      Flatten(plan, *type.particle, 1, 1, rank, false);
      MergeRepeatedNames(plan, firstElement);
      // A group that merging left with one member (or none) tells nothing.
      std::erase_if(plan.groups, [](const GroupPlan& group) {
        return group.members.empty() || (!group.choice && group.members.size() == 1);
      });
    }
    plan.rankEnd = rank;
    if (extension) {
      plan.elements = plan.base->elements;
      plan.allGroups = plan.base->allGroups;
    }
    for (std::size_t index = firstElement; index < plan.members.size(); ++index) {
      MemberPlan& member = plan.members[index];
      if (plan.restriction) member.narrows = Narrowed(*plan.base, member);
      plan.elements.push_back(&member);
    }
    std::stable_sort(plan.elements.begin(), plan.elements.end(),
                     [](const MemberPlan* a, const MemberPlan* b) { return a->rank < b->rank; });
    for (const GroupPlan& group : plan.groups) plan.allGroups.push_back(&group);
  }

  static const MemberPlan* Narrowed(const ClassPlan& base, const MemberPlan& member) {
    for (const MemberPlan* inherited : base.elements) {
      if (SameMember(*inherited, member)) return inherited;
    }
    return nullptr;
  }

  // What a restriction no longer has of its base.
  static void NoteRemoved(ClassPlan& plan) {
    const ClassPlan& base = *plan.base;
    for (const MemberPlan* inherited : base.elements) {
      const bool kept = std::any_of(plan.elements.begin(), plan.elements.end(),
                                    [&](const MemberPlan* member) { return member->narrows == inherited; });
      if (!kept) plan.removedMembers.push_back(inherited);
    }
    for (const GroupPlan* group : base.allGroups) plan.removedGroups.push_back(group);
    plan.removesMixed = base.mixed && !plan.mixed;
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

  MemberPlan ElementMember(const ElementDeclaration& element, const Particle& particle) {
    MemberPlan member;
    member.name = element.name;
    member.value = CodecOf(element.type);
    const std::vector<const ElementDeclaration*> occurring = Occurring(element);
    if (occurring.size() != 1 || occurring.front() != &element) member.substitutes = SubstitutesFor(element);
    member.nillable = element.nillable;
    member.constraint = element.constraint;
    member.typeLabel = element.typeLabel;
    member.documentation = element.documentation;
    member.where = particle.where;
    return member;
  }

  static MemberPlan WildcardMember(const Wildcard& wildcard, const Particle& particle) {
    MemberPlan member;
    member.wildcard = &wildcard;
    member.value = {{}, nullptr, nullptr, true};
    member.typeLabel = "xs:any";
    member.documentation = wildcard.documentation;
    member.where = particle.where;
    return member;
  }

  // Members in the order of the content model, with ranks: a sequence counts
  // up, the alternatives of a choice start from the same rank, and an all
  // group or a repeating group puts all of its members on one rank.
  // `minimum` and `maximum` are the occurrences of the enclosing groups. An
  // abstract element that nothing in the set may stand for cannot occur,
  // and is no member.
  void Flatten(ClassPlan& plan, const Particle& particle, int minimum, std::optional<int> maximum, int& rank,
               bool sameRank) {
    const int minOccurs = SaturatedTimes(minimum, particle.minOccurs);
    const std::optional<int> maxOccurs = Times(maximum, particle.maxOccurs);
    const auto* element = std::get_if<const ElementDeclaration*>(&particle.term);
    const auto* wildcard = std::get_if<const Wildcard*>(&particle.term);
    if (element != nullptr && Occurring(**element).empty()) return;
    if (element != nullptr || wildcard != nullptr) {
      MemberPlan member =
          element != nullptr ? ElementMember(**element, particle) : WildcardMember(**wildcard, particle);
      member.minOccurs = minOccurs;
      member.maxOccurs = maxOccurs;
      member.rank = rank;
      member.alternatives = m_alternatives;
      plan.members.push_back(std::move(member));
      if (!sameRank) ++rank;
      return;
    }
    const ModelGroup& group = *std::get<const ModelGroup*>(particle.term);
    const bool repeating = !particle.maxOccurs || *particle.maxOccurs > 1;
    const std::size_t first = plan.members.size();
    const bool oneRank = sameRank || repeating || group.compositor == Compositor::All;
    if (group.compositor == Compositor::Choice) {
      const int choiceMinimum = group.particles.size() > 1 ? 0 : minOccurs;
      const int start = rank;
      int end = rank;
      const int choice = m_choices++;
      for (std::size_t index = 0; index < group.particles.size(); ++index) {
        int alternativeRank = start;
        m_alternatives.emplace_back(choice, static_cast<int>(index));
        Flatten(plan, group.particles[index], choiceMinimum, maxOccurs, alternativeRank, oneRank);
        m_alternatives.pop_back();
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
    if (group.members.size() > 1 || (choice && !group.members.empty()))
      plan.groups.push_back(std::move(group));
  }

  // An element that occurs at several places of one content model is one
  // member: its occurrences add up. A named element keeps each of its places
  // (ranks) and the members between keep theirs, so that its elements go
  // where the content model puts them, filling the places in order. Equal
  // wildcards and references to one substitution group are one member with
  // the rank of the first place, as are the members between their places
  // (they may come in any order relative to it).
  static void MergeRepeatedNames(ClassPlan& plan, std::size_t firstElement) {
    for (std::size_t first = firstElement; first < plan.members.size(); ++first) {
      MemberPlan& kept = plan.members[first];
      bool placed = !kept.IsWildcard() && !kept.IsGroup();
      int lastRank = kept.rank;
      for (std::size_t later = first + 1; later < plan.members.size();) {
        const MemberPlan& other = plan.members[later];
        if (!SameMember(kept, other)) {
          ++later;
          continue;
        }
        placed = placed && Follows(other, kept);
        if (placed) AddPlace(kept, other);
        lastRank = std::max(lastRank, other.rank);
        kept.minOccurs = SaturatedPlus(kept.minOccurs, other.minOccurs);
        kept.maxOccurs = Plus(kept.maxOccurs, other.maxOccurs);
        RemoveMember(plan, later);
      }
      // A place that takes no element is none; one place tells nothing.
      std::erase_if(kept.places, [](const PlacePlan& place) { return place.maxOccurs == 0; });
      if (placed && !kept.places.empty()) kept.rank = kept.places.front().rank;
      if (!placed || kept.places.size() == 1) kept.places.clear();
      if (placed) continue;
      for (std::size_t index = firstElement; index < plan.members.size(); ++index) {
        MemberPlan& between = plan.members[index];
        if (between.rank > kept.rank && between.rank <= lastRank) between.rank = kept.rank;
      }
    }
  }

  // Whether `later` comes after every place of `earlier` wherever both occur:
  // not in another alternative of a choice than one of them, and of a rank
  // no lower than theirs.
  static bool Follows(const MemberPlan& later, const MemberPlan& earlier) {
    for (const auto& [choice, alternative] : later.alternatives) {
      for (const auto& [other, otherAlternative] : earlier.alternatives) {
        if (choice == other && alternative != otherAlternative) return false;
      }
    }
    const int lastRank = earlier.places.empty() ? earlier.rank : earlier.places.back().rank;
    return later.rank >= lastRank;
  }

  // `other`, another occurrence of the element of `kept`, as a place of it
  // (the same place where both share a rank, in a choice or a group).
  static void AddPlace(MemberPlan& kept, const MemberPlan& other) {
    if (kept.places.empty()) kept.places.push_back({kept.rank, kept.maxOccurs});
    for (PlacePlan& place : kept.places) {
      if (place.rank == other.rank) {
        place.maxOccurs = Plus(place.maxOccurs, other.maxOccurs);
        return;
      }
    }
    kept.places.push_back({other.rank, other.maxOccurs});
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

  // Whether any element, attribute or simple content of the set holds a
  // qualified name.
  bool HoldsQualifiedNames() const {
    for (const NamespacePlan& ns : m_plan.namespaces) {
      for (const ClassPlan& plan : ns.classes) {
        if (IsQualifiedName(plan.content)) return true;
        for (const MemberPlan& member : plan.members) {
          if (IsQualifiedName(member.value)) return true;
        }
      }
      for (const ElementTagPlan& tag : ns.tags) {
        if (IsQualifiedName(tag.value)) return true;
      }
    }
    return false;
  }

  static bool IsQualifiedName(const ValueCodec& codec) {
    if (codec.builtin == "QName" || codec.builtin == "NOTATION") return true;
    const SimpleTypePlan* simple = codec.simple;
    if (simple == nullptr) return false;
    switch (simple->form) {
      case SimpleTypePlan::Form::Alias:
        return IsQualifiedName(simple->aliasOf);
      case SimpleTypePlan::Form::Restriction:
      case SimpleTypePlan::Form::Enumeration:
        return simple->builtin == "QName" || simple->builtin == "NOTATION";
      case SimpleTypePlan::Form::List:
        return IsQualifiedName(simple->item);
      case SimpleTypePlan::Form::Union:
        break;
    }
    return std::any_of(simple->members.begin(), simple->members.end(),
                       [](const ValueCodec& member) { return IsQualifiedName(member); });
  }

  // --- documents ------------------------------------------------------------------

  // A document class for every global element that may be a root: not
  // abstract, of a simple type, xs:anyType or a complex type that is not
  // abstract.
  void PlanDocument(const ElementDeclaration& element) {
    if (element.abstract) return;
    const ValueCodec root = CodecOf(element.type);
    if (root.node != nullptr && root.node->abstract) return;
    DocumentPlan& document = Namespace(element.name.namespaceURI).documents.emplace_back();
    document.element = &element;
    document.root = root;
    document.ns = &Namespace(element.name.namespaceURI);
  }

  const SchemaModel& m_model;
  BindingPlan m_plan;
  std::map<std::string, NamespacePlan*> m_namespaceOf;
  std::map<const ElementDeclaration*, const SubstitutionListPlan*> m_listOf;
  std::set<const ComplexType*> m_bases;  // types others derive from
  // While flattening: the choices the particle is in, with its alternative.
  std::vector<std::pair<int, int>> m_alternatives;
  int m_choices = 0;
};

}  // namespace

bool MemberPlan::HeadOccurs() const {
  if (substitutes == nullptr) return true;
  const auto& elements = substitutes->elements;
  return std::find(elements.begin(), elements.end(), substitutes->head) != elements.end();
}

BindingPlan PlanBinding(const SchemaModel& model) { return Planner(model).Plan(); }

std::vector<const NamespacePlan*> BindingPlan::Dependencies(const NamespacePlan& ns) const {
  std::set<const NamespacePlan*> needed;
  const auto note = [&](const ValueCodec& codec) {
    if (codec.node != nullptr && codec.node->ns != &ns) needed.insert(codec.node->ns);
    if (codec.simple != nullptr && codec.simple->ns != &ns) needed.insert(codec.simple->ns);
  };
  for (const ClassPlan& plan : ns.classes) {
    for (const MemberPlan& member : plan.members) {
      note(member.value);
      if (member.substitutes != nullptr && member.substitutes->ns != &ns)
        needed.insert(member.substitutes->ns);
    }
    note(plan.content);
    if (plan.base != nullptr && plan.base->ns != &ns) needed.insert(plan.base->ns);
  }
  for (const SimpleTypePlan& simple : ns.simpleTypes) {
    note(simple.aliasOf);
    note(simple.base);
    note(simple.item);
    for (const ValueCodec& member : simple.members) note(member);
  }
  for (const ElementTagPlan& tag : ns.tags) note(tag.value);
  std::vector<const NamespacePlan*> ordered;
  for (const NamespacePlan& candidate : namespaces) {
    if (needed.contains(&candidate)) ordered.push_back(&candidate);
  }
  return ordered;
}

}  // namespace ostrel::xsd
