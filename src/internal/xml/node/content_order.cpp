// SPDX-License-Identifier: MIT
// Adding in the order of a content model, and walks over several members.
#include <algorithm>

#include "ostrel/com/variant.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/strings.h"
#include "ostrel/xml/node.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMNode;

// Valid indexes start at 0, so this cannot be mistaken for one.
constexpr int kNoMember = -1;

using dom::IsElement;

// The DOM gives names in UTF-16, the content model holds them narrow; ASCII
// names (nearly all) compare character by character without a conversion.
bool SameName(const com::BString& wide, std::string_view narrow) {
  const std::u16string_view text = wide.view();
  const bool ascii =
      std::all_of(narrow.begin(), narrow.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) return dom::Narrow(wide) == narrow;
  // The form with both end iterators also compares lengths, so "item" does not equal "items". The
  // cast is exact because every narrow character is known to be below 0x80 here; a negative char
  // would otherwise be sign-extended.
  return std::equal(text.begin(), text.end(), narrow.begin(), narrow.end(),
                    [](char16_t a, char b) { return a == static_cast<char16_t>(b); });
}

// Answers for wildcards only. A Name entry gives false, which lets MemberIndexOfElement run its
// second pass over the whole model without filtering.
bool TakesNamespace(const CNode::SContentMember& wildcard, const com::BString& namespaceURI) {
  switch (wildcard.match) {
    case CNode::EContentMatch::AnyElement:
      return true;
    case CNode::EContentMatch::InNamespace:
      return SameName(namespaceURI, wildcard.namespaceURI);
    case CNode::EContentMatch::OtherNamespace:
      // An element in no namespace does not count as being in another one, so it is refused even
      // though its empty URI differs from the wildcard's.
      return !namespaceURI.view().empty() && !SameName(namespaceURI, wildcard.namespaceURI);
    case CNode::EContentMatch::Name:
      break;
  }
  return false;
}

// Named members first: an element a member names is never a wildcard's.
int MemberIndexOfElement(CNode::CContentModel members, const xmldom::IXMLDOMNodePtr& element) {
  const com::BString localName = dom::Get(element, &IXMLDOMNode::get_baseName);
  com::BString namespaceURI;
  // The namespace is fetched from the DOM at most once, and only when a local name matches or a
  // wildcard has to be tried.
  bool namespaceRead = false;
  bool wildcards = false;
  for (std::size_t index = 0; index < members.size(); ++index) {
    if (members[index].match != CNode::EContentMatch::Name) {
      wildcards = true;
      continue;
    }
    if (!SameName(localName, members[index].localName)) continue;
    if (!namespaceRead) {
      namespaceURI = dom::Get(element, &IXMLDOMNode::get_namespaceURI);
      namespaceRead = true;
    }
    // This is the first entry with the name, even where the model lists it in several places;
    // RankOfChild relies on that and searches onward from here.
    if (SameName(namespaceURI, members[index].namespaceURI)) return static_cast<int>(index);
  }
  if (!wildcards) return kNoMember;
  if (!namespaceRead) namespaceURI = dom::Get(element, &IXMLDOMNode::get_namespaceURI);
  // Among wildcards the earliest that accepts the namespace wins. In a model of an AnyElement
  // entry followed by "item", an "item" element was already given index 1 above, and a foreign
  // element gets 0 here.
  for (std::size_t index = 0; index < members.size(); ++index) {
    if (TakesNamespace(members[index], namespaceURI)) return static_cast<int>(index);
  }
  return kNoMember;
}

int MemberIndex(CNode::CContentModel members, const xmldom::IXMLDOMNodePtr& node) {
  // Text, comments and other nodes that are not elements belong to no member, so the walks below
  // pass over them.
  return IsElement(node) ? MemberIndexOfElement(members, node) : kNoMember;
}

bool SameElementName(const xmldom::IXMLDOMNodePtr& a, const xmldom::IXMLDOMNodePtr& b) {
  return dom::Get(a, &IXMLDOMNode::get_baseName).view() == dom::Get(b, &IXMLDOMNode::get_baseName).view() &&
         dom::Get(a, &IXMLDOMNode::get_namespaceURI).view() ==
             dom::Get(b, &IXMLDOMNode::get_namespaceURI).view();
}

// The rank of the child element `child`, whose first entry in `model` is
// `index`: for an element with several places, the rank of the place its
// position among the elements of its name puts it in.
int RankOfChild(CNode::CContentModel model, std::size_t index, const xmldom::IXMLDOMNodePtr& child) {
  const CNode::SContentMember& first = model[index];
  // Zero marks an entry whose rank needs no counting, which saves the walk over the siblings.
  if (first.occurs == 0) return first.rank;
  int before = 0;
  for (xmldom::IXMLDOMNodePtr sibling = dom::Get(child, &IXMLDOMNode::get_previousSibling); sibling;
       sibling = dom::Get(sibling, &IXMLDOMNode::get_previousSibling)) {
    if (IsElement(sibling) && SameElementName(sibling, child)) ++before;
  }
  int rank = first.rank;
  // Fills the places in model order. Say "item" has a place with occurs 2 and rank 1, and a later
  // one with occurs -1 and rank 5. The second item has `before` 1, below 2, and gets rank 1. The
  // third has 2, which does not fit; 2 is subtracted, and the open-ended place gives rank 5. If
  // all places are full, the rank of the last one stands.
  for (std::size_t at = index; at < model.size(); ++at) {
    const CNode::SContentMember& place = model[at];
    if (place.match != CNode::EContentMatch::Name || place.localName != first.localName ||
        place.namespaceURI != first.namespaceURI) {
      continue;
    }
    rank = place.rank;
    if (place.occurs < 0 || before < place.occurs) break;
    before -= place.occurs;
  }
  return rank;
}

