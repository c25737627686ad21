// SPDX-License-Identifier: MIT
#include "ostrel/binding/round_trip.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <set>
#include <stdexcept>
#include <tuple>

#include "internal/binding/com_check.h"
#include "internal/binding/dom_access.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/text_encoding.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding::roundtrip {
namespace {

using dom::kXmlnsNamespace;
using dom::kXsiNamespace;
using dom::Narrow;

// Calls one of the string getters of IXMLDOMNode, passed as a member pointer, and converts the
// result to the process code page. A failed call raises with the node as its source.
template <class Getter>
std::string StringOf(const xmldom::IXMLDOMNodePtr& node, Getter getter) {
  com::BString value;
  RaiseIfFailed((node.get()->*getter)(&value), node);
  return Narrow(value);
}

// Serves both ends of a child loop: Next(parent, true) starts it and Next(child, false) moves on.
// A null result ends the loop.
xmldom::IXMLDOMNodePtr Next(const xmldom::IXMLDOMNodePtr& node, bool first) {
  xmldom::IXMLDOMNodePtr next;
  RaiseIfFailed(first ? node->get_firstChild(next.Receive()) : node->get_nextSibling(next.Receive()), node);
  return next;
}

xmldom::DOMNodeType TypeOf(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::DOMNodeType type{};
  RaiseIfFailed(node->get_nodeType(&type), node);
  return type;
}

// Empty text is blank as well, since the search then finds no character outside the set.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// What a tree comparison keeps of an element's children. The position of the text among the
// elements is not part of it.
struct Children {
  std::vector<xmldom::IXMLDOMNodePtr> elements;
  std::string text;  // the text and CDATA directly inside, joined
};

// Comments and processing instructions are passed over, so they cause no difference. For "a<b/>c"
// the result is one element and the text "ac".
Children ChildrenOf(const xmldom::IXMLDOMNodePtr& node) {
  Children children;
  for (xmldom::IXMLDOMNodePtr child = Next(node, true); child; child = Next(child, false)) {
    const xmldom::DOMNodeType type = TypeOf(child);
    if (type == xmldom::NODE_ELEMENT) children.elements.push_back(child);
    if (type == xmldom::NODE_TEXT || type == xmldom::NODE_CDATA_SECTION) {
      children.text += StringOf(child, &xmldom::IXMLDOMNode::get_nodeValue);
    }
  }
  return children;
}

using AttributeKey = std::tuple<std::string, std::string, std::string>;  // namespace, name, value

// Returns a set keyed by namespace, name and value, so neither the order of the attributes nor
// their prefixes affect a comparison.
std::set<AttributeKey> AttributesOf(const xmldom::IXMLDOMNodePtr& node, bool withValues) {
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(node->get_attributes(attributes.Receive()), node);
  std::int32_t length = 0;
  RaiseIfFailed(attributes->get_length(&length), attributes);
  std::set<AttributeKey> keys;
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr attribute;
    RaiseIfFailed(attributes->get_item(index, attribute.Receive()), attributes);
    const std::string uri = StringOf(attribute, &xmldom::IXMLDOMNode::get_namespaceURI);
    const std::string name = StringOf(attribute, &xmldom::IXMLDOMNode::get_baseName);
    const bool schemaLocation =
        uri == kXsiNamespace && (name == "schemaLocation" || name == "noNamespaceSchemaLocation");
    // Namespace declarations and schema-location hints may change when a document is rebuilt
    // without changing what it says, so they are left out on both sides.
    if (uri == kXmlnsNamespace || schemaLocation) continue;
    // Without values the third part of the key is empty on both sides, and the comparison comes
    // down to which attributes are present.
    keys.emplace(uri, name, withValues ? StringOf(attribute, &xmldom::IXMLDOMNode::get_text) : std::string());
  }
  return keys;
}

// Uses the node name as written, prefix included. It serves messages; Compare decides equality by
// namespace and base name, so a changed prefix is no difference.
std::string Label(const xmldom::IXMLDOMNodePtr& element) {
  return ElementLabel(StringOf(element, &xmldom::IXMLDOMNode::get_nodeName));
}

