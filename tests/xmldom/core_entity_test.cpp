// SPDX-License-Identifier: MIT
// Entity references: created through createNode, their children (the
// entity's replacement content) readable but never changed.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// The replacement text parses to two top-level nodes, the element b holding "x" and the text
// "tail". That gives the tests a first and a last child that differ, and a combined text of
// "xtail".
constexpr const char* kWithEntity = "<!DOCTYPE r [<!ENTITY e '<b a=\"1\">x</b>tail'>]><r>&e;</r>";

// The DTDs here only declare entities: not validated.
IXMLDOMDocument2Ptr ParseWithDtd(std::string_view xml) {
  // Both settings have to be made before loadXML, since they govern how the text is parsed.
  IXMLDOMDocument2Ptr doc = NewDocument();
  doc->put_preserveWhiteSpace(true);
  doc->put_validateOnParse(false);
  bool ok = false;
  EXPECT_EQ(doc->loadXML(B(xml), &ok), com::S_OK) << xml;
  return doc;
}

DOMNodeType TypeOf(IXMLDOMNode* node) {
  DOMNodeType type{};
  node->get_nodeType(&type);
  return type;
}

// Gives a null pointer when there is no first child; tests use that to assert that a reference is
// empty.
IXMLDOMNodePtr Child(IXMLDOMNode* parent) {
  IXMLDOMNodePtr child;
  parent->get_firstChild(child.Receive());
  return child;
}

TEST(EntityReferences, ShowTheEntitysContentAsChildren) {
  IXMLDOMDocument2Ptr doc = ParseWithDtd(kWithEntity);
  IXMLDOMNodePtr reference = Child(Root(doc).get());
  ASSERT_EQ(TypeOf(reference.get()), NODE_ENTITY_REFERENCE);
  bool has = false;
  EXPECT_EQ(reference->hasChildNodes(&has), com::S_OK);
  EXPECT_TRUE(has);
  IXMLDOMNodePtr b = Child(reference.get());
  ASSERT_TRUE(b);
  EXPECT_EQ(NodeName(b.get()), "b");
  EXPECT_EQ(NodeText(b.get()), "x");
  IXMLDOMNodePtr tail;
  // Sibling links work inside the content although b reports no parent further down.
  ASSERT_EQ(b->get_nextSibling(tail.Receive()), com::S_OK);
  EXPECT_EQ(NodeText(tail.get()), "tail");
  IXMLDOMNodePtr last;
  ASSERT_EQ(reference->get_lastChild(last.Receive()), com::S_OK);
  // Compares addresses: while tail is held, reaching the same node by another route yields the
  // same object.
  EXPECT_EQ(last.get(), tail.get());
  IXMLDOMNodeListPtr children;
  ASSERT_EQ(reference->get_childNodes(children.Receive()), com::S_OK);
  std::int32_t length = 0;
  children->get_length(&length);
  EXPECT_EQ(length, 2);
  // Shared by every reference: no single parent.
  IXMLDOMNodePtr parent;
  EXPECT_EQ(b->get_parentNode(parent.Receive()), com::S_FALSE);
  EXPECT_EQ(NodeText(reference.get()), "xtail");
}

TEST(EntityReferences, TheirContentIsReadOnly) {
  IXMLDOMDocument2Ptr doc = ParseWithDtd(kWithEntity);
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMNodePtr reference = Child(root.get());
  // Converts the plain node pointer to the element interface, which the attribute calls below
  // need; the assertion that follows catches a null result.
  IXMLDOMElementPtr b(Child(reference.get()).get());
  ASSERT_TRUE(b);
  IXMLDOMNodePtr text = Child(b.get());
  IXMLDOMNodePtr out;
  IXMLDOMNamedNodeMapPtr attributes;
  ASSERT_EQ(b->get_attributes(attributes.Receive()), com::S_OK);
  IXMLDOMNodePtr a;
  ASSERT_EQ(attributes->getNamedItem(B("a"), a.Receive()), com::S_OK);
  // The calls run in the order listed while the array is filled, so a refusal does not stop the
  // later ones. They cover moving the content out, changing its children, text and attributes, and
  // adding to the reference itself.
  const HRESULT attempts[] = {
      root->appendChild(b.get(), out.Receive()),
      b->appendChild(Element(doc, "n").get(), out.Receive()),
      b->removeChild(text.get(), out.Receive()),
      b->put_text(B("changed")),
      text->put_nodeValue(B("changed")),
      b->setAttribute(B("c"), B("2")),
      b->removeAttribute(B("a")),
      a->put_text(B("changed")),
      attributes->removeNamedItem(B("a"), out.Receive()),
      reference->appendChild(Element(doc, "n").get(), out.Receive()),
  };
  for (const HRESULT hr : attempts) EXPECT_EQ(hr, com::E_FAIL);
  // After ten refused calls the declaration and the reference still serialise as they were loaded.
  EXPECT_EQ(Xml(doc.get()), "<!DOCTYPE r [\n<!ENTITY e '<b a=\"1\">x</b>tail'>\n]>\n<r>&e;</r>\n");
  EXPECT_EQ(NodeText(reference.get()), "xtail");
  // A copy is an ordinary node.
  IXMLDOMNodePtr copy;
  // The deep copy belongs to no entity, so it accepts new text and can be placed under the root,
  // where the original b was refused.
  ASSERT_EQ(b->cloneNode(true, copy.Receive()), com::S_OK);
  EXPECT_EQ(copy->put_text(B("free")), com::S_OK);
  EXPECT_EQ(Xml(Append(root.get(), copy.get()).get()), "<b a=\"1\">free</b>");
}

