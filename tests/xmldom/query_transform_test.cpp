// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <libxml/xpath.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ostrel/xmldom.h"
#include "query_test_support.h"
#include "xslt/transform.h"

namespace xmldom::xslt {
namespace {

namespace fs = std::filesystem;
using query::testing::AddDeclarationNode;
using query::testing::DocPtr;
using query::testing::ParseXml;

// Both arguments are pasted in unescaped. `extra_namespaces` lands inside the start tag directly
// after an attribute, so it must begin with a space, and it may hold other attributes too, such as
// extension-element-prefixes.
std::string Stylesheet(std::string_view body, std::string_view extra_namespaces = "") {
  return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'" +
         std::string(extra_namespaces) + ">" + std::string(body) + "</xsl:stylesheet>";
}

// libxml2 allocates the dump, so it has to go back through xmlFree once the bytes are copied.
// Tests compare two of these strings to show that a tree came through a transformation unchanged.
std::string Serialized(xmlDocPtr doc) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemory(doc, &text, &size);
  std::string result(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  xmlFree(text);
  return result;
}

class Transform : public ::testing::Test {
 protected:
  // Runs `stylesheet` (given the URL of a file in the test directory) on `source`.
  com::HRESULT Run(xmlNodePtr source, std::string_view stylesheet) {
    // The text is parsed from memory, so style.xsl need not exist. Its path becomes the base URL,
    // which is why a relative 'imported.xsl' or 'data.xml' resolves to a file in the test
    // directory.
    DocPtr style = ParseXml(stylesheet, (m_dir / "style.xsl").c_str());
    EXPECT_NE(style, nullptr) << stylesheet;
    // gtest's ASSERT macros need a function returning void, so the null case is handled by hand.
    // The EXPECT above has already recorded a failure by then, so a test that expects E_FAIL
    // cannot pass on an unparsable stylesheet.
    if (!style) return com::E_FAIL;
    const std::string before = Serialized(style.get());
    // A test may call Run several times, so results of an earlier call must not be mistaken for
    // those of this one.
    m_output.clear();
    m_error.clear();
    ::testing::internal::CaptureStderr();
    // Capturing starts just before this call and ends in the next statement, so whatever the
    // transformation prints to stderr fails the test. Messages belong in m_error.
    const com::HRESULT hr = TransformNode(source, style.get(), m_output, m_error);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The caller's stylesheet tree must serialise the same after the call, on failure as well as
    // on success.
    EXPECT_EQ(Serialized(style.get()), before);
    return hr;
  }

  void WriteFile(const fs::path& path, std::string_view text) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a transformation opens it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
  }

  query::testing::ScratchDirectory m_scratch{"query-transform"};
  // This refers into m_scratch, so it must stay declared after it: members are initialised in
  // declaration order.
  const fs::path& m_dir = m_scratch.path();
  std::string m_output;
  std::string m_error;
};

struct OutputCase {
  // Becomes part of the gtest test name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* outputElement;
  const char* templateBody;
  const char* expected;
};
// gtest finds this overload through the argument's namespace and prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputMethods : public Transform, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputMethods, SerialiseAsXslOutputAsksInUtf8) {
  // The sample holds U+00E9, which ISO-8859-1 can encode, and U+20AC, which it cannot but
  // windows-1252 can. That difference is what separates the encoding cases below.
  DocPtr source = ParseXml("<r><a>caf\xC3\xA9 \xE2\x82\xAC</a></r>");
  const std::string style = Stylesheet(std::string(GetParam().outputElement) + "<xsl:template match='/'>" +
                                       GetParam().templateBody + "</xsl:template>");
  // xmlDoc and xmlNode begin with the same fields, type included, so libxml2 code passes a
  // document as a node through this cast.
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), style), com::S_OK) << m_error;
  EXPECT_EQ(m_output, GetParam().expected);
}

