// SPDX-License-Identifier: MIT
#include "streaming/record_paths.h"

#include <algorithm>
#include <utility>

namespace xmldom::streaming {
namespace {

// Decides what role an element has on the way to records while a document is streamed. Problem
// vets the configured paths before a RecordPaths is built from them. Classify then tests a child's
// name against the step for its depth on each path its parent is still on, and the path set it
// returns for a container serves as `open` for that container's children.
bool Takes(const SElementTest& test, std::string_view namespace_uri, std::string_view local_name) {
  switch (test.match) {
    case EElementMatch::Name:
      return test.namespaceURI == namespace_uri && test.localName == local_name;
    case EElementMatch::AnyElement:
      return true;
    case EElementMatch::InNamespace:
      return test.namespaceURI == namespace_uri;
    case EElementMatch::OtherNamespace:
      // An element in no namespace is not taken: with `urn:a` in the test, `urn:b` matches, but an
      // empty URI does not.
      return !namespace_uri.empty() && test.namespaceURI != namespace_uri;
  }
  return false;
}

bool TakesAny(const std::vector<SElementTest>& tests, std::string_view namespace_uri,
              std::string_view local_name) {
  // An empty list gives false, so an empty `except` excludes nothing.
  return std::any_of(tests.begin(), tests.end(),
                     [&](const SElementTest& test) { return Takes(test, namespace_uri, local_name); });
}

bool StepTakes(const SRecordStep& step, std::string_view namespace_uri, std::string_view local_name) {
  return TakesAny(step.takes, namespace_uri, local_name) && !TakesAny(step.except, namespace_uri, local_name);
}

}  // namespace

RecordPaths::RecordPaths(std::vector<CRecordPath> paths) : m_paths(std::move(paths)) {}

std::string_view RecordPaths::Problem(const std::vector<CRecordPath>& paths) noexcept {
  if (paths.empty()) return "A record stream needs the path of its records";
  for (const CRecordPath& path : paths) {
    if (path.empty()) return "A record path needs at least one step below the document element";
    for (const SRecordStep& step : path) {
      if (step.takes.empty()) return "A step of a record path takes no element";
    }
  }
  return {};
}

// `open` needs one bit per path and `depth` starts at 1. With the paths a/b (0) and a (1), a child
// `a` at depth 1 first becomes a container for path 0, then path 1 makes it a record.
Classified RecordPaths::Classify(const PathSet& open, std::size_t depth, std::string_view namespace_uri,
                                 std::string_view local_name) const {
  Classified result;
  for (std::size_t p = 0; p < m_paths.size(); ++p) {
    const CRecordPath& path = m_paths[p];
    if (!open[p] || depth > path.size() || !StepTakes(path[depth - 1], namespace_uri, local_name)) continue;
    if (depth == path.size()) {
      result.role = ElementRole::Record;
      result.path = static_cast<int>(p);
      return result;
    }
    // Still empty means this is the first match, so `path` keeps the lowest index while `paths`
    // collects the later ones too.
    if (result.paths.empty()) {
      result.role = ElementRole::Container;
      result.path = static_cast<int>(p);
      result.paths.assign(m_paths.size(), false);
    }
    result.paths[p] = true;
  }
  return result;
}

}  // namespace xmldom::streaming
