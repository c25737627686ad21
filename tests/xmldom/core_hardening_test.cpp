// SPDX-License-Identifier: MIT
// Trees built through the node layer that hostile or careless callers can
// make: entity references multiplied after loading, nesting far deeper than
// the parser allows, insertions that would make a cycle, names too long to
// load again.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// A document declaring one entity of `size` characters, referenced once, so
// it loads; references are then added through createNode, `copies` times.
class EntityCopies : public ::testing::Test {
 protected:
  // 262144 characters: four references expand to 1 MiB, within the allowance, and 301 to a little
  // over 75 MiB, far beyond it.
  static constexpr std::size_t kEntitySize = 256 * 1024;

  void SetUp() override {
    m_doc = NewDocument();
    // The DTD declares an entity but no element, so r would not be valid against it.
    m_doc->put_validateOnParse(false);
    bool ok = false;
    const std::string xml =
        "<!DOCTYPE r [<!ENTITY big '" + std::string(kEntitySize, 'x') + "'>]><r>&big;</r>";
    ASSERT_EQ(m_doc->loadXML(B(xml), &ok), com::S_OK);
    ASSERT_TRUE(ok);
    m_root = Root(m_doc);
  }

  // The loaded document already holds one reference, so the tree ends up with copies + 1 of them.
  void AddReferences(int copies) {
    for (int i = 0; i < copies; ++i)
      Append(m_root.get(), NsNode(m_doc, NODE_ENTITY_REFERENCE, "big", "").get());
  }

  IXMLDOMDocument2Ptr m_doc;
  IXMLDOMElementPtr m_root;
};

TEST_F(EntityCopies, ReadWithinTheAllowanceGivesTheWholeExpansion) {
  AddReferences(3);
  // Three added references and the loaded one give 4 * 262144 = 1048576 characters, with nothing
  // cut off.
  EXPECT_EQ(NodeText(m_root.get()), std::string(4 * kEntitySize, 'x'));
}

TEST_F(EntityCopies, ReadFarBeyondTheAllowanceFailsWithAReason) {
  AddReferences(300);  // 75 MB of replacement text
  BString text;
  // Going over the allowance is an error; the caller does not get a shortened text with a success
  // code.
  EXPECT_EQ(m_root->get_text(&text), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("entity expansion exceeds"), std::string::npos);
  // Reading from the document meets the same limit as reading from the element.
  EXPECT_EQ(m_doc->get_text(&text), com::E_FAIL);
}

TEST_F(EntityCopies, MarkupWritesTheReferencesUnexpanded) {
  AddReferences(300);
  std::string expected = "<r>";
  // 301 is the 300 added references and the one from the load. The markup is just 3 + 301 * 5 + 4
  // = 1512 characters, so the allowance for expansion does not come into play.
  for (int i = 0; i < 301; ++i) expected += "&big;";
  EXPECT_EQ(Xml(m_root.get()), expected + "</r>");
}

// Nesting far beyond what the stack would allow one frame per level: built
// holding only the newest element, as a generator does.
class DeepNesting : public ::testing::Test {
 protected:
  static constexpr int kLevels = 100000;

  void SetUp() override {
    m_doc = NewDocument();
    IXMLDOMNodePtr node = Append(m_doc.get(), Element(m_doc, "e").get());
    // Starts at 1 because the document element is already level one, which makes 100000 elements
    // in all. Assigning to node lets go of the parent's pointer at each step.
    for (int level = 1; level < kLevels; ++level) node = Append(node.get(), Element(m_doc, "e").get());
    EXPECT_EQ(node->put_text(B("deepest")), com::S_OK);
    m_deepest = node;
  }

  IXMLDOMDocument2Ptr m_doc;
  IXMLDOMNodePtr m_deepest;
};

TEST_F(DeepNesting, ReadsCopiesAndLetsGoWithoutRecursionPerLevel) {
  // The only text sits at the bottom, so reading it from the root has to pass through all the
  // levels.
  EXPECT_EQ(NodeText(Root(m_doc).get()), "deepest");
  const std::string xml = Xml(Root(m_doc).get());
  // 100000 * 7 + 7 = 700007 characters; the size would show a lost level or a stray declaration.
  EXPECT_EQ(xml.size(), kLevels * std::string("<e></e>").size() + std::string("deepest").size());
  IXMLDOMNodePtr copy;
  ASSERT_EQ(Root(m_doc)->cloneNode(true, copy.Receive()), com::S_OK);
  EXPECT_EQ(Xml(copy.get()), xml);
  // All the pointers the test and its fixture hold are dropped here, so that the tree is freed
  // inside the test body.
  copy = nullptr;
  m_deepest = nullptr;
  m_doc = nullptr;  // frees the tree; LeakSanitizer sees that nothing stays
}

TEST_F(DeepNesting, AnAncestorCannotGoBelowTheDeepestElement) {
  IXMLDOMNodePtr out;
  // The root is 99999 levels above the new parent, so the cycle check has to climb the whole chain
  // to find it.
  EXPECT_EQ(m_deepest->appendChild(Root(m_doc).get(), out.Receive()), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("into itself or into one of its descendants"), std::string::npos);
}