// `here` names `a`: the labels and positions of it and its ancestors.
std::string Compare(const xmldom::IXMLDOMNodePtr& a, const xmldom::IXMLDOMNodePtr& b, bool withValues,
                    const std::string& here) {
  const std::string uriA = StringOf(a, &xmldom::IXMLDOMNode::get_namespaceURI);
  const std::string uriB = StringOf(b, &xmldom::IXMLDOMNode::get_namespaceURI);
  const std::string nameA = StringOf(a, &xmldom::IXMLDOMNode::get_baseName);
  const std::string nameB = StringOf(b, &xmldom::IXMLDOMNode::get_baseName);
  if (uriA != uriB || nameA != nameB) {
    return here + ": the rebuilt document has " + Label(b) + " in '" + uriB + "' instead";
  }
  if (AttributesOf(a, withValues) != AttributesOf(b, withValues)) return here + ": the attributes differ";
  const Children childrenA = ChildrenOf(a);
  const Children childrenB = ChildrenOf(b);
  const bool blankA = IsBlank(childrenA.text);
  // Two blank texts are equal whatever their white space, so indentation does not count: "\n  "
  // matches "". Once one side has other characters the texts must agree exactly, and " x" differs
  // from "x".
  if (withValues && (blankA != IsBlank(childrenB.text) || (!blankA && childrenA.text != childrenB.text))) {
    return here + ": the text '" + childrenA.text + "' differs from '" + childrenB.text + "'";
  }
  // The pairs both sides have are compared before the counts, so a difference inside an early
  // child is reported ahead of a missing later one. With three children against two, pairs 1 and 2
  // are walked first, then child 3 is reported as missing.
  const std::size_t common = std::min(childrenA.elements.size(), childrenB.elements.size());
  for (std::size_t index = 0; index < common; ++index) {
    // The number is the position among all child elements, counted from 1. A second child gets [2]
    // even when the first has another name.
    const std::string child =
        here + "/" + Label(childrenA.elements[index]) + "[" + std::to_string(index + 1) + "]";
    std::string difference = Compare(childrenA.elements[index], childrenB.elements[index], withValues, child);
    if (!difference.empty()) return difference;
  }
  if (childrenA.elements.size() > common) {
    return here + "/" + Label(childrenA.elements[common]) + "[" + std::to_string(common + 1) +
           "]: missing from the rebuilt document";
  }
  if (childrenB.elements.size() > common) {
    return here + "/" + Label(childrenB.elements[common]) + "[" + std::to_string(common + 1) +
           "]: only in the rebuilt document";
  }
  return {};
}

// Declared ahead because records nest: CompareRecords reaches CompareOccurrences through
// CompareSlots, and that calls CompareRecords again for an inner record.
std::string CompareRecords(const CRecord& a, const CRecord& b, const std::string& path);

// An empty local name stands for an occurrence that was given no element, and yields an empty
// string rather than "{}".
std::string ElementOf(const CRecord::COccurrence& occurrence) {
  return occurrence.localName.empty() ? std::string()
                                      : "{" + occurrence.namespaceURI + "}" + occurrence.localName;
}

std::string Describe(const SInstanceAttributes& instance) {
  std::string text;
  // The outer test asks whether xsi:nil is present, the inner one what it says, so an explicit
  // false is told apart from a missing attribute.
  if (instance.nil) text += std::string("xsi:nil=\"") + (*instance.nil ? "true" : "false") + "\"";
  if (instance.type) {
    if (!text.empty()) text += ' ';
    text += "xsi:type={" + instance.type->namespaceURI + "}" + instance.type->localName;
  }
  return text.empty() ? std::string("neither xsi:nil nor xsi:type") : text;
}

std::string CompareInstances(const SInstanceAttributes& a, const SInstanceAttributes& b,
                             const std::string& here) {
  if (a == b) return {};
  return here + ": " + Describe(a) + ", " + Describe(b) + " after rebuilding";
}

