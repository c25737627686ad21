// SPDX-License-Identifier: MIT
// The accessor templates, through a node class written the way ostrel-xsd
// writes one: schema order on adding, defaults and fixed values, choices,
// checked values and qualified names.
#include <gtest/gtest.h>

#include <string>

#include "ostrel/binding.h"

// Named, as generated code is: clang flags unread members of an anonymous one.
namespace typed_node_test {

using namespace ostrel::binding;

// Exercises the member templates of the binding through two hand-written node classes, itemType
// and routeType. Each class names its members as template aliases, lists its elements in a content
// model and forwards short methods to the templates of its base. The tests start from an empty
// node, which serializes as a tmp element, or wrap a document parsed from a string, and check the
// getters, the markup or the exception. A class and its schema set refer to each other: the type
// information holds the address of the function that returns the set, and the set lists the type
// information.
struct Percent : Restriction<xs::Int, Percent> {
  static constexpr std::string_view kName = "Percent";
  // Ends the message of a refused value, after the word "expected", so it is worded as a noun
  // phrase.
  static constexpr std::string_view kExpected = "an integer from 0 to 100";
  // Both bounds belong to the range, so 0 and 100 pass, and 101 and -1, which the tests use, are
  // the nearest values refused.
  static constexpr SFacet kFacets[] = {{xmldom::EValueFacet::MinInclusive, "0"},
                                       {xmldom::EValueFacet::MaxInclusive, "100"}};
};

struct Code : Restriction<xs::String, Code> {
  static constexpr std::string_view kName = "Code";
  static constexpr std::string_view kExpected = "three capital letters";
  // Schema patterns match the whole value, so ABC passes while ABCD breaks both facets.
  static constexpr SFacet kFacets[] = {{xmldom::EValueFacet::Pattern, "[A-Z]{3}"},
                                       {xmldom::EValueFacet::MaxLength, "3"}};
};

// sequence(name, choice(price, quote), note*) with attributes currency
// (default EUR), version (fixed 1.0) and kind (a QName).
class itemType : public CTypedNode {
 public:
  using NameMember = ElementMember<"urn:t", "name", xs::String, 0>;
  using PriceMember = ElementMember<"urn:t", "price", xs::Decimal, 1>;
  using QuoteMember = ElementMember<"urn:t", "quote", Percent, 1>;
  using NoteMember = ElementMember<"urn:t", "note", xs::String, 2>;
  using CurrencyMember = AttributeMember<"", "currency", xs::Token, EValueConstraint::Default, "EUR">;
  using VersionMember = AttributeMember<"", "version", xs::Decimal, EValueConstraint::Fixed, "1.0">;
  using KindMember = AttributeMember<"", "kind", xs::QName>;
  using CodeMember = AttributeMember<"", "code", Code>;
  // None comes first, then the alternatives in the order in which GetChoice passes their members
  // to Which. Change both lists together, or the result names the wrong element.
  enum class EChoice { None, Price, Quote };

  itemType() = default;
  itemType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}
  explicit itemType(xmldom::IXMLDOMDocument2Ptr document) : CTypedNode(document) {}
  static const CTypeInfo kTypeInfo;
  const CTypeInfo& StaticType() const override { return kTypeInfo; }

  void AddName(const std::string& value) { Add<NameMember>(value); }
  void AddPrice(const CDecimal& value) { Add<PriceMember>(value); }
  void AddQuote(std::int32_t value) { Add<QuoteMember>(value); }
  std::int32_t GetQuote() { return Get<QuoteMember>(); }
  void AddNote(const std::string& value) { Add<NoteMember>(value); }
  bool HasNote() { return Has<NoteMember>(); }
  std::string GetCurrency() { return Get<CurrencyMember>(); }
  CDecimal GetVersion() { return Get<VersionMember>(); }
  void SetVersion(const CDecimal& value) { Set<VersionMember>(value); }
  CQName GetKind() { return Get<KindMember>(); }
  void SetKind(const CQName& value) { Set<KindMember>(value); }
  void SetCode(const std::string& value) { Set<CodeMember>(value); }
  EChoice GetChoice() { return Which<EChoice, PriceMember, QuoteMember>(); }

