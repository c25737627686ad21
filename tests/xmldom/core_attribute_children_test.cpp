// SPDX-License-Identifier: MIT
// An attribute's children: the text (and entity reference) nodes of its
// value, live, and kept alive while held after the value is replaced.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Checks that an attribute's value behaves as a list of child nodes when it is read, written,
// replaced, emptied or moved to another document. The tests reach the attribute with AttributeOf
// and step to its first child with FirstChild, then look at what the child reports and, in most
// cases, at how the owning element serialises. FirstChild drops the HRESULT, so an empty pointer
// is its only sign of failure.
IXMLDOMNodePtr FirstChild(IXMLDOMNode* node) {
  IXMLDOMNodePtr child;
  node->get_firstChild(child.Receive());
  return child;
}

// Any result but S_OK is recorded as a failure without ending the test, so the caller can go on
// with an empty pointer.
IXMLDOMNodePtr AttributeOf(const IXMLDOMDocument2Ptr& doc, std::string_view name) {
  IXMLDOMAttributePtr attribute;
  EXPECT_EQ(Root(doc)->getAttributeNode(B(name), attribute.Receive()), com::S_OK);
  return attribute;
}

TEST(AttributeChildren, TheValueIsATextChild) {
  IXMLDOMDocument2Ptr doc = Parse("<r a='value'/>");
  IXMLDOMNodePtr a = AttributeOf(doc, "a");
  bool has = false;
  EXPECT_EQ(a->hasChildNodes(&has), com::S_OK);
  EXPECT_TRUE(has);
  IXMLDOMNodePtr text = FirstChild(a.get());
  ASSERT_TRUE(text);
  EXPECT_EQ(NodeName(text.get()), "#text");
  EXPECT_EQ(NodeText(text.get()), "value");
  IXMLDOMNodePtr parent;
  ASSERT_EQ(text->get_parentNode(parent.Receive()), com::S_OK);
  // Compares object identity: the parent must be the same object that getAttributeNode returned,
  // not a second wrapper for that attribute.
  EXPECT_EQ(parent.get(), a.get());
  IXMLDOMNodeListPtr children;
  ASSERT_EQ(a->get_childNodes(children.Receive()), com::S_OK);
  std::int32_t length = 0;
  children->get_length(&length);
  EXPECT_EQ(length, 1);
  // Writing the child writes the value.
  ASSERT_EQ(text->put_nodeValue(B("changed")), com::S_OK);
  EXPECT_EQ(Xml(Root(doc).get()), "<r a=\"changed\"/>");
}

TEST(AttributeChildren, EntityReferencesInAValueAreChildrenToo) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  // The DTD declares the entity but no element r, so a validating parse would find the document
  // invalid.
  doc->put_validateOnParse(false);
  bool ok = false;
  ASSERT_EQ(doc->loadXML(B("<!DOCTYPE r [<!ENTITY e 'E'>]><r a='x&e;y'/>"), &ok), com::S_OK);
  IXMLDOMNodePtr a = AttributeOf(doc, "a");
  std::string kinds;
  // For x&e;y the walk visits x, the reference and y. The fresh, empty next ends the loop once no
  // sibling is returned.
  for (IXMLDOMNodePtr c = FirstChild(a.get()); c;) {
    kinds += Text([&](BString* out) { return c->get_nodeTypeString(out); }) + " ";
    IXMLDOMNodePtr next;
    c->get_nextSibling(next.Receive());
    c = next;
  }
  EXPECT_EQ(kinds, "text entityreference text ");
  EXPECT_EQ(NodeText(a.get()), "xEy");
}

TEST(AttributeChildren, AHeldChildOutlivesANewValue) {
  IXMLDOMDocument2Ptr doc = Parse("<r a='old'/>");
  IXMLDOMNodePtr a = AttributeOf(doc, "a");
  IXMLDOMNodePtr old_text = FirstChild(a.get());
  ASSERT_EQ(Root(doc)->setAttribute(B("a"), B("new")), com::S_OK);
  EXPECT_EQ(NodeText(old_text.get()), "old");
  IXMLDOMNodePtr parent;
  EXPECT_EQ(old_text->get_parentNode(parent.Receive()), com::S_FALSE);
  IXMLDOMNodePtr new_text = FirstChild(a.get());
  // The new value must come as a new node. Were the old one rewritten in place, old_text would now
  // read "new".
  EXPECT_NE(new_text.get(), old_text.get());
  EXPECT_EQ(NodeText(new_text.get()), "new");
  // The detached child can be placed like any text node.
  Append(Root(doc).get(), old_text.get());
  EXPECT_EQ(Xml(Root(doc).get()), "<r a=\"new\">old</r>");
}

TEST(AttributeChildren, AHeldChildKeepsItsAttributeAndDocument) {
  IXMLDOMNodePtr text;
  {
    IXMLDOMDocument2Ptr doc = Parse("<r a='kept'/>");
    // The temporary attribute pointer dies with this statement, leaving text as the test's only
    // hold on the attribute.
    text = FirstChild(AttributeOf(doc, "a").get());
    ASSERT_EQ(Root(doc)->removeAttribute(B("a")), com::S_OK);
    bool ok = false;
    ASSERT_EQ(doc->loadXML(B("<other/>"), &ok), com::S_OK);
  }
  IXMLDOMNodePtr attribute;
  ASSERT_EQ(text->get_parentNode(attribute.Receive()), com::S_OK);
  EXPECT_EQ(NodeName(attribute.get()), "a");
  EXPECT_EQ(NodeText(attribute.get()), "kept");
}

TEST(AttributeChildren, MovedWithTheirAttribute) {
  IXMLDOMDocument2Ptr target = Parse("<t/>");
  IXMLDOMNodePtr text;
  IXMLDOMNodePtr a;
  {
    IXMLDOMDocument2Ptr source = Parse("<r a='moving'/>");
    a = AttributeOf(source, "a");
    text = FirstChild(a.get());
    ASSERT_EQ(Root(source)->removeAttribute(B("a")), com::S_OK);
  }
  IXMLDOMNamedNodeMapPtr attributes;
  ASSERT_EQ(Root(target)->get_attributes(attributes.Receive()), com::S_OK);
  IXMLDOMNodePtr added;
  ASSERT_EQ(attributes->setNamedItem(a.get(), added.Receive()), com::S_OK);
  IXMLDOMDocument2Ptr owner;
  ASSERT_EQ(text->get_ownerDocument(owner.Receive()), com::S_OK);
  // Only the attribute was handed to setNamedItem, yet its child must report the new owner as
  // well.
  EXPECT_EQ(owner.get(), target.get());
  ASSERT_EQ(text->put_nodeValue(B("moved")), com::S_OK);
  EXPECT_EQ(Xml(Root(target).get()), "<t a=\"moved\"/>");
}

TEST(AttributeChildren, RemovingTheChildEmptiesTheValue) {
  IXMLDOMDocument2Ptr doc = Parse("<r a='gone'/>");
  IXMLDOMNodePtr a = AttributeOf(doc, "a");
  IXMLDOMNodePtr removed;
  ASSERT_EQ(a->removeChild(FirstChild(a.get()).get(), removed.Receive()), com::S_OK);
  EXPECT_EQ(NodeText(removed.get()), "gone");
  // Taking away the last child leaves an attribute with an empty value; the attribute itself stays
  // on the element.
  EXPECT_EQ(Xml(Root(doc).get()), "<r a=\"\"/>");
}

}  // namespace
}  // namespace xmldom::testing
