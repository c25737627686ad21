// SPDX-License-Identifier: MIT
#include "objects/document.h"

#include <new>

#include "objects/library_services.h"
#include "objects/node_factory.h"
#include "objects/parse_error_object.h"
#include "objects/proxy.h"
#include "objects/string_conversion.h"
#include "objects/utf8_cache.h"
#include "ostrel/com/code_page.h"
#include "ostrel/xmldom.h"
#include "tree/construction_rules.h"
#include "tree/free_check.h"
#include "tree/lifetime.h"
#include "validation/validation.h"

namespace xmldom::objects {
namespace {

// errorCode of validate on a document without a document element.
constexpr HRESULT kErrorNotWellFormed = static_cast<HRESULT>(0xC00CE223u);

xmlDocPtr NewXmlDocWithoutDictionary() {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  if (doc == nullptr) throw std::bad_alloc();
  return doc;
}

// With a dictionary, as parsed documents have: element and attribute names
// are stored once per document instead of once per node.
xmlDocPtr NewXmlDoc() {
  xmlDocPtr doc = NewXmlDocWithoutDictionary();
  doc->dict = xmlDictCreate();
  if (doc->dict == nullptr) {
    // The document is complete apart from its dictionary, so xmlFreeDoc can take it; later on the
    // same call also releases the dictionary.
    xmlFreeDoc(doc);
    throw std::bad_alloc();
  }
  return doc;
}

}  // namespace

Document* Document::Create() { return Around(NewXmlDoc()); }

Document* Document::CreateWithoutDictionary() { return Around(NewXmlDocWithoutDictionary()); }

// Takes over `doc` whatever happens: it ends up in the new object's state, or is freed before the
// exception leaves.
Document* Document::Around(xmlDocPtr doc) {
  Document* document = nullptr;
  try {
    document = new Document();
    document->m_current = tree::NewState(document, doc);
  } catch (...) {
    // If the constructor threw, `document` is null and the delete does nothing. If NewState threw,
    // m_current is still null, so the destructor frees no state and `doc` is freed once, by the
    // next line.
    delete document;
    xmlFreeDoc(doc);
    throw;
  }
  // An xmlDoc begins with the same fields as an xmlNode, which lets the node methods work on the
  // document through this pointer.
  document->m_node = reinterpret_cast<xmlNodePtr>(doc);
  return document;
}

// Only the current state is left to free here, since DestroyIfUnused waits until no retired state
// remains. It is null when Around failed halfway.
Document::~Document() {
  if (m_current != nullptr) tree::FreeState(m_current);
}

HRESULT Document::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  // Hands out the address of the m_node member, not an interface, and counts no reference. The
  // caller must not release it, and after ReplaceTree it reads the new tree's node through the
  // same address.
  if (iid == kNodeHandleIid) {
    *out = &m_node;
    return S_OK;
  }
  // IUnknown is answered with the same pointer as IXMLDOMNode, because COM clients compare
  // IUnknown pointers to tell whether two interfaces belong to one object.
  if (iid == com::IUnknown::iid || iid == IXMLDOMNode::iid) {
    *out = static_cast<IXMLDOMNode*>(this);
  } else if (iid == IXMLDOMDocument2::iid) {
    *out = static_cast<IXMLDOMDocument2*>(this);
  } else if (iid == com::ISupportErrorInfo::iid) {
    *out = static_cast<com::ISupportErrorInfo*>(this);
  } else if (iid == kChildLookupIid) {
    *out = ChildLookupService();
    return S_OK;
  } else if (iid == kUtf8MarkupIid) {
    *out = Utf8MarkupService();
    return S_OK;
  } else if (iid == kSchemaValidationIid) {
    *out = static_cast<ISchemaValidation*>(this);
    return S_OK;
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Reached only by the branches that hand out a counted interface; the internal services above
  // return early, without a reference.
  ++m_comCount;
  return S_OK;
}

std::uint32_t Document::Release() {
  // Kept in a local because DestroyIfUnused may delete this object, after which m_comCount can no
  // longer be read.
  const std::uint32_t remaining = --m_comCount;
  if (remaining == 0) DestroyIfUnused();
  return remaining;
}

void Document::ForgetNodePositions() noexcept { m_selectionCache.Invalidate(); }

// Called with the state whose proxies are gone. A retired tree is freed at once, while the current
// one stays for as long as the document does.
void Document::ProxiesGone(tree::DocState* state) noexcept {
  if (state->retired) {
    m_selectionCache.Invalidate();  // its nodes' addresses may come back
    tree::FreeState(state);
    --m_retired;
  }
  // Must come last, as it may delete this object, and after m_retired has been lowered, or the
  // document would never count as unused.
  DestroyIfUnused();
}

// All three counts must be zero. A client that releases the document but keeps one of its elements
// leaves m_comCount at 0 and proxies at 1, so the document lives on until ProxiesGone is called.
void Document::DestroyIfUnused() noexcept {
  if (m_comCount == 0 && m_current->proxies == 0 && m_retired == 0) delete this;
}

HRESULT Document::GetFlag(bool flag, bool* out) noexcept {
  if (out == nullptr) return FailNullOut();
  *out = flag;
  return S_OK;
}

HRESULT Document::SetFlag(bool& flag, bool value) noexcept {
  flag = value;
  return S_OK;
}

HRESULT Document::get_documentElement(IXMLDOMElement** out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return ReturnTyped(xmlDocGetRootElement(doc()), out); });
}

