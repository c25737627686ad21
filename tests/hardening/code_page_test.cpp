// SPDX-License-Identifier: MIT
// Text that the process code page cannot hold. Under an ISO-8859-1 locale a
// document holding U+0100 is read with E_NO_UNICODE_TRANSLATION from every
// operation that would have to give that character, never with a '?' in
// its place; characters the code page holds read as its bytes.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

constexpr com::HRESULT kNoUnicodeTranslation = static_cast<com::HRESULT>(0x80070459);
constexpr const char* kLatin1Locale = "en_US.ISO-8859-1";

// UTF-8 bytes: U+0100 in a name, in text and in an attribute; U+00E9 beside it.
constexpr std::string_view kDocument =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<r a='\xC4\x80' b='\xC3\xA9'>\xC4\x80<e>\xC3\xA9</e><n>\xC4\x80</n><\xC4\x80/></r>";

// One way of reading text out of the loaded document.
struct Reader {
  const char* name;
  std::string (*read)(OpenDoc& doc, OpenNode& root);
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

const Reader kReadersOfU0100[] = {
    {"GetNodeText", [](OpenDoc&, OpenNode& root) { return root.GetNodeText(); }},
    {"ElementValue",
     [](OpenDoc&, OpenNode& root) {
       return OpenNode(root, root.InternalGetAt(CNode::Element, "", "n", 0)).InternalGetElementValue();
     }},
    {"AttributeValue",
     [](OpenDoc&, OpenNode& root) {
       return CNode::GetNodeTextValue(root.InternalGetAt(CNode::Attribute, "", "a", 0));
     }},
    {"NodeName",
     [](OpenDoc&, OpenNode& root) { return OpenNode(root, root.InternalSelect("*[3]", 0)).GetNodeName(); }},
    {"ToXMLString", [](OpenDoc&, OpenNode& root) { return root.ToXMLString(); }},
    {"SaveToString", [](OpenDoc& doc, OpenNode& root) { return doc.SaveToString(root); }},
};

class Latin1CodePage : public ::testing::Test {
 protected:
  void SetUp() override {
    m_locale.emplace(kLatin1Locale);
    if (!m_locale->active()) GTEST_SKIP() << kLatin1Locale << " is missing: scripts/locales makes it";
    WriteFile(m_dir.Path("document.xml"), kDocument);
    m_loaded = m_doc.Load(m_dir.Path("document.xml"));
    m_root.emplace(m_loaded);
  }
  void TearDown() override {
    m_root.reset();
    m_locale.reset();
  }

  TempDir m_dir;
  std::optional<CodePageScope> m_locale;
  OpenDoc m_doc;
  xmldom::IXMLDOMDocument2Ptr m_loaded;
  std::optional<OpenNode> m_root;
};

class TextOutsideTheCodePage : public Latin1CodePage, public ::testing::WithParamInterface<Reader> {};

TEST_P(TextOutsideTheCodePage, RaisesNoUnicodeTranslation) {
  std::string text;
  const Raised raised = RaisedBy([&] { text = GetParam().read(m_doc, *m_root); });
  EXPECT_EQ(raised.kind, Raised::Kind::Com) << raised << ", read as: " << text;
  EXPECT_EQ(raised.code, kNoUnicodeTranslation) << raised;
  EXPECT_FALSE(raised.message.empty()) << "no description";
}

INSTANTIATE_TEST_SUITE_P(Latin1, TextOutsideTheCodePage, ::testing::ValuesIn(kReadersOfU0100),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Latin1CodePage, TextInsideItReadsAsItsBytes) {
  EXPECT_EQ(OpenNode(*m_root, m_root->InternalGetAt(CNode::Element, "", "e", 0)).InternalGetElementValue(),
            "\xE9");
  EXPECT_EQ(CNode::GetNodeTextValue(m_root->InternalGetAt(CNode::Attribute, "", "b", 0)), "\xE9");
}

TEST(CodePageScope, RestoresTheLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  {
    const CodePageScope latin1(kLatin1Locale);
    if (!latin1.active()) GTEST_SKIP() << kLatin1Locale << " is missing: scripts/locales makes it";
    EXPECT_NE(std::setlocale(LC_ALL, nullptr), before);
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
}  // namespace ostrel::hardening