TEST(EntityReferences, HeldContentOutlivesTheDocumentsTree) {
  IXMLDOMNodePtr b;
  {
    IXMLDOMDocument2Ptr doc = ParseWithDtd(kWithEntity);
    // Only b is kept; the pointers to the root and to the reference are temporaries that end with
    // this statement.
    b = Child(Child(Root(doc).get()).get());
    bool ok = false;
    // Loading replaces both the tree and the DTD that declared the entity, and the document
    // pointer goes at the end of the block. b has to survive both.
    ASSERT_EQ(doc->loadXML(B("<other/>"), &ok), com::S_OK);
  }
  EXPECT_EQ(Xml(b.get()), "<b a=\"1\">x</b>");
}

TEST(EntityReferences, CreateNodeMakesOne) {
  IXMLDOMDocument2Ptr doc = ParseWithDtd("<!DOCTYPE r [<!ENTITY e 'replacement'>]><r/>");
  // The replacement is found through the document's own DTD as soon as the node is made, before it
  // has a place in the tree.
  IXMLDOMNodePtr reference = NsNode(doc, NODE_ENTITY_REFERENCE, "e", "");
  EXPECT_EQ(NodeName(reference.get()), "e");
  EXPECT_EQ(NodeText(reference.get()), "replacement");
  Append(Root(doc).get(), reference.get());
  // In markup the node is written as a reference, not as the text it reads as.
  EXPECT_EQ(Xml(Root(doc).get()), "<r>&e;</r>");

  // Parsed like the document's own references: the content is nodes.
  IXMLDOMDocument2Ptr markup = ParseWithDtd("<!DOCTYPE r [<!ENTITY m '<i>in</i>'>]><r/>");
  IXMLDOMNodePtr m = NsNode(markup, NODE_ENTITY_REFERENCE, "m", "");
  ASSERT_TRUE(Child(m.get()));
  EXPECT_EQ(NodeName(Child(m.get()).get()), "i");
  // lt is predefined by XML, so it has a replacement although this DTD does not declare it.
  EXPECT_EQ(NodeText(NsNode(doc, NODE_ENTITY_REFERENCE, "lt", "").get()), "<");

  // An undeclared name is no error: the node is made, reads as empty and has no child.
  IXMLDOMNodePtr undeclared = NsNode(doc, NODE_ENTITY_REFERENCE, "u", "");
  EXPECT_EQ(NodeText(undeclared.get()), "");
  EXPECT_FALSE(Child(undeclared.get()));
  IXMLDOMNodePtr invalid;
  // A space cannot be part of an XML name, so this call fails and leaves a description, unlike the
  // undeclared but well-formed name above.
  EXPECT_EQ(doc->createNode(Variant(static_cast<std::int16_t>(NODE_ENTITY_REFERENCE)), B("a b"), B(""),
                            invalid.Receive()),
            com::E_FAIL);
  EXPECT_FALSE(LastErrorDescription().empty());
}

TEST(EntityReferences, MovedToADocumentWithoutTheEntity) {
  IXMLDOMDocument2Ptr source = ParseWithDtd(kWithEntity);
  IXMLDOMNodePtr reference = Child(Root(source).get());
  // Taken before the move, because the reference no longer leads to it afterwards.
  IXMLDOMNodePtr b = Child(reference.get());
  IXMLDOMDocument2Ptr target = Parse("<t/>");
  // The reference is resolved against the document it now belongs to. The target declares no e, so
  // the children vanish while the markup still says &e;.
  Append(Root(target).get(), reference.get());
  EXPECT_FALSE(Child(reference.get()));
  EXPECT_EQ(Xml(Root(target).get()), "<t>&e;</t>");
  // b came from the source's entity and stays readable with the source pointer gone.
  source = nullptr;
  EXPECT_EQ(NodeText(b.get()), "x");
}

TEST(EntityReferences, MovedToADocumentDeclaringTheEntity) {
  IXMLDOMDocument2Ptr source = ParseWithDtd(kWithEntity);
  IXMLDOMNodePtr reference = Child(Root(source).get());
  IXMLDOMDocument2Ptr target = ParseWithDtd("<!DOCTYPE t [<!ENTITY e 'there'>]><t/>");
  Append(Root(target).get(), reference.get());
  // The name is looked up again in the target: the text was "xtail" in the source and is "there"
  // now.
  EXPECT_EQ(NodeText(reference.get()), "there");
  EXPECT_EQ(Xml(Root(target).get()), "<t>&e;</t>");
}

}  // namespace
}  // namespace xmldom::testing
