// SPDX-License-Identifier: MIT
// The member types of generated node classes: one per element or attribute.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ostrel/binding/fixed_name.h"
#include "ostrel/binding/text_encoding.h"
#include "ostrel/xml/any_type_node.h"
#include "ostrel/xml/node.h"

namespace ostrel::binding {

// A default or fixed value of an attribute (or of an element of simple type).
enum class EValueConstraint { None, Default, Fixed };

// "<name>": how messages show an element. Built by appending: GCC 12 warns
// falsely (-Wrestrict) on "<" + std::string.
inline std::string ElementLabel(std::string_view name) {
  std::string label(1, '<');
  label.append(name).append(1, '>');
  return label;
}

namespace detail {

// The narrow form of a UTF-8 name: made once for ASCII, converted on each
// use otherwise (the process code page may change between uses).
template <FixedName Utf8>
const std::string& NarrowName() {
  if constexpr (text::IsAscii(Utf8.View())) {
    static const std::string narrow(Utf8.View());
    return narrow;
  } else {
    thread_local std::string narrow;
    narrow = text::NarrowFromUtf8(Utf8.View());
    return narrow;
  }
}

}  // namespace detail

// One element or attribute of a complex type: its kind, namespace URI and
// local name (UTF-8, as the schema writes them), its value type (a codec of
// xs.h or a generated one, or a node class), the rank of an element in the
// content model (see CNode::SContentMember), and a default or fixed value.
template <CNode::ENodeType Kind, FixedName Namespace, FixedName Name, typename Value, int Rank,
          EValueConstraint Constraint, FixedName ConstraintText>
struct Member {
  static constexpr CNode::ENodeType kKind = Kind;
  static constexpr std::string_view kNamespace = Namespace.View();
  static constexpr std::string_view kName = Name.View();
  static constexpr int kRank = Rank;
  static constexpr EValueConstraint kConstraint = Constraint;
  static constexpr std::string_view kConstraintText = ConstraintText.View();
  using ValueType = Value;
  // What the member adds to its class's content model.
  static constexpr std::array<CNode::SContentMember, 1> kEntries = {{{kNamespace, kName, kRank}}};

  // The narrow strings the library takes.
  static const std::string& NamespaceURI() { return detail::NarrowName<Namespace>(); }
  static const std::string& LocalName() { return detail::NarrowName<Name>(); }
  // "<name>" or "@name", for messages.
  static std::string Label() {
    return Kind == CNode::Element ? ElementLabel(LocalName()) : std::string(1, '@').append(LocalName());
  }
};

template <FixedName Namespace, FixedName Name, typename Value, int Rank,
          EValueConstraint Constraint = EValueConstraint::None, FixedName ConstraintText = "">
using ElementMember = Member<CNode::Element, Namespace, Name, Value, Rank, Constraint, ConstraintText>;

template <FixedName Namespace, FixedName Name, typename Value,
          EValueConstraint Constraint = EValueConstraint::None, FixedName ConstraintText = "">
using AttributeMember = Member<CNode::Attribute, Namespace, Name, Value, 0, Constraint, ConstraintText>;

// --- elements at several places -------------------------------------------------------

// One place of an element that a sequence names more than once, with other
// particles between: its rank and how many of the element's occurrences it
// takes there (-1: any number).
struct SPlace {
  int rank;
  int occurs;
};

// The element member `Base` at the places `Places`, in the order of the
// content model: its elements fill them in document order, each place up to
// its number (see CNode::SContentMember).
template <typename Base, SPlace... Places>
struct PlacedMember : Base {
  static constexpr std::array<SPlace, sizeof...(Places)> kPlaces = {{Places...}};
  static constexpr std::array<CNode::SContentMember, sizeof...(Places)> kEntries = {
      {{Base::kNamespace, Base::kName, Places.rank, CNode::EContentMatch::Name, Places.occurs}...}};

  // The rank of the place the element's occurrence `occurrence` (0-based)
  // fills: the first place not yet full, the last one past all of them.
  static constexpr int RankOf(int occurrence) {
    for (const SPlace& place : kPlaces) {
      if (place.occurs < 0 || occurrence < place.occurs) return place.rank;
      occurrence -= place.occurs;
    }
    return kPlaces.back().rank;
  }
};

// --- substitution groups ----------------------------------------------------------

// A global element that takes part in a substitution group: generated once
// per such element (namespace `elements` of its C++ namespace), it names the
// element when a member of its group is added ("AddNewFeature<kml::elements::
// Placemark>()"). Value is its node class or codec.
template <FixedName Namespace, FixedName Name, typename Value, bool Abstract>
struct GlobalElement {
  static constexpr std::string_view kNamespace = Namespace.View();
  static constexpr std::string_view kName = Name.View();
  static constexpr bool kAbstract = Abstract;
  static constexpr bool kGlobalElement = true;
  static constexpr FixedName kNamespaceName = Namespace;
  static constexpr FixedName kLocalName = Name;
  using ValueType = Value;

