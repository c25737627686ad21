// SPDX-License-Identifier: MIT
// The non-template work of CTypedNode: polymorphic reading and adding,
// substitution groups and wildcards, nil elements, attribute wildcards and
// mixed content.
#include "ostrel/binding/typed_node.h"

#include <algorithm>
#include <climits>

#include "com_check.h"
#include "dom_access.h"
#include "ostrel/binding/cast.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {
namespace {

// The two entries can come from different tables, so they are compared by value and not by
// address. The rank takes part so that one name used at two places of a content model stays two
// members.
bool SameEntry(const CNode::SContentMember& a, const CNode::SContentMember& b) {
  return a.namespaceURI == b.namespaceURI && a.localName == b.localName && a.rank == b.rank &&
         a.match == b.match;
}

// The wildcard's namespace is UTF-8 and the node's is narrow text, hence the conversion before
// comparing. With "urn:a", InNamespace takes only "urn:a", while OtherNamespace takes "urn:b" but
// neither "urn:a" nor a name without a namespace. An entry of the kind Name is no wildcard and
// takes nothing here.
bool TakesNamespace(CNode::EContentMatch match, std::string_view wildcardUri,
                    const std::string& namespaceURI) {
  switch (match) {
    case CNode::EContentMatch::AnyElement:
      return true;
    case CNode::EContentMatch::InNamespace:
      return text::NarrowFromUtf8(wildcardUri) == namespaceURI;
    case CNode::EContentMatch::OtherNamespace:
      return !namespaceURI.empty() && text::NarrowFromUtf8(wildcardUri) != namespaceURI;
    case CNode::EContentMatch::Name:
      break;
  }
  return false;
}

std::string Utf8Name(std::string_view name) { return text::NarrowFromUtf8(name); }

// xsi:type, xsi:nil and the schema-location hints are no attribute of any
// type: every element may carry them.
constexpr std::string_view kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// Namespace declarations count as well: they stand among an element's attributes in the DOM, and
// an attribute wildcard would otherwise hand them out as data.
bool IsInstanceAttribute(const std::string& namespaceURI) {
  return namespaceURI == dom::kXsiNamespace || namespaceURI == dom::kXmlnsNamespace;
}

// "{uri}name" or "name", as generated lists of declared attributes write them.
bool IsDeclared(std::span<const std::string_view> declared, const std::string& namespaceURI,
                const std::string& localName) {
  for (const std::string_view item : declared) {
    if (item.empty()) continue;
    // For "{urn:a}id" the brace closes at 6, so the namespace is the 5 characters from 1, "urn:a",
    // and the name starts at 7, "id". A plain "id" has no brace and gets an empty namespace.
    const std::size_t close = item.starts_with('{') ? item.find('}') : std::string_view::npos;
    const std::string_view uri =
        close == std::string_view::npos ? std::string_view() : item.substr(1, close - 1);
    const std::string_view name = close == std::string_view::npos ? item : item.substr(close + 1);
    if (Utf8Name(uri) == namespaceURI && Utf8Name(name) == localName) return true;
  }
  return false;
}

// Visits the element and then its descendants in document order, resolving each prefix where it is
// used, because an inner element may bind it differently. A prefix that resolves to nothing is
// left out. The recursion goes as deep as the elements nest.
void CollectTypePrefixes(const xmldom::IXMLDOMNodePtr& element,
                         std::vector<std::pair<std::string, std::string>>& prefixes) {
  if (const std::optional<std::string> type = dom::AttributeValue(element, dom::kXsiNamespace, "type")) {
    const std::string name = lexical::Collapsed(*type);
    const std::size_t colon = name.find(':');
    // A type name without a colon gives the empty prefix, which stands for the default namespace;
    // KeepTypePrefixes passes over such a pair later.
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    if (const std::optional<std::string> uri = CNamespaceScope(element).UriOf(prefix)) {
      const std::pair<std::string, std::string> binding{prefix, *uri};
      if (std::find(prefixes.begin(), prefixes.end(), binding) == prefixes.end()) prefixes.push_back(binding);
    }
  }
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(element); child; child = dom::NextSibling(child)) {
    if (dom::IsElement(child)) CollectTypePrefixes(child, prefixes);
  }
}

}  // namespace

CQName CTypedNode::ElementName() const {
  return {dom::NamespaceOf(m_spNode), dom::LocalNameOf(m_spNode), {}};
}

void CTypedNode::ThrowNotFound(const std::string& label, int index) {
  throw CXmlException(0, "Not found: " + label + " at " + std::to_string(index));
}