// Goes from the outside in: element name, xsi attributes, kind of value, then the value itself.
// The later steps rely on the earlier ones having matched.
std::string CompareOccurrences(const CRecord::COccurrence& a, const CRecord::COccurrence& b,
                               const std::string& here) {
  if (ElementOf(a) != ElementOf(b)) return here + ": the element " + ElementOf(a) + " became " + ElementOf(b);
  if (std::string difference = CompareInstances(a.instance, b.instance, here); !difference.empty())
    return difference;
  // Which of the three lists is filled tells the kind of value. Equal sizes here are also what
  // allows front() to be taken from b below after testing a alone.
  if (a.value.size() != b.value.size() || a.record.size() != b.record.size() ||
      a.any.size() != b.any.size()) {
    return here + ": read as another kind of value after rebuilding";
  }
  if (!a.value.empty() && !a.value.front().Equals(b.value.front())) {
    return here + ": '" + a.value.front().Text() + "' against '" + b.value.front().Text() + "'";
  }
  if (!a.record.empty()) {
    std::string difference = CompareRecords(a.record.front(), b.record.front(), here);
    if (!difference.empty()) return difference;
  }
  if (!a.any.empty()) {
    CAnyTypeNode left = a.any.front();
    CAnyTypeNode right = b.any.front();
    // Content of any type has no record, so the two DOM trees are compared directly, values
    // included.
    std::string difference = TreeDifference(left.GetDOMNode(), right.GetDOMNode(), true);
    if (!difference.empty()) return here + ": " + difference;
  }
  return {};
}

std::string CompareSlots(const CRecord::CSlot& a, const CRecord::CSlot& b, const std::string& here) {
  const std::string member = here + "/" + a.label;
  // The counts are settled first, because the loop below indexes b by the size of a.
  if (a.occurrences.size() != b.occurrences.size()) {
    return member + ": read " + std::to_string(a.occurrences.size()) + " times, " +
           std::to_string(b.occurrences.size()) + " times after rebuilding";
  }
  for (std::size_t index = 0; index < a.occurrences.size(); ++index) {
    std::string difference = CompareOccurrences(a.occurrences[index], b.occurrences[index],
                                                member + "[" + std::to_string(index + 1) + "]");
    if (!difference.empty()) return difference;
  }
  return {};
}

std::string TypeName(const CTypeInfo* type) {
  return type == nullptr ? std::string("(none)") : text::NarrowFromUtf8(type->name);
}

// Returns the first difference found, or an empty string. The path is empty for the outermost
// record, which then goes by its own label; inner records receive the path built so far.
std::string CompareRecords(const CRecord& a, const CRecord& b, const std::string& path) {
  const std::string here = path.empty() ? a.label : path;
  // Types are compared by address, so both records must have been read with the same type
  // descriptions, not with equal copies of them.
  if (a.type != b.type)
    return here + ": read as " + TypeName(a.type) + ", as " + TypeName(b.type) + " after rebuilding";
  if (std::string difference = CompareInstances(a.instance, b.instance, here); !difference.empty())
    return difference;
  for (std::size_t member = 0; member < a.slots.size() && member < b.slots.size(); ++member) {
    std::string difference = CompareSlots(a.slots[member], b.slots[member], here);
    if (!difference.empty()) return difference;
  }
  // The slots have been compared by now, so what differs here is how the members of a repeating
  // group are interleaved. For (a, b) repeated, a b a b and a a b b fill the slots alike and are
  // told apart by the walks.
  if (a.walks != b.walks) return here + ": the members of a repeating group come in another order";
  for (std::size_t index = 0; index < a.content.size(); ++index) {
    if (index >= b.content.size() || !a.content[index].Equals(b.content[index])) {
      return here + ": the content '" + a.content[index].Text() + "' differs";
    }
  }
  if (a.texts != b.texts) return here + ": the text of the mixed content differs";
  // Builds a tuple of references, which orders and compares attributes by namespace, then name,
  // then value without copying the strings.
  const auto key = [](const SAnyAttribute& attribute) {
    return std::tie(attribute.namespaceURI, attribute.localName, attribute.value);
  };
  // Attribute order carries no meaning in XML, so copies are sorted and the records keep the order
  // in which they were read.
  std::vector<SAnyAttribute> left = a.anyAttributes;
  std::vector<SAnyAttribute> right = b.anyAttributes;
  const auto byKey = [&](const SAnyAttribute& x, const SAnyAttribute& y) { return key(x) < key(y); };
  std::sort(left.begin(), left.end(), byKey);
  std::sort(right.begin(), right.end(), byKey);
  // Both ends are passed, so lists of different length compare as unequal instead of being read
  // past the shorter one.
  if (!std::equal(left.begin(), left.end(), right.begin(), right.end(),
                  [&](const SAnyAttribute& x, const SAnyAttribute& y) { return key(x) == key(y); })) {
    return here + ": the attributes of the attribute wildcard differ";
  }
  return {};
}

