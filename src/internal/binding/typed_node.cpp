// SPDX-License-Identifier: MIT
// The non-template work of CTypedNode: polymorphic reading and adding,
// substitution groups and wildcards, nil elements, attribute wildcards and
// mixed content.
#include "ostrel/binding/typed_node.h"

#include <algorithm>
#include <climits>

#include "internal/binding/com_check.h"
#include "internal/binding/dom_access.h"
#include "ostrel/binding/cast.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {
namespace {

// Entries are compared by content, because the content model and a member's entry list are
// separate arrays. Rank and match kind count too, which tells apart equal names at different
// places in the model.
bool SameEntry(const CNode::SContentMember& a, const CNode::SContentMember& b) {
  return a.namespaceURI == b.namespaceURI && a.localName == b.localName && a.rank == b.rank &&
         a.match == b.match;
}

// The wildcard's URI is UTF-8 as the tables hold it, the other argument is in the process code
// page. An entry that stands for a plain name is no wildcard and takes nothing.
bool TakesNamespace(CNode::EContentMatch match, std::string_view wildcardUri,
                    const std::string& namespaceURI) {
  switch (match) {
    case CNode::EContentMatch::AnyElement:
      return true;
    case CNode::EContentMatch::InNamespace:
      return text::NarrowFromUtf8(wildcardUri) == namespaceURI;
    case CNode::EContentMatch::OtherNamespace:
      // A name in no namespace is refused as well. For a wildcard URI of urn:a, urn:b is taken,
      // while urn:a and the empty namespace are not.
      return !namespaceURI.empty() && text::NarrowFromUtf8(wildcardUri) != namespaceURI;
    case CNode::EContentMatch::Name:
      break;
  }
  return false;
}

// Converts a name from UTF-8 to the process code page, the direction needed wherever a table entry
// meets DOM text or a message.
std::string Utf8Name(std::string_view name) { return text::NarrowFromUtf8(name); }

// xsi:type, xsi:nil and the schema-location hints are no attribute of any
// type: every element may carry them.
constexpr std::string_view kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// Namespace declarations are included, because the DOM lists them among the attributes.
bool IsInstanceAttribute(const std::string& namespaceURI) {
  return namespaceURI == dom::kXsiNamespace || namespaceURI == dom::kXmlnsNamespace;
}

// "{uri}name" or "name", as generated lists of declared attributes write them.
bool IsDeclared(std::span<const std::string_view> declared, const std::string& namespaceURI,
                const std::string& localName) {
  for (const std::string_view item : declared) {
    if (item.empty()) continue;
    // For "{urn:a}id" the closing brace is at 6, so the URI is the 5 characters from 1 and the
    // name starts at 7. An item without braces is a name in no namespace.
    const std::size_t close = item.starts_with('{') ? item.find('}') : std::string_view::npos;
    const std::string_view uri =
        close == std::string_view::npos ? std::string_view() : item.substr(1, close - 1);
    const std::string_view name = close == std::string_view::npos ? item : item.substr(close + 1);
    if (Utf8Name(uri) == namespaceURI && Utf8Name(name) == localName) return true;
  }
  return false;
}

// Whether the element's own name or one of its attributes binds `prefix` to
// another namespace than `uri`: a declaration of it there would not take.
bool NamesBindOtherwise(const xmldom::IXMLDOMNodePtr& element, const std::string& prefix,
                        const std::string& uri) {
  const auto otherwise = [&](const xmldom::IXMLDOMNodePtr& node) {
    return dom::PrefixOf(node) == prefix && dom::NamespaceOf(node) != uri;
  };
  return otherwise(element) || dom::VisitAttributes(element, otherwise);
}

}  // namespace

const std::string CTypedNode::kXsiNamespace(dom::kXsiNamespace);

CQName CTypedNode::ElementName() const {
  return {dom::NamespaceOf(m_spNode), dom::LocalNameOf(m_spNode), {}};
}