// --- polymorphism ---------------------------------------------------------------------

const CTypeInfo& CTypedNode::ResolveActualType(const xmldom::IXMLDOMNodePtr& node, const CTypeInfo& declared,
                                               bool byElement) {
  // The type is narrowed in up to two steps: from the declared type to that of the schema element
  // with the node's name, if byElement asks for it, and then to the one xsi:type names.
  const CSchemaSetInfo& set = declared.set();
  const CTypeInfo* type = &declared;
  if (byElement) {
    const SElementInfo* element = set.FindElement(dom::NamespaceOf(node), dom::LocalNameOf(node));
    // An element type that does not derive from the declared one is ignored and the declared type
    // stays, whereas an unsuitable xsi:type below is an error.
    if (element != nullptr && element->type != nullptr && element->type->DerivesFrom(declared))
      type = element->type;
  }
  const std::optional<std::string> named = dom::AttributeValue(node, dom::kXsiNamespace, "type");
  if (!named) return *type;
  // The prefix is resolved in the scope of the node itself, since the same prefix can mean another
  // namespace elsewhere in the document.
  const std::optional<CQName> name = lexical::QName(lexical::Collapsed(*named), CNamespaceScope(node));
  const CTypeInfo* found = name ? set.FindType(name->namespaceURI, name->localName) : nullptr;
  // The test is against the type narrowed so far, not the declared one. If the declared type is A
  // and the element's type is B, derived from A, an xsi:type naming A is refused.
  if (found == nullptr || !found->DerivesFrom(*type)) {
    throw CXmlException(0, ElementLabel(dom::NameOf(node)) + ": xsi:type '" + *named +
                               "' names no type of the binding that is or derives from " +
                               Utf8Name(type->name));
  }
  return *found;
}

// PlaceAny calls this before it touches the tree, so a refused node leaves the document unchanged.
void CTypedNode::RefuseAbstract(const CTypeInfo& type) {
  if (!type.abstract) return;
  throw CXmlException(0, "the type " + Utf8Name(type.name) +
                             " is abstract: only a node of a type derived from it can be added");
}

// Picks the entry whose element type is the nearest to the actual type on its chain of bases. For
// C derived from B derived from A, an entry of type A is at distance 2 and one of type B at
// distance 1, so B's is chosen. The element's type is returned with its name, since it may still
// differ from the actual type.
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
    // Ends with a null step when the element's type is not on the chain, which rules the entry
    // out.
    for (; step != nullptr && step != element->type; step = step->base) ++distance;
    // An equal distance does not replace the best entry, so the first one in the list wins a tie.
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

// Without a declared type there is nothing to compare with, and the element is left as it is.
void CTypedNode::WriteActualType(const xmldom::IXMLDOMNodePtr& element, const CTypeInfo& actual,
                                 const CTypeInfo* declared) {
  if (declared == nullptr) return;
  const bool written = dom::AttributeValue(element, dom::kXsiNamespace, "type").has_value();
  // A node of exactly the declared type needs no xsi:type. One that is already there is still
  // rewritten, because it may name a different type.
  if (&actual == declared && !written) return;
  // An anonymous type has no name that xsi:type could give, so it cannot stand for another type
  // even when it derives from it.
  if (!actual.DerivesFrom(*declared) || (actual.anonymous && &actual != declared)) {
    throw CXmlException(0, "a node of the type " + Utf8Name(actual.name) + " cannot stand for " +
                               ElementLabel(dom::NameOf(element)) + " of the type " +
                               Utf8Name(declared->name));
  }
  const std::string uri = Utf8Name(actual.namespaceURI);
  // The value of xsi:type is a qualified name, so its prefix has to fit the namespace at this
  // element. With the prefix "p" the type T is written "p:T", and with an empty prefix just "T".
  const std::string prefix = dom::QNamePrefix(element, uri, actual.prefix);
  const std::string value = prefix.empty() ? Utf8Name(actual.name) : prefix + ":" + Utf8Name(actual.name);
  dom::SetAttribute(element, dom::kXsiNamespace, "type", value, "xsi");
}

// --- walking substitution groups and wildcards ---------------------------------------

int CTypedNode::EntryOf(CContentModel model, CContentModel entries, const xmldom::IXMLDOMNodePtr& node) {
  // The node is first matched against the whole model and only then looked up in the entries, so a
  // node the model gives to another member is not claimed by a wildcard among the entries. The
  // result is -1 in both cases: no member matches, or the matching one is not in the entries.
  const int index = InternalMemberIndex(model, node);
  if (index < 0) return -1;
  const CNode::SContentMember& matched = model[static_cast<std::size_t>(index)];
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    if (SameEntry(matched, entries[entry])) return static_cast<int>(entry);
  }
  return -1;
}