HRESULT Document::createElement(const BString& tag_name, IXMLDOMElement** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  // The result was cleared before this point, so a refused name or an exception leaves the caller
  // with null instead of a stale pointer.
  return Guarded([&]() -> HRESULT {
    std::string name;
    if (const HRESULT hr = ToUtf8Content(tag_name, name); com::FAILED(hr)) return hr;
    xmlNodePtr element = nullptr;
    if (const HRESULT hr = CreateElement(doc(), name, "", &element); com::FAILED(hr)) return hr;
    tree::NodesCreated(doc());
    return ReturnTyped(element, out);
  });
}

HRESULT Document::createDocumentFragment(IXMLDOMDocumentFragment** out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&]() -> HRESULT {
    xmlNodePtr fragment = xmlNewDocFragment(doc());
    if (fragment == nullptr) throw std::bad_alloc();
    tree::NodesCreated(fragment->doc);
    return ReturnTyped(fragment, out);
  });
}

namespace {

// A node of `type` holding `data`, made by `make` once the data is known to fit.
template <class T, class Make>
HRESULT CreateCharacterData(xmlElementType type, const BString& data, T** out, Make&& make) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    std::string text;
    if (const HRESULT hr = ToUtf8Content(data, text); com::FAILED(hr)) return hr;
    // The rules depend on the node type, which is why it is passed in. Checking before the node
    // exists means that refused data leaves nothing to free.
    if (const HRESULT hr = tree::CheckMarkupData(type, text); com::FAILED(hr)) return hr;
    xmlNodePtr node = make(text);
    // The text has already been accepted, so a null from libxml2 is treated as running out of
    // memory.
    if (node == nullptr) throw std::bad_alloc();
    tree::NodesCreated(node->doc);
    return ReturnTyped(node, out);
  });
}

}  // namespace

HRESULT Document::createTextNode(const BString& data, IXMLDOMText** out) {
  return CreateCharacterData(XML_TEXT_NODE, data, out,
                             [&](const std::string& t) { return xmlNewDocText(doc(), Xml(t)); });
}

HRESULT Document::createComment(const BString& data, IXMLDOMComment** out) {
  return CreateCharacterData(XML_COMMENT_NODE, data, out,
                             [&](const std::string& t) { return xmlNewDocComment(doc(), Xml(t)); });
}

