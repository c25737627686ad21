// SPDX-License-Identifier: MIT
// The codecs of the built-in types beside the validator (the DOM service's
// value check, which its own differential test holds to libxml2's
// validator) on every text of the shared generator of lexical forms: a
// codec reads exactly the texts the validator accepts, and what it writes
// for a value is accepted again and is the same value to the validator.
#include <gtest/gtest.h>

#include <compare>
#include <memory>
#include <string>
#include <vector>

#include "ostrel/binding.h"
#include "ostrel/testing/lexical_forms.h"
#include "ostrel/xmldom/value_order.h"

// Named, as generated code is: clang flags unread members of an anonymous one.
namespace codec_differential_test {

using namespace ostrel::binding;
using ostrel::testing::CLexicalForms;
using ostrel::testing::Shown;

struct CodecCase {
  std::string builtin;
  bool (*reads)(const std::string& text);
  // The text the codec writes for the value it read from `text`.
  std::string (*rewritten)(const std::string& text);
  // Whether the codec reads `a` and `b` as equal values.
  bool (*equal)(const std::string& a, const std::string& b);
  // Whether the validator's value order covers the type (lists have none).
  bool ordered = true;
  // The codec's order of the values of two texts it reads (Ordered only).
  std::partial_ordering (*order)(const std::string& a, const std::string& b) = nullptr;
  // The other lexical forms of the value the codec reads from a text, where
  // the type has several (a restriction writes one of them where the
  // canonical text breaks its pattern).
  std::vector<std::string> (*otherForms)(const std::string& text) = nullptr;
};
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.builtin; }

template <typename Codec>
CodecCase Case(std::string builtin, bool ordered = true) {
  return {std::move(builtin),
          [](const std::string& text) {
            const auto value = Codec::Parse(text);
            return value.has_value() && Codec::IsValid(*value);
          },
          [](const std::string& text) { return std::string(Codec::Format(*Codec::Parse(text))); },
          [](const std::string& a, const std::string& b) {
            return Codec::Equal(*Codec::Parse(a), *Codec::Parse(b));
          },
          ordered};
}

template <typename Codec>
CodecCase Formed(CodecCase c) {
  c.otherForms = [](const std::string& text) { return Codec::OtherForms(*Codec::Parse(text)); };
  return c;
}

template <typename Codec>
CodecCase Ordered(std::string builtin) {
  CodecCase ordered = Case<Codec>(std::move(builtin));
  ordered.order = [](const std::string& a, const std::string& b) {
    return Codec::Order(*Codec::Parse(a), *Codec::Parse(b));
  };
  if constexpr (requires { Codec::OtherForms(*Codec::Parse("")); }) return Formed<Codec>(ordered);
  return ordered;
}

xmldom::EValueOrder AsValueOrder(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return xmldom::EValueOrder::Less;
  if (order == std::partial_ordering::equivalent) return xmldom::EValueOrder::Equal;
  if (order == std::partial_ordering::greater) return xmldom::EValueOrder::Greater;
  return xmldom::EValueOrder::Unordered;
}

class CodecDifferential : public ::testing::TestWithParam<CodecCase> {
 protected:
  void SetUp() override {
    std::string failure;
    ASSERT_EQ(xmldom::CValueCheck::Create(GetParam().builtin, {}, m_check, failure), com::S_OK) << failure;
  }
  bool ValidatorAccepts(const std::string& text) const {
    bool accepted = false;
    EXPECT_EQ(m_check->Check(text, accepted), com::S_OK);
    return accepted;
  }

 private:
  std::unique_ptr<xmldom::CValueCheck> m_check;
};

TEST_P(CodecDifferential, ReadsExactlyWhatTheValidatorAccepts) {
  const CodecCase& c = GetParam();
  for (const std::string& text : CLexicalForms::For(c.builtin)) {
    EXPECT_EQ(c.reads(text), ValidatorAccepts(text)) << c.builtin << " " << Shown(text);
  }
}

TEST_P(CodecDifferential, WritesTheValueItReadInAFormTheValidatorAccepts) {
  const CodecCase& c = GetParam();
  for (const std::string& text : CLexicalForms::For(c.builtin)) {
    if (!c.reads(text)) continue;
    const std::string written = c.rewritten(text);
    ASSERT_TRUE(ValidatorAccepts(written))
        << c.builtin << " " << Shown(text) << " written " << Shown(written);
    EXPECT_TRUE(c.equal(text, written)) << c.builtin << " " << Shown(text) << " written " << Shown(written);
    if (!c.ordered) continue;
    xmldom::EValueOrder order = xmldom::EValueOrder::Unordered;
    ASSERT_EQ(xmldom::CompareValues(c.builtin, text, written, order), com::S_OK) << Shown(text);
    EXPECT_EQ(order, xmldom::EValueOrder::Equal)
        << c.builtin << " " << Shown(text) << " written " << Shown(written) << ": another value";
  }
}

// The types with bound facets. Pairs of the texts the codec reads (every
// one against a spread of them): the codec orders their values as the
// validator's bound facets do.
class CodecOrder : public CodecDifferential {};

