// SPDX-License-Identifier: MIT
// User text placed in a comment or a processing instruction through the
// library must never come back as markup: text that would end the construct
// early is refused with E_INVALIDARG where it would be stored, and nothing
// of it reaches the saved document.
#include <gtest/gtest.h>

#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Tries to store text that closes its own comment or processing instruction, and expects the
// storing call itself to raise E_INVALIDARG. Each table entry gets a freshly loaded document's
// root and makes its call inside RaisedBy. The test then saves and reloads that document and looks
// for the elements the text would have turned into. The subclass gives the last two entries a
// public constructor taking a document.
class OpenAnyType : public CAnyTypeNode {
 public:
  explicit OpenAnyType(xmldom::IXMLDOMDocument2Ptr& document) : CAnyTypeNode(document) {}
};

struct Injection {
  const char* name;
  void (*store)(OpenDoc& doc, OpenNode& root);
};
void PrintTo(const Injection& injection, std::ostream* out) { *out << injection.name; }

// Written out unrefused, this would close the comment after x, leave an admin element beside it,
// and open a second comment that uses up the real closing delimiter. The document would still
// parse, so only the element count would show it.
constexpr const char* kComment = "x --><admin>true</admin><!-- ";
constexpr const char* kData = "x ?><role>root</role><?note y";

const Injection kInjections[] = {
    {"InternalAppendComment",
     [](OpenDoc&, OpenNode& root) { root.InternalAppend(CNode::Comment, "", "#comment", kComment); }},
    {"InternalAppendProcessingInstruction",
     [](OpenDoc&, OpenNode& root) { root.InternalAppend(CNode::ProcessingInstruction, "", "note", kData); }},
    {"InternalSetElementValueOfAComment",
     [](OpenDoc&, OpenNode& root) {
       // The node starts with harmless text, so the later InternalSetElementValue is the call
       // given the closing delimiter.
       OpenNode comment(root, root.InternalAppend(CNode::Comment, "", "#comment", "harmless"));
       comment.InternalSetElementValue(kComment);
     }},
    {"InternalSetElementValueOfAProcessingInstruction",
     [](OpenDoc&, OpenNode& root) {
       OpenNode pi(root, root.InternalAppend(CNode::ProcessingInstruction, "", "note", "harmless"));
       pi.InternalSetElementValue(kData);
     }},
    {"AnyTypeAddComment",
     [](OpenDoc&, OpenNode& root) {
       // The constructor takes a non-const reference, so it gets a local smart pointer and not
       // root's own member.
       xmldom::IXMLDOMDocument2Ptr document = root.m_spOwnerDoc;
       OpenAnyType any(document);
       any.AddComment(CSchemaString(kComment));
     }},
    {"AnyTypeAddProcessingInstruction",
     [](OpenDoc&, OpenNode& root) {
       xmldom::IXMLDOMDocument2Ptr document = root.m_spOwnerDoc;
       OpenAnyType any(document);
       any.AddProcessingInstruction(CSchemaString("note"), CSchemaString(kData));
     }},
};

class MarkupInjection : public ::testing::TestWithParam<Injection> {};

TEST_P(MarkupInjection, IsRefusedWhereItWouldBeStored) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<root/>");
  OpenNode root(loaded);
  const Raised raised = RaisedBy([&] { GetParam().store(doc, root); });
  EXPECT_EQ(raised.kind, Raised::Kind::Com) << raised;
  EXPECT_EQ(raised.code, com::E_INVALIDARG) << raised;
  EXPECT_TRUE(raised.errorInfo);
  // The checks above do not stop the test, so this runs whether or not the call raised. Parsing
  // the saved text again turns any stored markup into real elements, which a look at the tree in
  // memory would miss.
  auto again = doc.LoadFromString(doc.SaveToString(root));
  OpenNode reloaded(again);
  EXPECT_EQ(reloaded.ChildCountInternal(CNode::Element, "", "admin"), 0);
  EXPECT_EQ(reloaded.ChildCountInternal(CNode::Element, "", "role"), 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, MarkupInjection, ::testing::ValuesIn(kInjections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel::hardening