// The expected bytes are UTF-8 whatever encoding xsl:output names. In latin1_xml the declaration
// still says ISO-8859-1 and U+20AC becomes &#8364; (0x20AC is 8364), yet U+00E9 arrives as C3 A9,
// not as the single byte E9. Text output has no character references, so latin1_text takes just
// the first four characters, which are five bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Methods, OutputMethods,
    ::testing::Values(
        OutputCase{"xml", "", "<out><xsl:value-of select='/r/a'/></out>",
                   "<?xml version=\"1.0\"?>\n<out>caf\xC3\xA9 \xE2\x82\xAC</out>\n"},
        OutputCase{"xml_without_declaration", "<xsl:output omit-xml-declaration='yes'/>",
                   "<out><xsl:value-of select='/r/a'/></out>", "<out>caf\xC3\xA9 \xE2\x82\xAC</out>\n"},
        OutputCase{"html", "<xsl:output method='html'/>", "<p><xsl:value-of select='/r/a'/><br/></p>",
                   "<p>caf\xC3\xA9 \xE2\x82\xAC<br></p>\n"},
        OutputCase{"text", "<xsl:output method='text'/>", "<xsl:value-of select='/r/a'/>",
                   "caf\xC3\xA9 \xE2\x82\xAC"},
        OutputCase{"latin1_text", "<xsl:output method='text' encoding='ISO-8859-1'/>",
                   "<xsl:value-of select='substring(/r/a, 1, 4)'/>", "caf\xC3\xA9"},
        OutputCase{"latin1_xml", "<xsl:output encoding='ISO-8859-1'/>",
                   "<out><xsl:value-of select='/r/a'/></out>",
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<out>caf\xC3\xA9 &#8364;</out>\n"},
        OutputCase{"utf16_text", "<xsl:output method='text' encoding='UTF-16'/>",
                   "<xsl:value-of select='/r/a'/>", "caf\xC3\xA9 \xE2\x82\xAC"},
        OutputCase{"windows1252_text", "<xsl:output method='text' encoding='windows-1252'/>",
                   "<xsl:value-of select='/r/a'/>", "caf\xC3\xA9 \xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transform, AnElementIsTheRootOfItsOwnSourceDocument) {
  DocPtr source = ParseXml("<r xmlns:p='urn:p'><a/><p:b><p:c>deep</p:c></p:b></r>");
  // The source has no white space between its elements, so the last child of r is p:b and not a
  // text node.
  xmlNodePtr b = xmlDocGetRootElement(source.get())->last;
  const std::string style = Stylesheet(
      "<xsl:output method='text'/>"
      "<xsl:template match='/'>[<xsl:value-of select='count(/*) + count(/*/*)'/>:<xsl:apply-templates/>]"
      "</xsl:template>"
      "<xsl:template match='q:b'>b(<xsl:value-of select='q:c'/>)</xsl:template>",
      " xmlns:q='urn:p'");
  ASSERT_EQ(Run(b, style), com::S_OK) << m_error;
  EXPECT_EQ(m_output, "[2:b(deep)]");
}

// A document's element is transformed in place of a copy only when the
// stylesheet could not tell: nothing else at the top level, no DTD.
struct WholeDocumentCase {
  const char* name;
  const char* document;
  const char* expected;  // /node() count and id('x') count, as a copy shows them
};
void PrintTo(const WholeDocumentCase& c, std::ostream* os) { *os << c.name; }

class DocumentElements : public Transform, public ::testing::WithParamInterface<WholeDocumentCase> {};

TEST_P(DocumentElements, ShowWhatACopyWouldShow) {
  DocPtr source = ParseXml(GetParam().document);
  // Each case thus has a processing instruction named xml at the top level. The expected node
  // count of 1 means that it is not counted.
  AddDeclarationNode(source.get());
  // For "beside_a_comment" the tree holds the declaration, the comment and r at the top level, but
  // the stylesheet must see r alone: "1,0". In the DTD case id("x") finds an element because the
  // ATTLIST makes the attribute id an ID, so that typing has to survive: "1,1".
  const std::string style = Stylesheet(
      "<xsl:output method='text'/><xsl:template match='/'>"
      "<xsl:value-of select='count(/node())'/>,<xsl:value-of select='count(id(\"x\"))'/></xsl:template>");
  // The root element is passed, not the document; passing the document would make its other
  // top-level nodes part of the source.
  ASSERT_EQ(Run(xmlDocGetRootElement(source.get()), style), com::S_OK) << m_error;
  EXPECT_EQ(m_output, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentElements,
    ::testing::Values(WholeDocumentCase{"alone", "<r><a/></r>", "1,0"},
                      WholeDocumentCase{"beside_a_comment", "<!--c--><r><a/></r>", "1,0"},
                      WholeDocumentCase{"beside_a_processing_instruction", "<?pi d?><r/>", "1,0"},
                      WholeDocumentCase{"with_a_dtd_declaring_ids",
                                        "<!DOCTYPE r [<!ATTLIST a id ID #IMPLIED>]><r><a id='x'/></r>",
                                        "1,1"}),
    [](const auto& info) { return std::string(info.param.name); });

// xsl:strip-space makes libxslt remove text nodes from its source: a
// caller's document is never given to it then, and keeps every node.
TEST_F(Transform, StrippingSpaceLeavesTheCallersDocumentAsItWas) {
  // There are four text nodes: three of white space alone and " x ". Stripping leaves the last,
  // hence the count of "1" below.
  DocPtr source = ParseXml("<r> <a/> <b> x </b> </r>");
  const std::string before = Serialized(source.get());
  const std::string style = Stylesheet(
      "<xsl:strip-space elements='*'/><xsl:output method='text'/>"
      "<xsl:template match='/'><xsl:value-of select='count(//text())'/></xsl:template>");
  // A document and its root element may be handled differently, so both are tried on the same
  // tree. The second round also starts from what the first one left.
  for (xmlNodePtr node : {reinterpret_cast<xmlNodePtr>(source.get()), xmlDocGetRootElement(source.get())}) {
    ASSERT_EQ(Run(node, style), com::S_OK) << m_error;
    EXPECT_EQ(m_output, "1");
    EXPECT_EQ(Serialized(source.get()), before);
  }
}

// libxslt numbers a source document's elements for its sorting; once the
// tree changes, a selection sorted by those numbers would come out of order.
TEST_F(Transform, LeavesNoDocumentOrderBehind) {
  DocPtr source = ParseXml("<r><a/><b/></r>");
  const std::string style = Stylesheet("<xsl:template match='/'><xsl:copy-of select='.'/></xsl:template>");
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), style), com::S_OK) << m_error;
  xmlNodePtr root = xmlDocGetRootElement(source.get());
  xmlNodePtr b = root->last;
  // Moving b in front of a makes the tree order b, a. Numbers left on the elements from the
  // transformation would still say a, b.
  xmlUnlinkNode(b);
  xmlAddPrevSibling(root->children, b);
  xmlXPathContextPtr context = xmlXPathNewContext(source.get());
  xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST "/r/a | /r/b", context);
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(xmlXPathNodeSetGetLength(found->nodesetval), 2);
  // The expression names a first, so b leads only if the union was sorted by the nodes' present
  // places in the tree.
  EXPECT_EQ(xmlXPathNodeSetItem(found->nodesetval, 0), b);
  xmlXPathFreeObject(found);
  xmlXPathFreeContext(context);
}

