// SPDX-License-Identifier: MIT
// Validation while streaming: each problem comes with the element it is in
// (the record, the container's start or end, an outside element), whatever
// the layout of the document, with validate's reason; the outcome at the end
// is validate's, schemas left out included.
#include <gtest/gtest.h>

#include "ostrel/xmldom/schema_collection.h"
#include "streaming_support.h"

namespace xmldom::streaming_testing {
namespace {

using CollectionPtr = com::ComPtr<IXMLDOMSchemaCollection>;

// A shop's orders: a header, then orders (an id, a positive quantity, an
// optional note, lax content of other namespaces).
const SSchemaDocument kShop{"binding:0/shop.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:shop" xmlns="urn:shop"
           elementFormDefault="qualified">
  <xs:element name="orders"><xs:complexType><xs:sequence>
    <xs:element name="header" type="xs:string"/>
    <xs:element name="order" maxOccurs="unbounded"><xs:complexType><xs:sequence>
      <xs:element name="qty" type="xs:positiveInteger"/>
      <xs:element name="note" type="xs:string" minOccurs="0"/>
      <xs:any namespace="##other" processContents="lax" minOccurs="0"/>
    </xs:sequence><xs:attribute name="id" type="xs:NCName" use="required"/></xs:complexType></xs:element>
    <xs:element name="footer" type="xs:string"/>
  </xs:sequence><xs:attribute name="day" type="xs:date"/></xs:complexType></xs:element>
</xs:schema>)"};

// Builds the collection from the schema text in kShop, registered for urn:shop under its location,
// so no schema file has to exist on disk. The failure text is shown if the schemas do not compile.
CollectionPtr Shop() {
  CollectionPtr collection;
  std::string failure;
  EXPECT_EQ(CreateSchemaCollection({{"urn:shop", kShop.location}}, {kShop}, {"urn:shop"},
                                   collection.Receive(), failure),
            com::S_OK)
      << failure;
  return collection;
}

// Settings with a single record path, the order elements directly under the root; the header and
// footer therefore come as outside elements. The collection is passed as a plain pointer from
// get(), and the tests keep their CollectionPtr in scope while they read the stream. `skip` lets
// an unreadable schema be left out where the content is lax.
SRecordStreamSettings Validating(const CollectionPtr& collection, bool skip = false) {
  SRecordStreamSettings settings{{PathOf("order", "urn:shop")}};
  settings.validate = true;
  settings.schemas = collection.get();
  settings.skipUnreadableLax = skip;
  return settings;
}

std::string Orders(const std::string& header, const std::vector<std::string>& orders,
                   const std::string& rootAttributes = "") {
  std::string text = "<orders xmlns=\"urn:shop\"";
  text.append(rootAttributes).append(">\n  <header>").append(header).append("</header>\n");
  for (const std::string& order : orders) text.append("  ").append(order).append("\n");
  return text.append("  <footer>f</footer>\n</orders>\n");
}

// What validate says of the file with the collection: its reason, empty when valid.
std::string ValidateReason(const std::string& file, const CollectionPtr& collection) {
  // Loads the whole file into a document and validates that, giving a result reached without the
  // record stream to compare its problems with.
  const IXMLDOMDocument2Ptr document = NewDocument();
  EXPECT_TRUE(LoadFile(document, file));
  // The collection is handed over as IUnknown, the form in which a Variant carries an object.
  document->putref_schemas(com::Variant(static_cast<com::IUnknown*>(collection.get())));
  IXMLDOMParseErrorPtr error;
  // The return value is not looked at, since the reason in the error object is what the tests
  // compare.
  document->validate(error.Receive());
  com::BString reason;
  error->get_reason(&reason);
  return Utf8(reason);
}

// A document and the trace expected of it as written. The trace for the one-line form is derived
// from this one in the test, so a case states its line numbers only once.
struct ProblemCase {
  const char* name;
  std::string document;
  const char* trace;  // the events with their problems (see Trace)
};

class ProblemsOfElements : public testing::TestWithParam<ProblemCase> {};

// Each case twice: as written, one element a line, and on one line.
TEST_P(ProblemsOfElements, BelongToTheElementTheyAreIn) {
  const CollectionPtr shop = Shop();
  const TempDir dir;
  const std::string file = dir.Write("a.xml", GetParam().document);
  const IXMLRecordStreamPtr stream = Open(file, Validating(shop));
  const std::string trace = Trace(*stream.get());
  EXPECT_EQ(trace, GetParam().trace);
  // The first problem is validate's reason, line included.
  const std::size_t bang = trace.find(" ! ");
  if (bang != std::string::npos) {
    // Takes the text between " ! ", three characters long, and the end of that line. The reason
    // ends in its own "(line n)", so the line number is compared with validate's too.
    EXPECT_EQ(trace.substr(bang + 3, trace.find('\n', bang) - bang - 3), ValidateReason(file, shop));
  }
  std::string oneLine = GetParam().document;
  std::erase(oneLine, '\n');
  const IXMLRecordStreamPtr packed = Open(dir.Write("b.xml", oneLine), Validating(shop));
  std::string lines = Trace(*packed.get());
  // Every line is the first one.
  std::string expected;
  const std::string asWritten = GetParam().trace;
  for (std::size_t at = 0; at < asWritten.size();) {
    const std::size_t line = asWritten.find("line ", at);
    // When no further "line " is found, the rest of the trace is copied as it is and the loop
    // ends.
    if (line == std::string::npos) {
      expected.append(asWritten, at);
      break;
    }
    // Copies up to and including the five characters of "line ", then puts the 1; the digits of
    // the old number are skipped below, so a number of several digits would also become a single
    // 1.
    expected.append(asWritten, at, line + 5 - at).append(1, '1');
    at = line + 5;
    while (at < asWritten.size() && std::isdigit(static_cast<unsigned char>(asWritten[at]))) ++at;
  }
  EXPECT_EQ(lines, expected);
}

// Only order lies on the record path, so header and footer are outside events. There is no " ! "
// in this trace, so the comparison with validate's reason is passed over for it.
const char* const kValid =
    "enter 0 orders\noutside 1 header\nrecord 1 order (path 0, line 3)\nrecord 1 order (path 0, line 4)\n"
    "outside 1 footer\nleave 0 orders\nend\n";

INSTANTIATE_TEST_SUITE_P(
    Documents, ProblemsOfElements,
    testing::Values(
        ProblemCase{
            "Valid",
            Orders("h", {"<order id=\"a\"><qty>1</qty></order>", "<order id=\"b\"><qty>2</qty></order>"}),
            kValid},
        ProblemCase{
            "AValueOfARecord",
            Orders("h", {"<order id=\"a\"><qty>0</qty></order>", "<order id=\"b\"><qty>2</qty></order>"}),
            "enter 0 orders\noutside 1 header\nrecord 1 order (path 0, line 3) ! Element '{urn:shop}qty': "
            "'0' is not a valid value of the atomic type 'xs:positiveInteger'. (line 3)\n"
            "record 1 order (path 0, line 4)\noutside 1 footer\nleave 0 orders\nend ! Element "
            "'{urn:shop}qty': '0' is not a valid value of the atomic type 'xs:positiveInteger'. (line 3)\n"},
        ProblemCase{
            "AnAttributeOfTheNextRecord",
            Orders("h", {"<order id=\"a\"><qty>1</qty></order>", "<order id=\"1b\"><qty>2</qty></order>"}),
            "enter 0 orders\noutside 1 header\nrecord 1 order (path 0, line 3)\n"
            "record 1 order (path 0, line 4) ! Element '{urn:shop}order', attribute 'id': '1b' is not a "
            "valid value of the atomic type 'xs:NCName'. (line 4)\noutside 1 footer\nleave 0 orders\n"
            "end ! Element '{urn:shop}order', attribute 'id': '1b' is not a valid value of the atomic type "
            "'xs:NCName'. (line 4)\n"},
        ProblemCase{
            "ARecordIncompleteAtItsEnd",
            Orders("h", {"<order id=\"a\"><note>n</note></order>", "<order id=\"b\"><qty>2</qty></order>"}),
            "enter 0 orders\noutside 1 header\nrecord 1 order (path 0, line 3) ! Element '{urn:shop}note': "
            "This element is not expected. Expected is ( {urn:shop}qty ). (line 3)\n"
            "record 1 order (path 0, line 4)\noutside 1 footer\nleave 0 orders\nend ! Element "
            "'{urn:shop}note': This element is not expected. Expected is ( {urn:shop}qty ). (line 3)\n"},
        ProblemCase{
            "TheStartOfTheRoot",
            Orders("h", {"<order id=\"a\"><qty>1</qty></order>", "<order id=\"b\"><qty>2</qty></order>"},
                   " day=\"monday\""),
            "enter 0 orders ! Element '{urn:shop}orders', attribute 'day': 'monday' is not a valid value of "
            "the atomic type 'xs:date'. (line 1)\noutside 1 header\nrecord 1 order (path 0, line 3)\n"
            "record 1 order (path 0, line 4)\noutside 1 footer\nleave 0 orders\nend ! Element "
            "'{urn:shop}orders', attribute 'day': 'monday' is not a valid value of the atomic type "
            "'xs:date'. (line 1)\n"},
        ProblemCase{
            "AnOutsideElement",
            "<orders xmlns=\"urn:shop\">\n  <header><b/></header>\n  <order id=\"a\"><qty>1</qty></order>\n"
            "  <footer>f</footer>\n</orders>\n",
            "enter 0 orders\noutside 1 header ! Element '{urn:shop}header': Element content is not allowed, "
            "because the type definition is simple. (line 2)\nrecord 1 order (path 0, line 3)\n"
            "outside 1 footer\nleave 0 orders\nend ! Element '{urn:shop}header': Element content is not "
            "allowed, because the type definition is simple. (line 2)\n"},
        // Refused as validate refuses it, whatever the validator makes of it.
        ProblemCase{
            "AnElementOfANamespaceHoldingAStar",
            Orders("h", {"<order id=\"a\"><qty>1</qty></order>",
                         "<order id=\"b\"><qty>2</qty><x xmlns=\"urn:x*\"/></order>"}),
            "enter 0 orders\noutside 1 header\nrecord 1 order (path 0, line 3)\n"
            "record 1 order (path 0, line 4) ! Element '{urn:x*}x': a namespace URI holding '*' cannot be "
            "validated (libxml2's validator reads '*' in it as a wildcard) (line 4)\noutside 1 footer\n"
            "leave 0 orders\nend ! Element '{urn:x*}x': a namespace URI holding '*' cannot be validated "
            "(libxml2's validator reads '*' in it as a wildcard) (line 4)\n"},
        ProblemCase{
            "TheEndOfTheRoot",
            "<orders xmlns=\"urn:shop\">\n  <header>h</header>\n  <order id=\"a\"><qty>1</qty></order>\n"
            "</orders>\n",
            "enter 0 orders\noutside 1 header\nrecord 1 order (path 0, line 3)\nleave 0 orders ! Element "
            "'{urn:shop}orders': Missing child element(s). Expected is one of ( {urn:shop}order, "
            "{urn:shop}footer ). (line 1)\nend ! Element '{urn:shop}orders': Missing child element(s). "
            "Expected is one of ( {urn:shop}order, {urn:shop}footer ). (line 1)\n"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// Reads the stream to its end and only then asks for the validity, as the outcome depends on the
// whole document. `event` starts as Enter merely to get into the loop. A stream that has been read
// in part can be passed too; the rest of it is read. `skipped` receives the schemas that were left
// out.
ERecordValidity OutcomeOf(IXMLRecordStream& stream, std::string& skipped) {
  for (ERecordEvent event = ERecordEvent::Enter; event != ERecordEvent::End;) {
    EXPECT_EQ(stream.next(&event), com::S_OK) << LastError();
  }
  ERecordValidity validity = ERecordValidity::Valid;
  EXPECT_EQ(stream.get_validity(&validity, &skipped), com::S_OK);
  return validity;
}

TEST(StreamValidation, HintsForOtherNamespacesCountAsForValidate) {
  const CollectionPtr shop = Shop();
  const TempDir dir;
  // Written beside the document, because the hint names it by a relative location.
  dir.Write("gift.xsd", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:gift">
    <xs:element name="wrap" type="xs:boolean"/></xs:schema>)");
  // Two pairs of namespace and location. The second gives urn:shop a file that does not exist,
  // which would do harm if that hint were followed.
  const std::string hints =
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:g=\"urn:gift\""
      " xsi:schemaLocation=\"urn:gift gift.xsd urn:shop nowhere.xsd\"";
  // The schema of the shop takes the wrap through a lax wildcard, which checks an element only if
  // a declaration for it is known. "maybe" is not an xs:boolean, so the document is invalid just
  // when gift.xsd has been read; otherwise it would pass.
  const std::string wrapped = "<order id=\"a\"><qty>1</qty><g:wrap>maybe</g:wrap></order>";
  const std::string file = dir.Write("a.xml", Orders("h", {wrapped}, hints));
  std::string skipped;
  // The hinted schema checks the wrap; the hint for the collection's own namespace is ignored.
  EXPECT_EQ(OutcomeOf(*Open(file, Validating(shop)).get(), skipped), ERecordValidity::Invalid);
  // The same value has to be refused when the document is validated as a whole.
  EXPECT_NE(ValidateReason(file, shop).find("maybe"), std::string::npos);
}

TEST(StreamValidation, AnUnreadableSchemaIsLeftOutWhereItsContentIsLax) {
  const CollectionPtr shop = Shop();
  const TempDir dir;
  // The hinted schema is at a web address instead of beside the document, and the tests below
  // expect that it cannot be loaded.
  const std::string hints =
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:g=\"urn:gift\""
      " xsi:schemaLocation=\"urn:gift http://example.com/gift.xsd\"";
  const std::string file =
      dir.Write("a.xml", Orders("h", {"<order id=\"a\"><qty>1</qty><g:wrap>maybe</g:wrap></order>"}, hints));
  std::string skipped;
  // With the schema left out there is no declaration for the wrap, and the lax wildcard accepts it
  // unchecked. The value "maybe", refused when the schema is there, therefore counts as valid
  // here.
  EXPECT_EQ(OutcomeOf(*Open(file, Validating(shop, true)).get(), skipped), ERecordValidity::Valid);
  // Named by namespace and location with a space between them, as in the hint.
  EXPECT_EQ(skipped, "urn:gift http://example.com/gift.xsd");
  // Without leaving it out, the document cannot be checked, said at once.
  const IXMLRecordStreamPtr strict = Open(file, Validating(shop));
  ERecordEvent event = ERecordEvent::End;
  // The first event already carries the problem, before the order holding the wrap is reached.
  // These are ASSERTs because the checks after them read what the calls fill in.
  ASSERT_EQ(strict->next(&event), com::S_OK);
  SRecordProblem problem;
  ASSERT_EQ(strict->get_problem(&problem), com::S_OK);
  EXPECT_TRUE(problem.schemaUnavailable);
  EXPECT_NE(problem.reason.find("Cannot load the schema for namespace 'urn:gift'"), std::string::npos)
      << problem.reason;
  // Goes on with the same stream from its second event. The outcome is that the check could not be
  // made, which is kept apart from Invalid.
  EXPECT_EQ(OutcomeOf(*strict.get(), skipped), ERecordValidity::SchemaUnavailable);
}

TEST(StreamValidation, ContentNeedingALeftOutSchemaMakesItUnavailable) {
  const TempDir dir;
  // The wildcard here is strict: an element it takes must have a declaration. So g:x cannot be
  // passed over as the lax wrap in the shop's orders can.
  const SSchemaDocument strict{"binding:0/strict.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:s" elementFormDefault="qualified">
  <xs:element name="r"><xs:complexType><xs:sequence>
    <xs:element name="a" maxOccurs="unbounded"><xs:complexType><xs:sequence>
      <xs:any namespace="##other" processContents="strict"/>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)"};
  CollectionPtr collection;
  std::string failure;
  ASSERT_EQ(CreateSchemaCollection({{"urn:s", strict.location}}, {strict}, {"urn:s"}, collection.Receive(),
                                   failure),
            com::S_OK);
  const std::string file = dir.Write(
      "a.xml",
      "<r xmlns=\"urn:s\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:g=\"urn:g\" "
      "xsi:schemaLocation=\"urn:g http://example.com/g.xsd\"><a><g:x/></a></r>");
  SRecordStreamSettings settings{{PathOf("a", "urn:s")}};
  settings.validate = true;
  settings.schemas = collection.get();
  // Set on purpose, to show that the setting does not help where the content is strict.
  settings.skipUnreadableLax = true;
  std::string skipped;
  EXPECT_EQ(OutcomeOf(*Open(file, settings).get(), skipped), ERecordValidity::SchemaUnavailable);
  EXPECT_EQ(skipped, "");
}

TEST(StreamValidation, WithNeitherCollectionNorHintsTheDocumentIsUnchecked) {
  const TempDir dir;
  const std::string file = dir.Write("a.xml", "<r><a/></r>");
  // Validation is asked for, but no collection is set and the document has no schemaLocation. The
  // outcome must not be Valid, so that a caller can tell an unchecked document from one that
  // passed.
  SRecordStreamSettings settings{{PathOf("a")}};
  settings.validate = true;
  std::string skipped;
  EXPECT_EQ(OutcomeOf(*Open(file, settings).get(), skipped), ERecordValidity::SchemaUnavailable);
}

// A schema collection some other implementation made.
class ForeignCollection final : public IXMLDOMSchemaCollection {
 public:
  // Answers for its two interfaces only and sets the result to null for others, so there is no way
  // to reach an implementation's own class through it.
  HRESULT QueryInterface(const IID& iid, void** out) override {
    *out = iid == com::IUnknown::iid || iid == IXMLDOMSchemaCollection::iid ? this : nullptr;
    return *out != nullptr ? com::S_OK : com::E_NOINTERFACE;
  }
  // The object lives on the test's stack, so references are not counted and Release must not
  // delete it.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT get_length(std::int32_t* out) override {
    *out = 0;
    return com::S_OK;
  }
  // With a length of 0 every index is out of range.
  HRESULT get_namespaceURI(std::int32_t, BString*) override { return com::E_INVALIDARG; }
};

TEST(StreamValidation, ACollectionOfAnotherImplementationIsRefused) {
  const TempDir dir;
  // Declared before the settings and the stream pointer, so it outlives both.
  ForeignCollection foreign;
  SRecordStreamSettings settings{{PathOf("a")}};
  settings.validate = true;
  settings.schemas = &foreign;
  IXMLRecordStreamPtr stream;
  // Refused when the stream is created, before any event is read: implementing the interface is
  // not enough for a collection to be used for validation.
  EXPECT_EQ(CreateRecordStream(dir.Write("a.xml", "<r/>"), settings, stream.Receive()), com::E_INVALIDARG);
}

}  // namespace
}  // namespace xmldom::streaming_testing
