// SPDX-License-Identifier: MIT
// What record streams and document writers do to node classes, written
// once: the member operations generated accessors call, the content model,
// and the actual type a node read from a member has.
#pragma once

#include <memory>

#include "ostrel/binding/cast.h"
#include "ostrel/binding/simple_element.h"
#include "ostrel/binding/typed_node.h"

namespace ostrel::binding::detail {

struct RecordAccess {
  template <typename M>
  static void Add(CTypedNode& parent, ValueOf<M>& node) {
    parent.template Add<M>(node);
  }
  template <typename M>
  requires(!NodeValue<typename M::ValueType>) static void AddValue(CTypedNode& parent,
                                                                   const ValueOf<M>& value) {
    parent.template Add<M>(value);
  }
  template <typename M>
  static ValueOf<M> AddNew(CTypedNode& parent) {
    return parent.template AddNew<M>();
  }
  static CNode::CContentModel ContentModel(const CTypedNode& node) { return node.ContentModel(); }
  // The entry of `model` the element `node` is, or -1.
  static int MemberIndex(CNode::CContentModel model, const xmldom::IXMLDOMNodePtr& node) {
    return CTypedNode::InternalMemberIndex(model, node);
  }

  // A node of member M's class standing for `element`, which stands where M
  // puts it: read as the class of the type the document gives it where M is
  // polymorphic, as the member's accessors read it.
  template <typename M, typename Parent>
  static ValueOf<M> Read(Parent& parent, const xmldom::IXMLDOMNodePtr& element) {
    using Value = ValueOf<M>;
    Value value(parent, element);
    if constexpr (TypedNodeValue<Value>) {
      if constexpr (CTypedNode::kPolymorphic<M>) {
        static_cast<CTypedNode&>(value).m_pActualType =
            &CTypedNode::ResolveActualType(element, Value::kTypeInfo, GroupMemberType<M>);
      }
    }
    return value;
  }
  // A record: the document element of its own document; of a simple type,
  // its value.
  template <typename M>
  static ValueOf<M> ReadDocumentElement(const xmldom::IXMLDOMDocument2Ptr& document) {
    if constexpr (!NodeValue<typename M::ValueType>) {
      return CSimpleElement<typename M::ValueType>(document).GetValue();
    } else {
      return ReadNodeElement<M>(document);
    }
  }

 private:
  template <typename M>
  static ValueOf<M> ReadNodeElement(const xmldom::IXMLDOMDocument2Ptr& document) {
    using Value = ValueOf<M>;
    Value value(document);
    if constexpr (TypedNodeValue<Value>) {
      if constexpr (CTypedNode::kPolymorphic<M>) {
        static_cast<CTypedNode&>(value).m_pActualType =
            &CTypedNode::ResolveActualType(value.GetDOMNode(), Value::kTypeInfo, GroupMemberType<M>);
      }
    }
    return value;
  }
};

}  // namespace ostrel::binding::detail
