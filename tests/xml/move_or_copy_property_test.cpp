// SPDX-License-Identifier: MIT
// InternalAppendNode moves a node's content where nobody can tell and copies
// it otherwise. A property test: random builds with random holds (wrapper
// copies, DOM pointers into the content) run twice, once as they are and
// once with every source held both ways as well (a second wrapper and a
// pointer to its first child), which makes every append copy even if one of
// the two checks were broken; the saved document and everything held must
// read the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ostrel/testing/open_node.h"

namespace ostrel::testing {
namespace {

constexpr const char* kNamespaces[] = {"", "urn:a", "urn:b"};

class Build {
 public:
  Build(unsigned seed, bool hold_every_source) : m_random(seed), m_holdEverySource(hold_every_source) {}

  // The saved document, then what every random hold reads.
  std::vector<std::string> Run() {
    OpenNode root;
    Fill(root, 0);
    struct Doc : OpenDoc {
      Doc() { SetRootElementName("urn:a", "root"); }
    } doc;
    std::vector<std::string> seen{doc.SaveToString(root)};
    for (OpenNode& node : m_wrappers) seen.push_back(node.ToXMLString());
    for (const xmldom::IXMLDOMNodePtr& node : m_pointers) {
      com::BString xml;
      node->get_xml(&xml);
      seen.push_back(std::string(xml.view().begin(), xml.view().end()));
    }
    return seen;
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  bool Chance(int percent) { return Below(100) < percent; }
  std::string Name() { return std::string(1, static_cast<char>('a' + Below(4))); }
  const char* Namespace() { return kNamespaces[Below(3)]; }

  void Fill(OpenNode& node, int depth) {
    const int parts = 1 + Below(4);
    for (int i = 0; i < parts; ++i) {
      switch (Below(depth < 3 ? 5 : 3)) {
        case 0:
          node.InternalAppend(CNode::Element, Namespace(), Name(),
                              std::string("v").append(std::to_string(Below(9))));
          break;
        case 1:
          node.InternalAppend(CNode::Attribute, "", std::string("at").append(Name()),
                              std::to_string(Below(9)));
          break;
        case 2:
          node.InternalAppend(CNode::Text, "", "#text", "t");
          break;
        default:
          AddChild(node, depth);
          break;
      }
      if (Chance(10)) Hold(node);
    }
  }

  void AddChild(OpenNode& parent, int depth) {
    OpenNode child;
    Fill(child, depth + 1);
    if (Chance(15)) m_wrappers.push_back(child);  // a second wrapper of the source
    if (m_holdEverySource) {
      m_everything.push_back(child);
      xmldom::IXMLDOMNodePtr first;
      child.m_spNode->get_firstChild(first.Receive());
      if (first) m_pointersOfEverything.push_back(first);
    }
    parent.InternalAppendNode(Namespace(), Name(), child, xmldom::IXMLDOMNodePtr());
    if (Chance(15)) m_wrappers.push_back(child);  // the wrapper, rebound
  }

  // A DOM pointer into the content: its first element, or an attribute.
  void Hold(OpenNode& node) {
    xmldom::IXMLDOMNodePtr held = Chance(50) ? node.m_spNode : xmldom::IXMLDOMNodePtr();
    if (!held) node.m_spNode->get_firstChild(held.Receive());
    if (held) m_pointers.push_back(held);
  }

  std::mt19937 m_random;
  bool m_holdEverySource;
  std::vector<OpenNode> m_wrappers;
  std::vector<OpenNode> m_everything;
  std::vector<xmldom::IXMLDOMNodePtr> m_pointersOfEverything;
  std::vector<xmldom::IXMLDOMNodePtr> m_pointers;
};

TEST(MoveOrCopy, AMovedContentCannotBeToldFromACopiedOne) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const std::vector<std::string> as_built = Build(seed, false).Run();
    const std::vector<std::string> all_copied = Build(seed, true).Run();
    ASSERT_EQ(as_built, all_copied) << "seed " << seed;
  }
}

}  // namespace
}  // namespace ostrel::testing
