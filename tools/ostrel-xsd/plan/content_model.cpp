// SPDX-License-Identifier: MIT
#include "plan/content_model.h"

#include <algorithm>

#include "plan/occurrence_bounds.h"

namespace ostrel::xsd {
namespace {

class ContentModelFlattener {
 public:
  explicit ContentModelFlattener(PlanningContext& context) : m_context(context) {}

  MemberPlan ElementMember(const ElementDeclaration& element, const Particle& particle) {
    MemberPlan member;
    member.name = element.name;
    member.value = m_context.CodecOf(element.type);
    const std::vector<const ElementDeclaration*> occurring = m_context.Occurring(element);
    if (occurring.size() != 1 || occurring.front() != &element)
      member.substitutes = m_context.SubstitutesFor(element);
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
    if (element != nullptr && m_context.Occurring(**element).empty()) return;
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

 private:
  PlanningContext& m_context;
  // The choices the particle is in, with its alternative.
  std::vector<std::pair<int, int>> m_alternatives;
  int m_choices = 0;
};

bool SameWildcard(const Wildcard& a, const Wildcard& b) {
  return a.kind == b.kind && a.namespaces == b.namespaces && a.processContents == b.processContents;
}

}  // namespace

bool SameMember(const MemberPlan& a, const MemberPlan& b) {
  if (a.attribute || b.attribute) return false;
  if (a.IsWildcard() || b.IsWildcard())
    return a.IsWildcard() && b.IsWildcard() && SameWildcard(*a.wildcard, *b.wildcard);
  return a.name == b.name;
}

void FlattenContentModel(PlanningContext& context, ClassPlan& plan, const Particle& particle, int& rank) {
  const std::size_t firstElement = plan.members.size();
  ContentModelFlattener(context).Flatten(plan, particle, 1, 1, rank, false);
  ContentModelFlattener::MergeRepeatedNames(plan, firstElement);
  // A group that merging left with one member (or none) tells nothing.
  std::erase_if(plan.groups, [](const GroupPlan& group) {
    return group.members.empty() || (!group.choice && group.members.size() == 1);
  });
}

}  // namespace ostrel::xsd