// Each new element brings its own declaration; placed under its parent it is
// redundant, so the deep tree declares the prefix once, at the top.
TEST(DeepNamespacedNesting, DeclaresThePrefixOnceAtTheTop) {
  constexpr int kLevels = 100000;
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMNodePtr node = Append(doc.get(), NsNode(doc, NODE_ELEMENT, "p:e", "urn:x").get());
  for (int level = 1; level < kLevels; ++level)
    node = Append(node.get(), NsNode(doc, NODE_ELEMENT, "p:e", "urn:x").get());
  // The URI is the one p already stands for, but q has no prefix, so it needs a default
  // declaration of its own: a declaration is redundant only if the prefix matches as well.
  Append(node.get(), NsNode(doc, NODE_ELEMENT, "q", "urn:x").get());  // default namespace, declared here
  const std::string xml = Xml(Root(doc).get());
  const std::string top = "<p:e xmlns:p=\"urn:x\">";
  const std::string inner = "<q xmlns=\"urn:x\"/>";
  // The 5 is the length of "<p:e>": the second element must follow the first at once, without a
  // declaration.
  EXPECT_EQ(xml.substr(0, top.size() + 5), top + "<p:e>");
  // 21 + 99999 * 5 + 18 + 100000 * 6 = 1100034 characters. One repeated xmlns:p declaration
  // anywhere would add 16 and break the equality.
  EXPECT_EQ(xml.size(), top.size() + (kLevels - 1) * std::string("<p:e>").size() + inner.size() +
                            kLevels * std::string("</p:e>").size());
  EXPECT_NE(xml.find(inner), std::string::npos);
}

// Childless nodes take the short way through the cycle check: being the
// parent itself must still be refused.
TEST(CycleCheck, AChildlessNodeCannotGoIntoItself) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMElementPtr leaf = Element(doc, "leaf");
  IXMLDOMNodePtr out;
  // The leaf has neither children nor a parent, so only a comparison with the new parent itself
  // can catch this.
  EXPECT_EQ(leaf->appendChild(leaf.get(), out.Receive()), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("into itself"), std::string::npos);
  EXPECT_FALSE(out);
}

TEST(DocumentType, CannotBeReplaced) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  doc->put_validateOnParse(false);
  bool ok = false;
  ASSERT_EQ(doc->loadXML(B("<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>"), &ok), com::S_OK);
  IXMLDOMNodePtr doctype;
  ASSERT_EQ(doc->get_firstChild(doctype.Receive()), com::S_OK);
  // Makes sure that the first child is the document type, which is named after the root element,
  // before the test tries to replace it.
  ASSERT_EQ(NodeName(doctype.get()), "r");
  IXMLDOMNodePtr out;
  // Replacing it would take away the declaration that the reference &e; in the tree depends on.
  EXPECT_EQ(doc->replaceChild(NsNode(doc, NODE_COMMENT, "", "").get(), doctype.get(), out.Receive()),
            com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("document type"), std::string::npos);
}

// Names beyond the parser's limit would be saved but not load again.
struct LongNameCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; each returns
  // the result code of the one call under test.
  HRESULT (*make)(const IXMLDOMDocument2Ptr& doc, const std::string& name);
};

void PrintTo(const LongNameCase& long_name, std::ostream* out) { *out << long_name.name; }

