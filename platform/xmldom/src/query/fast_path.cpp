// SPDX-License-Identifier: MIT

#include "query/fast_path.h"

#include "query/child_match.h"
#include "query/ncname.h"
#include "query/prefix_resolution.h"
#include "query/xpath_engine.h"

namespace xmldom::query {

// ---- Recognition -----------------------------------------------------------

namespace {

constexpr std::string_view kPredicateStart = "[position() = ";
constexpr long long kBeyondAnyPosition = 1LL << 40;

// Where the QName at the start of a query ends ('[' or the end), and its
// first colon, in one pass: the queries are short, and two library searches
// cost more than the scan.
struct QNameExtent {
  std::size_t end;
  std::size_t colon = std::string_view::npos;
};

QNameExtent FindQNameExtent(std::string_view text) noexcept {
  QNameExtent extent{text.size()};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') {
      extent.end = i;
      break;
    }
    if (text[i] == ':' && extent.colon == std::string_view::npos) extent.colon = i;
  }
  return extent;
}

// Splits a QName into prefix and local name; both must be NCNames.
bool ParseQName(std::string_view qname, std::size_t colon, SimpleQuery& query) {
  if (colon != std::string_view::npos) {
    query.prefix = qname.substr(0, colon);
    if (!IsNCName(query.prefix)) return false;
    qname.remove_prefix(colon + 1);
  }
  query.localName = qname;
  return IsNCName(qname);
}

// Parses "[position() = k]" at the end of a child-axis query.
bool ParsePositionPredicate(std::string_view predicate, SimpleQuery& query) {
  if (!predicate.starts_with(kPredicateStart) || !predicate.ends_with(']')) return false;
  predicate.remove_prefix(kPredicateStart.size());
  predicate.remove_suffix(1);
  query.position = ParsePosition(predicate);
  return query.position.has_value();
}

}  // namespace

// Fills one result in place: copying it out field by field showed up in
// profiles of the positional walk.
std::optional<SimpleQuery> ParseSimpleQuery(std::string_view text) {
  std::optional<SimpleQuery> parsed(std::in_place);
  SimpleQuery& query = *parsed;
  if (text.starts_with('@')) {
    query.axis = SimpleAxis::kAttribute;
    text.remove_prefix(1);
  }
  const QNameExtent extent = FindQNameExtent(text);
  if (extent.end != text.size()) {
    if (query.axis == SimpleAxis::kAttribute || !ParsePositionPredicate(text.substr(extent.end), query)) {
      parsed.reset();
      return parsed;
    }
  }
  if (!ParseQName(text.substr(0, extent.end), extent.colon, query)) parsed.reset();
  return parsed;
}

std::optional<long long> ParsePosition(std::string_view digits) {
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Larger values need not be told apart: no position reaches them.
    if (value < kBeyondAnyPosition) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// ---- Evaluation ------------------------------------------------------------

namespace {

// Selections of all and attribute lookups walk on their own: only positional
// fetches take cursors, so that these never push a walk's cursor out.
void AppendAllChildren(xmlNodePtr context, const NameTest& test, std::vector<xmlNodePtr>& out) {
  std::uint64_t examined = 0;
  // NextMatch tests the node it is given, so each round starts at match->next; passing match
  // itself would find the same child for ever.
  for (xmlNodePtr match = NextMatch(FirstChild(context), test, examined); match != nullptr;
       match = NextMatch(match->next, test, examined)) {
    out.push_back(match);
  }
}

// The visitor returns false to end the walk. Attributes are handed over as xmlNodePtr, which works
// because xmlAttr begins with the same fields as xmlNode; code that receives one must check its
// type before reading further.
template <class Visit>
void ForEachMatchingAttribute(xmlNodePtr context, const NameTest& test, Visit&& visit) {
  // Other node types have no attribute list, and some are smaller structures in which properties
  // must not be read.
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
    // A position past the last match gives null, which leaves the result empty but is still a
    // success: position 5 among three matches selects nothing.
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
    // Without a position the first match is wanted, and MatchAt answers position 1 without taking
    // a cursor.
    out = cursors.MatchAt(request.context, test, query.position.value_or(1));
  }
  return com::S_OK;
}

}  // namespace xmldom::query