TEST_F(Transform, TextAndAttributeNodesStandAsTheirValue) {
  DocPtr source = ParseXml("<r at='attribute value'>text value</r>");
  xmlNodePtr root = xmlDocGetRootElement(source.get());
  const std::string style = Stylesheet(
      "<xsl:output method='text'/><xsl:template match='/'>(<xsl:value-of select='.'/>)</xsl:template>");
  // The first child of r is its text node. The template matches '/', so a root must stand above
  // the bare value, with that value as its string value.
  ASSERT_EQ(Run(root->children, style), com::S_OK) << m_error;
  EXPECT_EQ(m_output, "(text value)");
  // xmlAttr shares its leading fields with xmlNode, so an attribute can be passed through the same
  // pointer type.
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(root->properties), style), com::S_OK) << m_error;
  EXPECT_EQ(m_output, "(attribute value)");
}

TEST_F(Transform, TheXmlDeclarationNodesTakeNoPart) {
  DocPtr source = ParseXml("<r/>");
  xmlNodePtr declaration = AddDeclarationNode(source.get());
  DocPtr style_doc =
      ParseXml(Stylesheet("<xsl:template match='/'><xsl:copy-of select='node()'/></xsl:template>"));
  AddDeclarationNode(style_doc.get());
  // Run takes stylesheet text, but here the parsed stylesheet tree has been given a declaration
  // node first, so TransformNode is called directly.
  ASSERT_EQ(TransformNode(reinterpret_cast<xmlNodePtr>(source.get()), style_doc.get(), m_output, m_error),
            com::S_OK)
      << m_error;
  // The single declaration here is the serialiser's. A source declaration node taking part would
  // be selected by node() and copied as a second one.
  EXPECT_EQ(m_output, "<?xml version=\"1.0\"?>\n<r/>\n");
  // The caller's declaration node must still be the document's first child, the same node at the
  // same address.
  EXPECT_EQ(source->children, declaration);
}

