// SPDX-License-Identifier: MIT
// A long-running builder: documents built one after another through the
// scratch document while an unrelated scratch node is held. Each document's
// "tmp" elements must go once nothing holds them, so the memory in use stays
// flat however many documents are built (counted in live blocks, not timed).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "allocation/failing_allocator.h"
#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

class ItemsDoc : public OpenDoc {
 public:
  ItemsDoc() { SetRootElementName("urn:growth", "items"); }
};

void BuildAndSaveOne(ItemsDoc& doc) {
  OpenNode root;
  for (int i = 0; i < 500; ++i) {
    OpenNode item;
    item.InternalAppend(CNode::Element, "urn:growth", "sku", std::string("s").append(std::to_string(i)));
    item.InternalAppend(CNode::Attribute, "", "n", std::to_string(i));
    root.InternalAppendNode("urn:growth", "item", item, xmldom::IXMLDOMNodePtr());
  }
  const std::string saved = doc.SaveToString(root);
  ASSERT_NE(saved.find("s499"), std::string::npos);
}

TEST(ScratchGrowth, BuildingDocumentAfterDocumentWithAScratchNodeHeldStaysFlat) {
  ItemsDoc doc;
  std::optional<OpenNode> held(std::in_place);  // keeps the scratch document for the whole run
  held->InternalAppend(CNode::Element, "", "unrelated", "kept");
  for (int i = 0; i < 10; ++i) BuildAndSaveOne(doc);  // first use of every cache
  const std::int64_t after_ten = LiveBlocks();
  for (int i = 10; i < 200; ++i) BuildAndSaveOne(doc);
  // One document left behind would be thousands of blocks.
  EXPECT_LT(LiveBlocks() - after_ten, 100) << "blocks after 10 documents: " << after_ten;
  EXPECT_EQ(held->ChildCountInternal(CNode::Element, "", "unrelated"), 1);
}

}  // namespace
}  // namespace ostrel::hardening