  static const std::string& NamespaceURI() { return detail::NarrowName<Namespace>(); }
  static const std::string& LocalName() { return detail::NarrowName<Name>(); }
  static std::string Label() { return ElementLabel(LocalName()); }
};

template <typename T>
concept ElementTag = requires {
  T::kGlobalElement;
};

// One element of a substitution group, as a generated list names it.
struct SGroupElement {
  std::string_view namespaceURI;
  std::string_view name;
};

namespace detail {

template <int Rank, std::size_t N>
constexpr std::array<CNode::SContentMember, N> GroupEntries(const SGroupElement (&elements)[N]) {
  std::array<CNode::SContentMember, N> entries{};
  for (std::size_t index = 0; index < N; ++index) {
    entries[index] = {elements[index].namespaceURI, elements[index].name, Rank};
  }
  return entries;
}

template <std::size_t N>
constexpr bool Lists(const SGroupElement (&elements)[N], std::string_view namespaceURI,
                     std::string_view name) {
  for (const SGroupElement& element : elements) {
    if (element.namespaceURI == namespaceURI && element.name == name) return true;
  }
  return false;
}

}  // namespace detail

// A member whose element heads a substitution group: it stands for every
// element of `Elements` (the head, unless it is abstract, and every element
// that may substitute for it, transitively, none of them abstract), all of
// one rank. Value is the head's type.
template <FixedName Namespace, FixedName Name, typename Value, int Rank, const auto& Elements>
struct GroupMember : Member<CNode::Element, Namespace, Name, Value, Rank, EValueConstraint::None, ""> {
  static constexpr bool kGroup = true;
  static constexpr auto kEntries = detail::GroupEntries<Rank>(Elements);
  // Whether the head itself may occur (is not abstract).
  static constexpr bool kHeadOccurs = detail::Lists(Elements, Namespace.View(), Name.View());