// Valid indexes run from 0 to count - 1. With a count of 0, index 0 gives just "has no", and
// another index is added to the message. With 3 present and index 5, the message names both
// numbers.
void CTypedNode::ThrowIfMissing(const std::string& label, int index, int count) const {
  if (index >= 0 && index < count) return;
  std::string message(TypeName());
  if (count == 0) {
    message.append(" has no ").append(label);
    if (index != 0) message.append(", index ").append(std::to_string(index)).append(" asked");
  } else {
    message.append(" has ").append(std::to_string(count)).append(1, ' ').append(label);
    message.append(", index ").append(std::to_string(index)).append(" asked");
  }
  throw CXmlException(0, message);
}

// An attribute in a namespace takes a prefix bound to it here, else the one
// the binding's documents declare for it (or another that is free), which
// the library keeps and the DOM service declares on the element.
std::string CTypedNode::QualifiedAttributeName(const std::string& namespaceURI,
                                               const std::string& localName) const {
  const CNamespaceScope scope(m_spNode);
  std::optional<std::string> prefix = scope.BoundPrefix(namespaceURI);
  if (!prefix) prefix = scope.FreePrefix(StaticType().set().PrefixOf(namespaceURI));
  return *prefix + ":" + localName;
}

// --- polymorphism ---------------------------------------------------------------------

const CTypeInfo& CTypedNode::ResolveActualType(const xmldom::IXMLDOMNodePtr& node, const CTypeInfo& declared,
                                               bool byElement) {
  const CSchemaSetInfo& set = declared.set();
  const CTypeInfo* type = &declared;
  // An element found by its own name, such as a member of a substitution group, may be declared
  // with a narrower type than the member. That type is used if it derives from the declared one;
  // otherwise the declared type stands.
  if (byElement) {
    const SElementInfo* element = set.FindElement(dom::NamespaceOf(node), dom::LocalNameOf(node));
    if (element != nullptr && element->type != nullptr && element->type->DerivesFrom(declared))
      type = element->type;
  }
  const std::optional<std::string> named = dom::AttributeValue(node, dom::kXsiNamespace, "type");
  if (!named) return *type;
  // White space around the value is removed first, and its prefix is resolved in the scope of this
  // very element. A value that is no usable name ends in the same exception as an unknown type.
  const std::optional<CQName> name = lexical::QName(lexical::Collapsed(*named), CNamespaceScope(node));
  const CTypeInfo* found = name ? set.FindType(name->namespaceURI, name->localName) : nullptr;
  // The bound is the type found so far, not the declared one. If the member declares A and the
  // element B, derived from A, then xsi:type may name B or a type derived from it, but not A.
  if (found == nullptr || !found->DerivesFrom(*type)) {
    throw CXmlException(0, ElementLabel(dom::NameOf(node)) + ": xsi:type '" + *named +
                               "' names no type of the binding that is or derives from " +
                               Utf8Name(type->name));
  }
  return *found;
}

// Meant to run before a node is placed, as PlaceAny does, so that a refusal leaves the tree
// unchanged.
void CTypedNode::RefuseAbstract(const CTypeInfo& type) {
  if (!type.abstract) return;
  throw CXmlException(0, "the type " + Utf8Name(type.name) +
                             " is abstract: only a node of a type derived from it can be added");
}

// Picks the element whose type is nearest to the node's actual type, counted in steps up the base
// chain. For C derived from B derived from A, entries typed A and B are 2 and 1 steps away, and B
// wins.
CTypedNode::SElementChoice CTypedNode::ChooseElement(CContentModel elements, const CTypeInfo& actual,
                                                     const std::string& label) const {
  const CSchemaSetInfo& set = actual.set();
  const CNode::SContentMember* best = nullptr;
  const CTypeInfo* bestType = nullptr;
  int bestDistance = INT_MAX;
  for (const CNode::SContentMember& entry : elements) {
    const SElementInfo* element = set.FindElement(Utf8Name(entry.namespaceURI), Utf8Name(entry.localName));
    if (element == nullptr || element->type == nullptr) continue;
    int distance = 0;
    const CTypeInfo* step = &actual;
    // Stops at the element's type or runs off the end of the chain; a null step means the actual
    // type does not derive from it.
    for (; step != nullptr && step != element->type; step = step->base) ++distance;
    // An equal distance does not replace the earlier choice, so on a tie the entry listed first is
    // taken.
    if (step == nullptr || distance >= bestDistance) continue;
    best = &entry;
    bestType = element->type;
    bestDistance = distance;
  }
  if (best == nullptr) {
    throw CXmlException(0, label + ": no element of the substitution group takes a node of the type " +
                               Utf8Name(actual.name));
  }
  return {Utf8Name(best->namespaceURI), Utf8Name(best->localName), bestType};
}