TEST_F(Transform, WritingFilesAndCreatingDirectoriesIsRefused) {
  DocPtr source = ParseXml("<r/>");
  // The first target lies in an existing directory, so just the file would have to be created. The
  // second would need a new directory as well, and the refusal must come before that is made.
  for (const fs::path& target : {m_dir / "out.txt", m_dir / "new-directory" / "out.txt"}) {
    const std::string style =
        Stylesheet("<xsl:template match='/'><exsl:document href='" + target.string() +
                       "' method='text'>secret</exsl:document></xsl:template>",
                   " xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'");
    EXPECT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), style), com::E_FAIL) << target;
    // The description has to name the refused path, so that the user can tell which output was
    // blocked.
    EXPECT_NE(m_error.find(target.string()), std::string::npos) << m_error;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(m_dir / "new-directory"));
  }
}

TEST_F(Transform, TheNetworkIsNeverUsed) {
  query::testing::LoopbackListener listener;
  DocPtr source = ParseXml("<r/>");
  const std::string read =
      Stylesheet("<xsl:output method='text'/><xsl:template match='/'>[<xsl:value-of select=\"document('" +
                 listener.Url("data.xml") + "')\"/>]</xsl:template>");
  // The result code is left unchecked: whether an unreachable document() fails the transformation
  // is not settled here, just that nothing is fetched.
  Run(reinterpret_cast<xmlNodePtr>(source.get()), read);
  EXPECT_EQ(m_output.find("data"), std::string::npos) << m_output;
  const std::string import = Stylesheet("<xsl:import href='" + listener.Url("imported.xsl") + "'/>");
  // An import is loaded while the stylesheet is compiled, a different path from document() at run
  // time, and here failure is required.
  EXPECT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), import), com::E_FAIL);
  // One check covers both runs, since a connection from either would still be waiting in the
  // listen queue. The socket is non-blocking, so this returns at once when there is none.
  EXPECT_FALSE(listener.WasContacted());
}

TEST_F(Transform, DocumentReadsLocalFilesWithoutExpandingEntities) {
  WriteFile(m_dir / "secret.txt", "top secret");
  // The entity's relative system identifier resolves beside data.xml, so it names a file that
  // exists and could be read.
  WriteFile(m_dir / "data.xml", "<!DOCTYPE d [<!ENTITY e SYSTEM 'secret.txt'>]><d>value &e;</d>");
  DocPtr source = ParseXml("<r/>");
  const std::string style = Stylesheet(
      "<xsl:output method='text'/><xsl:template match='/'>[<xsl:value-of select=\"document('data.xml')\"/>]"
      "</xsl:template>");
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), style), com::S_OK) << m_error;
  // Finding "value" proves that data.xml was loaded. Without this check the next one would also
  // pass if document() had returned nothing.
  EXPECT_NE(m_output.find("value"), std::string::npos) << m_output;
  EXPECT_EQ(m_output.find("top secret"), std::string::npos) << m_output;
}

TEST_F(Transform, ImportsOfLocalFilesWork) {
  WriteFile(m_dir / "imported.xsl", Stylesheet("<xsl:template match='/'>imported</xsl:template>"));
  DocPtr source = ParseXml("<r/>");
  // The main stylesheet has no template of its own, and the built-in rules would give no text for
  // an empty r, so "imported" can come from nowhere but the imported file.
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()),
                Stylesheet("<xsl:import href='imported.xsl'/><xsl:output method='text'/>")),
            com::S_OK)
      << m_error;
  EXPECT_EQ(m_output, "imported");
}

struct ErrorCase {
  const char* name;
  const char* body;
  // A part of m_error, not the whole of it, so surrounding text may vary.
  const char* expectedInDescription;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class TransformErrors : public Transform, public ::testing::WithParamInterface<ErrorCase> {};

// A host program's handler of libxslt's messages, installed after the DOM
// service's first transformation: it receives libxslt's messages outside our
// calls and none of ours.
class HostXsltHandler {
 public:
  // libxslt keeps the address of m_messages as the handler's context, so the object must stay
  // where it is while installed; copying is deleted below.
  HostXsltHandler() { xsltSetGenericErrorFunc(&m_messages, &Collect); }
  // A null function makes libxslt go back to its default handler, so no pointer to the dead string
  // remains.
  ~HostXsltHandler() { xsltSetGenericErrorFunc(nullptr, nullptr); }
  HostXsltHandler(const HostXsltHandler&) = delete;
  HostXsltHandler& operator=(const HostXsltHandler&) = delete;

