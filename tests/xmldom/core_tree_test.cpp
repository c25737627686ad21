// SPDX-License-Identifier: MIT
// Tree and attribute-map calls in detail: insertBefore positions, the child
// list cursor, removeQualifiedItem, namespace declarations as attributes,
// selection with a call's own binding, transformNode.
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

#include "core_test_support.h"
#include "objects/proxy.h"
#include "ostrel/com/error_info.h"
#include "tree/free_check.h"

namespace xmldom::testing {
namespace {

// Drives the DOM through its COM interfaces on small documents parsed from strings, and judges
// each edit by what can be read back: status codes, object identity, child names in order, or
// serialised markup. Ref wraps a node as a variant because insertBefore takes its reference child
// in that form, and ChildNames then reads the order over sibling links, independently of the child
// list that has its own cursor test. Lists and attribute maps are fetched once and kept across
// edits, so they must show later changes. The last tests leave this pattern: one works on a small
// thread stack, one expects the process to abort.
Variant Ref(IXMLDOMNode* node) { return Variant(static_cast<com::IUnknown*>(node)); }

// Every name is followed by a space, the last one too, so children a and b give "a b " and a
// childless parent gives an empty string. Expected strings must end with that space.
std::string ChildNames(IXMLDOMNode* parent) {
  std::string names;
  IXMLDOMNodePtr child;
  parent->get_firstChild(child.Receive());
  while (child) {
    names += NodeName(child.get()) + " ";
    // The sibling goes into its own pointer first, so child keeps its reference until the call on
    // it has returned.
    IXMLDOMNodePtr next;
    child->get_nextSibling(next.Receive());
    child = next;
  }
  return names;
}

struct InsertCase {
  const char* name;
  const char* before;  // the reference child by name; nullptr: an Empty variant
  // The complete order after the insertion, in the format of ChildNames with its trailing space.
  const char* children;
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertBefore : public ::testing::TestWithParam<InsertCase> {};

// Besides the order, this checks that the returned node is the same COM object as the one passed
// in, so the call inserts n itself and not a copy.
TEST_P(InsertBefore, PlacesTheNodeBeforeTheReference) {
  IXMLDOMDocument2Ptr doc = Parse("<r><a/><b/><c/></r>");
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMElementPtr n = Element(doc, "n");
  const Variant reference =
      GetParam().before != nullptr ? Ref(Select(root.get(), GetParam().before).get()) : Variant();
  IXMLDOMNodePtr out;
  ASSERT_EQ(root->insertBefore(n.get(), reference, out.Receive()), com::S_OK);
  EXPECT_TRUE(com::SameObject(out.get(), n.get()));
  EXPECT_EQ(ChildNames(root.get()), GetParam().children);
}

// The lambda turns each case name into the test name suffix, so names must be unique and limited
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Positions, InsertBefore,
                         ::testing::Values(InsertCase{"before_first", "a", "n a b c "},
                                           InsertCase{"middle", "b", "a n b c "},
                                           InsertCase{"before_last", "c", "a b n c "},
                                           InsertCase{"empty_variant_appends", nullptr, "a b c n "}),
                         [](const auto& info) { return std::string(info.param.name); });

// A node that already has a place in the tree is moved: putting c before a turns a b c into c a b,
// with c gone from its old position.
TEST(InsertBeforeEdges, MovingASiblingAndInsertingBeforeItself) {
  IXMLDOMDocument2Ptr doc = Parse("<r><a/><b/><c/></r>");
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMNodePtr a = Select(root.get(), "a");
  IXMLDOMNodePtr c = Select(root.get(), "c");
  IXMLDOMNodePtr out;
  ASSERT_EQ(root->insertBefore(c.get(), Ref(a.get()), out.Receive()), com::S_OK);
  EXPECT_EQ(ChildNames(root.get()), "c a b ");
  // Before itself: nothing moves, and the call succeeds.
  ASSERT_EQ(root->insertBefore(a.get(), Ref(a.get()), out.Receive()), com::S_OK);
  EXPECT_EQ(ChildNames(root.get()), "c a b ");
}

// Two kinds of bad reference are tried: a node of the same document that is a grandchild of r, and
// a variant that holds a boolean instead of a node. The markup at the end shows that neither
// attempt left n behind.
TEST(InsertBeforeEdges, AReferenceThatIsNotAChildFailsAndChangesNothing) {
  IXMLDOMDocument2Ptr doc = Parse("<r><a><deep/></a></r>");
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMNodePtr deep = Select(root.get(), "a/deep");
  IXMLDOMElementPtr n = Element(doc, "n");
  IXMLDOMNodePtr out;
  EXPECT_EQ(root->insertBefore(n.get(), Ref(deep.get()), out.Receive()), com::E_INVALIDARG);
  EXPECT_FALSE(out);
  EXPECT_FALSE(LastErrorDescription().empty());
  EXPECT_EQ(root->insertBefore(n.get(), Variant(true), out.Receive()), com::E_INVALIDARG);
  EXPECT_EQ(Xml(root.get()), "<r><a><deep/></a></r>");
}

TEST(ChildListCursor, WalksForwardBackwardAndFollowsChanges) {
  IXMLDOMDocument2Ptr doc = Parse("<r><a/><b/><c/><d/></r>");
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMNodeListPtr children;
  ASSERT_EQ(root->get_childNodes(children.Receive()), com::S_OK);
  // A dash stands for any result other than S_OK, so an index outside the list shows up as a
  // character of the walk instead of ending it.
  auto name_at = [&](std::int32_t i) {
    IXMLDOMNodePtr item;
    const HRESULT hr = children->get_item(i, item.Receive());
    return hr == com::S_OK ? NodeName(item.get()) : std::string("-");
  };
  std::string forward;
  // Four children occupy indexes 0 to 3, so index 4 gives the dash at the end.
  for (std::int32_t i = 0; i < 5; ++i) forward += name_at(i);
  EXPECT_EQ(forward, "abcd-");
  std::string backward;
  // Going down from 4 to -1 leaves the list at both ends, hence a dash on each side of dcba. Every
  // valid step asks for the child before the previous one.
  for (std::int32_t i = 4; i >= -1; --i) backward += name_at(i);
  EXPECT_EQ(backward, "-dcba-");

  // Reading index 2 before the removal matters: it gives the list a position on c. Once a is gone
  // the children are b c d, so the same index must now give d, and a position remembered from
  // before the change would still give c.
  EXPECT_EQ(name_at(2), "c");
  IXMLDOMNodePtr removed;
  ASSERT_EQ(root->removeChild(Select(root.get(), "a").get(), removed.Receive()), com::S_OK);
  EXPECT_EQ(name_at(2), "d");
  IXMLDOMNodePtr out;
  // Putting a back before c makes the order b a c d, so indexes 1 and 2 give a and c and the
  // length is four again.
  ASSERT_EQ(root->insertBefore(removed.get(), Ref(Select(root.get(), "c").get()), out.Receive()), com::S_OK);
  EXPECT_EQ(name_at(1), "a");
  EXPECT_EQ(name_at(2), "c");
  std::int32_t length = 0;
  ASSERT_EQ(children->get_length(&length), com::S_OK);
  EXPECT_EQ(length, 4);
  // Setting the text of r clears out its element children, and the list fetched before that must
  // report it as well.
  ASSERT_EQ(root->put_text(B("")), com::S_OK);
  EXPECT_EQ(name_at(0), "-");
  children->get_length(&length);
  EXPECT_EQ(length, 0);
}

// All three attributes have the local name a, so only the namespace URI tells them apart; the
// prefix plays no part in the lookup.
TEST(AttributeMap, RemoveQualifiedItemByLocalNameAndNamespace) {
  IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p' xmlns:q='urn:q' p:a='1' q:a='2' a='3'/>");
  IXMLDOMNamedNodeMapPtr attributes;
  ASSERT_EQ(Root(doc)->get_attributes(attributes.Receive()), com::S_OK);
  IXMLDOMNodePtr removed;
  ASSERT_EQ(attributes->removeQualifiedItem(B("a"), B("urn:q"), removed.Receive()), com::S_OK);
  EXPECT_EQ(NodeText(removed.get()), "2");
  ASSERT_EQ(attributes->removeQualifiedItem(B("a"), B(""), removed.Receive()), com::S_OK);
  EXPECT_EQ(NodeText(removed.get()), "3");
  EXPECT_EQ(attributes->removeQualifiedItem(B("a"), B("urn:none"), removed.Receive()), com::S_FALSE);
  // The pointer held the attribute removed just before, so this shows that a miss leaves it empty
  // and not with the earlier result.
  EXPECT_FALSE(removed);
  // A declaration goes by its prefix in the xmlns namespace.
  ASSERT_EQ(attributes->removeQualifiedItem(B("q"), B("http://www.w3.org/2000/xmlns/"), removed.Receive()),
            com::S_OK);
  EXPECT_EQ(NodeText(removed.get()), "urn:q");
  EXPECT_EQ(Xml(Root(doc).get()), "<r xmlns:p=\"urn:p\" p:a=\"1\"/>");
}

TEST(DeclarationAttributes, SetNamedItemDeclaresAndReplaces) {
  IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:old'/>");
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMNamedNodeMapPtr attributes;
  ASSERT_EQ(root->get_attributes(attributes.Receive()), com::S_OK);
  IXMLDOMAttributePtr fresh;
  // A declaration starts out as an ordinary attribute object whose name begins with xmlns;
  // attaching it to the element is what declares the prefix.
  ASSERT_EQ(doc->createAttribute(B("xmlns:q"), fresh.Receive()), com::S_OK);
  ASSERT_EQ(fresh->put_text(B("urn:q")), com::S_OK);
  IXMLDOMNodePtr added;
  ASSERT_EQ(attributes->setNamedItem(fresh.get(), added.Receive()), com::S_OK);
  EXPECT_TRUE(com::SameObject(added.get(), fresh.get()));
  BString value;
  ASSERT_EQ(root->getAttribute(B("xmlns:q"), &value), com::S_OK);
  EXPECT_EQ(U8(value), "urn:q");
  // The attached object stands for the declaration: getNamedItem gives it back.
  IXMLDOMNodePtr found;
  ASSERT_EQ(attributes->getNamedItem(B("xmlns:q"), found.Receive()), com::S_OK);
  EXPECT_TRUE(com::SameObject(found.get(), fresh.get()));

  IXMLDOMAttributePtr replacement;
  ASSERT_EQ(doc->createAttribute(B("xmlns:p"), replacement.Receive()), com::S_OK);
  ASSERT_EQ(replacement->put_value(B("urn:new")), com::S_OK);
  IXMLDOMAttributePtr replaced;
  // The name is already present on r, so the old declaration comes back through the second
  // argument and keeps its text after being displaced.
  ASSERT_EQ(root->setAttributeNode(replacement.get(), replaced.Receive()), com::S_OK);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(NodeText(replaced.get()), "urn:old");
  EXPECT_EQ(Xml(root.get()), "<r xmlns:p=\"urn:new\" xmlns:q=\"urn:q\"/>");
}

// Rebinding depends on who uses the prefix. It is refused while the declaring element itself does,
// and accepted when only a descendant does, which then keeps the URI it had.
TEST(DeclarationAttributes, PutTextRebindsWithoutChangingUsers) {
  IXMLDOMDocument2Ptr doc = Parse("<p:r xmlns:p='urn:old'><p:c/></p:r>");
  IXMLDOMElementPtr root = Root(doc);
  IXMLDOMAttributePtr declaration;
  ASSERT_EQ(root->getAttributeNode(B("xmlns:p"), declaration.Receive()), com::S_OK);
  // The element itself uses the prefix with the old URI: refused.
  EXPECT_EQ(declaration->put_text(B("urn:new")), com::E_INVALIDARG);
  EXPECT_FALSE(LastErrorDescription().empty());

  IXMLDOMDocument2Ptr other = Parse("<r xmlns:p='urn:old'><p:c/></r>");
  IXMLDOMElementPtr other_root = Root(other);
  ASSERT_EQ(other_root->getAttributeNode(B("xmlns:p"), declaration.Receive()), com::S_OK);
  ASSERT_EQ(declaration->put_text(B("urn:new")), com::S_OK);
  EXPECT_EQ(NodeText(declaration.get()), "urn:new");
  IXMLDOMNodePtr c = Select(other_root.get(), "*");
  BString uri;
  ASSERT_EQ(c->get_namespaceURI(&uri), com::S_OK);
  EXPECT_EQ(U8(uri), "urn:old");
  // The URI read from the node in memory says nothing about the markup. Parsing the serialised
  // text again shows that it still puts c in urn:old, although p on r now stands for urn:new.
  IXMLDOMDocument2Ptr reparsed = Parse(Xml(other_root.get()));
  ASSERT_EQ(Select(Root(reparsed).get(), "*")->get_namespaceURI(&uri), com::S_OK);
  EXPECT_EQ(U8(uri), "urn:old");
}

TEST(SelectionWithOwnBinding, TheBindingLastsForTheCallOnly) {
  IXMLDOMDocument2Ptr doc = Parse("<r xmlns='urn:d'><c/><c/></r>");
  IXMLDOMNodeListPtr found;
  // In XPath 1.0 an unprefixed name matches only elements without a namespace, so elements under
  // the default namespace urn:d need a prefix in the query even though the document uses none.
  ASSERT_EQ(doc->selectNodesNS(B("/x:r/x:c"), B("x"), B("urn:d"), found.Receive()), com::S_OK);
  std::int32_t length = 0;
  found->get_length(&length);
  EXPECT_EQ(length, 2);
  IXMLDOMNodePtr single;
  ASSERT_EQ(doc->selectSingleNodeNS(B("x:r"), B("x"), B("urn:d"), single.Receive()), com::S_OK);
  EXPECT_EQ(NodeName(single.get()), "r");
  // Not visible afterwards, and no document property changed.
  EXPECT_EQ(doc->selectNodes(B("/x:r"), found.Receive()), com::E_FAIL);
  Variant property;
  ASSERT_EQ(doc->getProperty(B("SelectionNamespaces"), &property), com::S_OK);
  EXPECT_EQ(U8(property.AsString()), "");
  // The call's binding comes ahead of the property's.
  ASSERT_EQ(doc->setProperty(B("SelectionNamespaces"), Variant(B("xmlns:x='urn:other'"))), com::S_OK);
  ASSERT_EQ(doc->selectSingleNodeNS(B("x:r"), B("x"), B("urn:d"), single.Receive()), com::S_OK);
  // Here x is bound through the property to urn:other, so the query is valid and merely finds
  // nothing: S_FALSE, where the unbound prefix earlier gave E_FAIL.
  EXPECT_EQ(doc->selectSingleNode(B("x:r"), single.Receive()), com::S_FALSE);
}

TEST(NodeTransform, ADocumentAndANodeOfIt) {
  IXMLDOMDocument2Ptr doc = Parse("<r><item>a</item><item>b</item></r>");
  IXMLDOMDocument2Ptr sheet = Parse(
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      "<xsl:output method='text'/>"
      "<xsl:template match='/'>[<xsl:apply-templates/>]</xsl:template>"
      "<xsl:template match='item'>(<xsl:value-of select='.'/>)</xsl:template>"
      "</xsl:stylesheet>");
  BString out;
  ASSERT_EQ(doc->transformNode(sheet.get(), &out), com::S_OK);
  EXPECT_EQ(U8(out), "[(a)(b)]");
  // The chosen node is transformed as if it were the whole source: the template for / still adds
  // its brackets, but only the second item appears inside them, giving [(b)].
  ASSERT_EQ(Select(doc.get(), "/r/item[2]")->transformNode(sheet.get(), &out), com::S_OK);
  EXPECT_EQ(U8(out), "[(b)]");
  EXPECT_EQ(doc->transformNode(nullptr, &out), com::E_INVALIDARG);
  IXMLDOMDocument2Ptr not_a_sheet = Parse("<nothing/>");
  // The document is well formed but no stylesheet. Any failure code will do, provided a
  // description is set.
  EXPECT_TRUE(com::FAILED(doc->transformNode(not_a_sheet.get(), &out)));
  EXPECT_FALSE(LastErrorDescription().empty());
}

// Runs `body` on a thread with a small stack, where a recursion per tree
// level would overflow.
template <class Body>
void OnSmallStack(Body body) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  // The ASSERT macros return from the enclosing function on failure, which is why this helper
  // returns void.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer that pthread_create takes, so
  // the body has to travel through the void pointer argument.
  auto run = [](void* argument) -> void* {
    (*static_cast<Body*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &body), 0);
  // The thread works on body through a pointer into this stack frame, so the function must not
  // return before the thread has ended.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST(DeepTrees, TextCopiesAndMarkupNeedNoRecursionPerLevel) {
  // 256 KiB shared by 5000 levels leaves about 52 bytes per level, too little for an ordinary call
  // frame on each.
  constexpr int kDepth = 5000;
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMNodePtr bottom(Root(doc).get());
  for (int i = 0; i < kDepth; ++i) bottom = Append(bottom.get(), Element(doc, "e").get());
  IXMLDOMTextPtr text;
  ASSERT_EQ(doc->createTextNode(B("deep"), text.Receive()), com::S_OK);
  Append(bottom.get(), text.get());
  std::string read;
  std::string copied;
  // Results leave the thread as strings and are compared after the join. A failed call leaves its
  // string empty, so it shows up as a mismatch with "deep". The copy is released inside the body,
  // so that also happens on the small stack.
  OnSmallStack([&] {
    IXMLDOMElementPtr root = Root(doc);
    BString value;
    if (root->get_text(&value) == com::S_OK) read = U8(value);
    IXMLDOMNodePtr copy;
    if (root->cloneNode(true, copy.Receive()) == com::S_OK && copy->get_text(&value) == com::S_OK) {
      copied = U8(value);
    }
  });
  EXPECT_EQ(read, "deep");
  EXPECT_EQ(copied, "deep");
}

#ifndef NDEBUG
// The debug check stops the process when libxml2 frees a node that still has
// a proxy (here: freed behind the node layer's back).
TEST(FreeCheckDeathTest, FreeingANodeWithAProxyAborts) {
  IXMLDOMDocument2Ptr doc = Parse("<r><c/></r>");
  IXMLDOMNodePtr c = Select(doc.get(), "/r/c");
  xmlNodePtr node = nullptr;
  void* handle = nullptr;
  ASSERT_EQ(c->QueryInterface(objects::kNodeHandleIid, &handle), com::S_OK);
  // The handle points to a variable holding the libxml2 node, not to the node itself, hence the
  // dereference.
  node = *static_cast<xmlNodePtr*>(handle);
  // The statement runs in a child process, so this process keeps its tree intact and c can be
  // released as usual. The check object must be alive when xmlFreeNode runs, and c still holds the
  // proxy at that moment.
  EXPECT_DEATH(
      {
        const tree::FreeCheck check;
        xmlUnlinkNode(node);
        xmlFreeNode(node);
      },
      "frees a node that still has a proxy");
}
#endif

}  // namespace
}  // namespace xmldom::testing
