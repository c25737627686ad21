// SPDX-License-Identifier: MIT
// CTypedNode: the base of every generated node class.
#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "ostrel/binding/cursor.h"
#include "ostrel/binding/export.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/namespace_scope.h"
#include "ostrel/binding/qname.h"
#include "ostrel/binding/type_info.h"
#include "ostrel/binding/value_error.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

class CTypedNode;

// A node class of a binding (a complex type), or the any-type node.
template <typename Value>
concept NodeValue = std::derived_from<Value, CNode>;

// A node class of a binding.
template <typename Value>
concept TypedNodeValue = std::derived_from<Value, CTypedNode>;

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

// An attribute a wildcard (xs:anyAttribute) took: namespace URI, local name
// and value, in the library's narrow strings.
struct SAnyAttribute {
  std::string namespaceURI;
  std::string localName;
  std::string value;
};

namespace detail {
struct NodeCast;
struct RecordAccess;
struct WalkAccess;
}  // namespace detail

// Turns the library's protected child operations into typed member access;
// generated accessors are one-line calls of these templates with the
// member's type.
//
// Positions are 0-based and count only the member's elements (for a
// substitution group, every element of the group; for a wildcard, the
// elements it takes). Values read from the document are checked against the
// member's type (CValueError when they do not parse, lie outside the type's
// range or differ from a fixed value); values written are checked against
// every facet of the type with the validator's own code, and nothing is
// written when they fail. Adding places the new element in schema order
// (CNode::InternalAddInOrder): after the elements of its own member and of
// the members before it. Adding a node value gives its content to the new
// element (moved when nothing else holds any of it, copied otherwise);
// inserting or replacing moves it. Either way the given wrapper then
// refers to the element in this node's tree.
//
// Polymorphism: a node read from a member whose type has derivations in the
// schema set, or from a substitution group, knows the type the document
// gives it (ActualType: the type named by xsi:type, else the element's
// declared type); As<T>() turns it into the class of that type. A node
// added to such a member whose actual type differs from the element's
// declared type gets the xsi:type that names it; an abstract type is never
// added.
class OSTREL_BINDING_API CTypedNode : public CNode {
 public:
  using CCursor = binding::CCursor;

  // Whether a type of the set derives from this class's (generated classes
  // say so where it is true): only then does reading look for xsi:type.
  static constexpr bool kHasDerivedTypes = false;

  // The complex type of this class (generated: its kTypeInfo).
  virtual const CTypeInfo& StaticType() const = 0;
  // The type of the element this node stands for: the class's own unless it
  // was read as a derived type (see above).
  const CTypeInfo& ActualType() const noexcept {
    return m_pActualType != nullptr ? *m_pActualType : StaticType();
  }
  // A copy stands for the same element with the same actual type, also a
  // copy into a variable of a base class.
  CTypedNode(const CTypedNode& other)
      : CNode(other), m_pActualType(&other.ActualType()), m_contentConstraint(other.m_contentConstraint) {}
  CTypedNode& operator=(const CTypedNode& other) {
    CNode::operator=(other);
    m_pActualType = &other.ActualType();
    m_contentConstraint = other.m_contentConstraint;
    return *this;
  }

  // The schema name of the class's type, for messages.
  std::string_view TypeName() const { return StaticType().name; }
  // The namespace URI and local name of the element (prefix as written).
  CQName ElementName() const;

 protected:
  using CNode::CNode;

  // The element members, lowest rank first (generated: kContentModel<...>,
  // or for an extension its base's with its own, CExtendedContentModel).
  virtual CContentModel ContentModel() const { return {}; }

  // --- reading ---------------------------------------------------------------------

