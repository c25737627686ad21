// SPDX-License-Identifier: MIT
// The document object: creation, settings, the two counts, loading.
#include <gtest/gtest.h>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// One variable takes every answer, so its leftover value matters: it starts false, which makes the
// first true a real write, and it is still true before the preserveWhiteSpace call, so the false
// must come from that call.
TEST(DocumentObject, DefaultsAsTheServiceHasThem) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  bool value = false;
  EXPECT_EQ(doc->get_async(&value), com::S_OK);
  EXPECT_TRUE(value);
  EXPECT_EQ(doc->get_validateOnParse(&value), com::S_OK);
  EXPECT_TRUE(value);
  EXPECT_EQ(doc->get_preserveWhiteSpace(&value), com::S_OK);
  EXPECT_FALSE(value);
  Variant parser;
  EXPECT_EQ(doc->getProperty(B("NewParser"), &parser), com::S_OK);
  EXPECT_FALSE(parser.AsBool());
  // Setting the property does more than succeed: the second read has to return the new value.
  EXPECT_EQ(doc->setProperty(B("NewParser"), Variant(true)), com::S_OK);
  EXPECT_EQ(doc->getProperty(B("NewParser"), &parser), com::S_OK);
  EXPECT_TRUE(parser.AsBool());
}

TEST(DocumentObject, UnknownPropertyIsInvalidArgument) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  EXPECT_EQ(doc->setProperty(B("NoSuchProperty"), Variant(true)), com::E_INVALIDARG);
  EXPECT_NE(LastErrorDescription().find("NoSuchProperty"), std::string::npos);
}

// The value declares the prefix a but gives no quoted URI after the equals sign. The call reports
// E_FAIL, yet a later read returns the same eight characters, so a failure here does not mean the
// old value was kept.
TEST(DocumentObject, BadSelectionNamespacesFailsButIsStored) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  EXPECT_EQ(doc->setProperty(B("SelectionNamespaces"), Variant(B("xmlns:a="))), com::E_FAIL);
  Variant stored;
  EXPECT_EQ(doc->getProperty(B("SelectionNamespaces"), &stored), com::S_OK);
  EXPECT_EQ(U8(stored.AsString()), "xmlns:a=");
}

TEST(DocumentObject, ReportedCountFallsToOneWhateverItContains) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMDocumentFragmentPtr fragment;
  ASSERT_EQ(doc->createDocumentFragment(fragment.Receive()), com::S_OK);
  IXMLDOMElementPtr tmp = Element(doc, "tmp");
  Append(fragment.get(), tmp.get());
  Append(tmp.get(), Element(doc, "child").get());
  IXMLDOMNodePtr text;
  {
    // The typed pointer ends with this block, leaving the text node held through the base
    // interface alone.
    IXMLDOMTextPtr t;
    ASSERT_EQ(doc->createTextNode(B("x"), t.Receive()), com::S_OK);
    text = t;
  }
  Append(tmp.get(), text.get());
  IXMLDOMDocument2Ptr owner;
  ASSERT_EQ(tmp->get_ownerDocument(owner.Receive()), com::S_OK);
  EXPECT_EQ(owner.get(), doc.get());
  // The two references are doc and owner. The fragment, tmp and text are still held here too, and
  // none of them adds to the number.
  EXPECT_EQ(ReportedCount(doc.get()), 2u);
  owner = nullptr;
  EXPECT_EQ(ReportedCount(doc.get()), 1u);
}

TEST(DocumentObject, NodesKeepTheirTreeAfterTheDocumentsLastReference) {
  IXMLDOMElementPtr root;
  {
    IXMLDOMDocument2Ptr doc = Parse("<r><a>text</a></r>");
    // doc goes out of scope right after this, so the root is the one thing still held when the
    // tree is read below.
    root = Root(doc);
  }
  IXMLDOMNodePtr a = Select(root.get(), "a");
  ASSERT_TRUE(a);
  EXPECT_EQ(NodeText(a.get()), "text");
  IXMLDOMDocument2Ptr again;
  ASSERT_EQ(root->get_ownerDocument(again.Receive()), com::S_OK);
  // The document can be reached again from a node. The count starts over at one, for the pointer
  // just received, and the content is the tree as it was parsed.
  EXPECT_EQ(ReportedCount(again.get()), 1u);
  EXPECT_EQ(Xml(again.get()), "<r><a>text</a></r>\n");
}

TEST(DocumentObject, FailedLoadLeavesTheDocumentEmptyWithAReason) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMElementPtr old_root = Root(doc);
  // Starting from true shows that the failed load itself writes false.
  bool ok = true;
  // S_FALSE is a success code in COM, so a caller that tests only for failure codes would miss the
  // bad markup; the flag and the parse error tell it.
  EXPECT_EQ(doc->loadXML(B("<r><unclosed></r>"), &ok), com::S_FALSE);
  EXPECT_FALSE(ok);
  IXMLDOMElementPtr root;
  EXPECT_EQ(doc->get_documentElement(root.Receive()), com::S_FALSE);
  IXMLDOMParseErrorPtr error;
  ASSERT_EQ(doc->get_parseError(error.Receive()), com::S_OK);
  std::int32_t code = 0;
  EXPECT_EQ(error->get_errorCode(&code), com::S_OK);
  EXPECT_NE(code, 0);
  BString reason;
  EXPECT_EQ(error->get_reason(&reason), com::S_OK);
  EXPECT_FALSE(reason.empty());
  // The old tree's root stays alive, detached.
  IXMLDOMNodePtr parent;
  EXPECT_EQ(old_root->get_parentNode(parent.Receive()), com::S_FALSE);
  EXPECT_EQ(NodeName(old_root.get()), "r");
}

TEST(DocumentObject, ReloadMovesHeldNodesOutOfTheNewTree) {
  IXMLDOMDocument2Ptr doc = Parse("<old><kept/></old>");
  // This pointer is the only hold on the node once the load below replaces the tree it came from.
  IXMLDOMNodePtr kept = Select(Root(doc).get(), "kept");
  bool ok = false;
  ASSERT_EQ(doc->loadXML(B("<new/>"), &ok), com::S_OK);
  EXPECT_EQ(NodeName(Root(doc).get()), "new");
  // The held node can be placed into the new tree.
  Append(Root(doc).get(), kept.get());
  EXPECT_EQ(Xml(Root(doc).get()), "<new><kept/></new>");
}

}  // namespace
}  // namespace xmldom::testing
