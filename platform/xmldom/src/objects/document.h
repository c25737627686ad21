// SPDX-License-Identifier: MIT
// The document object (DOMDocument40): IXMLDOMDocument2 over one xmlDoc.
// Its COM count and the proxy counts of its xmlDocs follow the lifetime
// model of tree/lifetime.h.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "internal/xmldom/schema_validation.h"
#include "io/document_io.h"
#include "objects/failure.h"
#include "objects/node_methods.h"
#include "query/selection.h"
#include "tree/lifetime.h"
#include "validation/schema_collection.h"
#include "validation/validation.h"

namespace xmldom::objects {

class Document final : public NodeMethods<IXMLDOMDocument2>,
                       public com::ISupportErrorInfo,
                       public ISchemaValidation,
                       public tree::DocumentOwner {
 public:
  // A new empty document (one COM reference). Throws std::bad_alloc.
  static Document* Create();
  // The same without a dictionary, for trees whose nodes own their names
  // (the records of a record stream, parsed without one): a dictionary
  // would cost more to make and free than such a small tree saves by it.
  static Document* CreateWithoutDictionary();

  HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++m_comCount; }
  std::uint32_t Release() override;
  HRESULT InterfaceSupportsErrorInfo(const IID&) override { return S_OK; }

  HRESULT get_documentElement(IXMLDOMElement** out) override;
  HRESULT createElement(const BString& tag_name, IXMLDOMElement** out) override;
  HRESULT createDocumentFragment(IXMLDOMDocumentFragment** out) override;
  HRESULT createTextNode(const BString& data, IXMLDOMText** out) override;
  HRESULT createComment(const BString& data, IXMLDOMComment** out) override;
  HRESULT createCDATASection(const BString& data, IXMLDOMText** out) override;
  HRESULT createProcessingInstruction(const BString& target, const BString& data,
                                      IXMLDOMProcessingInstruction** out) override;
  HRESULT createAttribute(const BString& name, IXMLDOMAttribute** out) override;
  HRESULT createNode(const Variant& type, const BString& name, const BString& namespace_uri,
                     IXMLDOMNode** out) override;

  HRESULT get_async(bool* out) override { return GetFlag(m_async, out); }
  HRESULT put_async(bool value) override { return SetFlag(m_async, value); }
  HRESULT get_validateOnParse(bool* out) override { return GetFlag(m_validateOnParse, out); }
  HRESULT put_validateOnParse(bool value) override { return SetFlag(m_validateOnParse, value); }
  HRESULT get_preserveWhiteSpace(bool* out) override { return GetFlag(m_preserveWhiteSpace, out); }
  HRESULT put_preserveWhiteSpace(bool value) override { return SetFlag(m_preserveWhiteSpace, value); }
  HRESULT setProperty(const BString& name, const Variant& value) override;
  HRESULT getProperty(const BString& name, Variant* out) override;

  HRESULT load(const Variant& source, bool* out) override;
  HRESULT loadXML(const BString& xml, bool* out) override;
  HRESULT save(const Variant& destination) override;
  HRESULT get_parseError(IXMLDOMParseError** out) override;
  HRESULT validate(IXMLDOMParseError** out) override;
  HRESULT get_schemas(Variant* out) override;
  HRESULT putref_schemas(const Variant& collection) override;
  // The library's validation (internal/xmldom/schema_validation.h).
  HRESULT validateReporting(bool skip_unreadable_lax, IXMLDOMParseError** error, ValidationOutcome* outcome,
                            BString* skipped) override;

  xmlDocPtr doc() const noexcept { return m_current->doc; }
  query::SelectionCache& selection_cache() noexcept { return m_selectionCache; }
  // The prefix bindings of a selection: the SelectionNamespaces property's,
  // or the call's own binding of `prefix` to `uri` followed by them.
  std::span<const query::NamespaceBinding> Bindings() const noexcept;
  std::span<const query::NamespaceBinding> Bindings(std::string_view prefix, std::string_view uri);
  // Non-empty when the SelectionNamespaces value did not parse.
  const std::string& selection_namespaces_error() const noexcept { return m_selectionError; }
  // The Indent property: how save, the xml property and record writers lay
  // out the document's markup.
  io::Layout layout() const noexcept { return m_indent ? io::Layout::Indented : io::Layout::AsBuilt; }

  void ForgetNodePositions() noexcept override;
  void ProxiesGone(tree::DocState* state) noexcept override;

 private:
  // Not noexcept: the member initialisers allocate.
  Document() : NodeMethods(nullptr) {}
  static Document* Around(xmlDocPtr doc);
  ~Document();

  static HRESULT GetFlag(bool flag, bool* out) noexcept;
  static HRESULT SetFlag(bool& flag, bool value) noexcept;
  io::ParseOptions ParseOptions() const noexcept;
  HRESULT TakeParsed(io::ParseResult result, bool* out);
  void ReplaceTree(xmlDocPtr fresh);
  void DestroyIfUnused() noexcept;
  HRESULT SetSelectionNamespaces(const Variant& value);
  HRESULT Validate(const validation::ValidationOptions& options, validation::ValidationResult& result);

  std::uint32_t m_comCount = 1;
  tree::DocState* m_current = nullptr;
  std::uint32_t m_retired = 0;
  bool m_async = true;
  bool m_validateOnParse = true;
  bool m_preserveWhiteSpace = false;
  bool m_newParser = false;
  bool m_indent = false;
  BString m_selectionNamespaces = BString(u"");
  // Slot 0 is reserved for the call's own binding.
  std::vector<query::NamespaceBinding> m_bindings{1};
  std::string m_selectionError;
  io::ParseError m_parseError;
  // The file the tree was loaded from (a plain absolute path), empty for a
  // tree built or parsed from text: validate resolves relative schema
  // locations against it, else against the current directory.
  std::string m_location;
  // The schemas property, and the compiled collection it holds (borrowed
  // from it, see validation/schema_collection.h).
  com::ComPtr<IXMLDOMSchemaCollection> m_schemas;
  const validation::SchemaCollection* m_compiledSchemas = nullptr;
  query::SelectionCache m_selectionCache;
};

inline Document* OwnerOf(const xmlDoc* doc) noexcept {
  return static_cast<Document*>(tree::StateOf(doc)->owner);
}
inline Document* OwnerOf(const xmlNode* node) noexcept { return OwnerOf(node->doc); }

}  // namespace xmldom::objects