// Walks all members of the model and skips those outside the entries; the result is null when none
// is left. NextOfEntries continues the same walk and must be given the same model and entries.
xmldom::IXMLDOMNodePtr CTypedNode::FirstOfEntries(CContentModel model, CContentModel entries) {
  xmldom::IXMLDOMNodePtr node = InternalGetFirstMember(model);
  while (node && EntryOf(model, entries, node) < 0) node = InternalGetNextMember(model, node);
  return node;
}

xmldom::IXMLDOMNodePtr CTypedNode::NextOfEntries(CContentModel model, CContentModel entries,
                                                 const xmldom::IXMLDOMNodePtr& current) {
  xmldom::IXMLDOMNodePtr node = InternalGetNextMember(model, current);
  while (node && EntryOf(model, entries, node) < 0) node = InternalGetNextMember(model, node);
  return node;
}

xmldom::IXMLDOMNodePtr CTypedNode::PlaceAt(const xmldom::IXMLDOMNodePtr& reference, bool instead,
                                           const std::string& namespaceURI, const std::string& localName,
                                           CNode& node) {
  // The node is appended first and then moved, as inserting a node that is already in the tree
  // moves it.
  xmldom::IXMLDOMNodePtr placed = InternalAppendNode(namespaceURI, localName, node, xmldom::IXMLDOMNodePtr());
  dom::InsertBefore(m_spNode, placed, reference);
  // The reference marks the position, so it can go only after the new node stands before it.
  if (instead) dom::Remove(m_spNode, reference);
  return placed;
}

void CTypedNode::RemoveChild(const xmldom::IXMLDOMNodePtr& child) { dom::Remove(m_spNode, child); }

void CTypedNode::CheckWildcardTakes(CContentModel entries, bool strict, const std::string& namespaceURI,
                                    const std::string& localName) const {
  // One entry that takes the namespace is enough; the entries are alternatives.
  const bool taken = std::any_of(entries.begin(), entries.end(), [&](const CNode::SContentMember& entry) {
    return TakesNamespace(entry.match, entry.namespaceURI, namespaceURI);
  });
  const std::string label = ElementLabel(localName) + " in '" + namespaceURI + "'";
  if (!taken) throw CXmlException(0, "the wildcard of " + Utf8Name(TypeName()) + " takes no " + label);
  // Only a strict wildcard needs a schema declaration for the element. Otherwise the namespace
  // test alone decides.
  if (strict && StaticType().set().FindElement(namespaceURI, localName) == nullptr) {
    throw CXmlException(
        0, "the wildcard of " + Utf8Name(TypeName()) +
               " takes only elements the schema set declares (processContents=\"strict\"), not " + label);
  }
}

void CTypedNode::PlaceAny(int rank, const std::string& namespaceURI, const std::string& localName,
                          CNode& node) {
  // A node that is no CTypedNode has no type information: it gets no xsi:type here, but the
  // prefixes its content uses must be carried over.
  auto* typed = dynamic_cast<CTypedNode*>(&node);
  const CTypeInfo* actual = typed != nullptr ? &typed->ActualType() : nullptr;
  if (actual != nullptr) RefuseAbstract(*actual);
  // Collected before the node is added, while its element can still see the declarations of its
  // old ancestors.
  const std::vector<std::pair<std::string, std::string>> prefixes =
      TypePrefixesBelow(node, actual == nullptr);
  const xmldom::IXMLDOMNodePtr placed =
      InternalAddNodeInOrder(ContentModel(), rank, namespaceURI, localName, node);
  KeepTypePrefixes(placed, prefixes);
  if (actual == nullptr) return;
  // Where the schema set declares no such element there is no type to compare with, and
  // WriteActualType then writes nothing.
  const SElementInfo* element = actual->set().FindElement(namespaceURI, localName);
  WriteActualType(placed, *actual, element != nullptr ? element->type : nullptr);
  // Set last, so that an exception from WriteActualType leaves the node object with its former
  // type.
  typed->m_pActualType = actual;
}

// --- any-type content ---------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> CTypedNode::TypePrefixesBelow(CNode& node, bool anyType) {
  std::vector<std::pair<std::string, std::string>> prefixes;
  if (!anyType) return prefixes;
  const xmldom::IXMLDOMNodePtr root = node.GetDOMNode();
  // A node without a DOM element has no content to search, and the list stays empty.
  if (root && dom::IsElement(root)) CollectTypePrefixes(root, prefixes);
  return prefixes;
}