  template <ElementTag E>
  static constexpr bool kTakes = detail::Lists(Elements, E::kNamespace, E::kName);
};

template <typename M>
concept GroupMemberType = requires {
  M::kGroup;
};

// --- wildcards --------------------------------------------------------------------

// How a wildcard's elements or attributes are validated (processContents).
enum class EProcessContents { Strict, Lax, Skip };

namespace detail {

// A wildcard's namespaces: for InNamespace the URIs separated by spaces
// ("##local" for no namespace), for OtherNamespace the target namespace.
constexpr std::size_t CountItems(std::string_view list) {
  std::size_t items = 1;
  for (const char c : list) items += c == ' ' ? 1 : 0;
  return items;
}

// Character by character: the library's find and compare are built-ins
// that some compilers (g++ 12 with sanitizers) cannot evaluate at compile
// time over a template argument's characters.
constexpr bool SameChars(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitItems(std::string_view list) {
  std::array<std::string_view, N> items{};
  std::size_t start = 0;
  for (std::size_t index = 0; index < N; ++index) {
    std::size_t end = start;
    while (end < list.size() && list[end] != ' ') ++end;
    const std::string_view item = list.substr(start, end - start);
    items[index] = SameChars(item, "##local") ? std::string_view() : item;
    start = end + 1;
  }
  return items;
}

template <int Rank, CNode::EContentMatch Match, std::size_t N>
constexpr std::array<CNode::SContentMember, N> WildcardEntries(const std::array<std::string_view, N>& uris) {
  std::array<CNode::SContentMember, N> entries{};
  for (std::size_t index = 0; index < N; ++index) entries[index] = {uris[index], {}, Rank, Match};
  return entries;
}

}  // namespace detail

// An element wildcard (xs:any) of a content model: its elements are any-type
// nodes (ostrel::CAnyTypeNode), taken by namespace as `Match` and
// `Namespaces` say.
template <int Rank, CNode::EContentMatch Match, FixedName Namespaces, EProcessContents Process>
struct WildcardMember {
  static constexpr CNode::ENodeType kKind = CNode::Element;
  static constexpr int kRank = Rank;
  static constexpr bool kWildcard = true;
  static constexpr EValueConstraint kConstraint = EValueConstraint::None;
  static constexpr EProcessContents kProcess = Process;
  static constexpr auto kNamespaces =
      detail::SplitItems<detail::CountItems(Namespaces.View())>(Namespaces.View());
  static constexpr auto kEntries = detail::WildcardEntries<Rank, Match>(kNamespaces);
  using ValueType = CAnyTypeNode;
  static std::string Label() { return "the wildcard's element"; }
};

template <typename M>
concept WildcardMemberType = requires {
  M::kWildcard;
};

// An attribute wildcard (xs:anyAttribute): the attributes it takes by
// namespace, except the class's declared ones (`Declared`: "{uri}name" or
// "name" items separated by spaces).
template <CNode::EContentMatch Match, FixedName Namespaces, EProcessContents Process, FixedName Declared>
struct AttributeWildcard {
  static constexpr CNode::EContentMatch kMatch = Match;
  static constexpr EProcessContents kProcess = Process;
  static constexpr auto kNamespaces =
      detail::SplitItems<detail::CountItems(Namespaces.View())>(Namespaces.View());
  static constexpr auto kDeclared = detail::SplitItems<detail::CountItems(Declared.View())>(Declared.View());
};

// --- content models -----------------------------------------------------------------

namespace detail {

// Every entry of `Members` with the position of its member, sorted by rank
// (stably: members of one rank keep their order), so that the entries of an
// element at several places stand where their ranks put them. Over arrays,
// not fold expressions: compilers limit how deep those nest (clang to 256
// members), and a content model may have more.
template <typename... Members>
constexpr std::size_t EntryCount() {
  constexpr std::size_t sizes[] = {std::size(Members::kEntries)..., 0};
  std::size_t total = 0;
  for (const std::size_t size : sizes) total += size;
  return total;
}

template <typename... Members>
constexpr auto RankedEntries() {
  constexpr std::size_t kCount = EntryCount<Members...>();
  const std::span<const CNode::SContentMember> parts[] = {
      std::span<const CNode::SContentMember>(Members::kEntries)..., {}};
  std::array<std::pair<CNode::SContentMember, int>, kCount> all{};
  std::size_t at = 0;
  for (std::size_t member = 0; member < std::size(parts); ++member) {
    for (const CNode::SContentMember& entry : parts[member]) all[at++] = {entry, static_cast<int>(member)};
  }
  for (std::size_t sorted = 1; sorted < kCount; ++sorted) {
    for (std::size_t back = sorted; back > 0 && all[back].first.rank < all[back - 1].first.rank; --back) {
      std::swap(all[back], all[back - 1]);
    }
  }
  return all;
}

template <typename... Members>
constexpr auto ConcatenatedEntries() {
  constexpr auto ranked = RankedEntries<Members...>();
  std::array<CNode::SContentMember, ranked.size()> all{};
  for (std::size_t at = 0; at < ranked.size(); ++at) all[at] = ranked[at].first;
  return all;
}

template <typename... Members>
constexpr auto EntryOwners() {
  constexpr auto ranked = RankedEntries<Members...>();
  std::array<int, ranked.size()> owners{};
  for (std::size_t at = 0; at < ranked.size(); ++at) owners[at] = ranked[at].second;
  return owners;
}

// Whether any of `Values` is true (a fold expression nests as deep as it
// has values).
template <bool... Values>
constexpr bool AnyOf() {
  constexpr bool values[] = {Values..., false};
  for (const bool value : values) {
    if (value) return true;
  }
  return false;
}

}  // namespace detail

// The content model of a class's element members, in rank order: one entry
// per named member (one per place of an element at several places), one per
// element of a substitution group, one per namespace of a wildcard.
template <typename... Members>
inline constexpr auto kContentModel = detail::ConcatenatedEntries<Members...>();

// The content model of a class that extends another: its base's entries,
// then those of its own members, whose ranks follow the base's. Made once,
// when the class first asks for it: each class names only its own members,
// so a chain of extensions costs the compiler what its classes add, not
// their whole models again.
class CExtendedContentModel {
 public:
  CExtendedContentModel(CNode::CContentModel base, CNode::CContentModel own)
      : m_entries(base.begin(), base.end()) {
    m_entries.insert(m_entries.end(), own.begin(), own.end());
  }
  operator CNode::CContentModel() const noexcept { return m_entries; }  // NOLINT(google-explicit-constructor)

 private:
  std::vector<CNode::SContentMember> m_entries;
};

// For each entry of kContentModel<Members...>, the position of its member
// in `Members`.
template <typename... Members>
inline constexpr auto kContentOwners = detail::EntryOwners<Members...>();

}  // namespace ostrel::binding
