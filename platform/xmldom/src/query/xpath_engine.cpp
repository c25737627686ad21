// SPDX-License-Identifier: MIT
#include "query/xpath_engine.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "query/prefix_resolution.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "tree/xml_declaration.h"

namespace xmldom::query {
namespace {

using XPathContextPtr = shared::Owned<xmlXPathContext, xmlXPathFreeContext>;
using XPathExpressionPtr = shared::Owned<xmlXPathCompExpr, xmlXPathFreeCompExpr>;
using XPathObjectPtr = shared::Owned<xmlXPathObject, xmlXPathFreeObject>;

// Registers a prefix unless an earlier binding already holds it, so that the
// order of registration decides, as ResolvePrefix does.
bool RegisterFirst(xmlXPathContextPtr context, const xmlChar* prefix, const xmlChar* uri) {
  // libxml2's lookup answers "xml" by itself, so a binding for that prefix is never registered and
  // the built-in namespace stands.
  if (xmlXPathNsLookup(context, prefix) != nullptr) return true;
  return xmlXPathRegisterNs(context, prefix, uri) == 0;
}

// Bindings go in before declarations, and declarations arrive nearest first, so RegisterFirst
// yields the same precedence as ResolvePrefix. False means a registration failed, which the caller
// reports as out of memory.
bool RegisterNamespaces(xmlXPathContextPtr context, const SelectionRequest& request) {
  for (const NamespaceBinding& binding : request.bindings) {
    if (binding.prefix.empty()) continue;  // XPath 1.0 has no default namespace for name tests
    if (!RegisterFirst(context, BAD_CAST binding.prefix.c_str(), BAD_CAST binding.uri.c_str())) return false;
  }
  // Starts true because the visitor may never run. Returning the flag from the visitor ends the
  // climb at the first failure, so a later success cannot overwrite it.
  bool registered = true;
  ForEachInScopeDeclaration(request.context, [&](const xmlNs& declaration) {
    registered = RegisterFirst(context, declaration.prefix, declaration.href);
    return registered;
  });
  return registered;
}

std::string NotANodeSet(xmlXPathObjectType type, std::string_view query) {
  std::string description = "XPath expression '" + std::string(query) + "' ";
  switch (type) {
    case XPATH_BOOLEAN:
      return description + "gives a boolean, not a node-set";
    case XPATH_NUMBER:
      return description + "gives a number, not a node-set";
    case XPATH_STRING:
      return description + "gives a string, not a node-set";
    default:
      return description + "does not give a node-set";
  }
}

com::HRESULT Fail(std::string description, std::string& error) {
  error = std::move(description);
  return com::E_FAIL;
}

com::HRESULT FailWithEngineMessage(const shared::ErrorCapture& errors, std::string_view query,
                                   std::string& error) {
  // The engine can return null without a captured error; the caller then still gets a description
  // naming the query.
  if (!errors.has_error()) return Fail(DescribeXPathError("XPath evaluation failed", query), error);
  const shared::CapturedError captured = errors.first_error();
  std::optional<int> position;
  // An offset is passed on only when the error carries the expression text it refers to; otherwise
  // the description ends after the query.
  if (!captured.expression.empty()) position = captured.position;
  return Fail(DescribeXPathError(captured.message, query, position), error);
}

using NodeSetPtr = shared::Owned<xmlNodeSet, xmlXPathFreeNodeSet>;

// Namespace nodes are copies owned by the result, with no identity of their
// own, so they are dropped. libxml2 orders them inconsistently with other
// nodes, which upsets the order of the whole set: the rest is sorted anew.
com::HRESULT CopyNodes(xmlNodeSetPtr nodes, std::vector<xmlNodePtr>& out) {
  out.clear();
  // A null set counts as an empty result, not as a failure.
  if (nodes == nullptr) return com::S_OK;
  NodeSetPtr without_namespaces;
  for (int i = 0; i < nodes->nodeNr && !without_namespaces; ++i) {
    if (nodes->nodeTab[i]->type == XML_NAMESPACE_DECL)
      without_namespaces.reset(xmlXPathNodeSetCreate(nullptr));
  }
  // The second set is built only when a namespace node was found. From element, namespace node,
  // attribute it keeps two entries, and `nodes` then points into it, so it has to stay alive until
  // the copy below.
  if (without_namespaces) {
    for (int i = 0; i < nodes->nodeNr; ++i) {
      if (nodes->nodeTab[i]->type == XML_NAMESPACE_DECL) continue;
      if (xmlXPathNodeSetAddUnique(without_namespaces.get(), nodes->nodeTab[i]) != 0)
        return com::E_OUTOFMEMORY;
    }
    nodes = without_namespaces.get();
  }
  // Sorting happens in place on whichever set is in use; SelectFirst relies on this order when it
  // takes the front.
  xmlXPathNodeSetSort(nodes);
  // Only pointers are copied. The nodes belong to the document, so they stay valid after the
  // result object is freed.
  out.assign(nodes->nodeTab, nodes->nodeTab + nodes->nodeNr);
  return com::S_OK;
}

}  // namespace

std::string DescribeXPathError(std::string_view message, std::string_view query,
                               std::optional<int> position) {
  std::string description(message);
  description += " in XPath expression '";
  description += query;
  description += '\'';
  // Tests for presence, not for zero, so offset 0 is printed too. "Invalid expression" with query
  // "a[" and position 2 gives "Invalid expression in XPath expression 'a[' at offset 2".
  if (position) description += " at offset " + std::to_string(*position);
  return description;
}

// Compiles and evaluates in separate steps, each reporting through the same captured errors, then
// hands the node-set to CopyNodes. `out` is written only there, so earlier failures leave it as
// the caller passed it.
com::HRESULT SelectAllWithEngine(const SelectionRequest& request, std::vector<xmlNodePtr>& out,
                                 std::string& error) {
  if (request.context == nullptr) return com::E_POINTER;
  const std::string query(request.query);
  if (query.size() != request.query.size()) {
    return Fail(DescribeXPathError("Invalid expression", request.query), error);
  }
  // Declared before the route that refers to it, so it is destroyed after it, and set up before
  // the first engine call so that messages from compiling and evaluating are both caught.
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  xmlDocPtr doc = request.context->doc;
  const tree::ScopedDeclarationHider hidden_declaration(doc);

  XPathContextPtr context(xmlXPathNewContext(doc));
  if (!context) return com::E_OUTOFMEMORY;
  // Relative paths start from this node; a new context has only the document.
  context->node = request.context;
  if (!RegisterNamespaces(context.get(), request)) return com::E_OUTOFMEMORY;

  XPathExpressionPtr expression(xmlXPathCtxtCompile(context.get(), BAD_CAST query.c_str()));
  if (!expression) return FailWithEngineMessage(errors, request.query, error);
  XPathObjectPtr result(xmlXPathCompiledEval(expression.get(), context.get()));
  if (!result) return FailWithEngineMessage(errors, request.query, error);
  // A valid expression can still give another type: "count(item)" evaluates to a number and fails
  // here.
  if (result->type != XPATH_NODESET) return Fail(NotANodeSet(result->type, request.query), error);
  return CopyNodes(result->nodesetval, out);
}

}  // namespace xmldom::query
