// SPDX-License-Identifier: MIT
// The value checks and the value order of the DOM service, put beside
// libxml2's own validator on the same texts: for every built-in type, with
// and without facets, a document is validated per text, and every text the
// check and the validator judge differently is a failure. The texts are
// the lexical forms of the shared generator (tests/support), which the
// binding's differential test puts to the codecs as well.
#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <string>
#include <vector>

#include "ostrel/testing/lexical_forms.h"
#include "ostrel/xmldom/value_check.h"
#include "ostrel/xmldom/value_order.h"

namespace {

using ostrel::testing::CLexicalForms;
using ostrel::testing::Shown;
using xmldom::CValueCheck;
using xmldom::EValueFacet;
using xmldom::EValueOrder;
using xmldom::SValueFacet;

// Builds schema text and documents for libxml2 and compares its verdicts with those of CValueCheck
// and CompareValues. One facet list feeds both sides: ElementOf and RestrictedType write it as a
// declaration for CValidator, while Compiled hands it to CValueCheck::Create. The verdict tests
// then ask both sides about each generated text. The order test has no check object; it turns the
// result of CompareValues into a verdict through OrderMeets. Escaped serves the schema side only,
// making a facet value fit a double-quoted attribute, so that a<b is written a&lt;b.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '"') {
      escaped += "&quot;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Many texts are refused on purpose, and without a handler libxml2 would write each error to
// stderr.
void Quiet(void* /*context*/, xmlErrorPtr /*error*/) {}

// libxml2's validator over a schema of global elements: one document per
// text, the text as the only child of its element.
class CValidator {
 public:
  // Failure is kept in the null pointers: a schema that does not parse leaves m_schema null, so no
  // context is made and Compiled() returns false.
  explicit CValidator(const std::string& declarations) {
    const std::string schema =
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>" + declarations + "</xs:schema>";
    // The parser context reads from the buffer of `schema`, so that string has to live until
    // xmlSchemaParse has returned.
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewMemParserCtxt(schema.data(), static_cast<int>(schema.size()));
    xmlSchemaSetParserStructuredErrors(parser, Quiet, nullptr);
    m_schema = xmlSchemaParse(parser);
    // The parsed schema stands on its own, so the parser context can go before validation starts.
    xmlSchemaFreeParserCtxt(parser);
    if (m_schema != nullptr) m_context = xmlSchemaNewValidCtxt(m_schema);
    if (m_context != nullptr) xmlSchemaSetValidStructuredErrors(m_context, Quiet, nullptr);
  }
  ~CValidator() {
    // The context refers to the schema and is therefore freed first. Both functions take null,
    // which covers a schema that did not compile.
    xmlSchemaFreeValidCtxt(m_context);
    xmlSchemaFree(m_schema);
  }
  // A copy would hold the same two pointers and free them a second time.
  CValidator(const CValidator&) = delete;
  CValidator& operator=(const CValidator&) = delete;

  // To be asked before Accepts: with a null context libxml2 returns -1 for every document, which
  // would read as a refusal of every text.
  bool Compiled() const { return m_context != nullptr; }

  // The document is built as a tree instead of being parsed, so no parser touches the text first;
  // a carriage return, for instance, reaches the validator as it is.
  bool Accepts(const std::string& element, const std::string& text) const {
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    // No content is passed here, since xmlNewDocNode would read entity references in it.
    // xmlNodeAddContent below takes raw text, so & and < need no escaping.
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST element.c_str(), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNodeAddContent(root, BAD_CAST text.c_str());
    // Zero means valid. A positive error code and the -1 of an internal failure both count as not
    // accepted.
    return xmlSchemaValidateDoc(m_context, doc.get()) == 0;
  }

