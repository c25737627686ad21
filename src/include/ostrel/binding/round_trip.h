// SPDX-License-Identifier: MIT
// What the round-trip programs of ostrel-xsd (--roundtrip-program) stand on:
// a record of every value read through a binding's getters, compared in the
// value space of each member's type, and a comparison of element trees.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ostrel/binding/export.h"
#include "ostrel/binding/instance_attributes.h"
#include "ostrel/binding/type_info.h"
#include "ostrel/binding/typed_node.h"
#include "ostrel/xml.h"

namespace ostrel::binding::roundtrip {

// One value read through a getter, with its codec's equality and text.
class CValue {
 public:
  template <typename Codec>
  static CValue Of(const typename Codec::Type& value) {
    CValue stored;
    stored.m_value = std::make_shared<typename Codec::Type>(value);
    stored.m_equal = [](const void* a, const void* b) {
      return Codec::Equal(*static_cast<const typename Codec::Type*>(a),
                          *static_cast<const typename Codec::Type*>(b));
    };
    stored.m_text = Text<Codec>(value);
    return stored;
  }

  template <typename Codec>
  const typename Codec::Type& As() const {
    return *static_cast<const typename Codec::Type*>(m_value.get());
  }
  bool Equals(const CValue& other) const { return m_equal(m_value.get(), other.m_value.get()); }
  const std::string& Text() const noexcept { return m_text; }

 private:
  template <typename Codec>
  static std::string Text(const typename Codec::Type& value) {
    if constexpr (requires { Codec::kNeedsScope; }) {
      return std::string(Codec::Describe(value));
    } else {
      return Codec::Format(value);
    }
  }
  std::shared_ptr<const void> m_value;
  bool (*m_equal)(const void*, const void*) = nullptr;
  std::string m_text;
};

// xsi:nil and xsi:type as an element carries them, read and written again.
struct OSTREL_BINDING_API SInstanceAttributes {
  std::optional<bool> nil;
  std::optional<CQName> type;

  void Read(CNode& element);
  void Write(CNode& element) const;  // what is absent is left alone
  bool IsNil() const noexcept { return nil.value_or(false); }
  friend bool operator==(const SInstanceAttributes&, const SInstanceAttributes&) = default;
};

// Everything read from one element through its class's getters: its
// xsi:nil and xsi:type, per
// member its occurrences (a value, the record of a node, an any-type node,
// or nil, with the element and type each was read as where a member may
// hold several), per walked group the members in document order, the
// simple content, the text of mixed content, and the attributes of an
// attribute wildcard.
struct OSTREL_BINDING_API CRecord {
  struct OSTREL_BINDING_API COccurrence {
    std::string namespaceURI;  // of the element (substitution groups, wildcards)
    std::string localName;
    SInstanceAttributes instance;   // of an element of simple type (a node's are in its record)
    std::vector<CValue> value;      // none or one
    std::vector<CRecord> record;    // none or one
    std::vector<CAnyTypeNode> any;  // none or one

    template <typename Codec>
    void SetValue(const typename Codec::Type& read) {
      value.push_back(CValue::Of<Codec>(read));
    }
    template <typename Codec>
    const typename Codec::Type& Value() const {
      return value.front().As<Codec>();
    }
    CRecord& Record();  // made on first use
    const CRecord& Record() const { return record.front(); }
    void SetAny(const CAnyTypeNode& node) { any.push_back(node); }
    // The element's namespace URI and local name, as the library gives them.
    void NameElement(CNode& node) { NameElement(node.GetDOMNode()); }
    void NameElement(const CCursor& cursor) { NameElement(cursor.Node()); }
    void NameElement(const xmldom::IXMLDOMNodePtr& element);
    bool Is(std::string_view uri, std::string_view name) const {
      return namespaceURI == uri && localName == name;
    }
  };
  struct CSlot {
    std::string label;  // "<ele>", "@lat"
    std::vector<COccurrence> occurrences;
  };

  std::string label;                // "<wpt>"
  const CTypeInfo* type = nullptr;  // the type the node was read as
  SInstanceAttributes instance;
  std::vector<CSlot> slots;
  std::vector<std::vector<int>> walks;
  std::vector<CValue> content;  // simple content
  // Mixed content: each text with the number of elements before it.
  std::vector<std::pair<std::size_t, std::string>> texts;
  std::vector<SAnyAttribute> anyAttributes;

  CRecord() = default;
  CRecord(std::string name, std::size_t members, std::size_t groups)
      : label(std::move(name)), slots(members), walks(groups) {}

