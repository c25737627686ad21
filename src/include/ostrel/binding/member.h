// SPDX-License-Identifier: MIT
// The member types of generated node classes: one per element or attribute.
#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "ostrel/binding/fixed_name.h"
#include "ostrel/binding/text_encoding.h"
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

// The content model of a class's element members, in rank order.
template <typename... Members>
inline constexpr std::array<CNode::SContentMember, sizeof...(Members)> kContentModel = {
    {{Members::kNamespace, Members::kName, Members::kRank}...}};

}  // namespace ostrel::binding
