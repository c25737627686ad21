// SPDX-License-Identifier: MIT
// Entity expansion bombs: the parser refuses them, or whatever loads stays
// small when read back, serialised, queried, validated and transformed.
#include <gtest/gtest.h>

#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Refusing or reading a bomb is quick; only expanding it takes this long.
constexpr int kWatchdogSeconds = 30;

// `levels` entities, each referring `fanOut` times to the one before:
// the last expands to fanOut^levels copies of "lol".
std::string NestedBomb(int levels, int fanOut) {
  std::string text = "<!DOCTYPE r [<!ENTITY e0 \"lol\">";
  for (int level = 1; level <= levels; ++level) {
    text += "<!ENTITY e" + std::to_string(level) + " \"";
    for (int copy = 0; copy < fanOut; ++copy) text += "&e" + std::to_string(level - 1) + ";";
    text += "\">";
  }
  return text + "]><r a=\"&e" + std::to_string(levels) + ";\">&e" + std::to_string(levels) + ";</r>";
}

// One large entity referred to many times: the expansion grows with the
// square of the document's size.
std::string QuadraticBomb(std::size_t entitySize, int references) {
  std::string text = "<!DOCTYPE r [<!ENTITY big \"" + std::string(entitySize, 'x') + "\">]><r>";
  for (int copy = 0; copy < references; ++copy) text += "&big;";
  return text + "</r>";
}

struct Bomb {
  const char* name;
  std::string text;
  double expandedBytes;
};

std::vector<Bomb> Bombs() {
  return {
      {"BillionLaughs", NestedBomb(9, 10), 3e9},
      {"WideLaughs", NestedBomb(5, 60), 3 * 7.8e8},
      {"Quadratic", QuadraticBomb(20000, 20000), 4e8},
  };
}

void PrintTo(const Bomb& bomb, std::ostream* out) { *out << bomb.name; }

// Reads the document back every way a caller can.
std::string ReadEverything(const std::string& text, const std::string& stylesheet) {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  const Raised loading = RaisedBy([&] { loaded = doc.LoadFromString(text); });
  if (loading.IsError()) return "refused: " + loading.message;
  if (loading.kind != Raised::Kind::Nothing) return "escaped: " + loading.message;
  OpenNode root(loaded);
  std::string report = "loaded;";
  report += Describe([&] { (void)root.GetNodeText(); });
  report += Describe([&] { (void)root.ToXMLString(); });
  report += Describe([&] { (void)doc.SaveToString(root); });
  report += Describe([&] { (void)root.InternalSelect("//text()", 1); });
  report += Describe([&] { doc.Validate(root); });
  report += Describe([&] { (void)root.Transform(stylesheet); });
  return report;
}

class EntityBomb : public ::testing::TestWithParam<Bomb> {};

TEST_P(EntityBomb, IsRefusedOrStaysSmallWhateverIsRead) {
  TempDir dir;
  const std::string stylesheet = dir.Path("value.xsl");
  WriteFile(stylesheet,
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:template match='/'><xsl:value-of select='.'/><xsl:value-of select='r/@a'/></xsl:template>"
            "</xsl:stylesheet>");
  const ChildOutcome outcome =
      RunInChild([&] { return ReadEverything(GetParam().text, stylesheet); }, kWatchdogSeconds);
  ASSERT_TRUE(outcome.finished) << "still running after the watchdog's limit";
  EXPECT_FALSE(outcome.crashed) << outcome.report;
  EXPECT_EQ(outcome.report.find("escaped"), std::string::npos) << outcome.report;
  EXPECT_EQ(outcome.report.find("[leaked]"), std::string::npos) << outcome.report;
  // Far below what expanding the bomb once would take.
  EXPECT_LT(outcome.peakKilobytes * 1024.0, kPeakMemoryAllowance * GetParam().expandedBytes / 4) << outcome.report;
}

TEST_P(EntityBomb, LoadingFromAFileIsRefusedToo) {
  TempDir dir;
  const std::string path = dir.Path("bomb.xml");
  WriteFile(path, GetParam().text);
  const ChildOutcome outcome = RunInChild(
      [&] {
        OpenDoc doc;
        return Describe([&] { (void)doc.Load(path); });
      },
      kWatchdogSeconds);
  ASSERT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_LT(outcome.peakKilobytes * 1024.0, kPeakMemoryAllowance * GetParam().expandedBytes / 4) << outcome.report;
}

INSTANTIATE_TEST_SUITE_P(Hostile, EntityBomb, ::testing::ValuesIn(Bombs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntityLoop, IsRefusedWithAReason) {
  OpenDoc doc;
  const Raised raised = RaisedBy(
      [&] { (void)doc.LoadFromString("<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>"); });
  EXPECT_EQ(raised.kind, Raised::Kind::Xml) << raised;
  EXPECT_NE(raised.message.find("ntity"), std::string::npos) << raised;
}

}  // namespace
}  // namespace ostrel::hardening
