// The accessor patterns of generated node classes, written once.
#pragma once

#include <ostrel/xml.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "gpx_handwritten/value_error.h"

namespace handwritten_binding {

// "<name>": how messages show an element. Built by appending: GCC 12 warns
// falsely (-Wrestrict) on "<" + std::string.
inline std::string ElementLabel(std::string_view name) {
  std::string label(1, '<');
  label.append(name).append(1, '>');
  return label;
}

// A string literal usable as a template argument: member names live in the
// member's type, so each accessor names its member once.
template <std::size_t N>
struct FixedName {
  constexpr FixedName(const char (&text)[N]) {
    std::copy_n(text, N, chars);
  }  // NOLINT(google-explicit-constructor)
  constexpr std::string_view View() const { return {chars, N - 1}; }
  char chars[N]{};
};

// A node class of the binding: a complex type.
template <typename Value>
concept NodeValue = std::derived_from<Value, ostrel::CNode>;

// One element or attribute of a complex type: its kind, namespace URI, local
// name and value type (a codec of xsd_values.h, or a node class).
template <ostrel::CNode::ENodeType Kind, FixedName Namespace, FixedName Name, typename Value>
struct Member {
  static constexpr ostrel::CNode::ENodeType kKind = Kind;
  using ValueType = Value;
  // The library takes std::string; these are built once per member.
  static const std::string& NamespaceURI() {
    static const std::string value(Namespace.View());
    return value;
  }
  static const std::string& LocalName() {
    static const std::string value(Name.View());
    return value;
  }
  // "<name>" or "@name", for messages.
  static std::string Label() {
    return Kind == ostrel::CNode::Element ? ElementLabel(LocalName())
                                          : std::string(1, '@').append(LocalName());
  }
};

template <FixedName Namespace, FixedName Name, typename Value>
using ElementMember = Member<ostrel::CNode::Element, Namespace, Name, Value>;
// Attributes of the bindings are unqualified (no namespace).
template <FixedName Name, typename Value>
using AttributeMember = Member<ostrel::CNode::Attribute, "", Name, Value>;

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

// Position in a first/next walk over the elements of one member. Empty when
// the walk is over.
class CCursor {
 public:
  CCursor() = default;
  explicit CCursor(xmldom::IXMLDOMNodePtr node) : m_spNode(std::move(node)) {}
  explicit operator bool() const { return static_cast<bool>(m_spNode); }
  const xmldom::IXMLDOMNodePtr& Node() const { return m_spNode; }

 private:
  xmldom::IXMLDOMNodePtr m_spNode;
};

// The base of every generated node class. It turns the library's protected
// child operations into typed member access; generated accessors are
// one-line calls of these templates with the member's type.
//
// Positions are 0-based and count only the member's elements. Values read
// from the document are checked against the member's type (CValueError when
// they do not parse or lie outside its range), and so are values written.
// Adding a node value copies its content into a new element appended to this
// node; inserting or replacing moves it. Either way the given wrapper then
// refers to the element in this node's tree.
class CTypedNode : public ostrel::CNode {
 public:
  // The schema name of the complex type, for messages.
  virtual std::string_view TypeName() const = 0;

 protected:
  using ostrel::CNode::CNode;

  template <typename M>
  int Count() {
    return ChildCountInternal(M::kKind, M::NamespaceURI(), M::LocalName());
  }

  template <typename M>
  bool Has() {
    return InternalHasChild(M::kKind, M::NamespaceURI(), M::LocalName());
  }

  template <typename M>
  ValueOf<M> GetAt(int index) {
    return ValueAt<M>(InternalGetAt(M::kKind, M::NamespaceURI(), M::LocalName(), index));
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
    InternalAppend(M::kKind, M::NamespaceURI(), M::LocalName(), Encode<M>(value));
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void Add(ValueOf<M>& node) {
    InternalAppendNode(M::NamespaceURI(), M::LocalName(), node, xmldom::IXMLDOMNodePtr());
  }

  // A new, empty element appended to this node, built in place: no copy.
  template <typename M>
  requires NodeValue<typename M::ValueType> ValueOf<M> AddNew() {
    return ValueOf<M>(*this, InternalAppend(M::kKind, M::NamespaceURI(), M::LocalName(), std::string()));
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

  // Replaces the first occurrence, or adds the value when there is none.
  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void Set(const ValueOf<M>& value) {
    InternalSet(M::kKind, M::NamespaceURI(), M::LocalName(), Encode<M>(value));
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

 private:
  template <typename M>
  ValueOf<M> ValueAt(const xmldom::IXMLDOMNodePtr& node) {
    using Value = typename M::ValueType;
    if constexpr (NodeValue<Value>) {
      return Value(*this, node);
    } else {
      return Decode<M>(GetNodeTextValue(node));
    }
  }

  template <typename M>
  ValueOf<M> Decode(const std::string& text) {
    using Codec = typename M::ValueType;
    auto value = Codec::Parse(text);
    if (!value || !Codec::IsValid(*value)) {
      throw CValueError(M::Label(), ElementLabel(GetNodeName()), text, Codec::kExpected);
    }
    return std::move(*value);
  }

  template <typename M>
  std::string Encode(const ValueOf<M>& value) {
    using Codec = typename M::ValueType;
    if (!Codec::IsValid(value)) {
      // A node being built may still be a scratch element: name its type.
      throw CValueError(M::Label(), TypeName(), Codec::Format(value), Codec::kExpected);
    }
    return Codec::Format(value);
  }
};

}  // namespace binding