// A null declared type means there is nothing to compare with, and the element is left as it is.
void CTypedNode::WriteActualType(const xmldom::IXMLDOMNodePtr& element, const CTypeInfo& actual,
                                 const CTypeInfo* declared) {
  if (declared == nullptr) return;
  // The element may have come with an xsi:type of its own. It then has to be rewritten even where
  // the actual type is the declared one, since it might name something else.
  const bool written = dom::AttributeValue(element, dom::kXsiNamespace, "type").has_value();
  if (&actual == declared && !written) return;
  // An anonymous type has no name that xsi:type could carry, so it can appear only where it is
  // itself the declared type.
  if (!actual.DerivesFrom(*declared) || (actual.anonymous && &actual != declared)) {
    throw CXmlException(0, "a node of the type " + Utf8Name(actual.name) + " cannot stand for " +
                               ElementLabel(dom::NameOf(element)) + " of the type " +
                               Utf8Name(declared->name));
  }
  dom::SetTypeAttribute(element, {Utf8Name(actual.namespaceURI), Utf8Name(actual.name), {}},
                        Utf8Name(actual.prefix));
}

// --- walking substitution groups and wildcards ---------------------------------------

int CTypedNode::EntryOf(CContentModel model, CContentModel entries, const xmldom::IXMLDOMNodePtr& node) {
  // The node is matched against the whole content model first and looked up in the member's
  // entries after that. This way an element belongs to the member the model assigns it to, even if
  // a wildcard among the entries would also fit.
  const int index = InternalMemberIndex(model, node);
  if (index < 0) return -1;
  const CNode::SContentMember& matched = model[static_cast<std::size_t>(index)];
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    if (SameEntry(matched, entries[entry])) return static_cast<int>(entry);
  }
  return -1;
}

// Walks the members of the whole model and skips those that belong to other entries. The result is
// null when none is left.
xmldom::IXMLDOMNodePtr CTypedNode::FirstOfEntries(CContentModel model, CContentModel entries) {
  xmldom::IXMLDOMNodePtr node = InternalGetFirstMember(model);
  while (node && EntryOf(model, entries, node) < 0) node = InternalGetNextMember(model, node);
  return node;
}

// Continues after the current node under the same rule as FirstOfEntries, so both must be given
// the same model and entries.
xmldom::IXMLDOMNodePtr CTypedNode::NextOfEntries(CContentModel model, CContentModel entries,
                                                 const xmldom::IXMLDOMNodePtr& current) {
  xmldom::IXMLDOMNodePtr node = InternalGetNextMember(model, current);
  while (node && EntryOf(model, entries, node) < 0) node = InternalGetNextMember(model, node);
  return node;
}

xmldom::IXMLDOMNodePtr CTypedNode::PlaceAt(const xmldom::IXMLDOMNodePtr& reference, bool instead,
                                           const std::string& namespaceURI, const std::string& localName,
                                           CNode& node) {
  xmldom::IXMLDOMNodePtr placed = InternalAppendNode(namespaceURI, localName, node, xmldom::IXMLDOMNodePtr());
  dom::InsertBefore(m_spNode, placed, reference);
  // The old node goes last, because the insertion above needs it in place as its anchor.
  if (instead) dom::Remove(m_spNode, reference);
  return placed;
}