  const std::string& messages() const { return m_messages; }

 private:
  static void Collect(void* messages, const char* format, ...) {
    va_list args;
    va_start(args, format);
    char text[512];
    // Cuts a message to 511 characters and a terminator, enough for the short one sent in the
    // test.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    *static_cast<std::string*>(messages) += text;
  }
  std::string m_messages;
};

TEST_P(TransformErrors, FailWithLibxsltsMessageAndLeaveTheHostsHandlerItsOwn) {
  DocPtr source = ParseXml("<r/>");
  // A successful run comes first, so that any handler set-up done by a first transformation is
  // over before the host installs its own.
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), Stylesheet("<xsl:template match='/'/>")),
            com::S_OK);
  const HostXsltHandler host;
  EXPECT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), Stylesheet(GetParam().body)), com::E_FAIL);
  EXPECT_NE(m_error.find(GetParam().expectedInDescription), std::string::npos) << m_error;
  // The failure's text went to m_error, so the host's handler must have received none of it.
  EXPECT_EQ(host.messages(), "");
  // Calls through libxslt's global function pointer with its context, the way libxslt reports its
  // own messages. It reaches the host just if the failed run left both as they were.
  xsltGenericError(xsltGenericErrorContext, "host %s\n", "message");
  EXPECT_EQ(host.messages(), "host message\n");
}

// The cases fail at different stages: a broken expression, a name that cannot be resolved, and a
// stop requested by the stylesheet itself, whose message text must reach the description.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformErrors,
    ::testing::Values(ErrorCase{"bad_xpath",
                                "<xsl:template match='/'><xsl:value-of select='1 +'/></xsl:template>", "1 +"},
                      ErrorCase{"undefined_variable",
                                "<xsl:template match='/'><xsl:value-of select='$nope'/></xsl:template>",
                                "Variable 'nope' has not been declared"},
                      ErrorCase{"missing_template",
                                "<xsl:template match='/'><xsl:call-template name='missing'/></xsl:template>",
                                "The called template 'missing' was not found"},
                      ErrorCase{"terminating_message",
                                "<xsl:template match='/'><xsl:message terminate='yes'>stop here</xsl:message>"
                                "</xsl:template>",
                                "stop here"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transform, NotAStylesheetFails) {
  DocPtr source = ParseXml("<r/>");
  // The input is well-formed XML, so parsing succeeds. It lacks the xsl:version attribute that
  // would let a literal element serve as a simplified stylesheet, so compiling it must fail.
  EXPECT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), "<not-xslt/>"), com::E_FAIL);
  EXPECT_FALSE(m_error.empty());
}

// ---- limits ----

// Sets the process-wide limits for one test and puts the defaults back.
class TransformLimitsScope {
 public:
  explicit TransformLimitsScope(const TransformLimits& limits) { SetTransformLimits(limits); }
  // Restores the defaults, not the values found on entry, so an inner scope would also end the
  // limits of one around it.
  ~TransformLimitsScope() { SetTransformLimits(TransformLimits{}); }
  TransformLimitsScope(const TransformLimitsScope&) = delete;
  TransformLimitsScope& operator=(const TransformLimitsScope&) = delete;
};