 private:
  xmlSchemaPtr m_schema = nullptr;
  xmlSchemaValidCtxtPtr m_context = nullptr;
};

// EXPECT_EQ does not stop the test, so a refused facet list can come back as a null pointer;
// callers assert on the result before they use it.
std::unique_ptr<CValueCheck> Compiled(const std::string& builtin, const std::vector<SValueFacet>& facets) {
  std::unique_ptr<CValueCheck> check;
  std::string failure;
  EXPECT_EQ(CValueCheck::Create(builtin, facets, check, failure), com::S_OK) << failure;
  return check;
}

// A refused text is still a successful call: the HRESULT must be S_OK and the verdict stands in
// `accepted`. Should the call fail, the expectation reports it.
bool CheckAccepts(const CValueCheck& check, const std::string& text) {
  bool accepted = false;
  EXPECT_EQ(check.Check(text, accepted), com::S_OK);
  return accepted;
}

// The simple type of `facets` over `builtin` as a schema writes it: one
// restriction per step, each restricting the one before.
std::string RestrictedType(const std::string& builtin, const std::vector<SValueFacet>& facets) {
  int steps = 0;
  // Steps count from 0, so the number of restrictions is the highest step plus one: steps 0, 0 and
  // 1 give 2. An empty list gives 0, and the result is then just the prefixed type name.
  for (const SValueFacet& facet : facets) steps = std::max(steps, facet.step + 1);
  std::string type = "xs:" + builtin;
  for (int step = 0; step < steps; ++step) {
    std::string restriction = "<xs:simpleType><xs:restriction base='" + type + "'>";
    // From the second step on, the base is an anonymous type, which a base attribute cannot name.
    // It is nested as the first child of the restriction instead, ahead of the facets, where the
    // schema grammar wants it.
    if (step > 0) restriction = "<xs:simpleType><xs:restriction>" + type;
    for (const SValueFacet& facet : facets) {
      // Grouping by step matters for the meaning: patterns of one step are alternatives, while
      // patterns of different steps must all match. Enumerations of one step likewise add up, and
      // a later step narrows them.
      if (facet.step != step) continue;
      restriction += "<xs:" + std::string(xmldom::FacetElementName(facet.kind)) + " value=\"" +
                     Escaped(facet.value) + "\"/>";
    }
    // The finished step becomes the base of the next, so step 0 ends up innermost.
    type = restriction + "</xs:restriction></xs:simpleType>";
  }
  return type;
}

std::string ElementOf(const std::string& name, const std::string& builtin,
                      const std::vector<SValueFacet>& facets) {
  // Needed as a case of its own: without facets RestrictedType returns a bare name such as xs:int,
  // which belongs in the type attribute and not between the tags.
  if (facets.empty()) return "<xs:element name='" + name + "' type='xs:" + builtin + "'/>";
  return "<xs:element name='" + name + "'>" + RestrictedType(builtin, facets) + "</xs:element>";
}

// --- built-in types without facets -------------------------------------------------

// Every built-in type whose verdict depends on the text alone: QName and
// NOTATION need namespace declarations and notations, ENTITY and IDREF
// declared entities and identifiers, which the validator looks up in the
// document.
const std::vector<std::string> kBuiltins = {"anySimpleType",
                                            "string",
                                            "normalizedString",
                                            "token",
                                            "language",
                                            "Name",
                                            "NCName",
                                            "ID",
                                            "NMTOKEN",
                                            "NMTOKENS",
                                            "anyURI",
                                            "boolean",
                                            "decimal",
                                            "integer",
                                            "nonPositiveInteger",
                                            "negativeInteger",
                                            "long",
                                            "int",
                                            "short",
                                            "byte",
                                            "nonNegativeInteger",
                                            "unsignedLong",
                                            "unsignedInt",
                                            "unsignedShort",
                                            "unsignedByte",
                                            "positiveInteger",
                                            "float",
                                            "double",
                                            "duration",
                                            "dateTime",
                                            "time",
                                            "date",
                                            "gYearMonth",
                                            "gYear",
                                            "gMonthDay",
                                            "gDay",
                                            "gMonth",
                                            "hexBinary",
                                            "base64Binary"};

class BuiltinVerdict : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltinVerdict, IsTheValidatorsOnEveryText) {
  const std::string& builtin = GetParam();
  const CValidator validator(ElementOf("v", builtin, {}));
  // Asserted first, since a schema that failed to compile would refuse every text and the
  // comparison would say nothing about the check.
  ASSERT_TRUE(validator.Compiled());
  const auto check = Compiled(builtin, {});
  ASSERT_TRUE(check);
  for (const std::string& text : CLexicalForms::For(builtin)) {
    EXPECT_EQ(CheckAccepts(*check, text), validator.Accepts("v", text)) << builtin << " " << Shown(text);
  }
}

// The type names serve as test names, which works because they are unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, BuiltinVerdict, ::testing::ValuesIn(kBuiltins),
                         [](const auto& info) { return info.param; });