void CTypedNode::RemoveChild(const xmldom::IXMLDOMNodePtr& child) { dom::Remove(m_spNode, child); }

// Makes two separate tests: the namespace must suit at least one entry, and a strict wildcard also
// requires a declaration of the element in the schema set. Both throw without touching the tree.
void CTypedNode::CheckWildcardTakes(CContentModel entries, bool strict, const std::string& namespaceURI,
                                    const std::string& localName) const {
  const bool taken = std::any_of(entries.begin(), entries.end(), [&](const CNode::SContentMember& entry) {
    return TakesNamespace(entry.match, entry.namespaceURI, namespaceURI);
  });
  const std::string label = ElementLabel(localName) + " in '" + namespaceURI + "'";
  if (!taken) throw CXmlException(0, "the wildcard of " + Utf8Name(TypeName()) + " takes no " + label);
  if (strict && StaticType().set().FindElement(namespaceURI, localName) == nullptr) {
    throw CXmlException(
        0, "the wildcard of " + Utf8Name(TypeName()) +
               " takes only elements the schema set declares (processContents=\"strict\"), not " + label);
  }
}

void CTypedNode::PlaceAny(int rank, const std::string& namespaceURI, const std::string& localName,
                          CNode& node) {
  // A node that is not a CTypedNode has no known type, so the abstract check and the xsi:type work
  // below are skipped for it.
  auto* typed = dynamic_cast<CTypedNode*>(&node);
  const CTypeInfo* actual = typed != nullptr ? &typed->ActualType() : nullptr;
  if (actual != nullptr) RefuseAbstract(*actual);
  // Read from the node's present element, so this has to come before the call that places it under
  // a new one.
  const CBindings bindings = BindingsOf(node);
  const xmldom::IXMLDOMNodePtr placed =
      InternalAddNodeInOrder(ContentModel(), rank, namespaceURI, localName, node);
  KeepBindings(placed, bindings);
  if (actual == nullptr) return;
  const SElementInfo* element = actual->set().FindElement(namespaceURI, localName);
  // For an element the schema set does not declare, null is passed and no xsi:type is written.
  WriteActualType(placed, *actual, element != nullptr ? element->type : nullptr);
  // Set last, so that a failed placement does not change the type the node remembers. The pointer
  // is not null here, since actual was taken from it.
  typed->m_pActualType = actual;
}

// --- namespaces of placed content --------------------------------------------------------

// A binding that holds qualified names names its elements with prefixes:
// under a default namespace, a name in no namespace could not be written
// in them. The name carries a prefix bound to the namespace here, else the
// binding's own (or another that is free); the library keeps it where the
// scope gives it none (see CNode::NameToCreate) and the DOM service
// declares it. Where a declared default namespace binds the namespace, the
// prefix is declared at the top of the tree first.
const std::string& CTypedNode::CreatedName(const std::string& namespaceURI, const std::string& localName) {
  const CSchemaSetInfo& set = StaticType().set();
  // This path hands back the caller's own string by reference, so a temporary must not be kept
  // beyond the full expression.
  if (!set.HoldsQualifiedNames() || namespaceURI.empty()) return localName;
  const CNamespaceScope scope(m_spNode);
  std::optional<std::string> prefix = scope.BoundPrefix(namespaceURI);
  if (!prefix) {
    prefix = set.PrefixOf(namespaceURI);
    const std::optional<std::string> bound = prefix->empty() ? std::nullopt : scope.UriOf(*prefix);
    // No prefix was found for this namespace, so one that is bound here already belongs to
    // another. It is replaced by a free one, as is an empty one.
    if (prefix->empty() || bound) prefix = scope.FreePrefix(*prefix);
    if (dom::DeclaresDefault(m_spNode, namespaceURI)) dom::DeclareOnTop(m_spNode, *prefix, namespaceURI);
  }
  // The result is returned by reference and so must outlive the call. The next call on the same
  // thread overwrites it: use or copy the name before creating another.
  thread_local std::string name;
  name = *prefix + ":" + localName;
  return name;
}