// The content of an any-type node keeps the namespaces its xsi:type values
// name: a prefix declared above the copied element is declared on it.
void CTypedNode::KeepTypePrefixes(const xmldom::IXMLDOMNodePtr& placed,
                                  const std::vector<std::pair<std::string, std::string>>& prefixes) {
  for (const auto& [prefix, uri] : prefixes) {
    // "xmlns:" with nothing after it is no valid attribute name.
    if (prefix.empty()) continue;
    // Built anew in each round, so that it takes in the declarations added by earlier ones.
    const CNamespaceScope scope(placed);
    if (scope.UriOf(prefix)) continue;  // bound here, to the same namespace or (left alone) another
    xmldom::IXMLDOMElementPtr element(placed);
    if (!element) RaiseIfFailed(com::E_NOINTERFACE);
    RaiseIfFailed(element->setAttribute(dom::Wide("xmlns:" + prefix), dom::Wide(uri)));
  }
}

// --- nil ------------------------------------------------------------------------------------

bool CTypedNode::IsNilElement(const xmldom::IXMLDOMNodePtr& element) {
  // A missing attribute and a value that is no boolean both mean not nil; neither is an error.
  const std::optional<std::string> nil = dom::AttributeValue(element, dom::kXsiNamespace, "nil");
  if (!nil) return false;
  const std::optional<bool> value = lexical::Boolean(*nil);
  return value.value_or(false);
}

// XML Schema allows a nil element no content, so all children go first, while its attributes stay.
// The first child is asked for again after each removal, because removing it changes the list.
void CTypedNode::MakeNil(const xmldom::IXMLDOMNodePtr& element) {
  while (const xmldom::IXMLDOMNodePtr child = dom::FirstChild(element)) dom::Remove(element, child);
  dom::SetAttribute(element, dom::kXsiNamespace, "nil", "true", "xsi");
}

// --- attribute wildcards ---------------------------------------------------------------------

bool CTypedNode::TakesAttribute(const SAttributeWildcard& wildcard, const std::string& namespaceURI,
                                const std::string& localName) {
  // These exclusions come before the namespace test, so even a wildcard for any namespace leaves
  // out declared attributes.
  if (IsInstanceAttribute(namespaceURI) || IsDeclared(wildcard.declared, namespaceURI, localName))
    return false;
  // The namespaces are alternatives: InNamespace with "urn:a" and "urn:b" takes an attribute from
  // either. An empty list takes nothing, whatever the match kind, so a wildcard for any namespace
  // needs an entry too.
  return std::any_of(wildcard.namespaces.begin(), wildcard.namespaces.end(),
                     [&](std::string_view uri) { return TakesNamespace(wildcard.match, uri, namespaceURI); });
}

void CTypedNode::CheckAttributeTaken(const SAttributeWildcard& wildcard, const std::string& namespaceURI,
                                     const std::string& localName) {
  if (TakesAttribute(wildcard, namespaceURI, localName)) return;
  throw CXmlException(
      0, "the attribute wildcard takes no attribute " + localName + " in '" + namespaceURI + "'");
}

std::vector<SAnyAttribute> CTypedNode::WildcardAttributes(const SAttributeWildcard& wildcard) {
  std::vector<SAnyAttribute> taken;
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(m_spNode->get_attributes(attributes.Receive()));
  // Only elements have an attribute map in the DOM; for other nodes the result is empty.
  if (!attributes) return taken;
  std::int32_t length = 0;
  RaiseIfFailed(attributes->get_length(&length));
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr attribute;
    RaiseIfFailed(attributes->get_item(index, attribute.Receive()));
    std::string uri = dom::NamespaceOf(attribute);
    std::string name = dom::LocalNameOf(attribute);
    if (!TakesAttribute(wildcard, uri, name)) continue;
    // The two names are moved from here, so they must not be read after this line.
    taken.push_back({std::move(uri), std::move(name), GetNodeTextValue(attribute)});
  }
  return taken;
}

// The index starts at 0 and counts only the attributes the wildcard takes: with a declared id
// followed by x and y, index 0 is x. The list is built again for each call, so WildcardAttributes
// is cheaper for reading them all.
SAnyAttribute CTypedNode::WildcardAttributeAt(const SAttributeWildcard& wildcard, int index) {
  std::vector<SAnyAttribute> taken = WildcardAttributes(wildcard);
  // The negative case is tested first, as the conversion to an unsigned size would turn -1 into a
  // huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= taken.size())
    ThrowNotFound("an attribute of the wildcard", index);
  return std::move(taken[static_cast<std::size_t>(index)]);
}

