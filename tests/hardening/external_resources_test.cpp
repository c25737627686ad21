// SPDX-License-Identifier: MIT
// Documents that name files and network addresses: external entities,
// external DTDs, parameter entities and XInclude. Nothing is opened, nothing
// is fetched, and no byte of the named resources reaches any output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// The secret file carries this string twice, as an entity's value and as element text, so one
// search of the output catches either way of taking the file in.
constexpr std::string_view kSecret = "SECRET-4e1f9c";

// {res} is replaced by the resource location (a file path, a file: URL or a
// loopback URL).
struct HostileDocument {
  // Becomes the suffix of the test name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* text;
};

const HostileDocument kDocuments[] = {
    {"GeneralEntity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"{res}\">]><r>&e;</r>"},
    {"EntityInAttributeDefault",
     "<!DOCTYPE r [<!ENTITY e SYSTEM \"{res}\"><!ATTLIST r a CDATA \"x\">]><r>&e;</r>"},
    {"ParameterEntity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"{res}\"> %p;]><r/>"},
    {"ExternalDtd", "<!DOCTYPE r SYSTEM \"{res}\"><r/>"},
    {"PublicDtd", "<!DOCTYPE r PUBLIC \"-//Hostile//DTD x//EN\" \"{res}\"><r/>"},
    {"XInclude",
     "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"{res}\" parse=\"text\"/></r>"},
    {"XIncludeXml", "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"{res}\"/></r>"},
};

// Validation reads the DTD or schemas a document names from local files, by
// design, as it does schema locations; reading and transforming open nothing.
enum class Validation { Skipped, Included };

void PrintTo(const HostileDocument& document, std::ostream* out) { *out << document.name; }

// What a caller can get out of a loaded document: everything must be free of
// the secret.
std::string EverythingReadable(const std::string& text, const std::string& stylesheet,
                               Validation validation) {
  OpenDoc doc;
  std::string out;
  xmldom::IXMLDOMDocument2Ptr loaded;
  const Raised loading = RaisedBy([&] { loaded = doc.LoadFromString(text); });
  // The refusal's message goes back to the caller too, since an error text that quotes the
  // resource would be a leak as well.
  if (loading.IsError()) return "refused: " + loading.message;
  OpenNode root(loaded);
  // These calls are not wrapped in RaisedBy: a std::exception from them leaves this function, and
  // in a child process it turns into an "escaped: " report.
  out += root.ToXMLString() + root.GetNodeText() + doc.SaveToString(root);
  // Describe adds what was raised, or "nothing raised", so a failing transformation still leaves
  // its message in the text that is searched.
  out += Describe([&] { out += root.Transform(stylesheet); });
  if (validation == Validation::Included) out += Describe([&] { doc.Validate(root); });
  return out;
}

class ExternalResources : public ::testing::TestWithParam<HostileDocument> {
 protected:
  void SetUp() override {
    m_secret = m_dir.Path("secret.txt");
    WriteFile(m_secret, std::string("<!ENTITY leak \"") + std::string(kSecret) + "\"><x>" +
                            std::string(kSecret) + "</x>");
    m_stylesheet = m_dir.Path("copy.xsl");
    // The copy brings out the markup and the value the bare text, so resource content shows up in
    // the result whichever form it took.
    WriteFile(m_stylesheet,
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
              "<xsl:template match='/'><out><xsl:copy-of select='.'/><xsl:value-of select='.'/></out>"
              "</xsl:template></xsl:stylesheet>");
  }

  TempDir m_dir;
  std::string m_secret;
  std::string m_stylesheet;
};

TEST_P(ExternalResources, LocalFilesAreNeitherOpenedNorLeaked) {
  for (const std::string& location : {m_secret, "file://" + m_secret}) {
    const std::string text = ReplaceAll(GetParam().text, "{res}", location);
    // The watch starts only after SetUp has written the file; an earlier one would count that
    // opening as the library's.
    FileAccessWatch watch(m_secret);
    const std::string readable = EverythingReadable(text, m_stylesheet, Validation::Skipped);
    EXPECT_FALSE(watch.Accessed()) << location << " was opened for " << text;
    EXPECT_EQ(readable.find(kSecret), std::string::npos) << readable;
  }
}

