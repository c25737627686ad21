// SPDX-License-Identifier: MIT
#include "query/fast_path.h"

#include "query/child_match.h"
#include "query/namespace_scope.h"
#include "query/xpath_engine.h"

namespace xmldom::query {
namespace {

// Selections of all and attribute lookups walk on their own: only positional
// fetches take cursors, so that these never push a walk's cursor out.
void AppendAllChildren(xmlNodePtr context, const NameTest& test, std::vector<xmlNodePtr>& out) {
  std::uint64_t examined = 0;
  for (xmlNodePtr match = NextMatch(FirstChild(context), test, examined); match != nullptr;
       match = NextMatch(match->next, test, examined)) {
    out.push_back(match);
  }
}

template <class Visit>
void ForEachMatchingAttribute(xmlNodePtr context, const NameTest& test, Visit&& visit) {
  if (context->type != XML_ELEMENT_NODE) return;
  for (xmlAttrPtr attribute = context->properties; attribute != nullptr; attribute = attribute->next) {
    if (AttributeMatches(attribute, test) && !visit(reinterpret_cast<xmlNodePtr>(attribute))) return;
  }
}

com::HRESULT ResolveNameTest(const SimpleQuery& query, const SelectionRequest& request, NameTest& test,
                             std::string& error) {
  test.localName = query.localName;
  if (query.prefix.empty()) return com::S_OK;
  test.uri = ResolvePrefix(query.prefix, request.bindings, request.context);
  if (test.uri) return com::S_OK;
  error = DescribeXPathError(kUndefinedPrefixMessage, request.query);
  return com::E_FAIL;
}

}  // namespace

std::size_t CountMatchingChildren(xmlNodePtr context, const NameTest& test) noexcept {
  std::uint64_t examined = 0;
  std::size_t count = 0;
  for (xmlNodePtr match = NextMatch(FirstChild(context), test, examined); match != nullptr;
       match = NextMatch(match->next, test, examined)) {
    ++count;
  }
  return count;
}

xmlNodePtr FirstMatchingAttribute(xmlNodePtr context, const NameTest& test) noexcept {
  xmlNodePtr found = nullptr;
  ForEachMatchingAttribute(context, test, [&](xmlNodePtr attribute) {
    found = attribute;
    return false;
  });
  return found;
}

com::HRESULT SelectAllSimple(const SimpleQuery& query, const SelectionRequest& request,
                             PositionalCursors& cursors, std::vector<xmlNodePtr>& out, std::string& error) {
  NameTest test;
  if (const com::HRESULT hr = ResolveNameTest(query, request, test, error); com::FAILED(hr)) return hr;
  out.clear();
  if (query.axis == SimpleAxis::kAttribute) {
    ForEachMatchingAttribute(request.context, test, [&](xmlNodePtr attribute) {
      out.push_back(attribute);
      return true;
    });
  } else if (query.position) {
    if (xmlNodePtr match = cursors.MatchAt(request.context, test, *query.position)) out.push_back(match);
  } else {
    AppendAllChildren(request.context, test, out);
  }
  return com::S_OK;
}

com::HRESULT SelectFirstSimple(const SimpleQuery& query, const SelectionRequest& request,
                               PositionalCursors& cursors, xmlNodePtr& out, std::string& error) {
  NameTest test;
  if (const com::HRESULT hr = ResolveNameTest(query, request, test, error); com::FAILED(hr)) return hr;
  out = nullptr;
  if (query.axis == SimpleAxis::kAttribute) {
    out = FirstMatchingAttribute(request.context, test);
  } else {
    out = cursors.MatchAt(request.context, test, query.position.value_or(1));
  }
  return com::S_OK;
}

}  // namespace xmldom::query