HRESULT Document::createCDATASection(const BString& data, IXMLDOMText** out) {
  return CreateCharacterData(XML_CDATA_SECTION_NODE, data, out, [&](const std::string& t) {
    // Unlike the text and comment constructors, which read up to the terminating NUL, this one
    // takes a length. It counts UTF-8 bytes, so a single é counts as 2.
    return xmlNewCDataBlock(doc(), Xml(t), static_cast<int>(t.size()));
  });
}

HRESULT Document::createProcessingInstruction(const BString& target, const BString& data,
                                              IXMLDOMProcessingInstruction** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    std::string name;
    std::string text;
    // Both strings are converted before any node is made, so a failure in either one has nothing
    // to undo.
    if (const HRESULT hr = ToUtf8Content(target, name); com::FAILED(hr)) return hr;
    if (const HRESULT hr = ToUtf8Content(data, text); com::FAILED(hr)) return hr;
    xmlNodePtr pi = nullptr;
    if (const HRESULT hr = CreateProcessingInstruction(doc(), name, text, &pi); com::FAILED(hr)) return hr;
    tree::NodesCreated(doc());
    return ReturnTyped(pi, out);
  });
}

HRESULT Document::createAttribute(const BString& name, IXMLDOMAttribute** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    std::string qname;
    if (const HRESULT hr = ToUtf8Content(name, qname); com::FAILED(hr)) return hr;
    // CreateAttribute delivers a finished object instead of a bare xmlNode, so ReturnTyped is not
    // needed; the object's reference passes straight to the caller.
    IXMLDOMNode* attribute = nullptr;
    if (const HRESULT hr = CreateAttribute(doc(), qname, "", &attribute); com::FAILED(hr)) return hr;
    tree::NodesCreated(doc());
    *out = static_cast<IXMLDOMAttribute*>(attribute);
    return S_OK;
  });
}

HRESULT Document::createNode(const Variant& type, const BString& name, const BString& namespace_uri,
                             IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  // Other variant types are refused instead of converted, so a type given as a string such as "1"
  // fails with E_INVALIDARG.
  if (type.type() != com::VarType::I2 && type.type() != com::VarType::I4) {
    return Fail(E_INVALIDARG, "createNode takes the node type as a 16- or 32-bit integer");
  }
  const int number = type.type() == com::VarType::I2 ? type.AsI2() : type.AsI4();
  return Guarded([&]() -> HRESULT {
    // The views may point into these strings, so the strings have to live until CreateNodeOfType
    // returns.
    std::string name_scratch;
    std::string uri_scratch;
    std::string_view qname;
    std::string_view uri;
    if (const HRESULT hr = CachedUtf8(name, name_scratch, qname, Check::Content); com::FAILED(hr)) return hr;
    if (const HRESULT hr = CachedUtf8(namespace_uri, uri_scratch, uri, Check::Content); com::FAILED(hr))
      return hr;
    tree::NodesCreated(doc());
    return CreateNodeOfType(doc(), number, qname, uri, out);
  });
}

// Names are matched exactly, including case, and values are not converted: a boolean property
// given the number 1 is refused and keeps its old value.
HRESULT Document::setProperty(const BString& name, const Variant& value) {
  return Guarded([&]() -> HRESULT {
    if (name.view() == u"NewParser") {
      if (value.type() != com::VarType::Bool) return Fail(E_INVALIDARG, "NewParser takes a boolean value");
      m_newParser = value.AsBool();
      return S_OK;
    }
    if (name.view() == u"Indent") {
      if (value.type() != com::VarType::Bool) return Fail(E_INVALIDARG, "Indent takes a boolean value");
      m_indent = value.AsBool();
      return S_OK;
    }
    if (name.view() == u"SelectionNamespaces") return SetSelectionNamespaces(value);
    // The name is converted only for the message. A failed conversion is ignored because the call
    // fails either way.
    std::string text;
    (void)ToUtf8(name, text);
    return Fail(E_INVALIDARG, "Unknown property '" + text + "'");
  });
}

