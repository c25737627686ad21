// SPDX-License-Identifier: MIT
// Very deep trees. A parsed document deeper than the parser allows fails with
// a reason that says so; a tree built through the API, far deeper than any
// parser takes, is serialised, saved, copied, queried and let go without the
// library or the DOM service recursing once per level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Deep enough that one stack frame per level overflows the small stack the
// operations run on (OnSmallStack); building is quadratic in the DOM service
// today (each append walks the new parent's ancestors), which keeps it from
// going deeper in a test.
constexpr int kBuiltDepth = 20000;

std::string Nested(int depth) {
  std::string text;
  for (int level = 0; level < depth; ++level) text += "<d>";
  for (int level = 0; level < depth; ++level) text += "</d>";
  return text;
}

TEST(ParsedNesting, WithinTheParsersLimitLoads) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString(Nested(200));
  OpenNode root(loaded);
  EXPECT_EQ(root.ChildCountInternal(CNode::Element, "", "d"), 1);
}

TEST(ParsedNesting, BeyondTheParsersLimitFailsWithAReasonThatSaysSo) {
  for (const int depth : {300, 1000000}) {
    OpenDoc doc;
    const Raised raised = RaisedBy([&] { (void)doc.LoadFromString(Nested(depth)); });
    EXPECT_EQ(raised.kind, Raised::Kind::Xml) << depth << ": " << raised;
    EXPECT_NE(raised.message.find("depth"), std::string::npos) << depth << ": " << raised;
  }
}

// Appends `depth` nested elements below `top`, each through the wrapper of the
// one before, as generated code builds nested content.
void BuildChain(OpenNode& top, int depth) {
  OpenNode current(top);
  for (int level = 0; level < depth; ++level) {
    OpenNode next(current,
                  current.InternalAppend(CNode::Element, "", "d", level + 1 == depth ? "bottom" : ""));
    current = next;
  }
}

// One operation on a chain of kBuiltDepth elements below `root`, which sits
// in a loaded document; "ok" or what went wrong.
struct DeepOperation {
  const char* name;
  std::string (*run)(OpenDoc& doc, OpenNode& root, const TempDir& dir);
  // libxslt recurses once per template level by design, with kilobytes per
  // frame, and stops itself at its template-depth limit; it gets the normal stack.
  bool onSmallStack = true;
};

std::string Expect(bool holds, const char* what) { return holds ? "ok" : what; }

const DeepOperation kDeepOperations[] = {
    {"SaveToString",
     [](OpenDoc& doc, OpenNode& root, const TempDir&) {
       return Expect(doc.SaveToString(root).find("bottom") != std::string::npos, "the text lacks the bottom");
     }},
    {"Save",
     [](OpenDoc& doc, OpenNode& root, const TempDir& dir) {
       doc.Save(dir.Path("deep.xml"), root);
       return Expect(ReadFile(dir.Path("deep.xml")).find("bottom") != std::string::npos,
                     "the file lacks the bottom");
     }},
    {"ToXMLString",
     [](OpenDoc&, OpenNode& root, const TempDir&) {
       return Expect(root.ToXMLString().find("bottom") != std::string::npos, "the markup lacks the bottom");
     }},
    {"GetNodeText", [](OpenDoc&, OpenNode& root,
                       const TempDir&) { return Expect(root.GetNodeText() == "bottom", "wrong text"); }},
    {"Select",
     [](OpenDoc&, OpenNode& root, const TempDir&) {
       return Expect(static_cast<bool>(root.InternalSelect("//d[text()]", 0)), "the bottom is not found");
     }},
    {"Validate",
     [](OpenDoc& doc, OpenNode& root, const TempDir&) { return Describe([&] { doc.Validate(root); }); }},
    {"CopyIntoAnotherDocument",
     [](OpenDoc& doc, OpenNode& root, const TempDir&) {
       auto other = doc.LoadFromString("<other/>");
       OpenNode target(other);
       OpenNode source(root);
       target.InternalAppendNode("", "copy", source, xmldom::IXMLDOMNodePtr());
       return Expect(target.ChildCountInternal(CNode::Element, "", "copy") == 1, "no copy");
     }},
    {"MoveIntoAnotherDocument",
     [](OpenDoc& doc, OpenNode& root, const TempDir&) {
       auto other = doc.LoadFromString("<other><copy/></other>");
       OpenNode target(other);
       OpenNode source(root);
       target.InternalInsertNodeAt("", "copy", 0, source);
       return Expect(target.ChildCountInternal(CNode::Element, "", "copy") == 2, "no moved copy");
     }},
    {"Transform",
     [](OpenDoc&, OpenNode& root, const TempDir& dir) {
       const std::string stylesheet = dir.Path("copy.xsl");
       WriteFile(
           stylesheet,
           "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
           "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/></xsl:copy>"
           "</xsl:template></xsl:stylesheet>");
       return Describe([&] { (void)root.Transform(stylesheet); });
     },
     false},
    {"LetGo", [](OpenDoc&, OpenNode&, const TempDir&) { return std::string("ok"); }},
};

