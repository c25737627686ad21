// The fast path's memory of one child-axis name test, kept per document.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "query/selection.h"

namespace xmldom::query {

// A child-axis name test with its prefix already resolved.
struct NameTest {
  std::optional<std::string_view> uri;  // nothing: the node has no namespace
  std::string_view local_name;
};

// The child elements of `context` that match one name test, in document
// order, as far as a walk has found them; `complete` once it reached the last
// child. Fetching positions 1, 2, ..., n in turn therefore continues the walk
// from the last match instead of starting over, and a count followed by
// fetches by position walks the children once.
struct SelectionCache::State {
  xmlNodePtr context = nullptr;
  std::optional<std::string> uri;
  std::string local_name;
  std::vector<xmlNodePtr> matches;
  bool complete = false;
  // The last positional query up to its number ("p:item[position() = ") and
  // the bindings it was resolved with: the next query with the same stem and
  // bindings needs neither parsing nor prefix resolution again.
  std::string positional_stem;
  std::vector<NamespaceBinding> positional_bindings;

  bool Holds(xmlNodePtr candidate, const NameTest& test) const noexcept {
    return context == candidate && candidate != nullptr && local_name == test.local_name &&
           uri.has_value() == test.uri.has_value() && (!uri || *uri == *test.uri);
  }

  void Reset(xmlNodePtr new_context, const NameTest& test) {
    context = new_context;
    if (test.uri) {
      uri.emplace(*test.uri);
    } else {
      uri.reset();
    }
    local_name.assign(test.local_name);
    matches.clear();
    complete = false;
    positional_stem.clear();
  }

  void Clear() noexcept {
    context = nullptr;
    matches.clear();
    complete = false;
    positional_stem.clear();
  }

  NameTest name_test() const noexcept {
    return {uri ? std::optional<std::string_view>(*uri) : std::nullopt, local_name};
  }
};

}  // namespace xmldom::query
