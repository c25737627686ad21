#include "query/simple_query.h"

#include "query/ncname.h"

namespace xmldom::query {
namespace {

constexpr std::string_view kPredicateStart = "[position() = ";
constexpr long long kBeyondAnyPosition = 1LL << 40;

// Splits a QName into prefix and local name; both must be NCNames.
bool ParseQName(std::string_view qname, SimpleQuery& query) {
  const std::size_t colon = qname.find(':');
  if (colon != std::string_view::npos) {
    query.prefix = qname.substr(0, colon);
    if (!IsNCName(query.prefix)) return false;
    qname.remove_prefix(colon + 1);
  }
  query.local_name = qname;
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

std::optional<SimpleQuery> ParseSimpleQuery(std::string_view text) {
  SimpleQuery query;
  if (text.starts_with('@')) {
    query.axis = SimpleAxis::kAttribute;
    text.remove_prefix(1);
  }
  const std::size_t bracket = text.find('[');
  if (bracket != std::string_view::npos) {
    if (query.axis == SimpleAxis::kAttribute || !ParsePositionPredicate(text.substr(bracket), query)) {
      return std::nullopt;
    }
    text = text.substr(0, bracket);
  }
  if (!ParseQName(text, query)) return std::nullopt;
  return query;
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