void PrintTo(const DeepOperation& operation, std::ostream* out) { *out << operation.name; }

// The chain is built once; each operation runs in a child of its own (a
// stack overflow there is reported and the suite goes on), on a small stack,
// and the child lets the whole tree go at the end.
class BuiltNesting : public ::testing::TestWithParam<DeepOperation> {
 protected:
  static void SetUpTestSuite() {
    m_doc = new OpenDoc;
    auto loaded = m_doc->LoadFromString("<root/>");
    m_root = new OpenNode(loaded);
    BuildChain(*m_root, kBuiltDepth);
  }
  static void TearDownTestSuite() {
    delete m_root;
    delete m_doc;
  }

  static OpenDoc* m_doc;
  static OpenNode* m_root;
  TempDir m_dir;
};

OpenDoc* BuiltNesting::m_doc = nullptr;
OpenNode* BuiltNesting::m_root = nullptr;

TEST_P(BuiltNesting, InALoadedDocumentWorksWithoutRecursionPerLevel) {
  const ChildOutcome outcome = RunInChild([&] {
    const auto operation = [&] {
      std::string report;
      const Raised raised = RaisedBy([&] { report = GetParam().run(*m_doc, *m_root, m_dir); });
      delete m_root;
      return raised.kind == Raised::Kind::Nothing ? report : Text(raised);
    };
    return GetParam().onSmallStack ? OnSmallStack(operation) : operation();
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.crashed) << GetParam().name << " crashed: unbounded recursion?";
  EXPECT_TRUE(outcome.report == "ok" || outcome.report.starts_with("CXmlException") ||
              outcome.report.starts_with("_com_error"))
      << outcome.report;
}

INSTANTIATE_TEST_SUITE_P(Deep, BuiltNesting, ::testing::ValuesIn(kDeepOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltNestingInScratch, IsFinalizedByCopyingItAndLetGo) {
  const ChildOutcome outcome = RunInChild([] {
    OpenDoc doc;
    doc.SetRootElementName("", "root");
    auto root = std::make_unique<OpenNode>();
    BuildChain(*root, kBuiltDepth);
    return OnSmallStack([&] {
      if (doc.SaveToString(*root).find("bottom") == std::string::npos)
        return std::string("the text lacks the bottom");
      root.reset();
      return std::string(OpenDoc::Document() ? "the scratch document outlived its wrappers" : "ok");
    });
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.crashed) << "unbounded recursion?";
  EXPECT_EQ(outcome.report, "ok");
}

// What is saved loads again: a tree nested deeper than the parser reads is
// refused by the save, with the depth named and no file written; one level
// less saves and loads.
TEST(BuiltNestingSaved, TooDeepToParseIsRefusedBeforeAnythingIsWritten) {
  TempDir dir;
  for (const int chain : {1000, 257}) {
    OpenDoc doc;
    auto loaded = doc.LoadFromString("<root/>");
    OpenNode root(loaded);
    BuildChain(root, chain);
    const Raised raised = RaisedBy([&] { doc.Save(dir.Path("deep.xml"), root); });
    EXPECT_EQ(raised.kind, Raised::Kind::Com) << raised;
    EXPECT_NE(raised.message.find("levels deep, more than the 257 levels the parser reads"),
              std::string::npos)
        << raised;
    EXPECT_FALSE(FileExists(dir.Path("deep.xml")));
  }
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<root/>");
  OpenNode root(loaded);
  BuildChain(root, 256);
  doc.Save(dir.Path("deep.xml"), root);
  const Raised reloading = RaisedBy([&] { (void)doc.Load(dir.Path("deep.xml")); });
  EXPECT_EQ(reloading.kind, Raised::Kind::Nothing) << reloading;
}

}  // namespace
}  // namespace ostrel::hardening
