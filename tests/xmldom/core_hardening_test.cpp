// Trees built through the node layer that hostile or careless callers can
// make: entity references multiplied after loading.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// A document declaring one entity of `size` characters, referenced once, so
// it loads; references are then added through createNode, `copies` times.
class EntityCopies : public ::testing::Test {
 protected:
  static constexpr std::size_t kEntitySize = 256 * 1024;

  void SetUp() override {
    doc_ = NewDocument();
    doc_->put_validateOnParse(false);
    bool ok = false;
    const std::string xml =
        "<!DOCTYPE r [<!ENTITY big '" + std::string(kEntitySize, 'x') + "'>]><r>&big;</r>";
    ASSERT_EQ(doc_->loadXML(B(xml), &ok), com::S_OK);
    ASSERT_TRUE(ok);
    root_ = Root(doc_);
  }

  void AddReferences(int copies) {
    for (int i = 0; i < copies; ++i) Append(root_.get(), NsNode(doc_, NODE_ENTITY_REFERENCE, "big", "").get());
  }

  IXMLDOMDocument2Ptr doc_;
  IXMLDOMElementPtr root_;
};

TEST_F(EntityCopies, ReadWithinTheAllowanceGivesTheWholeExpansion) {
  AddReferences(3);
  EXPECT_EQ(NodeText(root_.get()), std::string(4 * kEntitySize, 'x'));
}

TEST_F(EntityCopies, ReadFarBeyondTheAllowanceFailsWithAReason) {
  AddReferences(300);  // 75 MB of replacement text
  BString text;
  EXPECT_EQ(root_->get_text(&text), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("entity expansion exceeds"), std::string::npos);
  EXPECT_EQ(doc_->get_text(&text), com::E_FAIL);
}

TEST_F(EntityCopies, MarkupWritesTheReferencesUnexpanded) {
  AddReferences(300);
  std::string expected = "<r>";
  for (int i = 0; i < 301; ++i) expected += "&big;";
  EXPECT_EQ(Xml(root_.get()), expected + "</r>");
}

}  // namespace
}  // namespace xmldom::testing
