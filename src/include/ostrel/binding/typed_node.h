// SPDX-License-Identifier: MIT
// CTypedNode: the base of every generated node class.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/binding/cursor.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/namespace_scope.h"
#include "ostrel/binding/value_error.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

// A node class of a binding (a complex type), or the any-type node.
template <typename Value>
concept NodeValue = std::derived_from<Value, CNode>;

namespace detail {
template <typename Value>
struct AccessorType {
  using type = typename Value::Type;
};
template <NodeValue Value>
struct AccessorType<Value> {
  using type = Value;
};
}  // namespace detail

// The C++ type of a member at the accessors: the codec's Type, or the node
// class itself.
template <typename M>
using ValueOf = typename detail::AccessorType<typename M::ValueType>::type;

// Turns the library's protected child operations into typed member access;
// generated accessors are one-line calls of these templates with the
// member's type.
//
// Positions are 0-based and count only the member's elements. Values read
// from the document are checked against the member's type (CValueError when
// they do not parse, lie outside the type's range or differ from a fixed
// value); values written are checked against every facet of the type with
// the validator's own code, and nothing is written when they fail. Adding
// places the new element in schema order (CNode::InternalAddInOrder): after
// the elements of its own member and of the members before it. Adding a node
// value copies its content into the new element; inserting or replacing
// moves it. Either way the given wrapper then refers to the element in this
// node's tree.
class CTypedNode : public CNode {
 public:
  using CCursor = binding::CCursor;

  // The schema name of the complex type, for messages.
  virtual std::string_view TypeName() const = 0;

 protected:
  using CNode::CNode;

  // The element members, lowest rank first (generated: kContentModel<...>).
  virtual CContentModel ContentModel() const { return {}; }

  template <typename M>
  int Count() {
    return ChildCountInternal(M::kKind, M::NamespaceURI(), M::LocalName());
  }

  template <typename M>
  bool Has() {
    return InternalHasChild(M::kKind, M::NamespaceURI(), M::LocalName());
  }

  // The first occurrence; an absent attribute gives its default, if any.
  template <typename M>
  ValueOf<M> Get() {
    if constexpr (M::kKind == Attribute && M::kConstraint != EValueConstraint::None) {
      if (!Has<M>()) return ConstraintValue<M>();
    }
    return GetAt<M>(0);
  }

  // A value that needs no node (no namespace scope) is read as text alone.
  template <typename M>
  ValueOf<M> GetAt(int index) {
    using Value = typename M::ValueType;
    if constexpr (NodeValue<Value> || requires { Value::kNeedsScope; }) {
      return ValueAt<M>(InternalGetAt(M::kKind, M::NamespaceURI(), M::LocalName(), index));
    } else {
      return DecodeText<M>(InternalGetValueAt(M::kKind, M::NamespaceURI(), M::LocalName(), index), nullptr);
    }
  }

  template <typename M>
  CCursor First() {
    return CCursor(InternalGetFirstChild(M::kKind, M::NamespaceURI(), M::LocalName()));
  }

  template <typename M>
  CCursor Next(const CCursor& cursor) {
    return CCursor(InternalGetNextChild(M::kKind, M::NamespaceURI(), M::LocalName(), cursor.Node()));
  }