// The element is created as an appended child and then moved in front of the reference, so it
// takes part in this node's namespace scope from the start.
xmldom::IXMLDOMNodePtr CTypedNode::NewElementBefore(const xmldom::IXMLDOMNodePtr& reference,
                                                    const std::string& namespaceURI,
                                                    const std::string& name) {
  xmldom::IXMLDOMNodePtr created = InternalAppend(Element, namespaceURI, name, {});
  dom::InsertBefore(m_spNode, created, reference);
  return created;
}

void CTypedNode::PutText(const xmldom::IXMLDOMNodePtr& element, const std::string& text) {
  RaiseIfFailed(element->put_text(dom::Wide(text)), element);
}

// Lists the bindings visible at the node's element for KeepBindings to compare after the
// placement. A node without an element has none. Whether a missing default namespace is listed
// depends on this node's schema set, not on that of the argument.
CTypedNode::CBindings CTypedNode::BindingsOf(CNode& node) const {
  const xmldom::IXMLDOMNodePtr element = node.GetDOMNode();
  if (!element || !dom::IsElement(element)) return {};
  return CNamespaceScope(element).InheritedBindings(StaticType().set().HoldsQualifiedNames());
}

// The placed element is a new one, named in this node's scope, with the
// content and attributes of the node's old element: a binding that element
// saw and this one does not is declared on it, so that qualified names in
// the content (xsi:type, values of xs:QName, text of any-type content) keep
// their meaning. A default namespace is kept where the element's own name
// does not bind one; its absence only for a binding that holds qualified
// names (BindingsOf lists it only there: elsewhere no value leans on it, and
// xmlns="" on every element placed under a default namespace would only add
// noise).
void CTypedNode::KeepBindings(const xmldom::IXMLDOMNodePtr& placed, const CBindings& bindings) const {
  if (bindings.empty()) return;
  xmldom::IXMLDOMElementPtr element(placed);
  if (!element) RaiseNoInterface();
  for (const auto& [prefix, uri] : bindings) {
    // The scope is built anew in each round, because a declaration set in the round before may
    // have changed it.
    const CNamespaceScope scope(placed);
    if (scope.UriOf(prefix) == uri) continue;
    // An element name without a prefix settles the default namespace by itself, and a different
    // xmlns on the same element would contradict it.
    if (prefix.empty() && dom::PrefixOf(placed).empty()) continue;
    if (!prefix.empty() && NamesBindOtherwise(placed, prefix, uri)) continue;
    RaiseIfFailed(
        element->setAttribute(dom::Wide(prefix.empty() ? "xmlns" : "xmlns:" + prefix), dom::Wide(uri)),
        element);
  }
}

// --- nil ------------------------------------------------------------------------------------

bool CTypedNode::IsNilElement(const xmldom::IXMLDOMNodePtr& element) {
  // A missing xsi:nil and an explicit false both mean the element is not nil.
  return dom::NilAttribute(element).value_or(false);
}

void CTypedNode::MakeNil(const xmldom::IXMLDOMNodePtr& element) { dom::SetNil(element, true); }

// --- attribute wildcards ---------------------------------------------------------------------

bool CTypedNode::TakesAttribute(const SAttributeWildcard& wildcard, const std::string& namespaceURI,
                                const std::string& localName) {
  // Declared attributes belong to their own members, so the wildcard must not offer them a second
  // time, even when their namespace suits it.
  if (IsInstanceAttribute(namespaceURI) || IsDeclared(wildcard.declared, namespaceURI, localName))
    return false;
  // One suitable namespace is enough. An empty list takes nothing, whatever the match kind, so a
  // wildcard for any namespace also needs an entry in its list.
  return std::any_of(wildcard.namespaces.begin(), wildcard.namespaces.end(),
                     [&](std::string_view uri) { return TakesNamespace(wildcard.match, uri, namespaceURI); });
}

