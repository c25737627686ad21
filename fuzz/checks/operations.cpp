// SPDX-License-Identifier: MIT
#include "fuzz/checks/operations.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fuzz/checks/dom_read.h"
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {
namespace {

// Drives the library through a pool of wrapper and document slots with operands picked from the
// small tables below. For each step, Call decodes an operation and runs it, while LiveNode,
// ReusedSlot and UsedDocument record the slots and documents it uses. CheckAfterCall turns those
// records into the list of wrappers whose trees Check then verifies, and the scratch document is
// compared with the one last seen. Calls the library refuses are mostly tolerated and the tree is
// checked all the same, but a broken invariant leaves Step as an exception. ReleaseAll ends a run
// by emptying every slot.
constexpr std::array<std::string_view, 3> kNamespaces{"", "urn:a", "urn:b"};
// Prefixed, reserved and invalid names too: the library must refuse or
// repair them, never build a tree that does not serialise.
constexpr std::array<std::string_view, 8> kNames{"a", "b", "p:a", "q:b", "item", "xmlns", "1bad", ""};
// Covers no text, characters that need escaping in markup, spaces at the ends and doubled inside,
// and two-byte UTF-8 characters.
constexpr std::array<std::string_view, 5> kValues{"", "v", "<&>\"'", " spaced  text ", "\xC3\xA9t\xC3\xA9"};
// The last two prefixes are reserved by the XML namespaces standard.
constexpr std::array<std::string_view, 5> kPrefixes{"", "p", "q", "xml", "xmlns"};
constexpr std::array<std::string_view, 3> kSchemaLocations{"", "s.xsd", "urn:x s.xsd"};
constexpr std::array<std::string_view, 3> kEncodings{"", "UTF-8", "ISO-8859-1"};
// Some of these lead out of the wrapper's own subtree or to nodes that are not elements, so a slot
// can come to hold a parent, an attribute or a text node.
constexpr std::array<std::string_view, 7> kQueries{"*", "@*", "..", "//*", "text()", "a[2]", "node()"};
// Each entry must be well formed, because LoadDocument treats a failed load as a violation.
// Between them they mix default and prefixed namespaces, an undeclared default, text between
// elements, a comment, a processing instruction and CDATA.
constexpr std::array<std::string_view, 4> kDocuments{
    "<r/>",
    "<r xmlns='urn:a' xmlns:p='urn:b'><a/><p:b x='1' p:y='2'/>text<a>t</a></r>",
    "<p:r xmlns:p='urn:a'><p:a><b xmlns=''/></p:a><!--c--><?pi d?><p:a/></p:r>",
    "<a xmlns:q='urn:b'><b q:b='v'><![CDATA[c]]><a><b/></a></b><b/>tail</a>",
};

// The order is part of the input format: one byte modulo Count selects the operation, so byte 27
// gives 27 % 23 = 4, Append. Adding or moving an entry changes what saved inputs do, and Count
// must stay last.
enum class Operation : std::uint8_t {
  NewScratch,
  LoadDocument,
  WrapDocument,
  DropDocument,
  Append,
  AppendNode,
  InsertAt,
  ReplaceAt,
  RemoveAt,
  InsertNodeAt,
  ReplaceNodeAt,
  Set,
  SetValue,
  AssignFrom,
  AssignText,
  CopyInto,
  Destroy,
  WrapChild,
  Finalize,
  SaveToString,
  MapPrefix,
  DeclareNamespace,
  Select,
  Count,
};

template <std::size_t N>
std::string Pick(ByteReader& reader, const std::array<std::string_view, N>& table) {
  // Uses one byte: 10 with the eight names gives 10 % 8 = 2, "p:a". An exhausted reader picks the
  // first entry.
  return std::string(table[reader.Choose(N)]);
}

CNode::ENodeType Kind(ByteReader& reader) {
  // 0 to 6: every kind and one value outside the enumeration.
  return static_cast<CNode::ENodeType>(reader.Choose(7));
}

// Gives -1 to 2, so both a negative position and one past a short list come up: byte 6 gives 6 % 4
// - 1 = 1.
int Index(ByteReader& reader) { return static_cast<int>(reader.Choose(4)) - 1; }

bool IsElement(const xmldom::IXMLDOMNodePtr& node) { return node && TypeOf(node) == xmldom::NODE_ELEMENT; }

// Copying a node into itself doubles it; a few dozen calls would otherwise
// build trees no run could check. Sources larger than this are not copied.
constexpr std::size_t kMaxCopiedMarkup = 16384;

// The size is that of the serialised markup in bytes. A wrapper without a node passes, so the
// library also meets empty sources.
bool SmallEnoughToCopy(const OpenNode& node) {
  return !node.m_spNode || NodeXml(node.m_spNode).size() <= kMaxCopiedMarkup;
}

bool Contains(const std::vector<const void*>& identities, const void* identity) {
  return std::find(identities.begin(), identities.end(), identity) != identities.end();
}

// The result is an address to compare, not a reference; it keeps nothing alive and must not be
// dereferenced.
const void* Identity(com::IUnknown* object) { return com::ComPtr<com::IUnknown>(object).get(); }

// The document `node` is in, as the DOM service says (the wrapper's own may
// name the one it was made in); a document is its own.
const void* DocumentOf(const OpenNode& node) {
  // Without a node there is nothing to ask the DOM, so the wrapper's own document has to serve.
  if (!node.m_spNode) return Identity(node.m_spOwnerDoc.get());
  xmldom::IXMLDOMDocument2Ptr document;
  // The DOM gives a document node no owner document, so the node itself is then the answer.
  if (com::FAILED(node.m_spNode->get_ownerDocument(document.Receive())) || !document)
    return Identity(node.m_spNode.get());
  return Identity(document.get());
}

}  // namespace

// Both slot counts must be at least 1: Choose(0) gives 0, and that slot would then be indexed in
// an empty vector. `settled` is kept by reference and must outlive the runner.
OperationRunner::OperationRunner(const OperationLimits& limits, SettledTexts& settled)
    : m_limits(limits), m_settled(settled), m_nodes(limits.nodeSlots), m_documents(limits.documentSlots) {}

OperationRunner::~OperationRunner() = default;

// Notes the document before the call runs, since the call may move the wrapper elsewhere or empty
// its slot.
void OperationRunner::Use(std::size_t slot) {
  m_touched.push_back(slot);
  if (m_nodes[slot]) m_usedDocuments.push_back(DocumentOf(*m_nodes[slot]));
}

// Null means the chosen slot is empty, and nothing is recorded then. The pointer leads into the
// slot itself, so it dies when that slot is reset, which a later ReusedSlot in the same operation
// may pick.
OpenNode* OperationRunner::LiveNode(ByteReader& reader) {
  const std::size_t index = reader.Choose(m_nodes.size());
  if (!m_nodes[index]) return nullptr;
  Use(index);
  return &*m_nodes[index];
}

// Use has to come before the caller resets the slot; afterwards the old wrapper's document could
// no longer be found.
OperationRunner::Slot& OperationRunner::ReusedSlot(ByteReader& reader) {
  const std::size_t index = reader.Choose(m_nodes.size());
  Use(index);
  return m_nodes[index];
}

// Records the document that is in the slot now, before the caller replaces or drops it, so that
// wrappers still inside it get checked.
xmldom::IXMLDOMDocument2Ptr& OperationRunner::UsedDocument(ByteReader& reader) {
  xmldom::IXMLDOMDocument2Ptr& document = m_documents[reader.Choose(m_documents.size())];
  m_usedDocuments.push_back(Identity(document.get()));
  return document;
}

// The new wrapper is made before the slot's old one goes: `parent` may be it.
void OperationRunner::Keep(ByteReader& reader, OpenNode& parent, xmldom::IXMLDOMNodePtr node) {
  // A null node returns before any byte is read. Otherwise an even byte discards the result and an
  // odd one goes on to choose a slot.
  if (!node || reader.Choose(2) == 0) return;
  OpenNode fresh(parent, std::move(node));
  Slot& slot = ReusedSlot(reader);
  slot.reset();
  slot.emplace(fresh);
}

// The records describe a single call, so they are cleared first; left over, they would widen the
// next check to documents that call never used.
void OperationRunner::Step(ByteReader& reader) {
  m_touched.clear();
  m_usedDocuments.clear();
  m_usedEveryDocument = false;
  Call(reader);
  CheckAfterCall();
  CheckScratchLifetime();
}

void OperationRunner::CheckAfterCall() {
  std::vector<OpenNode*> wrappers;
  if (!m_limits.checkAllAfterEachCall) {
    // A slot may be listed twice when two operands chose it; Check drops the repeat.
    for (std::size_t index : m_touched) {
      if (m_nodes[index]) wrappers.push_back(&*m_nodes[index]);
    }
    Check(wrappers);
    return;
  }
  // The second half of the record: for a wrapper moved from document A to B, Use noted A before
  // the call and this notes B, so wrappers in both are checked.
  for (std::size_t index : m_touched) {
    if (m_nodes[index]) m_usedDocuments.push_back(DocumentOf(*m_nodes[index]));
  }
  for (Slot& slot : m_nodes) {
    if (slot && (m_usedEveryDocument || Contains(m_usedDocuments, DocumentOf(*slot))))
      wrappers.push_back(&*slot);
  }
  Check(wrappers);
}

void OperationRunner::Call(ByteReader& reader) {
  const auto operation = static_cast<Operation>(reader.Choose(static_cast<std::size_t>(Operation::Count)));
  switch (operation) {
    case Operation::NewScratch: {
      Slot& slot = ReusedSlot(reader);
      slot.reset();
      // If the constructor throws, std::optional is left empty, so a refused creation just leaves
      // a free slot.
      Tolerating([&] { slot.emplace(); });
      return;
    }
    case Operation::LoadDocument: {
      auto& document = UsedDocument(reader);
      const std::string text = Pick(reader, kDocuments);
      Require(Tolerating([&] { document = m_settings.LoadFromString(text); }),
              "a well-formed document fails to load");
      return;
    }
    case Operation::WrapDocument: {
      auto& document = UsedDocument(reader);
      Slot& slot = ReusedSlot(reader);
      if (!document) return;
      slot.reset();
      slot.emplace(document);
      return;
    }
    case Operation::DropDocument:
      // Only the pool's pointer goes. Wrappers around nodes of that document stay in their slots
      // and must keep working.
      UsedDocument(reader) = xmldom::IXMLDOMDocument2Ptr();
      return;
    case Operation::Append: {
      OpenNode* node = LiveNode(reader);
      const auto kind = Kind(reader);
      const std::string uri = Pick(reader, kNamespaces), name = Pick(reader, kNames),
                        value = Pick(reader, kValues);
      // Tested after the operands are decoded, so an empty slot uses up the same bytes for them as
      // a filled one.
      if (node == nullptr) return;
      xmldom::IXMLDOMNodePtr added;
      // When the library refuses, `added` stays null and Keep does nothing, but the tree is still
      // checked for damage from the failed call.
      Tolerating([&] { added = node->InternalAppend(kind, uri, name, value); });
      Keep(reader, *node, std::move(added));
      return;
    }
    case Operation::AppendNode: {
      OpenNode* node = LiveNode(reader);
      OpenNode* source = LiveNode(reader);
      OpenNode* parent = LiveNode(reader);
      const std::string uri = Pick(reader, kNamespaces), name = Pick(reader, kNames);
      if (node == nullptr || source == nullptr || !SmallEnoughToCopy(*source)) return;
      // An empty parent slot does not end the operation but passes a null parent. The parent is
      // chosen freely and need not be related to `node`.
      xmldom::IXMLDOMNodePtr parentNode = parent != nullptr ? parent->m_spNode : xmldom::IXMLDOMNodePtr();
      Tolerating([&] { node->InternalAppendNode(uri, name, *source, parentNode); });
      return;
    }
    case Operation::InsertAt:
    case Operation::ReplaceAt:
    case Operation::RemoveAt: {
      OpenNode* node = LiveNode(reader);
      const auto kind = Kind(reader);
      const std::string uri = Pick(reader, kNamespaces), name = Pick(reader, kNames),
                        value = Pick(reader, kValues);
      const int index = Index(reader);
      if (node == nullptr) return;
      xmldom::IXMLDOMNodePtr result;
      Tolerating([&] {
        if (operation == Operation::InsertAt) result = node->InternalInsertAt(kind, uri, name, index, value);
        if (operation == Operation::ReplaceAt)
          result = node->InternalReplaceAt(kind, uri, name, index, value);
        // Removal has no use for the value decoded above; reading it anyway gives the three
        // operations one byte layout.
        if (operation == Operation::RemoveAt) result = node->InternalRemoveAt(kind, uri, name, index);
      });
      Keep(reader, *node, std::move(result));
      return;
    }
    case Operation::InsertNodeAt:
    case Operation::ReplaceNodeAt: {
      OpenNode* node = LiveNode(reader);
      OpenNode* source = LiveNode(reader);
      const std::string uri = Pick(reader, kNamespaces), name = Pick(reader, kNames);
      const int index = Index(reader);
      if (node == nullptr || source == nullptr) return;
      xmldom::IXMLDOMNodePtr result;
      Tolerating([&] {
        result = operation == Operation::InsertNodeAt
                     ? node->InternalInsertNodeAt(uri, name, index, *source)
                     : node->InternalReplaceNodeAt(uri, name, index, *source);
      });
      Keep(reader, *node, std::move(result));
      return;
    }
    case Operation::Set: {
      OpenNode* node = LiveNode(reader);
      const auto kind = Kind(reader);
      const std::string uri = Pick(reader, kNamespaces), name = Pick(reader, kNames),
                        value = Pick(reader, kValues);
      if (node == nullptr) return;
      Tolerating([&] { node->InternalSet(kind, uri, name, value); });
      return;
    }
    case Operation::SetValue: {
      OpenNode* node = LiveNode(reader);
      const std::string value = Pick(reader, kValues);
      if (node != nullptr) Tolerating([&] { node->InternalSetElementValue(value); });
      return;
    }
    case Operation::AssignFrom:
    case Operation::AssignText: {
      OpenNode* node = LiveNode(reader);
      OpenNode* other = LiveNode(reader);
      if (node == nullptr || other == nullptr || !SmallEnoughToCopy(*other)) return;
      Tolerating([&] {
        // Both operands may be the same slot, so assigning a wrapper to itself is exercised as
        // well.
        if (operation == Operation::AssignFrom) *node = *other;
        if (operation == Operation::AssignText) node->Assign(*other);
      });
      return;
    }
    case Operation::CopyInto: {
      OpenNode* node = LiveNode(reader);
      Slot& slot = ReusedSlot(reader);
      if (node == nullptr) return;
      // The target slot may be the one `node` points into, and resetting it would destroy the
      // source; the local copy survives that.
      OpenNode copy(*node);
      slot.reset();
      slot.emplace(copy);
      return;
    }
    case Operation::Destroy:
      ReusedSlot(reader).reset();
      return;
    case Operation::WrapChild: {
      OpenNode* node = LiveNode(reader);
      const std::size_t which = reader.Next();
      if (node == nullptr || !node->m_spNode) return;
      auto children = ChildrenOf(node->m_spNode);
      if (children.empty()) return;
      // The byte is reduced to the number of children: 7 with three children gives index 1.
      Keep(reader, *node, children[which % children.size()]);
      return;
    }
    case Operation::Finalize:
    case Operation::SaveToString: {
      OpenNode* node = LiveNode(reader);
      // One decision per statement: argument order is unspecified, and the
      // decoding must not depend on the compiler.
      const std::string uri = Pick(reader, kNamespaces), name = Pick(reader, kNames);
      // The three settings are made even when the chosen slot turns out to be empty.
      m_settings.SetRootElementName(uri, name);
      m_settings.SetSchemaLocation(Pick(reader, kSchemaLocations));
      m_settings.SetEncoding(Pick(reader, kEncodings));
      if (node == nullptr) return;
      Tolerating([&] {
        if (operation == Operation::Finalize) m_settings.FinalizeRoot(*node);
        if (operation == Operation::SaveToString) (void)m_settings.SaveToString(*node);
      });
      return;
    }
    case Operation::MapPrefix: {
      const std::string prefix = Pick(reader, kPrefixes), uri = Pick(reader, kNamespaces);
      // The mapping is static state shared by all wrappers, so it can change how any tree
      // serialises; hence the flag that brings every document into the check. An exception from
      // this call would not be tolerated.
      CNode::MapPrefix(prefix, uri);
      m_usedEveryDocument = true;
      return;
    }
    case Operation::DeclareNamespace: {
      OpenNode* node = LiveNode(reader);
      const std::string prefix = Pick(reader, kPrefixes), uri = Pick(reader, kNamespaces);
      if (node != nullptr) Tolerating([&] { node->DeclareNamespace(prefix, uri); });
      return;
    }
    case Operation::Select: {
      OpenNode* node = LiveNode(reader);
      const std::string query = Pick(reader, kQueries);
      const int index = Index(reader);
      if (node == nullptr) return;
      xmldom::IXMLDOMNodePtr selected;
      Tolerating([&] { selected = node->InternalSelect(query, index); });
      Keep(reader, *node, std::move(selected));
      return;
    }
    case Operation::Count:
      // Choose stays below Count, so this is never reached; it keeps the switch complete.
      return;
  }
}

// Several wrappers may hold one node, and several nodes be in one document:
// each node and each document is checked once.
void OperationRunner::Check(const std::vector<OpenNode*>& wrappers) {
  // Must run before any reload, as a changed mapping empties the remembered texts. The line break
  // keeps prefix and URI apart: "p" with "q" and "pq" with "" would otherwise give the same key.
  m_settled.Under(OpenNode::sm_sTargetNamespacePrefix + '\n' + OpenNode::sm_sTargetNamespaceURI);
  std::vector<const void*> nodes;
  std::vector<const void*> documents;
  for (OpenNode* wrapper : wrappers) {
    const xmldom::IXMLDOMNodePtr& node = wrapper->m_spNode;
    if (!node || Contains(nodes, Identity(node.get()))) continue;
    nodes.push_back(Identity(node.get()));
    CheckChildAccess(*wrapper);
    if (IsElement(node)) CheckSubtreeReloads(*wrapper, Stability::AfterFirstReload, &m_settled);
    xmldom::IXMLDOMDocument2Ptr document;
    // The call itself has to succeed, but a null document is accepted: a wrapper may hold a
    // document node, and no document reload is made for it.
    Require(com::SUCCEEDED(node->get_ownerDocument(document.Receive())), "a node has no owner document");
    if (!document || Contains(documents, Identity(document.get()))) continue;
    documents.push_back(Identity(document.get()));
    xmldom::IXMLDOMElementPtr element;
    // A document without a root element is valid in the middle of a sequence, while DocumentText
    // would report it as a violation, so it is left out here.
    if (com::SUCCEEDED(document->get_documentElement(element.Receive())) && element) {
      CheckDocumentReloads(document, Stability::AfterFirstReload, &m_settled);
    }
  }
}

// Goes by the slots alone and ignores the records of the last call, so it also reaches wrappers
// that narrower checks after each call passed over.
void OperationRunner::CheckAll() {
  std::vector<OpenNode*> wrappers;
  for (Slot& slot : m_nodes) {
    if (slot) wrappers.push_back(&*slot);
  }
  Check(wrappers);
}

void OperationRunner::CheckScratchLifetime() {
  const void* current = OpenDoc::Document().get();
  // A different address, or null, means the document last seen was replaced or let go, which is
  // allowed only when no wrapper names it as owner. On the first call m_scratch is null and
  // nothing is compared.
  if (m_scratch != nullptr && current != m_scratch) {
    for (const Slot& slot : m_nodes) {
      Require(!slot || slot->m_spOwnerDoc.get() != m_scratch,
              "the scratch document was let go while a wrapper still holds it");
    }
  }
  m_scratch = current;
}

void OperationRunner::ReleaseAll(ByteReader& reader) {
  // Documents first in the list, wrappers after; the order of letting go comes from the reader.
  std::vector<std::size_t> pending(m_documents.size() + m_nodes.size());
  // One numbering covers both pools: with 3 documents and 6 wrappers, 0 to 2 are documents and 3
  // to 8 wrappers, so 5 means m_nodes[2].
  for (std::size_t index = 0; index < pending.size(); ++index) pending[index] = index;
  while (!pending.empty()) {
    // An exhausted reader gives 0 each time, so the rest goes in list order and the loop still
    // ends, as each round erases one entry.
    const std::size_t position = reader.Choose(pending.size());
    const std::size_t index = pending[position];
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(position));
    if (index < m_documents.size()) {
      m_documents[index] = xmldom::IXMLDOMDocument2Ptr();
    } else {
      m_nodes[index - m_documents.size()].reset();
    }
    // Checked after each release, so that a scratch document let go too early is noticed while the
    // remaining wrappers can still show it.
    CheckScratchLifetime();
  }
  // A wrapper checks the count while it still holds its node: one whose node
  // was the scratch document itself (".." or "/" from a scratch node selects
  // it) leaves the release to the next check, as root finalization does.
  CDoc::CheckDocumentCounter();
  Require(!OpenDoc::Document() && !OpenDoc::Fragment(), "the scratch document outlived its last wrapper");
}

}  // namespace ostrel::fuzz
