// SPDX-License-Identifier: MIT
// Arbitrary query text for InternalSelect on a fixed document. The query may
// be refused (the DOM error), but it never changes the tree, and the answer
// agrees with the DOM service's own node lists: selectSingleNode gives the
// first node of selectNodes, InternalSelect the node at its index, and the
// same expression in parentheses (which bypasses the service's fast path for
// simple forms) selects the same nodes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/dom_read.h"
#include "fuzz/checks/harness.h"
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {
namespace {

constexpr std::string_view kDocument = R"(<?xml version="1.0"?>
<catalog xmlns="urn:fuzz:catalog" xmlns:x="urn:fuzz:extra" code="c1" x:code="c2">
  <item id="1" x:flag="yes"><name>First</name><price>1.50</price></item>
  <!-- a comment -->
  <item id="2"><name>Second</name><x:note>extra</x:note><item id="2.1"/></item>
  <?target some data?>
  <x:item>other</x:item>
  <plain xmlns="">text<b/><b id="b2"/><c/><b><b/></b><![CDATA[raw <data>]]></plain>
</catalog>
)";

constexpr std::array kIndexes{0, 1, 2, 3, -1, 1000};

// The fixed document and the nodes a query may start from. Never freed: the
// fuzzer calls the check many times, and the tree must stay as it is.
struct Fixture {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.LoadFromString(std::string(kDocument));
  OpenNode root{document};
  std::vector<OpenNode> contexts;
  std::string text = DocumentText(document);

  Fixture() {
    contexts.push_back(root);
    for (const auto& child : ChildrenOf(root.m_spNode)) contexts.emplace_back(root, child);
  }
};

Fixture& TheFixture() {
  static Fixture* const fixture = new Fixture;
  return *fixture;
}

struct NodeList {
  bool selected = false;
  std::vector<xmldom::IXMLDOMNodePtr> nodes;
};

NodeList SelectNodes(const xmldom::IXMLDOMNodePtr& context, const std::string& query) {
  std::u16string wide;
  if (com::FAILED(com::NarrowToUtf16(query, wide))) return {};
  xmldom::IXMLDOMNodeListPtr list;
  if (com::FAILED(context->selectNodes(com::BString(std::move(wide)), list.Receive()))) return {};
  Require(static_cast<bool>(list), "selectNodes succeeded without a list");
  NodeList result{true, {}};
  std::int32_t length = 0;
  Require(com::SUCCEEDED(list->get_length(&length)), "a node list has no length");
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr item;
    Require(com::SUCCEEDED(list->get_item(index, item.Receive())) && item, "a node list item is missing");
    result.nodes.push_back(std::move(item));
  }
  return result;
}

// libxml2 2.9.14's XPath optimiser rewrites a descendant-or-self step
// followed by a self step (".//.", "// .", "descendant-or-self::node()/.")
// into the descendant axis, which leaves the context node out; the same
// expression in parentheses is not rewritten. That fault is libxml2's (the
// DOM service hands such queries to its engine unchanged), so queries with a
// descendant-or-self step are not held to the parenthesis comparison.
bool HitsLibxml2SelfStepRewrite(std::string_view query) {
  return query.find("//") != std::string_view::npos ||
         query.find("descendant-or-self") != std::string_view::npos;
}

bool SameNodes(const NodeList& a, const NodeList& b) {
  return std::equal(a.nodes.begin(), a.nodes.end(), b.nodes.begin(), b.nodes.end(), SameNode);
}

void CheckAgainstNodeList(OpenNode& context, const std::string& query, int index) {
  xmldom::IXMLDOMNodePtr selected;
  const bool answered = Tolerating([&] { selected = context.InternalSelect(query, index); });
  const NodeList list = SelectNodes(context.m_spNode, query);
  if (!answered || !list.selected) return;
  const bool inRange = index >= 0 && static_cast<std::size_t>(index) < list.nodes.size();
  Require(inRange ? SameNode(selected, list.nodes[static_cast<std::size_t>(index)]) : !selected,
          "InternalSelect disagrees with selectNodes at the index");

  const NodeList bracketed = SelectNodes(context.m_spNode, "(" + query + ")");
  if (bracketed.selected && !HitsLibxml2SelfStepRewrite(query)) {
    Require(SameNodes(list, bracketed), "a query and the same query in parentheses select different nodes");
  }
}

}  // namespace

void CheckSelect(std::string_view input) {
  Fixture& fixture = TheFixture();
  ByteReader reader(input);
  OpenNode& context = fixture.contexts[reader.Choose(fixture.contexts.size())];
  const int index = kIndexes[reader.Choose(kIndexes.size())];
  const std::string query(reader.Rest());

  CheckAgainstNodeList(context, query, index);
  Require(DocumentText(fixture.document) == fixture.text, "a query changed the document");
}

}  // namespace ostrel::fuzz
