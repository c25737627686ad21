// SPDX-License-Identifier: MIT
// Markup, XPath selection and XSLT on nodes.
#include <string>
#include <vector>

#include "io/document_io.h"
#include "objects/document.h"
#include "objects/node_list.h"
#include "objects/node_ops.h"
#include "objects/proxy.h"
#include "objects/string_conversion.h"
#include "objects/utf8_cache.h"
#include "query/selection.h"
#include "xslt/transform.h"

namespace xmldom::objects {
namespace {

// A selection request and the UTF-8 strings it points into.
struct PreparedSelection {
  // Storage for converted text. Views in the request may point into these strings, so the struct
  // must stay in place and unchanged until the selection has run; moving it could leave the views
  // dangling.
  std::string queryScratch;
  std::string prefixScratch;
  std::string uriScratch;
  query::SelectionRequest request{};
};

// Fills prepared for one selection on node. The query view can also depend on the caller's
// BString, so that has to outlive the selection as well.
HRESULT PrepareSelection(xmlNodePtr node, const BString& query, const BString* prefix, const BString* uri,
                         PreparedSelection& prepared) {
  Document* document = OwnerOf(node);
  // Tested before anything else, so a bad SelectionNamespaces value fails every selection in the
  // document, including those that bring their own prefix and URI.
  if (!document->selection_namespaces_error().empty()) {
    return Fail(E_FAIL, "SelectionNamespaces is not valid: " + document->selection_namespaces_error());
  }
  std::string_view query_text;
  if (const HRESULT hr = CachedUtf8(query, prepared.queryScratch, query_text); com::FAILED(hr)) return hr;
  prepared.request.context = node;
  prepared.request.query = query_text;
  // Both strings are needed to form a binding; with either one missing the document's own bindings
  // apply.
  if (prefix == nullptr || uri == nullptr) {
    prepared.request.bindings = document->Bindings();
    return S_OK;
  }
  std::string_view prefix_text;
  std::string_view uri_text;
  if (const HRESULT hr = CachedUtf8(*prefix, prepared.prefixScratch, prefix_text); com::FAILED(hr)) return hr;
  if (const HRESULT hr = CachedUtf8(*uri, prepared.uriScratch, uri_text); com::FAILED(hr)) return hr;
  prepared.request.bindings = document->Bindings(prefix_text, uri_text);
  return S_OK;
}

}  // namespace

HRESULT GetXmlUtf8(const xmlNode* node, std::string& out) {
  std::string error;
  const HRESULT hr = io::SerializeNode(node, out, error, OwnerOf(node)->layout());
  if (com::FAILED(hr)) {
    // Drops whatever was written before the failure, so a caller never sees half of the markup.
    out.clear();
    return Fail(hr, error.empty() ? "The node could not be serialised" : error);
  }
  return S_OK;
}

// Serialises to UTF-8 first and converts at the end, so on a serialisation failure out is not
// written.
HRESULT GetXml(const xmlNode* node, BString* out) {
  if (out == nullptr) return FailNullOut();
  std::string markup;
  if (const HRESULT hr = GetXmlUtf8(node, markup); com::FAILED(hr)) return hr;
  return PutString(markup, out);
}

// Runs the query, wraps each node found in its object and puts the objects into a fixed list. A
// query that matches nothing still gives S_OK, with an empty list.
HRESULT SelectNodes(xmlNodePtr node, const BString& query, const BString* prefix, const BString* uri,
                    IXMLDOMNodeList** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  PreparedSelection prepared;
  if (const HRESULT hr = PrepareSelection(node, query, prefix, uri, prepared); com::FAILED(hr)) return hr;
  std::vector<xmlNodePtr> found;
  std::string error;
  const HRESULT hr = query::SelectAll(prepared.request, OwnerOf(node)->selection_cache(), found, error);
  if (com::FAILED(hr)) return Fail(hr, error);
  std::vector<IXMLDOMNode*> nodes;
  // With the room reserved, push_back below cannot throw, so a freshly wrapped object cannot be
  // lost between Wrap and the vector. No references are held yet if reserve itself throws.
  nodes.reserve(found.size());
  try {
    for (xmlNodePtr n : found) {
      if (IXMLDOMNode* wrapped = Wrap(n)) nodes.push_back(wrapped);
    }
    *out = NewSnapshotList(nodes);
  } catch (...) {
    // The list is given a copy of the vector, so the pointers are still here to release if Wrap or
    // the making of the list throws. The exception then goes on to the caller.
    for (IXMLDOMNode* n : nodes) n->Release();
    throw;
  }
  return S_OK;
}

// Prepares the request just as SelectNodes does but asks for one node. Finding none is not an
// error: found stays null and ReturnNode decides the answer.
HRESULT SelectSingleNode(xmlNodePtr node, const BString& query, const BString* prefix, const BString* uri,
                         IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  PreparedSelection prepared;
  if (const HRESULT hr = PrepareSelection(node, query, prefix, uri, prepared); com::FAILED(hr)) return hr;
  xmlNodePtr found = nullptr;
  std::string error;
  const HRESULT hr = query::SelectFirst(prepared.request, OwnerOf(node)->selection_cache(), found, error);
  if (com::FAILED(hr)) return Fail(hr, error);
  return ReturnNode(found, out);
}

HRESULT TransformNode(xmlNodePtr node, IXMLDOMNode* stylesheet, BString* out) {
  if (out == nullptr) return FailNullOut();
  if (stylesheet == nullptr) return FailNullArgument();
  xmlNodePtr sheet = NodeOf(stylesheet);
  if (sheet == nullptr) return Fail(E_INVALIDARG, "The stylesheet must be a document or a node of one");
  std::string output;
  std::string error;
  // The stylesheet is the whole document that sheet belongs to, even if the caller passed a node
  // deep inside it. The cast covers a sheet without a doc pointer, which is then taken to be the
  // document itself.
  const HRESULT hr = xslt::TransformNode(
      node, sheet->doc != nullptr ? sheet->doc : reinterpret_cast<xmlDocPtr>(sheet), output, error);
  if (com::FAILED(hr)) return Fail(hr, error.empty() ? "The transformation failed" : error);
  return PutString(output, out);
}

}  // namespace xmldom::objects