void CTypedNode::CheckAttributeTaken(const SAttributeWildcard& wildcard, const std::string& namespaceURI,
                                     const std::string& localName) {
  if (TakesAttribute(wildcard, namespaceURI, localName)) return;
  throw CXmlException(
      0, "the attribute wildcard takes no attribute " + localName + " in '" + namespaceURI + "'");
}

// Collects the attributes in the order of the DOM's attribute map, with their values read as text.
// They are copies: changing one does not change the element.
std::vector<SAnyAttribute> CTypedNode::WildcardAttributes(const SAttributeWildcard& wildcard) {
  std::vector<SAnyAttribute> taken;
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(m_spNode->get_attributes(attributes.Receive()), m_spNode);
  if (!attributes) return taken;
  std::int32_t length = 0;
  RaiseIfFailed(attributes->get_length(&length), attributes);
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr attribute;
    RaiseIfFailed(attributes->get_item(index, attribute.Receive()), attributes);
    std::string uri = dom::NamespaceOf(attribute);
    std::string name = dom::LocalNameOf(attribute);
    if (!TakesAttribute(wildcard, uri, name)) continue;
    taken.push_back({std::move(uri), std::move(name), GetNodeTextValue(attribute)});
  }
  return taken;
}

// The index counts the attributes the wildcard takes, not all those on the element. The whole list
// is built for each call, so a loop is better served by WildcardAttributes.
SAnyAttribute CTypedNode::WildcardAttributeAt(const SAttributeWildcard& wildcard, int index) {
  std::vector<SAnyAttribute> taken = WildcardAttributes(wildcard);
  ThrowIfMissing("attributes of its wildcard", index, static_cast<int>(taken.size()));
  return std::move(taken[static_cast<std::size_t>(index)]);
}

// Writes without consulting a wildcard; that test is CheckAttributeTaken and has to be made
// separately.
void CTypedNode::PutAttribute(const std::string& namespaceURI, const std::string& localName,
                              const std::string& value) {
  dom::SetAttribute(m_spNode, namespaceURI, localName, value, {});
}

// --- mixed content --------------------------------------------------------------------------

void CTypedNode::CheckFixedContent(const std::string& text, std::string_view owner, bool elements) const {
  if (m_contentConstraint.kind != EValueConstraint::Fixed) return;
  // Child elements break a fixed value even when the text alone would match it.
  if (elements || text != ContentConstraintText())
    throw CValueError(ContentLabel::Label(), owner, text, FixedValueText(m_contentConstraint.utf8));
}

// An element without content reads as its declaration's default or fixed
// value; a fixed one must be the whole content.
std::string CTypedNode::MixedText() {
  std::string text;
  bool elements = false;
  // Gathers the text directly inside this element and not that of its children: "a<b>x</b>c" reads
  // as "ac".
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(m_spNode); child; child = dom::NextSibling(child)) {
    if (dom::IsText(child)) text += dom::ValueOf(child);
    elements = elements || dom::IsElement(child);
  }
  if (m_contentConstraint.kind == EValueConstraint::None) return text;
  // The declared value stands in for an element with neither text nor child elements. One child
  // element is enough to make the empty text count as it is.
  if (text.empty() && !elements) return ContentConstraintText();
  CheckFixedContent(text, ElementLabel(GetNodeName()), elements);
  return text;
}

// An empty text leaves the content to the declaration's value.
void CTypedNode::SetMixedText(const std::string& text) {
  // Tested before anything is removed, so a refused text leaves the old content in place.
  if (!text.empty()) CheckFixedContent(text, TypeName());
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(m_spNode); child;) {
    // The sibling is fetched first, because a removed node no longer leads to the next one.
    const xmldom::IXMLDOMNodePtr next = dom::NextSibling(child);
    if (dom::IsText(child)) dom::Remove(m_spNode, child);
    child = next;
  }
  // Child elements stay where they are and the new text follows them: setting "x" on "a<b/>c"
  // leaves "<b/>x".
  if (!text.empty()) AddMixedText(text);
}

void CTypedNode::AddMixedText(const std::string& text) { InternalAppend(Text, {}, {}, text); }

