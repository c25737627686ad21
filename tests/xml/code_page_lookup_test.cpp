// SPDX-License-Identifier: MIT
// Namespace URIs and names through the code page in the lookups that keep
// their last conversion: a changed URI or a changed locale must be seen at
// once, and prefix lookup must not fail on attribute values that have
// nothing to do with the URI.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "../com/locale_scope.h"
#include "ostrel/com/error_info.h"
#include "test_support.h"

namespace ostrel::testing {
namespace {

constexpr const char* kUtf8 = "C.UTF-8";
constexpr const char* kLatin1 = "en_US.ISO-8859-1";

// In urn:a one child c, in urn:b two children c; in no namespace four
// children ķ and three children Ä·. The bytes C4 B7 spell ķ in UTF-8
// and Ä· in Latin-1. The attributes v, ķ and Ä· hold those same numbers.
constexpr std::string_view kTree =
    "<r xmlns:p='urn:a' xmlns:q='urn:b' p:v='1' q:v='2' \xC4\xB7='4' \xC3\x84\xC2\xB7='3'>"
    "<p:c/><q:c/><q:c/><\xC4\xB7/><\xC4\xB7/><\xC4\xB7/><\xC4\xB7/>"
    "<\xC3\x84\xC2\xB7/><\xC3\x84\xC2\xB7/><\xC3\x84\xC2\xB7/></r>";
const std::string kNone;
const std::string kA = "urn:a";
const std::string kB = "urn:b";
const std::string kC = "c";
const std::string kV = "v";
const std::string kBytesC4B7 = "\xC4\xB7";

TestNode RootOf(xmldom::IXMLDOMDocument2Ptr& document) { return TestNode(document); }

int Matching(TestNode& root, const std::function<bool(const xmldom::IXMLDOMNodePtr&)>& test) {
  int count = 0;
  for (int index = 0; index < ChildNodeCount(root.m_spNode); ++index)
    count += test(ChildAt(root.m_spNode, index));
  return count;
}

// How many children one lookup finds in kTree for a namespace URI and a
// name (for attributes: the number the attribute holds, 0 when absent).
using NameLookup = std::function<int(TestNode& root, const std::string& uri, const std::string& name)>;

struct NameLookupCase {
  const char* label;
  bool attribute;  // looks up v rather than c
  NameLookup lookup;

  friend void PrintTo(const NameLookupCase& c, std::ostream* out) { *out << c.label; }
};

const NameLookupCase kNameLookups[] = {
    {"ChildCount", false,
     [](TestNode& root, const std::string& uri, const std::string& name) {
       return root.ChildCountInternal(CNode::Element, uri, name);
     }},
    {"Positional", false,
     [](TestNode& root, const std::string& uri, const std::string& name) {
       int found = 0;
       while (XmlErrorOf([&] { root.InternalGetAt(CNode::Element, uri, name, found); }) == "<none>") ++found;
       return found;
     }},
    {"Walk", false,
     [](TestNode& root, const std::string& uri, const std::string& name) {
       int found = 0;
       for (auto child = root.InternalGetFirstChild(CNode::Element, uri, name); child;
            child = root.InternalGetNextChild(CNode::Element, uri, name, child)) {
         ++found;
       }
       return found;
     }},
    {"NamesMatch", false,
     [](TestNode& root, const std::string& uri, const std::string& name) {
       return Matching(
           root, [&](const xmldom::IXMLDOMNodePtr& child) { return CNode::NamesMatch(child, uri, name); });
     }},
    {"CompareChildName", false,
     [](TestNode& root, const std::string& uri, const std::string& name) {
       return Matching(root, [&](const xmldom::IXMLDOMNodePtr& child) {
         return root.CompareChildName(child, uri, "x:" + name);
       });
     }},
    {"AttributeValue", true,
     [](TestNode& root, const std::string& uri, const std::string& name) {
       if (!root.InternalHasChild(CNode::Attribute, uri, name)) return 0;
       return std::stoi(
           TestNode(root, root.InternalGetAt(CNode::Attribute, uri, name, 0)).InternalGetElementValue());
     }},
};

class NameLookupCodePageTest : public ::testing::TestWithParam<NameLookupCase> {};

TEST_P(NameLookupCodePageTest, FollowsEachChangeOfURINameAndLocale) {
  const com_test::LocaleScope utf8(kUtf8);
  ASSERT_TRUE(utf8.Ok());
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(kTree);
  TestNode root = RootOf(document);
  const NameLookup& lookup = GetParam().lookup;
  const std::string& plain = GetParam().attribute ? kV : kC;
  EXPECT_EQ(lookup(root, kA, plain), 1);
  EXPECT_EQ(lookup(root, kB, plain), 2);
  EXPECT_EQ(lookup(root, kA, plain), 1);
  EXPECT_EQ(lookup(root, kNone, kBytesC4B7), 4);
  EXPECT_EQ(lookup(root, kA, plain), 1);
  EXPECT_EQ(lookup(root, kNone, kBytesC4B7), 4);
  // The very same call again, in another locale.
  const com_test::LocaleScope latin1(kLatin1);
  if (!latin1.Ok()) GTEST_SKIP() << kLatin1 << " is not installed";
  EXPECT_EQ(lookup(root, kNone, kBytesC4B7), 3);
}

// More distinct names than a call site keeps, each asked for twice: what a
// lookup finds must not depend on what the site converted before.
TEST_P(NameLookupCodePageTest, EachOfManyNamesFindsItsOwn) {
  constexpr int kNames = 40;
  const auto name = [](int k) { return std::string("n").append(std::to_string(k)); };
  const auto count = [](int k) { return k % 3 + 1; };
  std::string attributes;
  std::string children;
  for (int k = 0; k < kNames; ++k) {
    attributes.append(" ").append(name(k)).append("='").append(std::to_string(count(k))).append("'");
    for (int copy = 0; copy < count(k); ++copy) children.append("<").append(name(k)).append("/>");
  }
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r" + attributes + ">" + children + "</r>");
  TestNode root = RootOf(document);
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < kNames; ++k) EXPECT_EQ(GetParam().lookup(root, kNone, name(k)), count(k)) << name(k);
  }
}