xmldom::IXMLDOMNodePtr NextMember(CNode::CContentModel members, xmldom::IXMLDOMNodePtr node) {
  // The search includes `node` itself, so callers choose the starting point: the first child, or
  // the sibling after the current member.
  for (; node; node = dom::Get(node, &IXMLDOMNode::get_nextSibling)) {
    if (MemberIndex(members, node) != kNoMember) return node;
  }
  return {};
}

// The child before which an element of `rank` belongs; empty: at the end.
xmldom::IXMLDOMNodePtr PlaceInOrder(const xmldom::IXMLDOMNodePtr& parent, CNode::CContentModel model,
                                    int rank) {
  // This relies on the model being sorted by rank, with the highest last. An element of that rank
  // or above belongs at the end, so no child has to be looked at.
  if (model.empty() || rank >= model.back().rank) return {};
  xmldom::IXMLDOMNodePtr later;  // the earliest member of a higher rank seen so far
  bool last = true;              // `child` is the last child: nothing follows it
  // Walks backwards to the last member whose rank is not higher. With children of ranks 1, 2 and
  // 4, adding rank 2 passes the 4, stops at the 2 and returns the node after it, so equals keep
  // the order in which they were added. Adding rank 0 passes all three and returns the first of
  // them.
  for (xmldom::IXMLDOMNodePtr child = dom::Get(parent, &IXMLDOMNode::get_lastChild); child;
       child = dom::Get(child, &IXMLDOMNode::get_previousSibling), last = false) {
    const int index = MemberIndex(model, child);
    // Nodes outside the model do not decide the place, but the step expression still runs and
    // clears `last`.
    if (index == kNoMember) continue;
    if (RankOfChild(model, static_cast<std::size_t>(index), child) > rank) {
      later = child;
    } else {
      // The immediate next sibling is returned rather than `later`, so the new element directly
      // follows its predecessor, ahead of a comment or text that comes after it.
      return last ? xmldom::IXMLDOMNodePtr() : dom::Get(child, &IXMLDOMNode::get_nextSibling);
    }
  }
  return later;
}

void MoveBefore(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& node,
                const xmldom::IXMLDOMNodePtr& reference) {
  const com::Variant before(static_cast<com::IUnknown*>(reference.get()));
  // By the DOM's rule, inserting a node that is already in the tree moves it, so it need not be
  // removed first.
  dom::Get(parent, &IXMLDOMNode::insertBefore, node.get(), before);
}

}  // namespace

int CNode::InternalMemberIndex(CContentModel members, const xmldom::IXMLDOMNodePtr& node) {
  return MemberIndex(members, node);
}

xmldom::IXMLDOMNodePtr CNode::InternalAddInOrder(CContentModel model, int rank,
                                                 const std::string& namespaceURI, const std::string& name,
                                                 const std::string& value) {
  // The place is found before the append; afterwards the walk would meet the new element itself as
  // the last child. If the move then fails, the element remains where InternalAppend put it.
  const xmldom::IXMLDOMNodePtr reference = PlaceInOrder(m_spNode, model, rank);
  xmldom::IXMLDOMNodePtr added = InternalAppend(Element, namespaceURI, name, value);
  if (reference) MoveBefore(m_spNode, added, reference);
  return added;
}

xmldom::IXMLDOMNodePtr CNode::InternalAddNodeInOrder(CContentModel model, int rank,
                                                     const std::string& namespaceURI, const std::string& name,
                                                     CNode& node) {
  // The steps have the same order as in InternalAddInOrder, for the same reason. An empty
  // reference means that the end is the right place and no move follows.
  const xmldom::IXMLDOMNodePtr reference = PlaceInOrder(m_spNode, model, rank);
  xmldom::IXMLDOMNodePtr added = InternalAppendNode(namespaceURI, name, node, xmldom::IXMLDOMNodePtr());
  if (reference) MoveBefore(m_spNode, added, reference);
  return added;
}

xmldom::IXMLDOMNodePtr CNode::InternalGetFirstMember(CContentModel members) {
  return NextMember(members, dom::Get(m_spNode, &IXMLDOMNode::get_firstChild));
}

xmldom::IXMLDOMNodePtr CNode::InternalGetNextMember(CContentModel members,
                                                    const xmldom::IXMLDOMNodePtr& current) {
  // An empty `current` gives an empty result, so a loop may pass the previous result back in until
  // the members run out.
  if (!current) return {};
  return NextMember(members, dom::Get(current, &IXMLDOMNode::get_nextSibling));
}

}  // namespace ostrel