 protected:
  // The ranks are 0, 1, 1 and 2: price and quote share one because either fills the single place
  // of the choice. An added element goes before those of higher rank and after those of its own.
  CContentModel ContentModel() const override {
    return kContentModel<NameMember, PriceMember, QuoteMember, NoteMember>;
  }
};

// The set is a function static, built on the first call. The type information stores only the
// address of this function, so neither object needs the other to be built first.
const CSchemaSetInfo& ItemSet() {
  static constexpr const CTypeInfo* kTypes[] = {&itemType::kTypeInfo};
  static const CSchemaSetInfo set(kTypes, {});
  return set;
}
const CTypeInfo itemType::kTypeInfo{"urn:t", "itemType", "t", nullptr, false, false, &ItemSet};

itemType Load(const std::string& xml) {
  // Keeps the document referenced after the local loader is gone; each call replaces the one
  // before.
  static xmldom::IXMLDOMDocument2Ptr keep;
  class Doc : public ostrel::CDoc {
    void OnFinalizeRootElement(ostrel::CNode&) override {}
  } doc;
  keep = doc.LoadFromString(xml);
  return itemType(keep);
}

std::string Markup(ostrel::CNode& node) { return node.ToXMLString(); }

// The calls run note, price, note, name, and the markup follows the ranks 0, 1, 2, 2. The two
// notes keep the order of their calls. The tmp element declares no namespace, so each child
// declares urn:t itself.
TEST(TypedNode, AddingInAnyOrderGivesSchemaOrder) {
  itemType item;
  item.AddNote("second note");
  item.AddPrice(CDecimal(12));
  item.AddNote("third note");
  item.AddName("widget");
  EXPECT_EQ(Markup(item),
            "<tmp><name xmlns=\"urn:t\">widget</name><price xmlns=\"urn:t\">12</price>"
            "<note xmlns=\"urn:t\">second note</note><note xmlns=\"urn:t\">third note</note></tmp>");
}

TEST(TypedNode, AChoiceTellsWhichAlternativeIsPresent) {
  itemType none = Load("<item xmlns='urn:t'><name>x</name></item>");
  // A choice with no alternative present is an answer of its own, not an error.
  EXPECT_EQ(none.GetChoice(), itemType::EChoice::None);
  itemType quoted = Load("<item xmlns='urn:t'><name>x</name><quote>5</quote></item>");
  EXPECT_EQ(quoted.GetChoice(), itemType::EChoice::Quote);
  EXPECT_EQ(quoted.GetQuote(), 5);
}

TEST(TypedNode, DefaultsApplyWhenAbsentAndFixedValuesAreEnforced) {
  // The text 1.00 is not the declared 1.0 letter for letter but is the same decimal, so the fixed
  // value has to be compared as a number.
  itemType item = Load("<item xmlns='urn:t' version='1.00'/>");
  EXPECT_EQ(item.GetCurrency(), "EUR");
  EXPECT_EQ(item.GetVersion(), CDecimal(1));
  EXPECT_THROW(item.SetVersion(CDecimal(2)), CValueError);
  // Writing a fixed attribute is allowed as long as the value equals the fixed one, here 1 against
  // 1.0.
  item.SetVersion(*CDecimal::Parse("1"));
  itemType wrong = Load("<item xmlns='urn:t' version='2'/>");
  // The document with version 2 loads without complaint; the getter is what compares it with the
  // fixed value.
  EXPECT_THROW(wrong.GetVersion(), CValueError);
}

