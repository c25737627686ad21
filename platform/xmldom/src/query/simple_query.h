// SPDX-License-Identifier: MIT
// Recognition of the query forms the library builds itself:
//   name   p:name   name[position() = k]   p:name[position() = k]   @name   @p:name
// written exactly so (k a decimal integer, possibly negative). Anything else,
// including the same forms with other spacing, is left to the XPath engine.
#pragma once

#include <optional>
#include <string_view>

namespace xmldom::query {

enum class SimpleAxis { kChild, kAttribute };

struct SimpleQuery {
  SimpleAxis axis = SimpleAxis::kChild;
  std::string_view prefix;  // empty: no prefix
  std::string_view localName;
  // 1-based position for the predicate form; huge values are clamped to one
  // that still selects nothing, just like the engine.
  std::optional<long long> position;
};

std::optional<SimpleQuery> ParseSimpleQuery(std::string_view query);

// The position k of a predicate "[position() = k]" from its digits ("-4",
// "12"), clamped like SimpleQuery::position; nothing if not a decimal integer.
std::optional<long long> ParsePosition(std::string_view digits);

}  // namespace xmldom::query
