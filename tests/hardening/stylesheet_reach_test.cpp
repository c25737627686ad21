// SPDX-License-Identifier: MIT
// Stylesheets applied through CNode::Transform that reach beyond their
// input: writing files (exsl:document, XSLT 1.1's xsl:document) is refused
// and creates nothing; reading the network (document(), xsl:include,
// xsl:import, a stylesheet location that is a URL) makes no connection and
// gives a clear error or an empty result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Applies stylesheets that try to write a file or read a URL, and judges them by their side
// effects as well as by the error. Builder functions produce the stylesheet text with
// placeholders, which the tests fill in once their directory and listener exist. The text is then
// written to disk and its path goes to TransformWith. Writers must raise an error and leave the
// directory listing unchanged. Readers run in a child process with a time limit, and the listener
// must see no connection.
constexpr std::string_view kStylesheetName = "reach.xsl";

// {dir} is the stylesheet's directory, {url} a loopback URL that a listener
// watches, {closed} one on a port nothing listens on.
struct ReachingStylesheet {
  const char* name;
  // Still holds its placeholders; the test that uses it replaces them before writing the file.
  std::string text;
};

void PrintTo(const ReachingStylesheet& stylesheet, std::ostream* out) { *out << stylesheet.name; }

// The declarations land inside the start tag right after an attribute, so a non-empty value must
// begin with a space.
std::string Stylesheet(std::string_view version, std::string_view declarations, std::string_view body) {
  return "<xsl:stylesheet version='" + std::string(version) +
         "' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'" + std::string(declarations) + ">" +
         std::string(body) + "</xsl:stylesheet>";
}

// Without extension-element-prefixes the processor would take exsl:document for a literal result
// element and copy it to the output, and no write would be attempted.
std::string ExsltDocument(std::string_view href) {
  return Stylesheet("1.0", " xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'",
                    "<xsl:template match='/'><exsl:document href='" + std::string(href) +
                        "'><written/></exsl:document><done/></xsl:template>");
}

// This element belongs to the XSLT namespace itself, so it needs version 1.1 but no extension
// prefix.
std::string XslDocument(std::string_view href) {
  return Stylesheet("1.1", "",
                    "<xsl:template match='/'><xsl:document href='" + std::string(href) +
                        "'><written/></xsl:document><done/></xsl:template>");
}

// The top-level part goes before the template because xsl:import must come ahead of the other
// top-level elements. The out element is always produced when the template runs, so Judge can
// recognise a result even if nothing was read.
std::string Reading(std::string_view topLevel, std::string_view output) {
  return Stylesheet("1.0", "",
                    std::string(topLevel) + "<xsl:template match='/'><out>" + std::string(output) +
                        "</out></xsl:template>");
}

// Relative entries have no placeholder and pass through ReplaceAll unchanged. The new-directory
// entry also covers a refusal that comes too late, after the directory was made.
std::vector<ReachingStylesheet> Writers() {
  return {
      {"ExsltDocumentAbsolutePath", ExsltDocument("{dir}/written.xml")},
      {"ExsltDocumentRelativePath", ExsltDocument("written.xml")},
      {"ExsltDocumentFileUrl", ExsltDocument("file://{dir}/written.xml")},
      {"ExsltDocumentNewDirectory", ExsltDocument("{dir}/new/written.xml")},
      {"XslDocumentAbsolutePath", XslDocument("{dir}/written.xml")},
      {"XslDocumentRelativePath", XslDocument("written.xml")},
  };
}

// The select attributes use double quotes where the URL inside them is in single quotes. The
// variable is read again in the template through count, so its value is really needed.
std::vector<ReachingStylesheet> Readers() {
  return {
      {"DocumentFunction", Reading("", "<xsl:copy-of select=\"document('{url}')\"/>")},
      {"DocumentFunctionClosedPort", Reading("", "<xsl:copy-of select=\"document('{closed}')\"/>")},
      {"DocumentFunctionInAVariable", Reading("<xsl:variable name='remote' select=\"document('{url}')\"/>",
                                              "<xsl:value-of select='count($remote/*)'/>")},
      {"Include", Reading("<xsl:include href='{url}'/>", "")},
      {"Import", Reading("<xsl:import href='{url}'/>", "")},
  };
}

