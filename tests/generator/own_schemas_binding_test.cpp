// SPDX-License-Identifier: MIT
// Document classes validate against the schemas their binding was generated
// from (data/generator-cases/validate-against-own-schemas), from any working
// directory, whatever a document names in xsi:schemaLocation; they refuse a
// document of another root. Every global element is a root: of a simple
// type, of xs:anyType, of a wildcard-only type (data/cases/roots.xsd).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "own_schemas.h"
#include "roots.h"

namespace {

namespace fs = std::filesystem;

using EOutcome = ostrel::CValidationResult::EOutcome;

// Checks generated document classes against the schemas compiled into their binding, first with
// shop orders and then with small roots of simple and open types. The order tests run in a
// temporary working directory that holds just the files they copy there, so a schema found on disk
// cannot explain a result. Documents arrive by loading a file or text, or are built through
// setters, and are then passed to CheckValidity, which returns an outcome with a reason, or to
// Validate, which throws. Loading, reading a value and setting one have their own refusals, tested
// apart.
const fs::path kCase = GENERATOR_TEST_DATA "/generator-cases/validate-against-own-schemas";

// The test runs in a fresh directory holding copies of the files named, and
// nothing else: no schema of the binding is there to be found.
class OwnSchemas : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // directory.
    m_directory =
        fs::temp_directory_path() / ("ostrel-own-schemas-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_directory);
    // Must be read before the change of directory below, or TearDown would have nowhere to return
    // to.
    m_previous = fs::current_path();
    fs::current_path(m_directory);
  }
  void TearDown() override {
    // Leaves the directory before deleting it; otherwise the process would stay in one that no
    // longer exists.
    fs::current_path(m_previous);
    fs::remove_all(m_directory);
  }

  std::string CopyHere(const std::string& name) {
    // The source path must be absolute, as the working directory has already changed. copy_file
    // fails if the target exists, so a test can copy a given name once.
    fs::copy_file(kCase / name, m_directory / name);
    return (m_directory / name).string();
  }

  fs::path m_directory;
  fs::path m_previous;
};

// hostile.xml names loose.xsd, which takes anything, and it is right there.
TEST_F(OwnSchemas, ADocumentCannotBringASchemaOfItsOwn) {
  CopyHere("loose.xsd");
  shop::COrderDoc doc;
  shop::COrderDoc::Root root = doc.LoadOrder(CopyHere("hostile.xml"));
  const ostrel::CValidationResult result = doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::Invalid) << result.reason;
  // The same root that CheckValidity reports as Invalid makes Validate throw.
  EXPECT_THROW(doc.Validate(root), ostrel::CXmlException);
}

TEST_F(OwnSchemas, AValidDocumentNeedsNoSchemaFile) {
  shop::COrderDoc doc;
  shop::COrderDoc::Root root = doc.LoadOrder(CopyHere("good.xml"));
  const ostrel::CValidationResult result = doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::Valid) << result.reason;
}

TEST_F(OwnSchemas, ABuiltDocumentValidatesWhereItsSchemaLocationNamesNothing) {
  shop::orderType order;
  order.SetId("o1");
  order.AddQty(ostrel::binding::CInteger(3));
  order.AddPrice(*ostrel::binding::CDecimal::Parse("1.25"));
  shop::COrderDoc doc;
  EXPECT_NO_THROW(doc.Validate(order));
  // The saved text names s.xsd, which was never copied here, yet the validation above passed: the
  // location is written out but not needed.
  EXPECT_NE(doc.SaveToString(order).find("s.xsd"), std::string::npos);
}

TEST_F(OwnSchemas, ADocumentOfAnotherRootIsRefusedNamingBoth) {
  shop::COrderDoc doc;
  // Unlike LoadOrder, this load takes any root, and wrapping the result in orderType does not
  // object either. The mismatch surfaces at validation.
  xmldom::IXMLDOMDocument2Ptr other = doc.LoadFromString("<price xmlns='urn:shop'>1</price>");
  shop::orderType root(other);
  const std::string reason =
      "The document is not a document of <order> in urn:shop: its root is <price> in urn:shop";
  const ostrel::CValidationResult result = doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::Invalid);
  EXPECT_EQ(result.reason, reason);
  try {
    doc.Validate(root);
    ADD_FAILURE() << "validated";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_EQ(error.GetMessage(), reason);
  }
}

// Compiled once per process: every document class and object shares it.
TEST(OwnSchemaCollection, IsOneForTheBinding) {
  // The pointer is kept beyond the temporary document it came from, and a second temporary must
  // hand out the same collection.
  const xmldom::IXMLDOMSchemaCollectionPtr first = shop::COrderDoc().Schemas();
  EXPECT_EQ(first, shop::COrderDoc().Schemas());
  std::int32_t namespaces = 0;
  ASSERT_EQ(first->get_length(&namespaces), com::S_OK);
  EXPECT_EQ(namespaces, 1);
  EXPECT_EQ(roots::CSDoc().Schemas(), roots::CWDoc().Schemas());
}

// Texts in the roots' namespace (data/cases/roots.xsd).
std::string Root(const std::string& name, const std::string& content, const std::string& declarations = "") {
  // Root("s", "5") gives <s xmlns='urn:ostrel:tests:roots'>5</s>. Content goes in unescaped, so it
  // may hold markup, and unprefixed children fall into the same namespace. Declarations must begin
  // with a space, as they follow an attribute directly.
  return "<" + name + " xmlns='urn:ostrel:tests:roots'" + declarations + ">" + content + "</" + name + ">";
}