TEST(TypedNode, ValuesOutsideTheTypeAreRefusedAndNothingIsWritten) {
  itemType item;
  try {
    item.AddQuote(101);
    // Reached only if AddQuote returned; FAIL records the failure and leaves the test body.
    FAIL() << "no exception";
  } catch (const CValueError& error) {
    EXPECT_EQ(error.GetMessage(),
              "Invalid value '101' for <quote> in itemType: expected an integer from 0 to 100");
  }
  // Not even an empty quote element may stay behind after the refusal.
  EXPECT_EQ(Markup(item), "<tmp/>");
  // The same facets hold on reading: -1 is a valid integer but lies below the minimum, and it is
  // reported when the value is asked for, not on loading.
  itemType read = Load("<item xmlns='urn:t'><quote>-1</quote></item>");
  EXPECT_THROW(read.GetQuote(), CValueError);
}

TEST(TypedNode, QualifiedNamesResolveAgainstTheDeclarationsInScope) {
  itemType item = Load("<item xmlns='urn:t' xmlns:k='urn:kinds' kind='k:tool'/>");
  EXPECT_EQ(item.GetKind(), (CQName{"urn:kinds", "tool", "k"}));
  // No prefix is given, but k is already bound to urn:kinds in the document, so the name can be
  // written with it.
  item.SetKind(CQName{"urn:kinds", "part", ""});
  EXPECT_EQ(item.GetKind().localName, "part");
  // No prefix in scope stands for urn:other, and an unprefixed name would fall into the default
  // namespace urn:t, so the setter has to declare a new prefix.
  item.SetKind(CQName{"urn:other", "gadget", ""});
  // The expected name carries no prefix, so the check does not rest on the one chosen for the
  // attribute.
  EXPECT_EQ(item.GetKind(), (CQName{"urn:other", "gadget", ""}));
  EXPECT_NE(Markup(item).find("xmlns:ns1=\"urn:other\""), std::string::npos) << Markup(item);
  // An undeclared prefix inside an attribute value is no matter for the XML parser, so loading
  // succeeds and only the getter fails.
  itemType unbound = Load("<item xmlns='urn:t' kind='nowhere:tool'/>");
  EXPECT_THROW(unbound.GetKind(), CValueError);
}

// White space around a qualified name, as the validator reads it: a prefix
// is looked up with the white space before it, which nothing binds.
struct QNameTextCase {
  // Pasted unescaped between single quotes into the markup, so it must hold no single quote.
  const char* attribute;
  bool read;
};
// Prints the text in quotes, so that the blanks which set the cases apart show in the test output.
void PrintTo(const QNameTextCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.attribute));
}

class QualifiedNameText : public ::testing::TestWithParam<QNameTextCase> {};

TEST_P(QualifiedNameText, ReadsWhereTheValidatorDoes) {
  itemType item =
      Load(std::string("<item xmlns='urn:t' xmlns:k='urn:kinds' kind='") + GetParam().attribute + "'/>");
  if (GetParam().read) {
    EXPECT_EQ(item.GetKind().localName, "tool");
  } else {
    EXPECT_THROW(item.GetKind(), CValueError);
  }
}

// Without a DTD the parser treats the attribute as character data and leaves its blanks in place.
// Blanks at the end are dropped, and a name without a prefix may have them on both sides. A blank
// anywhere before the colon spoils the prefix.
INSTANTIATE_TEST_SUITE_P(Table, QualifiedNameText,
                         ::testing::Values(QNameTextCase{"k:tool", true}, QNameTextCase{"k:tool  ", true},
                                           QNameTextCase{" k:tool", false}, QNameTextCase{" tool ", true},
                                           QNameTextCase{"k :tool", false}));

// Text that is not UTF-8 in a UTF-8 process (the tests run in the C locale)
// fails as a conversion, whether or not the member's type has facets: not
// as a value breaking a facet, with the raw bytes in the message.
struct InvalidTextCase {
  const char* name;
  // The lambdas of the table capture nothing, so they convert to this plain function pointer.
  void (*set)(itemType& item, const std::string& text);
};
void PrintTo(const InvalidTextCase& c, std::ostream* os) { *os << c.name; }

