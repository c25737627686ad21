// SPDX-License-Identifier: MIT
// The XML declaration node's attribute map: its pseudo-attributes, read-only.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Parses short documents and checks the attribute map that the leading `<?xml ...?>` node exposes
// through the DOM interfaces. DeclarationAttributes takes the document's first child as the
// declaration, checks its name and hands back its map; Listed flattens a map into one string, so
// that names, values and order are compared at once. The tests then look items up, change the
// declaration under a map already fetched, and try to write through the map and its items.
IXMLDOMNamedNodeMapPtr DeclarationAttributes(const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMNodePtr declaration;
  EXPECT_EQ(doc->get_firstChild(declaration.Receive()), com::S_OK);
  EXPECT_EQ(NodeName(declaration.get()), "xml");
  IXMLDOMNamedNodeMapPtr attributes;
  EXPECT_EQ(declaration->get_attributes(attributes.Receive()), com::S_OK);
  return attributes;
}

// Each entry adds "name=value " with its trailing space, so expected strings end in a space and an
// empty map gives "".
std::string Listed(IXMLDOMNamedNodeMap* attributes) {
  std::int32_t length = 0;
  EXPECT_EQ(attributes->get_length(&length), com::S_OK);
  std::string listed;
  for (std::int32_t i = 0; i < length; ++i) {
    IXMLDOMNodePtr item;
    EXPECT_EQ(attributes->get_item(i, item.Receive()), com::S_OK);
    listed += NodeName(item.get()) + "=" + NodeText(item.get()) + " ";
  }
  return listed;
}

TEST(XmlDeclarationAttributes, ListThePseudoAttributesAsWritten) {
  IXMLDOMDocument2Ptr doc = Parse("<?xml version='1.0' encoding='ISO-8859-1' standalone='yes'?><r/>");
  IXMLDOMNamedNodeMapPtr attributes = DeclarationAttributes(doc);
  ASSERT_TRUE(attributes);
  EXPECT_EQ(Listed(attributes.get()), "version=1.0 encoding=ISO-8859-1 standalone=yes ");
  IXMLDOMNodePtr encoding;
  ASSERT_EQ(attributes->getNamedItem(B("encoding"), encoding.Receive()), com::S_OK);
  // Starts as zero, so a call that sets nothing cannot pass for NODE_ATTRIBUTE.
  DOMNodeType type{};
  encoding->get_nodeType(&type);
  EXPECT_EQ(type, NODE_ATTRIBUTE);
  EXPECT_EQ(NodeText(encoding.get()), "ISO-8859-1");
  IXMLDOMNodePtr found;
  // The pseudo-attributes are in no namespace: an empty URI finds one, while a URI such as "urn:x"
  // gives S_FALSE even though the name matches.
  EXPECT_EQ(attributes->getQualifiedItem(B("standalone"), B(""), found.Receive()), com::S_OK);
  EXPECT_EQ(attributes->getQualifiedItem(B("standalone"), B("urn:x"), found.Receive()), com::S_FALSE);
  EXPECT_EQ(attributes->getNamedItem(B("missing"), found.Receive()), com::S_FALSE);
  // Three entries have the indexes 0 to 2, so 3 is the first one past the end; that is S_FALSE,
  // not an error.
  EXPECT_EQ(attributes->get_item(3, found.Receive()), com::S_FALSE);
}

TEST(XmlDeclarationAttributes, FollowTheDeclarationsData) {
  IXMLDOMDocument2Ptr doc = Parse("<?xml version='1.0'?><r/>");
  IXMLDOMNamedNodeMapPtr attributes = DeclarationAttributes(doc);
  IXMLDOMNodePtr declaration;
  doc->get_firstChild(declaration.Receive());
  // The map was fetched before this change, and the listing below goes through that same map, so
  // it must read the declaration's current data and not a snapshot.
  ASSERT_EQ(declaration->put_text(B("version=\"1.0\" encoding=\"UTF-16\"")), com::S_OK);
  EXPECT_EQ(Listed(attributes.get()), "version=1.0 encoding=UTF-16 ");
}

TEST(XmlDeclarationAttributes, AreReadOnly) {
  IXMLDOMDocument2Ptr doc = Parse("<?xml version='1.0'?><r/>");
  IXMLDOMNamedNodeMapPtr attributes = DeclarationAttributes(doc);
  IXMLDOMNodePtr version;
  ASSERT_EQ(attributes->getNamedItem(B("version"), version.Receive()), com::S_OK);
  EXPECT_EQ(version->put_text(B("1.1")), com::E_FAIL);
  EXPECT_FALSE(LastErrorDescription().empty());
  EXPECT_EQ(version->put_nodeValue(B("1.1")), com::E_FAIL);
  IXMLDOMNodePtr out;
  EXPECT_EQ(attributes->removeNamedItem(B("version"), out.Receive()), com::E_FAIL);
  IXMLDOMAttributePtr other;
  // The map has no "encoding" yet, so the refusal below cannot come from a name that is already
  // taken.
  ASSERT_EQ(doc->createAttribute(B("encoding"), other.Receive()), com::S_OK);
  EXPECT_EQ(attributes->setNamedItem(other.get(), out.Receive()), com::E_FAIL);
  // Nor can one be placed on an element; a copy can.
  IXMLDOMNamedNodeMapPtr root_attributes;
  ASSERT_EQ(Root(doc)->get_attributes(root_attributes.Receive()), com::S_OK);
  EXPECT_EQ(root_attributes->setNamedItem(version.get(), out.Receive()), com::E_FAIL);
  IXMLDOMNodePtr copy;
  ASSERT_EQ(version->cloneNode(true, copy.Receive()), com::S_OK);
  ASSERT_EQ(root_attributes->setNamedItem(copy.get(), out.Receive()), com::S_OK);
  // The declaration still reads as it was parsed, so none of the refused calls left a trace, and
  // only the clone reached the root element.
  EXPECT_EQ(Xml(doc.get()), "<?xml version='1.0'?>\n<r version=\"1.0\"/>\n");
}

TEST(XmlDeclarationAttributes, OtherProcessingInstructionsHaveNone) {
  IXMLDOMDocument2Ptr doc = Parse("<?xml version='1.0'?><?other a='1'?><r/>");
  IXMLDOMNodePtr other = Select(doc.get(), "/processing-instruction('other')");
  ASSERT_TRUE(other);
  IXMLDOMNamedNodeMapPtr attributes;
  // The data `a='1'` looks just like a pseudo-attribute, yet there is no map: S_FALSE with a null
  // pointer.
  EXPECT_EQ(other->get_attributes(attributes.Receive()), com::S_FALSE);
  EXPECT_FALSE(attributes);
}

}  // namespace
}  // namespace xmldom::testing