// A root of a simple type is an element with a value, read and set through
// its codec.
TEST(SimpleRoot, ReadsWritesAndValidatesItsValue) {
  roots::CSDoc doc;
  EXPECT_EQ(doc.LoadSFromString(Root("s", "5")).GetValue(), 5);
  // "five" is well-formed content under the right root, so what is refused is the conversion to a
  // number, hence CValueError and not CXmlException.
  EXPECT_THROW(doc.LoadSFromString(Root("s", "five")).GetValue(), ostrel::binding::CValueError);
  roots::CSDoc::Root built;
  built.SetValue(-7);
  doc.Validate(built);
  const std::string saved = doc.SaveToString(built);
  EXPECT_NE(saved.find("<s xmlns=\"urn:ostrel:tests:roots\""), std::string::npos) << saved;
  EXPECT_NE(saved.find(">-7</s>"), std::string::npos) << saved;
  EXPECT_EQ(built.GetValue(), -7);
}

TEST(SimpleRoot, AnEmptyRootReadsAsItsDefaultAndValuesMeetTheFacets) {
  roots::CCountDoc doc;
  EXPECT_EQ(doc.LoadCountFromString(Root("count", "")).GetValue(), 3);
  EXPECT_EQ(doc.LoadCountFromString(Root("count", "5")).GetValue(), 5);
  roots::CCountDoc::Root built;
  EXPECT_THROW(built.SetValue(12), ostrel::binding::CValueError);
  // The refused 12 leaves the root usable: it takes 9 next and validates.
  built.SetValue(9);
  EXPECT_NO_THROW(doc.Validate(built));
}

TEST(SimpleRoot, AFixedValueIsTheOnlyOneReadOrWritten) {
  roots::CUnitDoc doc;
  EXPECT_EQ(doc.LoadUnitFromString(Root("unit", "")).GetValue(), "kg");
  EXPECT_EQ(doc.LoadUnitFromString(Root("unit", "kg")).GetValue(), "kg");
  EXPECT_THROW(doc.LoadUnitFromString(Root("unit", "g")).GetValue(), ostrel::binding::CValueError);
  roots::CUnitDoc::Root built;
  EXPECT_THROW(built.SetValue("g"), ostrel::binding::CValueError);
  built.SetValue("kg");
  EXPECT_NO_THROW(doc.Validate(built));
}

TEST(SimpleRoot, ListsAndQualifiedNamesReadAsTheirTypes) {
  // Surrounding and doubled blanks separate items without producing empty ones.
  EXPECT_EQ(roots::CCodesDoc().LoadCodesFromString(Root("codes", " a  b ")).GetValue(),
            (std::vector<std::string>{"a", "b"}));
  roots::CRefDoc doc;
  const ostrel::binding::CQName read =
      doc.LoadRefFromString(Root("ref", "p:x", " xmlns:p='urn:p'")).GetValue();
  EXPECT_EQ(read, (ostrel::binding::CQName{"urn:p", "x", "p"}));
  roots::CRefDoc::Root built;
  doc.FinalizeRoot(built);
  built.SetValue({"urn:q", "y", "q"});
  EXPECT_NO_THROW(doc.Validate(built));
  // Set with the prefix q but expected without one: the namespace and local name are what must
  // come back.
  EXPECT_EQ(built.GetValue(), (ostrel::binding::CQName{"urn:q", "y", ""}));
}

TEST(SimpleRoot, AnotherRootIsRefusedAtLoading) {
  EXPECT_THROW(roots::CSDoc().LoadSFromString(Root("u", "")), ostrel::CXmlException);
  EXPECT_THROW(roots::CWDoc().LoadWFromString(Root("s", "5")), ostrel::CXmlException);
}

struct AnyRootCase {
  const char* name;
  const char* root;
  const char* content;
  EOutcome outcome;
};
void PrintTo(const AnyRootCase& c, std::ostream* os) { *os << c.name; }

class AnyRoots : public ::testing::TestWithParam<AnyRootCase> {};

// <u> is of xs:anyType (anything goes), <w> takes exactly one element.
TEST_P(AnyRoots, ValidateAgainstTheirTypes) {
  const AnyRootCase& c = GetParam();
  const std::string xml = Root(c.root, c.content);
  ostrel::CValidationResult result;
  // Compared as a string_view because == on two char pointers would compare addresses. Each root
  // has a document class of its own, so the row's name picks the branch.
  if (std::string_view(c.root) == "u") {
    roots::CUDoc doc;
    roots::CUDoc::Root root = doc.LoadUFromString(xml);
    result = doc.CheckValidity(root);
  } else {
    roots::CWDoc doc;
    roots::CWDoc::Root root = doc.LoadWFromString(xml);
    result = doc.CheckValidity(root);
  }
  EXPECT_EQ(result.outcome, c.outcome) << result.reason;
}

// The rows for "w" change one thing at a time: a second element or some text turns a valid
// document invalid, while "u" accepts text and several elements together.
INSTANTIATE_TEST_SUITE_P(Table, AnyRoots,
                         ::testing::Values(AnyRootCase{"AnyTypeWithAnything", "u", "t<x/><y a='1'/>",
                                                       EOutcome::Valid},
                                           AnyRootCase{"WildcardWithOne", "w", "<x/>", EOutcome::Valid},
                                           AnyRootCase{"WildcardWithTwo", "w", "<x/><y/>", EOutcome::Invalid},
                                           AnyRootCase{"WildcardWithText", "w", "t<x/>", EOutcome::Invalid}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
