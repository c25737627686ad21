// SPDX-License-Identifier: MIT
// Characters XML cannot hold are refused where they would enter the tree,
// so nothing is cut off at a NUL and no saved document fails to load.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Feeds one forbidden character per case to calls that bring strings into the tree, and checks
// that each refuses it and that the document still saves as it was parsed. Each case pairs a name,
// used as the test's suffix, with a string that has the bad character between two good ones. A
// separate test shows that permitted characters survive a write and a read.
struct Refused {
  const char* name;
  std::u16string text;
};
// gtest finds this by argument-dependent lookup and shows the case name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedCharacters : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCharacters, AreRefusedInNamesValuesAndData) {
  const IXMLDOMDocument2Ptr doc = Parse("<r a='x'>t</r>");
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  const BString bad(GetParam().text);

  EXPECT_EQ(root->setAttribute(B("b"), bad), com::E_INVALIDARG);
  EXPECT_EQ(root->put_text(bad), com::E_INVALIDARG);
  IXMLDOMTextPtr text;
  EXPECT_EQ(doc->createTextNode(bad, text.Receive()), com::E_INVALIDARG);
  IXMLDOMElementPtr element;
  EXPECT_EQ(doc->createElement(bad, element.Receive()), com::E_INVALIDARG);

  BString xml;
  ASSERT_EQ(doc->get_xml(&xml), com::S_OK);
  EXPECT_EQ(U8(xml), "<r a=\"x\">t</r>\n");  // nothing changed
}

// The NUL case passes its length, 3, because a string built from the bare literal would end at the
// NUL and hold just "a", which is a valid value.
INSTANTIATE_TEST_SUITE_P(Characters, RefusedCharacters,
                         ::testing::Values(Refused{"Nul", std::u16string(u"a\0b", 3)},
                                           Refused{"ControlCharacter", u"a\u0001b"},
                                           Refused{"Escape", u"a\u001Bb"},
                                           Refused{"NonCharacterFFFE", u"a\uFFFEb"},
                                           Refused{"NonCharacterFFFF", u"a\uFFFFb"}),
                         [](const ::testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST(AcceptedCharacters, TabsLineEndsAndAstralCharactersRoundTrip) {
  const IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  // U+1F600 takes two UTF-16 units, a surrogate pair, so this value is 7 units long. A check that
  // judged surrogates one by one would wrongly refuse it.
  const BString value(u"a\tb\nc\U0001F600");
  ASSERT_EQ(root->put_text(value), com::S_OK);
  BString back;
  ASSERT_EQ(root->get_text(&back), com::S_OK);
  EXPECT_EQ(back, value);
}

}  // namespace
}  // namespace xmldom::testing