// --- facets --------------------------------------------------------------------------

struct FacetCase {
  const char* name;
  std::string builtin;
  // The order within one step does not change the type; a facet's `step` decides which restriction
  // it goes into.
  std::vector<SValueFacet> facets;
};
void PrintTo(const FacetCase& c, std::ostream* os) { *os << c.name; }

class FacetVerdict : public ::testing::TestWithParam<FacetCase> {};

TEST_P(FacetVerdict, IsTheValidatorsOnEveryText) {
  const FacetCase& c = GetParam();
  // The same list goes to both sides, so each side has to work out for itself how steps and white
  // space apply.
  const CValidator validator(ElementOf("v", c.builtin, c.facets));
  ASSERT_TRUE(validator.Compiled());
  const auto check = Compiled(c.builtin, c.facets);
  ASSERT_TRUE(check);
  for (const std::string& text : CLexicalForms::For(c.builtin)) {
    EXPECT_EQ(CheckAccepts(*check, text), validator.Accepts("v", text)) << c.name << " " << Shown(text);
  }
}

// The cases aim at places where a facet is easily misread. DecimalAmount takes 123.45 but not
// 1234.56, which has six digits. HexLength counts octets, so two of them are four hex digits.
// TokensCountedAsItems counts list items, not characters. DurationBelowAMonth has a bound that is
// not comparable with P30D, as a month may have 28 to 31 days. A third value in a facet is its
// step: NameEnumerationSteps allows a and _a first, then only a.
INSTANTIATE_TEST_SUITE_P(
    Table, FacetVerdict,
    ::testing::Values(
        FacetCase{
            "IntBounds", "int", {{EValueFacet::MinInclusive, "-7"}, {EValueFacet::MaxExclusive, "128"}}},
        FacetCase{"IntPatternNormalises", "int", {{EValueFacet::Pattern, "[0-9]+"}}},
        FacetCase{
            "IntEnumeration", "int", {{EValueFacet::Enumeration, "7"}, {EValueFacet::Enumeration, "-0"}}},
        FacetCase{"UnsignedLongDigitsAndPattern",
                  "unsignedLong",
                  {{EValueFacet::TotalDigits, "10"}, {EValueFacet::Pattern, "\\d{10}"}}},
        FacetCase{"IntegerTotalDigits", "integer", {{EValueFacet::TotalDigits, "3"}}},
        FacetCase{"DecimalAmount",
                  "decimal",
                  {{EValueFacet::FractionDigits, "2"},
                   {EValueFacet::TotalDigits, "5"},
                   {EValueFacet::MinExclusive, "0"}}},
        FacetCase{"DecimalPatternOfCents", "decimal", {{EValueFacet::Pattern, "-?[0-9]+\\.[0-9]{2}"}}},
        FacetCase{"DoubleBounds",
                  "double",
                  {{EValueFacet::MinInclusive, "-1e3"}, {EValueFacet::MaxInclusive, "INF"}}},
        FacetCase{"FloatBelowBound", "float", {{EValueFacet::MaxExclusive, "1.5"}}},
        FacetCase{"FloatEnumerationOfNaN",
                  "float",
                  {{EValueFacet::Enumeration, "NaN"}, {EValueFacet::Enumeration, "0"}}},
        FacetCase{"DateBelowZonelessBound", "date", {{EValueFacet::MaxExclusive, "2002-05-19"}}},
        FacetCase{"DateAboveZonedBound", "date", {{EValueFacet::MinInclusive, "2000-02-29Z"}}},
        FacetCase{"DateTimeBounds",
                  "dateTime",
                  {{EValueFacet::MinInclusive, "2024-06-01T06:00:00+02:00"},
                   {EValueFacet::MaxExclusive, "2024-06-01T24:00:00"}}},
        FacetCase{"TimeEnumeration",
                  "time",
                  {{EValueFacet::Enumeration, "24:00:00"}, {EValueFacet::Enumeration, "12:00:00Z"}}},
        FacetCase{"GYearBounds",
                  "gYear",
                  {{EValueFacet::MinExclusive, "-0044"}, {EValueFacet::MaxInclusive, "2024Z"}}},
        FacetCase{"GMonthDayBound", "gMonthDay", {{EValueFacet::MaxInclusive, "--06-30"}}},
        FacetCase{"DurationBelowAMonth",
                  "duration",
                  {{EValueFacet::MinExclusive, "P0M"}, {EValueFacet::MaxExclusive, "P1M"}}},
        FacetCase{"DurationBelowAYear", "duration", {{EValueFacet::MaxInclusive, "P1Y"}}},
        FacetCase{"DurationPattern", "duration", {{EValueFacet::Pattern, "P[0-9]+D"}}},
        FacetCase{"BooleanPattern", "boolean", {{EValueFacet::Pattern, "[01]"}}},
        FacetCase{"HexLength", "hexBinary", {{EValueFacet::MaxLength, "2"}}},
        FacetCase{"Base64Length", "base64Binary", {{EValueFacet::Length, "3"}}},
        FacetCase{"StringLengthAfterCollapse",
                  "string",
                  {{EValueFacet::WhiteSpace, "collapse"}, {EValueFacet::MaxLength, "3"}}},
        FacetCase{"StringPatternAfterReplace",
                  "string",
                  {{EValueFacet::WhiteSpace, "replace"}, {EValueFacet::Pattern, "a b"}}},
        FacetCase{"TokenPatternSteps",
                  "token",
                  {{EValueFacet::Pattern, "[a-z]+.*", 0},
                   {EValueFacet::Pattern, "_.*", 0},
                   {EValueFacet::MaxLength, "4", 1}}},
        FacetCase{"NameEnumerationSteps",
                  "NCName",
                  {{EValueFacet::Enumeration, "a", 0},
                   {EValueFacet::Enumeration, "_a", 0},
                   {EValueFacet::Enumeration, "a", 1}}},
        FacetCase{"LanguageLength", "language", {{EValueFacet::MinLength, "3"}}},
        FacetCase{"TokensCountedAsItems", "NMTOKENS", {{EValueFacet::Length, "2"}}},
        FacetCase{"TokensBetweenLengths",
                  "NMTOKENS",
                  {{EValueFacet::MinLength, "1"},
                   {EValueFacet::MaxLength, "3"},
                   {EValueFacet::Pattern, "[a-z ]+"}}},
        FacetCase{"UriLength", "anyURI", {{EValueFacet::MaxLength, "5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- value order -----------------------------------------------------------------------

// For each ordered type, every text the validator takes against every bound
// facet made of some of those texts: the order CompareValues gives must
// decide each verdict as the validator does.
class OrderVerdict : public ::testing::TestWithParam<std::string> {};

// "v0", "v1", ...; appended, since GCC 12 warns falsely (-Wrestrict) on "v" + std::string.
std::string Numbered(std::size_t index) {
  std::string name(1, 'v');
  name += std::to_string(index);
  return name;
}

// Collapsed, as the validator reads a value for an enumeration.
std::string Collapsed(const std::string& text) {
  std::string collapsed;
  bool space = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // Only remembers that a blank is due, and only once something has been written, so leading
      // white space is dropped.
      space = !collapsed.empty();
      continue;
    }
    // The blank is written just before the next character, so a run becomes one blank and a
    // trailing run none: two blanks, a, two blanks, b, one blank gives "a b".
    if (space) collapsed += ' ';
    space = false;
    collapsed += c;
  }
  return collapsed;
}

// Turns the order of a text relative to a bound, in that sequence, into a facet verdict. Unordered
// meets no facet, so values that cannot be compared are refused by a minimum and a maximum alike.
bool OrderMeets(EValueFacet kind, EValueOrder order) {
  switch (kind) {
    case EValueFacet::MinInclusive:
      return order == EValueOrder::Greater || order == EValueOrder::Equal;
    case EValueFacet::MinExclusive:
      return order == EValueOrder::Greater;
    case EValueFacet::MaxInclusive:
      return order == EValueOrder::Less || order == EValueOrder::Equal;
    case EValueFacet::MaxExclusive:
      return order == EValueOrder::Less;
    // The caller passes the four bounds and Enumeration only, so what arrives here is the
    // enumeration.
    default:
      break;
  }
  return order == EValueOrder::Equal;  // an enumeration of one value
}

TEST_P(OrderVerdict, DecidesTheValidatorsBoundsAndEnumerations) {
  const std::string& builtin = GetParam();
  const CValidator plain(ElementOf("v", builtin, {}));
  std::vector<std::string> valid;
  for (const std::string& text : CLexicalForms::For(builtin)) {
    // Only accepted texts go on: they serve both as values to compare and as bounds, and a bound
    // has to be a value of the type itself.
    if (plain.Accepts("v", text)) valid.push_back(text);
  }
  // This also catches a plain schema that did not compile, because Accepts would then have refused
  // every text.
  ASSERT_FALSE(valid.empty());
  constexpr EValueFacet kKinds[] = {EValueFacet::MinInclusive, EValueFacet::MinExclusive,
                                    EValueFacet::MaxInclusive, EValueFacet::MaxExclusive,
                                    EValueFacet::Enumeration};
  // Twelve bounds times five facets make 60 elements, all declared in one schema.
  constexpr std::size_t kBounds = 12;
  std::string declarations;
  std::vector<std::pair<EValueFacet, std::string>> facets;
  for (std::size_t b = 0; b < kBounds; ++b) {
    // Spreads the bounds evenly over the list: of 100 texts it takes those at 0, 8, 16, 25 and so
    // on up to 91. The index stays below the size. With fewer than twelve texts some bounds
    // repeat, which does no harm, as the element names still differ.
    const std::string& bound = valid[b * valid.size() / kBounds];
    for (const EValueFacet kind : kKinds) {
      // The name is taken from the size before the entry is appended, so element vN belongs to
      // facets[N]. The loop below relies on that when it asks for Numbered(f).
      declarations += ElementOf(Numbered(facets.size()), builtin, {{kind, bound}});
      facets.emplace_back(kind, bound);
    }
  }
  const CValidator bounded(declarations);
  // A single declaration that libxml2 refuses would fail the whole schema, and with it all the
  // facets.
  ASSERT_TRUE(bounded.Compiled());
  // The stride keeps the work bounded at 300 texts or fewer: 299 texts are all taken, 300 give a
  // stride of 2 and so 150 texts, 1000 give a stride of 4 and so 250.
  for (std::size_t t = 0; t < valid.size(); t += 1 + valid.size() / 300) {
    const std::string& text = valid[t];
    for (std::size_t f = 0; f < facets.size(); ++f) {
      // An enumeration has the validator normalise the text first, which
      // may then be no value at all ("- " is a decimal, "-" is not).
      const bool enumeration = facets[f].first == EValueFacet::Enumeration;
      const std::string compared = enumeration ? Collapsed(text) : text;
      // Set anew for each pair, so no order is carried over from the comparison before.
      EValueOrder order = EValueOrder::Unordered;
      const com::HRESULT hr = xmldom::CompareValues(builtin, compared, facets[f].second, order);
      // E_INVALIDARG is allowed for enumerations only, where collapsing may have spoiled the text.
      // The order is then Unordered, OrderMeets returns false, and the validator has to refuse the
      // text too.
      ASSERT_TRUE(hr == com::S_OK || (enumeration && hr == com::E_INVALIDARG)) << Shown(compared);
      // The validator gets the original text, not the collapsed one, since it does its own
      // normalising.
      EXPECT_EQ(OrderMeets(facets[f].first, order), bounded.Accepts(Numbered(f), text))
          << builtin << " " << Shown(text) << " " << xmldom::FacetElementName(facets[f].first) << " "
          << Shown(facets[f].second);
    }
  }
}

// Only types that take bound facets can stand here. With string, boolean or hexBinary the schema
// of bounds would not compile, as XML Schema gives those types no order.
INSTANTIATE_TEST_SUITE_P(Table, OrderVerdict,
                         ::testing::Values("decimal", "integer", "long", "unsignedByte", "float", "double",
                                           "duration", "dateTime", "time", "date", "gYearMonth", "gYear",
                                           "gMonthDay", "gDay", "gMonth"),
                         [](const auto& info) { return info.param; });

TEST(ValueOrder, RefusesTextsOutsideTheType) {
  // Starts as Equal so that the check for Unordered below proves the call writes its result even
  // when it refuses.
  EValueOrder order = EValueOrder::Equal;
  EXPECT_EQ(xmldom::CompareValues("date", "2024-06-01", "June", order), com::E_INVALIDARG);
  EXPECT_EQ(order, EValueOrder::Unordered);
  // Both texts are good dates here; it is the unknown type name that is refused.
  EXPECT_EQ(xmldom::CompareValues("dates", "2024-06-01", "2024-06-01", order), com::E_INVALIDARG);
}

}  // namespace