class LongNames : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(LongNames, BeyondTheParsersLimitAreRefused) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  // Both sides of the limit are tried: 50000 characters are the most accepted, and one more is
  // refused.
  EXPECT_EQ(GetParam().make(doc, std::string(50000, 'n')), com::S_OK);
  EXPECT_EQ(GetParam().make(doc, std::string(50001, 'n')), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("longer than"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Made, LongNames,
    ::testing::Values(LongNameCase{"Element",
                                   [](const IXMLDOMDocument2Ptr& doc, const std::string& name) {
                                     IXMLDOMElementPtr made;
                                     return doc->createElement(B(name), made.Receive());
                                   }},
                      LongNameCase{"Attribute",
                                   [](const IXMLDOMDocument2Ptr& doc, const std::string& name) {
                                     IXMLDOMAttributePtr made;
                                     return doc->createAttribute(B(name), made.Receive());
                                   }},
                      LongNameCase{"SetAttribute",
                                   [](const IXMLDOMDocument2Ptr& doc, const std::string& name) {
                                     // Gives the name straight to an element, without a separate
                                     // attribute node, so this route needs the length check as
                                     // well.
                                     return Element(doc, "e")->setAttribute(B(name), B("v"));
                                   }},
                      LongNameCase{"ProcessingInstruction",
                                   [](const IXMLDOMDocument2Ptr& doc, const std::string& name) {
                                     IXMLDOMProcessingInstructionPtr made;
                                     return doc->createProcessingInstruction(B(name), B("d"), made.Receive());
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A processing instruction named xml loads again only as a document's first
// node: made freely, it is placed nowhere else, and nothing goes before it.
class DeclarationPlace : public ::testing::Test {
 protected:
  IXMLDOMNodePtr Declaration() {
    IXMLDOMProcessingInstructionPtr pi;
    EXPECT_EQ(m_doc->createProcessingInstruction(B("xml"), B("version='1.0'"), pi.Receive()), com::S_OK);
    // The new pointer holds its own reference, which keeps the node alive when pi goes out of
    // scope. Each call makes a fresh, unplaced node.
    return IXMLDOMNodePtr(pi.get());
  }
  HRESULT AppendTo(IXMLDOMNode* parent, IXMLDOMNode* child) {
    IXMLDOMNodePtr out;
    return parent->appendChild(child, out.Receive());
  }
  HRESULT InsertBefore(IXMLDOMNode* parent, IXMLDOMNode* child, IXMLDOMNode* before) {
    IXMLDOMNodePtr out;
    // insertBefore takes the reference node as a Variant, hence the cast to IUnknown.
    return parent->insertBefore(child, Variant(static_cast<com::IUnknown*>(before)), out.Receive());
  }

  IXMLDOMDocument2Ptr m_doc = NewDocument();
};

TEST_F(DeclarationPlace, FirstInADocumentIsTaken) {
  ASSERT_EQ(AppendTo(m_doc.get(), Declaration().get()), com::S_OK);
  ASSERT_EQ(AppendTo(m_doc.get(), Element(m_doc, "r").get()), com::S_OK);
  EXPECT_EQ(Xml(m_doc.get()), "<?xml version='1.0'?>\n<r/>\n");
}

TEST_F(DeclarationPlace, AnywhereElseIsRefused) {
  IXMLDOMElementPtr root = Element(m_doc, "r");
  ASSERT_EQ(AppendTo(m_doc.get(), root.get()), com::S_OK);
  // The root element is already there, so appending would make the declaration the second node.
  EXPECT_EQ(AppendTo(m_doc.get(), Declaration().get()), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("first node of a document"), std::string::npos);
  EXPECT_EQ(AppendTo(root.get(), Declaration().get()), com::E_FAIL);
  IXMLDOMDocumentFragmentPtr fragment;
  ASSERT_EQ(m_doc->createDocumentFragment(fragment.Receive()), com::S_OK);
  // The fragment is empty, so being its first child is not enough: the parent has to be a
  // document.
  EXPECT_EQ(AppendTo(fragment.get(), Declaration().get()), com::E_FAIL);
  // The refused calls must have left the document as it was.
  EXPECT_EQ(Xml(m_doc.get()), "<r/>\n");
}

TEST_F(DeclarationPlace, NothingGoesBeforeIt) {
  IXMLDOMNodePtr declaration = Declaration();
  ASSERT_EQ(AppendTo(m_doc.get(), declaration.get()), com::S_OK);
  EXPECT_EQ(InsertBefore(m_doc.get(), NsNode(m_doc, NODE_COMMENT, "", "").get(), declaration.get()),
            com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("before the XML declaration"), std::string::npos);
  // A second declaration is no exception, although it would itself become the first node.
  EXPECT_EQ(InsertBefore(m_doc.get(), Declaration().get(), declaration.get()), com::E_FAIL);
  IXMLDOMDocumentFragmentPtr fragment;
  ASSERT_EQ(m_doc->createDocumentFragment(fragment.Receive()), com::S_OK);
  ASSERT_EQ(AppendTo(fragment.get(), NsNode(m_doc, NODE_COMMENT, "", "").get()), com::S_OK);
  // The fragment's children are what would be inserted, so the comment inside it must be caught as
  // well.
  EXPECT_EQ(InsertBefore(m_doc.get(), fragment.get(), declaration.get()), com::E_FAIL);
  // Replacing it puts the new node first.
  IXMLDOMNodePtr comment = NsNode(m_doc, NODE_COMMENT, "", "");
  IXMLDOMNodePtr out;
  // Allowed because the declaration leaves the tree in the same call, so nothing ends up in front
  // of it.
  EXPECT_EQ(m_doc->replaceChild(comment.get(), declaration.get(), out.Receive()), com::S_OK);
  EXPECT_EQ(Xml(m_doc.get()), "<!---->\n");
}

TEST(ReservedTargets, OtherSpellingsOfXmlAreRefused) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  // XML reserves the target xml in any mix of cases; only the all-lowercase spelling is accepted,
  // as a declaration.
  for (const char* target : {"XML", "Xml", "xmL"}) {
    IXMLDOMProcessingInstructionPtr pi;
    EXPECT_EQ(doc->createProcessingInstruction(B(target), B(""), pi.Receive()), com::E_FAIL) << target;
  }
  IXMLDOMProcessingInstructionPtr stylesheet;
  // The whole target is compared, not its first three letters, so names that merely begin with xml
  // remain usable.
  EXPECT_EQ(doc->createProcessingInstruction(B("xml-stylesheet"), B(""), stylesheet.Receive()), com::S_OK);
}

}  // namespace
}  // namespace xmldom::testing