class InvalidText : public ::testing::TestWithParam<InvalidTextCase> {};

TEST_P(InvalidText, FailsAsAConversionAndWritesNothing) {
  itemType item;
  try {
    // The text also breaks the pattern of Code, so the conversion has to fail before the facets
    // are looked at.
    GetParam().set(item, "A\xff\xfe");
    FAIL() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), com::HRESULT(0x80070459)) << error.what();
  }
  EXPECT_EQ(Markup(item), "<tmp/>");
}

// One row adds an element and the other sets an attribute, so the empty markup at the end rules
// out leftovers of both kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidText,
    ::testing::Values(InvalidTextCase{"PlainString",
                                      [](itemType& item, const std::string& text) { item.AddName(text); }},
                      InvalidTextCase{"StringWithFacets",
                                      [](itemType& item, const std::string& text) { item.SetCode(text); }}),
    [](const auto& info) { return std::string(info.param.name); });


// sequence(edge, ref*, note?, edge), refs of xs:QName, and a qualified
// attribute of another namespace, in a binding whose values may be
// qualified names.
class routeType : public CTypedNode {
 public:
  using EdgeMember = PlacedMember<ElementMember<"urn:r", "edge", xs::String, 0>, SPlace{0, 1}, SPlace{3, 1}>;
  using RefMember = ElementMember<"urn:r", "ref", xs::QName, 1>;
  using NoteMember = ElementMember<"urn:r", "note", xs::String, 2>;
  using TagMember = AttributeMember<"urn:tags", "tag", xs::String>;

  routeType() = default;
  explicit routeType(xmldom::IXMLDOMDocument2Ptr document) : CTypedNode(document) {}
  static const CTypeInfo kTypeInfo;
  const CTypeInfo& StaticType() const override { return kTypeInfo; }

  // The first edge takes the place of rank 0 and the next the place of rank 3; RankOf gives 0, 3
  // and 3 for the indexes 0, 1 and 2.
  void AddEdge(const std::string& value) { Add<EdgeMember>(value); }
  void AddRef(const CQName& value) { Add<RefMember>(value); }
  CQName GetRefAt(int index) { return GetAt<RefMember>(index); }
  void AddNote(const std::string& value) { Add<NoteMember>(value); }
  void SetTag(const std::string& value) { Set<TagMember>(value); }
  std::string GetTag() { return Get<TagMember>(); }

 protected:
  CContentModel ContentModel() const override { return kContentModel<EdgeMember, RefMember, NoteMember>; }
};

const CSchemaSetInfo& RouteSet() {
  static constexpr const CTypeInfo* kTypes[] = {&routeType::kTypeInfo};
  static constexpr SNamespaceInfo kNamespaces[] = {{"urn:r", "r"}, {"urn:tags", "tg"}};
  // With this prefix table and the flag set to true, elements are written as r:edge, without a
  // default namespace declaration.
  static constexpr CSchemaSetInfo set(kTypes, {}, kNamespaces, true);
  return set;
}
const CTypeInfo routeType::kTypeInfo{"urn:r", "routeType", "r", nullptr, false, false, &RouteSet};

// An element at two places: an entry per place, where its rank puts it.
static_assert(routeType::EdgeMember::RankOf(0) == 0 && routeType::EdgeMember::RankOf(1) == 3 &&
              routeType::EdgeMember::RankOf(2) == 3);
// Built at compile time, so that a wrong order of entries stops the build.
constexpr auto kRouteModel =
    kContentModel<routeType::EdgeMember, routeType::RefMember, routeType::NoteMember>;
