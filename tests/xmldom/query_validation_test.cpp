// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <libxml/catalog.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/document_io.h"
#include "query_test_support.h"
#include "shared/implicit_namespace.h"
#include "validation/validation.h"

namespace xmldom::validation {
namespace {

namespace fs = std::filesystem;
using query::testing::AddDeclarationNode;
using query::testing::DocPtr;
using query::testing::ParseFile;
using query::testing::ParseXml;

// Built from the path the compiler was given for this source, so the data files are looked for in
// the source tree and not beside the test binary.
const fs::path kTestDir = fs::path(__FILE__).parent_path();
const fs::path kDataDir = kTestDir / "query_data";
const fs::path kGpxDir = kTestDir / "../../examples/gpx/data";

// A plain pointer, so one operand of each concatenation has to be a std::string: two const char*
// values cannot be added.
constexpr const char* kXsi = "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'";

// Creates the parent directories first because ofstream does not. Binary mode keeps the bytes, and
// so the file size, exactly as passed. The stream is a temporary that closes at the end of the
// statement, so the content is written out before a caller goes on to set the modification time.
void WriteFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Parsed as the DOM service parses (which records where the internal subset
// refers to external parameter entities).
DocPtr ParseAsTheServiceDoes(std::string_view text) {
  std::u16string wide;
  // Each byte becomes one UTF-16 unit, which is right for the ASCII texts used here; a multi-byte
  // UTF-8 character would be split into several units. The inner cast prevents sign extension:
  // where char is signed, byte 0xE9 would otherwise become 0xFFE9.
  for (const char c : text) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
  return DocPtr(io::ParseText(wide, io::ParseOptions{.preserveWhiteSpace = true}).doc);
}

// A schema with one global xs:int element. With an empty target namespace the attribute is left
// out altogether, so the element belongs to no namespace and is reached through
// xsi:noNamespaceSchemaLocation. The text holds "xs:int" and "/>" once each, which the tests that
// edit the schema by searching for them rely on.
std::string IntSchema(std::string_view target_namespace, std::string_view element) {
  std::string schema = "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'";
  if (!target_namespace.empty()) schema += " targetNamespace='" + std::string(target_namespace) + "'";
  return schema + "><xs:element name='" + std::string(element) + "' type='xs:int'/></xs:schema>";
}

// Base fixture. ValidateText parses a text and hands the tree to Validate, which calls
// ValidateDocument and returns its result; the tests then look at the code, the reason and the
// line. Each test gets a new fixture object and with it its own ScratchDirectory for schema files.
class Validation : public ::testing::Test {
 protected:
  // Once per process: loading a catalog again would only add the same entries.
  static void SetUpTestSuite() {
    // SetUpTestSuite runs again for each suite whose fixture derives from this one. The static
    // initializer loads the catalog only in the first of them, and the later ones assert on the
    // stored result.
    static const int loaded = xmlLoadCatalog((kDataDir / "catalog.xml").c_str());
    ASSERT_EQ(loaded, 0);
  }

  // The return value and the verdict are separate: an invalid document still has to give S_OK,
  // with the failure told in result.errorCode. Standard error must stay empty, because libxml2
  // prints its messages there when no handler takes them.
  ValidationResult Validate(xmlDocPtr doc, const std::string& base_url,
                            const ValidationOptions& options = {}) {
    ValidationResult result;
    ::testing::internal::CaptureStderr();
    // EXPECT rather than ASSERT: an ASSERT cannot be used in a function that returns a value, and
    // leaving here would keep the capture open. GoogleTest allows one stderr capture at a time, so
    // the next call would then abort.
    EXPECT_EQ(ValidateDocument(doc, base_url, result, options), com::S_OK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    return result;
  }

  // document_path need not exist. It only serves as the base against which relative schema and DTD
  // locations are resolved, and the tests never write the document itself to disk.
  ValidationResult ValidateText(std::string_view text, const fs::path& document_path,
                                const ValidationOptions& options = {}) {
    DocPtr doc = ParseXml(text);
    EXPECT_NE(doc, nullptr) << text;
    // The expectation above has already failed the test; returning here only keeps a null document
    // away from Validate.
    if (!doc) return {};
    return Validate(doc.get(), document_path.string(), options);
  }

  query::testing::ScratchDirectory m_scratch{"query-validation"};
  // Refers into m_scratch, which has to stay declared above it: members are initialized in
  // declaration order.
  const fs::path& m_dir = m_scratch.path();
};

class GpxFiles : public Validation, public ::testing::WithParamInterface<const char*> {};

TEST_P(GpxFiles, ValidateOfflineThroughTheCatalog) {
  const fs::path path = kGpxDir / GetParam();
  DocPtr doc = ParseFile(path.string());
  ASSERT_NE(doc, nullptr) << path;
  const ValidationResult result = Validate(doc.get(), path.string());
  EXPECT_EQ(result.errorCode, 0) << result.reason;
  // A zero code is not enough: a valid document must leave no warning or leftover text in the
  // reason.
  EXPECT_EQ(result.reason, "");
}

INSTANTIATE_TEST_SUITE_P(Valid, GpxFiles,
                         ::testing::Values("sample.gpx", "minimal.gpx", "gpxpy/gpx1.1_with_all_fields.gpx",
                                           "gpxpy/unicode_with_bom_noencoding.gpx"));

TEST_F(Validation, AnInvalidGpxFileNamesTheElementAndLine) {
  const fs::path path = kGpxDir / "invalid.gpx";
  DocPtr doc = ParseFile(path.string());
  ASSERT_NE(doc, nullptr);
  const ValidationResult result = Validate(doc.get(), path.string());
  EXPECT_EQ(result.errorCode, kErrorInvalid);
  EXPECT_NE(result.reason.find("wpt"), std::string::npos) << result.reason;
  // This phrase is libxml2's own wording for an element the content model does not allow, so the
  // check depends on that library's message text.
  EXPECT_NE(result.reason.find("This element is not expected"), std::string::npos) << result.reason;
  EXPECT_GT(result.line, 0);
  EXPECT_NE(result.reason.find("(line " + std::to_string(result.line) + ")"), std::string::npos)
      << result.reason;
}

struct WildcardCase {
  const char* name;
  const char* childNamespace;  // of <x>, where {urn:ostrel:expected}x is required
  bool valid;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing parameter would be printed as raw bytes, pointer values included.
void PrintTo(const WildcardCase& c, std::ostream* os) { *os << c.name; }

class WildcardNamespaces : public Validation, public ::testing::WithParamInterface<WildcardCase> {};

// libxml2 reads '*' in an element's namespace URI as a wildcard when it
// matches the element against a content model: such a document validated
// where the element it stands for was required. It is refused as invalid.
TEST_P(WildcardNamespaces, AreRefusedInsteadOfMatchingAnyNamespace) {
  // The root requires exactly one x of its own target namespace, so the namespace of the child
  // alone decides the verdict.
  WriteFile(m_dir / "expected.xsd",
            "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:ostrel:expected' "
            "xmlns='urn:ostrel:expected' elementFormDefault='qualified'>"
            "<xs:element name='root'><xs:complexType><xs:sequence><xs:element ref='x'/></xs:sequence>"
            "</xs:complexType></xs:element><xs:element name='x' type='xs:string'/></xs:schema>");
  const std::string text = std::string("<root xmlns='urn:ostrel:expected' ") + kXsi +
                           " xsi:schemaLocation='urn:ostrel:expected expected.xsd'>\n<x xmlns='" +
                           GetParam().childNamespace + "'>v</x></root>";
  const ValidationResult result = ValidateText(text, m_dir / "doc.xml");
  if (GetParam().valid) {
    EXPECT_EQ(result.errorCode, 0) << result.reason;
    return;
  }
  EXPECT_EQ(result.errorCode, kErrorInvalid);
  // The schema was found and applied, so the refusal must not look like a document that could not
  // be checked.
  EXPECT_FALSE(result.schemaUnavailable);
  // Only URIs holding '*' get the fixed message. The "Other" case is an ordinary mismatch, and its
  // wording is left open. For "urn:ostrel:exp*" the reason starts with "Element
  // '{urn:ostrel:exp*}x'".
  if (std::string_view(GetParam().childNamespace).find('*') != std::string_view::npos) {
    EXPECT_EQ(result.reason, std::string("Element '{") + GetParam().childNamespace +
                                 "}x': a namespace URI holding '*' cannot be validated (libxml2's validator "
                                 "reads '*' in it as a wildcard) (line 2)");
  }
}

// "StarOfAnotherNamespace" would not match the expected URI even as a wildcard, yet gets the same
// message: the refusal depends on the '*' alone. The lambda turns the names into test name
// suffixes, so they have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, WildcardNamespaces,
                         ::testing::Values(WildcardCase{"Expected", "urn:ostrel:expected", true},
                                           WildcardCase{"Other", "urn:ostrel:other", false},
                                           WildcardCase{"StarForTheEnd", "urn:ostrel:exp*", false},
                                           WildcardCase{"StarAlone", "*", false},
                                           WildcardCase{"StarOfAnotherNamespace", "urn:other*", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Validation, TheXmlDeclarationNodeIsHiddenAndPutBack) {
  const fs::path path = kGpxDir / "sample.gpx";
  DocPtr doc = ParseFile(path.string());
  ASSERT_NE(doc, nullptr);
  xmlNodePtr declaration = AddDeclarationNode(doc.get());
  EXPECT_EQ(Validate(doc.get(), path.string()).errorCode, 0);
  // Compares pointers: the very node added above, not a copy, has to be the first child again. The
  // zero code alone would also be reached if the node had been dropped for good.
  EXPECT_EQ(doc->children, declaration);
}

TEST_F(Validation, SeveralNamespacesMakeOneSchemaSet) {
  // Both wildcards are strict, so each child needs a declaration. The valid document below can
  // therefore pass only if b.xsd and local.xsd were joined to a.xsd. ##local admits elements
  // without a namespace.
  WriteFile(m_dir / "a.xsd",
            "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:a'>"
            "<xs:element name='root'><xs:complexType><xs:sequence>"
            "<xs:any namespace='urn:b' processContents='strict'/>"
            "<xs:any namespace='##local' processContents='strict'/>"
            "</xs:sequence></xs:complexType></xs:element></xs:schema>");
  WriteFile(m_dir / "b.xsd", IntSchema("urn:b", "item"));
  WriteFile(m_dir / "local.xsd", IntSchema("", "plain"));
  // The pairs are separated by a line break and a tab ("\t" followed by "urn:b") and by two
  // spaces. The XML parser turns the line break and the tab into spaces, so the location list has
  // to be split at runs of white space and not at single spaces.
  const std::string head =
      "<a:root xmlns:a='urn:a' xmlns:b='urn:b' " + std::string(kXsi) +
      " xsi:schemaLocation='urn:a a.xsd\n\turn:b  b.xsd' xsi:noNamespaceSchemaLocation='local.xsd'>";
  const fs::path doc_path = m_dir / "doc.xml";
  EXPECT_EQ(ValidateText(head + "<b:item>5</b:item><plain>6</plain></a:root>", doc_path).errorCode, 0);
  // Breaking one child at a time shows that each schema really governs its own element: 'x' and
  // 'y' are not xs:int values.
  const ValidationResult bad_b = ValidateText(head + "<b:item>x</b:item><plain>6</plain></a:root>", doc_path);
  EXPECT_EQ(bad_b.errorCode, kErrorInvalid);
  EXPECT_NE(bad_b.reason.find("{urn:b}item"), std::string::npos) << bad_b.reason;
  const ValidationResult bad_local =
      ValidateText(head + "<b:item>5</b:item><plain>y</plain></a:root>", doc_path);
  EXPECT_EQ(bad_local.errorCode, kErrorInvalid);
  // An element without a namespace is named without braces, unlike {urn:b}item above.
  EXPECT_NE(bad_local.reason.find("'plain'"), std::string::npos) << bad_local.reason;
}

struct LocationCase {
  const char* name;
  const char* schemaFile;   // below the test directory
  const char* location;     // as the document writes it
  bool built;               // no document location: relative to the current directory
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class Locations : public Validation, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(Locations, ResolveToLocalFiles) {
  WriteFile(m_dir / GetParam().schemaFile, IntSchema("", "v"));
  std::string location = GetParam().location;
  // The scratch path is known only at run time, while the case table is built before, so the table
  // writes $DIR for it. The 4 is the length of that marker, and one occurrence is replaced.
  if (location.find("$DIR") != std::string::npos) location.replace(location.find("$DIR"), 4, m_dir.string());
  const std::string text =
      "<v " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation='" + location + "'>12</v>";
  const fs::path previous = fs::current_path();
  // Only the built document is resolved against this directory. The others have the base
  // docs/doc.xml: "s.xsd" must be found as docs/s.xsd, and as no s.xsd lies in the current
  // directory, a lookup there would fail the test.
  fs::current_path(m_dir);
  const ValidationResult result =
      ValidateText(text, GetParam().built ? fs::path() : m_dir / "docs" / "doc.xml");
  // The working directory belongs to the whole process, so later tests would otherwise start
  // inside this test's directory. It is restored before the result is checked.
  fs::current_path(previous);
  EXPECT_EQ(result.errorCode, 0) << result.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Locations,
    ::testing::Values(LocationCase{"sibling", "docs/s.xsd", "s.xsd", false},
                      LocationCase{"parent", "schemas/s.xsd", "../schemas/s.xsd", false},
                      LocationCase{"escaped", "docs/my schema.xsd", "my%20schema.xsd", false},
                      LocationCase{"absolute", "elsewhere/s.xsd", "$DIR/elsewhere/s.xsd", false},
                      LocationCase{"file_url", "elsewhere/s.xsd", "file://$DIR/elsewhere/s.xsd", false},
                      LocationCase{"built_document", "cwd.xsd", "cwd.xsd", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Validation, ACatalogSystemEntryMapsALocationToALocalFile) {
  // The .invalid top-level domain is reserved and never resolves, so the schema can only come from
  // the catalog.
  const std::string head =
      "<mapped " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation='http://example.invalid/mapped.xsd'>";
  EXPECT_EQ(ValidateText(head + "5</mapped>", m_dir / "d.xml").errorCode, 0);
  // Refusing "five" shows that the mapped schema is applied, not merely that the unknown location
  // was tolerated.
  EXPECT_EQ(ValidateText(head + "five</mapped>", m_dir / "d.xml").errorCode, kErrorInvalid);
}

// Without a catalog entry the DOM service's own schema of the XML namespace
// stands in for the W3C's URL; with one, the catalog's file counts.
TEST_F(Validation, TheXmlNamespaceSchemaIsKnownWithoutNetworkUnlessACatalogMapsIt) {
  for (const char* location : {"http://www.w3.org/2001/xml.xsd", "http://www.w3.org/2009/01/xml.xsd"}) {
    // Both rounds write the same path. The second URL is three characters longer, so the file size
    // changes and the schema compiled in the first round cannot pass for unchanged, even if both
    // writes get the same time stamp.
    WriteFile(m_dir / "text.xsd",
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:import "
              "namespace='http://www.w3.org/XML/1998/namespace' schemaLocation='" +
                  std::string(location) +
                  "'/><xs:element name='t'><xs:complexType><xs:simpleContent><xs:extension base='xs:string'>"
                  "<xs:attribute ref='xml:space'/></xs:extension></xs:simpleContent></xs:complexType>"
                  "</xs:element></xs:schema>");
    const std::string head =
        "<t " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation='text.xsd' xml:space=";
    // Tells the two URLs apart: the one containing 2009 is the one the catalog maps.
    const bool builtin = std::string_view(location).find("2009") == std::string_view::npos;
    EXPECT_EQ(ValidateText(head + "'preserve'>x</t>", m_dir / "d.xml").errorCode, 0) << location;
    // The value that shows which schema was used: the built-in one accepts 'default', while the
    // catalog's file does not. 'preserve' is accepted by both and 'kept' by neither.
    EXPECT_EQ(ValidateText(head + "'default'>x</t>", m_dir / "d.xml").errorCode, builtin ? 0 : kErrorInvalid)
        << location;
    EXPECT_EQ(ValidateText(head + "'kept'>x</t>", m_dir / "d.xml").errorCode, kErrorInvalid) << location;
  }
}

TEST_F(Validation, AMissingSchemaFileIsNamed) {
  const ValidationResult result = ValidateText(
      "<v " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation='absent.xsd'>1</v>", m_dir / "d.xml");
  EXPECT_EQ(result.errorCode, kErrorInvalid);
  // The reason has to give the resolved path, not just the hint "absent.xsd" as the document
  // writes it.
  EXPECT_NE(result.reason.find((m_dir / "absent.xsd").string()), std::string::npos) << result.reason;
  EXPECT_NE(result.reason.find("does not exist"), std::string::npos) << result.reason;
}

TEST_F(Validation, ANetworkLocationIsRefusedWithoutAnyConnection) {
  query::testing::LoopbackListener listener;
  const std::string url = listener.Url("schema.xsd");
  const ValidationResult result = ValidateText(
      "<v:v xmlns:v='urn:v' " + std::string(kXsi) + " xsi:schemaLocation='urn:v " + url + "'>1</v:v>",
      m_dir / "d.xml");
  EXPECT_EQ(result.errorCode, kErrorInvalid);
  EXPECT_NE(result.reason.find(url), std::string::npos) << result.reason;
  EXPECT_NE(result.reason.find("is not a local file"), std::string::npos) << result.reason;
  // The refusal message would read the same after a failed download; only the listener can show
  // that no connection was tried.
  EXPECT_FALSE(listener.WasContacted());
}

TEST_F(Validation, ASchemaMayIncludeLocalFilesButNotImportFromTheNetwork) {
  query::testing::LoopbackListener listener;
  const std::string url = listener.Url("other.xsd");
  // The include location is relative to main.xsd, the schema that names it, so the part goes into
  // parts/ below it.
  WriteFile(m_dir / "parts/int.xsd", IntSchema("", "v"));
  WriteFile(
      m_dir / "main.xsd",
      "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:include schemaLocation='parts/int.xsd'/>"
      "</xs:schema>");
  // This schema declares v itself and uses nothing from the import, so <v>3</v> would be valid if
  // the import were just dropped. The refusal below shows that an import that cannot be loaded
  // fails the whole schema.
  WriteFile(
      m_dir / "remote.xsd",
      "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:import namespace='urn:o' schemaLocation='" +
          url + "'/>" + "<xs:element name='v' type='xs:int'/></xs:schema>");
  const std::string head = "<v " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation=";
  EXPECT_EQ(ValidateText(head + "'main.xsd'>3</v>", m_dir / "d.xml").errorCode, 0);
  const ValidationResult refused = ValidateText(head + "'remote.xsd'>3</v>", m_dir / "d.xml");
  EXPECT_EQ(refused.errorCode, kErrorInvalid);
  EXPECT_NE(refused.reason.find(url), std::string::npos) << refused.reason;
  EXPECT_FALSE(listener.WasContacted());
}

TEST_F(Validation, CompiledSchemasAreReusedUntilAFileChanges) {
  const fs::path schema = m_dir / "s.xsd";
  // The position found in one IntSchema result holds for the other because both calls build the
  // same text.
  const std::string as_string = IntSchema("", "v").replace(IntSchema("", "v").find("xs:int"), 6, "xs:string");
  std::string as_int = IntSchema("", "v");
  // "xs:string" is three characters longer than "xs:int", so three spaces go in before "/>". They
  // do not change the XML, but make both versions equally long, so that size cannot reveal the
  // rewrite.
  as_int.insert(as_int.find("/>"), std::string(as_string.size() - as_int.size(), ' '));
  ASSERT_EQ(as_int.size(), as_string.size());
  WriteFile(schema, as_string);
  const std::string text = "<v " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation='s.xsd'>abc</v>";
  // "abc" is a valid xs:string. This run also compiles the schema that the next one is expected to
  // reuse.
  EXPECT_EQ(ValidateText(text, m_dir / "d.xml").errorCode, 0);

  // Same size and modification time: the compiled schema is reused.
  const fs::file_time_type stamp = fs::last_write_time(schema);
  WriteFile(schema, as_int);
  fs::last_write_time(schema, stamp);
  // The file now says xs:int, which refuses "abc". Only the schema compiled earlier can still
  // accept it, so a zero code proves the reuse.
  EXPECT_EQ(ValidateText(text, m_dir / "d.xml").errorCode, 0);

  // Only the time changes here, not the content. Two seconds make a visible step even on file
  // systems with coarse time stamps.
  fs::last_write_time(schema, stamp + std::chrono::seconds(2));
  EXPECT_EQ(ValidateText(text, m_dir / "d.xml").errorCode, kErrorInvalid);
}

TEST_F(Validation, AChangedIncludedFileIsNoticedToo) {
  WriteFile(m_dir / "part.xsd", IntSchema("", "v"));
  WriteFile(m_dir / "main.xsd",
            "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:include schemaLocation='part.xsd'/>"
            "</xs:schema>");
  const std::string text = "<v " + std::string(kXsi) + " xsi:noNamespaceSchemaLocation='main.xsd'>abc</v>";
  EXPECT_EQ(ValidateText(text, m_dir / "d.xml").errorCode, kErrorInvalid);
  const fs::file_time_type stamp = fs::last_write_time(m_dir / "part.xsd");
  WriteFile(m_dir / "part.xsd",
            IntSchema("", "v").replace(IntSchema("", "v").find("xs:int"), 6, "xs:string"));
  // main.xsd, the only file the document names, stays untouched. The verdict can turn from invalid
  // to valid only if the files a schema includes are watched as well.
  fs::last_write_time(m_dir / "part.xsd", stamp + std::chrono::seconds(2));
  EXPECT_EQ(ValidateText(text, m_dir / "d.xml").errorCode, 0);
}

struct DtdCase {
  const char* name;
  const char* document;
  bool valid;
};
void PrintTo(const DtdCase& c, std::ostream* os) { *os << c.name; }

class Dtds : public Validation, public ::testing::WithParamInterface<DtdCase> {};

TEST_P(Dtds, ValidateWithoutSchemaHints) {
  WriteFile(m_dir / "ext.dtd", "<!ELEMENT r (x*)><!ELEMENT x EMPTY>");
  WriteFile(m_dir / "pe.dtd", "<!ELEMENT x EMPTY>");
  // Parsed this way and not with ParseXml because the parameter entity cases need the recorded
  // places of the references.
  DocPtr doc = ParseAsTheServiceDoes(GetParam().document);
  ASSERT_NE(doc, nullptr);
  const ValidationResult result = Validate(doc.get(), (m_dir / "d.xml").string());
  EXPECT_EQ(result.errorCode, GetParam().valid ? 0 : kErrorInvalid) << result.reason;
  if (!GetParam().valid) {
    // y is the element that none of the DTDs here declares, so the reason has to contain its name.
    EXPECT_NE(result.reason.find("y"), std::string::npos) << result.reason;
  }
  // Where an external DTD was needed, it must not stay attached to the caller's tree after
  // validation.
  EXPECT_EQ(doc->extSubset, nullptr);
}

// In the parameter entity cases r is declared after %p;, so the declarations that follow the
// reference have to count as well as those it brings in. In the last case x is declared by both
// pe.dtd and ext.dtd, and the document still has to be valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dtds,
    ::testing::Values(
        DtdCase{"internal_valid", "<!DOCTYPE r [<!ELEMENT r (x*)><!ELEMENT x EMPTY>]><r><x/></r>", true},
        DtdCase{"internal_invalid", "<!DOCTYPE r [<!ELEMENT r (x*)><!ELEMENT x EMPTY>]><r><y/></r>", false},
        DtdCase{"external_valid", "<!DOCTYPE r SYSTEM 'ext.dtd'><r><x/><x/></r>", true},
        DtdCase{"external_invalid", "<!DOCTYPE r SYSTEM 'ext.dtd'><r><y/></r>", false},
        // The declarations of an external parameter entity count as where it is referenced.
        DtdCase{"parameter_entity_valid",
                "<!DOCTYPE r [<!ENTITY % p SYSTEM 'pe.dtd'>%p;<!ELEMENT r (x*)>]><r><x/></r>", true},
        DtdCase{"parameter_entity_invalid",
                "<!DOCTYPE r [<!ENTITY % p SYSTEM 'pe.dtd'>%p;<!ELEMENT r (x*)>]><r><y/></r>", false},
        DtdCase{"parameter_entity_and_external_subset",
                "<!DOCTYPE r SYSTEM 'ext.dtd' [<!ENTITY % p SYSTEM 'pe.dtd'>%p;]><r><x/></r>", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Validation, AMissingExternalDtdIsNamed) {
  const ValidationResult result = ValidateText("<!DOCTYPE r SYSTEM 'none.dtd'><r/>", m_dir / "d.xml");
  // A DTD that is named but absent makes the document invalid; kErrorNoSchema is for a document
  // that names neither schema nor DTD.
  EXPECT_EQ(result.errorCode, kErrorInvalid);
  EXPECT_NE(result.reason.find("none.dtd"), std::string::npos) << result.reason;
}

// A parameter entity that cannot be read from a local file fails validation
// with a reason naming it, however complete the rest of the DTD is.
TEST_F(Validation, AnUnreadableParameterEntityIsNamed) {
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here: a
  // validator that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
  query::testing::LoopbackListener listener;
  const std::string network = listener.Url("p.dtd");
  // Three ways of being unreadable: a network URL, something that exists but is not a regular
  // file, and a missing file.
  for (const std::string& location : {network, std::string("pipe"), std::string("none.dtd")}) {
    DocPtr doc = ParseAsTheServiceDoes("<!DOCTYPE r [<!ENTITY % p SYSTEM '" + location +
                                       "'>%p;<!ELEMENT r EMPTY>]><r/>");
    ASSERT_NE(doc, nullptr);
    const ValidationResult result = Validate(doc.get(), (m_dir / "d.xml").string());
    EXPECT_EQ(result.errorCode, kErrorInvalid) << location;
    // Compares the last four characters only: "pipe" is checked whole, "none.dtd" by ".dtd".
    EXPECT_NE(result.reason.find(location.substr(location.size() - 4)), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("parameter entity"), std::string::npos) << result.reason;
  }
  EXPECT_FALSE(listener.WasContacted());
}

TEST_F(Validation, WithNeitherSchemaNorDtdTheReasonSaysSo) {
  const ValidationResult result = ValidateText("<r><x/></r>", m_dir / "d.xml");
  EXPECT_EQ(result.errorCode, kErrorNoSchema);
  EXPECT_NE(result.reason.find("No schema or DTD"), std::string::npos) << result.reason;
}

TEST_F(Validation, AnEmptyDocumentHasNothingToValidate) {
  DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  // A new document has no document element. That has to give the not-well-formed code and not
  // kErrorNoSchema, although the tree names no schema either.
  EXPECT_EQ(Validate(doc.get(), "").errorCode, kErrorNotWellFormed);
}

// A tree built with namespace pointers and implicit declarations validates
// exactly like the same document saved and parsed again.
class BuiltTrees : public Validation, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuiltTrees, ValidateLikeTheirSavedForm) {
  // xs:QName makes the text content depend on the namespaces in scope: a prefix in it has to be
  // resolved through the declarations on the tree, which is where a built and a parsed tree could
  // differ.
  WriteFile(m_dir / "q.xsd",
            "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:q' "
            "elementFormDefault='qualified'><xs:element name='root'><xs:complexType><xs:sequence>"
            "<xs:element name='name' type='xs:QName' maxOccurs='unbounded'/></xs:sequence></xs:complexType>"
            "</xs:element></xs:schema>");
  DocPtr built(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr root = xmlNewDocNode(built.get(), nullptr, BAD_CAST "root", nullptr);
  xmlDocSetRootElement(built.get(), root);
  xmlNsPtr q = xmlNewNs(root, BAD_CAST "urn:q", BAD_CAST "q");
  shared::MarkImplicit(q);
  xmlSetNs(root, q);
  xmlNsPtr xsi = xmlNewNs(root, BAD_CAST "http://www.w3.org/2001/XMLSchema-instance", BAD_CAST "xsi");
  xmlSetNsProp(root, xsi, BAD_CAST "schemaLocation", BAD_CAST "urn:q q.xsd");
  xmlNodePtr name = xmlNewChild(root, q, BAD_CAST "name", nullptr);
  // Declared on the name element, below the root, so "o:thing" can be resolved only from there.
  // Like q it is marked implicit, whereas xsi is an ordinary declaration.
  xmlNsPtr other = xmlNewNs(name, BAD_CAST "urn:other", BAD_CAST "o");
  shared::MarkImplicit(other);
  xmlNodeSetContent(name, BAD_CAST GetParam());

  const std::string base = (m_dir / "d.xml").string();
  const ValidationResult from_tree = Validate(built.get(), base);
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemory(built.get(), &text, &size);
  DocPtr reparsed =
      ParseXml(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
  // Freed before the assertion, which leaves the test on failure and would leak the buffer that
  // xmlDocDumpMemory allocated.
  xmlFree(text);
  ASSERT_NE(reparsed, nullptr);
  const ValidationResult from_saved = Validate(reparsed.get(), base);
  EXPECT_EQ(from_tree.errorCode, from_saved.errorCode) << from_tree.reason << " / " << from_saved.reason;
  // The same message; only the parsed copy has line numbers.
  EXPECT_EQ(from_saved.reason.substr(0, from_tree.reason.size()), from_tree.reason);
}

// The prefixes are declared on the name element, on the root and nowhere; the last value has none.
INSTANTIATE_TEST_SUITE_P(QNames, BuiltTrees,
                         ::testing::Values("o:thing", "q:thing", "unbound:thing", "thing"));

// Schemas that cannot be read, left out where the content they would govern
// is processed laxly: a main schema (urn:main) with extension points, a
// document naming an extension schema (urn:ext) by a network URL.
struct LeftOutCase {
  const char* name;
  // Has to close the xs:sequence that the test's schema text leaves open; kNoPoints is just that
  // closing tag.
  const char* extensionPoints;  // inside main's root type: wildcards, or none
  const char* attributes;       // on the document element
  const char* body;             // inside it
  bool skip;                    // ValidationOptions::skip_unreadable_lax
  const char* mainLocation;     // where the document says main.xsd is
  bool valid;
  bool unavailable;
  const char* reasonPart;  // "" when valid
};
void PrintTo(const LeftOutCase& c, std::ostream* os) { *os << c.name; }

class LeftOutSchemas : public Validation, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(LeftOutSchemas, AreLeftOutOnlyWhereTheirContentIsLax) {
  const LeftOutCase& c = GetParam();
  // Written in every case, even where the document gives a network URL for it: a local copy nobody
  // points to must not be picked up.
  WriteFile(m_dir / "main.xsd", std::string("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' "
                                            "targetNamespace='urn:main' elementFormDefault='qualified'>"
                                            "<xs:element name='doc'><xs:complexType><xs:sequence>"
                                            "<xs:element name='item' type='xs:int' minOccurs='0'/>") +
                                    c.extensionPoints + "</xs:complexType></xs:element></xs:schema>");
  const std::string text = std::string("<m:doc xmlns:m='urn:main' xmlns:e='urn:ext' ") + kXsi +
                           " xsi:schemaLocation='urn:main " + c.mainLocation +
                           " urn:ext http://example.org/ext.xsd' " + c.attributes + ">" + c.body + "</m:doc>";
  const ValidationResult result = ValidateText(text, m_dir / "d.xml", {.skipUnreadableLax = c.skip});
  EXPECT_EQ(result.errorCode == 0, c.valid) << result.reason;
  EXPECT_EQ(result.schemaUnavailable, c.unavailable) << result.reason;
  // Searching for "" succeeds at position 0, so this check passes by itself for the valid cases.
  EXPECT_NE(result.reason.find(c.reasonPart), std::string::npos) << result.reason;
  // Unavailable and skipped exclude each other: if a needed schema is missing, the result reports
  // the failure and lists nothing as left out.
  if (c.unavailable) {
    EXPECT_TRUE(result.skipped.empty());
    return;
  }
  // Holds for each remaining case, also for a document without any urn:ext content and for one
  // that is invalid for another reason.
  ASSERT_EQ(result.skipped.size(), 1u);
  EXPECT_EQ(result.skipped.front().namespaceURI, "urn:ext");
  EXPECT_EQ(result.skipped.front().location, "http://example.org/ext.xsd");
}

// ##other admits namespaces other than the schema's own target, so e: content fits and m: content
// does not. The attribute wildcard comes after the closing tag because XML Schema wants it behind
// the content model.
constexpr const char* kLaxPoints =
    "<xs:any namespace='##other' processContents='lax' minOccurs='0' maxOccurs='unbounded'/></xs:sequence>"
    "<xs:anyAttribute namespace='##other' processContents='lax'/>";
constexpr const char* kSkipPoints =
    "<xs:any namespace='##other' processContents='skip' minOccurs='0' maxOccurs='unbounded'/></xs:sequence>"
    "<xs:anyAttribute namespace='##other' processContents='skip'/>";
constexpr const char* kStrictPoints =
    "<xs:any namespace='##other' processContents='strict' minOccurs='0' maxOccurs='unbounded'/>"
    "</xs:sequence><xs:anyAttribute namespace='##other' processContents='strict'/>";
constexpr const char* kNoPoints = "</xs:sequence>";
constexpr const char* kCannotLoad =
    "Cannot load the schema for namespace 'urn:ext': 'http://example.org/ext.xsd'";

// "SkippedElement" nests an e: element, as skip covers the whole subtree.
// "TypeOfTheLeftOutNamespace" has only m: content, but its xsi:type needs a type that only the
// missing schema could define. "InvalidElsewhere" fails because 'one' is no xs:int, which is
// certain without that schema, so it is invalid and not unavailable. "StrictByDefault" has lax
// content and fails only because the option is off.
INSTANTIATE_TEST_SUITE_P(
    Table, LeftOutSchemas,
    ::testing::Values(LeftOutCase{"LaxElement", kLaxPoints, "", "<m:item>1</m:item><e:note>hi</e:note>", true,
                                  "main.xsd", true, false, ""},
                      LeftOutCase{"SkippedElement", kSkipPoints, "", "<e:note><e:any/></e:note>", true,
                                  "main.xsd", true, false, ""},
                      LeftOutCase{"LaxAttribute", kLaxPoints, "e:flag='1'", "<m:item>1</m:item>", true,
                                  "main.xsd", true, false, ""},
                      LeftOutCase{"NoContentOfTheNamespace", kNoPoints, "", "<m:item>1</m:item>", true,
                                  "main.xsd", true, false, ""},
                      LeftOutCase{"StrictElement", kStrictPoints, "", "<e:note>hi</e:note>", true, "main.xsd",
                                  false, true, kCannotLoad},
                      LeftOutCase{"StrictAttribute", kStrictPoints, "e:flag='1'", "", true, "main.xsd", false,
                                  true, kCannotLoad},
                      LeftOutCase{"ElementWithoutExtensionPoint", kNoPoints, "", "<e:note>hi</e:note>", true,
                                  "main.xsd", false, true, kCannotLoad},
                      LeftOutCase{"TypeOfTheLeftOutNamespace", kLaxPoints, "",
                                  "<m:item xsi:type='e:Number'>1</m:item>", true, "main.xsd", false, true,
                                  kCannotLoad},
                      LeftOutCase{"InvalidElsewhere", kLaxPoints, "", "<m:item>one</m:item><e:note/>", true,
                                  "main.xsd", false, false, "'one'"},
                      LeftOutCase{"StrictByDefault", kLaxPoints, "", "<e:note>hi</e:note>", false, "main.xsd",
                                  false, true, kCannotLoad},
                      LeftOutCase{"TheRootsOwnSchemaIsNeverLeftOut", kLaxPoints, "", "", true,
                                  "http://example.org/main.xsd", false, true,
                                  "Cannot load the schema for namespace 'urn:main'"}));

TEST_F(Validation, ADeviceFileWithAGarminExtensionIsValidWithoutIt) {
  const fs::path path = kGpxDir / "gpxpy/track-with-empty-segment.gpx";
  DocPtr doc = ParseFile(path.string());
  ASSERT_NE(doc, nullptr);
  // Without the option the unreadable extension schema stops validation. The second run uses the
  // same tree, so the option alone makes the difference.
  const ValidationResult strict = Validate(doc.get(), path.string());
  EXPECT_TRUE(strict.schemaUnavailable) << strict.reason;
  const ValidationResult lax = Validate(doc.get(), path.string(), {.skipUnreadableLax = true});
  EXPECT_EQ(lax.errorCode, 0) << lax.reason;
  ASSERT_EQ(lax.skipped.size(), 1u);
  EXPECT_EQ(lax.skipped.front().namespaceURI, "http://www.garmin.com/xmlschemas/TrackPointExtension/v1");
  EXPECT_EQ(lax.skipped.front().location, "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd");
}

TEST_F(Validation, AnInvalidDocumentIsNotCalledUnchecked) {
  const fs::path path = kGpxDir / "invalid.gpx";
  DocPtr doc = ParseFile(path.string());
  ASSERT_NE(doc, nullptr);
  const ValidationResult result = Validate(doc.get(), path.string(), {.skipUnreadableLax = true});
  EXPECT_EQ(result.errorCode, kErrorInvalid);
  // Even with the option on, a real content error must be reported as such, with no schema listed
  // as left out.
  EXPECT_FALSE(result.schemaUnavailable);
  EXPECT_TRUE(result.skipped.empty());
}

}  // namespace
}  // namespace xmldom::validation