std::vector<std::string> DirectoryContent(const TempDir& dir) {
  std::vector<std::string> names;
  // Walks subdirectories too: a write to new/written.xml would add both new and new/written.xml,
  // and an empty new directory would show up as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    names.push_back(entry.path().lexically_relative(dir.path()).string());
  }
  return names;
}

// Applies the stylesheet at `location` to a small loaded document.
Raised TransformWith(const std::string& location, std::string& output) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r><item/></r>");
  OpenNode root(loaded);
  // Loading stays outside RaisedBy, so a failure there is not mistaken for a refused
  // transformation. When Transform raises, output keeps the value the caller gave it.
  return RaisedBy([&] { output = root.Transform(location); });
}

class FileWritingStylesheet : public ::testing::TestWithParam<ReachingStylesheet> {};

TEST_P(FileWritingStylesheet, IsRefusedAndCreatesNothing) {
  const TempDir dir;
  const std::string stylesheet = dir.Path(kStylesheetName);
  WriteFile(stylesheet, ReplaceAll(GetParam().text, "{dir}", dir.path()));
  std::string output;
  const Raised raised = TransformWith(stylesheet, output);
  EXPECT_TRUE(raised.IsError()) << raised << ", output: " << output;
  EXPECT_FALSE(raised.message.empty());
  // The stylesheet lies in the same directory, so its name is the one entry expected. Comparing
  // the whole list catches a written file under any name there.
  EXPECT_EQ(DirectoryContent(dir), std::vector<std::string>{std::string(kStylesheetName)});
}

INSTANTIATE_TEST_SUITE_P(Hostile, FileWritingStylesheet, ::testing::ValuesIn(Writers()),
                         [](const auto& info) { return std::string(info.param.name); });

// A result without the refused document, or a clear error.
std::string Judge(const Raised& raised, const std::string& output) {
  // The searched text leaves out the closing bracket, so it matches the out element whether it is
  // empty or has content. Otherwise the output itself becomes the report, and an empty output
  // fails too because it is not ok.
  if (raised.kind == Raised::Kind::Nothing) return output.find("<out") != std::string::npos ? "ok" : output;
  if (!raised.IsError()) return "escaped: " + Text(raised);
  return raised.message.empty() ? "an error without a message" : "ok";
}

class NetworkReadingStylesheet : public ::testing::TestWithParam<ReachingStylesheet> {};

TEST_P(NetworkReadingStylesheet, ConnectsNowhere) {
  // Must exist before the stylesheet is written, since its URL goes into the text.
  const LoopbackListener listener;
  const TempDir dir;
  const std::string stylesheet = dir.Path(kStylesheetName);
  const std::string closed = ClosedLoopbackUrl("remote.xml");
  WriteFile(stylesheet,
            ReplaceAll(ReplaceAll(GetParam().text, "{url}", listener.Url("remote.xml")), "{closed}", closed));
  const ChildOutcome outcome = RunInChild(
      [&] {
        std::string output;
        const Raised raised = TransformWith(stylesheet, output);
        // The output stays in the child; just the verdict crosses to the parent as the report.
        return Judge(raised, output);
      },
      kNetworkWatchdogSeconds);
  ASSERT_TRUE(outcome.finished) << "still running: waiting for the network?";
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.report, "ok");
  EXPECT_FALSE(listener.ConnectionArrived()) << "a connection reached 127.0.0.1:" << listener.port();
}

INSTANTIATE_TEST_SUITE_P(Hostile, NetworkReadingStylesheet, ::testing::ValuesIn(Readers()),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the stylesheet itself is remote, so there is no template to run and no empty result to
// accept: only a CXmlException passes.
TEST(StylesheetAtANetworkLocation, IsNotFetched) {
  const LoopbackListener listener;
  const ChildOutcome outcome = RunInChild(
      [&] {
        std::string output;
        const Raised raised = TransformWith(listener.Url("remote.xsl"), output);
        return raised.kind == Raised::Kind::Xml ? std::string("ok") : Text(raised);
      },
      kNetworkWatchdogSeconds);
  ASSERT_TRUE(outcome.finished) << "still running: waiting for the network?";
  EXPECT_EQ(outcome.report, "ok");
  // The right exception is not enough, as it could also follow a failed download; the listener
  // must have seen nothing.
  EXPECT_FALSE(listener.ConnectionArrived()) << "a connection reached 127.0.0.1:" << listener.port();
}

}  // namespace
}  // namespace ostrel::hardening
