// SPDX-License-Identifier: MIT
// NUL characters. LoadFromString reads narrow text up to its first NUL, as
// documented. A std::string name or value can hold NUL, XML cannot hold
// U+0000: a node operation given one either refuses it and changes nothing,
// or the tree holds it faithfully through saving and loading again; a value
// cut short at the NUL is data lost without a word.
#include <gtest/gtest.h>

#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

using namespace std::string_literals;

TEST(NulInLoadedText, EndsTheText) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r/>\0<unclosed>"s);
  const OpenNode root(loaded);
  EXPECT_EQ(root.ToXMLString(), "<r/>");
}

TEST(NulInLoadedText, InsideTheDocumentLeavesItUnfinished) {
  for (const std::string& text : {"<r>a\0b</r>"s, "\0<r/>"s, "<r a='\0'/>"s}) {
    OpenDoc doc;
    const Raised raised = RaisedBy([&] { (void)doc.LoadFromString(text); });
    EXPECT_EQ(raised.kind, Raised::Kind::Xml) << raised;
    EXPECT_FALSE(raised.message.empty());
  }
}

const std::string kWithNul = "a\0b"s;

// The first node that `query` selects below `root`.
OpenNode Child(OpenNode& root, const char* query) { return {root, root.InternalSelect(query, 0)}; }

// One operation given kWithNul, and how to read back what the tree holds in
// its place from a tree in which it succeeded.
struct NulCall {
  const char* name;
  void (*build)(OpenNode& root, const std::string& value);
  std::string (*readBack)(OpenNode& root);
};

void PrintTo(const NulCall& call, std::ostream* out) { *out << call.name; }

const NulCall kNulCalls[] = {
    {"ElementValue",
     [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Element, "", "n", v); },
     [](OpenNode& root) { return Child(root, "n").InternalGetElementValue(); }},
    {"AttributeValue",
     [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Attribute, "", "b", v); },
     [](OpenNode& root) {
       return CNode::GetNodeTextValue(root.InternalGetAt(CNode::Attribute, "", "b", 0));
     }},
    {"TextValue", [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Text, "", "", v); },
     [](OpenNode& root) { return Child(root, "text()").GetNodeText(); }},
    {"CDataValue", [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::CData, "", "", v); },
     [](OpenNode& root) { return Child(root, "text()").GetNodeText(); }},
    {"CommentValue",
     [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Comment, "", "", v); },
     [](OpenNode& root) { return CNode::GetNodeTextValue(root.InternalSelect("comment()", 0)); }},
    {"ProcessingInstructionData",
     [](OpenNode& root, const std::string& v) {
       root.InternalAppend(CNode::ProcessingInstruction, "", "pi", v);
     },
     [](OpenNode& root) {
       return CNode::GetNodeTextValue(root.InternalSelect("processing-instruction()", 0));
     }},
    {"ElementName",
     [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Element, "", v, "x"); },
     [](OpenNode& root) { return Child(root, "*[2]").GetNodeName(); }},
    {"AttributeName",
     [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Attribute, "", v, "x"); },
     [](OpenNode& root) { return Child(root, "@*").GetNodeName(); }},
    {"NamespaceUri",
     [](OpenNode& root, const std::string& v) { root.InternalAppend(CNode::Element, v, "n", "x"); },
     [](OpenNode& root) {
       return CNode::NamesMatch(root.InternalSelect("*[2]", 0), kWithNul, "n") ? kWithNul : "another URI";
     }},
    {"SetElementValue",
     [](OpenNode& root, const std::string& v) { Child(root, "e").InternalSetElementValue(v); },
     [](OpenNode& root) { return Child(root, "e").InternalGetElementValue(); }},
};

class NulThroughTheApi : public ::testing::TestWithParam<NulCall> {};

TEST_P(NulThroughTheApi, IsRefusedOrHeldFaithfullyThroughSavingAndLoading) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r><e>old</e></r>");
  OpenNode root(loaded);
  const std::string before = root.ToXMLString();
  const Raised building = RaisedBy([&] { GetParam().build(root, kWithNul); });
  ASSERT_NE(building.kind, Raised::Kind::Other) << building;
  if (building.IsError()) {
    EXPECT_EQ(root.ToXMLString(), before) << "refused, but the tree changed";
    return;
  }
  EXPECT_EQ(GetParam().readBack(root), kWithNul) << "accepted, and the tree holds another value";
  const std::string saved = doc.SaveToString(root);
  xmldom::IXMLDOMDocument2Ptr reloaded;
  const Raised reloading = RaisedBy([&] { reloaded = doc.LoadFromString(saved); });
  ASSERT_EQ(reloading.kind, Raised::Kind::Nothing) << "saved as " << saved << "\n" << reloading;
  OpenNode reloadedRoot(reloaded);
  EXPECT_EQ(GetParam().readBack(reloadedRoot), kWithNul) << "saved as " << saved;
}

INSTANTIATE_TEST_SUITE_P(Hostile, NulThroughTheApi, ::testing::ValuesIn(kNulCalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel::hardening
