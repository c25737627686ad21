// SPDX-License-Identifier: MIT
// Parsing: safe options, locations, whitespace, the declaration node, errors.
#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "io_test_support.h"

namespace xmldom::io::testing {
namespace {

// Stands for a host program's own loader, installed after the DOM service's
// first call: counts calls and would load anything.
class HostEntityLoader {
 public:
  // Saves the loader in force before replacing it, so the destructor can put that one back. The
  // counter is static and outlives the object, so it is set to zero here; otherwise a test would
  // start with the calls of the one before.
  HostEntityLoader() : m_previous(xmlGetExternalEntityLoader()) {
    m_calls = 0;
    xmlSetExternalEntityLoader(&Count);
  }
  // The loader is one setting for the whole process, so it is put back when the object goes, or
  // later tests would still run through Count. Copies are forbidden because a copy's destructor
  // would restore it while the first object is still in use.
  ~HostEntityLoader() { xmlSetExternalEntityLoader(m_previous); }
  HostEntityLoader(const HostEntityLoader&) = delete;
  HostEntityLoader& operator=(const HostEntityLoader&) = delete;

  int calls() const { return m_calls; }

 private:
  // A static function, because libxml2 takes a bare function pointer here and passes no user data.
  // It really opens the file, so a load that reached it would show twice: in the count and in the
  // parsed tree. When there is no URL it tries the identifier as the name.
  static xmlParserInputPtr Count(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    ++m_calls;
    return xmlNewInputFromFile(ctxt, url != nullptr ? url : id);
  }
  // Static because Count has no object to reach. Two loaders alive at once would share this
  // number, and the second would set it back to zero, so a test should hold one at a time.
  static inline int m_calls = 0;
  xmlExternalEntityLoader m_previous;
};

// Returns a pointer into the document, valid while the DocPtr lives; null if the document has no
// root element.
const xmlNode* Root(const DocPtr& doc) { return xmlDocGetRootElement(doc.get()); }

// ---- safe options ----

class IoParseSafety : public ::testing::Test {
 protected:
  TempDir m_dir;
  // GoogleTest builds a new fixture for each test, so every test in this group starts with the
  // host's loader installed and a count of zero.
  HostEntityLoader m_hostLoader;
};

// Feeds the same markup in as text and as a file. The entity names a file that exists and can be
// read, so a loader that tried would succeed, and its text would replace the reference checked
// below.
TEST_F(IoParseSafety, ExternalEntityStaysUnexpandedAndUnread) {
  m_dir.Write("secret.txt", "SECRET");
  const std::string xml = "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + m_dir.File("secret.txt") + "\">]><a>&e;</a>";
  const std::string file = m_dir.Write("doc.xml", xml);
  // Both parses have run before the loop body starts, since the list is built first. The DocPtr
  // inside the body then takes over each document in turn.
  for (const ParseResult& result : {ParseUtf8(xml, {}), ParseFile(file, {})}) {
    const DocPtr doc(result.doc);
    ASSERT_NE(doc, nullptr) << result.error.reason;
    ASSERT_NE(Root(doc)->children, nullptr);
    EXPECT_EQ(Root(doc)->children->type, XML_ENTITY_REF_NODE);
    EXPECT_EQ(Xml(Root(doc)), "<a>&e;</a>");
  }
  EXPECT_EQ(m_hostLoader.calls(), 0);
  // Outside our calls, loads still reach the host's loader.
  const std::string secret = m_dir.File("secret.txt");
  // A direct call to libxml2, made after the parses. The count going from 0 to 1 shows that the
  // host's loader is still installed, and that the zero above does not come from a counter that
  // cannot count.
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  ASSERT_NE(context, nullptr);
  xmlParserInputPtr input = xmlLoadExternalEntity(secret.c_str(), nullptr, context);
  EXPECT_NE(input, nullptr);
  if (input != nullptr) xmlFreeInputStream(input);
  xmlFreeParserCtxt(context);
  EXPECT_EQ(m_hostLoader.calls(), 1);
}

TEST_F(IoParseSafety, ExternalSubsetIsNotLoaded) {
  // If this subset were read, the declared default would give the root an attribute b with the
  // value from-dtd. That is why an empty attribute list is checked as well as extSubset.
  m_dir.Write("ext.dtd", "<!ATTLIST a b CDATA \"from-dtd\">");
  const std::string file = m_dir.Write("doc.xml", "<!DOCTYPE a SYSTEM \"ext.dtd\"><a/>");
  // Validation is tried too because libxml2, when asked to validate, by itself wants the external
  // subset. The document must load both ways, without the subset.
  for (const bool validate : {false, true}) {
    ParseResult result = ParseFile(file, {.preserveWhiteSpace = true, .validateOnParse = validate});
    const DocPtr doc(result.doc);
    ASSERT_NE(doc, nullptr) << result.error.reason;
    EXPECT_EQ(doc->extSubset, nullptr);
    EXPECT_EQ(Root(doc)->properties, nullptr);
  }
  EXPECT_EQ(m_hostLoader.calls(), 0);
}

TEST_F(IoParseSafety, BillionLaughsFailsWithAClearReason) {
  // Each level refers ten times to the one below, so lol10 stands for 3 times 10 to the power of
  // 10, or 30,000,000,000 characters, from a document of under a kilobyte. The parse has to stop
  // long before that text could be built.
  std::string xml = "<!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
  for (int level = 1; level <= 10; ++level) {
    xml += "<!ENTITY lol" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) xml += "&lol" + std::to_string(level - 1) + ";";
    xml += "\">";
  }
  xml += "]><lolz>&lol10;</lolz>";
  const ParseResult result = ParseUtf8(xml, {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.errorCode, kParseErrorMalformed);
  EXPECT_NE(result.error.reason.find("entity reference loop"), std::string::npos) << result.error.reason;
}

// One large entity referred to many times, in text and in attribute
// values, or through another entity: kept as references by the parser, it
// would expand to far more than the document when read.
std::string Amplified(std::size_t entity_size, int references, std::string_view reference) {
  // The entity twice is two references to big, so it stands for 2 * entity_size characters. The
  // caller chooses through the reference argument whether the content goes to big directly or
  // through that second level; the attribute adds one more use of big either way.
  std::string text = "<!DOCTYPE r [<!ENTITY big \"" + std::string(entity_size, 'x') +
                     "\"><!ENTITY twice \"&big;&big;\">]><r a='&big;'>";
  for (int i = 0; i < references; ++i) text += reference;
  text += "</r>";
  return text;
}

TEST_F(IoParseSafety, EntityExpansionFarBeyondTheDocumentIsRefused) {
  // With 2000 characters in big, 20000 direct references stand for 40,000,000 characters and 20000
  // through twice for 80,000,000, from documents of roughly 100 and 140 kilobytes. The reason
  // looked for differs from the one for nested entities above, so this shows a separate check at
  // work.
  for (const std::string_view reference : {"&big;", "&twice;"}) {
    const ParseResult result = ParseUtf8(Amplified(2000, 20000, reference), {});
    const DocPtr doc(result.doc);
    EXPECT_EQ(doc, nullptr) << reference;
    EXPECT_EQ(result.error.errorCode, kParseErrorMalformed);
    EXPECT_NE(result.error.reason.find("expand to more than"), std::string::npos) << result.error.reason;
  }
  // The same entities used in moderation load.
  const ParseResult modest = ParseUtf8(Amplified(2000, 100, "&twice;"), {});
  // Here 100 references of 4000 characters make 400,000, and the document must load. The test pins
  // one use on either side of the limit, not the limit itself.
  const DocPtr doc(modest.doc);
  EXPECT_NE(doc, nullptr) << modest.error.reason;
}

TEST_F(IoParseSafety, EntityReferencesStayNodes) {
  const DocPtr doc = ParseOrFail("<!DOCTYPE a [<!ENTITY e \"value\">]><a>x&e;y</a>");
  // The root's children are the text x, the reference and the text y, so the second child is the
  // one wanted. An entity declared inside the document is left unexpanded just like an external
  // one.
  const xmlNode* reference = Root(doc)->children->next;
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->type, XML_ENTITY_REF_NODE);
  EXPECT_EQ(Text(reference->name), "e");
}

TEST_F(IoParseSafety, HostParserDefaultsDoNotLeakIn) {
  // These libxml2 calls set a default and return the old value, which is kept for restoring. The
  // three defaults would drop blanks, replace entities by their text, and load the DTD to add its
  // default attributes.
  const int keep_blanks = xmlKeepBlanksDefault(0);
  const int substitute = xmlSubstituteEntitiesDefault(1);
  const int load_dtd = xmlLoadExtDtdDefaultValue;
  xmlLoadExtDtdDefaultValue = XML_DETECT_IDS | XML_COMPLETE_ATTRS;
  m_dir.Write("ext.dtd", "<!ATTLIST a b CDATA \"from-dtd\">");
  const std::string file =
      m_dir.Write("doc.xml", R"(<!DOCTYPE a SYSTEM "ext.dtd" [<!ENTITY e "v">]><a> &e; </a>)");
  ParseResult result = ParseFile(file, {.preserveWhiteSpace = true});
  // The defaults go back right after the parse and before any check, because a failed ASSERT
  // leaves the test at once and would hand the changed defaults to the tests that follow.
  xmlKeepBlanksDefault(keep_blanks);
  xmlSubstituteEntitiesDefault(substitute);
  xmlLoadExtDtdDefaultValue = load_dtd;
  const DocPtr doc(result.doc);
  ASSERT_NE(doc, nullptr) << result.error.reason;
  // One string covers all three defaults: the blanks are still there, the reference is not
  // replaced by v, and no attribute b has been added from the DTD.
  EXPECT_EQ(Xml(Root(doc)), "<a> &e; </a>");
  EXPECT_EQ(m_hostLoader.calls(), 0);
}

// ---- locations ----

class IoParseRefusedLocation : public ::testing::TestWithParam<const char*> {};

// A refused location must come back in the error exactly as it was passed, upper case and escapes
// included, both in the reason and in the url field. The count of zero shows that the refusal
// comes without asking the host's loader.
TEST_P(IoParseRefusedLocation, FailsNamingTheLocation) {
  const HostEntityLoader host_loader;
  const ParseResult result = ParseFile(GetParam(), {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.errorCode, kParseErrorUnsupportedLocation);
  EXPECT_NE(result.error.reason.find(GetParam()), std::string::npos) << result.error.reason;
  EXPECT_EQ(result.error.url, GetParam());
  EXPECT_EQ(host_loader.calls(), 0);
}

// Besides schemes that are not files, in either case of letters, the list has a file URL with a
// remote host, an escape whose digits are not hexadecimal, an escape that would put a zero byte
// into the path, and an empty location.
INSTANTIATE_TEST_SUITE_P(NotLocal, IoParseRefusedLocation,
                         ::testing::Values("http://example.com/a.xml", "HTTPS://example.com/a.xml",
                                           "ftp://example.com/a.xml", "file://remote.example.com/tmp/a.xml",
                                           "urn:example:a", "data:text/xml,<a/>",
                                           "file:///tmp/bad%zzescape.xml", "file:///tmp/nul%00.xml", ""));

struct FileUrlCase {
  const char* name;
  // A function rather than a ready string, because the temporary directory is made when the test
  // runs, after the parameters have been set up. A plain function pointer is enough as long as the
  // lambdas capture nothing.
  std::string (*url)(const std::string& directory);
};
// Printed as its name, so that test names and messages say which case failed.
void PrintTo(const FileUrlCase& c, std::ostream* os) { *os << c.name; }

class IoParseFileUrl : public ::testing::TestWithParam<FileUrlCase> {};

TEST_P(IoParseFileUrl, ReadsTheLocalFile) {
  const TempDir dir;
  // The name holds a blank and a percent sign on purpose. In a URL they arrive as %20 and %25 and
  // must be decoded; in the plain path the bare percent sign must be left as it is.
  dir.Write("a b%.xml", "<a>file</a>");
  const std::string url = GetParam().url(dir.path().string());
  ParseResult result = ParseFile(url, {});
  const DocPtr doc(result.doc);
  ASSERT_NE(doc, nullptr) << url << ": " << result.error.reason;
  EXPECT_EQ(Xml(Root(doc)), "<a>file</a>");
  // libxml2 records a path as a URI reference, escaped as xmlPathToURI does.
  xmlChar* expected_url = xmlPathToURI(BAD_CAST dir.File("a b%.xml").c_str());
  EXPECT_EQ(Text(doc->URL), Text(expected_url));
  // xmlPathToURI returns a string the caller owns. The check before it is an EXPECT, which does
  // not leave the test, so this line is reached even when the URLs differ.
  xmlFree(expected_url);
}

// The directory begins with a slash, so the two slashes after the scheme become three. The other
// forms check that the scheme and localhost match in any case of letters, that a single slash
// works, and that a fragment is not taken as part of the file name.
INSTANTIATE_TEST_SUITE_P(
    Forms, IoParseFileUrl,
    ::testing::Values(
        FileUrlCase{"plain_path", [](const std::string& d) { return d + "/a b%.xml"; }},
        FileUrlCase{"triple_slash", [](const std::string& d) { return "file://" + d + "/a%20b%25.xml"; }},
        FileUrlCase{"localhost",
                    [](const std::string& d) { return "file://LocalHost" + d + "/a%20b%25.xml"; }},
        FileUrlCase{"single_slash", [](const std::string& d) { return "file:" + d + "/a%20b%25.xml"; }},
        FileUrlCase{"fragment", [](const std::string& d) { return "FILE://" + d + "/a%20b%25.xml#top"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason must carry both the path and the system's own words for the failure, so that a user
// can tell a wrong name from other trouble.
TEST(IoParseFile, MissingFileNamesTheFile) {
  const TempDir dir;
  const std::string missing = dir.File("missing.xml");
  const ParseResult result = ParseFile(missing, {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.errorCode, kParseErrorResourceNotFound);
  EXPECT_NE(result.error.reason.find(missing), std::string::npos) << result.error.reason;
  EXPECT_NE(result.error.reason.find("No such file"), std::string::npos) << result.error.reason;
}

// The path exists, yet the error code is the one for a missing file; what tells the two apart is
// the word directory in the reason.
TEST(IoParseFile, DirectoryIsRefused) {
  const TempDir dir;
  const ParseResult result = ParseFile(dir.path().string(), {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.errorCode, kParseErrorResourceNotFound);
  EXPECT_NE(result.error.reason.find("directory"), std::string::npos) << result.error.reason;
}

// A last byte that completes no UTF-16 unit is refused; the same document
// with its length even loads, with or without a byte order mark.
TEST(IoParseFile, Utf16WithAStrayLastByteIsRefused) {
  const TempDir dir;
  for (const Endian endian : {Endian::Little, Endian::Big}) {
    for (const bool with_bom : {true, false}) {
      const std::string whole =
          Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>t</a>", endian, with_bom);
      // The document of even length is parsed first, in all four mixes of byte order and mark. Its
      // success shows that the failure below is caused by the one byte added and by nothing else
      // in the document.
      const ParseResult loaded = ParseFile(dir.Write("even.xml", whole), {});
      EXPECT_NE(loaded.doc, nullptr) << loaded.error.reason;
      // This document is held by a bare pointer, not a DocPtr, so it has to be freed by hand, and
      // only when the parse gave one.
      if (loaded.doc != nullptr) xmlFreeDoc(loaded.doc);
      const ParseResult stray = ParseFile(dir.Write("odd.xml", whole + "A"), {});
      EXPECT_EQ(stray.doc, nullptr);
      EXPECT_EQ(stray.error.errorCode, kParseErrorMalformed);
      EXPECT_NE(stray.error.reason.find("UTF-16"), std::string::npos) << stray.error.reason;
    }
  }
}

// libxml2 keeps a high surrogate back until its low half comes; at the end of
// the file it never does, and the character was dropped without a word.
TEST(IoParseFile, Utf16EndingInAHighSurrogateIsRefused) {
  const TempDir dir;
  for (const Endian endian : {Endian::Little, Endian::Big}) {
    for (const bool with_bom : {true, false}) {
      const std::string whole =
          Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>t</a>", endian, with_bom);
      const std::string high =
          endian == Endian::Little ? std::string("\x3D\xD8", 2) : std::string("\xD8\x3D", 2);
      // The lengths are given explicitly because this half contains a zero byte, at which a string
      // built from a plain literal would end. Together the halves D83D and DE00 encode the single
      // character U+1F600.
      const std::string low =
          endian == Endian::Little ? std::string("\x00\xDE", 2) : std::string("\xDE\x00", 2);
      // Two bytes are added, so the length stays even and a check for a stray last byte would not
      // notice. The unpaired half has to be detected in its own right.
      const ParseResult cut = ParseFile(dir.Write("cut.xml", whole + high), {});
      EXPECT_EQ(cut.doc, nullptr);
      EXPECT_EQ(cut.error.errorCode, kParseErrorMalformed);
      EXPECT_NE(cut.error.reason.find("high surrogate"), std::string::npos) << cut.error.reason;
      // The whole pair after the root element is content after it, which
      // the parser refuses itself: the refusal above is not of any ending.
      const ParseResult whole_pair = ParseFile(dir.Write("pair.xml", whole + high + low), {});
      EXPECT_EQ(whole_pair.doc, nullptr);
      EXPECT_EQ(whole_pair.error.reason.find("high surrogate"), std::string::npos) << whole_pair.error.reason;
    }
  }
}

struct DeclarationSyntaxCase {
  const char* name;
  const char* declaration;
  const char* fault;  // null: well-formed
};
void PrintTo(const DeclarationSyntaxCase& c, std::ostream* os) { *os << c.name; }

class IoParseDeclarationSyntax : public ::testing::TestWithParam<DeclarationSyntaxCase> {};

// The same verdict for loadXML text and a file, whatever encoding is declared.
TEST_P(IoParseDeclarationSyntax, TextAndFileAgree) {
  const TempDir dir;
  const std::string document = std::string("<?xml ") + GetParam().declaration + "?><a/>";
  // The markup is plain ASCII, so its bytes are the same in the encodings declared here, and text
  // and file can be held to one expected result.
  for (const ParseResult& result : {ParseUtf8(document), ParseFile(dir.Write("a.xml", document), {})}) {
    const DocPtr doc(result.doc);
    if (GetParam().fault == nullptr) {
      EXPECT_NE(doc, nullptr) << result.error.reason;
      continue;
    }
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(result.error.errorCode, kParseErrorMalformed);
    // The reason is put in lower case before the search, so a fault in the table must be written
    // in lower case or it will not be found. The lambda takes an unsigned char because tolower is
    // undefined for negative values.
    std::string reason = result.error.reason;
    std::transform(reason.begin(), reason.end(), reason.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(reason.find(GetParam().fault), std::string::npos) << result.error.reason;
  }
}

// The XML grammar fixes the order version, encoding, standalone. With standalone first, the parser
// next wants the end of the declaration and finds encoding, hence the message. Blanks around the
// equals sign, line breaks, single quotes and a blank before the end are all well-formed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoParseDeclarationSyntax,
    ::testing::Values(
        DeclarationSyntaxCase{"no_blank_before_standalone_latin1",
                              R"(version="1.0" encoding="ISO-8859-1"standalone="yes")", "blank needed"},
        DeclarationSyntaxCase{"no_blank_before_standalone_utf8",
                              R"(version="1.0" encoding="UTF-8"standalone="yes")",
                              "blank needed before 'standalone'"},
        DeclarationSyntaxCase{"no_blank_before_encoding", R"(version="1.0"encoding="UTF-8")", "blank needed"},
        DeclarationSyntaxCase{"standalone_before_encoding",
                              R"(version="1.0" standalone="yes" encoding="UTF-8")", "'?>' expected"},
        DeclarationSyntaxCase{"all_three", R"(version="1.0" encoding="UTF-8" standalone="no")", nullptr},
        DeclarationSyntaxCase{"spaced_and_single_quoted",
                              "version = '1.0'\n\tencoding='utf-8'   standalone='yes' ", nullptr},
        DeclarationSyntaxCase{"version_alone", "version='1.0'", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- white space ----

struct WhitespaceCase {
  const char* name;
  const char* input;
  const char* dropped;  // root's markup with preserve_white_space false
};
void PrintTo(const WhitespaceCase& c, std::ostream* os) { *os << c.name; }

class IoParseWhitespace : public ::testing::TestWithParam<WhitespaceCase> {};

TEST_P(IoParseWhitespace, DroppedOnlyWhenNotPreserved) {
  const std::string input = GetParam().input;
  const DocPtr kept = ParseOrFail(input, {.preserveWhiteSpace = true});
  const DocPtr dropped = ParseOrFail(input, {.preserveWhiteSpace = false});
  // The kept tree must give back the input from its root on; the search skips a document type,
  // which does not contain the text looked for. This needs inputs spelt as the serializer writes
  // them, with double quotes and empty elements in the short form.
  EXPECT_EQ(Xml(Root(kept)), input.substr(input.find("<a")));
  EXPECT_EQ(Xml(Root(dropped)), GetParam().dropped);
}

// In the first case the blanks next to tags go, and so does the one that is all of b's content,
// but the text x keeps the blanks around it because the node is not wholly blank. An inner
// xml:space of default turns dropping on again for b alone; the blank after b belongs to a and
// stays. A blank CDATA section and an entity that stands for a blank are not dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoParseWhitespace,
    ::testing::Values(
        WhitespaceCase{"leaf_and_last", "<a> <b> </b> x <c/>\n\t</a>", "<a><b/> x <c/></a>"},
        WhitespaceCase{"only_blank", "<a>  </a>", "<a/>"},
        WhitespaceCase{"with_dtd", "<!DOCTYPE a [<!ELEMENT a ANY>]><a> <b> </b></a>", "<a><b/></a>"},
        WhitespaceCase{"space_preserve", "<a xml:space=\"preserve\"> <b> </b></a>",
                       "<a xml:space=\"preserve\"> <b> </b></a>"},
        WhitespaceCase{"space_default_inside",
                       "<a xml:space=\"preserve\"><b xml:space=\"default\"> </b> </a>",
                       "<a xml:space=\"preserve\"><b xml:space=\"default\"/> </a>"},
        WhitespaceCase{"cdata_kept", "<a> <![CDATA[ ]]> </a>", "<a><![CDATA[ ]]></a>"},
        WhitespaceCase{"around_entity", "<!DOCTYPE a [<!ENTITY e \" \">]><a> &e; </a>", "<a>&e;</a>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoParseWhitespaceHost, HostKeepBlanksDefaultDoesNotDropPreservedSpace) {
  const int previous = xmlKeepBlanksDefault(0);
  const DocPtr doc = ParseOrFail("<a> <b/> </a>", {.preserveWhiteSpace = true});
  xmlKeepBlanksDefault(previous);
  EXPECT_EQ(Xml(xmlDocGetRootElement(doc.get())), "<a> <b/> </a>");
}

// ---- the declaration node ----

struct DeclarationCase {
  const char* name;
  // A string and not a plain pointer, because the UTF-16 sources contain zero bytes.
  std::string bytes;
  const char* content;  // null: no declaration node
};
void PrintTo(const DeclarationCase& c, std::ostream* os) { *os << c.name; }

// libxml2 itself records the version and encoding on the document and makes no node for the
// declaration, so a processing instruction named xml was added by the service. Only the first
// child is looked at; null means there is none there.
const xmlNode* DeclarationOf(const DocPtr& doc) {
  const xmlNode* first = doc->children;
  return first != nullptr && first->type == XML_PI_NODE && Text(first->name) == "xml" ? first : nullptr;
}

class IoParseDeclaration : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(IoParseDeclaration, FileGetsTheDeclarationAsWritten) {
  const TempDir dir;
  ParseResult result = ParseFile(dir.Write("doc.xml", GetParam().bytes), {});
  const DocPtr doc(result.doc);
  ASSERT_NE(doc, nullptr) << result.error.reason;
  const xmlNode* declaration = DeclarationOf(doc);
  if (GetParam().content == nullptr) {
    EXPECT_EQ(declaration, nullptr);
    return;
  }
  ASSERT_NE(declaration, nullptr);
  EXPECT_EQ(Text(declaration->content), GetParam().content);
  // The declaration stands directly before the root, which holds for these sources because none
  // has a document type, comment or instruction between them.
  EXPECT_EQ(declaration->next, xmlDocGetRootElement(doc.get()));
}

// The as_written case shows where the content starts and ends: the two blanks after the target and
// the one before the closing mark are gone, while the three between version and encoding and the
// single quotes stay as written.
INSTANTIATE_TEST_SUITE_P(
    Sources, IoParseDeclaration,
    ::testing::Values(
        DeclarationCase{"none", "<a/>", nullptr},
        DeclarationCase{"version", "<?xml version=\"1.0\"?><a/>", "version=\"1.0\""},
        DeclarationCase{"as_written",
                        "<?xml  version='1.0'   encoding='iso-8859-1' standalone='yes' ?>\n<a>\xE9</a>",
                        "version='1.0'   encoding='iso-8859-1' standalone='yes'"},
        DeclarationCase{"utf8_bom", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
                        "version=\"1.0\" encoding=\"UTF-8\""},
        DeclarationCase{"utf16le",
                        Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", Endian::Little, true),
                        "version=\"1.0\" encoding=\"UTF-16\""},
        DeclarationCase{"utf16le_no_bom",
                        Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", Endian::Little, false),
                        "version=\"1.0\" encoding=\"UTF-16\""},
        // Not read back from an EBCDIC source: rebuilt from what libxml2 recorded.
        DeclarationCase{
            "ebcdic_rebuilt",
            "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7D\xF1\x4B\xF0\x7D\x40\x85\x95"
            "\x83\x96\x84\x89\x95\x87\x7E\x7D\xC9\xC2\xD4\xF0\xF3\xF7\x7D\x6F\x6E\x4C\x81\x61\x6E",
            "version=\"1.0\" encoding=\"IBM037\""},
        DeclarationCase{"utf16be",
                        Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", Endian::Big, true),
                        "version=\"1.0\" encoding=\"UTF-16\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is UTF-8 whatever it declares. Read as ISO-8859-1, the two bytes of the content would
// become two characters, and an unknown encoding name would give a parser nothing to decode with.
// Content and attribute are both checked, and the declaration keeps its wording.
TEST(IoParseText, DeclaredEncodingIsIgnoredButKept) {
  for (const char* encoding : {"ISO-8859-1", "UTF-16", "windows-1252", "x-no-such-encoding"}) {
    const std::string declaration = R"(version="1.0" encoding=")" + std::string(encoding) + '"';
    const DocPtr doc = ParseOrFail("<?xml " + declaration + "?><a b=\"\xE2\x82\xAC\">\xC3\xA9</a>");
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(DeclarationOf(doc), nullptr);
    EXPECT_EQ(Text(DeclarationOf(doc)->content), declaration);
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ(Text(root->children->content), "\xC3\xA9") << encoding;
    EXPECT_EQ(Text(root->properties->children->content), "\xE2\x82\xAC") << encoding;
  }
}

TEST(IoParseText, Utf8ByteOrderMarkIsStripped) {
  const DocPtr doc = ParseOrFail("\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>");
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(DeclarationOf(doc), nullptr);
  EXPECT_EQ(Text(DeclarationOf(doc)->content), "version=\"1.0\"");
}

// Names are stored once per document; the node layer re-owns them when a
// node moves to another document.
TEST(IoParseText, NamesAreInTheDocumentsDictionary) {
  const DocPtr doc = ParseOrFail("<a b='1'><c/></a>");
  ASSERT_NE(doc->dict, nullptr);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  // Ownership matters when a node is freed: libxml2 releases a name only if the document's
  // dictionary does not own it. A node moved without new names would keep pointers into a
  // dictionary that may go away with its old document.
  EXPECT_TRUE(xmlDictOwns(doc->dict, root->name));
  EXPECT_TRUE(xmlDictOwns(doc->dict, root->properties->name));
}

// libxml2 keeps a line past 65535 on text nodes only and finds an element's
// through its neighbours; the text before <b/> is read in chunks (from a file
// or loadXML text alike), so its line is that of its first chunk, but the
// text after it is short and names the line exactly.
TEST(IoParseText, LineNumbersPastTheShortRange) {
  // White space must be kept here. If the line breaks were dropped, b would be the root's first
  // child and the step to the next sibling below would reach the text x instead.
  const DocPtr doc =
      ParseOrFail("<a>" + std::string(70000, '\n') + "<b/>x</a>", {.preserveWhiteSpace = true});
  const xmlNode* b = xmlDocGetRootElement(doc.get())->children->next;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(xmlGetLineNo(b), 70001);
}

// ---- errors ----

struct ErrorCase {
  const char* name;
  const char* input;
  const char* reason;
  int line;
  int linepos;
  const char* srcText;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class IoParseError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(IoParseError, ReasonCarriesPosition) {
  const ParseResult result = ParseUtf8(GetParam().input, {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.errorCode, kParseErrorMalformed);
  // The whole reason is compared, so the position added at its end is part of what callers may
  // rely on; line, column and source line are also given as separate fields and must agree with
  // it.
  EXPECT_EQ(result.error.reason, GetParam().reason);
  EXPECT_EQ(result.error.line, GetParam().line);
  EXPECT_EQ(result.error.linepos, GetParam().linepos);
  EXPECT_EQ(result.error.srcText, GetParam().srcText);
}

// Columns count from 1 and tell where the parser stood when it noticed the fault. In the first
// case the wrong closing tag fills columns 4 to 7 of the second line, so column 8 is reported. In
// the second the name ends at column 5, giving 6.
INSTANTIATE_TEST_SUITE_P(
    Malformed, IoParseError,
    ::testing::Values(
        ErrorCase{"tag_mismatch", "<a>\n<b></c></a>",
                  "Opening and ending tag mismatch: b line 2 and c (line 2, column 8)", 2, 8, "<b></c></a>"},
        ErrorCase{"undeclared_prefix", "<a>\n <p:b/></a>",
                  "Namespace prefix p on b is not defined (line 2, column 6)", 2, 6, " <p:b/></a>"},
        ErrorCase{"empty", "", "Document is empty (line 1, column 1)", 1, 1, ""},
        ErrorCase{"two_roots", "<a/><b/>", "Extra content at the end of the document (line 1, column 5)", 1,
                  5, "<a/><b/>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoParseErrors, FileErrorGivesTheUrl) {
  const TempDir dir;
  const std::string file = dir.Write("bad.xml", "<a>\n</b>");
  const ParseResult result = ParseFile(file, {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.url, file);
  EXPECT_EQ(result.error.line, 2);
  EXPECT_GT(result.error.filepos, 0);
}

TEST(IoParseErrors, NothingReachesStandardErrorOrTheHostHandlers) {
  struct HostHandlers {
    static void Structured(void* calls, xmlErrorPtr) { ++*static_cast<int*>(calls); }
    // The variable arguments are needed to match the type libxml2 expects of a generic handler.
    // Both handlers add to the same counter through their context pointer.
    static void Generic(void* calls, const char*, ...) { ++*static_cast<int*>(calls); }
  };
  int host_calls = 0;
  xmlSetStructuredErrorFunc(&host_calls, &HostHandlers::Structured);
  xmlSetGenericErrorFunc(&host_calls, &HostHandlers::Generic);
  ::testing::internal::CaptureStderr();
  // The two documents take different ways to an error: the first is not well-formed, the second is
  // well-formed but breaks its DTD. Neither may reach the host's handlers or libxml2's default,
  // which prints to standard error.
  ParseResult malformed = ParseUtf8("<a><b></a>", {});
  ParseResult invalid = ParseUtf8("<!DOCTYPE a [<!ELEMENT a EMPTY>]><a><b/></a>", {.validateOnParse = true});
  const std::string stderr_text = ::testing::internal::GetCapturedStderr();
  // This has to be read before the handlers are reset below. The reset itself is needed because
  // the context pointer refers to a local variable that ends with this test.
  const bool still_host =
      xmlStructuredError == &HostHandlers::Structured && xmlGenericError == &HostHandlers::Generic;
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  EXPECT_EQ(malformed.doc, nullptr);
  EXPECT_EQ(invalid.doc, nullptr);
  EXPECT_EQ(stderr_text, "");
  EXPECT_EQ(host_calls, 0);
  EXPECT_TRUE(still_host);
}

// ---- validateOnParse ----

struct ValidationCase {
  const char* name;
  const char* input;
  bool valid;
};
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

class IoParseValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(IoParseValidation, ChecksTheInternalSubsetOnlyWhenAsked) {
  ParseResult unchecked = ParseUtf8(GetParam().input, {.validateOnParse = false});
  ParseResult checked = ParseUtf8(GetParam().input, {.validateOnParse = true});
  const DocPtr unchecked_doc(unchecked.doc);
  const DocPtr checked_doc(checked.doc);
  // Each input is well-formed, so without validation every case must load, the invalid ones
  // included. That ties a refusal in the other parse to validation alone.
  EXPECT_NE(unchecked_doc, nullptr) << unchecked.error.reason;
  EXPECT_EQ(checked_doc != nullptr, GetParam().valid) << checked.error.reason;
  if (!GetParam().valid) {
    // A code of its own, so that a caller can tell a document that breaks its DTD from one that is
    // not well-formed.
    EXPECT_EQ(checked.error.errorCode, kParseErrorInvalid);
    EXPECT_FALSE(checked.error.reason.empty());
  }
}

// The missing_id case has an IDREF whose target is nowhere in the document, which can be known
// only once all of it has been read. With no DTD, or just an external one that is not loaded,
// there is nothing to check against, and the document counts as valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoParseValidation,
    ::testing::Values(
        ValidationCase{"valid", "<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>]><a><b/></a>", true},
        ValidationCase{"wrong_content", "<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>]><a/>", false},
        ValidationCase{"wrong_root", "<!DOCTYPE a [<!ELEMENT a EMPTY>]><b/>", false},
        ValidationCase{"missing_id",
                       "<!DOCTYPE a [<!ELEMENT a EMPTY><!ATTLIST a r IDREF #IMPLIED>]><a r='x'/>", false},
        ValidationCase{"no_dtd", "<a><b/></a>", true},
        ValidationCase{"external_only", "<!DOCTYPE a SYSTEM \"none.dtd\"><a/>", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoParseValidationReason, NamesTheElement) {
  const ParseResult result =
      ParseUtf8("<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>]>\n<a><c/></a>", {.validateOnParse = true});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.reason,
            "Element a content does not follow the DTD, expecting (b), got (c) (line 2)");
  EXPECT_EQ(result.error.line, 2) << result.error.reason;
}

}  // namespace
}  // namespace xmldom::io::testing
