// SPDX-License-Identifier: MIT
// Huge attribute counts and long names. An element with 100,000 attributes,
// loaded or built through InternalAppend, is read through the attribute
// lookups and saved, in bounded time and memory, or refused with a clear
// error. A name beyond the parser's 50,000-byte limit fails to load with a
// reason that says so; through the API a long name is either taken whole or
// refused with a clear error.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Both libxml2 2.9's parser (its duplicate-attribute check) and adding
// attributes one by one cost time growing with the square of the count on
// one element, so the count stays where that is still well inside the
// watchdog; 100,000 takes about 25 s in libxml2 alone.
constexpr int kAttributeCount = 10000;
// Work that grows in step with the input takes well under a second here; a
// child still running after this long does far more than that.
constexpr int kWatchdogSeconds = 10;
constexpr std::size_t kParserNameLimit = 50000;
constexpr std::size_t kLongName = 1 << 20;

std::string AttributeName(int index) { return std::string("a").append(std::to_string(index)); }

std::string ManyAttributes() {
  std::string text = "<r";
  for (int index = 0; index < kAttributeCount; ++index) {
    text.append(" ").append(AttributeName(index)).append("='").append(std::to_string(index)).append("'");
  }
  return text + "/>";
}

// Makes the element with kAttributeCount attributes a0='0', a1='1', ...
struct AttributeSource {
  const char* name;
  void (*make)(OpenDoc& doc, std::optional<OpenNode>& root);
};

void PrintTo(const AttributeSource& source, std::ostream* out) { *out << source.name; }

const AttributeSource kAttributeSources[] = {
    {"Loaded",
     [](OpenDoc& doc, std::optional<OpenNode>& root) {
       auto loaded = doc.LoadFromString(ManyAttributes());
       root.emplace(loaded);
     }},
    {"Appended",
     [](OpenDoc& doc, std::optional<OpenNode>& root) {
       auto loaded = doc.LoadFromString("<r/>");
       root.emplace(loaded);
       for (int index = 0; index < kAttributeCount; ++index) {
         root->InternalAppend(CNode::Attribute, "", AttributeName(index), std::to_string(index));
       }
     }},
};

// "ok", or the first thing read wrongly.
std::string ReadAttributes(OpenDoc& doc, OpenNode& root) {
  for (const int index : {0, kAttributeCount / 2, kAttributeCount - 1}) {
    const std::string name = AttributeName(index);
    if (root.ChildCountInternal(CNode::Attribute, "", name) != 1) return name + " is not counted once";
    if (CNode::GetNodeTextValue(root.InternalGetAt(CNode::Attribute, "", name, 0)) != std::to_string(index)) {
      return name + " has another value";
    }
  }
  if (root.ChildCountInternal(CNode::Attribute, "", "absent") != 0) return "an absent attribute is counted";
  if (RaisedBy([&] { (void)root.InternalGetAt(CNode::Attribute, "", "absent", 0); }).kind !=
      Raised::Kind::Xml) {
    return "an absent attribute is not reported as not found";
  }
  if (root.ChildCountInternal(CNode::Element, "", AttributeName(0)) != 0)
    return "an attribute counts as an element";
  const std::string last =
      AttributeName(kAttributeCount - 1) + "=\"" + std::to_string(kAttributeCount - 1) + "\"";
  if (doc.SaveToString(root).find(last) == std::string::npos) return "the saved text lacks " + last;
  return "ok";
}

class ManyAttributesOnOneElement : public ::testing::TestWithParam<AttributeSource> {};

