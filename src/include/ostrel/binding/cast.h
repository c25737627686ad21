// SPDX-License-Identifier: MIT
// As and Is: a node as the class of the type the document gives it, checked.
#pragma once

#include <optional>
#include <string>

#include "ostrel/binding/export.h"
#include "ostrel/binding/type_info.h"
#include "ostrel/binding/typed_node.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {

namespace detail {

// What As needs of a node: its actual type, and setting it on the result.
struct OSTREL_BINDING_API NodeCast {
  // A node class's own idea of it; for any other node (an any-type node of
  // a wildcard or of xs:anyType content) the type its xsi:type names in the
  // set of `target`, else the type of the global element it is there; null
  // when the set knows neither. An xsi:type that names no type of the set
  // raises CXmlException.
  static const CTypeInfo* ActualTypeOf(CNode& node, const CTypeInfo& target);
  static void SetActualType(CTypedNode& node, const CTypeInfo* type) noexcept { node.m_pActualType = type; }
  static const CTypeInfo& Resolve(const xmldom::IXMLDOMNodePtr& node, const CTypeInfo& declared) {
    return CTypedNode::ResolveActualType(node, declared, true);
  }
  // Whether the element's namespace URI and local name are these (UTF-8).
  static bool IsElementNamed(CNode& node, std::string_view namespaceURI, std::string_view localName);
  [[noreturn]] static void ThrowBadValue(CNode& node, const std::string& label, std::string_view expected);
};

}  // namespace detail

// The node as the node class T, when the type the document gives it is T or
// a type derived from T (so a base class's node read from a substitution
// group or with an xsi:type becomes its derived class); empty otherwise.
// The result stands for the same element.
template <TypedNodeValue T, NodeValue N>
std::optional<T> As(N& node) {
  const CTypeInfo* actual = detail::NodeCast::ActualTypeOf(node, T::kTypeInfo);
  if (actual == nullptr || !actual->DerivesFrom(T::kTypeInfo)) return std::nullopt;
  T cast(node, node.GetDOMNode());
  detail::NodeCast::SetActualType(cast, actual);
  return cast;
}

// The node as the global element E (a tag of a binding's `elements`), when
// it is that element: its node class, or for a simple type its value (a
// value that does not read raises CValueError).
template <ElementTag E, NodeValue N>
std::optional<ValueOf<E>> As(N& node) {
  if (!detail::NodeCast::IsElementNamed(node, E::kNamespace, E::kName)) return std::nullopt;
  using Value = typename E::ValueType;
  if constexpr (TypedNodeValue<Value>) {
    return As<Value>(node);
  } else if constexpr (NodeValue<Value>) {
    return Value(node, node.GetDOMNode());
  } else {
    const std::string text = CNode::GetNodeTextValue(node.GetDOMNode());
    const CNamespaceScope scope(node.GetDOMNode());
    std::optional<typename Value::Type> value = detail::ParseIn<Value>(text, &scope);
    if (!value || !Value::IsValid(*value))
      detail::NodeCast::ThrowBadValue(node, E::Label(), Value::kExpected);
    return value;
  }
}

// Whether As<T>(node) would give a node: for an element tag, whether the
// node is that element.
template <typename T, NodeValue N>
bool Is(N& node) {
  if constexpr (ElementTag<T>) {
    return detail::NodeCast::IsElementNamed(node, T::kNamespace, T::kName);
  } else {
    return As<T>(node).has_value();
  }
}

}  // namespace ostrel::binding
