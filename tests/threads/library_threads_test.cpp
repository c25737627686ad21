// SPDX-License-Identifier: MIT
// The library on several threads: each thread builds documents in its own
// scratch document through generated-style classes, saves, validates,
// transforms, loads and reads them back, all at the same time, and gets what
// one thread alone gets.
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ostrel/xml.h"
#include "thread_test_support.h"

namespace threads::testing {
namespace {

using ostrel::CDoc;
using ostrel::CNode;
using xmldom::IXMLDOMNodePtr;

// RunCase builds a tree of orders, validates, saves and transforms it, then loads it back from the
// file and from the saved string, collecting each result as text. The first test compares lists
// made on eight threads with lists made beforehand by one thread. The other two tests look at the
// scratch document that holds nodes built without a parent: each thread has its own, and it stays
// alive while a node in it is still wrapped. Wrappers made from a parent and a node refer to
// elements that already exist.
constexpr char kNamespace[] = "urn:ostrel:test:threads";

// Qualified local elements belong to the target namespace, while the id attribute belongs to none.
// This is why the classes below pass kNamespace for elements and an empty URI for id.
constexpr char kSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="urn:ostrel:test:threads" xmlns="urn:ostrel:test:threads" elementFormDefault="qualified">
  <xs:element name="orders">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="order" maxOccurs="unbounded">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="item" maxOccurs="unbounded">
                <xs:complexType>
                  <xs:sequence>
                    <xs:element name="sku" type="xs:string"/>
                    <xs:element name="qty" type="xs:positiveInteger"/>
                  </xs:sequence>
                </xs:complexType>
              </xs:element>
            </xs:sequence>
            <xs:attribute name="id" type="xs:string" use="required"/>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>)";

// XPath 1.0 ignores default namespaces, so the paths need the prefix t to match anything. Two
// valid orders give orders=2 qty=4, from the quantities 1, 1 and 2.
constexpr char kStylesheet[] = R"xsl(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:t="urn:ostrel:test:threads">
  <xsl:output method="text"/>
  <xsl:template match="/">orders=<xsl:value-of select="count(//t:order)"/> qty=<xsl:value-of select="sum(//t:qty)"/></xsl:template>
</xsl:stylesheet>)xsl";

// A default-constructed item stands alone until AddItem puts it into an order; the second
// constructor wraps a node already in a tree.
class CItem : public CNode {
 public:
  CItem() = default;
  CItem(CNode& parent, IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

  // The schema's sequence wants sku before qty and both methods append, so callers have to call
  // this one first.
  void AddSku(const std::string& value) { InternalAppend(Element, kNamespace, "sku", value); }
  void AddQty(int value) { InternalAppend(Element, kNamespace, "qty", std::to_string(value)); }
  std::string GetSku() { return GetNodeTextValue(InternalGetAt(Element, kNamespace, "sku", 0)); }
  std::string GetQty() { return GetNodeTextValue(InternalGetAt(Element, kNamespace, "qty", 0)); }
};

class COrder : public CNode {
 public:
  COrder() = default;
  COrder(CNode& parent, IXMLDOMNodePtr node) : CNode(parent, std::move(node)) {}

  void SetId(const std::string& value) { InternalSet(Attribute, "", "id", value); }
  std::string GetId() { return GetNodeTextValue(InternalGetAt(Attribute, "", "id", 0)); }
  void AddItem(CItem& item) { InternalAppendNode(kNamespace, "item", item, nullptr); }
  int GetItemCount() { return ChildCountInternal(Element, kNamespace, "item"); }
  // index counts from 0; Read keeps it below GetItemCount.
  CItem GetItemAt(int index) { return {*this, InternalGetAt(Element, kNamespace, "item", index)}; }
};

class COrders : public CNode {
 public:
  COrders() = default;
  explicit COrders(xmldom::IXMLDOMDocument2Ptr& document) : CNode(document) {}

  void AddOrder(COrder& order) { InternalAppendNode(kNamespace, "order", order, nullptr); }
  // Appends an empty order element at once and returns a wrapper for it, so what the caller then
  // adds goes straight into this tree.
  COrder AddNewOrder() { return {*this, InternalAppend(Element, kNamespace, "order", "")}; }
  // The walk, as generated getters walk a member.
  std::vector<COrder> Orders() {
    std::vector<COrder> orders;
    // Each step continues from the node found last, and a null node ends the walk. Without any
    // order element the result is an empty vector.
    for (IXMLDOMNodePtr node = InternalGetFirstChild(Element, kNamespace, "order"); node;
         node = InternalGetNextChild(Element, kNamespace, "order", node)) {
      // node is copied and not moved, because the loop's next step still reads it.
      orders.emplace_back(*this, node);
    }
    return orders;
  }
};

// The root name and the schema path are set in the constructor, so one object serves for
// validating, saving and loading.
class COrdersDoc : public CDoc {
 public:
  explicit COrdersDoc(const std::string& schema) {
    SetRootElementName(kNamespace, "orders");
    SetSchemaLocation(schema);
  }