void CTypedNode::PutAttribute(const std::string& namespaceURI, const std::string& localName,
                              const std::string& value) {
  dom::SetAttribute(m_spNode, namespaceURI, localName, value, {});
}

// --- mixed content --------------------------------------------------------------------------

std::string CTypedNode::MixedText() {
  // Only direct text children count. For "a", an element holding "x", and "c", the result is "ac",
  // without a mark where the element stood.
  std::string text;
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(m_spNode); child; child = dom::NextSibling(child)) {
    if (dom::IsText(child)) text += dom::ValueOf(child);
  }
  return text;
}

void CTypedNode::SetMixedText(const std::string& text) {
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(m_spNode); child;) {
    // Taken before the removal, since a removed node no longer leads to its sibling.
    const xmldom::IXMLDOMNodePtr next = dom::NextSibling(child);
    if (dom::IsText(child)) dom::Remove(m_spNode, child);
    child = next;
  }
  // Elements keep their places and the new text follows them: "a", an element and "c" set to "z"
  // become the element and "z". An empty text adds no node.
  if (!text.empty()) AddMixedText(text);
}

void CTypedNode::AddMixedText(const std::string& text) { InternalAppend(Text, {}, {}, text); }

CTypedNode::CCursor CTypedNode::FirstContent() {
  // Comments, processing instructions and other nodes that are neither text nor element are passed
  // over, here and in NextContent.
  xmldom::IXMLDOMNodePtr child = dom::FirstChild(m_spNode);
  while (child && !dom::IsText(child) && !dom::IsElement(child)) child = dom::NextSibling(child);
  return CCursor(child);
}

CTypedNode::CCursor CTypedNode::NextContent(const CCursor& cursor) {
  // An empty cursor marks the end of the walk, and stepping on from there stays at the end.
  if (!cursor) return {};
  xmldom::IXMLDOMNodePtr child = dom::NextSibling(cursor.Node());
  while (child && !dom::IsText(child) && !dom::IsElement(child)) child = dom::NextSibling(child);
  return CCursor(child);
}

bool CTypedNode::IsTextAt(const CCursor& cursor) { return cursor && dom::IsText(cursor.Node()); }

std::string CTypedNode::TextAt(const CCursor& cursor) {
  if (!IsTextAt(cursor)) throw CXmlException(0, "the content walk is at no text");
  return dom::ValueOf(cursor.Node());
}

void CTypedNode::InsertMixedTextBefore(const CCursor& cursor, const std::string& text) {
  // The text is appended and then moved before the cursor's node. With an empty cursor it stays at
  // the end.
  const xmldom::IXMLDOMNodePtr added = InternalAppend(Text, {}, {}, text);
  if (cursor) dom::InsertBefore(m_spNode, added, cursor.Node());
}

// --- casts --------------------------------------------------------------------------------

namespace detail {

// A typed node knows its type; for others it comes from xsi:type, or else from the schema element
// of that name. Null means the type is unknown, as for a node that is no element. The target only
// supplies the schema set: whether the result derives from it is not checked here.
const CTypeInfo* NodeCast::ActualTypeOf(CNode& node, const CTypeInfo& target) {
  if (const auto* typed = dynamic_cast<const CTypedNode*>(&node)) return &typed->ActualType();
  const xmldom::IXMLDOMNodePtr element = node.GetDOMNode();
  if (!element || !dom::IsElement(element)) return nullptr;
  const CSchemaSetInfo& set = target.set();
  if (const std::optional<std::string> named = dom::AttributeValue(element, dom::kXsiNamespace, "type")) {
    const std::optional<CQName> name = lexical::QName(lexical::Collapsed(*named), CNamespaceScope(element));
    const CTypeInfo* found = name ? set.FindType(name->namespaceURI, name->localName) : nullptr;
    // Built-in schema types are not in the binding's tables, so naming one is no error but gives
    // no type.
    if (found == nullptr && name && name->namespaceURI == kSchemaNamespace)
      return nullptr;  // a built-in type
    if (found == nullptr) {
      throw CXmlException(
          0, ElementLabel(dom::NameOf(element)) + ": xsi:type '" + *named + "' names no type of the binding");
    }
    return found;
  }
  const SElementInfo* declared = set.FindElement(dom::NamespaceOf(element), dom::LocalNameOf(element));
  return declared != nullptr ? declared->type : nullptr;
}

// The names arrive as UTF-8 and are converted to the narrow text NamesMatch is given. A node
// without an element matches no name.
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