  // Sizes the record for a class of `members` members and `groups` walks.
  void Shape(std::size_t members, std::size_t groups);
  COccurrence& Occur(std::size_t member, const char* memberLabel);
  template <typename Codec>
  void Add(std::size_t member, const char* memberLabel, const typename Codec::Type& value) {
    Occur(member, memberLabel).SetValue<Codec>(value);
  }
  CRecord& Child(std::size_t member, const char* memberLabel) { return Occur(member, memberLabel).Record(); }
  void AddAny(std::size_t member, const char* memberLabel, const CAnyTypeNode& node) {
    Occur(member, memberLabel).SetAny(node);
  }
  void AddText(std::size_t elementsBefore, const std::string& text);
  const COccurrence& At(std::size_t member, std::size_t index) const {
    return slots[member].occurrences[index];
  }
  template <typename Codec>
  const typename Codec::Type& Value(std::size_t member, std::size_t index) const {
    return At(member, index).Value<Codec>();
  }
  std::size_t Count(std::size_t member) const { return slots[member].occurrences.size(); }
};

// Mixed content: every text of `node` with the number of elements before
// it, and the same texts placed again between the elements of a rebuilt
// node (texts after the last element at its end).
template <typename N>
void ReadTexts(CRecord& record, N& node) {
  std::size_t elements = 0;
  for (CCursor cursor = node.GetFirstContent(); cursor; cursor = node.GetNextContent(cursor)) {
    if (node.IsTextAtCursor(cursor)) {
      record.AddText(elements, node.GetTextAtCursor(cursor));
    } else {
      ++elements;
    }
  }
}

template <typename N>
void PlaceTexts(N& node, const CRecord& record) {
  auto text = record.texts.begin();
  std::size_t elements = 0;
  for (CCursor cursor = node.GetFirstContent(); cursor && text != record.texts.end();
       cursor = node.GetNextContent(cursor)) {
    if (node.IsTextAtCursor(cursor)) continue;
    for (; text != record.texts.end() && text->first == elements; ++text)
      node.InsertTextBefore(cursor, text->second);
    ++elements;
  }
  for (; text != record.texts.end(); ++text) node.AddText(text->second);
}

// Appends copies of the content of `from` (its children and its attributes,
// namespace declarations first) to `to`: how a root of any type is rebuilt.
OSTREL_BINDING_API void CopyContent(CNode& from, CNode& to);

// The element of occurrence `index` of the element member M of `node` (for
// a substitution group, of any element of the group); raises
// CXmlException when there is none.
OSTREL_BINDING_API CAnyTypeNode ElementOf(CNode& node, CNode::CContentModel entries, int index);
template <typename M, typename N>
CAnyTypeNode ElementOf(N& node, int index) {
  return ElementOf(node, M::kEntries, index);
}

// What reading an element of simple type through the member M of `node`
// keeps besides its value: its name and its xsi:nil and xsi:type.
template <typename M, typename N>
void ReadElement(CRecord::COccurrence& occurrence, N& node, int index) {
  CAnyTypeNode element = ElementOf<M>(node, index);
  occurrence.NameElement(element);
  occurrence.instance.Read(element);
}

// The same written again on the element just added for the occurrence.
template <typename M, typename N>
void WriteElement(const CRecord::COccurrence& occurrence, N& node, int index) {
  CAnyTypeNode element = ElementOf<M>(node, index);
  occurrence.instance.Write(element);
}

// A value read with the codec `From` as a value of `To` (an element of a
// substitution group of simple type, read as its head's type and added as
// its own), through its text where the two types differ.
template <typename From, typename To>
typename To::Type ValueAs(const CRecord::COccurrence& occurrence) {
  const typename From::Type& value = occurrence.Value<From>();
  if constexpr (std::is_same_v<typename From::Type, typename To::Type>) {
    return value;
  } else {
    std::optional<typename To::Type> converted = To::Parse(From::Format(value));
    if (!converted)
      throw std::runtime_error("the value '" + occurrence.value.front().Text() + "' is no " +
                               std::string(To::kExpected));
    return *std::move(converted);
  }
}

// An occurrence the program finds no setter for (an element or type the
// binding does not know in that place): raises std::runtime_error.
[[noreturn]] OSTREL_BINDING_API void Unbuildable(const CRecord::COccurrence& occurrence,
                                                 const std::string& member);

// The first difference between two records (values compared in the value
// space of their types), as "<gpx>/<wpt>[2]/<ele>: '12.50' against '13'";
// empty when there is none.
OSTREL_BINDING_API std::string FirstDifference(const CRecord& read, const CRecord& rebuilt);

// The first difference between two element trees: the same elements by
// namespace URI and local name in the same order, the same attributes by
// namespace URI and local name (namespace declarations and the xsi schema
// locations aside), and where `withValues` the same attribute values and
// text (white-space-only text aside). Empty when there is none.
OSTREL_BINDING_API std::string TreeDifference(const xmldom::IXMLDOMNodePtr& a,
                                              const xmldom::IXMLDOMNodePtr& b, bool withValues);

// The namespace URI and local name of a file's root element (UTF-8 input
// as the library reads it); raises CXmlException when it does not load.
OSTREL_BINDING_API std::pair<std::string, std::string> RootName(const std::string& path);

// Runs `check` on every file named on the command line and prints one line
// per file: "PASS file" or "FAIL file: reason". The exit status is 0 when
// every file passed.
OSTREL_BINDING_API int RunRoundTrips(int argc, char** argv,
                                     const std::function<std::string(const std::string& path)>& check);

}  // namespace ostrel::binding::roundtrip