// Overrides the root hook with an empty body, so that RootName can load a document without knowing
// its root beforehand.
class CRootProbe : public CDoc {
 protected:
  void OnFinalizeRootElement(CNode& /*root*/) override {}
};

}  // namespace

// Both fields are assigned on every call, so nothing from an element read earlier remains.
void SInstanceAttributes::Read(CNode& element) {
  nil = NilAttribute(element);
  type = TypeAttribute(element);
}

void SInstanceAttributes::Write(CNode& element) const {
  if (type) SetTypeAttribute(element, *type);
  // Tests whether a value is held, not what it is: a nil of false is written as an explicit
  // attribute, and an absent one writes nothing.
  if (nil) SetNil(element, *nil);
}

// The index starts at 0 and counts children that match any of the entries, in document order. With
// entries a and b and children a, x, b, index 1 gives b. An index that is negative or too large
// ends in the exception.
CAnyTypeNode ElementOf(CNode& node, CNode::CContentModel entries, int index) {
  int seen = 0;
  for (xmldom::IXMLDOMNodePtr child = Next(node.GetDOMNode(), true); child; child = Next(child, false)) {
    if (TypeOf(child) != xmldom::NODE_ELEMENT) continue;
    const bool member = std::any_of(entries.begin(), entries.end(), [&](const CNode::SContentMember& entry) {
      return CNode::NamesMatch(child, text::NarrowFromUtf8(entry.namespaceURI),
                               text::NarrowFromUtf8(entry.localName));
    });
    // The counter moves for members alone, because && skips the right side for other elements. It
    // is compared before it is raised, so the first member answers to index 0.
    if (member && seen++ == index) return CAnyTypeNode(node, child);
  }
  throw CXmlException(0, "Not found: the element " + std::to_string(index) + " of a member");
}

// Creates the inner record on first use and returns that same one afterwards, which keeps the list
// at one entry when it is filled through here.
CRecord& CRecord::COccurrence::Record() {
  if (record.empty()) record.emplace_back();
  return record.front();
}

void CRecord::COccurrence::NameElement(const xmldom::IXMLDOMNodePtr& element) {
  namespaceURI = StringOf(element, &xmldom::IXMLDOMNode::get_namespaceURI);
  localName = StringOf(element, &xmldom::IXMLDOMNode::get_baseName);
}

// Must run before Occur, which indexes the slots without a bounds check.
void CRecord::Shape(std::size_t members, std::size_t groups) {
  slots.resize(members);
  walks.resize(groups);
}

// The returned reference points into the slot's list. Another Occur for the same member may move
// that list, so finish with one occurrence before asking for the next.
CRecord::COccurrence& CRecord::Occur(std::size_t member, const char* memberLabel) {
  slots[member].label = memberLabel;
  return slots[member].occurrences.emplace_back();
}

// Adjacent texts (text and CDATA nodes side by side) are one.
void CRecord::AddText(std::size_t elementsBefore, const std::string& text) {
  // Texts are keyed by the number of elements before them. Adding "a" and then "b" with 0 elements
  // before leaves one entry, "ab"; a "c" after the first element starts a new entry under 1.
  if (!texts.empty() && texts.back().first == elementsBefore) {
    texts.back().second += text;
  } else {
    texts.emplace_back(elementsBefore, text);
  }
}