// A value of the wrong type, or one that cannot be converted, changes nothing. A string that does
// not parse is still stored, replaces the old bindings with none and leaves its message in
// m_selectionError.
HRESULT Document::SetSelectionNamespaces(const Variant& value) {
  if (value.type() != com::VarType::String) return Fail(E_FAIL, "SelectionNamespaces takes a string value");
  std::string text;
  if (const HRESULT hr = ToUtf8(value.AsString(), text); com::FAILED(hr)) return hr;
  std::vector<query::NamespaceBinding> parsed;
  std::string error;
  const HRESULT hr = query::ParseSelectionNamespaces(text, parsed, error);
  // Stored before the parse result is looked at, so getProperty returns the text last set even
  // when it was refused. An absent string reads back as an empty one.
  m_selectionNamespaces = value.AsString().IsAbsent() ? BString(u"") : value.AsString();
  // Drops the previous declarations but keeps slot 0, which both forms of Bindings rely on.
  m_bindings.resize(1);
  if (com::FAILED(hr)) {
    m_selectionError = error.empty() ? "SelectionNamespaces is not a list of xmlns declarations" : error;
    return Fail(hr, m_selectionError);
  }
  m_selectionError.clear();
  // A value with two declarations gives three entries here: the reserved slot, then the two in the
  // order they were parsed.
  m_bindings.insert(m_bindings.end(), parsed.begin(), parsed.end());
  return S_OK;
}

HRESULT Document::getProperty(const BString& name, Variant* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&]() -> HRESULT {
    if (name.view() == u"NewParser") {
      *out = Variant(m_newParser);
      return S_OK;
    }
    if (name.view() == u"Indent") {
      *out = Variant(m_indent);
      return S_OK;
    }
    if (name.view() == u"SelectionNamespaces") {
      *out = Variant(m_selectionNamespaces);
      return S_OK;
    }
    std::string text;
    (void)ToUtf8(name, text);
    return Fail(E_INVALIDARG, "Unknown property '" + text + "'");
  });
}

std::span<const query::NamespaceBinding> Document::Bindings() const noexcept {
  // Skipping one entry needs a vector that is never empty; it starts with one element and
  // SetSelectionNamespaces never goes below that. The span is valid only until that property is
  // next set.
  return std::span<const query::NamespaceBinding>(m_bindings).subspan(1);
}

// The returned span covers the shared slot 0, so it must be used before the next call overwrites
// the slot or a property change resizes the vector.
std::span<const query::NamespaceBinding> Document::Bindings(std::string_view prefix, std::string_view uri) {
  // Assigned in place: the slot keeps its capacity from call to call.
  m_bindings[0].prefix.assign(prefix);
  m_bindings[0].uri.assign(uri);
  return m_bindings;
}

// The flags are read at the moment of a load, so changing them affects the next load or loadXML
// and not the tree already held.
io::ParseOptions Document::ParseOptions() const noexcept {
  io::ParseOptions options;
  options.preserveWhiteSpace = m_preserveWhiteSpace;
  options.validateOnParse = m_validateOnParse;
  return options;
}

HRESULT Document::load(const Variant& source, bool* out) {
  if (out == nullptr) return FailNullOut();
  *out = false;
  if (source.type() != com::VarType::String) return Fail(E_INVALIDARG, "load takes a file path as a string");
  return Guarded([&]() -> HRESULT {
    std::string location;
    if (const HRESULT hr = ToUtf8(source.AsString(), location); com::FAILED(hr)) return hr;
    // The file is parsed into a separate xmlDoc first; the current tree is untouched until
    // TakeParsed has the result.
    return TakeParsed(io::ParseFile(location, ParseOptions()), out);
  });
}

HRESULT Document::loadXML(const BString& xml, bool* out) {
  if (out == nullptr) return FailNullOut();
  *out = false;
  return Guarded([&]() -> HRESULT { return TakeParsed(io::ParseText(xml.view(), ParseOptions()), out); });
}