// Validation may open the file, so there is no watch here; only the output is searched.
TEST_P(ExternalResources, ValidationLeaksNothingOfWhatItReads) {
  const std::string text = ReplaceAll(GetParam().text, "{res}", m_secret);
  const std::string readable = EverythingReadable(text, m_stylesheet, Validation::Included);
  EXPECT_EQ(readable.find(kSecret), std::string::npos) << readable;
}

// Loading from a path gives the parser a folder to resolve names against: "secret.txt" next to
// hostile.xml is the watched file, so a resolved relative name would be noticed.
TEST_P(ExternalResources, LocalFilesStayClosedWhenTheDocumentIsAFile) {
  const std::string path = m_dir.Path("hostile.xml");
  WriteFile(path, ReplaceAll(GetParam().text, "{res}", "secret.txt"));
  FileAccessWatch watch(m_secret);
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  const Raised loading = RaisedBy([&] { loaded = doc.Load(path); });
  if (!loading.IsError()) {
    OpenNode root(loaded);
    EXPECT_EQ(root.ToXMLString().find(kSecret), std::string::npos);
    EXPECT_EQ(root.GetNodeText().find(kSecret), std::string::npos);
  }
  EXPECT_FALSE(watch.Accessed()) << "a resource named relative to the document was opened";
}

TEST_P(ExternalResources, NothingIsFetchedFromTheNetwork) {
  // Lives in the parent, which asks it about connections after the child has ended; a client that
  // connected is then still waiting in the queue.
  const LoopbackListener listener;
  const std::string text = ReplaceAll(GetParam().text, "{res}", listener.Url("resource"));
  const ChildOutcome outcome =
      RunInChild([&] { return EverythingReadable(text, m_stylesheet, Validation::Included); });
  EXPECT_TRUE(outcome.finished) << "still running: waiting for the network?";
  EXPECT_FALSE(outcome.crashed);
  EXPECT_FALSE(listener.ConnectionArrived()) << "a connection reached 127.0.0.1:" << listener.port();
  EXPECT_EQ(outcome.report.find("[leaked]"), std::string::npos) << outcome.report;
}

// Connecting to a port without a listener is refused at once, while the listener of the previous
// test would keep a client waiting for a reply; this covers the failing connection.
TEST_P(ExternalResources, AClosedPortGivesAPromptAnswer) {
  const std::string url = ClosedLoopbackUrl("resource");
  const std::string text = ReplaceAll(GetParam().text, "{res}", url);
  const ChildOutcome outcome =
      RunInChild([&] { return EverythingReadable(text, m_stylesheet, Validation::Included); });
  EXPECT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.report.find("escaped"), std::string::npos) << outcome.report;
}

INSTANTIATE_TEST_SUITE_P(Hostile, ExternalResources, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XInclude, TheIncludeElementStaysAnOrdinaryElement) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString(
      "<r xmlns:xi='http://www.w3.org/2001/XInclude'><xi:include href='/etc/hostname' parse='text'/></r>");
  OpenNode root(loaded);
  // An XInclude processor would have replaced this element with the file's text, making the count
  // 0.
  EXPECT_EQ(root.ChildCountInternal(CNode::Element, "http://www.w3.org/2001/XInclude", "include"), 1);
  EXPECT_EQ(root.GetNodeText(), "");
}

TEST(ExternalEntity, StaysAnUnexpandedReferenceThatSerialisesAsWritten) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<!DOCTYPE r [<!ENTITY e SYSTEM '/etc/hostname'>]><r>a&e;b</r>");
  OpenNode root(loaded);
  // The reference adds nothing to the text: "a" and "b" meet, where an expanded entity would put
  // the file's content between them.
  EXPECT_EQ(root.GetNodeText(), "ab");
  EXPECT_NE(root.ToXMLString().find("&e;"), std::string::npos) << root.ToXMLString();
}

}  // namespace
}  // namespace ostrel::hardening
