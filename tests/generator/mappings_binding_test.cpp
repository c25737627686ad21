// SPDX-License-Identifier: MIT
// The mappings ostrel-xsd 0.1.0 refused, through a generated binding
// (data/mappings): enumerations of list and union types matched in their
// value space, enumerations of xs:QName and xs:NOTATION matched by namespace
// URI and local name whatever the prefix, lists of qualified names resolved
// in their element's scope, facets of xs:QName, unions with a member of
// xs:QName (a name kept as {uri}local), and the default and fixed values of
// elements of simple and mixed content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mappings.h"

namespace {

using ostrel::binding::CDecimal;
using ostrel::binding::CQName;
using ostrel::binding::CValueError;

constexpr const char* kOwn = "urn:ostrel:tests:mappings";
constexpr const char* kOther = "urn:ostrel:tests:other";

// A root with `content`, its own namespace as default and the other one
// bound to `p`.
mappings::rType Loaded(mappings::CRDoc& doc, const std::string& content, const std::string& attributes = {}) {
  return doc.LoadRFromString("<r xmlns='urn:ostrel:tests:mappings' xmlns:p='urn:ostrel:tests:other' " +
                             attributes + ">" + content + "</r>");
}

TEST(MappingsBinding, EnumerationsOfListsAndUnionsMatchInTheirValueSpace) {
  mappings::CRDoc doc;
  mappings::rType root =
      Loaded(doc, "<pair> 3  4 </pair><pair>1 2</pair><seven>007</seven><seven>seven</seven>");
  EXPECT_EQ(root.GetPairAt(0), mappings::EPairs::Value34);
  EXPECT_EQ(root.GetPairAt(1), mappings::EPairs::Value12);
  EXPECT_EQ(root.GetSevenAt(0), mappings::ESevens::Value7);  // 007 is the integer 7
  EXPECT_EQ(root.GetSevenAt(1), mappings::ESevens::Seven);
  mappings::rType other = Loaded(doc, "<pair>1 3</pair><seven>8</seven>");
  EXPECT_THROW(other.GetPair(), CValueError);
  EXPECT_THROW(other.GetSeven(), CValueError);

  mappings::rType built;
  built.AddPair(mappings::EPairs::Value34);
  built.AddSeven(mappings::ESevens::Value7);
  EXPECT_NE(built.ToXMLString().find(">3 4<"), std::string::npos) << built.ToXMLString();
  EXPECT_NE(built.ToXMLString().find(">7<"), std::string::npos) << built.ToXMLString();
}

TEST(MappingsBinding, EnumerationsOfQualifiedNamesMatchWhateverThePrefix) {
  mappings::CRDoc doc;
  mappings::rType root =
      Loaded(doc, "<kind>p:beta</kind>", "xmlns:q='urn:ostrel:tests:mappings' format='q:jpeg'");
  EXPECT_EQ(root.GetKind(), mappings::EKind::OBeta);  // o:beta in the schema, p:beta here
  EXPECT_EQ(root.GetFormat(), mappings::EFormat::MJpeg);
  EXPECT_THROW(Loaded(doc, "<kind>beta</kind>").GetKind(), CValueError);  // {urn:...:mappings}beta

  mappings::rType built;
  built.SetFormat(mappings::EFormat::MPng);
  built.AddKind(mappings::EKind::OBeta);
  doc.FinalizeRoot(built);
  EXPECT_EQ(built.GetKind(), mappings::EKind::OBeta);
  EXPECT_EQ(built.GetFormat(), mappings::EFormat::MPng);
  doc.Validate(built);
}

TEST(MappingsBinding, ListsOfQualifiedNamesResolveEachItemInTheElementsScope) {
  mappings::CRDoc doc;
  mappings::rType root = Loaded(doc, "<names>p:one two</names>", "refs='p:a  b'");
  const std::vector<CQName> expected = {{kOther, "a", "p"}, {kOwn, "b", ""}};
  EXPECT_EQ(root.GetRefs(), expected);
  const std::vector<CQName> names = {{kOther, "one", "p"}, {kOwn, "two", ""}};
  EXPECT_EQ(root.GetNames(), names);
  EXPECT_THROW(Loaded(doc, "", "refs='z:a'").GetRefs(), CValueError);  // z is bound nowhere

  mappings::rType built;
  built.SetRefs({{kOther, "x", {}}, {kOwn, "y", {}}});
  doc.FinalizeRoot(built);
  const std::vector<CQName> written = {{kOther, "x", {}}, {kOwn, "y", {}}};
  EXPECT_EQ(built.GetRefs(), written);
  doc.Validate(built);
}

TEST(MappingsBinding, FacetsOfQualifiedNamesAreCheckedOnTheirText) {
  mappings::rType built;
  built.AddShort(CQName{kOwn, "abc", {}});
  EXPECT_THROW(built.SetShort(CQName{kOwn, "abcd", {}}),
               CValueError);  // pattern: a local name of 1 to 3 letters
}

TEST(MappingsBinding, UnionsWithQualifiedNamesKeepTheNameTheyRead) {
  mappings::CRDoc doc;
  mappings::rType root = Loaded(doc, "<mixed>12</mixed><mixed>p:name</mixed>");
  EXPECT_EQ(root.GetMixedAt(0), "12");
  EXPECT_EQ(root.GetMixedAt(1), "{urn:ostrel:tests:other}name");

  // Written where p means nothing: the name gets a prefix of its own.
  mappings::rType built;
  built.AddMixed(root.GetMixedAt(1));
  built.AddMixed("5");
  doc.FinalizeRoot(built);
  EXPECT_EQ(built.GetMixedAt(0), "{urn:ostrel:tests:other}name");
  EXPECT_EQ(built.GetMixedAt(1), "5");
  doc.Validate(built);
}

TEST(MappingsBinding, AnEmptyElementOfSimpleContentReadsAsItsDefault) {
  mappings::CRDoc doc;
  mappings::rType root = Loaded(doc, "<amount/><total>10</total>");
  EXPECT_EQ(root.GetAmount().GetValue(), *CDecimal::Parse("0.00"));
  EXPECT_EQ(root.GetAmount().GetCurrency(), "EUR");
  EXPECT_EQ(Loaded(doc, "<amount>1.5</amount>").GetAmount().GetValue(), *CDecimal::Parse("1.5"));
  EXPECT_EQ(Loaded(doc, "<total/>").GetTotal().GetValue(), *CDecimal::Parse("10"));
  // The validator compares a fixed value as text: 10.0 is not 10.
  EXPECT_THROW(Loaded(doc, "<total>10.0</total>").GetTotal().GetValue(), CValueError);

  mappings::price total = root.GetTotal();
  EXPECT_THROW(total.SetValue(*CDecimal::Parse("11")), CValueError);
  total.SetValue(*CDecimal::Parse("10"));
  mappings::rType built;
  mappings::price added = built.AddNewTotal();
  EXPECT_THROW(added.SetValue(*CDecimal::Parse("9")), CValueError);
}

TEST(MappingsBinding, AnEmptyElementOfMixedContentReadsAsItsDefaultOrFixedText) {
  mappings::CRDoc doc;
  mappings::rType root = Loaded(doc, "<remark/><comment/>");
  EXPECT_EQ(root.GetRemark().GetText(), "none");
  EXPECT_EQ(root.GetCommentElement().GetText(), "no comment");
  EXPECT_EQ(Loaded(doc, "<comment>said</comment>").GetCommentElement().GetText(), "said");
  EXPECT_THROW(Loaded(doc, "<remark>some</remark>").GetRemark().GetText(), CValueError);
  EXPECT_THROW(Loaded(doc, "<remark><b>none</b></remark>").GetRemark().GetText(), CValueError);

  mappings::note remark = root.GetRemark();
  EXPECT_THROW(remark.SetText("other"), CValueError);
  remark.SetText("none");
  EXPECT_EQ(remark.GetText(), "none");
}

TEST(MappingsBinding, SimpleContentOfQualifiedNamesReadsInTheElementsScope) {
  mappings::CRDoc doc;
  mappings::rType root = Loaded(doc, "<ref note='n'>p:target</ref>");
  EXPECT_EQ(root.GetRef().GetValue(), (CQName{kOther, "target", {}}));
  mappings::rType built;
  mappings::reference ref = built.AddNewRef();
  ref.SetValue(CQName{kOther, "there", {}});
  EXPECT_EQ(ref.GetValue(), (CQName{kOther, "there", {}}));
}

}  // namespace
