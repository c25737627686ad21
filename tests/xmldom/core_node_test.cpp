// SPDX-License-Identifier: MIT
// Node objects: properties, identity, interfaces, tree changes and their
// failures.
#include <gtest/gtest.h>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Checks DOM nodes through their COM-style interfaces: what the property getters report, which
// interfaces a node answers, and how the tree changes or refuses to change. The parameterised
// tests draw their cases from tables, while the plain tests build or parse a small document, act
// on it and compare return codes, node pointers and serialised markup. Several tests keep a
// pointer to a node across a change, because the node must stay usable after it is moved or cut
// out of its tree. Others parse the serialised result again to show that its namespace
// declarations suffice on their own.
struct PropertyCase {
  // Becomes part of the gtest name, so it must be unique in the table and hold nothing but
  // letters, digits and underscores.
  const char* name;
  const char* xml;    // the document
  // May use the prefixes p and d, which the test binds to urn:p and urn:d whatever the document
  // itself declares.
  const char* query;  // selects the node
  const char* nodeName;
  const char* baseName;  // nullptr: absent
  // nullptr means absent here too, as for the other expected values; "" is a value that is present
  // but empty, like the text of <r/>.
  const char* namespaceURI;
  const char* prefix;
  const char* typeString;
  const char* text;
};
// Printed as its name, so that test names and messages say which case failed.
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

// Calls the getter through a member pointer, so one helper serves each string property. An absent
// value has to come with S_FALSE; with another code the result is a string that no table entry
// expects, so the comparison fails and shows why.
std::string Absentable(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*get)(BString*)) {
  BString value;
  const HRESULT hr = (node->*get)(&value);
  if (value.IsAbsent()) return hr == com::S_FALSE ? "<absent>" : "<absent but not S_FALSE>";
  return U8(value);
}

class NodeProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(NodeProperties, AsTheDomReportsThem) {
  const PropertyCase& c = GetParam();
  IXMLDOMDocument2Ptr doc = Parse(c.xml);
  // XPath gives an unprefixed name no namespace, so the element in <r xmlns='urn:d'/> can be
  // selected by name only as d:r, with a prefix bound here.
  doc->setProperty(B("SelectionNamespaces"), Variant(B("xmlns:p='urn:p' xmlns:d='urn:d'")));
  IXMLDOMNodePtr node = Select(doc.get(), c.query);
  // Stops the case when the query selects nothing, since the getters below are called through this
  // pointer.
  ASSERT_TRUE(node) << c.query;
  // Maps nullptr to the same "<absent>" that Absentable returns; building a std::string straight
  // from a null pointer would be undefined.
  auto expect = [](const char* v) { return std::string(v != nullptr ? v : "<absent>"); };
  EXPECT_EQ(Absentable(node.get(), &IXMLDOMNode::get_nodeName), expect(c.nodeName));
  EXPECT_EQ(Absentable(node.get(), &IXMLDOMNode::get_baseName), expect(c.baseName));
  EXPECT_EQ(Absentable(node.get(), &IXMLDOMNode::get_namespaceURI), expect(c.namespaceURI));
  EXPECT_EQ(Absentable(node.get(), &IXMLDOMNode::get_prefix), expect(c.prefix));
  EXPECT_EQ(Absentable(node.get(), &IXMLDOMNode::get_nodeTypeString), expect(c.typeString));
  EXPECT_EQ(Absentable(node.get(), &IXMLDOMNode::get_text), expect(c.text));
}

