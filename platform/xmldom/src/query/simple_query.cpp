// SPDX-License-Identifier: MIT
#include "query/simple_query.h"

#include "query/ncname.h"

namespace xmldom::query {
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

}  // namespace xmldom::query