  template <typename M>
  int Count() {
    if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      int count = 0;
      for (xmldom::IXMLDOMNodePtr node = FirstNode<M>(); node; node = NextNode<M>(node)) ++count;
      return count;
    } else {
      return ChildCountInternal(M::kKind, M::NamespaceURI(), M::LocalName());
    }
  }

  template <typename M>
  bool Has() {
    if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      return static_cast<bool>(FirstNode<M>());
    } else {
      return InternalHasChild(M::kKind, M::NamespaceURI(), M::LocalName());
    }
  }

  // The first occurrence; an absent attribute gives its default, if any.
  template <typename M>
  ValueOf<M> Get() {
    if constexpr (M::kKind == Attribute && M::kConstraint != EValueConstraint::None) {
      if (!Has<M>()) return ConstraintValue<M>();
    }
    return GetAt<M>(0);
  }

  // The first occurrence, or nothing where there is none (an absent
  // attribute with a default gives the default, as Get does).
  template <typename M>
  std::optional<ValueOf<M>> Find() {
    const CCursor first = First<M>();
    if constexpr (M::kKind == Attribute && M::kConstraint != EValueConstraint::None) {
      if (!first) return ConstraintValue<M>();
    }
    if (!first) return std::nullopt;
    return AtCursor<M>(first);
  }

  // A value that needs no node (no namespace scope) is read as text alone.
  template <typename M>
  ValueOf<M> GetAt(int index) {
    using Value = typename M::ValueType;
    if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      return ValueAt<M>(NodeAt<M>(index));
    } else if constexpr (NodeValue<Value> || requires { Value::kNeedsScope; }) {
      return ValueAt<M>(ElementAt<M>(index));
    } else {
      return DecodeText<M>(
          Found<M>(index,
                   [&] { return InternalGetValueAt(M::kKind, M::NamespaceURI(), M::LocalName(), index); }),
          nullptr);
    }
  }

  template <typename M>
  CCursor First() {
    if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      return CCursor(FirstNode<M>());
    } else {
      return CCursor(InternalGetFirstChild(M::kKind, M::NamespaceURI(), M::LocalName()));
    }
  }

  template <typename M>
  CCursor Next(const CCursor& cursor) {
    if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      return CCursor(NextNode<M>(cursor.Node()));
    } else {
      return CCursor(InternalGetNextChild(M::kKind, M::NamespaceURI(), M::LocalName(), cursor.Node()));
    }
  }

  template <typename M>
  ValueOf<M> AtCursor(const CCursor& cursor) {
    return ValueAt<M>(cursor.Node());
  }

  // xsi:nil="true" on the occurrence at `index`.
  template <typename M>
  bool IsNilAt(int index) {
    return IsNilElement(ElementAt<M>(index));
  }

  // --- adding, inserting, replacing, removing ------------------------------------------

  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void Add(const ValueOf<M>& value) {
    if constexpr (GroupMemberType<M>) static_assert(M::kHeadOccurs, "name the element: Add<Element>(value)");
    if constexpr (kScoped<M>) {
      WriteScoped<M>(
          InternalAddInOrder(ContentModel(), PlaceRank<M>(), M::NamespaceURI(), CreatedName<M>(), {}), value);
    } else {
      InternalAddInOrder(ContentModel(), PlaceRank<M>(), M::NamespaceURI(), CreatedName<M>(),
                         Encode<M>(value));
    }
  }

  // The element: the member's, or for a substitution group the first of its
  // elements whose declared type the node's is (or derives from).
  template <typename M>
  requires NodeValue<typename M::ValueType>
  void Add(ValueOf<M>& node) { Place<M>(ElementFor<M>(node), node, EPlace::InOrder, 0); }

  // A new, empty element in its place, built there: no copy.
  template <typename M>
  requires NodeValue<typename M::ValueType> ValueOf<M> AddNew() {
    if constexpr (GroupMemberType<M>) static_assert(M::kHeadOccurs, "name the element: AddNew<Element>()");
    if constexpr (TypedNodeValue<typename M::ValueType>) RefuseAbstract(M::ValueType::kTypeInfo);
    ValueOf<M> added(*this, InternalAddInOrder(ContentModel(), PlaceRank<M>(), M::NamespaceURI(),
                                               CreatedName<M>(), std::string()));
    NoteContentConstraint<M>(added);
    return added;
  }

  // A new element of a chosen element (a tag of `elements`, for a
  // substitution group), of a chosen derived class (written as xsi:type), or
  // both: AddNewAs<M, kml::elements::Placemark>(), AddNewAs<M, Derived>().
  template <typename M, typename... Chosen>
  auto AddNewAs() {
    using Type = typename ChosenType<M, Chosen...>::type;
    static_assert(
        std::is_same_v<typename M::ValueType, CAnyTypeNode> || std::derived_from<Type, typename M::ValueType>,
        "a class derived from the member's type");
    SElementChoice element = ChosenElement<M, Chosen...>();
    RefuseAbstract(Type::kTypeInfo);
    const xmldom::IXMLDOMNodePtr placed =
        InternalAddInOrder(ContentModel(), PlaceRank<M>(), element.namespaceURI,
                           CreatedName(element.namespaceURI, element.localName), std::string());
    WriteActualType(placed, Type::kTypeInfo, element.declared);
    Type node(*this, placed);
    static_cast<CTypedNode&>(node).m_pActualType = &Type::kTypeInfo;
    return node;
  }

  // A value or node as the element E of a substitution group.
  template <typename M, ElementTag E, typename V>
  void AddAs(V& value) {
    static_assert(M::template kTakes<E>, "the element is no member of the substitution group");
    using Value = typename E::ValueType;
    if constexpr (NodeValue<Value>) {
      SElementChoice element{E::NamespaceURI(), E::LocalName(), DeclaredTypeOf<Value>()};
      Place<M>(std::move(element), value, EPlace::InOrder, 0);
    } else if constexpr (kScoped<E>) {
      using Substitute = ElementMember<E::kNamespaceName, E::kLocalName, Value, M::kRank>;
      WriteScoped<Substitute>(
          InternalAddInOrder(ContentModel(), M::kRank, E::NamespaceURI(), CreatedName<Substitute>(), {}),
          value);
    } else {
      using Substitute = ElementMember<E::kNamespaceName, E::kLocalName, Value, M::kRank>;
      InternalAddInOrder(ContentModel(), M::kRank, E::NamespaceURI(), CreatedName<Substitute>(),
                         Encode<Substitute>(value));
    }
  }

  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void InsertAt(int index, const ValueOf<M>& value) {
    if constexpr (kScoped<M>) {
      const xmldom::IXMLDOMNodePtr reference = ElementAt<M>(index);
      WriteScoped<M>(NewElementBefore(reference, M::NamespaceURI(), CreatedName<M>()), value);
    } else {
      decltype(auto) text = Encode<M>(value);
      Found<M>(index,
               [&] { return InternalInsertAt(M::kKind, M::NamespaceURI(), CreatedName<M>(), index, text); });
    }
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void InsertAt(int index, ValueOf<M>& node) { Place<M>(ElementFor<M>(node), node, EPlace::Before, index); }

  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void ReplaceAt(int index, const ValueOf<M>& value) {
    if constexpr (kScoped<M>) {
      const xmldom::IXMLDOMNodePtr old = ElementAt<M>(index);
      WriteScoped<M>(NewElementBefore(old, M::NamespaceURI(), CreatedName<M>()), value);
      RemoveChild(old);
    } else {
      decltype(auto) text = Encode<M>(value);
      Found<M>(index,
               [&] { return InternalReplaceAt(M::kKind, M::NamespaceURI(), CreatedName<M>(), index, text); });
    }
  }

  template <typename M>
  requires NodeValue<typename M::ValueType>
  void ReplaceAt(int index, ValueOf<M>& node) { Place<M>(ElementFor<M>(node), node, EPlace::Instead, index); }

  template <typename M>
  void RemoveAt(int index) {
    if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      RemoveChild(NodeAt<M>(index));
    } else {
      Found<M>(index, [&] { return InternalRemoveAt(M::kKind, M::NamespaceURI(), M::LocalName(), index); });
    }
  }

  // Replaces the first occurrence, or adds the value in its place.
  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void Set(const ValueOf<M>& value) {
    if constexpr (M::kKind == Attribute && M::kNamespace.empty()) {
      // An attribute of the same name is replaced as the new one is put.
      InternalAppend(M::kKind, M::NamespaceURI(), M::LocalName(), Encode<M>(value));
    } else if constexpr (M::kKind == Attribute) {
      InternalAppend(M::kKind, M::NamespaceURI(), QualifiedAttributeName(M::NamespaceURI(), M::LocalName()),
                     Encode<M>(value));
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

  // A nil occurrence (xsi:nil="true", no content) in its place; Set makes
  // the first occurrence nil.
  template <typename M>
  void AddNil() {
    MakeNil(InternalAddInOrder(ContentModel(), PlaceRank<M>(), M::NamespaceURI(), CreatedName<M>(),
                               std::string()));
  }

  template <typename M>
  void SetNil() {
    if (!Has<M>()) return AddNil<M>();
    MakeNil(ElementAt<M>(0));
  }

  // --- wildcards ----------------------------------------------------------------------

  // A copy of `node`'s content as a new element {namespaceURI}localName of
  // the wildcard M, in its place; its namespace must be one the wildcard
  // takes (and for processContents="strict" an element the set declares).
  template <typename M>
  void AddAny(const std::string& namespaceURI, const std::string& localName, CNode& node) {
    CheckWildcardTakes(M::kEntries, M::kProcess == EProcessContents::Strict, namespaceURI, localName);
    PlaceAny(M::kRank, namespaceURI, localName, node);
  }

  template <typename M>
  CAnyTypeNode AddNewAny(const std::string& namespaceURI, const std::string& localName) {
    CheckWildcardTakes(M::kEntries, M::kProcess == EProcessContents::Strict, namespaceURI, localName);
    return CAnyTypeNode(*this, InternalAddInOrder(ContentModel(), M::kRank, namespaceURI, localName, {}));
  }

  // Attribute wildcards: the attributes M takes, not the declared ones.
  template <typename M>
  int CountWildcardAttributes() {
    return static_cast<int>(WildcardAttributes(WildcardOf<M>()).size());
  }
  template <typename M>
  SAnyAttribute WildcardAttributeAt(int index) {
    return WildcardAttributeAt(WildcardOf<M>(), index);
  }
  template <typename M>
  bool HasWildcardAttribute(const std::string& namespaceURI, const std::string& localName) {
    return InternalHasChild(Attribute, namespaceURI, localName) &&
           TakesAttribute(WildcardOf<M>(), namespaceURI, localName);
  }
  template <typename M>
  std::string GetWildcardAttribute(const std::string& namespaceURI, const std::string& localName) {
    CheckAttributeTaken(WildcardOf<M>(), namespaceURI, localName);
    return GetNodeTextValue(InternalGetAt(Attribute, namespaceURI, localName, 0));
  }
  template <typename M>
  void SetWildcardAttribute(const std::string& namespaceURI, const std::string& localName,
                            const std::string& value) {
    CheckAttributeTaken(WildcardOf<M>(), namespaceURI, localName);
    PutAttribute(namespaceURI, localName, value);
  }
  template <typename M>
  void RemoveWildcardAttribute(const std::string& namespaceURI, const std::string& localName) {
    CheckAttributeTaken(WildcardOf<M>(), namespaceURI, localName);
    if (InternalHasChild(Attribute, namespaceURI, localName))
      InternalRemoveAt(Attribute, namespaceURI, localName, 0);
  }

  // --- choices and repeating groups ----------------------------------------------------

  // Which of `Members` comes first, and walks over all of them in document
  // order. E numbers the members from 1 in the order given; E{} (0) is none.
  template <typename E, typename... Members>
  E Which() {
    return WhichAt<E, Members...>(CCursor(FirstOfNode<Members...>()));
  }

  template <typename... Members>
  CCursor FirstOf() {
    return CCursor(FirstOfNode<Members...>());
  }

  template <typename... Members>
  CCursor NextOf(const CCursor& cursor) {
    if constexpr (detail::AnyOf<WildcardMemberType<Members>...>()) {
      return CCursor(NextOfEntries(ContentModel(), kContentModel<Members...>, cursor.Node()));
    } else {
      return CCursor(InternalGetNextMember(kContentModel<Members...>, cursor.Node()));
    }
  }

  template <typename E, typename... Members>
  E WhichAt(const CCursor& cursor) {
    if (!cursor) return E{};
    const int entry = detail::AnyOf<WildcardMemberType<Members>...>()
                          ? EntryOf(ContentModel(), kContentModel<Members...>, cursor.Node())
                          : InternalMemberIndex(kContentModel<Members...>, cursor.Node());
    if (entry < 0) return E{};
    return static_cast<E>(kContentOwners<Members...>[static_cast<std::size_t>(entry)] + 1);
  }

  // --- simple and mixed content ---------------------------------------------------------

  // Simple content: the text of this element as a value of `Codec`. Where
  // the element's declaration has a default or fixed value, an empty element
  // reads as it; a fixed value is the only text read or set (compared as
  // text, as the validator compares it).
  template <typename Codec>
  typename Codec::Type Content() {
    std::string text = InternalGetElementValue();
    if (text.empty() && m_contentConstraint.kind != EValueConstraint::None) text = ContentConstraintText();
    CheckFixedContent(text, ElementLabel(GetNodeName()));
    std::optional<typename Codec::Type> value;
    if constexpr (requires { Codec::kNeedsScope; }) {
      value = Codec::Parse(text, CNamespaceScope(m_spNode));
    } else {
      value = Codec::Parse(text);
    }
    if (!value || !Codec::IsValid(*value)) {
      throw CValueError(ContentLabel::Label(), ElementLabel(GetNodeName()), text, Codec::kExpected);
    }
    return std::move(*value);
  }

  template <typename Codec>
  void SetContent(const typename Codec::Type& value) {
    decltype(auto) text = Checked<Codec, ContentLabel>(value);
    CheckFixedContent(text, TypeName());
    InternalSetElementValue(text);
  }

  // Mixed content: the text between the elements. MixedText joins all of
  // it (an element without content reads as its declaration's default or
  // fixed value, and a fixed value is checked when read and set); a content
  // walk visits text and elements in document order (a cursor at an element
  // also serves the member accessors' ...AtCursor).
  std::string MixedText();
  void SetMixedText(const std::string& text);  // one text after the elements, none else
  void AddMixedText(const std::string& text);  // after everything
  CCursor FirstContent();
  CCursor NextContent(const CCursor& cursor);
  static bool IsTextAt(const CCursor& cursor);
  static std::string TextAt(const CCursor& cursor);
  void InsertMixedTextBefore(const CCursor& cursor, const std::string& text);

 private:
  struct ContentLabel {
    static std::string Label() { return "the content"; }
  };
  // The default or fixed value of the element this node was read as or
  // added as, from its member's declaration (simple and mixed content).
  struct SContentConstraint {
    EValueConstraint kind = EValueConstraint::None;
    std::string_view utf8;
  };
  // The element a node is added as, and the type that element declares.
  struct SElementChoice {
    std::string namespaceURI;
    std::string localName;
    const CTypeInfo* declared;  // null: no node class (the any type)
  };
  enum class EPlace { InOrder, Before, Instead };
  struct SAttributeWildcard {
    CNode::EContentMatch match;
    std::span<const std::string_view> namespaces;
    std::span<const std::string_view> declared;
  };

  friend struct detail::NodeCast;
  // Record streams and document writers reach members as generated accessors do.
  friend struct detail::RecordAccess;
  // Ranges walk members as the cursor accessors do (walk_range.h).
  friend struct detail::WalkAccess;

  // Members whose elements are found by walking: substitution groups (over
  // their elements) and wildcards (over the content model, for the elements
  // no named member takes).
  template <typename M>
  xmldom::IXMLDOMNodePtr FirstNode() {
    if constexpr (WildcardMemberType<M>) {
      return FirstOfEntries(ContentModel(), M::kEntries);
    } else {
      return InternalGetFirstMember(M::kEntries);
    }
  }
  template <typename M>
  xmldom::IXMLDOMNodePtr NextNode(const xmldom::IXMLDOMNodePtr& node) {
    if constexpr (WildcardMemberType<M>) {
      return NextOfEntries(ContentModel(), M::kEntries, node);
    } else {
      return InternalGetNextMember(M::kEntries, node);
    }
  }
  template <typename M>
  xmldom::IXMLDOMNodePtr NodeAt(int index) {
    xmldom::IXMLDOMNodePtr node = index >= 0 ? FirstNode<M>() : xmldom::IXMLDOMNodePtr();
    for (int at = 0; node && at < index; ++at) node = NextNode<M>(node);
    if (!node) ThrowIfMissing(M::Label(), index, Count<M>());
    return node;
  }

  // The element (or attribute) of M at `index`.
  template <typename M>
  xmldom::IXMLDOMNodePtr ElementAt(int index) {
    return Found<M>(index, [&] { return InternalGetAt(M::kKind, M::NamespaceURI(), M::LocalName(), index); });
  }

  // What `step` gives at M's occurrence `index`. Where there is none, the
  // error is in the schema's terms (this node's type, the member, how many
  // it has and the position asked) instead of the library's query.
  template <typename M, typename Step>
  auto Found(int index, Step&& step) {
    try {
      return std::forward<Step>(step)();
    } catch (const CXmlException&) {
      ThrowIfMissing(M::Label(), index, Count<M>());
      throw;
    }
  }
  template <typename... Members>
  xmldom::IXMLDOMNodePtr FirstOfNode() {
    if constexpr (detail::AnyOf<WildcardMemberType<Members>...>()) {
      return FirstOfEntries(ContentModel(), kContentModel<Members...>);
    } else {
      return InternalGetFirstMember(kContentModel<Members...>);
    }
  }

  template <typename Value>
  static const CTypeInfo* DeclaredTypeOf() {
    if constexpr (TypedNodeValue<Value>) {
      return &Value::kTypeInfo;
    } else {
      return nullptr;
    }
  }

  // The type a member's node is read as, and the element it is added as.
  template <typename M>
  static constexpr bool kPolymorphic = GroupMemberType<M> || requires {
    requires TypedNodeValue<typename M::ValueType> && M::ValueType::kHasDerivedTypes;
  };

  template <typename M>
  SElementChoice ElementFor(const ValueOf<M>& node) {
    using Value = typename M::ValueType;
    if constexpr (GroupMemberType<M>) {
      if constexpr (TypedNodeValue<Value>) {
        return ChooseElement(M::kEntries, node.ActualType(), M::Label());
      } else {
        static_assert(M::kHeadOccurs, "name the element: Add<Element>(node)");
      }
    }
    return {M::NamespaceURI(), M::LocalName(), DeclaredTypeOf<Value>()};
  }

  // Chosen... is (Element), (Class) or (Element, Class).
  template <typename M, typename... Chosen>
  struct ChosenType;
  template <typename M, typename C>
  struct ChosenType<M, C> {
    using type = C;
  };
  template <typename M, ElementTag E>
  struct ChosenType<M, E> {
    using type = typename E::ValueType;
  };
  template <typename M, ElementTag E, typename C>
  struct ChosenType<M, E, C> {
    using type = C;
  };

  template <typename M, typename... Chosen>
  SElementChoice ChosenElement() {
    using Type = typename ChosenType<M, Chosen...>::type;
    if constexpr (sizeof...(Chosen) == 2 || (ElementTag<Chosen> || ...)) {
      using E = std::tuple_element_t<0, std::tuple<Chosen...>>;
      static_assert(M::template kTakes<E>, "the element is no member of the substitution group");
      static_assert(std::derived_from<Type, typename E::ValueType>,
                    "a class derived from the element's type");
      return {E::NamespaceURI(), E::LocalName(), DeclaredTypeOf<typename E::ValueType>()};
    } else if constexpr (GroupMemberType<M>) {
      return ChooseElement(M::kEntries, Type::kTypeInfo, M::Label());
    } else {
      return {M::NamespaceURI(), M::LocalName(), DeclaredTypeOf<typename M::ValueType>()};
    }
  }

  template <typename M, typename N>
  void Place(SElementChoice element, N& node, EPlace where, int index) {
    if constexpr (TypedNodeValue<N>) RefuseAbstract(node.ActualType());
    [[maybe_unused]] const CTypeInfo* actual = nullptr;
    if constexpr (TypedNodeValue<N>) actual = &node.ActualType();
    const CBindings bindings = BindingsOf(node);
    const std::string& name = CreatedName(element.namespaceURI, element.localName);
    xmldom::IXMLDOMNodePtr placed;
    if (where == EPlace::InOrder) {
      placed = InternalAddNodeInOrder(ContentModel(), PlaceRank<M>(), element.namespaceURI, name, node);
    } else if constexpr (GroupMemberType<M> || WildcardMemberType<M>) {
      placed = PlaceAt(NodeAt<M>(index), where == EPlace::Instead, element.namespaceURI, name, node);
    } else if (where == EPlace::Before) {
      placed = Found<M>(index, [&] { return InternalInsertNodeAt(M::NamespaceURI(), name, index, node); });
    } else {
      placed = Found<M>(index, [&] { return InternalReplaceNodeAt(M::NamespaceURI(), name, index, node); });
    }
    KeepBindings(placed, bindings);
    if constexpr (TypedNodeValue<N>) {
      if (kPolymorphic<M>) WriteActualType(placed, *actual, element.declared);
      static_cast<CTypedNode&>(node).m_pActualType = actual;
    }
    NoteContentConstraint<M>(node);
  }

  template <typename M>
  ValueOf<M> ValueAt(const xmldom::IXMLDOMNodePtr& node) {
    using Value = typename M::ValueType;
    if constexpr (NodeValue<Value>) {
      Value value(*this, node);
      if constexpr (kPolymorphic<M> && TypedNodeValue<Value>) {
        static_cast<CTypedNode&>(value).m_pActualType =
            &ResolveActualType(node, Value::kTypeInfo, GroupMemberType<M>);
      } else if constexpr (TypedNodeValue<Value>) {
        // No type derives from the member's: an xsi:type may name only it.
        CTypedNode& typed = value;
        if (typed.InternalHasChild(Attribute, kXsiNamespace, "type"))
          ResolveActualType(node, Value::kTypeInfo, false);
      }
      NoteContentConstraint<M>(value);
      return value;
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
  // `scope`: the element a qualified name is written in (this one, for an
  // attribute).
  template <typename M>
  decltype(auto) Encode(const ValueOf<M>& value, const xmldom::IXMLDOMNodePtr* scope = nullptr) {
    using Codec = typename M::ValueType;
    if constexpr (M::kConstraint == EValueConstraint::Fixed) {
      if (!Codec::Equal(value, ConstraintValue<M>())) {
        throw CValueError(M::Label(), TypeName(), Formatted<Codec, M>(value, scope), FixedExpectation<M>());
      }
    }
    return Checked<Codec, M>(value, scope);
  }

  template <typename M>
  static std::string FixedExpectation() {
    return FixedValueText(M::kConstraintText);
  }
  static std::string FixedValueText(std::string_view utf8) {
    return std::string("the fixed value '").append(text::NarrowFromUtf8(utf8)).append(1, '\'');
  }
  std::string ContentConstraintText() const { return text::NarrowFromUtf8(m_contentConstraint.utf8); }
  // A content other than a fixed value's text (or one with `elements`)
  // raises CValueError naming `owner`.
  void CheckFixedContent(const std::string& text, std::string_view owner, bool elements = false) const;

  // A node of a member whose element declares a default or fixed value
  // takes it for its content.
  template <typename M, typename N>
  static void NoteContentConstraint(N& node) {
    if constexpr (TypedNodeValue<N> && M::kConstraint != EValueConstraint::None) {
      static_cast<CTypedNode&>(node).m_contentConstraint = {M::kConstraint, M::kConstraintText};
    } else {
      (void)node;
    }
  }

  // The text of a value to be written: in the type's range and, for
  // generated types, meeting every facet. A node being built may still be a
  // scratch element, so messages name the type of this node.
  // `Named` (a member type) gives the label for messages, made only when a
  // value fails.
  // A restriction whose values have several lexical forms writes the first
  // that meets its facets.
  template <typename Codec, typename Named>
  decltype(auto) Checked(const typename Codec::Type& value, const xmldom::IXMLDOMNodePtr* scope = nullptr) {
    if constexpr (requires { Codec::Written(value); }) {
      std::optional<std::string> text = Codec::IsValid(value) ? Codec::Written(value) : std::nullopt;
      if (!text)
        throw CValueError(Named::Label(), TypeName(), Formatted<Codec, Named>(value, scope),
                          Codec::kExpected);
      return std::string(std::move(*text));
    } else {
      const bool inRange = Codec::IsValid(value);
      decltype(auto) text = Formatted<Codec, Named>(value, scope);
      bool valid = inRange;
      if constexpr (requires { Codec::MeetsFacets(text); }) {
        valid = valid && Codec::MeetsFacets(text);
      }
      if (!valid) throw CValueError(Named::Label(), TypeName(), text, Codec::kExpected);
      return text;  // a reference stays one, a value is moved
    }
  }

  template <typename Codec, typename Named>
  decltype(auto) Formatted(const typename Codec::Type& value, const xmldom::IXMLDOMNodePtr* scope = nullptr) {
    if constexpr (requires { Codec::kNeedsScope; }) {
      const CNamespaceScope names(scope != nullptr ? *scope : m_spNode, &StaticType().set());
      std::optional<std::string> text = Codec::Format(value, names);
      if (!text) throw CValueError(Named::Label(), TypeName(), Codec::Describe(value), kNoDefaultNamespace);
      return std::string(std::move(*text));
    } else {
      (void)scope;
      return Codec::Format(value);
    }
  }

  // Qualified names: a value that needs the namespaces in scope is written
  // into its element once that exists (its meaning depends on the element's
  // own name too); when the value is refused, the element goes again.
  template <typename M>
  static constexpr bool kScoped = requires {
    M::ValueType::kNeedsScope;
  };

  template <typename M>
  void WriteScoped(const xmldom::IXMLDOMNodePtr& element, const ValueOf<M>& value) {
    try {
      PutText(element, Encode<M>(value, &element));
    } catch (...) {
      RemoveChild(element);
      throw;
    }
  }

  // The rank of the place the next occurrence of M takes: for an element a
  // sequence names at several places, the first place not yet full.
  template <typename M>
  int PlaceRank() {
    if constexpr (requires { M::kPlaces; }) {
      return M::RankOf(ChildCountInternal(Element, M::NamespaceURI(), M::LocalName()));
    } else {
      return M::kRank;
    }
  }

  // The name a new element of M is made with (see CreatedName below).
  template <typename M>
  const std::string& CreatedName() {
    return CreatedName(M::NamespaceURI(), M::LocalName());
  }

  template <typename M>
  static constexpr SAttributeWildcard WildcardOf() {
    return {M::kMatch, M::kNamespaces, M::kDeclared};
  }

  // The non-template work (typed_node.cpp).
  // Raises "bookType has no <description>" or "trksegType has 2 <trkpt>,
  // index 5 asked" unless `index` is one of the `count` occurrences.
  void ThrowIfMissing(const std::string& label, int index, int count) const;
  static const CTypeInfo& ResolveActualType(const xmldom::IXMLDOMNodePtr& node, const CTypeInfo& declared,
                                            bool byElement);
  static void RefuseAbstract(const CTypeInfo& type);
  std::string QualifiedAttributeName(const std::string& namespaceURI, const std::string& localName) const;
  const std::string& CreatedName(const std::string& namespaceURI, const std::string& localName);
  xmldom::IXMLDOMNodePtr NewElementBefore(const xmldom::IXMLDOMNodePtr& reference,
                                          const std::string& namespaceURI, const std::string& name);
  static void PutText(const xmldom::IXMLDOMNodePtr& element, const std::string& text);
  static const std::string kXsiNamespace;
  static constexpr std::string_view kNoDefaultNamespace =
      "a qualified name that can be written here (not one in no namespace: the element is in the default "
      "namespace)";
  SElementChoice ChooseElement(CContentModel elements, const CTypeInfo& actual,
                               const std::string& label) const;
  static void WriteActualType(const xmldom::IXMLDOMNodePtr& element, const CTypeInfo& actual,
                              const CTypeInfo* declared);
  xmldom::IXMLDOMNodePtr FirstOfEntries(CContentModel model, CContentModel entries);
  xmldom::IXMLDOMNodePtr NextOfEntries(CContentModel model, CContentModel entries,
                                       const xmldom::IXMLDOMNodePtr& current);
  static int EntryOf(CContentModel model, CContentModel entries, const xmldom::IXMLDOMNodePtr& node);
  xmldom::IXMLDOMNodePtr PlaceAt(const xmldom::IXMLDOMNodePtr& reference, bool instead,
                                 const std::string& namespaceURI, const std::string& localName, CNode& node);
  void RemoveChild(const xmldom::IXMLDOMNodePtr& child);
  void PlaceAny(int rank, const std::string& namespaceURI, const std::string& localName, CNode& node);
  void CheckWildcardTakes(CContentModel entries, bool strict, const std::string& namespaceURI,
                          const std::string& localName) const;
  using CBindings = std::vector<std::pair<std::string, std::string>>;
  CBindings BindingsOf(CNode& node) const;
  void KeepBindings(const xmldom::IXMLDOMNodePtr& placed, const CBindings& bindings) const;
  static bool IsNilElement(const xmldom::IXMLDOMNodePtr& element);
  static void MakeNil(const xmldom::IXMLDOMNodePtr& element);
  std::vector<SAnyAttribute> WildcardAttributes(const SAttributeWildcard& wildcard);
  SAnyAttribute WildcardAttributeAt(const SAttributeWildcard& wildcard, int index);
  static bool TakesAttribute(const SAttributeWildcard& wildcard, const std::string& namespaceURI,
                             const std::string& localName);
  static void CheckAttributeTaken(const SAttributeWildcard& wildcard, const std::string& namespaceURI,
                                  const std::string& localName);
  void PutAttribute(const std::string& namespaceURI, const std::string& localName, const std::string& value);

  const CTypeInfo* m_pActualType = nullptr;
  SContentConstraint m_contentConstraint;
};

}  // namespace ostrel::binding
