// SPDX-License-Identifier: MIT
// Calls that build a tree whose serialised text no parser accepts: each must
// raise, or its output must load again. Found by the operations fuzz target
// and the lifetime stress test; reduced to one call each.
#include <gtest/gtest.h>

#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Each table entry makes one call on the root of a freshly loaded document, and one parameterised
// test judges the result. RaisedBy turns whatever the call throws into a Raised value, so an error
// ends the case as a pass. If nothing was thrown, the document is saved and the same OpenDoc has
// to load that text. Prefix mappings are set through CNode and not through the test's own root, so
// the fixture resets the mapping after each case. This length is 1,048,576 characters.
constexpr std::size_t kLongName = 1 << 20;

// build is a plain function pointer, so an entry's lambda can't capture anything and has to work
// through the root it is given.
struct BuildingCall {
  const char* name;
  void (*build)(OpenNode& root);
};

// GoogleTest finds this by argument-dependent lookup and shows the name in place of the raw bytes
// of the two pointers.
void PrintTo(const BuildingCall& call, std::ostream* out) { *out << call.name; }

const BuildingCall kCalls[] = {
    {"AttributeUnderTheXmlnsPrefixMapping",
     [](OpenNode& root) {
       // The mapping has to come before the append, which passes only the URI and no prefix.
       CNode::MapPrefix("xmlns", "urn:a");
       root.InternalAppend(CNode::Attribute, "urn:a", "item", " not a uri ");
     }},
    {"ElementUnderTheXmlnsPrefixMapping",
     [](OpenNode& root) {
       CNode::MapPrefix("xmlns", "urn:a");
       root.InternalAppend(CNode::Element, "urn:a", "item", "v");
     }},
    {"ProcessingInstructionWithAnInvalidTarget",
     [](OpenNode& root) { root.InternalAppend(CNode::ProcessingInstruction, "", "1bad", "data"); }},
    {"ProcessingInstructionInANamespace",
     [](OpenNode& root) {
       CNode::MapPrefix("q", "urn:b");
       root.InternalAppend(CNode::ProcessingInstruction, "urn:b", "a", "data");
     }},
    {"DeclaringTheXmlnsPrefix", [](OpenNode& root) { root.DeclareNamespace("xmlns", "urn:a"); }},
    // Names beyond the parser's 50,000-byte name limit.
    {"LongElementName",
     [](OpenNode& root) { root.InternalAppend(CNode::Element, "", std::string(kLongName, 'n'), "v"); }},
    {"LongAttributeName",
     [](OpenNode& root) { root.InternalAppend(CNode::Attribute, "", std::string(kLongName, 'n'), "v"); }},
    {"LongProcessingInstructionTarget",
     [](OpenNode& root) {
       root.InternalAppend(CNode::ProcessingInstruction, "", std::string(kLongName, 'n'), "d");
     }},
    {"DeclaringTheXmlPrefixElsewhere", [](OpenNode& root) { root.DeclareNamespace("xml", "urn:a"); }},
};

class UnloadableOutput : public ::testing::TestWithParam<BuildingCall> {
 protected:
  // Runs after each case, including those where the test body returned early on a refusal or a
  // failed ASSERT.
  void TearDown() override { CNode::MapPrefix("", ""); }
};

TEST_P(UnloadableOutput, IsRefusedOrLoadsAgain) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<root/>");
  OpenNode root(loaded);
  const Raised building = RaisedBy([&] { GetParam().build(root); });
  // An exception of kind Other counts neither as a refusal nor as acceptance, so the case stops
  // here, before the tree is saved.
  ASSERT_NE(building.kind, Raised::Kind::Other) << building;
  if (building.IsError()) return;  // refused: sound
  const std::string text = doc.SaveToString(root);
  const Raised reloading = RaisedBy([&] { (void)doc.LoadFromString(text); });
  // The text is abbreviated because the long-name entries can put a megabyte or more into it.
  EXPECT_EQ(reloading.kind, Raised::Kind::Nothing) << "accepted, but saved as " << Abbreviated(text) << "\n"
                                                   << reloading;
}

// The name becomes the last part of the test's name, so each entry needs its own, made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Built, UnloadableOutput, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel::hardening