struct LimitCase {
  const char* name;
  TransformLimits limits;
  const char* body;                     // templates of a stylesheet with text output
  const char* expectedInDescription;    // of the failure within the limits below
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Memory and output have the same type, so swapping them compiles silently. The callers' shifts
// are computed as int: 1 << 30 still fits, but larger sizes need a 64-bit operand.
TransformLimits Limits(std::uint64_t memory, std::uint64_t output, std::int32_t depth) {
  TransformLimits limits;
  limits.max_memory_bytes = memory;
  limits.max_output_bytes = output;
  limits.max_depth = depth;
  return limits;
}

// A string doubled n times, as a hostile stylesheet grows memory.
constexpr const char* kDoubling =
    "<xsl:template name='double'><xsl:param name='s'/><xsl:param name='n'/>"
    "<xsl:choose><xsl:when test='$n = 0'><xsl:value-of select='string-length($s)'/></xsl:when>"
    "<xsl:otherwise><xsl:call-template name='double'><xsl:with-param name='s' select='concat($s, $s)'/>"
    "<xsl:with-param name='n' select='$n - 1'/></xsl:call-template></xsl:otherwise></xsl:choose>"
    "</xsl:template>"
    "<xsl:template match='/'><xsl:call-template name='double'><xsl:with-param name='s' "
    "select='\"0123456789\"'/>"
    "<xsl:with-param name='n' select='28'/></xsl:call-template></xsl:template>";

// Nothing is stored or written at any level, so the call depth is the limit this reaches.
constexpr const char* kEndlessRecursion =
    "<xsl:template name='again'><xsl:call-template name='again'/></xsl:template>"
    "<xsl:template match='/'><xsl:call-template name='again'/></xsl:template>";

// Each level writes ten bytes before calling the next, for n from 200 down to 1, and n = 0 writes
// nothing: 2000 bytes from 201 nested calls.
constexpr const char* kLongOutput =
    "<xsl:template name='repeat'><xsl:param name='n'/><xsl:if test='$n &gt; 0'>0123456789"
    "<xsl:call-template name='repeat'><xsl:with-param name='n' select='$n - 1'/></xsl:call-template>"
    "</xsl:if></xsl:template>"
    "<xsl:template match='/'><xsl:call-template name='repeat'><xsl:with-param name='n' select='200'/>"
    "</xsl:call-template></xsl:template>";

class TransformBounds : public Transform, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TransformBounds, StopTheTransformationWithAReasonNamingTheLimit) {
  // Must be in force before Run and lasts until the test ends, even when an expectation fails.
  const TransformLimitsScope scope(GetParam().limits);
  DocPtr source = ParseXml("<r/>");
  const std::string style =
      std::string(
          "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
          "<xsl:output method='text'/>") +
      GetParam().body + "</xsl:stylesheet>";
  EXPECT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()), style), com::E_FAIL) << m_output;
  EXPECT_NE(m_error.find(GetParam().expectedInDescription), std::string::npos) << m_error;
  // Output produced before the stop must not be handed over as if it were a result.
  EXPECT_EQ(m_output, "");
}

// Each case exceeds one limit and stays clear of the others. Doubling ten characters reaches
// 41,943,040 bytes at the 22nd step, past 32 MB (33,554,432), with few calls nested. The long
// output needs 2000 bytes against 1000 allowed, at a depth well under 3000.
INSTANTIATE_TEST_SUITE_P(Limits, TransformBounds,
                         ::testing::Values(LimitCase{"memory", Limits(32 << 20, 256 << 20, 3000), kDoubling,
                                                     "more than 32 MB of memory"},
                                           LimitCase{"depth", Limits(1 << 30, 256 << 20, 200),
                                                     kEndlessRecursion, "more than 200 template calls"},
                                           LimitCase{"output", Limits(1 << 30, 1000, 3000), kLongOutput,
                                                     "larger than 1000 bytes"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within the limits the same stylesheets run to the end.
TEST_F(Transform, WorkWithinItsLimits) {
  // The output limit of 4000 is twice what kLongOutput writes, and its 201 nested calls fit in
  // 3000.
  const TransformLimitsScope scope(Limits(1 << 30, 4000, 3000));
  DocPtr source = ParseXml("<r/>");
  ASSERT_EQ(Run(reinterpret_cast<xmlNodePtr>(source.get()),
                std::string("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                            "<xsl:output method='text'/>") +
                    kLongOutput + "</xsl:stylesheet>"),
            com::S_OK)
      << m_error;
  EXPECT_EQ(m_output.size(), 2000u);
}

TEST(TransformLimitsSetting, DefaultsSuitADesktopAndTakeNewValues) {
  const TransformLimits defaults = GetTransformLimits();
  EXPECT_EQ(defaults.max_memory_bytes, std::uint64_t{1} << 30);
  EXPECT_EQ(defaults.max_output_bytes, std::uint64_t{256} << 20);
  EXPECT_EQ(defaults.max_depth, 3000);
  {
    // Three different small values show that each field is stored and read back in its own place.
    // No transformation runs under them.
    const TransformLimitsScope scope(Limits(5, 6, 7));
    EXPECT_EQ(GetTransformLimits().max_memory_bytes, 5u);
    EXPECT_EQ(GetTransformLimits().max_output_bytes, 6u);
    EXPECT_EQ(GetTransformLimits().max_depth, 7);
  }
  // The scope has ended, so the default is back. The first expectations of this test likewise rely
  // on every earlier scope having restored the defaults.
  EXPECT_EQ(GetTransformLimits().max_memory_bytes, defaults.max_memory_bytes);
}

}  // namespace
}  // namespace xmldom::xslt