// Three members give four entries, since edge has two places. The entries are sorted by rank,
// which puts its second one behind ref and note.
static_assert(kRouteModel.size() == 4 && kRouteModel[0].rank == 0 && kRouteModel[1].rank == 1 &&
              kRouteModel[2].rank == 2 && kRouteModel[3].rank == 3 && kRouteModel[3].occurs == 1);
// Leads from an entry back to its member: entry 3, the second edge, belongs to member 0.
static_assert(kContentOwners<routeType::EdgeMember, routeType::RefMember, routeType::NoteMember>[3] == 0);

TEST(TypedNode, AnElementAtTwoPlacesFillsThemInOrder) {
  routeType route;
  route.AddNote("between");
  route.AddEdge("in");
  route.AddEdge("out");
  // The name lies in the namespace of the element itself, so its text becomes r:a with the prefix
  // already declared there.
  route.AddRef({"urn:r", "a", {}});
  EXPECT_EQ(Markup(route),
            "<tmp><r:edge xmlns:r=\"urn:r\">in</r:edge><r:ref xmlns:r=\"urn:r\">r:a</r:ref>"
            "<r:note xmlns:r=\"urn:r\">between</r:note><r:edge xmlns:r=\"urn:r\">out</r:edge></tmp>");
}

// A binding of qualified names makes its elements with its prefixes, so that
// a name in no namespace can be written in them; in another binding an
// element of the default namespace refuses it and is not added.
TEST(TypedNode, AQualifiedNameInNoNamespaceNeedsNoDefaultNamespace) {
  routeType route;
  // An unprefixed name in content takes the default namespace. The r:ref element declares none, so
  // the text "local" reads back as a name in no namespace.
  route.AddRef({"", "local", {}});
  EXPECT_EQ(route.GetRefAt(0), (CQName{"", "local", {}}));
  EXPECT_EQ(Markup(route), "<tmp><r:ref xmlns:r=\"urn:r\">local</r:ref></tmp>");
  class noteType : public CTypedNode {
   public:
    using RefMember = ElementMember<"urn:t", "ref", xs::QName, 0>;
    // Borrowing the type information of itemType places this class in the set without the flag.
    // Its ref element would declare urn:t as default namespace, and "local" would then read as a
    // name in urn:t.
    const CTypeInfo& StaticType() const override { return itemType::kTypeInfo; }
    void AddRef(const CQName& value) { Add<RefMember>(value); }
  } note;
  EXPECT_THROW(note.AddRef({"", "local", {}}), CValueError);
  EXPECT_EQ(note.ToXMLString(), "<tmp/>");
}

TEST(TypedNode, AQualifiedAttributeOfAnotherNamespaceGoesOnAScratchNode) {
  routeType route;
  // A default namespace does not apply to attributes, so a prefix is needed; the new node has none
  // declared, and tg from the table of the set is declared along with it.
  route.SetTag("x");
  EXPECT_EQ(Markup(route), "<tmp xmlns:tg=\"urn:tags\" tg:tag=\"x\"/>");
  EXPECT_EQ(route.GetTag(), "x");
  // Where the binding's prefix stands for another namespace, the one bound
  // to the attribute's namespace is taken.
  class Doc : public ostrel::CDoc {
    void OnFinalizeRootElement(ostrel::CNode&) override {}
  } doc;
  class taggedType : public itemType {
   public:
    using itemType::itemType;
    using TagMember = AttributeMember<"urn:tags", "tag", xs::String>;
    void SetTag(const std::string& value) { Set<TagMember>(value); }
  } tagged(doc.LoadFromString("<item xmlns='urn:t' xmlns:tg='urn:other' xmlns:k='urn:tags'/>"));
  // Here tg means urn:other and k means urn:tags, so writing tg:tag would put the attribute in the
  // wrong namespace.
  tagged.SetTag("y");
  EXPECT_NE(Markup(tagged).find("k:tag=\"y\""), std::string::npos) << Markup(tagged);
}

}  // namespace typed_node_test