  template <typename M>
  ValueOf<M> AtCursor(const CCursor& cursor) {
    return ValueAt<M>(cursor.Node());
  }

  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void Add(const ValueOf<M>& value) {
    InternalAddInOrder(ContentModel(), M::kRank, M::NamespaceURI(), M::LocalName(), Encode<M>(value));
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void Add(ValueOf<M>& node) {
    InternalAddNodeInOrder(ContentModel(), M::kRank, M::NamespaceURI(), M::LocalName(), node);
  }

  // A new, empty element in its place, built there: no copy.
  template <typename M>
  requires NodeValue<typename M::ValueType> ValueOf<M> AddNew() {
    return ValueOf<M>(*this, InternalAddInOrder(ContentModel(), M::kRank, M::NamespaceURI(), M::LocalName(),
                                                std::string()));
  }

  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void InsertAt(int index, const ValueOf<M>& value) {
    InternalInsertAt(M::kKind, M::NamespaceURI(), M::LocalName(), index, Encode<M>(value));
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void InsertAt(int index, ValueOf<M>& node) {
    InternalInsertNodeAt(M::NamespaceURI(), M::LocalName(), index, node);
  }

  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void ReplaceAt(int index, const ValueOf<M>& value) {
    InternalReplaceAt(M::kKind, M::NamespaceURI(), M::LocalName(), index, Encode<M>(value));
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void ReplaceAt(int index, ValueOf<M>& node) {
    InternalReplaceNodeAt(M::NamespaceURI(), M::LocalName(), index, node);
  }

  template <typename M>
  void RemoveAt(int index) {
    InternalRemoveAt(M::kKind, M::NamespaceURI(), M::LocalName(), index);
  }

  // Replaces the first occurrence, or adds the value in its place.
  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void Set(const ValueOf<M>& value) {
    if constexpr (M::kKind == Attribute) {
      // An attribute of the same name is replaced as the new one is put.
      InternalAppend(M::kKind, M::NamespaceURI(), M::LocalName(), Encode<M>(value));
    } else if (Has<M>()) {
      ReplaceAt<M>(0, value);
    } else {
      Add<M>(value);
    }
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void Set(ValueOf<M>& node) {
    if (Has<M>()) {
      ReplaceAt<M>(0, node);
    } else {
      Add<M>(node);
    }
  }

  // Choices and repeating groups: which of `Members` comes first, and walks
  // over all of them in document order. E numbers the members from 1 in the
  // order given; E{} (0) is none.
  template <typename E, typename... Members>
  E Which() {
    return WhichOf<E, Members...>(InternalGetFirstMember(kContentModel<Members...>));
  }

  template <typename... Members>
  CCursor FirstOf() {
    return CCursor(InternalGetFirstMember(kContentModel<Members...>));
  }

  template <typename... Members>
  CCursor NextOf(const CCursor& cursor) {
    return CCursor(InternalGetNextMember(kContentModel<Members...>, cursor.Node()));
  }

  template <typename E, typename... Members>
  E WhichAt(const CCursor& cursor) {
    return WhichOf<E, Members...>(cursor.Node());
  }

  // Simple content: the text of this element as a value of `Codec`.
  template <typename Codec>
  typename Codec::Type Content() {
    const std::string text = InternalGetElementValue();
    std::optional<typename Codec::Type> value = Codec::Parse(text);
    if (!value || !Codec::IsValid(*value)) {
      throw CValueError("the content", ElementLabel(GetNodeName()), text, Codec::kExpected);
    }
    return std::move(*value);
  }

  template <typename Codec>
  void SetContent(const typename Codec::Type& value) {
    InternalSetElementValue(Checked<Codec, ContentLabel>(value));
  }

 private:
  struct ContentLabel {
    static std::string Label() { return "the content"; }
  };

  template <typename E, typename... Members>
  static E WhichOf(const xmldom::IXMLDOMNodePtr& node) {
    if (!node) return E{};
    return static_cast<E>(InternalMemberIndex(kContentModel<Members...>, node) + 1);
  }

  template <typename M>
  ValueOf<M> ValueAt(const xmldom::IXMLDOMNodePtr& node) {
    using Value = typename M::ValueType;
    if constexpr (NodeValue<Value>) {
      return Value(*this, node);
    } else {
      return Decode<M>(node);
    }
  }

  template <typename M>
  static std::optional<ValueOf<M>> ParseText(std::string_view text, const xmldom::IXMLDOMNodePtr& scope) {
    using Codec = typename M::ValueType;
    if constexpr (requires { Codec::kNeedsScope; }) {
      return Codec::Parse(text, CNamespaceScope(scope));
    } else {
      (void)scope;
      return Codec::Parse(text);
    }
  }

  template <typename M>
  ValueOf<M> ConstraintValue() {
    const std::string text = text::NarrowFromUtf8(M::kConstraintText);
    std::optional<ValueOf<M>> value = ParseText<M>(text, m_spNode);
    if (!value) throw CValueError(M::Label(), TypeName(), text, M::ValueType::kExpected);
    return std::move(*value);
  }

  template <typename M>
  ValueOf<M> Decode(const xmldom::IXMLDOMNodePtr& node) {
    return DecodeText<M>(GetNodeTextValue(node), M::kKind == Element ? node : m_spNode);
  }

  // `scope`: the element whose namespace declarations a QName's prefix is
  // looked up in (unused by the other types).
  template <typename M>
  ValueOf<M> DecodeText(const std::string& text, const xmldom::IXMLDOMNodePtr& scope) {
    using Codec = typename M::ValueType;
    if constexpr (M::kKind == Element && M::kConstraint != EValueConstraint::None) {
      if (text.empty()) return ConstraintValue<M>();
    }
    std::optional<ValueOf<M>> value = ParseText<M>(text, scope);
    if (!value || !Codec::IsValid(*value)) {
      throw CValueError(M::Label(), ElementLabel(GetNodeName()), text, Codec::kExpected);
    }
    if constexpr (M::kConstraint == EValueConstraint::Fixed) {
      if (!Codec::Equal(*value, ConstraintValue<M>())) {
        throw CValueError(M::Label(), ElementLabel(GetNodeName()), text, FixedExpectation<M>());
      }
    }
    return std::move(*value);
  }

  // The text to write: the value's own where the codec gives a reference.
  template <typename M>
  decltype(auto) Encode(const ValueOf<M>& value) {
    using Codec = typename M::ValueType;
    if constexpr (M::kConstraint == EValueConstraint::Fixed) {
      if (!Codec::Equal(value, ConstraintValue<M>())) {
        throw CValueError(M::Label(), TypeName(), Formatted<Codec, M>(value), FixedExpectation<M>());
      }
    }
    return Checked<Codec, M>(value);
  }

  template <typename M>
  static std::string FixedExpectation() {
    return std::string("the fixed value '").append(text::NarrowFromUtf8(M::kConstraintText)).append(1, '\'');
  }

  // The text of a value to be written: in the type's range and, for
  // generated types, meeting every facet. A node being built may still be a
  // scratch element, so messages name the type of this node.
  // `Named` (a member type) gives the label for messages, made only when a
  // value fails.
  template <typename Codec, typename Named>
  decltype(auto) Checked(const typename Codec::Type& value) {
    const bool inRange = Codec::IsValid(value);
    decltype(auto) text = Formatted<Codec, Named>(value);
    bool valid = inRange;
    if constexpr (requires { Codec::MeetsFacets(text); }) {
      valid = valid && Codec::MeetsFacets(text);
    }
    if (!valid) throw CValueError(Named::Label(), TypeName(), text, Codec::kExpected);
    return text;  // a reference stays one, a value is moved
  }

  template <typename Codec, typename Named>
  decltype(auto) Formatted(const typename Codec::Type& value) {
    if constexpr (requires { Codec::kNeedsScope; }) {
      std::optional<std::string> text = Codec::Format(value, CNamespaceScope(m_spNode));
      if (!text) throw CValueError(Named::Label(), TypeName(), value.localName, Codec::kExpected);
      return std::string(std::move(*text));
    } else {
      return Codec::Format(value);
    }
  }
};

}  // namespace ostrel::binding