void CopyContent(CNode& from, CNode& to) {
  const xmldom::IXMLDOMNodePtr source = from.GetDOMNode();
  const xmldom::IXMLDOMNodePtr target = to.GetDOMNode();
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(source); child; child = dom::NextSibling(child)) {
    xmldom::IXMLDOMNodePtr copy;
    // A deep clone is appended instead of the child itself, since appending a node moves it. That
    // would empty the source and break the walk to the next sibling.
    RaiseIfFailed(child->cloneNode(true, copy.Receive()), child);
    xmldom::IXMLDOMNodePtr appended;
    RaiseIfFailed(target->appendChild(copy.get(), appended.Receive()), target);
  }
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(source->get_attributes(attributes.Receive()), source);
  std::int32_t length = 0;
  RaiseIfFailed(attributes->get_length(&length), attributes);
  // The attributes are gone through twice, namespace declarations first, so the prefixes are bound
  // on the target before attributes that use them, or values that contain them, arrive.
  for (const bool declarations : {true, false}) {
    for (std::int32_t index = 0; index < length; ++index) {
      xmldom::IXMLDOMNodePtr attribute;
      RaiseIfFailed(attributes->get_item(index, attribute.Receive()), attributes);
      const std::string uri = dom::NamespaceOf(attribute);
      if ((uri == kXmlnsNamespace) != declarations) continue;
      com::BString prefix;
      RaiseIfFailed(attribute->get_prefix(&prefix), attribute);
      const std::string value = dom::ValueOf(attribute);
      if (declarations) {
        xmldom::IXMLDOMElementPtr element(target);
        // A declaration is set under its full name, such as xmlns:p, while the other attributes go
        // by namespace and local name with their prefix passed along.
        RaiseIfFailed(element->setAttribute(dom::Wide(dom::NameOf(attribute)), dom::Wide(value)), element);
      } else {
        dom::SetAttribute(target, uri, dom::LocalNameOf(attribute), value, dom::Narrow(prefix));
      }
    }
  }
}

// Does not return. The type is named when the occurrence holds a record, since a setter may be
// lacking for that type alone and not for the element as a whole.
void Unbuildable(const CRecord::COccurrence& occurrence, const std::string& member) {
  const std::string type =
      occurrence.record.empty() ? std::string() : " as " + TypeName(occurrence.record.front().type);
  throw std::runtime_error(member + ": no setter adds " + ElementOf(occurrence) + type);
}

std::string FirstDifference(const CRecord& read, const CRecord& rebuilt) {
  return CompareRecords(read, rebuilt, {});
}

std::string TreeDifference(const xmldom::IXMLDOMNodePtr& a, const xmldom::IXMLDOMNodePtr& b,
                           bool withValues) {
  // Two missing roots are equal and give an empty result; a single missing one is a difference.
  // Compare is reached with both nodes present.
  if (!a || !b) return a || b ? "one of the documents has no root" : std::string();
  return Compare(a, b, withValues, Label(a));
}

std::pair<std::string, std::string> RootName(const std::string& path) {
  CRootProbe probe;
  const xmldom::IXMLDOMDocument2Ptr document = probe.Load(path);
  xmldom::IXMLDOMElementPtr root;
  RaiseIfFailed(document->get_documentElement(root.Receive()), document);
  // A null root is caught here because the getters below are called through the pointer.
  if (!root) throw CXmlException(0, path + " has no root element");
  const xmldom::IXMLDOMNodePtr node(root);
  return {StringOf(node, &xmldom::IXMLDOMNode::get_namespaceURI),
          StringOf(node, &xmldom::IXMLDOMNode::get_baseName)};
}

// The check returns an empty string for a sample that survives the round trip and a description
// otherwise. The result serves as an exit code: 0 when all samples pass, 1 when at least one
// fails, 2 when none is given.
int RunRoundTrips(int argc, char** argv, const std::function<std::string(const std::string& path)>& check) {
  if (argc < 2) {
    // The program name is read only when argc says there is one.
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "roundtrip") << " SAMPLE...\n";
    return 2;
  }
  int failures = 0;
  for (int index = 1; index < argc; ++index) {
    std::string difference;
    // The try block sits inside the loop, so a sample that throws has its message reported and the
    // following samples are still checked.
    try {
      difference = check(argv[index]);
    } catch (const COstrelException& error) {
      difference = error.GetMessage();
    } catch (const std::exception& error) {
      difference = error.what();
    }
    // Line breaks in a message become spaces, which keeps the report at one line per sample.
    std::replace(difference.begin(), difference.end(), '\n', ' ');
    if (difference.empty()) {
      std::cout << "PASS " << argv[index] << "\n";
    } else {
      std::cout << "FAIL " << argv[index] << ": " << difference << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace ostrel::binding::roundtrip