// The walk stops at texts and elements and passes over other nodes, such as comments. The cursor
// is empty when there is no such content.
CTypedNode::CCursor CTypedNode::FirstContent() {
  xmldom::IXMLDOMNodePtr child = dom::FirstChild(m_spNode);
  while (child && !dom::IsText(child) && !dom::IsElement(child)) child = dom::NextSibling(child);
  return CCursor(child);
}

// A cursor at the end stays at the end. Otherwise its node must still be in the tree, since the
// walk goes on from that node's sibling.
CTypedNode::CCursor CTypedNode::NextContent(const CCursor& cursor) {
  if (!cursor) return {};
  xmldom::IXMLDOMNodePtr child = dom::NextSibling(cursor.Node());
  while (child && !dom::IsText(child) && !dom::IsElement(child)) child = dom::NextSibling(child);
  return CCursor(child);
}

bool CTypedNode::IsTextAt(const CCursor& cursor) { return cursor && dom::IsText(cursor.Node()); }

std::string CTypedNode::TextAt(const CCursor& cursor) {
  // Covers both an element under the cursor and a cursor at the end.
  if (!IsTextAt(cursor)) throw CXmlException(0, "the content walk is at no text");
  return dom::ValueOf(cursor.Node());
}

void CTypedNode::InsertMixedTextBefore(const CCursor& cursor, const std::string& text) {
  const xmldom::IXMLDOMNodePtr added = InternalAppend(Text, {}, {}, text);
  // The text was appended, so with an empty cursor it is already in its place at the end;
  // otherwise it is moved in front of the cursor's node.
  if (cursor) dom::InsertBefore(m_spNode, added, cursor.Node());
}

// --- casts --------------------------------------------------------------------------------

namespace detail {

// Finds the type from the most certain source to the least: the typed node's own record, then
// xsi:type, then the element's declaration. Null means the binding knows no type for the node,
// which callers must allow for.
const CTypeInfo* NodeCast::ActualTypeOf(CNode& node, const CTypeInfo& target) {
  if (const auto* typed = dynamic_cast<const CTypedNode*>(&node)) return &typed->ActualType();
  const xmldom::IXMLDOMNodePtr element = node.GetDOMNode();
  if (!element || !dom::IsElement(element)) return nullptr;
  const CSchemaSetInfo& set = target.set();
  if (const std::optional<std::string> named = dom::AttributeValue(element, dom::kXsiNamespace, "type")) {
    const std::optional<CQName> name = lexical::QName(lexical::Collapsed(*named), CNamespaceScope(element));
    const CTypeInfo* found = name ? set.FindType(name->namespaceURI, name->localName) : nullptr;
    // Types of XML Schema itself need not be in the binding's table, so they give null, while
    // another unknown name throws.
    if (found == nullptr && name && name->namespaceURI == kSchemaNamespace)
      return nullptr;  // a built-in type
    if (found == nullptr) {
      throw CXmlException(
          0, ElementLabel(dom::NameOf(element)) + ": xsi:type '" + *named + "' names no type of the binding");
    }
    return found;
  }
  // Without an xsi:type the element's global declaration decides; an undeclared element has no
  // known type.
  const SElementInfo* declared = set.FindElement(dom::NamespaceOf(element), dom::LocalNameOf(element));
  return declared != nullptr ? declared->type : nullptr;
}

// A node that is missing or no element gives false, so an attribute of the same name does not
// match.
bool NodeCast::IsElementNamed(CNode& node, std::string_view namespaceURI, std::string_view localName) {
  const xmldom::IXMLDOMNodePtr element = node.GetDOMNode();
  return element && dom::IsElement(element) &&
         CNode::NamesMatch(element, text::NarrowFromUtf8(namespaceURI), text::NarrowFromUtf8(localName));
}

void NodeCast::ThrowBadValue(CNode& node, const std::string& label, std::string_view expected) {
  throw CValueError(label, "", CNode::GetNodeTextValue(node.GetDOMNode()), expected);
}

}  // namespace detail
}  // namespace ostrel::binding