// In element_mixed the text "abe" is the direct text a, then b from the child element, then e from
// the CDATA section; the comment c and the instruction data d add nothing. Elements, attributes
// and processing instructions have a base name, while for the text, CDATA, comment and document
// nodes it is absent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NodeProperties,
    ::testing::Values(
        PropertyCase{"element_mixed", "<r>a<e>b</e><!--c--><?pi d?><![CDATA[e]]></r>", "/r", "r", "r",
                     nullptr, nullptr, "element", "abe"},
        PropertyCase{"prefixed_element", "<p:r xmlns:p='urn:p'/>", "/p:r", "p:r", "r", "urn:p", "p",
                     "element", ""},
        PropertyCase{"default_namespace_element", "<r xmlns='urn:d'/>", "/d:r", "r", "r", "urn:d", nullptr,
                     "element", ""},
        PropertyCase{"attribute", "<r a='1'/>", "/r/@a", "a", "a", nullptr, nullptr, "attribute", "1"},
        PropertyCase{"prefixed_attribute", "<r xmlns:p='urn:p' p:a='2'/>", "/r/@p:a", "p:a", "a", "urn:p",
                     "p", "attribute", "2"},
        PropertyCase{"text", "<r>t</r>", "/r/text()", "#text", nullptr, nullptr, nullptr, "text", "t"},
        PropertyCase{"cdata", "<r><![CDATA[c]]></r>", "/r/text()", "#cdata-section", nullptr, nullptr,
                     nullptr, "cdatasection", "c"},
        PropertyCase{"comment", "<r><!--c--></r>", "/r/comment()", "#comment", nullptr, nullptr, nullptr,
                     "comment", "c"},
        PropertyCase{"processing_instruction", "<r><?tg data?></r>", "/r/processing-instruction()", "tg",
                     "tg", nullptr, nullptr, "processinginstruction", "data"},
        PropertyCase{"document", "<r/>", "/", "#document", nullptr, nullptr, nullptr, "document", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeObjects, FragmentAndDeclarationAttributes) {
  IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p' xmlns='urn:d'/>");
  IXMLDOMDocumentFragmentPtr fragment;
  ASSERT_EQ(doc->createDocumentFragment(fragment.Receive()), com::S_OK);
  EXPECT_EQ(Text([&](BString* out) { return fragment->get_nodeTypeString(out); }), "documentfragment");
  EXPECT_EQ(NodeName(fragment.get()), "#document-fragment");

  IXMLDOMNamedNodeMapPtr attributes;
  ASSERT_EQ(Root(doc)->get_attributes(attributes.Receive()), com::S_OK);
  std::int32_t length = 0;
  attributes->get_length(&length);
  // The map counts namespace declarations: xmlns:p and xmlns make two, although the element has no
  // other attribute.
  ASSERT_EQ(length, 2);
  IXMLDOMNodePtr declaration;
  ASSERT_EQ(attributes->getNamedItem(B("xmlns:p"), declaration.Receive()), com::S_OK);
  EXPECT_EQ(Absentable(declaration.get(), &IXMLDOMNode::get_baseName), "p");
  EXPECT_EQ(Absentable(declaration.get(), &IXMLDOMNode::get_namespaceURI), "http://www.w3.org/2000/xmlns/");
  EXPECT_EQ(NodeText(declaration.get()), "urn:p");
  IXMLDOMNodePtr by_qualified;
  // The default declaration has no prefix, so its base name is xmlns itself, looked up in the
  // namespace reserved for declarations.
  ASSERT_EQ(
      attributes->getQualifiedItem(B("xmlns"), B("http://www.w3.org/2000/xmlns/"), by_qualified.Receive()),
      com::S_OK);
  EXPECT_EQ(NodeText(by_qualified.get()), "urn:d");
  // An ordinary lookup without namespace never finds a declaration.
  IXMLDOMNodePtr none;
  // The base name p does match xmlns:p, but the empty namespace does not, so the result is S_FALSE
  // and not an error.
  EXPECT_EQ(attributes->getQualifiedItem(B("p"), B(""), none.Receive()), com::S_FALSE);
}

TEST(NodeObjects, IdentityAndInterfaces) {
  IXMLDOMDocument2Ptr doc = Parse("<r a='1'><c/></r>");
  IXMLDOMNodePtr first = Select(doc.get(), "/r/c");
  IXMLDOMNodePtr again;
  ASSERT_EQ(Root(doc)->get_firstChild(again.Receive()), com::S_OK);
  // The query and the walk from the root must give the very same pointer, so callers may compare
  // nodes by address while they hold one.
  EXPECT_EQ(first.get(), again.get());
  EXPECT_TRUE(com::SameObject(first.get(), IXMLDOMElementPtr(first.get()).get()));
  // Converting to an interface the node does not implement leaves the smart pointer empty; the
  // direct QueryInterface below shows the code behind that.
  EXPECT_FALSE(IXMLDOMAttributePtr(first.get()));
  void* out = nullptr;
  EXPECT_EQ(first->QueryInterface(IXMLDOMAttribute::iid, &out), com::E_NOINTERFACE);
  EXPECT_TRUE(com::ComPtr<com::ISupportErrorInfo>(first.get()));

  IXMLDOMNodePtr attribute = Select(doc.get(), "/r/@a");
  IXMLDOMNodePtr parent;
  // An attribute belongs to its element but is not its child, so it has no parent even while
  // attached.
  EXPECT_EQ(attribute->get_parentNode(parent.Receive()), com::S_FALSE);
  EXPECT_FALSE(parent);
}

TEST(NodeObjects, AppendingNeverMergesText) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMElementPtr e = Element(doc, "e");
  for (const char* part : {"a", "b", "c"}) {
    IXMLDOMTextPtr text;
    ASSERT_EQ(doc->createTextNode(B(part), text.Receive()), com::S_OK);
    Append(e.get(), text.get());
    // Read through the held pointer after the append: had "b" been joined onto "a", this node
    // would no longer read as just "b".
    EXPECT_EQ(NodeText(text.get()), part);
  }
  IXMLDOMNodeListPtr children;
  ASSERT_EQ(e->get_childNodes(children.Receive()), com::S_OK);
  std::int32_t length = 0;
  children->get_length(&length);
  // Three separate nodes remain, though the element's text reads as one string; parsing <e>abc</e>
  // would give a single text node.
  EXPECT_EQ(length, 3);
  EXPECT_EQ(NodeText(e.get()), "abc");
}