INSTANTIATE_TEST_SUITE_P(Lookups, NameLookupCodePageTest, ::testing::ValuesIn(kNameLookups),
                         [](const ::testing::TestParamInfo<NameLookupCase>& info) {
                           return info.param.label;
                         });

// The prefix declared in kTree for a namespace URI, as one operation gives it.
using PrefixLookup = std::function<std::string(TestNode& root, const std::string& uri)>;

struct PrefixLookupCase {
  const char* label;
  PrefixLookup lookup;

  friend void PrintTo(const PrefixLookupCase& c, std::ostream* out) { *out << c.label; }
};

const PrefixLookupCase kPrefixLookups[] = {
    {"LookupPrefix",
     [](TestNode& root, const std::string& uri) { return TestNode::LookupPrefix(root.m_spNode, uri); }},
    {"CreateNode",
     [](TestNode& root, const std::string& uri) {
       const std::string name = NodeName(root.CreateNode(CNode::Element, uri, "n"));
       return name.substr(0, name.find(':'));
     }},
};

class PrefixLookupChangeTest : public ::testing::TestWithParam<PrefixLookupCase> {
 protected:
  MappingReset m_mapping;
};

TEST_P(PrefixLookupChangeTest, FollowsEachChangeOfURI) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(kTree);
  TestNode root = RootOf(document);
  const PrefixLookup& lookup = GetParam().lookup;
  EXPECT_EQ(lookup(root, kA), "p");
  EXPECT_EQ(lookup(root, kB), "q");
  EXPECT_EQ(lookup(root, kA), "p");
}

INSTANTIATE_TEST_SUITE_P(Lookups, PrefixLookupChangeTest, ::testing::ValuesIn(kPrefixLookups),
                         [](const ::testing::TestParamInfo<PrefixLookupCase>& info) {
                           return info.param.label;
                         });

TEST(PrefixLookupCodePageTest, AttributeValuesTheCodePageCannotExpressArePassedOver) {
  const MappingReset mapping;
  const com_test::LocaleScope latin1(kLatin1);
  if (!latin1.Ok()) GTEST_SKIP() << kLatin1 << " is not installed";
  // The euro sign has no Latin-1 form; it stands before the declaration.
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r price='\xE2\x82\xAC' xmlns:a='urn:u'><c/></r>");
  TestNode root(document);
  EXPECT_EQ(TestNode::LookupPrefix(ChildAt(root.m_spNode, 0), "urn:u"), "a");
  EXPECT_EQ(root.AdjustQualifiedName("urn:u", "item"), "a:item");
}

TEST(PrefixLookupCodePageTest, AURITheCodePageCannotExpressFindsNoPrefixAndReportsNothing) {
  const MappingReset mapping;
  const com_test::LocaleScope utf8(kUtf8);
  ASSERT_TRUE(utf8.Ok());
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r xmlns:a='urn:u'/>");
  TestNode root(document);
  ASSERT_EQ(com::ReportError(com::E_FAIL, com::IErrorInfo::iid, u"earlier failure"), com::E_FAIL);
  EXPECT_EQ(TestNode::LookupPrefix(root.m_spNode, "urn:\xFF"), "");
  // The earlier information is still the thread's.
  com::IErrorInfo* info = nullptr;
  ASSERT_EQ(com::GetErrorInfo(&info), com::S_OK);
  const auto held = com::ComPtr<com::IErrorInfo>::Attach(info);
  com::BString description;
  EXPECT_EQ(held->GetDescription(&description), com::S_OK);
  EXPECT_EQ(description.view(), u"earlier failure");
}

}  // namespace
}  // namespace ostrel::testing
