#include "query/simple_query.h"

#include <charconv>
#include <limits>

#include "query/ncname.h"

namespace xmldom::query {
namespace {

constexpr std::string_view kPredicateStart = "[position() = ";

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

bool IsDecimalInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

long long ClampedInteger(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<long long>::min()
                               : std::numeric_limits<long long>::max();
  }
  return value;
}

// Parses "[position() = k]" at the end of a child-axis query.
bool ParsePositionPredicate(std::string_view predicate, SimpleQuery& query) {
  if (!predicate.starts_with(kPredicateStart) || !predicate.ends_with(']')) return false;
  predicate.remove_prefix(kPredicateStart.size());
  predicate.remove_suffix(1);
  if (!IsDecimalInteger(predicate)) return false;
  query.position = ClampedInteger(predicate);
  return true;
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

}  // namespace xmldom::query