TEST(NodeObjects, WritingTextDetachesHeldChildren) {
  IXMLDOMDocument2Ptr doc = Parse("<r>old<c>x</c></r>");
  IXMLDOMNodePtr c = Select(doc.get(), "/r/c");
  ASSERT_EQ(Root(doc)->put_text(B("new")), com::S_OK);
  EXPECT_EQ(Xml(Root(doc).get()), "<r>new</r>");
  IXMLDOMNodePtr parent;
  // The replaced child is cut loose, not destroyed: the held pointer still reaches a complete
  // element that has no parent.
  EXPECT_EQ(c->get_parentNode(parent.Receive()), com::S_FALSE);
  EXPECT_EQ(Xml(c.get()), "<c>x</c>");
  // Text cannot be written on the document node itself, only on nodes below it such as the root.
  EXPECT_EQ(doc->put_text(B("x")), com::E_FAIL);
}

TEST(NodeObjects, SetNamedItemReplacesTheAttributeOfTheSameName) {
  IXMLDOMDocument2Ptr doc = Parse("<r a='old' b='keep'/>");
  IXMLDOMAttributePtr replacement;
  ASSERT_EQ(doc->createAttribute(B("a"), replacement.Receive()), com::S_OK);
  ASSERT_EQ(replacement->put_value(B("new")), com::S_OK);
  IXMLDOMNamedNodeMapPtr attributes;
  Root(doc)->get_attributes(attributes.Receive());
  IXMLDOMNodePtr added;
  ASSERT_EQ(attributes->setNamedItem(replacement.get(), added.Receive()), com::S_OK);
  // The out parameter receives the attribute that was put in, not the one it replaced.
  EXPECT_TRUE(com::SameObject(added.get(), replacement.get()));
  // The new attribute takes the old one's place in the order, ahead of b.
  EXPECT_EQ(Xml(Root(doc).get()), "<r a=\"new\" b=\"keep\"/>");
  // An attribute of another element is refused.
  IXMLDOMElementPtr other = Element(doc, "o");
  IXMLDOMNamedNodeMapPtr other_attributes;
  other->get_attributes(other_attributes.Receive());
  // The replacement still belongs to the root, so a second element may not take it over.
  EXPECT_EQ(other_attributes->setNamedItem(replacement.get(), added.Receive()), com::E_FAIL);
  EXPECT_FALSE(LastErrorDescription().empty());
}

