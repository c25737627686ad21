// SPDX-License-Identifier: MIT
// CSimpleElement: the root of a document whose root element is of a simple
// type (<count>5</count>): an element with a value.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ostrel/binding/member.h"
#include "ostrel/binding/fixed_name.h"
#include "ostrel/binding/namespace_scope.h"
#include "ostrel/binding/text_encoding.h"
#include "ostrel/binding/value_error.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

// Its value goes through Codec as an element member's does: a text that
// does not read, or a value that does not meet the type, raises CValueError
// naming the element, and nothing is written then. With the element's
// default or fixed value (ConstraintText, UTF-8), an empty element reads as
// that value, and a fixed value is the only one read or written.
template <typename Codec, EValueConstraint Constraint = EValueConstraint::None, FixedName ConstraintText = "">
class CSimpleElement : public CNode {
 public:
  using ValueCodec = Codec;
  using Value = typename Codec::Type;

  // A new root in the scratch document, to be given a value and finalized.
  CSimpleElement() = default;
  // The element that `node`, found under `parent`, stands for.
  CSimpleElement(CNode& parent, xmldom::IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}
  // The document element of `document`.
  explicit CSimpleElement(xmldom::IXMLDOMDocument2Ptr document) : CNode(document) {}

  Value GetValue() {
    std::string text = InternalGetElementValue();
    if (Constraint != EValueConstraint::None && text.empty()) text = text::NarrowFromUtf8(ConstraintText.View());
    std::optional<Value> value = Parse(text);
    if (!value || !Codec::IsValid(*value)) throw CValueError("the value", Label(), text, Codec::kExpected);
    if (!IsFixedValue(*value)) throw CValueError("the value", Label(), text, FixedExpectation());
    return std::move(*value);
  }

  void SetValue(const Value& value) {
    std::optional<std::string> text = Codec::IsValid(value) ? Format(value) : std::nullopt;
    if constexpr (requires { Codec::MeetsFacets(*text); }) {
      if (text && !Codec::MeetsFacets(*text)) text.reset();
    }
    if (!text) throw CValueError("the value", Label(), Shown(value), Codec::kExpected);
    if (!IsFixedValue(value)) throw CValueError("the value", Label(), *text, FixedExpectation());
    InternalSetElementValue(std::move(*text));
  }

 private:
  std::string Label() const { return ElementLabel(GetNodeName()); }

  bool IsFixedValue(const Value& value) {
    if constexpr (Constraint != EValueConstraint::Fixed) {
      (void)value;
      return true;
    } else {
      const std::optional<Value> fixed = Parse(text::NarrowFromUtf8(ConstraintText.View()));
      return fixed && Codec::Equal(value, *fixed);
    }
  }

  static std::string FixedExpectation() {
    return std::string("the fixed value '").append(text::NarrowFromUtf8(ConstraintText.View())).append(1, '\'');
  }

  std::optional<Value> Parse(const std::string& text) {
    if constexpr (requires { Codec::kNeedsScope; }) {
      return Codec::Parse(text, CNamespaceScope(m_spNode));
    } else {
      return Codec::Parse(text);
    }
  }

  std::optional<std::string> Format(const Value& value) {
    if constexpr (requires { Codec::kNeedsScope; }) {
      return Codec::Format(value, CNamespaceScope(m_spNode));
    } else {
      return std::string(Codec::Format(value));
    }
  }

  static std::string Shown(const Value& value) {
    if constexpr (requires { Codec::kNeedsScope; }) {
      return std::string(Codec::Describe(value));
    } else {
      return std::string(Codec::Format(value));
    }
  }
};

}  // namespace ostrel::binding
