// SPDX-License-Identifier: MIT
#include "fuzz/checks/invariants.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "fuzz/checks/dom_read.h"
#include "ostrel/xmldom/namespace_uris.h"

namespace ostrel::fuzz {
namespace {

// Enough to reach every interesting case without making each check quadratic.
constexpr std::size_t kNamesChecked = 8;
// Caps only the calls by position: for 40 children of one name, the count and the walk still cover
// all 40, while InternalGetAt is tried for indexes 0 to 15.
constexpr std::size_t kPositionsChecked = 16;

using xmldom::kXmlnsNamespace;

// The two texts of a failed comparison, cut short for a readable report.
std::string Difference(std::string_view what, std::string_view before, std::string_view after) {
  // Counted in bytes for each text; substr stops at the end of a shorter one, so that is shown
  // whole.
  constexpr std::size_t kShown = 2000;
  return std::string(what) + "\n  before: " + std::string(before.substr(0, kShown)) +
         "\n  after:  " + std::string(after.substr(0, kShown));
}

using Name = std::pair<std::string, std::string>;  // namespace URI, local name
using NodesByName = std::map<Name, std::vector<xmldom::IXMLDOMNodePtr>>;

// A library call that must not fail on a name the tree itself holds.
template <class Call>
auto MustSucceed(Call&& call, std::string_view what) {
  // The library's two documented exceptions become an InvariantViolation that carries their
  // message, since a refusal here is a broken promise. Other exceptions pass through unchanged.
  try {
    return std::forward<Call>(call)();
  } catch (const CXmlException& error) {
    throw InvariantViolation(std::string(what) + ": " + error.GetMessage());
  } catch (const com::_com_error& error) {
    throw InvariantViolation(std::string(what) + ": " + error.what());
  }
}

// Builds the expected answer from the DOM's own child list, so that the wrapper's lookups are
// compared with something they did not produce. Within one name the children keep the order
// ChildrenOf gives them.
NodesByName ElementChildrenByName(const xmldom::IXMLDOMNodePtr& node) {
  NodesByName children;
  for (auto& child : ChildrenOf(node)) {
    if (TypeOf(child) != xmldom::NODE_ELEMENT) continue;
    // The key is read from the child before push_back moves it away.
    children[{NamespaceOf(child), BaseNameOf(child)}].push_back(std::move(child));
  }
  return children;
}

// Each step hands the node just found back to the library as the starting point of the next, and
// only a null result ends the walk.
std::vector<xmldom::IXMLDOMNodePtr> WalkedChildren(OpenNode& node, const Name& name) {
  std::vector<xmldom::IXMLDOMNodePtr> walked;
  xmldom::IXMLDOMNodePtr current =
      MustSucceed([&] { return node.InternalGetFirstChild(CNode::Element, name.first, name.second); },
                  "InternalGetFirstChild");
  while (current) {
    walked.push_back(current);
    current = MustSucceed(
        [&] { return node.InternalGetNextChild(CNode::Element, name.first, name.second, current); },
        "InternalGetNextChild");
  }
  return walked;
}

// `expected` is never empty, because a name enters the map together with its first child. That is
// why InternalHasChild must answer true.
void CheckElementName(OpenNode& node, const Name& name, const std::vector<xmldom::IXMLDOMNodePtr>& expected) {
  const int count = MustSucceed(
      [&] { return node.ChildCountInternal(CNode::Element, name.first, name.second); }, "ChildCountInternal");
  Require(count == static_cast<int>(expected.size()), "ChildCountInternal disagrees with the children");
  Require(MustSucceed([&] { return node.InternalHasChild(CNode::Element, name.first, name.second); },
                      "InternalHasChild"),
          "InternalHasChild misses a child");

  const auto walked = WalkedChildren(node, name);
  // This form of std::equal also compares the lengths, so a walk that ends early or runs on past
  // the last child fails too.
  Require(std::equal(walked.begin(), walked.end(), expected.begin(), expected.end(), SameNode),
          "walking with InternalGetFirstChild/InternalGetNextChild disagrees with the children");

  const std::size_t positions = std::min(expected.size(), kPositionsChecked);
  for (std::size_t index = 0; index < positions; ++index) {
    const auto found = MustSucceed(
        [&] { return node.InternalGetAt(CNode::Element, name.first, name.second, static_cast<int>(index)); },
        "InternalGetAt");
    Require(SameNode(found, expected[index]),
            "InternalGetAt gives another child than the one at its position");
  }
  bool pastTheEndRaised = false;
  try {
    // The count was checked above, so it is the first index without a match: with three matches, 0
    // to 2 must work and 3 must raise. Only CXmlException will do here; a _com_error escapes.
    node.InternalGetAt(CNode::Element, name.first, name.second, count);
  } catch (const CXmlException&) {
    pastTheEndRaised = true;
  }
  Require(pastTheEndRaised, "InternalGetAt past the last match does not raise CXmlException");
}

// An element holds at most one attribute of a given namespace and local name, so the count must be
// exactly 1 and the only position is 0.
void CheckAttribute(OpenNode& node, const xmldom::IXMLDOMNodePtr& attribute) {
  const std::string uri = NamespaceOf(attribute);
  if (uri == kXmlnsNamespace) return;  // declarations are not addressed by the child operations
  const std::string name = BaseNameOf(attribute);
  Require(MustSucceed([&] { return node.ChildCountInternal(CNode::Attribute, uri, name); },
                      "ChildCountInternal") == 1,
          "ChildCountInternal does not count a present attribute once");
  const auto found = MustSucceed([&] { return node.InternalGetAt(CNode::Attribute, uri, name, 0); },
                                 "InternalGetAt(Attribute)");
  Require(SameNode(found, attribute), "InternalGetAt(Attribute) gives another attribute");
}

}  // namespace

// A wrapper without a node, or around something other than an element, passes unchecked.
void CheckChildAccess(OpenNode& node) {
  if (!node.m_spNode || TypeOf(node.m_spNode) != xmldom::NODE_ELEMENT) return;
  std::size_t checked = 0;
  // The map is sorted by namespace and then local name, so an element with more than eight child
  // names has the first eight in that order checked, not the first eight in the document.
  for (const auto& [name, children] : ElementChildrenByName(node.m_spNode)) {
    if (checked++ == kNamesChecked) break;
    CheckElementName(node, name, children);
  }
  const auto attributes = AttributesOf(node.m_spNode);
  for (std::size_t index = 0; index < std::min(attributes.size(), kNamesChecked); ++index) {
    CheckAttribute(node, attributes[index]);
  }
}

std::string DocumentText(const xmldom::IXMLDOMDocument2Ptr& document) {
  xmldom::IXMLDOMDocument2Ptr held = document;
  OpenNode root(held);
  Require(static_cast<bool>(root.m_spNode), "a document without a document element");
  // A fresh OpenDoc on which no setter was called, not the one a caller may have configured.
  OpenDoc settings;
  return MustSucceed([&] { return settings.SaveToString(root); }, "SaveToString of a document");
}

namespace {

// The text came from the library itself, so a refusal to load it is a violation and not a
// tolerated outcome.
std::string ReloadedDocumentText(const std::string& text) {
  OpenDoc loader;
  return DocumentText(
      MustSucceed([&] { return loader.LoadFromString(text); }, "serialised text does not load again"));
}

// Reads the root back with ToXMLString, the call that produced the first markup, so that like is
// compared with like.
std::string ReloadedElementText(const std::string& markup) {
  OpenDoc loader;
  auto reloaded = MustSucceed([&] { return loader.LoadFromString(markup); },
                              "an element's markup does not load on its own");
  OpenNode root(reloaded);
  return MustSucceed([&] { return root.ToXMLString(); }, "ToXMLString of a reloaded element");
}

// `known`, when given, holds texts already seen to settle; `first` and the
// text it reloads as are added once they do (the second settles at once).
void CheckSettles(const std::string& first, std::string (*reload)(const std::string&), Stability stability,
                  std::string_view what, std::unordered_set<std::string>* known) {
  // Saves only the reloads: the caller has already serialised the tree to get `first`.
  if (known != nullptr && known->contains(first)) return;
  const std::string second = reload(first);
  if (stability == Stability::Immediate) {
    Require(second == first, Difference(what, first, second));
  } else {
    // The first and second texts may differ here and are not compared; only the second and third
    // must be equal.
    const std::string third = reload(second);
    Require(third == second, Difference(what, second, third));
  }
  if (known == nullptr) return;
  // Bounded: a long fuzzing run meets texts without end.
  constexpr std::size_t kMostKnown = 20000;
  // Dropping everything costs repeated reloads but no correctness, as a forgotten text is simply
  // checked again.
  if (known->size() >= kMostKnown) known->clear();
  // Reached only when the comparison above held, so a text that failed is never remembered.
  known->insert(first);
  known->insert(second);
}

}  // namespace

// Documents and elements have separate sets because the same text takes another path when
// reloaded: SaveToString here, ToXMLString for an element.
void CheckDocumentReloads(const xmldom::IXMLDOMDocument2Ptr& document, Stability stability,
                          SettledTexts* settled) {
  CheckSettles(DocumentText(document), &ReloadedDocumentText, stability,
               "serialise, load, serialise changes the document text",
               settled != nullptr ? &settled->documents : nullptr);
}

void CheckSubtreeReloads(OpenNode& node, Stability stability, SettledTexts* settled) {
  if (!node.m_spNode || TypeOf(node.m_spNode) != xmldom::NODE_ELEMENT) return;
  const std::string markup = MustSucceed([&] { return node.ToXMLString(); }, "ToXMLString of an element");
  CheckSettles(markup, &ReloadedElementText, stability,
               "an element's markup changes when loaded and serialised again",
               settled != nullptr ? &settled->elements : nullptr);
}

}  // namespace ostrel::fuzz