TEST(NodeObjects, CloneCarriesTheDeclarationsItNeeds) {
  IXMLDOMDocument2Ptr doc = Parse("<p:r xmlns:p='urn:p' xmlns='urn:d'><p:c a='1'><d/></p:c></p:r>");
  // Wildcards need no prefix bindings, so the query works without setting SelectionNamespaces.
  IXMLDOMNodePtr c = Select(doc.get(), "/*/*");
  IXMLDOMNodePtr clone;
  ASSERT_EQ(c->cloneNode(true, clone.Receive()), com::S_OK);
  // Both declarations stand on p:r, outside the cloned part. Parsing the clone's markup alone
  // shows that it brings along p for itself and the default namespace for the d inside it.
  IXMLDOMDocument2Ptr reparsed = Parse(Xml(clone.get()));
  EXPECT_EQ(Absentable(Root(reparsed).get(), &IXMLDOMNode::get_namespaceURI), "urn:p");
  EXPECT_EQ(Absentable(Select(Root(reparsed).get(), "*").get(), &IXMLDOMNode::get_namespaceURI), "urn:d");
  // The declarations the clone got are implicit: not in its attribute map.
  IXMLDOMNamedNodeMapPtr attributes;
  clone->get_attributes(attributes.Receive());
  std::int32_t length = 0;
  attributes->get_length(&length);
  // The one entry is a='1'.
  EXPECT_EQ(length, 1);
}

TEST(NodeObjects, MovingBetweenDocumentsKeepsNamespacesAndTheNewDocument) {
  IXMLDOMNodePtr moved;
  IXMLDOMDocument2Ptr target = Parse("<t/>");
  {
    // The source document's pointer goes out of scope with this block, so the checks after it run
    // on a node whose first document the test no longer holds.
    IXMLDOMDocument2Ptr source = Parse("<p:r xmlns:p='urn:p'><p:c/></p:r>");
    moved = Select(Root(source).get(), "*");
    Append(Root(target).get(), moved.get());
  }
  IXMLDOMDocument2Ptr owner;
  ASSERT_EQ(moved->get_ownerDocument(owner.Receive()), com::S_OK);
  EXPECT_EQ(owner.get(), target.get());
  EXPECT_EQ(Absentable(moved.get(), &IXMLDOMNode::get_namespaceURI), "urn:p");
  // The declaration was on p:r, which stayed behind, so the moved element has to carry its own.
  EXPECT_EQ(Xml(Root(target).get()), "<t><p:c xmlns:p=\"urn:p\"/></t>");
}

TEST(NodeObjects, SetAttributeDeclaresAndRefusesUnboundPrefixes) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMElementPtr root = Root(doc);
  // Must come before xmlns:q is set: the same call succeeds below once the prefix is bound.
  EXPECT_EQ(root->setAttribute(B("q:a"), B("1")), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("'q'"), std::string::npos);
  ASSERT_EQ(root->setAttribute(B("xmlns:q"), B("urn:q")), com::S_OK);
  ASSERT_EQ(root->setAttribute(B("q:a"), B("1")), com::S_OK);
  EXPECT_EQ(Xml(root.get()), "<r xmlns:q=\"urn:q\" q:a=\"1\"/>");
  // Removing the declaration keeps it where it is needed.
  ASSERT_EQ(root->removeAttribute(B("xmlns:q")), com::S_OK);
  BString value;
  // The declaration is gone as an attribute, yet q:a still needs its namespace, so the markup has
  // to keep binding it; parsing it again proves that.
  EXPECT_EQ(root->getAttribute(B("xmlns:q"), &value), com::S_FALSE);
  IXMLDOMDocument2Ptr reparsed = Parse(Xml(root.get()));
  // In XPath declarations are not attributes, so @* selects just the q:a attribute.
  EXPECT_EQ(Absentable(Select(Root(reparsed).get(), "@*").get(), &IXMLDOMNode::get_namespaceURI), "urn:q");
}