 protected:
  // The empty prefix makes kNamespace the default namespace on the root.
  void OnFinalizeRootElement(CNode& root) override { DeclareNamespace(root, "", kNamespace); }
};

struct Case {
  int orders;
  bool invalid;
};

// Half the orders are built in the scratch document and copied in, half in place.
void Build(COrders& root, const Case& c) {
  // Order o gets o % 3 + 1 items, so orders 0 to 3 get 1, 2, 3 and 1.
  for (int o = 0; o < c.orders; ++o) {
    COrder built;
    // For an even o this wraps an element already under root; for an odd o it is the separate
    // order, which has to be added once it is filled.
    COrder order = o % 2 == 0 ? root.AddNewOrder() : built;
    order.SetId(std::string("o").append(std::to_string(o)));
    for (int i = 0; i <= o % 3; ++i) {
      CItem item;
      // i is at most 2, so o * 10 + i gives every item its own number: item 1 of order 2 becomes
      // s21.
      item.AddSku(std::string("s").append(std::to_string(o * 10 + i)));
      // In an invalid case all items of the last order get 0, which xs:positiveInteger rejects.
      item.AddQty(c.invalid && o == c.orders - 1 ? 0 : i + 1);
      order.AddItem(item);
    }
    // Only odd orders are added here, since even ones are in the tree already. Adding before the
    // next pass keeps the orders in the sequence of o.
    if (o % 2 != 0) root.AddOrder(order);
  }
}

// Flattens the tree so that it can be compared as a string. Two valid orders give
// o0:s0x1,o1:s10x1,s11x2,
std::string Read(COrders& root) {
  std::string text;
  for (COrder& order : root.Orders()) {
    text += order.GetId() + ":";
    const int count = order.GetItemCount();
    for (int i = 0; i < count; ++i) {
      CItem item = order.GetItemAt(i);
      text += item.GetSku() + "x" + item.GetQty() + ",";
    }
  }
  return text;
}

// Only CXmlException becomes text, so the message is compared along with the verdict. Anything
// else leaves RunCase as an exception.
std::string ValidationOf(COrdersDoc& doc, CNode& root) {
  try {
    doc.Validate(root);
    return "valid";
  } catch (const ostrel::CXmlException& error) {
    return "invalid: " + error.GetMessage();
  }
}

// The list has seven entries: the verdict on the built tree, the saved text, the transform's
// output, then content and verdict for the document loaded from the file and for the one loaded
// from the string.
std::vector<std::string> RunCase(const Case& c, const std::string& schema, const std::string& stylesheet,
                                 const std::string& path) {
  std::vector<std::string> seen;
  COrdersDoc doc(schema);
  COrders root;
  Build(root, c);
  seen.push_back(ValidationOf(doc, root));
  seen.push_back(doc.SaveToString(root));
  doc.Save(path, root);
  seen.push_back(root.Transform(stylesheet));
  // Both documents are loaded before the first pass, so seen[1] is read before the pushes in the
  // loop can move the vector's strings. The loop variable is a non-const copy because the COrders
  // constructor takes a non-const reference.
  for (xmldom::IXMLDOMDocument2Ptr loaded : {doc.Load(path), doc.LoadFromString(seen[1])}) {
    COrders again(loaded);
    seen.push_back(Read(again));
    seen.push_back(ValidationOf(doc, again));
  }
  return seen;
}

constexpr int kThreads = 8;
constexpr int kIterations = 60;

TEST(LibraryThreads, EachThreadBuildsReadsSavesAndValidatesItsOwnDocuments) {
  ScratchDirectory directory("library-threads");
  const std::string schema = directory.Write("orders.xsd", kSchema);
  const std::string stylesheet = directory.Write("summary.xsl", kStylesheet);
  // Orders range from 1 to 7 and every fifth iteration is invalid. Thread 2 at iteration 5 gets 1
  // + 7 % 7 = 1 order, invalid, which is entry 1 of the expected list.
  const auto case_for = [](int thread, int iteration) {
    return Case{1 + (thread + iteration) % 7, iteration % 5 == 0};
  };

  std::vector<std::vector<std::string>> expected;
  // Valid comes before invalid for each count, which gives 14 lists at index (orders - 1) * 2 +
  // invalid.
  for (int orders = 1; orders <= 7; ++orders) {
    for (const bool invalid : {false, true}) {
      expected.push_back(
          RunCase({orders, invalid}, schema, stylesheet, (directory.path() / "one.xml").string()));
    }
  }
  // Entries 0 and 1 are one order, valid and invalid. Checking their verdicts shows that the
  // schema is really applied; otherwise the threads could agree on results that prove nothing.
  ASSERT_EQ(expected[0][0], "valid");
  ASSERT_NE(expected[1][0], "valid");

  std::vector<std::string> failures(kThreads);
  RunTogether(kThreads, [&](int thread) {
    const std::string path = (directory.path() / std::to_string(thread).append(".xml")).string();
    for (int iteration = 0; iteration < kIterations && failures[thread].empty(); ++iteration) {
      const Case c = case_for(thread, iteration);
      try {
        const auto seen = RunCase(c, schema, stylesheet, path);
        if (seen != expected[static_cast<std::size_t>((c.orders - 1) * 2 + (c.invalid ? 1 : 0))]) {
          failures[thread] = "iteration " + std::to_string(iteration) + " differs";
        }
      } catch (const std::exception& error) {
        // An exception that left a std::thread's function would end the whole program, so it is
        // kept as this thread's failure.
        failures[thread] = "iteration " + std::to_string(iteration) + ": " + error.what();
      }
      // Each thread's scratch document goes with its last scratch wrapper.
      CDoc::CheckDocumentCounter();
    }
  });
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(failures[thread], "") << "thread " << thread;
}

// Reported count of a document: one AddRef and one Release.
std::uint32_t ReportedCount(com::IUnknown* object) {
  // Release returns the count after its own decrement, so the result includes the reference held
  // by the caller's pointer.
  object->AddRef();
  return object->Release();
}

// Sees the scratch members of the calling thread.
struct ScratchProbe : CDoc {
  static bool Idle() { return !m_spDocument && !m_spFragment; }
};

// While one thread holds a scratch node, another thread's last scratch
// wrapper still releases that other thread's scratch document.
TEST(LibraryThreads, EachThreadHasItsOwnScratchDocument) {
  // Only the addresses are compared and the pointers are never followed, since both scratch
  // documents may be gone by then.
  std::vector<xmldom::IXMLDOMDocument2*> scratch(2, nullptr);
  // vector<bool> packs its elements into shared words, so the two writes must not overlap. The
  // released latch orders them: thread 1 writes before it counts down, thread 0 after it has
  // waited.
  std::vector<bool> idle_after_release(2, false);
  std::latch both_built(2);
  std::latch released(1);
  RunTogether(2, [&](int thread) {
    // The optional lets thread 1 destroy its wrapper in the middle of the function, while thread 0
    // keeps its own until the lambda ends.
    std::optional<CItem> item(std::in_place);
    item->AddSku("x");
    scratch[thread] = CDoc::GetDocument().get();
    // Both scratch documents exist at this point, so the two recorded addresses can't be one
    // address used twice.
    both_built.arrive_and_wait();
    if (thread == 1) {
      item.reset();
      idle_after_release[1] = ScratchProbe::Idle();
      released.count_down();
    } else {
      // Thread 0 still holds its item here, so its scratch members must be set even though thread
      // 1 has let go of its own.
      released.wait();
      idle_after_release[0] = ScratchProbe::Idle();
    }
  });
  EXPECT_NE(scratch[0], scratch[1]);
  EXPECT_TRUE(idle_after_release[1]);
  EXPECT_FALSE(idle_after_release[0]);
}

// A scratch node outlives the thread that built it: that thread's end
// releases its own references only, and the node keeps its scratch document.
TEST(LibraryThreads, AScratchNodeOutlivesTheThreadThatBuiltIt) {
  std::optional<COrder> order;
  xmldom::IXMLDOMDocument2Ptr builders_scratch;
  std::thread builder([&] {
    // The order is constructed inside the builder thread, so its node belongs to that thread's
    // scratch document; the optional itself lives in the test's thread.
    order.emplace();
    order->SetId("kept");
    CItem item;
    item.AddSku("s");
    item.AddQty(3);
    order->AddItem(item);
    builders_scratch = CDoc::GetDocument();
  });
  // The thread's own static references are destroyed before join returns, so the count read next
  // can't change under the test.
  builder.join();
  // The builder's static reference is gone; this one and the node's remain.
  EXPECT_EQ(ReportedCount(builders_scratch.get()), 2u);
  // GetDocument answers for the calling thread, so here it must give a different document from the
  // builder's.
  EXPECT_NE(CDoc::GetDocument(), builders_scratch);
  EXPECT_EQ(order->GetId(), "kept");
  EXPECT_EQ(order->GetItemAt(0).GetQty(), "3");
  // Dropping this reference first leaves the order as the last holder, so its reset gives up the
  // builder's scratch document on a thread that did not create it.
  builders_scratch = nullptr;
  order.reset();
}

}  // namespace
}  // namespace threads::testing
