#include "query/fast_path.h"

#include <cstring>

#include "query/namespace_scope.h"
#include "query/xpath_engine.h"

namespace xmldom::query {
namespace {

bool NameEquals(const xmlChar* name, std::string_view expected) noexcept {
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  return std::strncmp(text, expected.data(), expected.size()) == 0 && text[expected.size()] == '\0';
}

// As XPath 1.0 (and libxml2): no prefix means no namespace, and a prefixed
// test needs a namespace whose URI is the resolved one.
bool NamespaceMatches(const xmlNs* ns, const NameTest& test) noexcept {
  if (!test.uri) return ns == nullptr;
  return ns != nullptr && NameEquals(ns->href, *test.uri);
}

bool ElementMatches(const xmlNode* node, const NameTest& test) noexcept {
  return node->type == XML_ELEMENT_NODE && NameEquals(node->name, test.local_name) &&
         NamespaceMatches(node->ns, test);
}

bool AttributeMatches(const xmlAttr* attribute, const NameTest& test) noexcept {
  return NameEquals(attribute->name, test.local_name) && NamespaceMatches(attribute->ns, test);
}

// The first node of XPath's child axis from `context`; only elements,
// documents and fragments have children that a name test can select.
xmlNodePtr FirstChild(xmlNodePtr context) noexcept {
  switch (context->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
      return context->children;
    default:
      return nullptr;
  }
}

xmlNodePtr NextMatch(xmlNodePtr from, const NameTest& test) noexcept {
  for (xmlNodePtr node = from; node != nullptr; node = node->next) {
    if (ElementMatches(node, test)) return node;
  }
  return nullptr;
}

// Finds one more match after those the state holds; false at the end.
bool ExtendMatches(SelectionCache::State& state, const NameTest& test) {
  if (state.complete) return false;
  xmlNodePtr from = state.matches.empty() ? FirstChild(state.context) : state.matches.back()->next;
  xmlNodePtr match = NextMatch(from, test);
  if (match == nullptr) {
    state.complete = true;
    return false;
  }
  state.matches.push_back(match);
  return true;
}

SelectionCache::State& StateFor(SelectionCache::State& state, xmlNodePtr context, const NameTest& test) {
  if (!state.Holds(context, test)) state.Reset(context, test);
  return state;
}

// The match at a 1-based position of the test the state holds.
xmlNodePtr MatchAt(SelectionCache::State& state, const NameTest& test, long long position) {
  if (position < 1) return nullptr;
  const auto wanted = static_cast<unsigned long long>(position);
  while (state.matches.size() < wanted && ExtendMatches(state, test)) {
  }
  return state.matches.size() >= wanted ? state.matches[wanted - 1] : nullptr;
}

xmlNodePtr ChildAt(SelectionCache::State& cache, xmlNodePtr context, const NameTest& test,
                   long long position) {
  if (position < 1) return nullptr;
  return MatchAt(StateFor(cache, context, test), test, position);
}

const std::vector<xmlNodePtr>& AllChildren(SelectionCache::State& cache, xmlNodePtr context,
                                           const NameTest& test) {
  SelectionCache::State& state = StateFor(cache, context, test);
  while (ExtendMatches(state, test)) {
  }
  return state.matches;
}

template <class Visit>
void ForEachMatchingAttribute(xmlNodePtr context, const NameTest& test, Visit&& visit) {
  if (context->type != XML_ELEMENT_NODE) return;
  for (xmlAttrPtr attribute = context->properties; attribute != nullptr; attribute = attribute->next) {
    if (AttributeMatches(attribute, test) && !visit(reinterpret_cast<xmlNodePtr>(attribute))) return;
  }
}

bool SameBindings(std::span<const NamespaceBinding> a, const std::vector<NamespaceBinding>& b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].prefix != b[i].prefix || a[i].uri != b[i].uri) return false;
  }
  return true;
}

void RememberPositionalStem(const SelectionRequest& request, SelectionCache::State& state) {
  state.positional_stem.assign(request.query.substr(0, request.query.rfind(' ') + 1));
  state.positional_bindings.assign(request.bindings.begin(), request.bindings.end());
}

com::HRESULT ResolveNameTest(const SimpleQuery& query, const SelectionRequest& request, NameTest& test,
                             std::string& error) {
  test.local_name = query.local_name;
  if (query.prefix.empty()) return com::S_OK;
  test.uri = ResolvePrefix(query.prefix, request.bindings, request.context);
  if (test.uri) return com::S_OK;
  error = DescribeXPathError(kUndefinedPrefixMessage, request.query);
  return com::E_FAIL;
}

}  // namespace

com::HRESULT SelectAllSimple(const SimpleQuery& query, const SelectionRequest& request,
                             SelectionCache::State& state, std::vector<xmlNodePtr>& out, std::string& error) {
  NameTest test;
  if (const com::HRESULT hr = ResolveNameTest(query, request, test, error); com::FAILED(hr)) return hr;
  out.clear();
  if (query.axis == SimpleAxis::kAttribute) {
    ForEachMatchingAttribute(request.context, test, [&](xmlNodePtr attribute) {
      out.push_back(attribute);
      return true;
    });
  } else if (query.position) {
    if (xmlNodePtr match = ChildAt(state, request.context, test, *query.position)) out.push_back(match);
    RememberPositionalStem(request, state);
  } else {
    out = AllChildren(state, request.context, test);
  }
  return com::S_OK;
}

com::HRESULT SelectFirstSimple(const SimpleQuery& query, const SelectionRequest& request,
                               SelectionCache::State& state, xmlNodePtr& out, std::string& error) {
  NameTest test;
  if (const com::HRESULT hr = ResolveNameTest(query, request, test, error); com::FAILED(hr)) return hr;
  out = nullptr;
  if (query.axis == SimpleAxis::kAttribute) {
    ForEachMatchingAttribute(request.context, test, [&](xmlNodePtr attribute) {
      out = attribute;
      return false;
    });
  } else {
    out = ChildAt(state, request.context, test, query.position.value_or(1));
    if (query.position) RememberPositionalStem(request, state);
  }
  return com::S_OK;
}

bool SelectFirstFromCursor(const SelectionRequest& request, SelectionCache::State& state, xmlNodePtr& out) {
  const std::string_view stem = state.positional_stem;
  if (stem.empty() || state.context != request.context || !request.query.starts_with(stem) ||
      !request.query.ends_with(']')) {
    return false;
  }
  const auto position =
      ParsePosition(request.query.substr(stem.size(), request.query.size() - stem.size() - 1));
  if (!position || !SameBindings(request.bindings, state.positional_bindings)) return false;
  out = MatchAt(state, state.name_test(), *position);
  return true;
}

}  // namespace xmldom::query