// Ends in one of three ways: out of memory fails and keeps the old tree, a parsed text replaces it
// with S_OK, and a text that did not parse replaces it with an empty document and returns S_FALSE.
HRESULT Document::TakeParsed(io::ParseResult result, bool* out) {
  // Running out of memory is a failure of the call, not a verdict on the
  // text: the document keeps its tree.
  if (result.error.errorCode == E_OUTOFMEMORY) return Fail(E_OUTOFMEMORY, result.error.reason);
  const bool parsed = result.doc != nullptr;
  xmlDocPtr fresh = parsed ? result.doc : nullptr;
  try {
    // A failed parse also discards the old content, so an empty document is made to take its
    // place.
    if (fresh == nullptr) fresh = NewXmlDoc();
    ReplaceTree(fresh);
  } catch (...) {
    if (fresh != nullptr) xmlFreeDoc(fresh);
    throw;
  }
  // Set only after the tree has been swapped, so an exception above leaves the old error and
  // location beside the old tree. A successful load overwrites the error of an earlier one.
  m_parseError = std::move(result.error);
  m_location = std::move(result.path);
  *out = parsed;
  return parsed ? S_OK : S_FALSE;
}

// The old tree's top-level nodes become detached subtrees of the old
// xmlDoc, which lives on ("retired") while any of them has a proxy.
void Document::ReplaceTree(xmlDocPtr fresh) {
  const tree::FreeCheck check;
  tree::DocState* old = m_current;
  // Done before any member changes because it can run out of memory: if it throws, the old tree is
  // still current and TakeParsed frees the new one.
  m_current = tree::NewState(this, fresh);
  m_node = reinterpret_cast<xmlNodePtr>(fresh);
  old->retired = true;
  xmlNodePtr child = old->doc->children;
  while (child != nullptr) {
    // Read before the child is unlinked, since unlinking cuts its link to the next sibling.
    xmlNodePtr next = child->next;
    // The DTD is left in place because libxml2 frees it together with its xmlDoc.
    if (child->type != XML_DTD_NODE) tree::UnlinkAndDiscard(child);
    child = next;
  }
  ++old->revision;
  // Cached selections refer to nodes of the tree just replaced.
  m_selectionCache.Invalidate();
  // Tested after the loop, once the nodes nobody holds are gone. If a client still holds an old
  // element, the state is counted in m_retired and freed later by ProxiesGone.
  if (old->proxies == 0) {
    tree::FreeState(old);
  } else {
    ++m_retired;
  }
}

HRESULT Document::save(const Variant& destination) {
  if (destination.type() != com::VarType::String)
    return Fail(E_INVALIDARG, "save takes a file path as a string");
  return Guarded([&]() -> HRESULT {
    std::string path;
    if (const HRESULT hr = ToUtf8(destination.AsString(), path); com::FAILED(hr)) return hr;
    std::string error;
    // The Indent property takes effect here through layout(), at the time of saving, and is not
    // applied to the tree beforehand.
    const HRESULT hr = io::SaveDocument(doc(), path, error, layout());
    if (com::FAILED(hr))
      return Fail(hr, error.empty() ? "The document could not be saved to '" + path + "'" : error);
    return S_OK;
  });
}

HRESULT Document::get_parseError(IXMLDOMParseError** out) {
  if (out == nullptr) return FailNullOut();
  // Reports the outcome of the last load or loadXML. Results of validate go into their own error
  // object and do not show up here.
  return Guarded([&] {
    *out = NewParseError(m_parseError);
    return S_OK;
  });
}

// Keeps two kinds of failure apart: a failed HRESULT means that validation could not run, while a
// verdict on the document goes into result.errorCode with S_OK returned.
HRESULT Document::Validate(const validation::ValidationOptions& options,
                           validation::ValidationResult& result) {
  if (xmlDocGetRootElement(doc()) == nullptr) {
    result.errorCode = kErrorNotWellFormed;
    result.reason = "The document has no document element to validate";
    return S_OK;
  }
  // The options are copied so that the document's own collection can be filled in; whatever the
  // caller put in `schemas` is overwritten.
  validation::ValidationOptions with_schemas = options;
  with_schemas.schemas = m_compiledSchemas;
  const HRESULT hr = validation::ValidateDocument(doc(), m_location, result, with_schemas);
  if (com::FAILED(hr)) return Fail(hr, result.reason.empty() ? "Validation could not run" : result.reason);
  return S_OK;
}