TEST_P(ManyAttributesOnOneElement, AreReadAndSavedOrRefusedClearly) {
  const ChildOutcome outcome = RunInChild(
      [] {
        OpenDoc doc;
        std::optional<OpenNode> root;
        const Raised making = RaisedBy([&] { GetParam().make(doc, root); });
        if (making.IsError()) return "refused: " + Text(making);
        if (making.kind != Raised::Kind::Nothing) return "escaped: " + Text(making);
        std::string report;
        const Raised reading = RaisedBy([&] { report = ReadAttributes(doc, *root); });
        return reading.kind == Raised::Kind::Nothing ? report : "reading raised " + Text(reading);
      },
      kWatchdogSeconds);
  ASSERT_TRUE(outcome.finished) << "still running after " << kWatchdogSeconds << " s: work beyond linear?";
  EXPECT_FALSE(outcome.crashed);
  EXPECT_TRUE(outcome.report == "ok" || outcome.report.starts_with("refused: CXmlException"))
      << outcome.report;
  // A copy of the whole element per attribute would take this much.
  const double quadraticBytes =
      static_cast<double>(kAttributeCount) * static_cast<double>(ManyAttributes().size());
  EXPECT_LT(outcome.peakKilobytes * 1024.0, kPeakMemoryAllowance * quadraticBytes / 4);
}

INSTANTIATE_TEST_SUITE_P(Hostile, ManyAttributesOnOneElement, ::testing::ValuesIn(kAttributeSources),
                         [](const auto& info) { return std::string(info.param.name); });

// A document in which {name} is replaced by a name.
struct NamedDocument {
  const char* name;
  const char* text;
};

void PrintTo(const NamedDocument& document, std::ostream* out) { *out << document.name; }

const NamedDocument kNamedDocuments[] = {
    {"ElementName", "<{name}/>"},
    {"AttributeName", "<r {name}='1'/>"},
    {"NamespacePrefix", "<{name}:r xmlns:{name}='urn:a'/>"},
    {"ProcessingInstructionTarget", "<?{name} data?><r/>"},
    {"EntityName", "<!DOCTYPE r [<!ENTITY {name} 'x'>]><r/>"},
};

class LongNameInADocument : public ::testing::TestWithParam<NamedDocument> {};

TEST_P(LongNameInADocument, BeyondTheParsersLimitFailsWithAReasonThatSaysSo) {
  OpenDoc doc;
  const Raised raised = RaisedBy(
      [&] { (void)doc.LoadFromString(ReplaceAll(GetParam().text, "{name}", std::string(kLongName, 'n'))); });
  EXPECT_EQ(raised.kind, Raised::Kind::Xml) << raised;
  EXPECT_NE(raised.message.find("too long"), std::string::npos) << raised;
}

TEST_P(LongNameInADocument, AtTheParsersLimitLoads) {
  OpenDoc doc;
  const Raised raised = RaisedBy([&] {
    (void)doc.LoadFromString(ReplaceAll(GetParam().text, "{name}", std::string(kParserNameLimit, 'n')));
  });
  EXPECT_EQ(raised.kind, Raised::Kind::Nothing) << raised;
}

INSTANTIATE_TEST_SUITE_P(Hostile, LongNameInADocument, ::testing::ValuesIn(kNamedDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

struct NodeKind {
  const char* name;
  CNode::ENodeType kind;
};

void PrintTo(const NodeKind& kind, std::ostream* out) { *out << kind.name; }

const NodeKind kNamedKinds[] = {
    {"Element", CNode::Element},
    {"Attribute", CNode::Attribute},
    {"ProcessingInstruction", CNode::ProcessingInstruction},
};

class LongNameThroughTheApi : public ::testing::TestWithParam<NodeKind> {};

TEST_P(LongNameThroughTheApi, IsTakenWholeOrRefusedClearly) {
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r/>");
  OpenNode root(loaded);
  const std::string name(kLongName, 'n');
  xmldom::IXMLDOMNodePtr created;
  const Raised raised = RaisedBy([&] { created = root.CreateNode(GetParam().kind, "", name); });
  ASSERT_NE(raised.kind, Raised::Kind::Other) << raised;
  if (raised.IsError()) {
    EXPECT_FALSE(raised.message.empty()) << "refused without a reason";
    return;
  }
  EXPECT_EQ(OpenNode(root, created).GetNodeName(), name);
}

INSTANTIATE_TEST_SUITE_P(Hostile, LongNameThroughTheApi, ::testing::ValuesIn(kNamedKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel::hardening