TEST_P(CodecOrder, IsTheValidators) {
  const CodecCase& c = GetParam();
  std::vector<std::string> read;
  for (const std::string& text : CLexicalForms::For(c.builtin)) {
    if (c.reads(text)) read.push_back(text);
  }
  ASSERT_FALSE(read.empty());
  constexpr std::size_t kSpread = 40;
  for (const std::string& text : read) {
    for (std::size_t at = 0; at < read.size(); at += 1 + read.size() / kSpread) {
      xmldom::EValueOrder expected = xmldom::EValueOrder::Unordered;
      ASSERT_EQ(xmldom::CompareValues(c.builtin, text, read[at], expected), com::S_OK);
      EXPECT_EQ(AsValueOrder(c.order(text, read[at])), expected)
          << c.builtin << " " << Shown(text) << " against " << Shown(read[at]);
    }
  }
}

// Every other form of a value that the validator accepts is the same value
// (a spread of the texts each codec reads).
class CodecOtherForms : public CodecDifferential {};

TEST_P(CodecOtherForms, AreTheSameValue) {
  const CodecCase& c = GetParam();
  ASSERT_NE(c.otherForms, nullptr);
  std::vector<std::string> read;
  for (const std::string& text : CLexicalForms::For(c.builtin)) {
    if (c.reads(text)) read.push_back(text);
  }
  constexpr std::size_t kSpread = 30;
  std::size_t accepted = 0;
  for (std::size_t at = 0; at < read.size(); at += 1 + read.size() / kSpread) {
    for (const std::string& form : c.otherForms(read[at])) {
      if (!ValidatorAccepts(form)) continue;
      ++accepted;
      xmldom::EValueOrder order = xmldom::EValueOrder::Unordered;
      ASSERT_EQ(xmldom::CompareValues(c.builtin, read[at], form, order), com::S_OK);
      EXPECT_EQ(order, xmldom::EValueOrder::Equal)
          << c.builtin << " " << Shown(read[at]) << " as " << Shown(form);
      EXPECT_TRUE(c.equal(read[at], form)) << c.builtin << " " << Shown(read[at]) << " as " << Shown(form);
    }
  }
  EXPECT_GT(accepted, 0u) << "no other form of any value of " << c.builtin;
}

INSTANTIATE_TEST_SUITE_P(
    Unordered, CodecDifferential,
    ::testing::Values(Case<xs::AnySimpleType>("anySimpleType"), Case<xs::String>("string"),
                      Case<xs::NormalizedString>("normalizedString"), Case<xs::Token>("token"),
                      Case<xs::Language>("language"), Case<xs::Name>("Name"), Case<xs::NCName>("NCName"),
                      Case<xs::ID>("ID"), Case<xs::IDREF>("IDREF"), Case<xs::ENTITY>("ENTITY"),
                      Case<xs::NMTOKEN>("NMTOKEN"), Case<NMTOKENS>("NMTOKENS", false),
                      Case<IDREFS>("IDREFS", false), Case<ENTITIES>("ENTITIES", false),
                      Case<xs::AnyURI>("anyURI"), Case<xs::Boolean>("boolean"),
                      Case<xs::HexBinary>("hexBinary"), Case<xs::Base64Binary>("base64Binary")),
    [](const auto& info) { return info.param.builtin; });

const auto kOrdered = ::testing::Values(
    Ordered<xs::Decimal>("decimal"), Ordered<xs::Integer>("integer"),
    Ordered<xs::NonPositiveInteger>("nonPositiveInteger"), Ordered<xs::NegativeInteger>("negativeInteger"),
    Ordered<xs::Long>("long"), Ordered<xs::Int>("int"), Ordered<xs::Short>("short"),
    Ordered<xs::Byte>("byte"), Ordered<xs::NonNegativeInteger>("nonNegativeInteger"),
    Ordered<xs::UnsignedLong>("unsignedLong"), Ordered<xs::UnsignedInt>("unsignedInt"),
    Ordered<xs::UnsignedShort>("unsignedShort"), Ordered<xs::UnsignedByte>("unsignedByte"),
    Ordered<xs::PositiveInteger>("positiveInteger"), Ordered<xs::Float>("float"),
    Ordered<xs::Double>("double"), Ordered<xs::Duration>("duration"), Ordered<xs::DateTime>("dateTime"),
    Ordered<xs::Time>("time"), Ordered<xs::Date>("date"), Ordered<xs::GYearMonth>("gYearMonth"),
    Ordered<xs::GYear>("gYear"), Ordered<xs::GMonthDay>("gMonthDay"), Ordered<xs::GDay>("gDay"),
    Ordered<xs::GMonth>("gMonth"));

INSTANTIATE_TEST_SUITE_P(Ordered, CodecDifferential, kOrdered,
                         [](const auto& info) { return info.param.builtin; });
INSTANTIATE_TEST_SUITE_P(Table, CodecOrder, kOrdered, [](const auto& info) { return info.param.builtin; });
INSTANTIATE_TEST_SUITE_P(Table, CodecOtherForms,
                         ::testing::Values(Formed<xs::Boolean>(Case<xs::Boolean>("boolean")),
                                           Formed<xs::HexBinary>(Case<xs::HexBinary>("hexBinary")),
                                           Ordered<xs::Decimal>("decimal"), Ordered<xs::Integer>("integer"),
                                           Ordered<xs::NegativeInteger>("negativeInteger"),
                                           Ordered<xs::Long>("long"),
                                           Ordered<xs::UnsignedByte>("unsignedByte"),
                                           Ordered<xs::Float>("float"), Ordered<xs::Double>("double"),
                                           Ordered<xs::DateTime>("dateTime"), Ordered<xs::Time>("time"),
                                           Ordered<xs::Date>("date"), Ordered<xs::GYear>("gYear"),
                                           Ordered<xs::GDay>("gDay")),
                         [](const auto& info) { return info.param.builtin; });

}  // namespace codec_differential_test