HRESULT Document::get_schemas(Variant* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] {
    *out = Variant(static_cast<com::IUnknown*>(m_schemas.get()));
    return S_OK;
  });
}

HRESULT Document::putref_schemas(const Variant& collection) {
  return Guarded([&]() -> HRESULT {
    if (collection.IsEmpty()) {
      // The two members are cleared together, because the compiled collection is borrowed from the
      // object held by m_schemas and would dangle without it.
      m_schemas = nullptr;
      m_compiledSchemas = nullptr;
      return S_OK;
    }
    com::IUnknown* object = collection.AsUnknown();
    void* compiled = nullptr;
    // The collection is recognised by an internal interface, so another object is refused here,
    // before either member changes, and the previous collection stays in use.
    if (object == nullptr ||
        com::FAILED(object->QueryInterface(validation::kSchemaCollectionContentIid, &compiled))) {
      return Fail(E_INVALIDARG, "schemas takes a schema collection made by the DOM service, or nothing");
    }
    m_schemas = com::ComPtr<IXMLDOMSchemaCollection>(object);
    m_compiledSchemas = static_cast<const validation::SchemaCollection*>(compiled);
    return S_OK;
  });
}

HRESULT Document::validate(IXMLDOMParseError** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    validation::ValidationResult result;
    if (const HRESULT hr = Validate({}, result); com::FAILED(hr)) return hr;
    *out = NewParseError(result);
    // An invalid document is not a failed call: the error object is delivered in both cases, and
    // S_FALSE tells the caller to look at it.
    return result.errorCode == 0 ? S_OK : S_FALSE;
  });
}

HRESULT Document::validateReporting(bool skip_unreadable_lax, IXMLDOMParseError** error,
                                    ValidationOutcome* outcome, BString* skipped) {
  if (error == nullptr || outcome == nullptr || skipped == nullptr) return FailNullOut();
  *error = nullptr;
  return Guarded([&]() -> HRESULT {
    validation::ValidationResult result;
    if (const HRESULT hr = Validate({.skipUnreadableLax = skip_unreadable_lax}, result); com::FAILED(hr))
      return hr;
    // Builds one string of namespace and location pairs separated by spaces. The hints (urn:a,
    // a.xsd) and (urn:b, b.xsd) give "urn:a a.xsd urn:b b.xsd"; a missing namespace adds nothing
    // between its two separators, so two spaces stand in a row.
    std::string pairs;
    for (const validation::SchemaHint& hint : result.skipped) {
      if (!pairs.empty()) pairs += ' ';
      pairs += hint.namespaceURI.value_or("");
      pairs += ' ';
      pairs += hint.location;
    }
    PutString(pairs, skipped);
    *error = NewParseError(result);
    *outcome = result.errorCode == 0      ? ValidationOutcome::Valid
               : result.schemaUnavailable ? ValidationOutcome::SchemaUnavailable
                                          : ValidationOutcome::Invalid;
    // An errorCode of 0 decides first, so schemaUnavailable matters only for a document that did
    // not pass, where it separates a missing schema from an invalid document.
    return result.errorCode == 0 ? S_OK : S_FALSE;
  });
}

}  // namespace xmldom::objects

namespace xmldom {

HRESULT CreateDOMDocument40(const IID& iid, void** out) noexcept {
  if (out == nullptr) return objects::FailNullOut();
  *out = nullptr;
  return objects::Guarded([&] {
    objects::Document* document = objects::Document::Create();
    const HRESULT hr = document->QueryInterface(iid, out);
    // Drops the reference that Create started with. After a successful query for a counted
    // interface the caller's reference is the only one left; after a failed query this destroys
    // the document.
    document->Release();
    if (com::FAILED(hr)) return objects::Fail(hr, "DOMDocument40 does not offer the interface asked for");
    return com::S_OK;
  });
}

}  // namespace xmldom