struct FailureCase {
  const char* name;
  HRESULT expected;
  // A plain function pointer, so the lambdas in the table cannot capture; each gets the freshly
  // parsed document and returns the code of the call that should fail.
  HRESULT (*act)(const IXMLDOMDocument2Ptr& doc);
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TreeFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TreeFailures, FailWithADescription) {
  IXMLDOMDocument2Ptr doc = Parse("<r><c/></r>");
  // Clears any earlier error, so the description found below comes from the action under test.
  com::SetErrorInfo(nullptr);
  EXPECT_EQ(GetParam().act(doc), GetParam().expected);
  EXPECT_FALSE(LastErrorDescription().empty());
  // A refused change must leave the tree as it was. The line break at the end belongs to the
  // markup of a whole document; an element's markup has none.
  EXPECT_EQ(Xml(doc.get()), "<r><c/></r>\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeFailures,
    ::testing::Values(FailureCase{"SecondRoot", com::E_FAIL,
                                  [](const IXMLDOMDocument2Ptr& doc) {
                                    IXMLDOMNodePtr out;
                                    return doc->appendChild(Element(doc, "second").get(), out.Receive());
                                  }},
                      FailureCase{
                          "IntoOwnDescendant", com::E_FAIL,
                          [](const IXMLDOMDocument2Ptr& doc) {
                            IXMLDOMNodePtr out;
                            // The root would become a child of its own child, closing a cycle.
                            return Select(doc.get(), "/r/c")->appendChild(Root(doc).get(), out.Receive());
                          }},
                      FailureCase{"TextAtTopLevel", com::E_FAIL,
                                  [](const IXMLDOMDocument2Ptr& doc) {
                                    IXMLDOMTextPtr text;
                                    // Creating the node is allowed; it is the append to the
                                    // document that must fail, so only that code is returned.
                                    doc->createTextNode(B("x"), text.Receive());
                                    IXMLDOMNodePtr out;
                                    return doc->appendChild(text.get(), out.Receive());
                                  }},
                      FailureCase{"InvalidName", com::E_FAIL,
                                  [](const IXMLDOMDocument2Ptr& doc) {
                                    IXMLDOMElementPtr out;
                                    // The space makes "a b" no XML name.
                                    return doc->createElement(B("a b"), out.Receive());
                                  }},
                      FailureCase{"ReferenceNotAChild", com::E_INVALIDARG,
                                  [](const IXMLDOMDocument2Ptr& doc) {
                                    IXMLDOMNodePtr out;
                                    // Made by the same document but never inserted, so it is a
                                    // valid node that is no child of the root and cannot mark a
                                    // position there. That is reported as a bad argument, not as a
                                    // forbidden change.
                                    IXMLDOMElementPtr stranger = Element(doc, "s");
                                    return Root(doc)->insertBefore(
                                        Element(doc, "n").get(),
                                        Variant(static_cast<com::IUnknown*>(stranger.get())), out.Receive());
                                  }},
                      FailureCase{"AttributeAsChild", com::E_FAIL,
                                  [](const IXMLDOMDocument2Ptr& doc) {
                                    IXMLDOMAttributePtr attribute;
                                    doc->createAttribute(B("a"), attribute.Receive());
                                    IXMLDOMNodePtr out;
                                    return Root(doc)->appendChild(attribute.get(), out.Receive());
                                  }},
                      FailureCase{"NullChild", com::E_INVALIDARG,
                                  [](const IXMLDOMDocument2Ptr& doc) {
                                    IXMLDOMNodePtr out;
                                    return Root(doc)->appendChild(nullptr, out.Receive());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xmldom::testing
