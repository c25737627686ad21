// SPDX-License-Identifier: MIT
// A root in a default namespace whose local elements are unqualified (no
// namespace), built as generated code builds it: after saving and loading
// every element keeps its namespace.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using xmldom::IXMLDOMNodePtr;

// Checks that elements without a namespace stay that way below a root that has one. BuildOrder
// fills a COrderType from sku and quantity pairs, COrderDoc finalizes, saves and validates it, and
// ReadItems and ExpectNamespaces examine the result both in memory and after loading. The fixture
// runs with the root's default namespace declared explicitly and with the declaration left to the
// output step.
constexpr const char* kOrderNs = "urn:ostrel:test:order";

class CItemType : public CNode {
 public:
  CItemType() = default;
  CItemType(CNode& parent, IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

  // The empty namespace is deliberate: local elements of this schema are unqualified, and kOrderNs
  // belongs to the root alone.
  void AddSku(const std::string& value) { InternalAppend(Element, "", "sku", value); }
  std::string GetSku() { return GetNodeTextValue(InternalGetAt(Element, "", "sku", 0)); }
  void AddQuantity(const std::string& value) { InternalAppend(Element, "", "quantity", value); }
  std::string GetQuantity() { return GetNodeTextValue(InternalGetAt(Element, "", "quantity", 0)); }
};

class COrderType : public CNode {
 public:
  COrderType() = default;
  explicit COrderType(xmldom::IXMLDOMDocument2Ptr& document) : CNode(document) {}

  void SetNumber(const std::string& value) { InternalAppend(Attribute, "", "number", value); }
  std::string GetNumber() { return GetNodeTextValue(InternalGetAt(Attribute, "", "number", 0)); }
  void AddItem(CItemType& item) { InternalAppendNode("", "item", item, nullptr); }
  int GetItemCount() { return ChildCountInternal(Element, "", "item"); }
  // The index counts from 0 and has to stay below GetItemCount.
  CItemType GetItemAt(int index) { return {*this, InternalGetAt(Element, "", "item", index)}; }
};

// Declares the default namespace on the root when asked to; without it the
// root's namespace is declared implicitly on output.
class COrderDoc : public CDoc {
 public:
  explicit COrderDoc(bool declareDefault) : m_declareDefault(declareDefault) {
    SetRootElementName(kOrderNs, "order");
    SetSchemaLocation(TestData("order.xsd").string());
  }

 protected:
  void OnFinalizeRootElement(CNode& root) override {
    // An empty prefix stands for the default namespace. Children without a namespace then have to
    // undo it in the output with xmlns="", or they would load again as members of kOrderNs.
    if (m_declareDefault) DeclareNamespace(root, "", kOrderNs);
  }

 private:
  bool m_declareDefault;
};

using Item = std::pair<std::string, std::string>;  // sku, quantity
const std::vector<Item> kItems{{"A-1", "2"}, {"B-7", "10"}};

// Sku comes before quantity in each item, because children keep the order of the calls. An item is
// appended once both are set.
void BuildOrder(COrderType& order, const std::vector<Item>& items) {
  order.SetNumber("42");
  for (const auto& [sku, quantity] : items) {
    CItemType item;
    item.AddSku(sku);
    item.AddQuantity(quantity);
    order.AddItem(item);
  }
}

// Returns the pairs in document order, so the result can be compared directly with kItems.
std::vector<Item> ReadItems(COrderType& order) {
  std::vector<Item> items;
  for (int index = 0; index < order.GetItemCount(); ++index) {
    CItemType item = order.GetItemAt(index);
    items.emplace_back(item.GetSku(), item.GetQuantity());
  }
  return items;
}

// The root in the order namespace, every element below it in none.
void ExpectNamespaces(const IXMLDOMNodePtr& root) {
  EXPECT_EQ(NamespaceOf(root), kOrderNs);
  int elements = 0;
  for (IXMLDOMNodePtr item = FirstChild(root); item; item = NextSibling(item)) {
    EXPECT_EQ(NamespaceOf(item), "") << NodeName(item);
    for (IXMLDOMNodePtr field = FirstChild(item); field; field = NextSibling(field)) {
      EXPECT_EQ(NamespaceOf(field), "") << NodeName(field);
      ++elements;
    }
  }
  // Two items with two fields each give 4. Without this count the loops would also pass on a tree
  // that has no items at all.
  EXPECT_EQ(elements, 2 * static_cast<int>(kItems.size()));
}

class EndToEndOrderTest : public ::testing::TestWithParam<bool> {
 protected:
  EndToEndOrderTest() { BuildOrder(m_order, kItems); }

  MappingReset m_mapping;
  // Initialised from the test parameter, so each run gets a document class that either declares
  // the default namespace or does not.
  COrderDoc m_doc{GetParam()};
  COrderType m_order;
  TempDir m_dir;
};

TEST_P(EndToEndOrderTest, UnqualifiedElementsKeepNoNamespaceThroughSaveAndLoad) {
  const std::string path = m_dir.Path("order.xml");
  m_doc.Save(path, m_order);
  // Save finalizes m_order in place, so the tree in memory is checked as well as the reloaded
  // copies.
  ExpectNamespaces(m_order.GetDOMNode());

  xmldom::IXMLDOMDocument2Ptr fromFile = m_doc.Load(path);
  xmldom::IXMLDOMDocument2Ptr fromText = m_doc.LoadFromString(m_doc.SaveToString(m_order));
  // Pointers are used because the elements of an initializer list are const, while the COrderType
  // constructor takes a document it may modify.
  for (xmldom::IXMLDOMDocument2Ptr* document : {&fromFile, &fromText}) {
    COrderType loaded(*document);
    ExpectNamespaces(loaded.GetDOMNode());
    EXPECT_EQ(loaded.GetNumber(), "42");
    EXPECT_EQ(ReadItems(loaded), kItems);
  }
}

TEST_P(EndToEndOrderTest, BuiltAndReloadedOrdersValidate) {
  // The built tree is validated before it is saved, so a failure here cannot come from writing or
  // loading.
  EXPECT_NO_THROW(m_doc.Validate(m_order));
  const std::string path = m_dir.Path("order.xml");
  m_doc.Save(path, m_order);
  xmldom::IXMLDOMDocument2Ptr document = m_doc.Load(path);
  COrderType loaded(document);
  EXPECT_NO_THROW(m_doc.Validate(loaded));
}

// Runs each test with false (ImplicitDefault) and then true (ExplicitDefault).
INSTANTIATE_TEST_SUITE_P(Declaration, EndToEndOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ExplicitDefault" : "ImplicitDefault";
                         });

TEST(EndToEndOrderInvalidTest, QuantityThatIsNotPositiveDoesNotValidate) {
  COrderDoc doc(true);
  COrderType order;
  // The sku and number match those of the valid order, which leaves the quantity "0" as the fault
  // to be found.
  BuildOrder(order, {{"A-1", "0"}});
  const std::string message = XmlErrorOf([&] { doc.Validate(order); });
  EXPECT_NE(message, "<none>");
  EXPECT_NE(message, "");
}

}  // namespace
}  // namespace ostrel::testing
